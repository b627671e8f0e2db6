// The program's own file dialogs for the headroom report window (see
// ReportDialogs.h).
#pragma once

#include "app/services/ReportDialogs.h"

namespace zelmora {

class QtReportDialogs final : public ReportDialogs {
public:
    std::optional<PlotExportTarget> plotTarget(QWidget& owner, const QString& suggested) override;
    std::optional<ReportExportTarget> reportTarget(QWidget& owner,
                                                   const QString& suggested) override;
};

} // namespace zelmora
