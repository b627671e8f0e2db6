#include "windows/report/HeadroomReportTexts.h"

#include "controls/EngineTexts.h"

namespace zelmora {

namespace {

QString oneDecimal(double value, char decimalMark) {
    return withDecimalMark(QString::number(value, 'f', 1).toStdString(), decimalMark);
}

} // namespace

QString withDecimalMark(const std::string& engineText, char decimalMark) {
    return QString::fromStdString(engineText).replace(QLatin1Char('.'), QLatin1Char(decimalMark));
}

QStringList headroomColumnTitles() {
    return {QStringLiteral("Channel"),     QStringLiteral("SPL (dB)"),
            QStringLiteral("Power (W)"),   QStringLiteral("Rating (W)"),
            QStringLiteral("Margin (dB)"), QStringLiteral("Needed (W)"),
            QStringLiteral("Verdict")};
}

QStringList headroomRowTexts(const ChannelHeadroom& channel, char decimalMark) {
    QStringList texts{codeText(channel.channel)};
    if (!channel.figures) {
        for (int i = 0; i < 5; ++i) {
            texts << kNoFigureText;
        }
        texts << QString::fromStdString(channel.reason);
        return texts;
    }
    const ChannelHeadroomFigures& f = *channel.figures;
    for (const std::string* number :
         {&f.splText, &f.wattsText, &f.ratingText, &f.marginText, &f.neededWattsText}) {
        texts << withDecimalMark(*number, decimalMark);
    }
    texts << QString::fromStdString(f.verdictText);
    return texts;
}

QString headroomSummaryText(const HeadroomReport& report, char decimalMark) {
    const QString limiting =
        report.limitingChannel ? codeText(*report.limitingChannel) : QStringLiteral("none");
    return QStringLiteral("Target %1 dB + safety margin %2 dB = %3 dB at the listening position. "
                          "All Spkrs: %4 dB. Limiting channel: %5.")
        .arg(oneDecimal(report.target.targetDb, decimalMark),
             oneDecimal(report.target.safetyMarginDb, decimalMark),
             oneDecimal(report.target.requiredDb(), decimalMark),
             withDecimalMark(report.allSpeakersSplText, decimalMark), limiting);
}

} // namespace zelmora
