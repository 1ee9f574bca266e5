#include "web/JsonText.h"

#include <cmath>

#include "api/NumberFormat.h"

namespace brinovex {

std::string JsonText::string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonText::number(double value) {
    return std::isfinite(value) ? NumberFormat::exact(value) : "null";
}

std::string JsonText::strings(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + string(texts[i]);
    return out + "]";
}

}  // namespace brinovex
