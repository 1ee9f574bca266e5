#include "mathlib/MuslMath.h"
#include "pow_data.c"
