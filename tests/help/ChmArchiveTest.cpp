// Damaged help files: copies of the real ZelmoraHelp.chm cut short or with
// a field changed, an empty file and noise. Each is refused, or opens and
// reads consistently, and either way the open and the reading of every page
// end within a bounded time: a watchdog ends the program on a hang, since
// a hang is what some of these did to the old reader.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "help/viewer/chm/ChmArchive.h"
#include "tests/help/HelpFileDamage.h"

namespace zelmora::testing {
namespace {

using help::ChmArchive;

// Ends the whole program when its scope outlives `limit`: a test in an
// endless loop would otherwise only end at the test runner's time-out, if
// there is one.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, const char* what)
        : thread_([this, limit, what] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "watchdog: %s did not end within %lld s\n", what,
                               static_cast<long long>(limit.count()));
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

enum class Outcome {
    Refused,
    // Opens with every page of the intact file, each read as it was.
    OpensIntact,
    // Opens or is refused; when it opens, what it lists must be readable.
    EitherWay,
};

struct DamagedFile {
    const char* name;
    std::function<QByteArray(const QByteArray& intact)> damage;
    Outcome outcome;
};

QByteArray cutAt(const QByteArray& intact, qint64 size) {
    return intact.left(size);
}

class DamagedHelpFile : public ::testing::TestWithParam<DamagedFile> {
protected:
    void SetUp() override {
        intactBytes = HelpFileLayout::readFile(QStringLiteral(ZELMORA_HELP_FILE));
        ASSERT_GT(intactBytes.size(), 4096) << "the build compiles the help file before the tests";
        ASSERT_TRUE(folder.isValid());
    }

    QString write(const QByteArray& bytes) {
        const QString path = folder.filePath(QStringLiteral("damaged.chm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QByteArray intactBytes;
    QTemporaryDir folder;
};

TEST_P(DamagedHelpFile, IsRefusedOrReadsConsistentlyInBoundedTime) {
    const DamagedFile& row = GetParam();
    const QByteArray damaged = row.damage(intactBytes);
    ASSERT_NE(damaged, intactBytes) << "the damage changes the file";
    const QString path = write(damaged);
    const auto intact = ChmArchive::open(QStringLiteral(ZELMORA_HELP_FILE));
    ASSERT_NE(intact, nullptr);

    const Watchdog watchdog(std::chrono::seconds(60), row.name);
    QElapsedTimer timer;
    timer.start();
    const auto archive = ChmArchive::open(path);
    if (archive) {
        EXPECT_TRUE(archive->contains(archive->defaultPage()));
        for (const QString& page : archive->pages()) {
            archive->read(page);
            archive->pageTitle(page);
        }
        archive->search(QStringLiteral("amplifier"));
    }
    // Ample for a 32 KiB file under the sanitizers; the intact one takes
    // a few milliseconds.
    EXPECT_LT(timer.elapsed(), 5000);

    switch (row.outcome) {
    case Outcome::Refused:
        EXPECT_EQ(archive, nullptr);
        break;
    case Outcome::OpensIntact:
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(archive->pages(), intact->pages());
        EXPECT_EQ(archive->contextMap(), intact->contextMap());
        for (const QString& page : intact->pages()) {
            EXPECT_EQ(archive->read(page), intact->read(page)) << page.toStdString();
        }
        break;
    case Outcome::EitherWay:
        if (archive) {
            for (const QString& page : archive->pages()) {
                EXPECT_TRUE(archive->read(page).has_value()) << page.toStdString();
            }
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ChmArchive, DamagedHelpFile,
    ::testing::Values(
        DamagedFile{"ZeroLength", [](const QByteArray&) { return QByteArray(); }, Outcome::Refused},
        DamagedFile{"RandomBytes",
                    [](const QByteArray& intact) { return randomBytes(intact.size(), 979); },
                    Outcome::Refused},
        DamagedFile{"CutInFileHeader", [](const QByteArray& intact) { return cutAt(intact, 0x30); },
                    Outcome::Refused},
        DamagedFile{"CutInDirectory",
                    [](const QByteArray& intact) {
                        return cutAt(intact, HelpFileLayout(intact).firstListingOffset() + 200);
                    },
                    Outcome::Refused},
        DamagedFile{"CutInCompressedSection",
                    [](const QByteArray& intact) {
                        return cutAt(intact, middleOfCompressedSection(intact));
                    },
                    Outcome::Refused},
        DamagedFile{"CutBeforeLastByte",
                    [](const QByteArray& intact) { return cutAt(intact, intact.size() - 1); },
                    Outcome::Refused},
        DamagedFile{"CompressedSectionOverwrittenWithNoise",
                    [](const QByteArray& intact) {
                        QByteArray bytes = intact;
                        const qint64 middle = middleOfCompressedSection(intact);
                        bytes.replace(middle, 512, randomBytes(512, 7));
                        return bytes;
                    },
                    Outcome::Refused},
        DamagedFile{"DirectoryOverwrittenWithNoise",
                    [](const QByteArray& intact) {
                        QByteArray bytes = intact;
                        const qint64 entries = HelpFileLayout(intact).firstListingOffset() + 0x14;
                        bytes.replace(entries, 1024, randomBytes(1024, 11));
                        return bytes;
                    },
                    Outcome::EitherWay},
        DamagedFile{"ControlDataInUnknownSection", &controlDataInUnknownSection, Outcome::Refused},
        DamagedFile{"DirectoryChunkNamesItselfAsNext", &directoryChunkNamesItselfAsNext,
                    Outcome::OpensIntact},
        DamagedFile{"DirectoryChunksInACircleWithoutControlData",
                    &directoryChunksInACircleWithoutControlData, Outcome::Refused},
        DamagedFile{"ResetTableBlockLengthOver4GiB", &resetTableBlockLengthOver4GiB,
                    Outcome::OpensIntact}),
    [](const ::testing::TestParamInfo<DamagedFile>& row) { return std::string(row.param.name); });

} // namespace
} // namespace zelmora::testing
