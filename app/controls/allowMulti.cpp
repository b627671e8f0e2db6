/*
 * Resets a family of entry fields, then enables each according to whether its channel is in use.
 */
#include "app/controls/allowMulti.h"

#include "app/controls/EntryField.h"

namespace zelmora {

void allowMulti(int speakerCount, const std::array<QLineEdit*, kChannelCount>& fields) {
    for (QLineEdit* entry : fields) {
        entry->setText(kDefaultEntry);
    }
    // The enabled states stay as they were.
    if (speakerCount < kMinSpeakers || speakerCount > kMaxSpeakers) {
        return;
    }
    for (int i = 0; i < kChannelCount; ++i) {
        fields[i]->setEnabled(isActive(kEntryOrder[i], speakerCount));
    }
}

} // namespace zelmora
