// Ends the program by leaving the application's event loop.
#pragma once

#include "app/services/ProgramExit.h"

namespace zelmora {

class QtProgramExit final : public ProgramExit {
public:
    void endNow() override;
};

} // namespace zelmora
