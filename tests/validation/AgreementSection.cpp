#include "tests/validation/AgreementSection.h"

#include <sstream>

namespace brinovex {

namespace {

constexpr const char* introduction =
    "`make test` holds the program to published measurements and reference values: the\n"
    "validation suite in `tests/validation/` compares them point by point, with the tables and\n"
    "their sources in `tests/validation/data/`. A deviation is the program's value minus the\n"
    "published one, in percent or in wt.% NaCl. Where the correlations themselves miss the\n"
    "measurements, a group is held to what they achieve, as a regression guard rather than a\n"
    "claim of accuracy. The suite writes this section, and a test fails when the figures here\n"
    "differ from the suite's; after a change to a model, write it afresh with\n"
    "`BRINOVEX_REWRITE_README=1 build/validation_tests --gtest_filter=ReadmeSection.*`.\n";

// The end of the section: the next heading of its level, or the end of the README.
std::size_t sectionEnd(const std::string& readme, std::size_t start) {
    const std::size_t next = readme.find("\n## ", start + 1);
    return next == std::string::npos ? readme.size() : next + 1;
}

// Characters of a UTF-8 text: every byte but the continuation bytes 10xxxxxx.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A paragraph broken between words into lines of at most `width` characters, as the README is
// kept.
std::string wrapped(const std::string& paragraph, std::size_t width) {
    std::string text, line, word;
    std::istringstream words(paragraph);
    while (words >> word) {
        if (!line.empty() && characters(line) + 1 + characters(word) > width) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return text + line + "\n";
}

}  // namespace

std::string AgreementSection::render(const std::vector<MeasurementGroup>& groups) {
    std::string text = std::string(heading) + "\n\n" + introduction + "\n";
    text += "| Group | Compared | Range | Points | Worst deviation | Held to |\n";
    text += "|---|---|---|---|---|---|\n";
    for (const MeasurementGroup& group : groups) {
        text += "| " + group.name + " | " + group.quantity + " | " + group.range + " | " +
                std::to_string(group.rows.size()) + " | " + group.worstText() + " | " +
                group.toleranceText() + " |\n";
    }
    for (const MeasurementGroup& group : groups) {
        std::string paragraph = "**" + group.name + ".** Source: " + group.source +
                                ". Published uncertainty: " + group.uncertainty +
                                ". Tolerance: " + group.toleranceBasis + ".";
        if (!group.weaknesses.empty()) paragraph += " Known weaknesses: " + group.weaknesses;
        const std::string outside = group.outsideTolerance(6);
        if (!outside.empty()) paragraph += " Outside the tolerance: " + outside + ".";
        text += "\n" + wrapped(paragraph, 95);
    }
    return text;
}

std::string AgreementSection::extract(const std::string& readme) {
    const std::size_t start = readme.find(std::string("\n") + heading + "\n");
    if (start == std::string::npos) return "";
    std::string section = readme.substr(start + 1, sectionEnd(readme, start + 1) - start - 1);
    while (section.size() > 1 && section.ends_with("\n\n")) section.pop_back();
    return section;
}

std::string AgreementSection::replace(const std::string& readme, const std::string& section) {
    const std::size_t start = readme.find(std::string("\n") + heading + "\n");
    if (start == std::string::npos) return readme + "\n" + section;
    const std::size_t end = sectionEnd(readme, start + 1);
    const std::string rest = readme.substr(end);
    return readme.substr(0, start + 1) + section + (rest.empty() ? "" : "\n" + rest);
}

}  // namespace brinovex
