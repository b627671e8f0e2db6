// A shared library that only tells that its code ran: loading it creates the
// file named by ZELMORA_TEST_LOAD_MARKER. The loader tests register copies of
// it to see whether the loader ran code from a library it should have refused.

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void markLoaded() {
    const char* marker = std::getenv("ZELMORA_TEST_LOAD_MARKER");
    if (marker == nullptr || *marker == '\0')
        return;
    if (std::FILE* file = std::fopen(marker, "w"))
        std::fclose(file);
}

} // namespace
