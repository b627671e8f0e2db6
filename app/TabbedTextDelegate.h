// Draws the result list's lines with their TAB-separated fields advanced to
// evenly spaced tab stops, the same stops the header above the list uses, so
// the numbers line up under their column titles.
#pragma once

#include <QStyledItemDelegate>

namespace zelmora {

class TabbedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TabbedTextDelegate(qreal tabStopPixels, qreal leftMarginPixels, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    qreal tabStop_;
    qreal leftMargin_;
};

} // namespace zelmora
