/*
 * UrlOpener.h - the desktop's "open" action for an address, behind an interface
 * so tests can record what would have been opened.
 *
 * open() returns a result code in the convention hosts expect of the open action:
 * above 32 when the desktop accepted the address, 32 or less when it did not.
 */
#pragma once

#include <cstdint>

class QString;

namespace zelmora::hyperlink {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual std::int32_t open(const QString& address) = 0;
};

} // namespace zelmora::hyperlink
