#include "app/windows/main/TabbedTextDelegate.h"

#include <QApplication>
#include <QPainter>

namespace zelmora {

TabbedTextDelegate::TabbedTextDelegate(const QList<QTextOption::Tab>& tabStops,
                                       qreal leftMarginPixels, QObject* parent)
    : QStyledItemDelegate(parent), textOption_(Qt::AlignLeft | Qt::AlignVCenter),
      leftMargin_(leftMarginPixels) {
    textOption_.setWrapMode(QTextOption::NoWrap);
    textOption_.setTabs(tabStops);
}

void TabbedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    QRectF area = opt.rect;
    area.setLeft(area.left() + leftMargin_);
    painter->drawText(area, text, textOption_);
    painter->restore();
}

} // namespace zelmora
