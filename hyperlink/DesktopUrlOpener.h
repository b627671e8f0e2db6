/*
 * DesktopUrlOpener.h - the real UrlOpener: hands the address to the desktop's
 * URL handler (QDesktopServices), never to a shell or a command line.
 */
#pragma once

#include "hyperlink/UrlOpener.h"

namespace zelmora::hyperlink {

class DesktopUrlOpener final : public UrlOpener {
public:
    static constexpr std::int32_t kOpened = 33;
    static constexpr std::int32_t kBadAddress = 2;
    static constexpr std::int32_t kNoHandler = 31;

    std::int32_t open(const QString& address) override;
};

} // namespace zelmora::hyperlink
