// Why a text is not a JSON document, in a home-theatre owner's words: what
// is wrong and the line and column (in characters, as an editor counts
// them) to look at. The JSON library's own messages name its exception and
// quote the bytes it read, which for an image or a binary file are no text;
// a refused setup never shows them.
#pragma once

#include <string>

namespace zelmora::setup {

// `text` must be one that the JSON library refuses to parse.
std::string jsonSyntaxMessage(const std::string& text);

} // namespace zelmora::setup
