#include "production/PickUps.h"
