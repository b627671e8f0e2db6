// The editor of the Measure Levels window's "Plays on" column: a selector
// of the output layout's positions (or none) over a cell that holds the
// position's name as its text and the position's number in Qt::UserRole.
// The cells are plain items, so a screen reader reads each channel's
// position as text and the keyboard edits it as any table cell (F2, or
// typing); the selector exists only while a cell is edited.
#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <utility>
#include <vector>

class QString;

namespace zelmora {

class PositionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The choices for a cell: a name and a number each, -1 for none.
    using Choices = std::function<std::vector<std::pair<QString, int>>()>;

    PositionDelegate(Choices choices, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    Choices choices_;
};

} // namespace zelmora
