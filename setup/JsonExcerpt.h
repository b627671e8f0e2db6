// Short quotations for error messages. A setup can hold a value of millions
// of elements or nested a hundred thousand levels deep; a message quotes
// only its first few dozen bytes, so it stays a line long and quoting it
// never walks (or recurses through) the rest of the value.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmora::setup {

// How much of a value or a text a message quotes, in bytes.
inline constexpr std::size_t kExcerptBytes = 40;

// The value as json::dump() writes it (compact, UTF-8 as it stands) when
// that is at most `maxBytes` long; otherwise its first `maxBytes` bytes or
// fewer, ending on a whole UTF-8 character, then "…".
std::string jsonExcerpt(const nlohmann::json& value, std::size_t maxBytes = kExcerptBytes);

// `text` when it is at most `maxBytes` long; otherwise its first `maxBytes`
// bytes or fewer, ending on a whole UTF-8 character, then "…".
std::string textExcerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

} // namespace zelmora::setup
