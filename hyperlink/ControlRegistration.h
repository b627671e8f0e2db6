/*
 * ControlRegistration.h - where registered control classes are recorded, and the
 * keys of one record.
 *
 * A control library's DllRegisterServer writes one small JSON file per class,
 * named after its ProgID, into the control registry folder; DllUnregisterServer
 * removes it; a host that cannot find a library beside itself reads the file to
 * learn the library's path and the class identifier. The folder is the
 * ZELMORA_CONTROL_REGISTRY environment variable when set (tests point it at a
 * temporary folder), else "zelmora/controls" in the user's config folder.
 *
 * Header-only on purpose: the library and its hosts must agree on this without
 * linking each other.
 */
#pragma once

#include "hyperlink/ControlAbi.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QUuid>

namespace zelmora::hyperlink {

namespace ControlRegistration {

inline constexpr const char* kRegistryVariable = "ZELMORA_CONTROL_REGISTRY";

inline constexpr const char* kKeyProgId = "progId";
inline constexpr const char* kKeyClassName = "className";
inline constexpr const char* kKeyClassId = "classId";
inline constexpr const char* kKeyInterfaceId = "interfaceId";
inline constexpr const char* kKeyEventInterfaceId = "eventInterfaceId";
inline constexpr const char* kKeyTypeLibraryId = "typeLibraryId";
inline constexpr const char* kKeyTypeLibraryName = "typeLibraryName";
inline constexpr const char* kKeyTypeLibraryVersion = "typeLibraryVersion";
inline constexpr const char* kKeyMiscStatus = "miscStatus";
inline constexpr const char* kKeyLibraryPath = "libraryPath";

inline QString registryFolder() {
    const QString fromEnvironment = qEnvironmentVariable(kRegistryVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelmora/controls");
}

inline QString registrationFile(const QString& folder, const QString& progId) {
    return QDir(folder).filePath(progId + QStringLiteral(".json"));
}

inline QString guidText(const ZlGuid& guid) {
    return QUuid(guid.data1, guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2],
                 guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7])
        .toString(QUuid::WithBraces)
        .toUpper();
}

} // namespace ControlRegistration

} // namespace zelmora::hyperlink
