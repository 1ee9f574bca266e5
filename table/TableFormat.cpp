#include "table/TableFormat.h"

#include <algorithm>
#include <cmath>

#include "api/NumberFormat.h"

namespace brinovex {

std::string TableFormat::number(double value) const {
    if (std::isnan(value)) return "";
    return decimalSign(digits > 0 ? NumberFormat::significant(value, digits)
                                  : NumberFormat::exact(value));
}

std::string TableFormat::number(double value, int fallbackDigits) const {
    return decimalSign(digits > 0 ? NumberFormat::significant(value, digits)
                                  : NumberFormat::general(value, fallbackDigits));
}

std::string TableFormat::decimalSign(std::string text) const {
    if (decimalComma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace brinovex
