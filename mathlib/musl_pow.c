#include "mathlib/MuslMath.h"
#include "pow.c"
