// Any bytes as the settings file the help viewer keeps its frame in, read
// as the window reads it when it opens (savedViewerFrame) and brought onto
// a few layouts of screens (restoredViewerFrame, fittedOnScreens). Never
// undefined behaviour, whatever the values; a frame read back is a window's,
// and where it goes is a valid rectangle wholly on one of the screens, with
// a client area of at least 1 x 1 within it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "help/viewer/window/SavedFrame.h"

namespace {

using zelmora::help::restoredViewerFrame;
using zelmora::help::savedViewerFrame;
using zelmora::help::ViewerFrame;

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "viewersettings fuzz: %s\n", what);
        std::abort();
    }
}

const QString& settingsPath() {
    static const QString memory = QStringLiteral("/dev/shm");
    static QTemporaryDir folder((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
                                QStringLiteral("/zelmora-viewersettings-fuzz-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("zelmora.conf"));
    return path;
}

struct Layout {
    QList<QRect> areas;
    qsizetype primary;
};

// A laptop alone; beside a larger monitor; a monitor left of and above the
// primary one; the primary given by an index past the list.
const QList<Layout>& screenLayouts() {
    static const QList<Layout> layouts = {
        {{QRect(0, 28, 1366, 740)}, 0},
        {{QRect(0, 28, 1366, 740), QRect(1366, 0, 1920, 1080)}, 1},
        {{QRect(-2560, -1440, 2560, 1440), QRect(0, 0, 1920, 1050)}, 1},
        {{QRect(0, 0, 800, 600), QRect(800, 0, 7680, 4320)}, 5},
    };
    return layouts;
}

bool onOneOf(const QRect& frame, const QList<QRect>& areas) {
    for (const QRect& area : areas) {
        if (area.contains(frame)) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(settingsPath());
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const auto saved = savedViewerFrame(settings);
    if (!saved) {
        return 0;
    }
    check(saved->frame.isValid(), "a saved frame read back is a rectangle");
    check(saved->client.isValid() && saved->client.width() >= 1 && saved->client.height() >= 1,
          "a saved client area has a size");
    check(saved->client.width() <= saved->frame.width() &&
              saved->client.height() <= saved->frame.height(),
          "the client area lies within its frame");
    for (const Layout& layout : screenLayouts()) {
        const ViewerFrame restored = restoredViewerFrame(*saved, layout.areas, layout.primary);
        check(restored.frame.isValid(), "a restored frame is a rectangle");
        check(onOneOf(restored.frame, layout.areas), "a restored frame lies wholly on a screen");
        check(restored.client.width() >= 1 && restored.client.height() >= 1,
              "a restored client area has a size");
        check(restored.client.width() <= restored.frame.width() &&
                  restored.client.height() <= restored.frame.height(),
              "a restored client area lies within its frame");
        check(restored.maximized == saved->maximized, "the maximised state stays");
    }
    return 0;
}
