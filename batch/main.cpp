// brinovex_batch: many fluid inclusions from a CSV table at once.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <thread>

#include "batch/BatchProgram.h"
#include "batch/PressureTemperaturePlot.h"
#include "brinovex/ProjectVersion.h"

int main(int argc, char** argv) {
    using brinovex::BatchProgram;
    CLI::App app{
        "Salinity, bulk density, homogenization pressure and isochore of many H2O-NaCl fluid\n"
        "inclusions at once, from a CSV table with one inclusion per row.",
        "brinovex_batch"};
    app.set_version_flag("--version", "brinovex_batch " + std::string(brinovex::projectVersion));

    BatchProgram::Options options;
    options.threads = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("INPUT.csv", options.input,
                   "table of inclusions: id, type (LV or LVH), tm_ice or salinity, th, mode "
                   "(L or V), tm_halite, and optionally tm_ice_sd, tm_halite_sd, th_sd")
        ->required();
    app.add_option("-o,--output", options.results, "results table (standard output when not given)")
        ->type_name("RESULTS.csv");
    app.add_option("--isochores", options.isochores, "isochores as one table id,T_C,P_bar")
        ->type_name("ISOCHORES.csv");
    app.add_option("--plot", options.plot, "pressure-temperature plot of the isochores")
        ->type_name("PLOT.png|PLOT.svg")
        ->check(CLI::Validator(
            [](const std::string& path) {
                return brinovex::PressureTemperaturePlot::knownFormat(path)
                           ? std::string()
                           : "the plot is drawn as .png or .svg only";
            },
            "", "plot format"));
    app.add_option("--threads", options.threads, "worker threads (default: the machine's cores)")
        ->check(CLI::PositiveNumber)
        ->type_name("N");
    app.footer(
        "Exit status: 0 when every row is ok, 1 when a row is refused or cannot be read,\n"
        "2 when a file cannot be read or written (or the arguments are wrong).\n"
        "See man brinovex_batch for the columns of every table.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : BatchProgram::fileProblem;
    }
    return BatchProgram::run(options, std::cout, std::cerr);
}
