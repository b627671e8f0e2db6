// The file dialogs of the headroom report window: where to write the plot
// (PNG or SVG) and the report (HTML or PDF). The program shows Qt's dialogs
// (QtReportDialogs); tests answer them from a script, so no test waits on a
// dialog. The name's suffix decides the format; a name without one of the
// formats' suffixes gets the suffix and the format of the file type the
// user picked.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zelmora {

enum class PlotFormat { Png, Svg };
enum class ReportFormat { Html, Pdf };

struct PlotExportTarget {
    QString path;
    PlotFormat format = PlotFormat::Png;
};

struct ReportExportTarget {
    QString path;
    ReportFormat format = ReportFormat::Html;
};

class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;

    // The file and format chosen, or none when the user cancels.
    virtual std::optional<PlotExportTarget> plotTarget(QWidget& owner,
                                                       const QString& suggested) = 0;
    virtual std::optional<ReportExportTarget> reportTarget(QWidget& owner,
                                                           const QString& suggested) = 0;
};

// Every dialog cancelled at once, for windows built without the program's
// dialogs.
class NoReportDialogs final : public ReportDialogs {
public:
    std::optional<PlotExportTarget> plotTarget(QWidget&, const QString&) override { return {}; }
    std::optional<ReportExportTarget> reportTarget(QWidget&, const QString&) override { return {}; }
};

} // namespace zelmora
