// A small dialog that turns a maker's 2.83 V / 1 m sensitivity into the
// 1 W / 1 m figure the calculation takes, for a given nominal impedance.
// The 1 W figure is shown while the values are typed; OK is offered only
// while it can be formed.
//
// Flow: a sensitivity field's context menu opens it; on OK the main window
// writes sensitivityText() into that field.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace zelmora {

class SensitivityConverterDialog : public QDialog {
    Q_OBJECT
public:
    explicit SensitivityConverterDialog(QWidget* parent);

    // The 1 W / 1 m sensitivity with one decimal and the locale's decimal
    // mark, as it goes into the field; empty while the values are refused.
    const QString& sensitivityText() const { return sensitivityText_; }

private:
    void convert();

    QLineEdit* sensitivityEdit_ = nullptr;
    QLineEdit* impedanceEdit_ = nullptr;
    QLabel* result_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QString sensitivityText_;
};

} // namespace zelmora
