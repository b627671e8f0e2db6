// One step of the user's on the session's document, as the Edit menu undoes
// and redoes it: the document before and after, and for Open Setup and
// Reopen Last Session also the file the setup belonged to. Consecutive
// typing in one field is one step.
#pragma once

#include "setup/SetupDocument.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <optional>
#include <string>

namespace zelmora {

// The file a setup belongs to and the document as it was last on disk.
struct DocumentFile {
    QString path;
    setup::SetupDocument onDisk;
};

struct DocumentState {
    setup::SetupDocument document;
    std::optional<DocumentFile> file; // only for steps that change the file
};

class DocumentStep final : public QUndoCommand {
public:
    using Restore = std::function<void(const DocumentState&)>;

    // `typedText` names the one text the step changed, when that is all it
    // changed: further typing in that text joins the step.
    DocumentStep(const QString& name, DocumentState before, DocumentState after,
                 std::string typedText, Restore restore);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    DocumentState before_;
    DocumentState after_;
    std::string typedText_;
    Restore restore_;
    // The step is pushed once it has happened: its first redo() changes
    // nothing.
    bool done_ = true;
};

} // namespace zelmora
