#include "setup/JsonExcerpt.h"

namespace zelmora::setup {

namespace {

using nlohmann::json;

constexpr char kEllipsis[] = "…";

// The longest start of `text` of at most `maxBytes` that does not end inside
// a UTF-8 character: the cut backs off over continuation bytes.
std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

// Writes the start of a value's compact dump, piece by piece, and stops once
// it holds more than `limit` bytes. Every nesting level writes a bracket
// before it goes deeper, so the recursion is at most `limit` + 1 deep.
class ExcerptWriter {
public:
    explicit ExcerptWriter(std::size_t limit) : limit_(limit) {}

    void write(const json& v) {
        if (done()) {
            return;
        }
        switch (v.type()) {
        case json::value_t::array: {
            text_ += '[';
            bool first = true;
            for (const json& element : v) {
                if (done()) {
                    return;
                }
                if (!first) {
                    text_ += ',';
                }
                first = false;
                write(element);
            }
            text_ += ']';
            break;
        }
        case json::value_t::object: {
            text_ += '{';
            bool first = true;
            for (const auto& [key, element] : v.items()) {
                if (done()) {
                    return;
                }
                if (!first) {
                    text_ += ',';
                }
                first = false;
                writeString(key);
                if (done()) {
                    return;
                }
                text_ += ':';
                write(element);
            }
            text_ += '}';
            break;
        }
        case json::value_t::string:
            writeString(v.get_ref<const json::string_t&>());
            break;
        default: // numbers, booleans and null dump short
            text_ += v.dump();
            break;
        }
    }

    // The excerpt: the whole dump if it fitted, else its cut start and "…".
    std::string excerpt() && {
        if (!done()) {
            return std::move(text_);
        }
        return std::string(cutAtCharacter(text_, limit_)) + kEllipsis;
    }

private:
    bool done() const { return cut_ || text_.size() > limit_; }

    // A string quoted and escaped as dump() does it. A long one is escaped
    // only as far as the excerpt can show, and then has no closing quote.
    void writeString(std::string_view s) {
        const std::string_view shown = cutAtCharacter(s, limit_ + 1);
        // "replace" keeps a text that is not UTF-8 (never one the parser
        // accepted) from turning the message into an exception.
        std::string quoted =
            json(std::string(shown)).dump(-1, ' ', false, json::error_handler_t::replace);
        if (shown.size() < s.size()) {
            quoted.pop_back();
            cut_ = true;
        }
        text_ += quoted;
    }

    std::size_t limit_;
    std::string text_;
    bool cut_ = false;
};

} // namespace

std::string jsonExcerpt(const json& value, std::size_t maxBytes) {
    ExcerptWriter writer(maxBytes);
    writer.write(value);
    return std::move(writer).excerpt();
}

std::string textExcerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    return std::string(cutAtCharacter(text, maxBytes)) + kEllipsis;
}

} // namespace zelmora::setup
