#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace zelmora {

// fontconfig loads its configuration once per process and keeps it for every
// later caller; a failure here is the toolkit's to meet and report later.
FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    wait();
}

void FontConfigWarmUp::wait() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

} // namespace zelmora
