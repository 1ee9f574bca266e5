#include "batch/PressureTemperaturePlot.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "phaserelations/CriticalCurve.h"
#include "phaserelations/VLHCurve.h"
#include "phaserelations/WaterCriticalPoint.h"
#include "properties/NaClTriplePoint.h"

namespace brinovex {

namespace {

constexpr int pixelsWide = 1200;
constexpr int pixelsHigh = 900;
constexpr double highestTemperature = 1000.0;  // °C, right end of the axis: room for labels
constexpr std::size_t fewLines = 30;           // up to this many, a label may stand along its line

// Colour map 0: background, axes and text, the two curves, then the isochores in turn.
enum Colour { background, ink, vlhGrey, gridGrey, firstIsochoreColour };
constexpr int palette[][3] = {{31, 119, 180}, {214, 39, 40},  {44, 160, 44}, {148, 103, 189},
                              {255, 127, 14}, {23, 190, 207}, {140, 86, 75}, {227, 119, 194},
                              {188, 189, 34}, {90, 90, 90}};
constexpr int paletteSize = sizeof palette / sizeof palette[0];

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// PLplot reads '#' as the start of an escape sequence; "##" is a plain '#'.
std::string plainText(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '#') escaped += '#';
    }
    return escaped;
}

struct Curve {
    std::vector<double> t;  // °C
    std::vector<double> p;  // bar
};

Curve criticalCurve() {
    Curve curve;
    double t = 0.0;
    CriticalCurve critical(&t);
    for (t = WaterCriticalPoint::Tcrit; t <= highestTemperature; t += 1.0) {
        critical.Update();
        curve.t.push_back(t);
        curve.p.push_back(critical.p);
    }
    return curve;
}

// From 0 °C, where the curve's fit starts, to the triple point of NaCl, where it ends.
Curve vlhCurve() {
    Curve curve;
    double t = 0.0;
    VLHCurve vlh(&t);
    for (int i = 0; i <= 800; ++i) {
        t = i;
        vlh.Update();
        curve.t.push_back(t);
        curve.p.push_back(vlh.p);
    }
    t = NaClTriplePoint::tTripleNaCl;
    vlh.Update();
    curve.t.push_back(t);
    curve.p.push_back(vlh.p);
    return curve;
}

// The isochore up to its first point that is not a number.
Curve isochoreCurve(const std::vector<RowResult::IsochorePoint>& points) {
    Curve curve;
    for (const RowResult::IsochorePoint& point : points) {
        if (!std::isfinite(point.t) || !std::isfinite(point.p)) break;
        curve.t.push_back(point.t);
        curve.p.push_back(point.p);
    }
    return curve;
}

// A round upper end for the pressure axis: 1, 2 or 5 times a power of ten, times a whole number.
double axisTop(double highest) {
    const double unit = std::pow(10.0, std::floor(std::log10(highest)));
    const double step = highest / unit > 5 ? unit : unit / 2;
    return std::ceil(highest * 1.04 / step) * step;
}

void line(const Curve& curve) {
    if (curve.t.size() > 1) {
        plline(static_cast<PLINT>(curve.t.size()), curve.t.data(), curve.p.data());
    }
}

// Labels in millimetres on the page; a label that would cover an earlier one is left out.
class LabelPlacer {
  public:
    LabelPlacer(double tLow, double tHigh, double pLow, double pHigh)
        : tLow_(tLow), tHigh_(tHigh), pLow_(pLow), pHigh_(pHigh) {
        PLFLT pageLeft, pageRight, pageBottom, pageTop;
        plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
        PLFLT left, right, bottom, top;
        plgvpd(&left, &right, &bottom, &top);
        widthMm_ = (right - left) * (pageRight - pageLeft);
        heightMm_ = (top - bottom) * (pageTop - pageBottom);
        PLFLT defaultHeight, height;
        plgchr(&defaultHeight, &height);
        charHeightMm_ = height;
    }

    // Right of a point of the line, or else left of it, on a clear background in the colour
    // of the line.
    bool place(double t, double p, const std::string& text, int colour) {
        const double x = (t - tLow_) / (tHigh_ - tLow_) * widthMm_;
        const double y = (p - pLow_) / (pHigh_ - pLow_) * heightMm_;
        const double gap = 0.6 * charHeightMm_;
        const double width = 0.95 * charHeightMm_ * static_cast<double>(text.size());
        for (const bool right : {true, false}) {
            const double left = right ? x + gap : x - gap - width;
            const Box box{left, left + width, y - 0.8 * charHeightMm_, y + 0.8 * charHeightMm_};
            if (!free(box)) continue;
            placed_.push_back(box);
            PLFLT corners[2][4] = {{box.left, box.right, box.right, box.left},
                                   {box.bottom, box.bottom, box.top, box.top}};
            for (int k = 0; k < 4; ++k) {
                corners[0][k] = tLow_ + corners[0][k] / widthMm_ * (tHigh_ - tLow_);
                corners[1][k] = pLow_ + corners[1][k] / heightMm_ * (pHigh_ - pLow_);
            }
            plcol0(background);
            plfill(4, corners[0], corners[1]);
            plcol0(colour);
            const double dt = (right ? gap : -gap) / widthMm_ * (tHigh_ - tLow_);
            plptex(t + dt, p, 1.0, 0.0, right ? 0.0 : 1.0, plainText(text).c_str());
            return true;
        }
        return false;
    }

  private:
    struct Box {
        double left, right, bottom, top;
    };

    // Inside the frame and clear of every label placed so far.
    bool free(const Box& box) const {
        if (box.left < 0 || box.right > widthMm_ || box.bottom < 0 || box.top > heightMm_) {
            return false;
        }
        for (const Box& other : placed_) {
            if (box.left < other.right && other.left < box.right && box.bottom < other.top &&
                other.bottom < box.top) {
                return false;
            }
        }
        return true;
    }

    double tLow_, tHigh_, pLow_, pHigh_;
    double widthMm_ = 0, heightMm_ = 0, charHeightMm_ = 0;
    std::vector<Box> placed_;
};

void legend() {
    const PLINT options[] = {PL_LEGEND_LINE, PL_LEGEND_LINE, PL_LEGEND_LINE};
    const char* const texts[] = {"critical curve", "vapour + liquid + halite curve",
                                 "isochores, labelled by id"};
    const PLINT textColours[] = {ink, ink, ink};
    const PLINT lineColours[] = {ink, vlhGrey, firstIsochoreColour};
    const PLINT lineStyles[] = {2, 3, 1};
    const PLFLT lineWidths[] = {2.0, 2.0, 1.5};
    const PLINT unused[] = {0, 0, 0};
    const PLFLT unusedScales[] = {0, 0, 0};
    const char* const noSymbols[] = {"", "", ""};
    PLFLT width, height;
    pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_SUBPAGE | PL_POSITION_INSIDE | PL_POSITION_RIGHT | PL_POSITION_TOP, 0.015,
             0.08, 0.04, background, ink, 1, 3, 1, 3, options, 0.8, 0.62, 2.0, 0.0, textColours,
             texts, unused, unused, unusedScales, unusedScales, lineColours, lineStyles, lineWidths,
             unused, unusedScales, unused, noSymbols);
}

}  // namespace

bool PressureTemperaturePlot::knownFormat(const std::string& path) {
    const std::string name = lower(path);
    return name.ends_with(".png") || name.ends_with(".svg");
}

std::string PressureTemperaturePlot::image(const std::string& path,
                                           const std::vector<Line>& lines) {
    std::vector<std::pair<std::string, Curve>> isochores;
    double tLow = 0.0;
    double pHigh = 0.0;
    double pLow = 0.0;
    for (const Line& isochore : lines) {
        Curve curve = isochoreCurve(isochore.points);
        if (curve.t.empty()) continue;
        tLow = std::min(tLow, std::floor(curve.t.front() / 100.0) * 100.0);
        pHigh = std::max(pHigh, *std::max_element(curve.p.begin(), curve.p.end()));
        pLow = std::min(pLow, *std::min_element(curve.p.begin(), curve.p.end()));
        isochores.emplace_back(isochore.id, std::move(curve));
    }
    const Curve critical = criticalCurve();
    const Curve vlh = vlhCurve();
    pHigh = axisTop(std::max(pHigh, *std::max_element(critical.p.begin(), critical.p.end())));

    // PLplot writes into a stream in memory and closes it at plend(), which leaves the
    // buffer to us.
    char* bytes = nullptr;
    std::size_t size = 0;
    FILE* memory = open_memstream(&bytes, &size);
    if (memory == nullptr) return "";
    const bool svg = lower(path).ends_with(".svg");
    plsdev(svg ? "svgcairo" : "pngcairo");
    plsfile(memory);
    plspage(0.0, 0.0, pixelsWide, pixelsHigh, 0, 0);
    plscmap0n(firstIsochoreColour + paletteSize);
    plscol0(background, 255, 255, 255);
    plscol0(ink, 0, 0, 0);
    plscol0(vlhGrey, 110, 110, 110);
    plscol0(gridGrey, 215, 215, 215);
    for (int c = 0; c < paletteSize; ++c) {
        plscol0(firstIsochoreColour + c, palette[c][0], palette[c][1], palette[c][2]);
    }
    plinit();
    pladv(0);
    plschr(0.0, 0.75);
    plvpor(0.09, 0.69, 0.09, 0.92);
    plwind(tLow, highestTemperature, pLow, pHigh);
    plwidth(1.0);
    plcol0(gridGrey);
    plbox("g", 0.0, 0, "g", 0.0, 0);
    plcol0(ink);
    plbox("bcnst", 0.0, 0, "bcnstv", 0.0, 0);
    pllab("Temperature (°C)", "Pressure (bar)", "");
    plschr(0.0, 0.9);
    plmtex("t", 1.5, 0.5, 0.5,
           ("Isochores of " + std::to_string(isochores.size()) + " inclusions").c_str());

    plwidth(2.0);
    pllsty(3);
    plcol0(vlhGrey);
    line(vlh);
    pllsty(2);
    plcol0(ink);
    line(critical);
    pllsty(1);

    // Lines first, then the labels over them.
    plwidth(1.5);
    const auto colour = [](std::size_t i) {
        return firstIsochoreColour + static_cast<int>(i % paletteSize);
    };
    for (std::size_t i = 0; i < isochores.size(); ++i) {
        plcol0(colour(i));
        line(isochores[i].second);
    }
    plschr(0.0, 0.6);
    LabelPlacer labels(tLow, highestTemperature, pLow, pHigh);
    for (std::size_t i = 0; i < isochores.size(); ++i) {
        const auto& [id, curve] = isochores[i];
        // At the end of the line, or else further down it where the lines are few enough
        // to tell which one a label belongs to.
        for (const double along : {1.0, 0.8, 0.6}) {
            if (along < 1.0 && isochores.size() > fewLines) break;
            const auto k = static_cast<std::size_t>(along * double(curve.t.size() - 1));
            if (labels.place(curve.t[k], curve.p[k], id, colour(i))) break;
        }
    }
    plwidth(1.0);
    legend();
    plend();
    std::string image(bytes, size);
    std::free(bytes);
    return image;
}

}  // namespace brinovex
