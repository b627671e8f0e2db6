// The viewer's command numbers and the records the help class passes with
// them. Texts are 8-bit; a null pointer stands for "no text". The records
// live only for the duration of one viewer call, so their pointers borrow
// from the help object's properties.
#pragma once

#include <cstdint>

namespace zelmora::help {

namespace HelpCommand {
inline constexpr std::uint32_t HH_DISPLAY_TOPIC = 0x0000;
inline constexpr std::uint32_t HH_DISPLAY_TOC = 0x0001;
inline constexpr std::uint32_t HH_DISPLAY_INDEX = 0x0002;
inline constexpr std::uint32_t HH_DISPLAY_SEARCH = 0x0003;
inline constexpr std::uint32_t HH_KEYWORD_LOOKUP = 0x000D;
inline constexpr std::uint32_t HH_DISPLAY_TEXT_POPUP = 0x000E;
inline constexpr std::uint32_t HH_HELP_CONTEXT = 0x000F;
inline constexpr std::uint32_t HH_CLOSE_ALL = 0x0012;
inline constexpr std::uint32_t HH_ALINK_LOOKUP = 0x0013;
} // namespace HelpCommand

// The window-menu command of a help window that asks for an address to jump to.
inline constexpr std::uint32_t kJumpUrlCommandId = 0xEFFF;

// cbStruct carries the record sizes of the viewer's published 32-bit
// layout, whatever the size of the structure in this build.
struct HH_FTS_QUERY {
    std::int32_t cbStruct = 32;
    std::int32_t fUniCodeStrings = 0;
    const char* pszSearchQuery = "";
    std::int32_t iProximity = 0;
    std::int32_t fStemmedSearch = 0;
    std::int32_t fTitleOnly = 0;
    std::int32_t fExecute = 1;
    const char* pszWindow = "";
};

struct HH_AKLINK {
    std::int32_t cbStruct = 32;
    std::int32_t fReserved = 0;
    const char* pszKeywords = nullptr;
    const char* pszUrl = nullptr;
    const char* pszMsgText = nullptr;
    const char* pszMsgTitle = nullptr;
    const char* pszWindow = nullptr;
    std::int32_t fIndexOnFail = 0;
};

struct HH_POPUP_POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct HH_POPUP_MARGINS {
    std::int32_t left = -1;
    std::int32_t top = -1;
    std::int32_t right = -1;
    std::int32_t bottom = -1;
};

// Colours are 0x00BBGGRR.
struct HH_POPUP {
    std::int32_t cbStruct = 52;
    std::uint32_t hinst = 0;
    std::uint32_t idString = 0;
    const char* pszText = nullptr;
    HH_POPUP_POINT pt;
    std::uint32_t clrForeground = 0;
    std::uint32_t clrBackground = 0;
    HH_POPUP_MARGINS rcMargins;
    const char* pszFont = nullptr;
};

} // namespace zelmora::help
