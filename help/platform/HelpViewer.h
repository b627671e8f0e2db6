// The help viewer call: one entry point taking an owner window, a file
// specification, a command number and command data, and answering with the
// handle of the window it shows. The help class builds the calls; the
// built-in CHM viewer (or a recording fake in tests) carries them out.
#pragma once

#include <cstdint>
#include <optional>

namespace zelmora::help {

// Window handles are 32-bit values throughout the help layer; 0 means none.
using WindowHandle = std::uint32_t;

class HelpViewer {
public:
    virtual ~HelpViewer() = default;

    // `file` is the file specification ("path", "path>window",
    // "path::/inner"), or nullptr where no file goes with the command.
    // `data` is an integer, a pointer to text or a pointer to a record,
    // depending on `command`. The result is the handle of the window shown,
    // 0 when nothing was shown, and no value when the call itself failed
    // (viewer missing or unusable).
    virtual std::optional<WindowHandle> HtmlHelpA(WindowHandle owner, const char* file,
                                                  std::uint32_t command, std::uintptr_t data) = 0;
};

} // namespace zelmora::help
