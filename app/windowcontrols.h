// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;

namespace plenmark {

// The pieces the window's controls are made of, in the window's colours and faces.

// Sets the text colour of a control, active and inactive only: a disabled control keeps
// the greyed text that tells it apart.
void SetTextColour(QWidget *w, const QColor &c);

// A label with the window's colours that keeps the design's geometry.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &geometry, const QFont &font, const QColor &c);

// Sizes a label to its text, with room for glyphs that reach past their advance, as
// Devanagari vowel signs at a word's end do.
void FitText(QLabel *label);

// A choice in the panel's style: a box titled in maroon, its radios stacked one under
// another (or in as many columns, left to right, then down), numbered from 0 in the
// group made for them.
QButtonGroup *StackedChoice(QGroupBox *box, QRect geometry, const QStringList &names, QObject *owner, int columns = 1);

// Makes Tab and Shift+Tab land on a group's checked button, as platforms do, and not on
// whichever button comes first: the arrows then move the choice from there. Call it once
// the group holds its buttons.
void FocusLandsOnChecked(QButtonGroup *group);

// A read-only box of text that shows a frame in the panel's button colour while it has
// the focus, as the panel's buttons do: the reader sees where Tab has put the keyboard,
// which then scrolls the box.
class TextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The tool bar's gradient background.
class ToolBarWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Where the caption shows the letter of an Alt key: the first of `letters` that begins
// a word of the caption, else the first that occurs in it, ignoring case; -1 where none
// does (a Hindi caption). Example: "Exit" with X -> 1; "START" with S and N -> 0.
int AltLetterIndex(const QString &caption, const QList<QChar> &letters);

// A button of the tool bar or of the panel's strips. Tab reaches it but a click does not
// take the focus, so that a click never leaves an entry box; with the focus it shows a
// frame in the caption's colour, and Space, Enter and Return press it. While Alt is held,
// the letter of its Alt key is underlined in the caption, or written small in its
// corner where the caption has no such letter; the caption's text stays as it is.
class BarButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    ~BarButton() override;

    // The letters of the Alt keys that press the button (AddShortcuts gives them).
    void SetAltLetters(const QList<QChar> &letters);
    // Whether Alt is held in the application, so that the letters show.
    static bool AltHeld();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QChar> m_altLetters;
};

// Gives a button its keys as window-wide shortcuts and names them in its tooltip. A key
// presses the button as a click does, so it goes through the button's handler and does
// nothing while the button is disabled.
void AddShortcuts(QWidget *window, QAbstractButton *button, const QString &what, const QList<QKeySequence> &keys);

} // namespace plenmark
