// The bar under the help page that finds text in the page shown: a field,
// Previous and Next, "Match case" (off at first) and a close button. A find
// selects the match in the page itself (the page's highlights belong to the
// search), goes round the page's end to its start (or back) once, and says
// in the bar when the text is not in the page at all.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

namespace zelmora::help {

class PageFindBar final : public QWidget {
public:
    PageFindBar(QTextEdit& page, QWidget* parent);

    // Shows the bar with its text selected for typing.
    void open();
    // Hides the bar and gives the keyboard back to the page.
    void closeBar();
    // False when the text is not in the page; an empty field opens the bar.
    bool findNext();
    bool findPrevious();
    QString message() const;

private:
    void createControls();
    void placeControls();
    void connectHandlers();
    enum class Direction { Forward, Backward };
    // From the end of the match selected (the next one), or from its start
    // (the same one, while typing makes the text longer).
    enum class From { MatchEnd, MatchStart };
    bool find(Direction direction, From from);

    QTextEdit& page_;
    QLineEdit* text_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QLabel* message_ = nullptr;
    QToolButton* close_ = nullptr;
};

} // namespace zelmora::help
