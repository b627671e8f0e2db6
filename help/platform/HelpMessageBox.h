// The message-box service of the help layer: a modal box without owner,
// with text, caption, an icon and one OK button.
#pragma once

#include <cstdint>
#include <string_view>

namespace zelmora::platform {

namespace MessageBoxIcon {
inline constexpr std::uint32_t Hand = 0x10;
inline constexpr std::uint32_t Exclamation = 0x30;
inline constexpr std::uint32_t Information = 0x40;
} // namespace MessageBoxIcon

// The caption of every box the help layer shows, the help class's and the
// viewer's alike.
inline constexpr char kHelpClassCaption[] = "HTML Help Class";

class HelpMessageBox {
public:
    virtual ~HelpMessageBox() = default;
    // `style` is one of the MessageBoxIcon values; returns when the box is dismissed.
    virtual void Show(std::string_view text, std::string_view caption, std::uint32_t style) = 0;
};

} // namespace zelmora::platform
