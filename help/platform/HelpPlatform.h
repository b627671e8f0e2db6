// The set of platform services the help class works through, passed to it
// as one bundle of references. Whoever builds the bundle keeps the services
// alive for as long as any help object uses them.
#pragma once

#include "ContextHelpMode.h"
#include "FileSearch.h"
#include "FileVersion.h"
#include "HelpMessageBox.h"
#include "HelpViewer.h"
#include "LongPathNames.h"
#include "OsVersion.h"
#include "PointerPosition.h"
#include "ProgramFolder.h"
#include "Registry.h"
#include "StringResources.h"
#include "SystemMenu.h"

namespace zelmora::platform {

struct HelpPlatform {
    HelpViewer& viewer;
    Registry& registry;
    FileSearch& fileSearch;
    LongPathNames& longPathNames;
    FileVersion& fileVersion;
    OsVersion& osVersion;
    SystemMenu& systemMenu;
    ContextHelpMode& contextHelpMode;
    HelpMessageBox& messageBox;
    PointerPosition& pointerPosition;
    StringResources& stringResources;
    ProgramFolder& programFolder;
};

// Separator used when this program joins a folder and a file name. Paths
// handed in may use either separator.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

inline bool isPathSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace zelmora::platform
