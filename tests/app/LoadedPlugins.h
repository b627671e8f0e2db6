// The Qt plug-ins this process has loaded from the given plug-in folders
// ("imageformats", "iconengines"), by path: what a start-up path cost
// beyond the toolkit itself.
#pragma once

#include <link.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zelmora::testing {

inline std::vector<std::string> loadedPlugins(std::initializer_list<const char*> folders) {
    struct Search {
        std::vector<std::string> folders;
        std::vector<std::string> found;
    } search;
    for (const char* folder : folders) {
        search.folders.push_back(std::string("/") + folder + "/");
    }
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            for (const std::string& folder : s.folders) {
                if (path.find(folder) != std::string::npos) {
                    s.found.push_back(path);
                    break;
                }
            }
            return 0;
        },
        &search);
    return search.found;
}

} // namespace zelmora::testing
