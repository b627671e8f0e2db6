#include "cli/CalcCommand.h"

#include "cli/HeadroomReportOutput.h"
#include "cli/SystemReportOutput.h"
#include "engine/EngineState.h"
#include "engine/HeadroomReport.h"
#include "engine/NumberText.h"
#include "engine/ReportTarget.h"
#include "engine/SystemHeadroom.h"
#include "files/AtomicFileWriter.h"
#include "setup/ResultsCsv.h"
#include "setup/ResultsExport.h"
#include "setup/SetupFileBytes.h"
#include "setup/SetupInput.h"
#include "setup/SetupNumbers.h"
#include "setup/SetupReader.h"
#include "setup/SetupWriter.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#ifndef ZELMORA_VERSION_TEXT
#error "ZELMORA_VERSION_TEXT must be defined by the build"
#endif

namespace zelmora::cli {

namespace {

constexpr char kUsage[] =
    "Usage: zelmora-calc [--line N] [--format FORMAT] [--save FILE] SETUP.json\n"
    "       zelmora-calc [--line N] [--format FORMAT] [--save FILE] -   (setup on standard input)\n"
    "       zelmora-calc --report [--target DB] [--margin DB] [--lfe-target DB]\n"
    "                    [--format FORMAT] SETUP.json | -\n"
    "       zelmora-calc --list-devices [--format FORMAT]\n"
    "       zelmora-calc --meter [--input DEVICE] [--calibration FILE] [--dbfs-at-94 X]\n"
    "                    [--nominal-dbfs-at-94 X | --full-scale-dbv X]\n"
    "                    [--weighting A|C|Z] [--seconds S] [--format FORMAT]\n"
    "       zelmora-calc --noise CHANNEL [--output DEVICE] [--layout stereo|5.1|7.1]\n"
    "                    [--level DBFS] [--seconds S]\n"
    "       zelmora-calc --help | --version\n"
    "\n"
    "Runs the peak SPL calculation on a setup and prints the two header lines,\n"
    "the 43 result lines and the channel details of line N (0-42, default 11).\n"
    "\n"
    "  --format text  the result area as text (the default)\n"
    "  --format json  the same run as numbers (--json is the same)\n"
    "  --format csv   the result lines and the details of every line as CSV\n"
    "  --save FILE    also write the setup to FILE in the current setup format\n"
    "\n"
    "  --report       print the headroom report instead of the result area: per\n"
    "                 channel its level and watts on the full-power line, the\n"
    "                 margin to target + safety margin, the power it would need\n"
    "                 and whether it meets the target (text or json, not csv)\n"
    "  --target DB    the report's target level at the listening position,\n"
    "                 0 to 150 dB (default 105)\n"
    "  --margin DB    the report's safety margin above the target, 0 to 20 dB\n"
    "                 (default 3)\n"
    "  --lfe-target DB  the subwoofers' LFE target at the listening position,\n"
    "                 0 to 150 dB (default 115), for a setup with subwoofers\n"
    "                 A setup saved with a target gives its own in place of\n"
    "                 the defaults.\n"
    "\n"
    "  --list-devices the sound outputs and inputs: id, description, (default)\n"
    "                 (text or json)\n"
    "  --meter        reads the input (DEVICE an id or description from\n"
    "                 --list-devices; the default input without --input) for\n"
    "                 S seconds (default 5) after 2 s of settling and prints\n"
    "                 its Leq and maximum (Slow) and its peak in dBFS; in\n"
    "                 dB SPL too with --dbfs-at-94 X, the level X the\n"
    "                 microphone reads at 94 dB SPL (-150 to 0). --calibration\n"
    "                 FILE corrects by the microphone's curve over 500 Hz to\n"
    "                 2 kHz. --weighting A, C (the default) or Z (text or json)\n"
    "  --nominal-dbfs-at-94 X  with a --calibration file whose \"Sens Factor\"\n"
    "                 line gives the unit against its model: X, the model's\n"
    "                 nominal dBFS at 94 dB SPL from the data sheet; the level\n"
    "                 is then X + Sens Factor\n"
    "  --full-scale-dbv X  with a --calibration file whose \"*1000Hz\" line gives\n"
    "                 the sensitivity in dBV: X, the level in dBV that reads\n"
    "                 0 dBFS on the input (-100 to 40); the level is then\n"
    "                 sensitivity - X. Neither goes with --dbfs-at-94\n"
    "  --noise CHANNEL  plays the pink calibration noise (500 Hz to 2 kHz) on\n"
    "                 the position of CHANNEL (LF RF CF LS RS LR RR CR SW1-SW4)\n"
    "                 in the layout (default 7.1), rising over 1 s from 60 dB\n"
    "                 below to --level DBFS (-80 to 0, default -20), never\n"
    "                 above it, for S seconds (default 5)\n"
    "\n"
    "Exit codes: 0 result printed, 1 the entries were refused, 2 unusable\n"
    "arguments or setup (for the audio commands also: no sound server, no such\n"
    "device, a damaged calibration file), 3 the output or the saved setup could\n"
    "not be written, 4 the sound device failed while playing or reading.\n";

// The result lines --line can name: the list's first to last.
const std::string kLineRange =
    "--line needs a line number from 0 to " + std::to_string(kResultLineCount - 1);

constexpr int kExitResult = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUnusable = 2;
constexpr int kExitNotWritten = 3;

enum class OutputFormat { Text, Json, Csv };

const std::string kFormatNeeded = "--format needs text, json or csv";

struct Options {
    int detailsLine = kFullPowerLine;
    OutputFormat format = OutputFormat::Text;
    std::string setupPath;
    std::optional<std::string> savePath;
    bool report = false;
    // Given on the command line; each one not given comes from the setup,
    // or is the default when the setup keeps no target.
    std::optional<double> targetDb;
    std::optional<double> safetyMarginDb;
    // --lfe-target as given: the subwoofers' target in place of the setup's.
    std::optional<std::string> lfeTarget;
    // The first of --target and --margin given, to name it when --report is missing.
    std::optional<std::string> targetOption;
};

// "--target needs a level from 0 to 150 dB", from the engine's range.
std::string levelRange(std::string_view option, double lowDb, double highDb) {
    constexpr NumberPattern kWhole{"", 1, 0};
    return std::string(option) + " needs a level from " + formatPattern(lowDb, kWhole) + " to " +
           formatPattern(highDb, kWhole) + " dB";
}

const std::string kTargetRange = levelRange("--target", kMinTargetDb, kMaxTargetDb);
const std::string kMarginRange = levelRange("--margin", kMinSafetyMarginDb, kMaxSafetyMarginDb);

// The report's levels are read as a user types them, with "." as the mark.
std::optional<double> readLevel(std::string_view text, bool (*inRange)(double)) {
    const std::optional<double> db = parseNumber(text, '.');
    if (!db || !inRange(*db)) {
        return std::nullopt;
    }
    return db;
}

int usageError(std::ostream& err, const std::string& message) {
    err << "zelmora-calc: " << message << "\n"
        << "Try 'zelmora-calc --help'.\n";
    return kExitUnusable;
}

// Writes `text` and makes sure it arrived: standard output can be a full disk
// or a closed descriptor, and a result nobody received is no success.
// Buffered output fails only when flushed, so this flushes before it checks.
int writeOutput(std::ostream& out, std::ostream& err, std::string_view text,
                std::string_view what) {
    errno = 0;
    out << text;
    out.flush();
    if (out) {
        return kExitResult;
    }
    const int error = errno;
    err << "zelmora-calc: cannot write " << what;
    if (error != 0) {
        err << ": " << std::generic_category().message(error);
    }
    err << "\n";
    return kExitNotWritten;
}

// CR LF ends lines in the window's texts; a terminal wants "\n".
std::string withNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

nlohmann::json asJson(const PeakSplOutcome& out, const PeakSplInput& in, const PowerTable& table) {
    nlohmann::json doc;
    doc["headroom"] = out.headroomDb;
    doc["limitingChannel"] = out.limitingChannel
                                 ? nlohmann::json(std::string(channelCode(*out.limitingChannel)))
                                 : nlohmann::json(nullptr);
    doc["speakers"] = in.speakerCount;
    nlohmann::json lines = nlohmann::json::array();
    for (int i = 0; i < kResultLineCount; ++i) {
        const LineValues& v = out.lines[static_cast<std::size_t>(i)];
        nlohmann::json line;
        line["index"] = i;
        line["offset"] = v.offsetDb;
        line["totalWatts"] = v.totalWatts;
        line["powerShare"] = v.powerSharePercent;
        line["allSpeakersSpl"] = v.allSpeakersSplDb;
        nlohmann::json channels = nlohmann::json::object();
        for (const Channel c : kReportOrder) {
            const auto k = static_cast<std::size_t>(reportIndex(c));
            if (!v.active[k]) {
                continue;
            }
            channels[std::string(channelCode(c))] = {
                {"watts", table.at(i, c)}, {"spl", v.channelSplDb[k]}, {"clipped", v.clipped[k]}};
        }
        line["channels"] = channels;
        lines.push_back(line);
    }
    doc["lines"] = lines;
    return doc;
}

} // namespace

int runZelmoraCalc(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Options opt;
    bool havePath = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            return writeOutput(out, err, kUsage, "the usage text");
        }
        if (arg == "--version") {
            return writeOutput(out, err, "zelmora-calc " ZELMORA_VERSION_TEXT "\n", "the version");
        }
        if (arg == "--json") {
            opt.format = OutputFormat::Json;
        } else if (arg == "--format") {
            if (i + 1 >= args.size()) {
                return usageError(err, kFormatNeeded);
            }
            const std::string_view name = args[++i];
            if (name == "text") {
                opt.format = OutputFormat::Text;
            } else if (name == "json") {
                opt.format = OutputFormat::Json;
            } else if (name == "csv") {
                opt.format = OutputFormat::Csv;
            } else {
                return usageError(err, kFormatNeeded + ", not '" + std::string(name) + "'");
            }
        } else if (arg == "--save") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return usageError(err, "--save needs a file name");
            }
            opt.savePath = args[++i];
        } else if (arg == "--line") {
            if (i + 1 >= args.size()) {
                return usageError(err, kLineRange);
            }
            const std::string_view n = args[++i];
            int line = -1;
            const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), line);
            if (ec != std::errc() || ptr != n.data() + n.size() || line < 0 ||
                line >= kResultLineCount) {
                return usageError(err, kLineRange + ", not '" + std::string(n) + "'");
            }
            opt.detailsLine = line;
        } else if (arg == "--report") {
            opt.report = true;
        } else if (arg == "--target" || arg == "--margin") {
            const bool target = arg == "--target";
            const std::string& range = target ? kTargetRange : kMarginRange;
            if (i + 1 >= args.size()) {
                return usageError(err, range);
            }
            const std::string_view text = args[++i];
            const auto db = readLevel(text, target ? isTargetInRange : isSafetyMarginInRange);
            if (!db) {
                return usageError(err, range + ", not '" + std::string(text) + "'");
            }
            (target ? opt.targetDb : opt.safetyMarginDb) = *db;
            if (!opt.targetOption) {
                opt.targetOption = std::string(arg);
            }
        } else if (arg == "--lfe-target") {
            const std::string range = levelRange("--lfe-target", kMinTargetDb, kMaxTargetDb);
            if (i + 1 >= args.size()) {
                return usageError(err, range);
            }
            const std::string_view text = args[++i];
            if (!readLevel(text, isTargetInRange)) {
                return usageError(err, range + ", not '" + std::string(text) + "'");
            }
            opt.lfeTarget = std::string(text);
            if (!opt.targetOption) {
                opt.targetOption = std::string(arg);
            }
        } else if (arg.size() > 1 && arg.front() == '-') {
            return usageError(err, "unknown option '" + std::string(arg) + "'");
        } else if (havePath) {
            return usageError(err, "only one setup file can be given");
        } else {
            opt.setupPath = std::string(arg);
            havePath = true;
        }
    }
    if (!havePath) {
        return usageError(err, "no setup file given");
    }
    // Quietly ignoring a level the user set would print a result that looks
    // like it took it into account.
    if (opt.targetOption && !opt.report) {
        return usageError(err, *opt.targetOption + " goes with --report");
    }
    if (opt.report && opt.format == OutputFormat::Csv) {
        return usageError(err, "--report prints text or json, not csv");
    }

    std::variant<std::string, setup::SetupBytesFailure> text;
    if (opt.setupPath == "-") {
        text = setup::readSetupBytes(in);
        if (const auto* failure = std::get_if<setup::SetupBytesFailure>(&text)) {
            return usageError(err, "cannot read the setup from standard input: " + failure->reason);
        }
    } else {
        text = setup::readSetupBytes(opt.setupPath);
        if (const auto* failure = std::get_if<setup::SetupBytesFailure>(&text)) {
            if (failure->problem == setup::SetupBytesProblem::NotOpened) {
                return usageError(err, "cannot open setup file '" + opt.setupPath +
                                           "': " + failure->reason);
            }
            return usageError(err,
                              "cannot read setup file '" + opt.setupPath + "': " + failure->reason);
        }
    }

    auto setup = setup::readSetupDocument(std::get<std::string>(text));
    if (auto* error = std::get_if<setup::SetupError>(&setup)) {
        return usageError(err, error->message);
    }
    // An older file's decimal commas are read, and saved, as the window
    // reads and saves them: as numbers written with ".".
    const setup::SetupDocument document =
        setup::withDecimalPoints(std::get<setup::SetupDocument>(setup));

    // Saved before the calculation: a setup whose entries the calculation
    // refuses is still a setup the window can open and mend.
    if (opt.savePath) {
        const std::string saved = setup::writeSetupDocument(document);
        // The written form can be a little longer than the one read; a setup
        // that could not be read again is not written at all.
        if (saved.size() > setup::kMaxSetupBytes) {
            err << "zelmora-calc: cannot write '" << *opt.savePath
                << "': the setup would be larger than a setup can be (more than 1 MiB)\n";
            return kExitNotWritten;
        }
        const files::AtomicFileWriter writer;
        if (const auto failure = writer.write(*opt.savePath, saved)) {
            err << "zelmora-calc: " << failure->message << "\n";
            return kExitNotWritten;
        }
    }

    const PeakSplInput input = setup::peakSplInput(document);

    EngineState state;
    const PeakSplOutcome outcome = state.run(input, [&err](std::string_view description) {
        err << "zelmora-calc: Round Down: " << description << "\n";
    });
    if (!outcome.ok()) {
        err << *outcome.error << "\n";
        return kExitRefused;
    }

    if (opt.report) {
        ReportTarget target;
        if (document.reportTarget) {
            // The reader took only a target the report window would accept.
            target = std::get<ReportTarget>(readReportTarget(
                document.reportTarget->target, document.reportTarget->safetyMargin, '.'));
        }
        target.targetDb = opt.targetDb.value_or(target.targetDb);
        target.safetyMarginDb = opt.safetyMarginDb.value_or(target.safetyMarginDb);
        const HeadroomReportOutcome report = headroomReport(state, outcome, target);
        if (!report.ok()) {
            // The run succeeded and the options' levels were checked as they
            // were read; still, a refusal prints its message, never numbers.
            err << *report.error << "\n";
            return kExitRefused;
        }
        if (!setup::holdsWholeSystem(document)) {
            return writeOutput(out, err,
                               opt.format == OutputFormat::Json ? headroomReportJson(report.report)
                                                                : headroomReportText(report.report),
                               "the report");
        }
        SystemHeadroomInput system = setup::systemHeadroomInput(document);
        if (opt.lfeTarget) {
            system.lfeTarget = *opt.lfeTarget;
        }
        const SystemHeadroomOutcome whole = systemHeadroom(system, input, report);
        if (!whole.ok()) {
            err << *whole.error << "\n";
            return kExitRefused;
        }
        if (opt.format == OutputFormat::Json) {
            nlohmann::json doc = nlohmann::json::parse(headroomReportJson(report.report));
            addSystemReportJson(doc, whole.report);
            return writeOutput(out, err, doc.dump(2) + "\n", "the report");
        }
        return writeOutput(out, err,
                           headroomReportText(report.report) + systemReportText(whole.report),
                           "the report");
    }

    if (opt.format == OutputFormat::Json) {
        return writeOutput(out, err, asJson(outcome, input, state.powerTable()).dump(2) + "\n",
                           "the result");
    }
    if (opt.format == OutputFormat::Csv) {
        return writeOutput(
            out, err, setup::resultsCsv(setup::resultsExport(state, outcome, input.speakerCount)),
            "the result");
    }
    std::string report = withNewlines(headerText());
    report += "\n";
    for (const std::string& line : outcome.lineTexts) {
        report += line;
        report += "\n";
    }
    report += "\n";
    report += withNewlines(state.details(opt.detailsLine, input.speakerCount));
    return writeOutput(out, err, report, "the result");
}

} // namespace zelmora::cli
