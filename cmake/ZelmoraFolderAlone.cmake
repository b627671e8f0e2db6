# What lets a Qt-free folder (engine/, measure/) configure as a project of
# its own, which tests/support/BuildFolderAlone.cmake uses to keep the folder
# free of the rest. Its CMakeLists.txt calls project() itself, as CMake wants
# of a top-level file, then this.

# Sets `variable` to the root the folder's includes are found from
# ("engine/EngineState.h"): in the whole tree, the project's root; alone, a
# root in the build folder that holds this folder and nothing else, so a
# header of another folder is not found, with the C++ standard and the
# (empty) warnings target the whole tree otherwise gives.
function(zelmora_folder_include_root variable)
    if(CMAKE_SOURCE_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        set(CMAKE_CXX_STANDARD 20 PARENT_SCOPE)
        add_library(zelmora_warnings INTERFACE)
        set(root ${CMAKE_CURRENT_BINARY_DIR}/include-root)
        cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
        set(${variable} ${root} PARENT_SCOPE)
    else()
        set(${variable} ${PROJECT_SOURCE_DIR} PARENT_SCOPE)
    endif()
endfunction()
