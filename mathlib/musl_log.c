#include "mathlib/MuslMath.h"
#include "log.c"
