#include "CalcCommand.h"

#include "EngineState.h"
#include "SetupFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#ifndef ZELMORA_VERSION_TEXT
#error "ZELMORA_VERSION_TEXT must be defined by the build"
#endif

namespace zelmora::cli {

namespace {

constexpr char kUsage[] =
    "Usage: zelmora-calc [--line N] [--json] SETUP.json\n"
    "       zelmora-calc [--line N] [--json] -        (setup on standard input)\n"
    "       zelmora-calc --help | --version\n"
    "\n"
    "Runs the peak SPL calculation on a setup and prints the two header lines,\n"
    "the 43 result lines and the channel details of line N (0-42, default 11).\n"
    "--json prints the same run as numbers instead.\n";

struct Options {
    int detailsLine = kFullPowerLine;
    bool json = false;
    std::string setupPath;
};

int usageError(std::ostream& err, const std::string& message) {
    err << "zelmora-calc: " << message << "\n"
        << "Try 'zelmora-calc --help'.\n";
    return 2;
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
            out << kUsage;
            return 0;
        }
        if (arg == "--version") {
            out << "zelmora-calc " << ZELMORA_VERSION_TEXT << "\n";
            return 0;
        }
        if (arg == "--json") {
            opt.json = true;
        } else if (arg == "--line") {
            if (i + 1 >= args.size()) {
                return usageError(err, "--line needs a line number from 0 to 42");
            }
            const std::string_view n = args[++i];
            int line = -1;
            const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), line);
            if (ec != std::errc() || ptr != n.data() + n.size() || line < 0 ||
                line >= kResultLineCount) {
                return usageError(err, "--line needs a line number from 0 to 42, not '" +
                                           std::string(n) + "'");
            }
            opt.detailsLine = line;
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

    std::string text;
    if (opt.setupPath == "-") {
        text.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        std::ifstream file(opt.setupPath, std::ios::binary);
        if (!file) {
            return usageError(err, "cannot open setup file '" + opt.setupPath + "'");
        }
        text.assign(std::istreambuf_iterator<char>(file), {});
    }

    auto setup = readSetup(text);
    if (auto* error = std::get_if<SetupError>(&setup)) {
        return usageError(err, error->message);
    }
    const PeakSplInput& input = std::get<PeakSplInput>(setup);

    EngineState state;
    const PeakSplOutcome outcome = state.run(input, [&err](std::string_view description) {
        err << "zelmora-calc: Round Down: " << description << "\n";
    });
    if (!outcome.ok()) {
        err << *outcome.error << "\n";
        return 1;
    }

    if (opt.json) {
        out << asJson(outcome, input, state.powerTable()).dump(2) << "\n";
        return 0;
    }
    std::string report = withNewlines(headerText());
    report += "\n";
    for (const std::string& line : outcome.lineTexts) {
        report += line;
        report += "\n";
    }
    report += "\n";
    report += withNewlines(state.details(opt.detailsLine, input.speakerCount));
    out << report;
    return 0;
}

} // namespace zelmora::cli
