// The program's message boxes, shown with Qt's modal QMessageBox.
#pragma once

#include "MessageBoxService.h"

namespace zelmora {

class QtMessageBoxService final : public MessageBoxService {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override;
};

} // namespace zelmora
