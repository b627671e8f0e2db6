// The program's message boxes, shown with Qt's QMessageBox, each modal to
// the window that raised it.
#pragma once

#include "services/MessageBoxService.h"

namespace zelmora {

class QtMessageBoxService final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace zelmora
