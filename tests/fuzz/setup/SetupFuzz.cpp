// Fuzzes zelmora-calc through its real entry point: the bytes are the setup
// on standard input, run for the text report, with --json and as CSV, into
// in-memory streams. Besides crashes, hangs and sanitizer reports, a run
// fails when the command breaks what its callers rely on: an exit code of
// the documented scheme, output only with a result, and messages of a few
// lines however large the setup. A setup that reads must also survive being
// written and read again unchanged.
#include "CalcCommand.h"
#include "SetupReader.h"
#include "SetupWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// Longer than any message the command writes for one setup, far shorter
// than one that quotes a big part of it.
constexpr std::size_t kErrorBytesAtMost = 1024;

struct Run {
    int exitCode;
    std::string out;
    std::string err;
};

Run calc(const std::vector<std::string>& args, const std::string& setup) {
    std::istringstream in(setup);
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = zelmora::cli::runZelmoraCalc(args, in, out, err);
    return {exitCode, out.str(), err.str()};
}

void require(bool holds, const char* what, const Run& run) {
    if (!holds) {
        std::fprintf(stderr, "setup fuzz: %s (exit %d, %zu bytes out, %zu bytes err)\n%.300s\n",
                     what, run.exitCode, run.out.size(), run.err.size(), run.err.c_str());
        std::abort();
    }
}

void check(const Run& run) {
    // In-memory output never fails, so 3 (result not written) cannot occur.
    require(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 2,
            "exit code outside 0, 1, 2", run);
    require((run.exitCode == 0) == !run.out.empty(), "output without a result, or none with one",
            run);
    require(run.err.size() <= kErrorBytesAtMost, "message too long", run);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string setup(reinterpret_cast<const char*>(data), size);
    const Run text = calc({"-"}, setup);
    check(text);
    const Run json = calc({"--json", "-"}, setup);
    check(json);
    require(text.exitCode == json.exitCode, "--json changed the outcome", json);
    const Run csv = calc({"--format", "csv", "-"}, setup);
    check(csv);
    require(text.exitCode == csv.exitCode, "--format csv changed the outcome", csv);

    using namespace zelmora::setup;
    const auto read = readSetupDocument(setup);
    if (const auto* doc = std::get_if<SetupDocument>(&read)) {
        const std::string written = writeSetupDocument(*doc);
        const auto reread = readSetupDocument(written);
        const auto* again = std::get_if<SetupDocument>(&reread);
        require(again != nullptr, "a written setup does not read", text);
        require(*again == *doc, "a written setup reads back different", text);
        require(writeSetupDocument(*again) == written, "writing is not stable", text);
    }
    return 0;
}
