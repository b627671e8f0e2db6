// The message boxes of the program and of its help, shown with Qt's
// QMessageBox: each modal to the window that raised it, or, without one, to
// the whole program.
#pragma once

#include "desktop/MessageBoxService.h"

namespace zelmora::desktop {

class QtMessageBoxService final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace zelmora::desktop
