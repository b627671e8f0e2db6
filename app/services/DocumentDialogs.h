// The dialogs the main window's File menu asks for: which setup to open,
// where to save it, where and in which format to export the results, and
// the print preview. The program shows Qt's dialogs (QtDocumentDialogs);
// tests answer them from a script, so no test waits on a dialog.
//
// Flow: a menu command asks the seam for a name (empty: cancelled), then
// reads or writes the file itself; printing hands the seam the function
// that draws the results onto whichever printer the user picks.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace zelmora {

enum class ExportFormat { Csv, Html };

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Csv;
};

class DocumentDialogs {
public:
    virtual ~DocumentDialogs() = default;

    // The file to open, or empty when the user cancels. `folder` is where
    // the dialog starts.
    virtual QString setupToOpen(QWidget& owner, const QString& folder) = 0;
    // The file to save to, or empty when the user cancels. `suggested` is
    // the name the dialog proposes.
    virtual QString setupToSave(QWidget& owner, const QString& suggested) = 0;
    // The file and its format, or none: the format the name's suffix names,
    // else the file type the user chose (the name then gets its suffix).
    virtual std::optional<ExportTarget> exportTarget(QWidget& owner, const QString& suggested) = 0;
    // Shows a preview of what `paint` draws; the user prints from there (to
    // paper or, through the printer dialog, to a PDF file) or closes it.
    virtual void previewPrint(QWidget& owner,
                              const std::function<void(QPagedPaintDevice&)>& paint) = 0;
};

// Every dialog cancelled at once: the windows built without the program's
// dialogs (benchmarks, screenshots, tests that do not need them) never
// block on one.
class NoDocumentDialogs final : public DocumentDialogs {
public:
    QString setupToOpen(QWidget&, const QString&) override { return {}; }
    QString setupToSave(QWidget&, const QString&) override { return {}; }
    std::optional<ExportTarget> exportTarget(QWidget&, const QString&) override { return {}; }
    void previewPrint(QWidget&, const std::function<void(QPagedPaintDevice&)>&) override {}
};

} // namespace zelmora
