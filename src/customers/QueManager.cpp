#include "customers/QueManager.h"
