#include "app/services/ProgramVersion.h"

namespace zelmora {

ProgramVersion ProgramVersion::current() {
    return {ZELMORA_VERSION_MAJOR, ZELMORA_VERSION_MINOR, ZELMORA_VERSION_BUILD,
            ZELMORA_VERSION_REVISION};
}

QString ProgramVersion::text() const {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString mainCaption(const ProgramVersion& version) {
    return QStringLiteral("Zelmora (Version ") + version.text() + QStringLiteral(" Beta)");
}

} // namespace zelmora
