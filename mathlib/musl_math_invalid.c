#include "mathlib/MuslMath.h"
#include "__math_invalid.c"
