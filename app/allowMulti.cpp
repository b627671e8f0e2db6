#include "allowMulti.h"

#include <QLineEdit>

namespace zelmora {

void allowMulti(int speakerCount, const std::array<QLineEdit*, kChannelCount>& fields) {
    for (QLineEdit* entry : fields) {
        entry->setText(QStringLiteral("0"));
    }
    if (speakerCount < kMinSpeakers || speakerCount > kMaxSpeakers) {
        return;
    }
    for (int i = 0; i < kChannelCount; ++i) {
        fields[i]->setEnabled(isActive(kEntryOrder[i], speakerCount));
    }
}

} // namespace zelmora
