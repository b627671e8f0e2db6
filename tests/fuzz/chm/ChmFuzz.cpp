// Any bytes as a compiled help file: open it the way the viewer does and
// use everything the viewer shows of it: every page with its title, the
// contents and the index, the context map, the pop-up texts, a search and a
// keyword lookup. A file that opens must answer consistently: its pages,
// mapped pages and default page are files it holds.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "help/viewer/chm/ChmArchive.h"

namespace {

using zelmora::help::ChmArchive;
using zelmora::help::SitemapEntry;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "chm fuzz: %s\n", what);
        std::abort();
    }
}

// One folder for the run, in memory where there is some; every input
// replaces the file in it.
const QString& helpFilePath() {
    static const QString memory = QStringLiteral("/dev/shm");
    static QTemporaryDir folder((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
                                QStringLiteral("/zelmora-chm-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("fuzz.chm"));
    return path;
}

// Walks a sitemap without recursion, so a deep one tests the code under
// fuzz rather than this loop; answers the first entry names it meets.
QStringList visitSitemap(const std::vector<SitemapEntry>& top, const ChmArchive& archive) {
    QStringList names;
    std::vector<const std::vector<SitemapEntry>*> pending{&top};
    while (!pending.empty()) {
        const auto* entries = pending.back();
        pending.pop_back();
        for (const SitemapEntry& entry : *entries) {
            if (names.size() < 4) {
                names.append(entry.name);
            }
            for (const QString& local : entry.locals) {
                archive.contains(local);
            }
            pending.push_back(&entry.children);
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Page titles and the search read pages through Qt's rich-text import,
    // which needs a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(helpFilePath());
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const auto archive = ChmArchive::open(helpFilePath());
    if (!archive) {
        return 0;
    }

    check(!archive->pages().isEmpty(), "an open file holds pages");
    check(archive->contains(archive->defaultPage()), "the default page is in the file");
    for (const QString& page : archive->pages()) {
        check(archive->contains(page), "a page is in the file");
        archive->read(page);
        archive->pageTitle(page);
    }
    for (const auto& [topic, page] : archive->contextMap()) {
        check(archive->contains(page), "a mapped page is in the file");
    }
    visitSitemap(archive->contents(), *archive);
    for (const QString& keyword : visitSitemap(archive->index(), *archive)) {
        archive->pagesForKeyword(keyword);
    }
    archive->search(QStringLiteral("amplifier power"));
    for (const QString& page : archive->pages()) {
        archive->popupText(page, 1);
    }
    archive->popupText(QStringLiteral("/popups.txt"), 2);
    return 0;
}
