// What the program remembers of setup files between runs: the last ten
// opened or saved (in the user's settings, newest first) and where the
// setup of the last session is kept when the program ends.
#pragma once

#include <QString>
#include <QStringList>

namespace zelmora {

class RecentSetups {
public:
    static constexpr int kMaxFiles = 10;

    // Newest first, at most kMaxFiles, each once.
    QStringList files() const;
    // Puts `path` first, dropping an older entry of the same file and the
    // oldest beyond kMaxFiles. Each change is one read-modify-write under a
    // lock beside the settings file, so instances running at once keep each
    // other's entries.
    void add(const QString& path);
    void clear();

    // The setup the window held when the program last ended, in the user's
    // data folder (~/.local/share/zelmora/last-session.json).
    static QString lastSessionPath();
};

} // namespace zelmora
