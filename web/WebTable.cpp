#include "web/WebTable.h"

#include <algorithm>
#include <cmath>
#include <istream>

#include "table/AssemblageTable.h"
#include "batch/LineThinning.h"
#include "table/CsvWriter.h"
#include "table/IsochoreTable.h"
#include "table/ResultTable.h"
#include "table/RowComputation.h"
#include "web/JsonText.h"

namespace brinovex {

namespace {

// The page's diagram is 900 by 500 units, its plot area a little smaller. An isochore is
// thinned where its points fall within a quarter of a unit of the line through the points
// kept, with the line stretched over the whole plot area: the axes take in every line, so
// on them it is drawn no larger, and the thinned line lies closer still.
constexpr double plotWidth = 800.0;
constexpr double plotHeight = 420.0;
constexpr double tolerance = 0.25;

std::string thinnedPoints(const std::vector<RowResult::IsochorePoint>& isochore) {
    if (isochore.empty()) return "[]";
    double tLow = isochore.front().t, tHigh = tLow, pLow = isochore.front().p, pHigh = pLow;
    for (const RowResult::IsochorePoint& point : isochore) {
        tLow = std::min(tLow, point.t);
        tHigh = std::max(tHigh, point.t);
        pLow = std::min(pLow, point.p);
        pHigh = std::max(pHigh, point.p);
    }
    const double xScale = tHigh > tLow ? plotWidth / (tHigh - tLow) : 1.0;
    const double yScale = pHigh > pLow ? plotHeight / (pHigh - pLow) : 1.0;
    std::vector<LineThinning::Point> page;
    page.reserve(isochore.size());
    for (const RowResult::IsochorePoint& point : isochore) {
        page.push_back({(point.t - tLow) * xScale, (point.p - pLow) * yScale});
    }
    std::string text = "[";
    for (const std::size_t i : LineThinning::kept(page, tolerance)) {
        if (text.size() > 1) text += ",";
        text += JsonText::number(isochore[i].t) + "," + JsonText::number(isochore[i].p);
    }
    return text + "]";
}

}  // namespace

std::string WebTable::open(std::string bytes, const std::string& group, const TableFormat& format,
                           Measurement::System system, double roomTemperature,
                           Measurement::Host host) {
    text_ = std::move(bytes);
    buffer_ = std::make_unique<TextBuffer>(text_);
    stream_ = std::make_unique<std::istream>(buffer_.get());
    reader_ = std::make_unique<InclusionReader>(*stream_);
    assemblages_.clear();
    groups_.clear();
    results_.clear();
    isochores_.clear();
    group_ = group;
    format_ = format;
    reader_->setPressureUnit(format.pressureUnit);
    reader_->setSystem(system);
    reader_->setMonteCarlo(monteCarloDraws_, monteCarloSeed_);
    phaseVolumes_ = !std::isnan(roomTemperature);
    reader_->setRoomTemperature(phaseVolumes_ ? roomTemperature : 20.0, phaseVolumes_);
    reader_->setHost(host);
    std::string problem;
    if (!reader_->readHeader(problem) || (!group.empty() && !reader_->groupBy(group, problem))) {
        reader_.reset();
        return "{\"problem\":" + JsonText::string(problem) + ",\"header\":[],\"columns\":[]}";
    }
    trapping_ = reader_->hasTrapping();
    melting_ = reader_->hasMelting();
    ternary_ = reader_->hasTernary();
    vapour_ = reader_->hasVapour();
    host_ = reader_->hasHost();
    const std::vector<std::string> header =
        ResultTable::header(reader_->passThroughNames(), trapping_, melting_, format.pressureUnit,
                            ternary_, monteCarloDraws_ > 0, vapour_, phaseVolumes_, host_);
    CsvWriter::append(results_, header, ',');
    IsochoreTable::appendHeader(isochores_, format, trapping_, host_);
    return "{\"problem\":\"\",\"header\":" + JsonText::strings(header) +
           ",\"columns\":" + JsonText::strings(reader_->passThroughNames()) + "}";
}

std::string WebTable::step(std::size_t most) {
    std::string rows = "[";
    bool done = reader_ == nullptr;
    // Fewer rows where their text grows long (ids of thousands of characters, repeated on
    // every isochore row): the text waiting to be taken stays about a megabyte.
    constexpr std::size_t textWaiting = 1 << 20;
    for (std::size_t n = 0; n < most && !done && results_.size() + isochores_.size() < textWaiting;
         ++n) {
        InclusionTable::Row row;
        if (!reader_->next(row)) {
            done = true;
            break;
        }
        // Every row with its isochore, as the batch computes them when asked for isochores.
        const RowResult result = RowComputation::compute(row, true);
        const std::vector<std::string> record =
            ResultTable::record(row, result, format_, trapping_, melting_, ternary_,
                                monteCarloDraws_ > 0, vapour_, phaseVolumes_, host_);
        CsvWriter::append(results_, record, ',');
        IsochoreTable::appendRows(isochores_, row, result, format_, trapping_, host_);
        if (!group_.empty()) {
            const auto [at, first] = groups_.emplace(row.group, assemblages_.size());
            if (first) {
                assemblages_.emplace_back();
                assemblages_.back().name = row.group;
            }
            Assemblage& assemblage = assemblages_[at->second];
            if (!row.error.empty()) {
                assemblage.addError();
            } else {
                assemblage.addMember(row.measurement, result.outcome,
                                     result.trappingPressure.value);
            }
        }
        rows += std::string(n ? "," : "") + "{\"record\":" + JsonText::strings(record) +
                ",\"isochore\":" + thinnedPoints(result.isochore) + "}";
    }
    // A text that cannot be read further ends the table where it stopped, as it ends the
    // batch's run; the page says so.
    const bool failed = reader_ != nullptr && reader_->failed();
    return "{\"rows\":" + rows + "],\"done\":" + (done ? "true" : "false") +
           ",\"failed\":" + (failed ? "true" : "false") + "}";
}

std::string WebTable::assemblages() const {
    if (group_.empty() || reader_ == nullptr) return "null";
    std::string rows = "[";
    std::string boiling = "[";
    for (const Assemblage& assemblage : assemblages_) {
        if (rows.size() > 1) rows += ",";
        rows += JsonText::strings(AssemblageTable::record(assemblage, Assemblage::defaultMaxThRange,
                                                          format_, maxBoilingGap_));
        // Where it boiled, the trapping conditions the P-T diagram marks with a star.
        const Assemblage::Boiling b = assemblage.boiling(maxBoilingGap_);
        if (b.recorded && std::isfinite(b.pressure)) {
            boiling += std::string(boiling.size() > 1 ? "," : "") +
                       "{\"group\":" + JsonText::string(assemblage.name) +
                       ",\"t\":" + JsonText::number(b.temperature) +
                       ",\"p\":" + JsonText::number(b.pressure) + "}";
        }
    }
    return "{\"csv\":" + JsonText::string(AssemblageTable::text(group_, assemblages_,
                                                               Assemblage::defaultMaxThRange,
                                                               format_, maxBoilingGap_)) +
           ",\"header\":" +
           JsonText::strings(AssemblageTable::header(group_, format_.pressureUnit)) +
           ",\"rows\":" + rows + "],\"boiling\":" + boiling + "]}";
}

}  // namespace brinovex
