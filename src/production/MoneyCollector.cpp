#include "production/MoneyCollector.h"
