// The set of platform services the help class works through, passed to it
// as one bundle of references. Whoever builds the bundle keeps the services
// alive for as long as any help object uses them.
#pragma once

#include "platform/ContextHelpMode.h"
#include "platform/FileSearch.h"
#include "platform/FileVersion.h"
#include "platform/HelpMessageBox.h"
#include "platform/HelpViewer.h"
#include "platform/LongPathNames.h"
#include "platform/OsVersion.h"
#include "platform/PointerPosition.h"
#include "platform/ProgramFolder.h"
#include "platform/StringResources.h"
#include "platform/SystemMenu.h"
#include "registry/Registry.h"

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
