// The modal message box as the program's windows and the help layer ask
// for it: the window it belongs to (or none), text, title, its buttons, an
// icon and how the text is set out; the answer is the button pressed.
//
// Flow: a window asks the program's windowing layer, which fills in the
// program's title when none is given; the help class and the help viewer
// ask through the help layer's own helper, which makes every help box
// owner-less with its text wrapped. Both hand the request to the one
// injected MessageBoxService: QtMessageBoxService in the program, a
// scripted or recording fake in tests.
//
// Texts are UTF-8 and the owner is only named here, never looked into, so
// the help class, which knows nothing of Qt, fills in a request as readily
// as a window does.
#pragma once

#include <string>

class QWidget;

namespace zelmora::desktop {

// SaveDiscardCancel: the question about unsaved changes, Save the default.
enum class MessageBoxButtons { Ok, YesNo, SaveDiscardCancel };
enum class MessageBoxIcon { None, Information, Warning, Critical };
enum class MessageBoxAnswer { Ok, Yes, No, Save, Discard, Cancel };

// How the box sets out its text.
enum class MessageBoxLines {
    // Lines as the caller broke them (CR LF), never wrapped again: the
    // program's texts come with their line breaks.
    AsGiven,
    // Wrapped to the box's width: the help's texts are paragraphs.
    Wrapped,
};

struct MessageBoxRequest {
    // The window the box belongs to: it is modal to that window, and the
    // window has the keyboard back when the box closes. Without one the box
    // is modal to the whole program.
    QWidget* owner = nullptr;
    std::string text;
    std::string title;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    MessageBoxLines lines = MessageBoxLines::AsGiven;
    // The box's system name (objectName); none when empty.
    std::string name;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Blocks until the user answers.
    virtual MessageBoxAnswer show(const MessageBoxRequest& request) = 0;
};

} // namespace zelmora::desktop
