// Moved to common/progress_keys.h, below every game module; include that.
#pragma once
#include "common/progress_keys.h"
