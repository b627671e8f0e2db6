// The small platform services of the help layer as this desktop provides
// them: file search on the local file system, long names (every name is
// long here), the operating-system version (not Windows), the mouse
// pointer, the program's folder, and string resources (the program has
// none); and what of a help page's mail link may reach the desktop's mail
// program. Message boxes come from the desktop library's seam.
#pragma once

#include <QUrl>

#include "help/platform/FileSearch.h"
#include "help/platform/LongPathNames.h"
#include "help/platform/OsVersion.h"
#include "help/platform/PointerPosition.h"
#include "help/platform/ProgramFolder.h"
#include "help/platform/StringResources.h"

namespace zelmora::help {

// Backslashes count as separators, so "folder\name" and "folder\\name"
// find the same file; a "*" or "?" in the last component matches as a
// wildcard.
class DesktopFileSearch : public FileSearch {
public:
    FileSearchResult FindFirstFile(std::string_view path) override;
    std::vector<std::string> namesIgnoringCase(std::string_view folder,
                                               std::string_view name) override;
};

class DesktopLongPathNames : public LongPathNames {
public:
    bool systemHasShortNames() override { return false; }
    std::string GetLongPathName(std::string_view shortPath) override {
        return std::string(shortPath);
    }
};

class DesktopOsVersion : public OsVersion {
public:
    std::optional<OsVersionInfo> GetVersionEx() override;
};

class DesktopPointerPosition : public PointerPosition {
public:
    ScreenPoint GetCursorPos() override;
};

class DesktopProgramFolder : public ProgramFolder {
public:
    std::string path() override;
};

// A "mailto:" link as the desktop may be handed it: its addresses, subject
// and body. Every other header is dropped: "attach=" (or "attachment=")
// would have the mail program attach any file a help page names, and
// "cc", "bcc" or "to" would add addresses the reader does not see.
QUrl mailLinkForDesktop(const QUrl& link);

class NoStringResources : public StringResources {
public:
    std::optional<std::string> LoadString(std::uint32_t) override { return std::nullopt; }
};

} // namespace zelmora::help
