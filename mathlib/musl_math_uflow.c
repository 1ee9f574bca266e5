#include "mathlib/MuslMath.h"
#include "__math_uflow.c"
