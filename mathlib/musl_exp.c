#include "mathlib/MuslMath.h"
#include "exp.c"
