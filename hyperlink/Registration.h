/*
 * Registration.h - self-registration of the Hyperlink class: writes or removes
 * its record (ProgID, identifiers, type library, library path) in the control
 * registry folder that hosts consult (see ControlRegistration.h).
 */
#pragma once

#include "hyperlink/ControlAbi.h"

#include <QString>

namespace zelmora::hyperlink {

namespace Registration {

// libraryPath is where this library was loaded from.
ZlResult registerHyperlink(const QString& registryFolder, const QString& libraryPath);
// Removing a record that is absent succeeds; another class's record is left alone.
ZlResult unregisterHyperlink(const QString& registryFolder);

} // namespace Registration

} // namespace zelmora::hyperlink
