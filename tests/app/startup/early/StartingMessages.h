// What the toolkit said while the test program started, before the tests
// ran: kept by main().
#pragma once

#include <QStringList>

namespace zelmora::testing {

const QStringList& startingMessages();

} // namespace zelmora::testing
