// The program's real save dialogs (Save As, Export Results, Export Plot,
// Export Report) on the offscreen platform, driven by typing into the
// dialog's file name field: a name typed without its suffix (for an
// export, without one of its types' suffixes) is asked about under the name
// that will be written, once, and only "Yes" replaces it.
// The decision on any name a dialog returns is a table of real files.
#include "app/services/SaveFileChoice.h"
#include "app/services/DocumentDialogs.h"
#include "app/services/ReportDialogs.h"
#include "app/windows/main/QtDocumentDialogs.h"
#include "app/windows/report/QtReportDialogs.h"
#include "tests/app/fixtures/DialogAnswers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace zelmora::testing {
namespace {

struct SaveCase {
    const char* name;
    const char* existing; // a file in the folder before the dialog opens
    const char* typed;
    int filterDown;
    QMessageBox::StandardButton answer;
    // The dialog's result: the file's name in the folder, or empty.
    const char* chosen;
    // The file named in the one question asked, or none asked.
    const char* askedAbout;
};
void PrintTo(const SaveCase& row, std::ostream* out) {
    *out << row.name;
}

// Which of the program's dialogs a row opens, by its first word.
QString openDialog(const SaveCase& row, QWidget& owner, const QString& folder) {
    const std::string which = row.name;
    const QString suggested = folder + QStringLiteral("/suggested");
    if (which.starts_with("SaveAs")) {
        return QtDocumentDialogs().setupToSave(owner, suggested + QStringLiteral(".json"));
    }
    if (which.starts_with("Results")) {
        const auto target =
            QtDocumentDialogs().exportTarget(owner, suggested + QStringLiteral(".csv"));
        return target ? target->path : QString();
    }
    if (which.starts_with("Plot")) {
        const auto target = QtReportDialogs().plotTarget(owner, suggested + QStringLiteral(".png"));
        return target ? target->path : QString();
    }
    const auto target = QtReportDialogs().reportTarget(owner, suggested + QStringLiteral(".html"));
    return target ? target->path : QString();
}

const SaveCase kSaveCases[] = {
    {"SaveAsBareNameOfAnExistingSetupAsksAboutIt", "setup.json", "setup", 0, QMessageBox::Yes,
     "setup.json", "setup.json"},
    {"SaveAsNoKeepsTheExistingSetup", "setup.json", "setup", 0, QMessageBox::No, "", "setup.json"},
    {"SaveAsBareNewNameGetsItsSuffixUnasked", "other.json", "setup", 0, QMessageBox::Yes,
     "setup.json", nullptr},
    {"SaveAsBareNameBesideAFileWithoutSuffixIsNotAskedAbout", "setup", "setup", 0, QMessageBox::Yes,
     "setup.json", nullptr},
    {"ResultsAsHtmlAsksAboutTheWebPage", "results.html", "results", 1, QMessageBox::Yes,
     "results.html", "results.html"},
    {"ResultsAsCsvLeavesTheWebPageAlone", "results.html", "results", 0, QMessageBox::Yes,
     "results.csv", nullptr},
    {"PlotAsSvgAsksAboutTheDrawing", "plot.svg", "plot", 1, QMessageBox::No, "", "plot.svg"},
    {"ReportAsPdfAsksAboutTheDocument", "report.pdf", "report", 1, QMessageBox::Yes, "report.pdf",
     "report.pdf"},
    // An export's name with a suffix none of its types has gets the chosen
    // type's, and the question is about that name.
    {"ResultsNameWithAnotherSuffixAsksAboutTheCsv", "results.txt.csv", "results.txt", 0,
     QMessageBox::Yes, "results.txt.csv", "results.txt.csv"},
    {"ReportNameEndingInADecimalAsksAboutThePdf", "Home 5.1.pdf", "Home 5.1", 1, QMessageBox::Yes,
     "Home 5.1.pdf", "Home 5.1.pdf"},
    // A suffix of another of its types keeps the name as typed.
    {"PlotTypedSvgUnderThePngFilterAsksAboutTheDrawing", "plot.svg", "plot.svg", 0, QMessageBox::No,
     "", "plot.svg"},
};

class SaveFileChoiceDialog : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFileChoiceDialog, AsksAboutTheNameThatWillBeWritten) {
    const SaveCase& row = GetParam();
    QTemporaryDir folder;
    const QString existing = folder.filePath(QString::fromLatin1(row.existing));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    QWidget owner;
    owner.show();
    DialogAnswers answers{QString::fromLatin1(row.typed), row.filterDown, row.answer, {}};
    QString chosen;
    answerDialogs(answers, [&] { chosen = openDialog(row, owner, folder.path()); });

    EXPECT_EQ(chosen.toStdString(),
              *row.chosen == '\0' ? std::string()
                                  : folder.filePath(QString::fromLatin1(row.chosen)).toStdString());
    if (row.askedAbout == nullptr) {
        EXPECT_TRUE(answers.questions.isEmpty()) << answers.questions.join('|').toStdString();
    } else {
        EXPECT_EQ(answers.questions,
                  QStringList{QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                  .arg(QString::fromLatin1(row.askedAbout))});
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SaveFileChoiceDialog, ::testing::ValuesIn(kSaveCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A desktop's own dialog may return the name as typed: what is written
// then, and whether to ask first.
struct NameCase {
    const char* name;
    const char* existing;
    const char* chosen; // as the dialog returned it, in the folder; "" for cancelled
    const char* written;
    bool ask;
};
void PrintTo(const NameCase& row, std::ostream* out) {
    *out << row.name;
}

const NameCase kNameCases[] = {
    {"BareNameOfAnExistingFileIsAskedAbout", "setup.json", "setup", "setup.json", true},
    {"BareNewNameIsNotAskedAbout", "other.json", "setup", "setup.json", false},
    {"NameWithSuffixOfAnExistingFileIsAskedAbout", "setup.json", "setup.json", "setup.json", true},
    {"BareNameBesideAFileWithoutSuffixIsNotAskedAbout", "setup", "setup", "setup.json", false},
    {"AnotherSuffixIsKept", "setup.json", "setup.txt", "setup.txt", false},
    {"CancelledStaysEmpty", "setup.json", "", "", false},
};

class FinalSaveName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FinalSaveName, AddsTheSuffixAndAsksWhenThatFileExists) {
    const NameCase& row = GetParam();
    QTemporaryDir folder;
    QFile file(folder.filePath(QString::fromLatin1(row.existing)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto inFolder = [&folder](const char* name) {
        return *name == '\0' ? QString() : folder.filePath(QString::fromLatin1(name));
    };
    const SaveName name = finalSaveName(inFolder(row.chosen), QStringLiteral("json"));
    EXPECT_EQ(name.path, inFolder(row.written));
    EXPECT_EQ(name.askBeforeReplacing, row.ask);
}

INSTANTIATE_TEST_SUITE_P(Names, FinalSaveName, ::testing::ValuesIn(kNameCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
