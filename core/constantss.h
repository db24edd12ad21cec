// Moved to common/constantss.h, below every game module; include that.
#pragma once
#include "common/constantss.h"
