// One setup file on disk as the windows use it: read whole into a
// SetupDocument, or written through the atomic writer. Every failure comes
// back as the one message the user reads, naming the file and the reason
// (and, for a value the file gets wrong, its key as channels.CF.amp).
#pragma once

#include "setup/SetupDocument.h"

#include <QString>

#include <optional>
#include <string_view>
#include <variant>

namespace zelmora {

struct SetupFileError {
    QString message;
};

std::variant<setup::SetupDocument, SetupFileError> readSetupFile(const QString& path);

// Replaces the file all at once: a failed write leaves the old file as it
// was. `what` names the contents in the message ("the setup", "the results").
std::optional<SetupFileError> writeTextFile(const QString& path, std::string_view contents,
                                            const QString& what);

std::optional<SetupFileError> writeSetupFile(const QString& path, const setup::SetupDocument& doc);

} // namespace zelmora
