// The context-help service: puts a window into the mode where the next
// click on a control asks for that control's help.
#pragma once

#include "help/platform/HelpViewer.h"

namespace zelmora::help {

class ContextHelpMode {
public:
    virtual ~ContextHelpMode() = default;
    virtual void enterContextHelpMode(WindowHandle window) = 0;
};

} // namespace zelmora::help
