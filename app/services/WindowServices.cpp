#include "app/services/WindowServices.h"

namespace zelmora {

LinkLine& noLinkLine() {
    static NoLinkLine none;
    return none;
}

DocumentDialogs& noDocumentDialogs() {
    static NoDocumentDialogs none;
    return none;
}

ReportDialogs& noReportDialogs() {
    static NoReportDialogs none;
    return none;
}

} // namespace zelmora
