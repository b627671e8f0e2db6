// The program's four-part version, compiled in from the build, and the main
// window's caption made from it.
#pragma once

#include <QString>

namespace zelmora {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;

    static ProgramVersion current();
    // "major.minor.revision": the third component is the build's own and is not shown.
    QString text() const;
};

// "Zelmora (Version 0.1.8 Beta)" for version 0.1.0.8.
QString mainCaption(const ProgramVersion& version);

} // namespace zelmora
