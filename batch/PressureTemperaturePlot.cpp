#include "batch/PressureTemperaturePlot.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "api/PhaseCurves.h"
#include "batch/LineThinning.h"
#include "batch/PlotCanvas.h"

namespace brinovex {

namespace {

using Look = PlotCanvas::Look;
Look lookOf(std::size_t k) {
    return PlotCanvas::lookOf(k);
}
std::string plainText(const std::string& text) {
    return PlotCanvas::plainText(text);
}
constexpr int pixelsWide = PlotCanvas::pixelsWide;
constexpr int paletteSize = PlotCanvas::paletteSize;
constexpr int styleCount = PlotCanvas::styleCount;
constexpr std::size_t lookCount = PlotCanvas::lookCount;
constexpr auto background = PlotCanvas::background;
constexpr auto ink = PlotCanvas::ink;
constexpr auto vlhGrey = PlotCanvas::curveGrey;
constexpr auto gridGrey = PlotCanvas::gridGrey;
constexpr auto firstIsochoreColour = PlotCanvas::firstLookColour;
constexpr double highestTemperature = 1000.0;  // °C, right end of the axis: room for labels
constexpr double naclTriplePoint = 800.7;      // °C, where the three-phase curve ends
// A point of an isochore is left out where it lies within this many pixels of the line
// drawn through the points kept: a line 1.5 pixels wide does not move by a visible amount.
constexpr double thinningPixels = 0.25;
constexpr int criticalStyle = 2;
constexpr int vlhStyle = 3;

const char* const homogenizationMark = "●";
const char* const trappingMark = "◆";
const char* const boilingMark = "★";

// The width of a label in character heights, on the generous side so that two labels
// that seem apart are apart: the widest letters of a sans-serif font (M, W, m, w) about
// 1.1, narrow punctuation 0.45, every other character 0.8 (each UTF-8 character once).
double labelWidth(const std::string& text) {
    double width = 0.0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        width += std::string_view("MWmw").find(c) != std::string_view::npos ? 1.1
                 : std::string_view(".,:;'|!-").find(c) != std::string_view::npos ? 0.45
                                                                                   : 0.8;
    }
    return width;
}

struct Curve {
    std::vector<double> t;  // °C
    std::vector<double> p;  // bar
};

Curve criticalCurve() {
    Curve curve;
    PhaseCurves curves;
    const PhaseCurves::CriticalPoint water = curves.criticalPointOf(0.0);
    if (water.refusal.empty()) {
        curve.t.push_back(water.temperature);
        curve.p.push_back(water.pressure);
    }
    for (double t = std::ceil(water.temperature); t <= highestTemperature; t += 1.0) {
        const PhaseCurves::CriticalPoint point = curves.criticalPointAt(t);
        if (!point.refusal.empty()) continue;
        curve.t.push_back(t);
        curve.p.push_back(point.pressure);
    }
    return curve;
}

// From 0 °C, where the curve's fit starts, to the triple point of NaCl, where it ends.
Curve vlhCurve() {
    Curve curve;
    PhaseCurves curves;
    std::vector<double> temperatures;
    for (int i = 0; i <= 800; ++i) temperatures.push_back(i);
    temperatures.push_back(naclTriplePoint);
    for (const double t : temperatures) {
        const PhaseCurves::Pressure p = curves.threePhasePressure(t);
        if (!p.refusal.empty()) continue;
        curve.t.push_back(t);
        curve.p.push_back(p.pressure);
    }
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

// In a host: the isochore without the host's correction, up to its first row without one.
Curve uncorrectedCurve(const std::vector<RowResult::IsochorePoint>& points) {
    Curve curve;
    for (const RowResult::IsochorePoint& point : points) {
        if (!std::isfinite(point.t) || !std::isfinite(point.p - point.correction)) break;
        curve.t.push_back(point.t);
        curve.p.push_back(point.p - point.correction);
    }
    return curve;
}

// A round upper end for the pressure axis: 1, 2 or 5 times a power of ten, times a whole number.
double axisTop(double highest) {
    const double unit = std::pow(10.0, std::floor(std::log10(highest)));
    const double step = highest / unit > 5 ? unit : unit / 2;
    return std::ceil(highest * 1.04 / step) * step;
}

// Major tick spacing for about six intervals over a range: 1, 2 or 5 times a power of ten.
double tickStep(double range) {
    const double rough = range / 6.0;
    const double unit = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * unit >= rough) return factor * unit;
    }
    return 10.0 * unit;
}

void line(const Curve& curve) {
    if (curve.t.size() > 1) {
        plline(static_cast<PLINT>(curve.t.size()), curve.t.data(), curve.p.data());
    }
}

// The frame of the plot in millimetres on the page, for placing labels and marks.
class Page {
  public:
    struct Point {
        double x, y;  // mm from the frame's lower left corner
    };
    struct Box {
        double left, right, bottom, top;  // mm

        Box grown(double margin) const {
            return {left - margin, right + margin, bottom - margin, top + margin};
        }
        bool overlaps(const Box& other) const {
            return left < other.right && other.left < right && bottom < other.top &&
                   other.bottom < top;
        }
        bool contains(const Point& p) const {
            return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
        }
        // The segment from a to b passes through the box.
        bool crossedBy(const Point& a, const Point& b) const {
            if (contains(a) || contains(b)) return true;
            // Clip the segment's parameter range to the box, slab by slab (Liang-Barsky).
            double low = 0.0;
            double high = 1.0;
            const double d[2] = {b.x - a.x, b.y - a.y};
            const double start[2] = {a.x, a.y};
            const double lows[2] = {left, bottom};
            const double highs[2] = {right, top};
            for (int axis = 0; axis < 2; ++axis) {
                if (d[axis] == 0.0) {
                    if (start[axis] < lows[axis] || start[axis] > highs[axis]) return false;
                    continue;
                }
                double enter = (lows[axis] - start[axis]) / d[axis];
                double leave = (highs[axis] - start[axis]) / d[axis];
                if (enter > leave) std::swap(enter, leave);
                low = std::max(low, enter);
                high = std::min(high, leave);
                if (low > high) return false;
            }
            return true;
        }
    };

    Page(double tLow, double tHigh, double pLow, double pHigh)
        : tLow_(tLow), tHigh_(tHigh), pLow_(pLow), pHigh_(pHigh) {
        PLFLT pageLeft, pageRight, pageBottom, pageTop;
        plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
        PLFLT left, right, bottom, top;
        plgvpd(&left, &right, &bottom, &top);
        width = (right - left) * (pageRight - pageLeft);
        height = (top - bottom) * (pageTop - pageBottom);
    }

    Point at(double t, double p) const {
        return {(t - tLow_) / (tHigh_ - tLow_) * width, (p - pLow_) / (pHigh_ - pLow_) * height};
    }
    double t(double x) const { return tLow_ + x / width * (tHigh_ - tLow_); }
    double p(double y) const { return pLow_ + y / height * (pHigh_ - pLow_); }
    bool inside(const Box& box) const {
        return box.left >= 0 && box.right <= width && box.bottom >= 0 && box.top <= height;
    }

    double width = 0, height = 0;

  private:
    double tLow_, tHigh_, pLow_, pHigh_;
};

// The current character height, mm.
double characterHeight() {
    PLFLT defaultHeight, height;
    plgchr(&defaultHeight, &height);
    return height;
}

// Labels beside their own lines: a label stands next to a point of its line, right or left of
// it, or above-left or below-right of it (where a rising line leaves room), and only where it
// is clear of every line, every mark and every label placed before, and where no other line
// comes nearer to it than its own, so that no label can be read as another line's. A label
// without such a place is left out.
class LabelPlacer {
  public:
    LabelPlacer(const Page& page, const std::vector<std::vector<Page::Point>>& lines,
                const std::vector<Page::Box>& marks)
        : page_(page), lines_(lines), taken_(marks), height_(characterHeight()) {}

    // The label of line `own` beside its point k: upright above it (at the upper end of a
    // line that leaves by the top, where lines crowd), or else level, right or left of it,
    // above-left or below-right of it. False where none of these places is clear.
    bool place(std::size_t own, std::size_t k, const std::string& text, int colour, bool upright) {
        const double gap = 0.5 * height_;
        const double width = (labelWidth(text) + 0.4) * height_;
        const double half = 0.75 * height_;
        const Page::Point a = lines_[own][k];
        if (upright) {
            const Page::Box box{a.x - 0.6 * height_, a.x + 0.6 * height_, a.y + gap,
                                a.y + gap + width};
            // Other lines may end just below the label, beside its own line's end.
            Page::Box neighbourhood = box.grown(0.3 * height_);
            neighbourhood.bottom = box.bottom;
            if (!clear(box, own, neighbourhood)) return false;
            taken_.push_back(box);
            draw(box, text, colour, true);
            return true;
        }
        const Page::Box boxes[] = {
            {a.x + gap, a.x + gap + width, a.y - half, a.y + half},
            {a.x - gap - width, a.x - gap, a.y - half, a.y + half},
            {a.x - gap - width, a.x - gap, a.y + gap, a.y + gap + 2 * half},
            {a.x + gap, a.x + gap + width, a.y - gap - 2 * half, a.y - gap},
        };
        for (const Page::Box& box : boxes) {
            if (!clear(box, own, box.grown(height_))) continue;
            taken_.push_back(box);
            draw(box, text, colour, false);
            return true;
        }
        return false;
    }

  private:
    // The label's box on the page, clear of every mark and label, crossed by no line, and
    // with no other line in its neighbourhood.
    bool clear(const Page::Box& box, std::size_t own, const Page::Box& neighbourhood) const {
        if (!page_.inside(box)) return false;
        for (const Page::Box& other : taken_) {
            if (box.overlaps(other)) return false;
        }
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Page::Box& keepOut = i == own ? box : neighbourhood;
            const std::vector<Page::Point>& points = lines_[i];
            for (std::size_t j = 0; j + 1 < points.size(); ++j) {
                if (keepOut.crossedBy(points[j], points[j + 1])) return false;
            }
        }
        return true;
    }

    void draw(const Page::Box& box, const std::string& text, int colour, bool upright) const {
        PLFLT t[4] = {page_.t(box.left), page_.t(box.right), page_.t(box.right), page_.t(box.left)};
        PLFLT p[4] = {page_.p(box.bottom), page_.p(box.bottom), page_.p(box.top), page_.p(box.top)};
        plcol0(background);
        plfill(4, t, p);
        plcol0(colour);
        plptex(page_.t(0.5 * (box.left + box.right)), page_.p(0.5 * (box.bottom + box.top)),
               upright ? 0.0 : 1.0, upright ? 1.0 : 0.0, 0.5, plainText(text).c_str());
    }

    const Page& page_;
    const std::vector<std::vector<Page::Point>>& lines_;
    std::vector<Page::Box> taken_;
    double height_;
};

// A legend entry: a line (colour, style) or a mark.
constexpr int noLine = -1;  // a legend entry of text alone

struct Entry {
    std::string text;
    int colour;
    int style;           // 0: a mark, noLine: text alone
    const char* mark;    // for a mark
    double width = 1.5;  // of a line
};

// The legend, top right: in two columns where one would run off the page, and its text
// smaller where two would too.
void legend(const std::vector<Entry>& entries, const Page& page) {
    const auto n = static_cast<PLINT>(entries.size());
    constexpr double spacing = 1.6;  // character heights from one entry to the next
    const auto rowsThatFit = [&] {
        return static_cast<PLINT>(0.9 * page.height / (spacing * characterHeight()));
    };
    const PLINT columns = n > rowsThatFit() ? 2 : 1;
    const PLINT rows = (n + columns - 1) / columns;
    if (rows > rowsThatFit()) plschr(0.0, 0.7 * double(rowsThatFit()) / double(rows));
    std::vector<PLINT> options, colours, styles, inkColours, numbers;
    std::vector<PLFLT> widths, scales;
    std::vector<std::string> texts;
    std::vector<const char*> textPointers, marks;
    for (const Entry& e : entries) {
        options.push_back(e.style == noLine ? PL_LEGEND_NONE
                          : e.style == 0    ? PL_LEGEND_SYMBOL
                                            : PL_LEGEND_LINE);
        colours.push_back(e.colour);
        styles.push_back(e.style <= 0 ? 1 : e.style);
        widths.push_back(e.width);
        inkColours.push_back(ink);
        scales.push_back(0.7);
        numbers.push_back(1);
        texts.push_back(plainText(e.text));
        marks.push_back(e.mark == nullptr ? "" : e.mark);
    }
    for (const std::string& text : texts) textPointers.push_back(text.c_str());
    PLFLT width, height;
    pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_SUBPAGE | PL_POSITION_INSIDE | PL_POSITION_RIGHT | PL_POSITION_TOP, 0.015,
             0.08, 0.05, background, ink, 1, rows, columns, n, options.data(), 0.8, 0.6, spacing, 0.0,
             inkColours.data(), textPointers.data(), nullptr, nullptr, nullptr, nullptr,
             colours.data(), styles.data(), widths.data(), colours.data(), scales.data(),
             numbers.data(), marks.data());
}

// Points along a line where its label may stand, from the top down, a twentieth of its
// length apart.
std::vector<std::size_t> labelPoints(std::size_t size) {
    std::vector<std::size_t> points;
    for (int i = 19; i >= 1; --i) {
        points.push_back(static_cast<std::size_t>(i / 20.0 * double(size - 1)));
    }
    return points;
}

void mark(const char* symbol, double t, double p, int colour) {
    plcol0(colour);
    plstring(1, &t, &p, symbol);
}

}  // namespace

bool PressureTemperaturePlot::drawableRange(double low, double high) {
    if (!std::isfinite(high - low) || !(low < high)) return false;
    const double size = std::max({1.0, std::fabs(low), std::fabs(high)});
    return high - low >= 1e-6 * size;
}

bool PressureTemperaturePlot::knownFormat(const std::string& path) {
    return PlotCanvas::knownFormat(path);
}

std::string PressureTemperaturePlot::image(const std::string& path, const std::vector<Line>& lines,
                                           const Options& options, const Progress& progress) {
    struct Isochore {
        const Line* line;
        Curve curve;
        Look look;
    };
    std::vector<Isochore> isochores;
    std::map<std::string, std::size_t> groups;  // group -> its place among the groups
    std::vector<std::string> groupNames;
    double tLow = 0.0;
    double pHigh = 0.0;
    double pLow = 0.0;
    // Every pressure drawn in the unit of the run's tables.
    const PressureUnit unit = options.pressureUnit;
    const auto inUnit = [unit](Curve curve) {
        for (double& p : curve.p) p = unit.fromBar(p);
        return curve;
    };
    for (const Line& line : lines) {
        Curve curve = inUnit(isochoreCurve(line.points));
        if (curve.t.empty()) continue;
        tLow = std::min(tLow, std::floor(curve.t.front() / 100.0) * 100.0);
        pHigh = std::max(pHigh, *std::max_element(curve.p.begin(), curve.p.end()));
        pLow = std::min(pLow, *std::min_element(curve.p.begin(), curve.p.end()));
        std::size_t k = isochores.size();
        if (options.grouped) {
            const auto [group, first] = groups.emplace(line.group, groupNames.size());
            if (first) groupNames.push_back(line.group);
            k = group->second;
        }
        isochores.push_back({&line, std::move(curve), lookOf(k)});
    }
    const Curve critical = inUnit(criticalCurve());
    const Curve vlh = inUnit(vlhCurve());
    // Room above the highest isochore for the labels standing upright on the lines' ends.
    pHigh =
        axisTop(std::max(1.12 * pHigh, *std::max_element(critical.p.begin(), critical.p.end())));
    double tHigh = highestTemperature;
    if (std::isfinite(options.tLow)) tLow = options.tLow;
    if (std::isfinite(options.tHigh)) tHigh = options.tHigh;
    if (std::isfinite(options.pLow)) pLow = options.pLow;
    if (std::isfinite(options.pHigh)) pHigh = options.pHigh;

    PlotCanvas canvas;
    if (!canvas.begin(path)) return "";
    plschr(0.0, 0.75);
    plvpor(0.09, 0.72, 0.09, 0.92);
    plwind(tLow, tHigh, pLow, pHigh);
    plwidth(1.0);
    const double tTick = tickStep(tHigh - tLow);
    const double pTick = tickStep(pHigh - pLow);
    plcol0(gridGrey);
    plbox("g", tTick, 0, "g", pTick, 0);
    plcol0(ink);
    plbox("bcnst", tTick, 0, "bcnstv", pTick, 0);
    pllab("Temperature (°C)", ("Pressure (" + std::string(unit.symbol()) + ")").c_str(), "");
    std::string title = options.title;
    if (title.empty()) {
        title = isochores.size() == 1
                    ? "Isochore of inclusion " + isochores[0].line->id
                    : "Isochores of " + std::to_string(isochores.size()) + " inclusions";
    }
    plschr(0.0, 0.9);
    plmtex("t", 1.5, 0.5, 0.5, plainText(title).c_str());

    plwidth(2.0);
    pllsty(vlhStyle);
    plcol0(vlhGrey);
    line(vlh);
    pllsty(criticalStyle);
    plcol0(ink);
    line(critical);

    // Each isochore thinned to the points that shape it on the page: a row every degree is
    // hundreds of points, most of them within a fraction of a pixel of the line through their
    // neighbours. Thousands of isochores then draw, and their labels find room, in seconds.
    const Page page(tLow, tHigh, pLow, pHigh);
    PLFLT pageLeft, pageRight, pageBottom, pageTop;
    plgspa(&pageLeft, &pageRight, &pageBottom, &pageTop);
    const double pixel = (pageRight - pageLeft) / pixelsWide;  // mm
    std::vector<std::vector<Page::Point>> onPage;
    for (std::size_t i = 0; i < isochores.size(); ++i) {
        Curve& curve = isochores[i].curve;
        std::vector<LineThinning::Point> points;
        points.reserve(curve.t.size());
        for (std::size_t k = 0; k < curve.t.size(); ++k) {
            const Page::Point at = page.at(curve.t[k], curve.p[k]);
            points.push_back({at.x, at.y});
        }
        Curve thinned;
        std::vector<Page::Point> kept;
        for (const std::size_t k : LineThinning::kept(points, thinningPixels * pixel)) {
            thinned.t.push_back(curve.t[k]);
            thinned.p.push_back(curve.p[k]);
            kept.push_back({points[k].x, points[k].y});
        }
        curve = std::move(thinned);
        onPage.push_back(std::move(kept));
        if (progress) progress(i + 1, isochores.size());
    }

    // Lines first, then the marks on them, then the labels beside them.
    plwidth(1.5);
    for (const Isochore& isochore : isochores) {
        plcol0(isochore.look.colour);
        pllsty(isochore.look.style);
        line(isochore.curve);
    }
    // An isochore corrected for its host beside its uncorrected one, thin in its colour.
    bool anyHost = false;
    plwidth(0.5);
    for (const Isochore& isochore : isochores) {
        const Curve plain = inUnit(uncorrectedCurve(isochore.line->points));
        if (plain.t.size() < 2) continue;
        anyHost = true;
        plcol0(isochore.look.colour);
        pllsty(isochore.look.style);
        line(plain);
    }
    pllsty(1);
    plwidth(1.0);
    plschr(0.0, 0.55);
    const double markSize = characterHeight();
    std::vector<Page::Box> marks;
    bool anyTrapping = false;
    const auto addMark = [&](const char* symbol, double t, double p, int colour, double scale) {
        const Page::Point at = page.at(t, p);
        const Page::Box box{at.x, at.x, at.y, at.y};
        if (!page.inside(box)) return;
        marks.push_back(box.grown(0.5 * scale * markSize));
        plschr(0.0, 0.55 * scale);
        mark(symbol, t, p, colour);
    };
    for (const Isochore& isochore : isochores) {
        addMark(homogenizationMark, isochore.curve.t.front(), isochore.curve.p.front(),
                isochore.look.colour, 1.0);
        for (const RowResult::TrappingPoint& trap : isochore.line->trapping) {
            addMark(trappingMark, trap.t, unit.fromBar(trap.p), isochore.look.colour, 1.4);
            anyTrapping = true;
        }
    }
    bool anyBoiling = false;
    for (const Options::Boiling& boiling : options.boiling) {
        if (!std::isfinite(boiling.t) || !std::isfinite(boiling.p)) continue;
        const auto group = groups.find(boiling.group);
        const int colour = group == groups.end() ? ink : lookOf(group->second).colour;
        addMark(boilingMark, boiling.t, unit.fromBar(boiling.p), colour, 1.8);
        anyBoiling = true;
    }

    // Labels for as many lines as have looks of their own; beyond that no label could be told
    // from its neighbours, and the legend says how the lines are drawn.
    const bool labelling = isochores.size() <= lookCount;
    plschr(0.0, 0.5);
    const std::vector<std::vector<Page::Point>> none;
    LabelPlacer labels(page, labelling ? onPage : none, marks);
    // Every line's upper end first, where the lines spread most; then, for the lines still
    // without a label, the points along them.
    std::vector<bool> labelled(isochores.size(), false);
    for (std::size_t i = 0; i < isochores.size() && labelling; ++i) {
        const std::size_t end = onPage[i].size() - 1;
        const std::string& id = isochores[i].line->id;
        const int colour = isochores[i].look.colour;
        labelled[i] =
            labels.place(i, end, id, colour, true) || labels.place(i, end, id, colour, false);
    }
    for (std::size_t i = 0; i < isochores.size() && labelling; ++i) {
        for (const std::size_t k : labelPoints(onPage[i].size())) {
            if (labelled[i]) break;
            labelled[i] =
                labels.place(i, k, isochores[i].line->id, isochores[i].look.colour, false);
        }
    }

    plschr(0.0, 0.7);
    std::vector<Entry> entries = {
        {"critical curve", ink, criticalStyle, nullptr, 2.0},
        {"vapour + liquid + halite", vlhGrey, vlhStyle, nullptr, 2.0},
        {"homogenization", ink, 0, homogenizationMark},
    };
    if (anyTrapping) entries.push_back({"trapping", ink, 0, trappingMark});
    if (anyBoiling) entries.push_back({"boiling: trapped at Th, Ph", ink, 0, boilingMark});
    if (anyHost) entries.push_back({"thin: not corrected for the host", ink, 1, nullptr, 0.5});
    // Every group or line with a look of its own, keyed; a line that found no place for its
    // label is keyed by its id.
    if (options.grouped) {
        const std::size_t keyed = std::min(groupNames.size(), lookCount);
        for (std::size_t g = 0; g < keyed; ++g) {
            const Look look = lookOf(g);
            entries.push_back({groupNames[g].empty() ? "(no group)" : groupNames[g], look.colour,
                               look.style, nullptr});
        }
        if (groupNames.size() > keyed) {
            entries.push_back({"+ " + std::to_string(groupNames.size() - keyed) +
                                   " groups drawn as these",
                               ink, noLine, nullptr});
        }
    } else if (labelling) {
        bool allLabelled = true;
        for (std::size_t i = 0; i < isochores.size(); ++i) {
            if (labelled[i]) continue;
            allLabelled = false;
            entries.push_back({isochores[i].line->id, isochores[i].look.colour,
                               isochores[i].look.style, nullptr});
        }
        if (allLabelled) {
            entries.push_back({isochores.size() == 1 ? "isochore" : "isochores, by id",
                               firstIsochoreColour, 1, nullptr});
        }
    } else {
        entries.push_back({std::to_string(isochores.size()) + " isochores, in turn:",
                           firstIsochoreColour, 1, nullptr});
        entries.push_back({std::to_string(paletteSize) + " colours × " +
                               std::to_string(styleCount) + " line styles",
                           ink, noLine, nullptr});
        entries.push_back({"in the order of the rows", ink, noLine, nullptr});
    }
    legend(entries, page);
    return canvas.finish();
}

}  // namespace brinovex
