// Everything the windows are given from outside, in the one bundle each
// window is built with: the toolkit layer, the program's window list, help,
// the link line, the file dialogs and print preview, the report's file
// dialogs and where the report's plot comes from. Left out, the link line
// is plain text, every dialog is cancelled at once (the tests' default) and
// the plot comes from the program's own plot library.
#pragma once

#include "app/services/DocumentDialogs.h"
#include "app/services/HelpSeam.h"
#include "app/services/LinkLine.h"
#include "app/services/PlotLibrary.h"
#include "app/services/ProgramWindows.h"
#include "app/services/ReportDialogs.h"
#include "app/services/WindowingLayer.h"

namespace zelmora {

// The stand-ins for what a bundle leaves out; they hold no state.
LinkLine& noLinkLine();
DocumentDialogs& noDocumentDialogs();
ReportDialogs& noReportDialogs();

struct WindowServices {
    WindowingLayer& layer;
    ProgramWindows& programWindows;
    HelpSeam& help;
    LinkLine& linkLine = noLinkLine();
    DocumentDialogs& documentDialogs = noDocumentDialogs();
    ReportDialogs& reportDialogs = noReportDialogs();
    PlotFactory plots = PlotLibrary::ofThisProgram().factory();
};

} // namespace zelmora
