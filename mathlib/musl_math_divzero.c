#include "mathlib/MuslMath.h"
#include "__math_divzero.c"
