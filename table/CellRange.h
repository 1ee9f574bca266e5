#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brinovex {

// A measurement given as a range rather than a value: a transition seen somewhere between two
// readings of the stage, or a temperature that a paper gives as "150 to 160". Written with two
// points between its ends, low..high ("150..160", "-22.5..-21.0", "185,5..186,5" where the
// decimal sign is the comma), and read as uniform over it. Two points can stand in no number a
// cell held before, nor in a range written with a dash ("203–299"), which stays no number.
class CellRange {
  public:
    struct Ends {
        std::string low;   // the text before the two points, trimmed
        std::string high;  // the text after them, trimmed
    };

    // The two ends' texts where the text is a range; nothing for any other text (a number,
    // "1...2", "..5", "5..").
    static std::optional<Ends> split(std::string_view text);
};

}  // namespace brinovex
