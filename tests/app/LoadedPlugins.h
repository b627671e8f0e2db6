// The Qt plug-ins this process has loaded from the given plug-in folders
// ("imageformats", "iconengines"), and the libraries it has loaded whose
// file names start so ("libQt6Charts"), by path: what a start-up path cost
// beyond the toolkit itself.
#pragma once

#include <link.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zelmora::testing {

// The loaded objects whose path holds one of `parts`.
inline std::vector<std::string> loadedObjects(const std::vector<std::string>& parts) {
    struct Search {
        const std::vector<std::string>& parts;
        std::vector<std::string> found;
    } search{parts, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            for (const std::string& part : s.parts) {
                if (path.find(part) != std::string::npos) {
                    s.found.push_back(path);
                    break;
                }
            }
            return 0;
        },
        &search);
    return search.found;
}

inline std::vector<std::string> loadedPlugins(std::initializer_list<const char*> folders) {
    std::vector<std::string> parts;
    for (const char* folder : folders) {
        parts.push_back(std::string("/") + folder + "/");
    }
    return loadedObjects(parts);
}

inline std::vector<std::string> loadedLibraries(std::initializer_list<const char*> names) {
    std::vector<std::string> parts;
    for (const char* name : names) {
        parts.push_back(std::string("/") + name);
    }
    return loadedObjects(parts);
}

} // namespace zelmora::testing
