// The program's own file dialogs and print preview (see DocumentDialogs.h).
#pragma once

#include "app/services/DocumentDialogs.h"

namespace zelmora {

class QtDocumentDialogs final : public DocumentDialogs {
public:
    QString setupToOpen(QWidget& owner, const QString& folder) override;
    QString setupToSave(QWidget& owner, const QString& suggested) override;
    std::optional<ExportTarget> exportTarget(QWidget& owner, const QString& suggested) override;
    void previewPrint(QWidget& owner,
                      const std::function<void(QPagedPaintDevice&)>& paint) override;
};

} // namespace zelmora
