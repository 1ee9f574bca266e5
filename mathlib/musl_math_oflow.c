#include "mathlib/MuslMath.h"
#include "__math_oflow.c"
