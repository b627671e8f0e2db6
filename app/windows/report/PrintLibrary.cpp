#include "app/windows/report/PrintLibrary.h"

#include "app/services/InstallLayout.h"
#include "loader/PrivateLibrary.h"
#include "print/DocumentPrinter.h"

namespace zelmora {

PrintLibrary::PrintLibrary(QStringList folders) : folders_(std::move(folders)) {}

PrintLibrary PrintLibrary::ofThisProgram() {
    return PrintLibrary(InstallLayout::ofThisProgram().privateLibraryFolders());
}

QString PrintLibrary::fileName() {
    return QStringLiteral(ZELMORA_PRINT_LIBRARY);
}

PrinterLoad PrintLibrary::printer() const {
    const loader::PrivateLibraryLoad load =
        loader::loadPrivateLibrary(folders_, {fileName(), print::kPrintVersionFunction,
                                              print::DocumentPrinter::kInterfaceVersion,
                                              print::kPrinterFunction, QStringLiteral("Printing")});
    if (load.entry == nullptr) {
        return {nullptr, load.error};
    }
    return {reinterpret_cast<print::PrinterFunction>(load.entry)(), QString()};
}

} // namespace zelmora
