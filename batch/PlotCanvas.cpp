#include "batch/PlotCanvas.h"

#include <plplot.h>

#include <cctype>
#include <cstdlib>

namespace brinovex {

namespace {

constexpr int palette[PlotCanvas::paletteSize][3] = {
    {31, 119, 180}, {214, 39, 40},  {44, 160, 44},  {148, 103, 189}, {255, 127, 14},
    {23, 190, 207}, {140, 86, 75},  {227, 119, 194}, {188, 189, 34}, {0, 128, 128}};
// PLplot's own line styles, so that the legend draws them alike: solid, long dashes with
// short gaps, short dashes, long dashes with long gaps.
constexpr int lineStyles[PlotCanvas::styleCount] = {1, 4, 2, 3};
const char* const marks[PlotCanvas::markCount] = {"●", "■", "▲", "◆", "▼"};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

PlotCanvas::Look PlotCanvas::lookOf(std::size_t k) {
    const std::size_t round = k / paletteSize;
    return {firstLookColour + static_cast<int>(k % paletteSize), lineStyles[round % styleCount],
            marks[round % markCount]};
}

std::string PlotCanvas::plainText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '#') escaped += '#';
    }
    return escaped;
}

bool PlotCanvas::knownFormat(const std::string& path) {
    const std::string name = lower(path);
    return name.ends_with(".png") || name.ends_with(".svg") || name.ends_with(".pdf");
}

PlotCanvas::~PlotCanvas() {
    std::free(bytes_);
}

bool PlotCanvas::begin(const std::string& path) {
    // PLplot writes into a stream in memory and closes it at plend(), which leaves the
    // buffer to us.
    memory_ = open_memstream(&bytes_, &size_);
    if (memory_ == nullptr) return false;
    const std::string name = lower(path);
    // The SVG driver of PLplot itself writes text as text, which an editor can change; the
    // Cairo one draws it as outlines.
    plsdev(name.ends_with(".svg") ? "svg" : name.ends_with(".pdf") ? "pdfcairo" : "pngcairo");
    plsfile(memory_);
    plspage(0.0, 0.0, pixelsWide, pixelsHigh, 0, 0);
    plscmap0n(firstLookColour + paletteSize);
    plscol0(background, 255, 255, 255);
    plscol0(ink, 0, 0, 0);
    plscol0(curveGrey, 110, 110, 110);
    plscol0(gridGrey, 215, 215, 215);
    for (int c = 0; c < paletteSize; ++c) {
        plscol0(firstLookColour + c, palette[c][0], palette[c][1], palette[c][2]);
    }
    plinit();
    pladv(0);
    return true;
}

std::string PlotCanvas::finish() {
    plend();
    std::string image(bytes_ == nullptr ? "" : std::string(bytes_, size_));
    std::free(bytes_);
    bytes_ = nullptr;
    return image;
}

}  // namespace brinovex
