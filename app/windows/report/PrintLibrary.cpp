#include "windows/report/PrintLibrary.h"

#include "DocumentPrinter.h"
#include "PrivateLibrary.h"
#include "services/InstallLayout.h"

namespace zelmora {

PrintLibrary::PrintLibrary(QStringList folders) : folders_(std::move(folders)) {}

PrintLibrary PrintLibrary::ofThisProgram() {
    return PrintLibrary(InstallLayout::ofThisProgram().privateLibraryFolders());
}

QString PrintLibrary::fileName() {
    return QStringLiteral(ZELMORA_PRINT_LIBRARY);
}

PrinterLoad PrintLibrary::printer() const {
    const PrivateLibraryLoad load = loadPrivateLibrary(
        folders_, {fileName(), kPrintVersionFunction, DocumentPrinter::kInterfaceVersion,
                   kPrinterFunction, QStringLiteral("Printing")});
    if (load.entry == nullptr) {
        return {nullptr, load.error};
    }
    return {reinterpret_cast<PrinterFunction>(load.entry)(), QString()};
}

} // namespace zelmora
