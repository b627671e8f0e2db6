// The modal message box as the windows ask for it: the window that raises
// it, text, an optional title, OK or Yes/No, an optional icon; the answer is
// the button pressed.
//
// Flow: a window asks WindowingLayer::messageBox, which fills in the
// program's title when none is given and hands the request to the injected
// MessageBoxService: the Qt box in the program, a scripted fake in tests.
#pragma once

#include <QString>

class QWidget;

namespace zelmora {

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Information, Warning, Critical };
enum class MessageBoxAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    // The window the box belongs to: it is modal to that window, and the
    // window has the keyboard back when the box closes.
    QWidget* owner = nullptr;
    QString text;
    QString title;
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Blocks until the user answers.
    virtual MessageBoxAnswer show(const MessageBoxRequest& request) = 0;
};

} // namespace zelmora
