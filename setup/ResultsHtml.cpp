#include "setup/ResultsHtml.h"

#include "engine/NearFieldDistances.h"
#include "engine/NumberText.h"

#include <string_view>
#include <vector>

namespace zelmora::setup {

namespace {

constexpr char kStyle[] = R"(:root { color-scheme: light dark; --fg: #1b1b1b; --bg: #ffffff;
  --rule: #c8c8c8; --mark: #fff1b8; --clip: #b00020; }
@media (prefers-color-scheme: dark) {
  :root { --fg: #e6e6e6; --bg: #1e1f22; --rule: #4a4c50; --mark: #4a3f00; --clip: #ff8a80; }
}
body { font-family: system-ui, sans-serif; color: var(--fg); background: var(--bg);
  margin: 1.5em; }
table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
th, td { border: 1px solid var(--rule); padding: 0.2em 0.6em; }
td { text-align: right; font-variant-numeric: tabular-nums; white-space: pre; }
th { text-align: center; }
th[scope=row] { text-align: left; }
tr.full-power { background: var(--mark); font-weight: bold; }
td.clipped { color: var(--clip); }
@media print {
  :root { --fg: #000000; --bg: #ffffff; --rule: #808080; --mark: #e0e0e0; --clip: #000000; }
  body { margin: 0; }
  tr { break-inside: avoid; }
}
)";

void appendCell(std::string& out, std::string_view tag, std::string_view text,
                std::string_view attributes = {}) {
    out += "<";
    out += tag;
    out += attributes;
    out += ">";
    out += htmlEscaped(text);
    out += "</";
    out += tag;
    out += ">";
}

// "1' 8\"" for 20 inches; "0.50 m" for 50 centimetres.
std::string nearFieldText(int index, DistanceUnit unit) {
    if (unit == DistanceUnit::Feet) {
        const int inches = nearFieldInches(index);
        return std::to_string(inches / 12) + "' " + std::to_string(inches % 12) + "\"";
    }
    return formatPattern(nearFieldDistance(index, unit), NumberPattern{"", 1, 2}) + " m";
}

void appendSetup(std::string& out, const SetupDocument& setup) {
    out += "<h2>Setup</h2>\n<table class=\"setup\">\n";
    const auto row = [&out](std::string_view name, std::string_view value) {
        out += "<tr>";
        appendCell(out, "th", name, " scope=\"row\"");
        appendCell(out, "td", value);
        out += "</tr>\n";
    };
    row("Speakers", std::to_string(setup.speakerCount));
    row("Distance unit", distanceUnitName(setup.unit));
    row("Loss per distance doubled (dB)", setup.lossPerDoubling);
    out += "</table>\n";

    out += "<table class=\"channels\">\n<tr>";
    for (const std::string_view title : {"Channel", "Amplifier (W)", "Sensitivity (dB)", "Distance",
                                         "Signal (dB)", "Receiver (dB)"}) {
        appendCell(out, "th", title, " scope=\"col\"");
    }
    out += "</tr>\n";
    for (const Channel c : kReportOrder) {
        if (!isActive(c, setup.speakerCount)) {
            continue;
        }
        const SetupChannel& ch = setup.channel(c);
        out += "<tr>";
        appendCell(out, "th", channelCode(c), " scope=\"row\"");
        for (const Family family : kResetOrder) {
            appendCell(out, "td", ch[family]);
        }
        out += "</tr>\n";
    }
    out += "</table>\n";

    if (!setup.advanced) {
        return;
    }
    out += "<h2>Measured levels</h2>\n<table class=\"advanced\">\n<tr>";
    for (const std::string_view title :
         {"Channel", "Near-field distance", "Near-field level (dB)", "Listening spot (dB)"}) {
        appendCell(out, "th", title, " scope=\"col\"");
    }
    out += "</tr>\n";
    for (const Channel c : kEntryOrder) {
        if (!isActive(c, setup.speakerCount)) {
            continue;
        }
        const SetupMeasurement& m = setup.measurement(c);
        out += "<tr>";
        appendCell(out, "th", channelCode(c), " scope=\"row\"");
        appendCell(out, "td", nearFieldText(m.nearIndex, setup.unit));
        appendCell(out, "td", m.nearSpl);
        appendCell(out, "td", m.spotSpl);
        out += "</tr>\n";
    }
    out += "</table>\n";
}

void appendResults(std::string& out, const ResultsExport& results) {
    out += "<h2>Levels</h2>\n<table class=\"results\">\n<thead>\n";
    for (const auto line : textLines(results.header)) {
        out += "<tr>";
        for (const auto field : tabFields(line)) {
            appendCell(out, "th", trimmedField(field), " scope=\"col\"");
        }
        out += "</tr>\n";
    }
    out += "</thead>\n<tbody>\n";
    for (std::size_t i = 0; i < results.lines.size(); ++i) {
        const bool fullPower = static_cast<int>(i) == results.fullPowerLine;
        out += fullPower ? "<tr class=\"full-power\" title=\"full power\">" : "<tr>";
        for (const auto field : tabFields(results.lines[i])) {
            const std::string_view value = trimmedField(field);
            appendCell(out, "td", value, value == kClippedMark ? " class=\"clipped\"" : "");
        }
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

void appendFullPowerDetails(std::string& out, const ResultsExport& results) {
    if (results.fullPowerLine < 0 ||
        static_cast<std::size_t>(results.fullPowerLine) >= results.details.size()) {
        return;
    }
    out += "<h2>Channels at full power</h2>\n<table class=\"details\">\n";
    bool title = true;
    for (const auto line :
         textLines(results.details[static_cast<std::size_t>(results.fullPowerLine)])) {
        if (line.empty()) {
            continue;
        }
        out += "<tr>";
        const auto fields = tabFields(line);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const bool heading = title || i == 0;
            appendCell(out, heading ? "th" : "td", trimmedField(fields[i]),
                       title ? " scope=\"col\"" : (i == 0 ? " scope=\"row\"" : ""));
        }
        out += "</tr>\n";
        title = false;
    }
    out += "</table>\n";
}

} // namespace

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string resultsHtml(const ResultsExport& results, const SetupDocument& setup) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>Zelmora peak SPL</title>\n<style>\n";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<h1>Zelmora peak SPL</h1>\n";
    if (results.fromBeforeAChange) {
        out += "<p class=\"out-of-date\"><strong>";
        out += kResultsFromBeforeAChange;
        out += "</strong></p>\n";
    }
    appendSetup(out, setup);
    appendResults(out, results);
    appendFullPowerDetails(out, results);
    out += "</body>\n</html>\n";
    return out;
}

} // namespace zelmora::setup
