#include "app/windows/main/ResultsPrinter.h"

#include "setup/ResultsHtml.h"

#include <QPagedPaintDevice>
#include <QTextDocument>

namespace zelmora {

void printResults(QPagedPaintDevice& pages, const setup::ResultsExport& results,
                  const setup::SetupDocument& setup) {
    QTextDocument page;
    // Black on white whatever the desktop's scheme: the page is for paper.
    page.setDefaultStyleSheet(QStringLiteral("body { color: #000000; background: #ffffff; }"));
    page.setHtml(QString::fromStdString(setup::resultsHtml(results, setup)));
    page.print(&pages);
}

} // namespace zelmora
