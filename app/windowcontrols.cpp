// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowcontrols.h"
#include "style/faces.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace plenmark {

namespace {

// The properties in which a control keeps the roles of its text's colour and of its
// grounds'.
constexpr char kTextRoleProperty[] = "plenmarkTextRole";
constexpr char kWindowRoleProperty[] = "plenmarkWindowRole";
constexpr char kBaseRoleProperty[] = "plenmarkBaseRole";

} // namespace

void SetTextColour(QWidget *w, ColourRole role, Look look)
{
    w->setProperty(kTextRoleProperty, static_cast<int>(role));
    const QColor c = Colour(look, role);
    // Active and inactive only: a disabled control keeps the greyed text that tells it
    // apart.
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::Text, c);
        p.setColor(g, QPalette::ButtonText, c);
    }
    w->setPalette(p);
}

void SetGroundColour(QWidget *w, QPalette::ColorRole paletteRole, ColourRole role, Look look)
{
    const bool base = paletteRole == QPalette::Base;
    w->setProperty(base ? kBaseRoleProperty : kWindowRoleProperty, static_cast<int>(role));
    const QColor c = Colour(look, role);
    QPalette p = w->palette();
    if (base) {
        p.setColor(QPalette::Active, QPalette::Base, c);
        p.setColor(QPalette::Inactive, QPalette::Base, c);
    } else {
        p.setColor(QPalette::Window, c);
    }
    w->setPalette(p);
}

void Recolour(QWidget *root, Look look)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (const QVariant role = w->property(kTextRoleProperty); role.isValid())
            SetTextColour(w, static_cast<ColourRole>(role.toInt()), look);
        if (const QVariant role = w->property(kWindowRoleProperty); role.isValid())
            SetGroundColour(w, QPalette::Window, static_cast<ColourRole>(role.toInt()), look);
        if (const QVariant role = w->property(kBaseRoleProperty); role.isValid())
            SetGroundColour(w, QPalette::Base, static_cast<ColourRole>(role.toInt()), look);
        if (auto *follower = dynamic_cast<LookFollower *>(w))
            follower->SetLook(look);
    }
}

// A label with the window's colours that keeps the design's geometry.
QLabel *MakeLabel(QWidget *parent, const QString &text, const QRect &geometry, const QFont &font, ColourRole role,
                  Look look)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    SetTextColour(l, role, look);
    l->setGeometry(geometry);
    return l;
}

// Sizes a label to its text, with room for glyphs that reach past their advance, as
// Devanagari vowel signs at a word's end do.
void FitText(QLabel *label)
{
    label->adjustSize();
    const QFontMetrics fm(label->font());
    const int inkRight = label->contentsMargins().left() + fm.tightBoundingRect(label->text()).right() + 1;
    if (inkRight >= label->width())
        label->resize(inkRight + 1, label->height());
}

// A choice in the panel's style: a box titled in maroon, its radios stacked one under
// another (or in as many columns, left to right, then down), numbered from 0 in the
// group made for them.
QButtonGroup *StackedChoice(QGroupBox *box, QRect geometry, const QStringList &names, QObject *owner, Look look,
                            int columns)
{
    box->setGeometry(geometry);
    box->setFont(PixelFont(Face::Tahoma, 13, true));
    SetTextColour(box, ColourRole::ChoiceText, look);
    auto *group = new QButtonGroup(owner);
    const int columnWidth = (geometry.width() - 8) / columns;
    int i = 0;
    for (const QString &name : names) {
        auto *b = new QRadioButton(name, box);
        b->setGeometry(6 + (i % columns) * columnWidth, 16 + (i / columns) * 18, columnWidth, 18);
        SetTextColour(b, ColourRole::ChoiceText, look);
        group->addButton(b, i++);
    }
    FocusLandsOnChecked(group);
    return group;
}

void FocusLandsOnChecked(QButtonGroup *group)
{
    // Only the checked button is a stop of the Tab chain; the others take the focus from
    // a click or from the arrows, which move the choice.
    const auto keep = [group] {
        const QAbstractButton *checked = group->checkedButton();
        for (QAbstractButton *b : group->buttons())
            b->setFocusPolicy(!checked || b == checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    keep();
    QObject::connect(group, &QButtonGroup::buttonToggled, group, keep);
}

void TextBox::SetLook(Look look)
{
    m_look = look;
    viewport()->update();
}

void TextBox::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colour(m_look, ColourRole::FocusFrame), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1), 3, 3);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

void ToolBarWidget::SetLook(Look look)
{
    m_look = look;
    update();
}

void ToolBarWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, Colour(m_look, ColourRole::ToolBarTop));
    g.setColorAt(1.0, Colour(m_look, ColourRole::ToolBarBottom));
    p.fillRect(rect(), g);
}

int AltLetterIndex(const QString &caption, const QList<QChar> &letters)
{
    for (const bool wordStart : {true, false}) {
        for (const QChar letter : letters) {
            for (qsizetype i = 0; i < caption.size(); ++i) {
                if (caption[i].toUpper() != letter.toUpper())
                    continue;
                if (!wordStart || i == 0 || !caption[i - 1].isLetterOrNumber())
                    return static_cast<int>(i);
            }
        }
    }
    return -1;
}

namespace {

// Watches the whole application for Alt, pressed and let go, and has the buttons with
// Alt letters drawn again when it changes.
class AltWatch : public QObject {
public:
    static AltWatch &Instance()
    {
        static auto *watch = new AltWatch(qApp);
        return *watch;
    }

    bool held = false;
    std::vector<BarButton *> buttons;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr)
                Set(event->type() == QEvent::KeyPress);
            else if (!(key->modifiers() & Qt::AltModifier))
                Set(false);
            break;
        }
        case QEvent::ApplicationDeactivate:
        case QEvent::WindowDeactivate:
            Set(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit AltWatch(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    void Set(bool on)
    {
        if (held == on)
            return;
        held = on;
        for (BarButton *b : buttons)
            b->update();
    }
};

} // namespace

BarButton::~BarButton()
{
    if (!qApp)
        return;
    auto &buttons = AltWatch::Instance().buttons;
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
}

void BarButton::SetLook(Look look)
{
    m_look = look;
    update();
}

void BarButton::SetAltLetters(const QList<QChar> &letters)
{
    auto &buttons = AltWatch::Instance().buttons;
    if (std::find(buttons.begin(), buttons.end(), this) == buttons.end())
        buttons.push_back(this);
    m_altLetters = letters;
}

bool BarButton::AltHeld()
{
    return AltWatch::Instance().held;
}

void BarButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_altLetters.isEmpty() && AltHeld()) {
        const QColor colour =
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        const QFontMetrics fm(font());
        const int index = AltLetterIndex(text(), m_altLetters);
        if (index >= 0) {
            // The caption stands centred in the button, as the style draws it.
            const int left = (width() - fm.horizontalAdvance(text())) / 2;
            const int x0 = left + fm.horizontalAdvance(text().left(index));
            const int x1 = left + fm.horizontalAdvance(text().left(index + 1));
            const int y = (height() + fm.ascent() - fm.descent()) / 2 + qMax(2, fm.underlinePos());
            p.setPen(QPen(colour, qMax(1, fm.lineWidth())));
            p.drawLine(QPointF(x0 + 0.5, y + 0.5), QPointF(x1 - 0.5, y + 0.5));
        } else {
            QFont small = font();
            small.setPixelSize(qMax(9, font().pixelSize() / 2));
            small.setUnderline(true);
            p.setFont(small);
            p.setPen(colour);
            p.drawText(rect().adjusted(0, 3, -6, 0), Qt::AlignRight | Qt::AlignTop, m_altLetters.front().toUpper());
        }
    }
    if (!hasFocus())
        return;
    p.setPen(QPen(Colour(m_look, ColourRole::FocusFrame), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 4, 4);
}

void BarButton::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}

// Gives a button its keys as window-wide shortcuts and names them in its tooltip. A key
// presses the button as a click does, so it goes through the button's handler and does
// nothing while the button is disabled.
void AddShortcuts(QWidget *window, QAbstractButton *button, const QString &what, const QList<QKeySequence> &keys)
{
    QStringList names;
    QList<QChar> letters;
    for (const QKeySequence &key : keys) {
        const QKeyCombination combination = key[0];
        if (combination.keyboardModifiers() == Qt::AltModifier && combination.key() >= Qt::Key_A
            && combination.key() <= Qt::Key_Z)
            letters << QChar(u'A' + (combination.key() - Qt::Key_A));
        auto *shortcut = new QShortcut(key, window, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
        names << key.toString(QKeySequence::NativeText);
    }
    button->setToolTip(QStringLiteral("%1 (%2)").arg(what, names.join(QStringLiteral(", "))));
    if (auto *bar = dynamic_cast<BarButton *>(button); bar && !letters.isEmpty())
        bar->SetAltLetters(letters);
}

} // namespace plenmark
