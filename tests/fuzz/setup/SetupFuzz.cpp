// Fuzzes zelmora-calc through its real entry point: the bytes are the setup
// on standard input, run for the text report, with --json and as CSV, into
// in-memory streams. Besides crashes, hangs and sanitizer reports, a run
// fails when the command breaks what its callers rely on: an exit code of
// the documented scheme, output only with a result, and messages of a few
// lines however large the setup, in words of ours rather than the JSON
// library's. A setup that reads must also survive being
// written and read again unchanged, and one opened under a decimal-comma
// locale must show numbers that mean what the file means, save back to the
// file's numbers, and calculate as zelmora-calc does.
#include "cli/CalcCommand.h"
#include "engine/EngineState.h"
#include "engine/NumberText.h"
#include "setup/SetupInput.h"
#include "setup/SetupNumbers.h"
#include "setup/SetupReader.h"
#include "setup/SetupWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The JSON library's own messages: its exception's name, the place as it
// counts it, and the bytes it read, which need not be text at all.
// Words only the JSON library would write. A message may quote the file,
// so words the file itself holds do not count.
bool holdsLibraryText(const std::string& message, const std::string& input) {
    for (const char* words : {"json.exception", "parse error at",
                              "last read:", "syntax error while", "number overflow parsing"}) {
        if (message.find(words) != std::string::npos && input.find(words) == std::string::npos) {
            return true;
        }
    }
    return false;
}

void require(bool holds, const char* what, const Run& run) {
    if (!holds) {
        std::fprintf(stderr, "setup fuzz: %s (exit %d, %zu bytes out, %zu bytes err)\n%.300s\n",
                     what, run.exitCode, run.out.size(), run.err.size(), run.err.c_str());
        std::abort();
    }
}

void check(const Run& run, const std::string& input) {
    // In-memory output never fails, so 3 (result not written) cannot occur.
    require(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 2,
            "exit code outside 0, 1, 2", run);
    require((run.exitCode == 0) == !run.out.empty(), "output without a result, or none with one",
            run);
    require(run.err.size() <= kErrorBytesAtMost, "message too long", run);
    require(!holdsLibraryText(run.err, input), "a message in the JSON library's words", run);
}

// Every text of the document, paired with the same text of `other`.
template <typename Visit>
void eachText(const zelmora::setup::SetupDocument& doc, const zelmora::setup::SetupDocument& other,
              Visit visit) {
    visit(doc.lossPerDoubling, other.lossPerDoubling);
    for (std::size_t i = 0; i < doc.channels.size(); ++i) {
        for (const zelmora::Family family : zelmora::kFamilies) {
            visit(doc.channels[i][family], other.channels[i][family]);
        }
        visit(doc.measurements[i].nearSpl, other.measurements[i].nearSpl);
        visit(doc.measurements[i].spotSpl, other.measurements[i].spotSpl);
    }
}

bool sameNumber(std::optional<double> a, std::optional<double> b) {
    // Compared bit for bit: -0 and 0 are different texts' readings.
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

void checkDecimalComma(const zelmora::setup::SetupDocument& doc, const Run& run) {
    using namespace zelmora;
    using namespace zelmora::setup;
    const SetupDocument file = withDecimalPoints(doc);
    for (const char mark : {'.', ','}) {
        const SetupDocument fields = documentForFields(doc, mark);
        require(documentForFile(fields, mark) == file, "fields do not save back to the file", run);
        eachText(doc, fields, [&](const std::string& inFile, const std::string& shown) {
            require(sameNumber(parseNumber(shown, mark), parseNumber(fileNumberText(inFile), '.')),
                    "a field means another number than the file", run);
        });
    }
    // The window under ',' calculates what zelmora-calc calculates.
    EngineState calculator;
    EngineState window;
    const auto ignore = [](std::string_view) {};
    const PeakSplOutcome byFile = calculator.run(peakSplInput(file), ignore);
    const PeakSplOutcome byFields =
        window.run(peakSplInput(documentForFile(documentForFields(doc, ','), ','), ','), ignore);
    require(byFile.error == byFields.error, "the comma locale changed the outcome", run);
    std::vector<std::string> texts = byFields.lineTexts;
    for (std::string& line : texts) {
        std::replace(line.begin(), line.end(), ',', '.');
    }
    require(byFile.lineTexts == texts, "the comma locale changed a result line", run);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string setup(reinterpret_cast<const char*>(data), size);
    const Run text = calc({"-"}, setup);
    check(text, setup);
    const Run json = calc({"--json", "-"}, setup);
    check(json, setup);
    require(text.exitCode == json.exitCode, "--json changed the outcome", json);
    const Run csv = calc({"--format", "csv", "-"}, setup);
    check(csv, setup);
    require(text.exitCode == csv.exitCode, "--format csv changed the outcome", csv);

    using namespace zelmora::setup;
    const auto read = readSetupDocument(setup);
    if (const auto* refusal = std::get_if<SetupError>(&read)) {
        require(!holdsLibraryText(refusal->message, setup), "a refusal in the JSON library's words",
                text);
    }
    if (const auto* doc = std::get_if<SetupDocument>(&read)) {
        const std::string written = writeSetupDocument(*doc);
        const auto reread = readSetupDocument(written);
        const auto* again = std::get_if<SetupDocument>(&reread);
        require(again != nullptr, "a written setup does not read", text);
        require(*again == *doc, "a written setup reads back different", text);
        require(writeSetupDocument(*again) == written, "writing is not stable", text);
        checkDecimalComma(*doc, text);
    }
    return 0;
}
