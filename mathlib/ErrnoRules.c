/* exp, log, log10 and pow for the models: musl's values, and errno as the C library sets it
   for the errors the models can meet (musl itself never sets errno). A domain error (the
   logarithm of a negative number, a fractional power of a negative number) sets EDOM; a pole
   (the logarithm of zero, zero to a negative power) or a result too large or too small for a
   double sets ERANGE.
   Hidden: a shared object built from the models (the Python extension) calls these within
   itself, not the C library's functions of the same names that the process loaded first;
   so every front end computes with the same functions, to the last bit. */
#include <errno.h>
#include <math.h>

#define BRINOVEX_OWN __attribute__((visibility("hidden")))

double brinovex_musl_exp(double x);
double brinovex_musl_log(double x);
double brinovex_musl_log10(double x);
double brinovex_musl_pow(double x, double y);

static void logarithmErrors(double x) {
    if (x < 0) {
        errno = EDOM;
    } else if (x == 0) {
        errno = ERANGE;
    }
}

BRINOVEX_OWN double exp(double x) {
    const double result = brinovex_musl_exp(x);
    if (isfinite(x) && (isinf(result) || result == 0)) errno = ERANGE;
    return result;
}

BRINOVEX_OWN double log(double x) {
    logarithmErrors(x);
    return brinovex_musl_log(x);
}

BRINOVEX_OWN double log10(double x) {
    logarithmErrors(x);
    return brinovex_musl_log10(x);
}

BRINOVEX_OWN double pow(double x, double y) {
    const double result = brinovex_musl_pow(x, y);
    if (isfinite(x) && isfinite(y)) {
        if (isnan(result)) {
            errno = EDOM;
        } else if (isinf(result) || (result == 0 && x != 0)) {
            errno = ERANGE;
        }
    }
    return result;
}
