#include "app/windows/report/SensitivityConverterDialog.h"

#include "app/services/WindowingLayer.h"
#include "engine/NumberText.h"
#include "engine/SensitivityConversion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelmora {

namespace {

QString withDecimalMark(QString text) {
    return text.replace(QLatin1Char('.'), QLatin1Char(WindowingLayer::decimalMark()));
}

} // namespace

SensitivityConverterDialog::SensitivityConverterDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgSensitivityConverter"));
    setWindowTitle(QStringLiteral("Convert from 2.83 V Sensitivity"));
    setAccessibleName(windowTitle());

    sensitivityEdit_ = new QLineEdit(this);
    sensitivityEdit_->setObjectName(QStringLiteral("txtSensitivity283V"));
    sensitivityEdit_->setAccessibleName(QStringLiteral("Sensitivity at 2.83 V / 1 m"));
    impedanceEdit_ =
        new QLineEdit(withDecimalMark(QString::number(kSensitivityReferenceOhms)), this);
    impedanceEdit_->setObjectName(QStringLiteral("txtImpedance"));
    impedanceEdit_->setAccessibleName(QStringLiteral("Nominal impedance"));
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("lblSensitivity1W"));
    result_->setAccessibleName(QStringLiteral("Sensitivity at 1 W / 1 m"));
    result_->setWordWrap(true);
    result_->setMinimumWidth(result_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("buttons"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Sensitivity (2.83 V / 1 m), dB:"), sensitivityEdit_);
    form->addRow(QStringLiteral("Nominal &impedance, Ω:"), impedanceEdit_);
    form->addRow(QStringLiteral("Sensitivity (1 W / 1 m):"), result_);
    form->addRow(buttons_);

    for (QLineEdit* edit : {sensitivityEdit_, impedanceEdit_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { convert(); });
    }
    convert();
}

void SensitivityConverterDialog::convert() {
    const char mark = WindowingLayer::decimalMark();
    const std::optional<double> sensitivity =
        parseNumber(sensitivityEdit_->text().toStdString(), mark);
    const std::optional<double> impedance = parseNumber(impedanceEdit_->text().toStdString(), mark);
    sensitivityText_.clear();
    if (!sensitivity || !impedance) {
        result_->setText(sensitivityEdit_->text().isEmpty()
                             ? QString()
                             : QStringLiteral("Type a number in each field."));
    } else {
        const SensitivityConversion conversion = sensitivityAt1Watt(*sensitivity, *impedance);
        if (conversion.ok()) {
            sensitivityText_ =
                withDecimalMark(QString::number(*conversion.sensitivity1W1mDb, 'f', 1));
            result_->setText(sensitivityText_ + QStringLiteral(" dB"));
        } else {
            result_->setText(QString::fromStdString(conversion.error));
        }
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!sensitivityText_.isEmpty());
}

} // namespace zelmora
