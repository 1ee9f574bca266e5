#pragma once

#include <optional>
#include <string>

namespace brinovex {

// A unit of pressure a user works in: bar (the models' own), MPa or kbar. The calculation is
// in bar throughout; a front end converts what it reads and what it writes, and names the
// unit in every heading.
class PressureUnit {
  public:
    enum class Name { bar, megapascal, kilobar };

    PressureUnit() = default;
    explicit PressureUnit(Name name) : name_(name) {}

    // "bar", "MPa" or "kbar", in any letter case; nothing for any other text.
    static std::optional<PressureUnit> named(const std::string& text);

    Name name() const { return name_; }
    // As printed after a number: "bar", "MPa", "kbar".
    const char* symbol() const;
    // As it ends a column name or a key: "bar", "mpa", "kbar".
    const char* key() const;

    // 1 MPa = 10 bar, 1 kbar = 1000 bar; divided and multiplied by those exact factors, so
    // that a pressure in bar converts to the nearest double of the other unit.
    double fromBar(double bar) const;
    double toBar(double value) const;

  private:
    Name name_ = Name::bar;
};

}  // namespace brinovex
