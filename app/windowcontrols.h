// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style/look.h"

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPalette>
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

// Colours a control's text in what `role` colours in `look`, active and inactive only (a
// disabled control keeps the greyed text that tells it apart), and notes the role, so
// that Recolour can give it the colour of another look.
void SetTextColour(QWidget *w, ColourRole role, Look look);

// Fills a palette role of a control, its Window or its Base, with a ground's colour of
// `look`, and notes the role, as SetTextColour does. A Base is set active and inactive
// only, so that a disabled box keeps the greyed well that tells it apart.
void SetGroundColour(QWidget *w, QPalette::ColorRole paletteRole, ColourRole role, Look look);

// A control that draws something of its own in the look's colours (a focus frame, a
// gradient), told by Recolour when the look changes.
class LookFollower {
public:
    virtual void SetLook(Look look) = 0;

protected:
    ~LookFollower() = default;
};

// Gives `root` and every control under it the colours of `look`: each text and ground
// its role's colour, and each LookFollower the look itself.
void Recolour(QWidget *root, Look look);

// A label with the window's colours that keeps the design's geometry.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &geometry, const QFont &font, ColourRole role,
                  Look look);

// Sizes a label to its text, with room for glyphs that reach past their advance, as
// Devanagari vowel signs at a word's end do.
void FitText(QLabel *label);

// A choice in the panel's style: a box titled in maroon, its radios stacked one under
// another (or in as many columns, left to right, then down), numbered from 0 in the
// group made for them.
QButtonGroup *StackedChoice(QGroupBox *box, QRect geometry, const QStringList &names, QObject *owner, Look look,
                            int columns = 1);

// Makes Tab and Shift+Tab land on a group's checked button, as platforms do, and not on
// whichever button comes first: the arrows then move the choice from there. Call it once
// the group holds its buttons.
void FocusLandsOnChecked(QButtonGroup *group);

// A read-only box of text that shows a frame in the panel's button colour while it has
// the focus, as the panel's buttons do: the reader sees where Tab has put the keyboard,
// which then scrolls the box.
class TextBox : public QPlainTextEdit, public LookFollower {
public:
    using QPlainTextEdit::QPlainTextEdit;
    void SetLook(Look look) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Look m_look = Look::Design;
};

// The tool bar's gradient background.
class ToolBarWidget : public QWidget, public LookFollower {
public:
    using QWidget::QWidget;
    void SetLook(Look look) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look = Look::Design;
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
class BarButton : public QPushButton, public LookFollower {
public:
    using QPushButton::QPushButton;
    ~BarButton() override;
    void SetLook(Look look) override;

    // The letters of the Alt keys that press the button (AddShortcuts gives them).
    void SetAltLetters(const QList<QChar> &letters);
    // Whether Alt is held in the application, so that the letters show.
    static bool AltHeld();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QChar> m_altLetters;
    Look m_look = Look::Design;
};

// Gives a button its keys as window-wide shortcuts and names them in its tooltip. A key
// presses the button as a click does, so it goes through the button's handler and does
// nothing while the button is disabled.
void AddShortcuts(QWidget *window, QAbstractButton *button, const QString &what, const QList<QKeySequence> &keys);

} // namespace plenmark
