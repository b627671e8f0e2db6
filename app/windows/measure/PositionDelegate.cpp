#include "app/windows/measure/PositionDelegate.h"

#include <QComboBox>
#include <QString>

namespace zelmora {

PositionDelegate::PositionDelegate(Choices choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QWidget* PositionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("cboPosition"));
    // The row's channel code is the cell beside this one.
    const QString code = index.siblingAtColumn(0).data().toString();
    editor->setAccessibleName(QStringLiteral("%1 plays on").arg(code));
    for (const auto& [name, number] : choices_()) {
        editor->addItem(name, number);
    }
    // A choice is taken as soon as it is made, as a selector outside a
    // table would take it.
    connect(editor, &QComboBox::activated, this,
            [this, editor] { emit const_cast<PositionDelegate*>(this)->commitData(editor); });
    return editor;
}

void PositionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* selector = static_cast<QComboBox*>(editor);
    const int at = selector->findData(index.data(Qt::UserRole));
    selector->setCurrentIndex(at >= 0 ? at : 0);
}

void PositionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* selector = static_cast<QComboBox*>(editor);
    // The number first: the window acts on the text's change and reads
    // the number then.
    model->setData(index, selector->currentData(), Qt::UserRole);
    model->setData(index, selector->currentText(), Qt::DisplayRole);
}

} // namespace zelmora
