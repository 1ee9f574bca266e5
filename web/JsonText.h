#pragma once

#include <string>
#include <vector>

namespace brinovex {

// Pieces of JSON text for the page: strings escaped, numbers with every digit they carry
// (null for a value that is not a number), isochores as [[°C, bar], ...].
class JsonText {
  public:
    static std::string string(const std::string& text);
    static std::string number(double value);
    static std::string strings(const std::vector<std::string>& texts);
    template <class Point>
    static std::string points(const std::vector<Point>& points) {
        std::string text = "[";
        for (std::size_t i = 0; i < points.size(); ++i) {
            text += (i ? ",[" : "[") + number(points[i].t) + "," + number(points[i].p) + "]";
        }
        return text + "]";
    }
};

}  // namespace brinovex
