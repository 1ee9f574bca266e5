#include "mathlib/MuslMath.h"
#include "log_data.c"
