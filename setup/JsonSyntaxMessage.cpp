#include "setup/JsonSyntaxMessage.h"

#include "setup/JsonExcerpt.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zelmora::setup {

namespace {

using nlohmann::json;

// Where the parser gave up and why, as its SAX interface reports it: the
// byte count read so far, and the exception it would have thrown.
struct Failure {
    std::size_t bytesRead = 0;
    int id = 0;
    std::string reason;
};

class FailureRecorder final : public nlohmann::json_sax<json> {
public:
    std::optional<Failure> failure;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& ex) override {
        failure = Failure{position, ex.id, ex.what()};
        return false;
    }
};

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// A byte of a number or of true, false and null: what the parser reads as
// one token when it is not a text.
bool isWordByte(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
           ch == '+' || ch == '-' || ch == '.';
}

// The first byte of the token that ends at `last`.
std::size_t tokenStart(const std::string& text, std::size_t last) {
    if (text[last] == '"') {
        for (std::size_t i = last; i-- > 0;) {
            if (text[i] != '"') {
                continue;
            }
            std::size_t backslashes = 0;
            while (backslashes < i && text[i - 1 - backslashes] == '\\') {
                ++backslashes;
            }
            if (backslashes % 2 == 0) {
                return i;
            }
        }
        return last;
    }
    std::size_t start = last;
    while (start > 0 && isWordByte(text[start - 1]) && isWordByte(text[last])) {
        --start;
    }
    return start;
}

// The first byte of the number or word that the parser stopped in, at
// `last` or just after it.
std::size_t wordStart(const std::string& text, std::size_t last) {
    std::size_t start = last;
    if (!isWordByte(text[start]) && start > 0 && isWordByte(text[start - 1])) {
        --start;
    }
    while (start > 0 && isWordByte(text[start]) && isWordByte(text[start - 1])) {
        --start;
    }
    return start;
}

bool isAscii(char ch) {
    return static_cast<unsigned char>(ch) < 0x80;
}

bool isContinuation(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// The parser stops at the byte that shows a sequence is no UTF-8, which can
// be the letter after it; the user looks for the character where it begins.
std::size_t badCharacterStart(const std::string& text, std::size_t last) {
    std::size_t at = last;
    if (at > 0 && isAscii(text[at]) && !isAscii(text[at - 1])) {
        --at;
    }
    while (at > 0 && isContinuation(text[at]) && !isAscii(text[at - 1])) {
        --at;
    }
    return at;
}

// Just past the last token before `at`: where a missing comma or colon goes.
std::size_t afterPreviousToken(const std::string& text, std::size_t at) {
    while (at > 0 && isBlank(text[at - 1])) {
        --at;
    }
    return at;
}

std::size_t lineOf(const std::string& text, std::size_t at) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

std::string place(const std::string& text, std::size_t at) {
    std::size_t lineStart = at;
    while (lineStart > 0 && text[lineStart - 1] != '\n') {
        --lineStart;
    }
    std::size_t column = 1;
    for (std::size_t i = lineStart; i < at; ++i) {
        // A UTF-8 continuation byte belongs to the character before it.
        column += isContinuation(text[i]) ? 0 : 1;
    }
    return "line " + std::to_string(lineOf(text, at)) + ", column " + std::to_string(column) + ": ";
}

bool says(const std::string& reason, std::string_view words) {
    return reason.find(words) != std::string::npos;
}

// A quote of the word at `at` when it is plain ASCII letters, digits or
// punctuation, so that a binary byte never reaches the message.
std::string quotedWord(const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isWordByte(text[end])) {
        ++end;
    }
    if (end == at && at < text.size() && text[at] > ' ' && text[at] < 0x7f) {
        end = at + 1;
    }
    if (end == at) {
        return "this";
    }
    return "\"" + textExcerpt(std::string_view(text).substr(at, end - at)) + "\"";
}

} // namespace

std::string jsonSyntaxMessage(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        return "not a Zelmora setup: the file is empty";
    }
    FailureRecorder recorder;
    json::sax_parse(text, &recorder);
    if (!recorder.failure) {
        return "the setup is not valid JSON";
    }
    const Failure& failure = *recorder.failure;
    if (failure.bytesRead > text.size() || failure.bytesRead == 0) {
        std::size_t end = text.size();
        while (end > 0 && isBlank(text[end - 1])) {
            --end;
        }
        return "the setup ends too early, in line " + std::to_string(lineOf(text, end - 1)) +
               ": the file may have been cut short";
    }
    const std::size_t last = failure.bytesRead - 1;
    const std::string& reason = failure.reason;
    // The library's phrases of version 3 mapped to words; anything it may
    // say in another version still gets its place and a sentence of ours.
    const bool unexpectedToken = says(reason, "unexpected ");
    const std::size_t start = unexpectedToken ? tokenStart(text, last) : last;
    if (failure.id == 406) {
        const std::size_t number = wordStart(text, last);
        return place(text, number) + "the number " +
               textExcerpt(std::string_view(text).substr(number, last + 1 - number)) +
               " is too large";
    }
    if (says(reason, "invalid literal") || says(reason, "invalid number")) {
        const std::size_t word = wordStart(text, last);
        if (word == first) {
            return "not a Zelmora setup: the file is not JSON text";
        }
        if (says(reason, "invalid number")) {
            return place(text, word) + "a number is written wrongly; write digits with \".\" as "
                                       "the decimal mark, e.g. 89.5";
        }
        return place(text, word) + quotedWord(text, word) +
               " is not JSON here; texts are written in double quotes, and true, false and null "
               "in small letters";
    }
    if (start == first) {
        return "not a Zelmora setup: the file is not JSON text";
    }
    if (says(reason, "ill-formed UTF-8")) {
        return place(text, badCharacterStart(text, last)) +
               "a text holds bytes that are not UTF-8; save the setup as UTF-8 text";
    }
    if (says(reason, "control character")) {
        return place(text, last) + (text[last] == '\n' || text[last] == '\r'
                                        ? "a text runs on past the end of its line; is its "
                                          "closing \" missing?"
                                        : "a text holds a control character; write it as an "
                                          "escape such as \\t");
    }
    if (says(reason, "backslash") || says(reason, "\\u")) {
        return place(text, last > 0 ? last - 1 : last) +
               "a backslash in a text must be written \\\\";
    }
    if (says(reason, "; expected end of input")) {
        return place(text, start) + "something follows the end of the setup";
    }
    if (says(reason, "; expected ':'")) {
        return place(text, afterPreviousToken(text, start)) + "a colon is missing after the key";
    }
    if (says(reason, "; expected string literal")) {
        return place(text, start) +
               "a key in double quotes is expected; is there a comma too many?";
    }
    if (says(reason, "; expected '[', '{', or a literal")) {
        return place(text, start) + "a value is missing";
    }
    if (says(reason, "parsing object")) {
        return place(text, afterPreviousToken(text, start)) + "a comma or } is missing";
    }
    if (says(reason, "parsing array")) {
        return place(text, afterPreviousToken(text, start)) + "a comma or ] is missing";
    }
    return place(text, start) + "the setup is not valid JSON here";
}

} // namespace zelmora::setup
