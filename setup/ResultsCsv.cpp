#include "setup/ResultsCsv.h"

#include <string_view>
#include <vector>

namespace zelmora::setup {

namespace {

constexpr char kRowEnd[] = "\r\n";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` is a number as the result texts write them: an optional
// "-", digits, and optionally `mark` and more digits.
bool isWrittenNumber(std::string_view text, char mark) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == digitsStart) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    if (text[i] != mark) {
        return false;
    }
    const std::size_t decimalsStart = ++i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i == text.size() && i > decimalsStart;
}

// A spreadsheet runs a cell that begins with one of these as a formula.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// A placeholder of the window's: dashes, with at most the decimal mark.
bool isDashMark(std::string_view text) {
    return text.find_first_not_of("-.,") == std::string_view::npos &&
           text.find('-') != std::string_view::npos;
}

std::string csvValue(std::string_view field, char mark) {
    std::string value(trimmedField(field));
    if (isWrittenNumber(value, mark)) {
        for (char& c : value) {
            if (c == mark) {
                c = '.';
            }
        }
        return value;
    }
    // Any other such cell is kept a text by a leading apostrophe, as
    // spreadsheets themselves mark a text typed so. The window's own marks
    // made of dashes alone ("--", "---.-") hold nothing a formula could
    // compute or call, and stay as every earlier file has them.
    if (!value.empty() && kFormulaStarts.find(value.front()) != std::string_view::npos &&
        !isDashMark(value)) {
        value.insert(value.begin(), '\'');
    }
    return value;
}

void appendQuoted(std::string& out, std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += value;
        return;
    }
    out.push_back('"');
    for (const char c : value) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

void appendRow(std::string& out, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out.push_back(',');
        }
        appendQuoted(out, values[i]);
    }
    out += kRowEnd;
}

// The window's header spreads each column's name over two lines
// ("Total" above "Watts"); a CSV column has one name.
std::vector<std::string> headerRow(std::string_view header) {
    std::vector<std::string> row{"Line"};
    const auto lines = textLines(header);
    for (const auto line : lines) {
        const auto fields = tabFields(line);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string_view part = trimmedField(fields[i]);
            if (row.size() <= i + 1) {
                row.emplace_back(part);
            } else if (!part.empty()) {
                std::string& name = row[i + 1];
                name += name.empty() ? "" : " ";
                name += part;
            }
        }
    }
    return row;
}

std::vector<std::string> valueRow(std::string_view lineNumber, std::string_view line, char mark) {
    std::vector<std::string> row{std::string(lineNumber)};
    for (const auto field : tabFields(line)) {
        row.push_back(csvValue(field, mark));
    }
    return row;
}

} // namespace

std::string resultsCsv(const ResultsExport& results) {
    std::string out;
    appendRow(out, headerRow(results.header));
    for (std::size_t i = 0; i < results.lines.size(); ++i) {
        appendRow(out, valueRow(std::to_string(i), results.lines[i], results.decimalMark));
    }

    out += kRowEnd;
    bool titleWritten = false;
    for (std::size_t i = 0; i < results.details.size(); ++i) {
        // Each details text starts with the same title line ("Channel Watts
        // Pwr %"); the section names its columns once.
        bool title = true;
        for (const auto line : textLines(results.details[i])) {
            if (line.empty()) {
                continue;
            }
            if (title) {
                title = false;
                if (!titleWritten) {
                    titleWritten = true;
                    appendRow(out, valueRow("Line", line, results.decimalMark));
                }
                continue;
            }
            appendRow(out, valueRow(std::to_string(i), line, results.decimalMark));
        }
    }
    return out;
}

} // namespace zelmora::setup
