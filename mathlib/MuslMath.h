/* The host's math.h first: musl's internal header finds it included and only adds its own
   helpers. Its names for the trigonometric kernels clash with glibc's declarations of the
   same names, unused here, so they are renamed; the four functions are compiled under names
   of their own, and ErrnoRules.c gives them their standard names. musl's internal helpers
   and tables stay hidden inside whatever links them, as in musl itself. */
#include <math.h>
#define __sin brinovex_musl_sin_kernel
#define __cos brinovex_musl_cos_kernel
#define __tan brinovex_musl_tan_kernel
#define __sinl brinovex_musl_sinl_kernel
#define __cosl brinovex_musl_cosl_kernel
#define __tanl brinovex_musl_tanl_kernel
#define hidden __attribute__((visibility("hidden")))
#define exp brinovex_musl_exp
#define log brinovex_musl_log
#define log10 brinovex_musl_log10
#define pow brinovex_musl_pow
