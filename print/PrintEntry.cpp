// The print library's two exported functions (see DocumentPrinter.h).
#include "print/DocumentPrinter.h"
#include "print/QtDocumentPrinter.h"

#include <QtGlobal>

// Exposes the interface version and one shared printer under unmangled C names.
extern "C" Q_DECL_EXPORT int zelmora_print_interface_version() {
    return zelmora::print::DocumentPrinter::kInterfaceVersion;
}

extern "C" Q_DECL_EXPORT zelmora::print::DocumentPrinter* zelmora_document_printer() {
    // Built on the first call; callers must never delete it.
    static zelmora::print::QtDocumentPrinter printer;
    return &printer;
}
