// Finds and loads the print library (see DocumentPrinter.h) the first time
// something is printed, in the same folders as the program's other private
// libraries (PrivateLibrary).
#pragma once

#include <QString>
#include <QStringList>

namespace zelmora {

namespace print {
class DocumentPrinter;
}

struct PrinterLoad {
    print::DocumentPrinter* printer = nullptr; // the library's own, for the whole run
    QString error;
};

class PrintLibrary {
public:
    explicit PrintLibrary(QStringList folders);
    // The folders of the running program.
    static PrintLibrary ofThisProgram();

    // The library's file name, as the build makes it.
    static QString fileName();

    PrinterLoad printer() const;

private:
    QStringList folders_;
};

} // namespace zelmora
