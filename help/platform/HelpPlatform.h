// The set of platform services the help class works through, passed to it
// as one bundle of references. Whoever builds the bundle keeps the services
// alive for as long as any help object uses them.
#pragma once

#include "help/platform/ContextHelpMode.h"
#include "help/platform/FileSearch.h"
#include "help/platform/FileVersion.h"
#include "help/platform/HelpMessageBox.h"
#include "help/platform/HelpViewer.h"
#include "help/platform/LongPathNames.h"
#include "help/platform/OsVersion.h"
#include "help/platform/PointerPosition.h"
#include "help/platform/ProgramFolder.h"
#include "help/platform/StringResources.h"
#include "help/platform/SystemMenu.h"
#include "help/registry/Registry.h"

namespace zelmora::help {

struct HelpPlatform {
    HelpViewer& viewer;
    Registry& registry;
    FileSearch& fileSearch;
    LongPathNames& longPathNames;
    FileVersion& fileVersion;
    OsVersion& osVersion;
    SystemMenu& systemMenu;
    ContextHelpMode& contextHelpMode;
    desktop::MessageBoxService& messageBox;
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

} // namespace zelmora::help
