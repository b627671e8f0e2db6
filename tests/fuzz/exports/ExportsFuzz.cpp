// Fuzzes the exports: the result area as CSV and as HTML, and the headroom
// report as HTML, made as the window makes them from a setup whose texts
// are the fuzzer's. The engine runs on those texts, as zelmora-calc does;
// a run it refuses has nothing to export.
//
// Input: byte 0 the speaker count, byte 1 flags (bit 0 metres, bit 1 the
// advanced readings, bit 2 a decimal comma), then texts split at '\n':
// the loss, the five entries of each channel in report order, the two
// readings of each channel, and the plot's picture source.
//
// Properties, besides crashes and sanitizer reports:
// - HTML: no text a user typed reaches the page unescaped: every table
//   cell holds no raw < > " and no & that starts no character reference,
//   the page has as many < > " as the same page made from harmless texts,
//   and every typed text shown is found escaped in it;
// - CSV: the text parses back (RFC 4180) to the cells of the result area,
//   numbers with "." whatever the mark, and no cell is one a spreadsheet
//   would run as a formula (beginning with = + - @ TAB or CR yet neither a
//   plain number nor one of the window's marks made of dashes).
#include "app/windows/report/HeadroomReportExport.h"
#include "engine/HeadroomReport.h"
#include "setup/ResultsCsv.h"
#include "setup/ResultsExport.h"
#include "setup/ResultsHtml.h"
#include "setup/SetupDocument.h"
#include "setup/SetupInput.h"
#include "setup/SetupNumbers.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zelmora;
using namespace zelmora::setup;

void require(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) {
        std::fprintf(stderr, "exports fuzz: %s\n%.300s\n", what, std::string(detail).c_str());
        std::abort();
    }
}

std::vector<std::string> splitTexts(std::string_view text) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        texts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

// Every text of the document, to be replaced or looked for.
std::vector<std::string*> textsOf(SetupDocument& doc) {
    std::vector<std::string*> texts{&doc.lossPerDoubling};
    for (SetupChannel& channel : doc.channels) {
        for (const Family family : kResetOrder) {
            texts.push_back(&channel[family]);
        }
    }
    for (SetupMeasurement& m : doc.measurements) {
        texts.push_back(&m.nearSpl);
        texts.push_back(&m.spotSpl);
    }
    return texts;
}

std::size_t countOf(std::string_view text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Each '&' starts a character reference: a name or #digits, then ';'.
bool ampersandsAreReferences(std::string_view html) {
    for (std::size_t at = html.find('&'); at != std::string_view::npos;
         at = html.find('&', at + 1)) {
        std::size_t i = at + 1;
        if (i < html.size() && html[i] == '#') {
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])) != 0) {
            ++i;
        }
        if (i == nameStart || i >= html.size() || html[i] != ';') {
            return false;
        }
    }
    return true;
}

// The contents of every <td> and <th>: none may hold raw markup.
void requireCleanCells(std::string_view html, const char* page) {
    for (const std::string_view tag : {"td", "th"}) {
        const std::string open = "<" + std::string(tag);
        const std::string close = "</" + std::string(tag) + ">";
        for (std::size_t at = html.find(open); at != std::string_view::npos;
             at = html.find(open, at + 1)) {
            // "<thead>" is no cell.
            const char after = at + open.size() < html.size() ? html[at + open.size()] : '\0';
            if (after != '>' && after != ' ') {
                continue;
            }
            const std::size_t contentStart = html.find('>', at);
            require(contentStart != std::string_view::npos, "a cell tag is not closed", page);
            const std::size_t end = html.find(close, contentStart);
            require(end != std::string_view::npos, "a cell has no end tag", page);
            const std::string_view content = html.substr(contentStart + 1, end - contentStart - 1);
            require(content.find_first_of("<>\"") == std::string_view::npos, "raw markup in a cell",
                    content);
            require(ampersandsAreReferences(content), "a raw & in a cell", content);
        }
    }
}

// RFC 4180: fields split at ',', rows at CR LF; a quoted field may hold
// commas, quotes (doubled) and line breaks. Nothing when it does not parse.
bool parseCsv(std::string_view csv, std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    bool fieldStarted = false;
    while (i < csv.size()) {
        if (!fieldStarted && csv[i] == '"') {
            ++i;
            for (;;) {
                if (i >= csv.size()) {
                    return false;
                }
                if (csv[i] == '"') {
                    if (i + 1 < csv.size() && csv[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(csv[i++]);
            }
            fieldStarted = true;
            if (i < csv.size() && csv[i] != ',' && csv[i] != '\r') {
                return false;
            }
            continue;
        }
        if (csv[i] == ',') {
            row.push_back(field);
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (csv[i] == '\r') {
            if (i + 1 >= csv.size() || csv[i + 1] != '\n') {
                return false;
            }
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            fieldStarted = false;
            i += 2;
        } else if (csv[i] == '"' || csv[i] == '\n') {
            return false;
        } else {
            field.push_back(csv[i++]);
            fieldStarted = true;
        }
    }
    return row.empty() && field.empty();
}

bool isPlainNumber(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    if (i == digits) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    if (text[i] != '.') {
        return false;
    }
    const std::size_t decimals = ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    return i == text.size() && i > decimals;
}

// What a spreadsheet shows for a cell: a number written with the window's
// mark reads with ".", and an apostrophe before a text keeps it a text.
std::string shownCell(std::string_view field, char mark) {
    std::string cell(trimmedField(field));
    std::string withPoint = cell;
    std::replace(withPoint.begin(), withPoint.end(), mark, '.');
    if (isPlainNumber(withPoint) && std::count(cell.begin(), cell.end(), mark) <= 1) {
        return withPoint;
    }
    return cell;
}

void checkCsv(const ResultsExport& results) {
    const std::string csv = resultsCsv(results);
    std::vector<std::vector<std::string>> rows;
    require(parseCsv(csv, rows), "the CSV does not parse", csv);
    require(rows.size() > results.lines.size(), "the CSV lacks result rows", csv);
    for (const auto& row : rows) {
        for (const std::string& cell : row) {
            const bool formulaStart =
                !cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string::npos;
            const bool dashMark = cell.find_first_not_of("-.,") == std::string::npos;
            require(!formulaStart || isPlainNumber(cell) || dashMark,
                    "a CSV cell a spreadsheet would run", cell);
        }
    }
    for (std::size_t line = 0; line < results.lines.size(); ++line) {
        const std::vector<std::string>& row = rows[line + 1];
        const auto fields = tabFields(results.lines[line]);
        require(row.size() == fields.size() + 1, "a result row has other cells", csv);
        require(row[0] == std::to_string(line), "a result row lacks its line number", row[0]);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string expected = shownCell(fields[i], results.decimalMark);
            const std::string& got = row[i + 1];
            const bool kept =
                got == expected || (got.starts_with('\'') && got.substr(1) == expected);
            require(kept, "a result cell reads back different", got + " vs " + expected);
        }
    }
}

void checkResultsHtml(const ResultsExport& results, SetupDocument doc) {
    const std::string html = resultsHtml(results, doc);
    requireCleanCells(html, "results page");
    require(ampersandsAreReferences(html), "a raw & in the results page");
    SetupDocument harmless = doc;
    for (std::string* text : textsOf(harmless)) {
        *text = "0";
    }
    const std::string plain = resultsHtml(results, harmless);
    for (const char c : {'<', '>', '"'}) {
        require(countOf(html, c) == countOf(plain, c), "a typed text added markup to the page");
    }
    for (const Channel c : kReportOrder) {
        if (!isActive(c, doc.speakerCount)) {
            continue;
        }
        for (const Family family : kResetOrder) {
            require(html.find(htmlEscaped(doc.channel(c)[family])) != std::string::npos,
                    "a typed entry is missing from the page", doc.channel(c)[family]);
        }
    }
}

void checkReportHtml(const HeadroomReport& report, const std::string& source, char mark) {
    const QString fuzzedSource = QString::fromStdString(source);
    const std::string html = headroomReportHtml(report, fuzzedSource, mark).toStdString();
    requireCleanCells(html, "report page");
    require(ampersandsAreReferences(html), "a raw & in the report page");
    const std::string plain =
        headroomReportHtml(report, fuzzedSource.isEmpty() ? QString() : QStringLiteral("x"), mark)
            .toStdString();
    for (const char c : {'<', '>', '"'}) {
        require(countOf(html, c) == countOf(plain, c), "the picture source added markup");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    SetupDocument doc;
    doc.speakerCount = 1 + data[0] % 7;
    doc.unit = (data[1] & 1) != 0 ? DistanceUnit::Meters : DistanceUnit::Feet;
    doc.advanced = (data[1] & 2) != 0;
    const char mark = (data[1] & 4) != 0 ? ',' : '.';
    const std::vector<std::string> texts =
        splitTexts(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    std::size_t next = 0;
    for (std::string* text : textsOf(doc)) {
        if (next < texts.size()) {
            *text = texts[next++];
        }
    }
    // Channels not in use hold "0", as the window keeps them.
    for (const Channel c : kReportOrder) {
        if (!isActive(c, doc.speakerCount)) {
            doc.channel(c) = SetupChannel{};
            doc.measurement(c) = SetupMeasurement{};
        }
    }
    const std::string source = next < texts.size() ? texts[next] : std::string();

    EngineState state;
    // The texts are typed with `mark`; the document the window holds keeps
    // them with ".".
    const PeakSplInput input = peakSplInput(documentForFile(doc, mark), mark);
    const PeakSplOutcome outcome = state.run(input, [](std::string_view) {});
    if (!outcome.ok()) {
        return 0;
    }
    const ResultsExport results = resultsExport(state, outcome, input.speakerCount, mark);
    checkCsv(results);
    checkResultsHtml(results, doc);
    const HeadroomReportOutcome report = headroomReport(state, outcome, ReportTarget{});
    if (report.ok()) {
        checkReportHtml(report.report, source, mark);
    }
    return 0;
}
