// Draws the result list's lines with their TAB-separated fields advanced to
// the stops the header above the list uses, so the numbers line up under
// their column titles.
#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace zelmora {

class TabbedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `tabStops` count from the text's left edge, `leftMarginPixels` from the
    // row's.
    TabbedTextDelegate(const QList<QTextOption::Tab>& tabStops, qreal leftMarginPixels,
                       QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // How a row's text is laid out: where it starts within the row and its
    // stops, for anyone who must know where a field lands.
    qreal leftMargin() const { return leftMargin_; }
    const QTextOption& textOption() const { return textOption_; }

private:
    QTextOption textOption_;
    qreal leftMargin_;
};

} // namespace zelmora
