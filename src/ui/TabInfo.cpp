#include "ui/TabInfo.h"
