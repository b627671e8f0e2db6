// Finds and loads the help viewer's library (see ViewerServices.h). The
// program hands in the folders to look in, in order: beside the program,
// then where an installed program keeps its private libraries. A library
// that is missing, cannot be loaded or was built for another version of the
// viewer's interface yields no viewer and a sentence saying why, naming the
// file.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "desktop/MessageBoxService.h"
#include "help/platform/ViewerServices.h"

namespace zelmora::help {

struct ViewerLoad {
    std::unique_ptr<ViewerServices> viewer;
    QString error;
};

class ViewerLibrary {
public:
    explicit ViewerLibrary(QStringList folders);

    // The library's file name, as the build makes it.
    static QString fileName();

    // A new viewer, showing its boxes through `messageBox`, from the first
    // folder whose library loads.
    ViewerLoad create(desktop::MessageBoxService& messageBox) const;

private:
    QStringList folders_;
};

} // namespace zelmora::help
