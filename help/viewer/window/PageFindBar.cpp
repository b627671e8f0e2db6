/*
 * Searches the page's document through QTextEdit::find, so the page's own text cursor is the only
 * record of where the last match was. Buttons, Enter and typing all end in find(), which picks the
 * starting point, tries once, wraps once and puts the cursor back on failure. The bar keeps only a
 * reference to the page, which must outlive it. Closing the bar leaves its text in place, so a
 * later findNext carries on with it.
 */
#include "help/viewer/window/PageFindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace zelmora::help {

// The order matters: placing and connecting use the widgets that createControls makes, whose
// pointers are null until then.
PageFindBar::PageFindBar(QTextEdit& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(tr("Find in page"));
    createControls();
    placeControls();
    connectHandlers();
    hide();
}

void PageFindBar::createControls() {
    const auto named = [](QWidget* widget, const char* name, const QString& accessible) {
        widget->setObjectName(QLatin1String(name));
        widget->setAccessibleName(accessible);
    };
    // The widgets are made without a parent; placeControls hands them to the bar by adding them to
    // its layout.
    text_ = new QLineEdit;
    named(text_, "findText", tr("Text to find in the page"));
    text_->setClearButtonEnabled(true);
    previous_ = new QToolButton;
    named(previous_, "findPrevious", tr("Previous match"));
    previous_->setText(tr("Previous"));
    previous_->setToolTip(tr("Previous match (Shift+F3)"));
    previous_->setArrowType(Qt::UpArrow);
    previous_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    next_ = new QToolButton;
    named(next_, "findNext", tr("Next match"));
    next_->setText(tr("Next"));
    next_->setToolTip(tr("Next match (F3 or Enter)"));
    next_->setArrowType(Qt::DownArrow);
    next_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Without a mnemonic: Alt+C, Alt+I and Alt+S belong to the navigation tabs.
    matchCase_ = new QCheckBox(tr("Match case"));
    named(matchCase_, "findMatchCase", tr("Match case"));
    message_ = new QLabel;
    named(message_, "findMessage", tr("Find result"));
    close_ = new QToolButton;
    named(close_, "findClose", tr("Close the find bar"));
    close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close_->setToolTip(tr("Close the find bar (Esc)"));
    close_->setAutoRaise(true);
    // Buttons the keyboard reaches too, not only the mouse.
    for (QToolButton* button : {previous_, next_, close_}) {
        button->setFocusPolicy(Qt::StrongFocus);
    }
}

void PageFindBar::placeControls() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(tr("Find:"));
    label->setBuddy(text_);
    row->addWidget(label);
    row->addWidget(text_, 1);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(matchCase_);
    row->addWidget(message_, 1);
    row->addWidget(close_);
    // The tab order is set after the layout has taken the widgets in, because setTabOrder needs
    // both in the same window.
    setTabOrder(text_, previous_);
    setTabOrder(previous_, next_);
    setTabOrder(next_, matchCase_);
    setTabOrder(matchCase_, close_);
}

void PageFindBar::connectHandlers() {
    connect(text_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(previous_, &QToolButton::clicked, this, [this] { findPrevious(); });
    connect(next_, &QToolButton::clicked, this, [this] { findNext(); });
    connect(close_, &QToolButton::clicked, this, &PageFindBar::closeBar);
    // Finding as the reader types: from where the last match began, so a
    // longer text stays on the same match while it still fits.
    // Finding as the reader types: from where the last match began, so a
    // longer text stays on the same match while it still fits.
    connect(text_, &QLineEdit::textEdited, this, [this] {
        // An emptied field must stop here, since find() answers empty text by opening the bar and
        // selecting the field.
        if (text_->text().isEmpty()) {
            message_->clear();
            return;
        }
        find(Direction::Forward, From::MatchStart);
    });
}

void PageFindBar::open() {
    show();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

// The page's selection is not touched, so the last match stays selected for the reader.
void PageFindBar::closeBar() {
    hide();
    message_->clear();
    page_.setFocus(Qt::OtherFocusReason);
}

bool PageFindBar::findNext() {
    return find(Direction::Forward, From::MatchEnd);
}

// MatchEnd means the selection is left as it is: a backward find then starts before the selected
// match, a forward one after it.
bool PageFindBar::findPrevious() {
    return find(Direction::Backward, From::MatchEnd);
}

QString PageFindBar::message() const {
    return message_->text();
}

bool PageFindBar::find(Direction direction, From from) {
    const bool backward = direction == Direction::Backward;
    if (text_->text().isEmpty()) {
        open();
        return false;
    }
    // Shows a closed bar again so that the message can be seen, but does not move the focus as
    // open() does.
    show();
    QTextDocument::FindFlags flags;
    if (backward) {
        flags |= QTextDocument::FindBackward;
    }
    // The box is read at each find, so a change takes effect with the next one.
    if (matchCase_->isChecked()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    const QString text = text_->text();
    // Kept so that both attempts below can be undone.
    const QTextCursor before = page_.textCursor();
    // Drops the selection to its start, since find would otherwise begin after it. With "he"
    // selected at 10 to 12, typing "l" searches from 10 again and selects "hel" at 10 to 13; from
    // 12 that match would be skipped.
    if (from == From::MatchStart) {
        QTextCursor start = before;
        start.setPosition(before.selectionStart());
        page_.setTextCursor(start);
    }
    if (page_.find(text, flags)) {
        message_->clear();
        return true;
    }
    // Round the end once; the selection stays put when there is no match.
    QTextCursor wrapped = before;
    // Moving without KeepAnchor also drops the selection, so the second attempt covers the whole
    // page. If the selected match is the only one, it is found again and reported as continued.
    wrapped.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    page_.setTextCursor(wrapped);
    if (page_.find(text, flags)) {
        message_->setText(backward ? tr("Continued from the bottom")
                                   : tr("Continued from the top"));
        return true;
    }
    // Brings back position and selection alike, including the one given up for MatchStart.
    page_.setTextCursor(before);
    message_->setText(tr("Not found"));
    return false;
}

} // namespace zelmora::help
