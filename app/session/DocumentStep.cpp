#include "app/session/DocumentStep.h"

#include <utility>

namespace zelmora {

namespace {

constexpr int kTypingId = 1;

} // namespace

DocumentStep::DocumentStep(const QString& name, DocumentState before, DocumentState after,
                           std::string typedText, Restore restore)
    : QUndoCommand(name), before_(std::move(before)), after_(std::move(after)),
      typedText_(std::move(typedText)), restore_(std::move(restore)) {}

void DocumentStep::undo() {
    restore_(before_);
}

void DocumentStep::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    restore_(after_);
}

int DocumentStep::id() const {
    return typedText_.empty() ? -1 : kTypingId;
}

bool DocumentStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const DocumentStep*>(other);
    if (next->typedText_ != typedText_ || next->before_.document != after_.document) {
        return false;
    }
    after_ = next->after_;
    return true;
}

} // namespace zelmora
