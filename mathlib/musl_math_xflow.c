#include "mathlib/MuslMath.h"
#include "__math_xflow.c"
