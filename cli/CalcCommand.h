// zelmora-calc as a function: the whole command, from its arguments to its
// exit code, with the three standard streams passed in. main() hands it the
// process's streams; the fuzz target hands it in-memory ones.
//
// Flow: arguments -> setup text (a file, or `in` for "-") ->
// readSetupDocument -> (--save: the setup written back out) ->
// EngineState::run -> the result area as text, JSON or CSV on `out`, or
// with --report the headroom report (HeadroomReportOutput) as text or JSON.
// Messages go to `err`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zelmora::cli {

// `args` are the command-line arguments after the program name. Returns the
// exit code: 0 result printed; 1 the calculation refused the entries (the
// window's message on `err`); 2 unusable arguments or setup; 3 the output
// or the saved setup could not be written (a full disk, a closed standard
// output, a folder without write permission).
int runZelmoraCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace zelmora::cli
