#include "ui/UpgradeCorner.h"
