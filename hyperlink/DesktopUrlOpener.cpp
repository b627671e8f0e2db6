#include "hyperlink/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace zelmora::hyperlink {

std::int32_t DesktopUrlOpener::open(const QString& address) {
    // Strict parsing: an address the URL parser has to guess at is refused rather
    // than handed on in a form the user never saw.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return kBadAddress;
    return QDesktopServices::openUrl(url) ? kOpened : kNoHandler;
}

} // namespace zelmora::hyperlink
