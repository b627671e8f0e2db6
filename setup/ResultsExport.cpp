#include "setup/ResultsExport.h"

namespace zelmora::setup {

ResultsExport resultsExport(const EngineState& state, const PeakSplOutcome& outcome,
                            int speakerCount, char decimalMark) {
    ResultsExport out;
    out.header = headerText();
    out.lines = outcome.lineTexts;
    out.details.reserve(out.lines.size());
    for (std::size_t line = 0; line < out.lines.size(); ++line) {
        out.details.push_back(state.details(static_cast<int>(line), speakerCount));
    }
    out.decimalMark = decimalMark;
    return out;
}

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = next;
    }
    return lines;
}

std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string_view trimmedField(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace zelmora::setup
