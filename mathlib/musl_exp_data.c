#include "mathlib/MuslMath.h"
#include "exp_data.c"
