// The program's private libraries are looked for folder by folder: the
// first one whose library loads and answers this build's interface wins; a
// missing, broken, foreign or other-version library gives nothing and a
// reason naming the file. The plot library shows every case; the print
// library, loaded the same way, its own name and feature.
#include "app/services/PlotLibrary.h"
#include "app/windows/report/PrintLibrary.h"
#include "plot/HeadroomPlot.h"
#include "print/DocumentPrinter.h"
#include "tests/app/fixtures/GuiFixture.h"

#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>

namespace zelmora::testing {
namespace {

// What a folder holds under the library's name.
enum class Holds { Nothing, Garbage, AnotherLibrary, OtherVersion, ThePlotLibrary };

struct FolderCase {
    const char* name;
    std::vector<Holds> folders; // searched in this order
    bool plot;                  // a plot is made
    const char* reason;         // part of the reason when there is none
};
void PrintTo(const FolderCase& row, std::ostream* out) {
    *out << row.name;
}

const FolderCase kFolderCases[] = {
    {"BuiltBesideTheProgram", {Holds::ThePlotLibrary}, true, ""},
    {"FoundInTheSecondFolder", {Holds::Nothing, Holds::ThePlotLibrary}, true, ""},
    {"Missing", {Holds::Nothing, Holds::Nothing}, false, "is in none of"},
    {"NotALibrary", {Holds::Garbage}, false, "cannot be loaded"},
    {"AnotherLibrary", {Holds::AnotherLibrary}, false, "is not the library looked for"},
    {"OtherVersion", {Holds::OtherVersion}, false, "belongs to another version of Zelmora"},
    {"BrokenFirstThenGood", {Holds::Garbage, Holds::ThePlotLibrary}, true, ""},
};

class PlotLibraryFolders : public ::testing::TestWithParam<FolderCase> {
public:
    // A folder holding `what` under the library's name.
    QString folderHolding(Holds what) {
        if (what == Holds::ThePlotLibrary) {
            return QCoreApplication::applicationDirPath();
        }
        if (what == Holds::OtherVersion) {
            return QStringLiteral(ZELMORA_OTHER_VERSION_PLOT_FOLDER);
        }
        auto& folder = folders.emplace_back(std::make_unique<QTemporaryDir>());
        const QString path = QDir(folder->path()).filePath(PlotLibrary::fileName());
        if (what == Holds::Garbage) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a library");
        } else if (what == Holds::AnotherLibrary) {
            EXPECT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("libHyperlink.so")),
                                    path));
        }
        return folder->path();
    }

    std::vector<std::unique_ptr<QTemporaryDir>> folders;
};

TEST_P(PlotLibraryFolders, GivesThePlotOrSaysWhyNot) {
    const FolderCase& row = GetParam();
    QStringList searched;
    for (Holds what : row.folders) {
        searched << folderHolding(what);
    }
    QWidget parent;
    const PlotLoad load = PlotLibrary(searched).create(parent);
    if (row.plot) {
        ASSERT_NE(load.plot, nullptr) << load.error.toStdString();
        EXPECT_TRUE(load.error.isEmpty());
        QWidget& plot = load.plot->widget();
        EXPECT_EQ(plot.parentWidget(), &parent);
        EXPECT_EQ(plot.objectName(), QStringLiteral("chartHeadroom"));
        EXPECT_NE(qobject_cast<QChartView*>(&plot), nullptr);
        return;
    }
    EXPECT_EQ(load.plot, nullptr);
    EXPECT_TRUE(load.error.contains(PlotLibrary::fileName())) << load.error.toStdString();
    EXPECT_TRUE(load.error.contains(QString::fromLatin1(row.reason))) << load.error.toStdString();
    EXPECT_TRUE(load.error.endsWith(QStringLiteral("Reinstalling Zelmora restores it.")));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotLibraryFolders, ::testing::ValuesIn(kFolderCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PrintLibraryFolders, PrintsFromTheProgramsFolderOrSaysWhyNot) {
    const PrinterLoad found = PrintLibrary({QCoreApplication::applicationDirPath()}).printer();
    ASSERT_NE(found.printer, nullptr) << found.error.toStdString();
    QTemporaryDir folder;
    QTextDocument page;
    page.setPlainText(QStringLiteral("Peak SPL"));
    EXPECT_TRUE(found.printer->pdfBytes(page, QStringLiteral("Page")).startsWith("%PDF"));

    const PrinterLoad missing = PrintLibrary({folder.path()}).printer();
    EXPECT_EQ(missing.printer, nullptr);
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("Printing is unavailable: ") +
                                         PrintLibrary::fileName()))
        << missing.error.toStdString();
}

} // namespace
} // namespace zelmora::testing
