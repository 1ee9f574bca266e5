#include "batch/ResultTable.h"

#include <cmath>

#include "batch/CsvWriter.h"
#include "api/NumberFormat.h"

namespace brinovex {

namespace {

// A value a row does not have stays an empty field.
std::string number(double value) {
    return std::isnan(value) ? "" : NumberFormat::exact(value);
}

}  // namespace

std::vector<std::string> ResultTable::header(const std::vector<std::string>& passThroughNames) {
    std::vector<std::string> names{"id"};
    names.insert(names.end(), passThroughNames.begin(), passThroughNames.end());
    names.insert(names.end(),
                 {"salinity_wt", "x_nacl", "th_c", "ph_bar", "density_gcm3", "coexisting_wt",
                  "coexisting_density_gcm3", "liquid_volume_fraction", "iterations",
                  "salinity_wt_sd", "density_gcm3_sd", "ph_bar_sd", "warnings", "status"});
    return names;
}

std::vector<std::string> ResultTable::record(const InclusionTable::Row& row,
                                             const RowResult& result) {
    std::vector<std::string> fields{row.id};
    fields.insert(fields.end(), row.passThrough.begin(), row.passThrough.end());
    const InclusionOutcome& o = result.outcome;
    if (o.ok) {
        const InclusionResult& r = o.inclusion;
        fields.insert(fields.end(), {number(r.wt), number(r.x), number(r.t), number(r.p),
                                     number(r.rho * 0.001), number(o.coexistingWt),
                                     number(o.coexistingRho * 0.001), number(o.liquidFraction),
                                     o.iterations < 0 ? "" : std::to_string(o.iterations)});
    } else {
        fields.insert(fields.end(), 9, "");
    }
    const Uncertainty::Spread& s = result.spread;
    if (s.propagated) {
        fields.insert(fields.end(), {number(s.salinity), number(s.density), number(s.pressure)});
    } else {
        fields.insert(fields.end(), 3, "");
    }
    fields.push_back(result.warnings);
    if (!row.error.empty()) {
        fields.push_back("error: " + row.error);
    } else if (!o.ok) {
        fields.push_back("refused: " + o.refusal);
    } else {
        fields.push_back("ok");
    }
    return fields;
}

std::string ResultTable::text(const InclusionTable& table, const std::vector<RowResult>& results) {
    std::string text;
    CsvWriter::append(text, header(table.passThroughNames));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        CsvWriter::append(text, record(table.rows[i], results[i]));
    }
    return text;
}

}  // namespace brinovex
