#include "ui/PopOpener.h"
