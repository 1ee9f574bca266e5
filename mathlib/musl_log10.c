#include "mathlib/MuslMath.h"
#include "log10.c"
