// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/steptoolbar.h"
#include "app/tutorial/drawingarea.h"
#include "style/faces.h"

#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace plenmark {

namespace {

// Room around a tool-bar caption, and its face's size in the design and at the least;
// the buttons' top and height in the bar.
constexpr int kCaptionPadding = 24;
constexpr int kToolBarFontPx = 19;
constexpr int kToolBarMinFontPx = 12;
constexpr int kButtonTop = 3;
constexpr int kButtonHeight = 40;

} // namespace

StepToolBar::StepToolBar(QWidget *window) : ToolBarWidget(window)
{
    setFixedHeight(kToolBarHeight);
    setFont(PixelFont(Face::Tahoma, 16, true));
    struct ButtonDef {
        QPushButton **slot;
        const char *name;
        const char *caption;
    };
    const ButtonDef defs[] = {
        {&PrevBtn, "PrevBtn", QT_TR_NOOP("Previous")},    {&NextBtn, "NextBtn", QT_TR_NOOP("START")},
        {&RepBtn, "RepBtn", QT_TR_NOOP("Repeat")},        {&ClearBtn, "ClearBtn", QT_TR_NOOP("Clear")},
        {&DescBtn, "DescBtn", QT_TR_NOOP("Description")}, {&exitBtn, "exitBtn", QT_TR_NOOP("Exit")},
        {&aboutBtn, "aboutBtn", QT_TR_NOOP("About")},
    };
    for (const ButtonDef &d : defs) {
        auto *b = new BarButton(tr(d.caption), this);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setFlat(true);
        b->setFocusPolicy(Qt::TabFocus); // clicking a tool-bar button never leaves an entry box
        b->setFont(PixelFont(Face::Tahoma, kToolBarFontPx, true));
        SetTextColour(b, ColourRole::BarText, Look::Design);
        *d.slot = b;
    }
    m_buttons = {PrevBtn, NextBtn, RepBtn, ClearBtn, DescBtn, exitBtn, aboutBtn};

    // No '&' in the captions: the program and its users read them as they stand.
    const auto alt = [](Qt::Key k) { return QKeySequence(Qt::ALT | k); };
    AddShortcuts(window, PrevBtn, tr("Previous step"), {alt(Qt::Key_P)});
    AddShortcuts(window, NextBtn, tr("START, then the next step"), {alt(Qt::Key_S), alt(Qt::Key_N)});
    AddShortcuts(window, RepBtn, tr("Repeat this step"), {alt(Qt::Key_R)});
    AddShortcuts(window, ClearBtn, tr("Clear and start again"), {alt(Qt::Key_C)});
    AddShortcuts(window, DescBtn, tr("Description"), {QKeySequence(Qt::Key_F1)});
    AddShortcuts(window, exitBtn, tr("Exit"), {alt(Qt::Key_X)});
    AddShortcuts(window, aboutBtn, tr("About"), {alt(Qt::Key_A)});
}

int StepToolBar::Scaled(int design) const
{
    return static_cast<int>(std::lround(design * m_textScale));
}

void StepToolBar::Measure(const QStringList &nextCaptions)
{
    m_nextCaptions = nextCaptions;
    const QFontMetrics fm(PixelFont(Face::Tahoma, Scaled(kToolBarFontPx), true));
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        QPushButton *b = m_buttons[i];
        int need = fm.horizontalAdvance(b->text());
        if (b == NextBtn)
            for (const QString &c : nextCaptions)
                need = std::max(need, fm.horizontalAdvance(c));
        m_needs[i] = need + Scaled(kCaptionPadding);
    }
}

void StepToolBar::SetTextScale(double factor)
{
    if (factor == m_textScale)
        return;
    m_textScale = factor;
    setFixedHeight(Scaled(kToolBarHeight));
    Measure(m_nextCaptions);
    // Laid out again in the new faces, whether or not the height changed.
    LayOutButtons();
}

void StepToolBar::resizeEvent(QResizeEvent *event)
{
    ToolBarWidget::resizeEvent(event);
    LayOutButtons();
}

void StepToolBar::LayOutButtons()
{
    // The seven buttons share the window's width equally, except that a button whose
    // caption needs more than its share takes what it needs and the others share the
    // rest. In a window too narrow for every caption, the captions shrink together.
    const int count = static_cast<int>(m_buttons.size());
    const int barWidth = width();
    int total = 0;
    for (int need : m_needs)
        total += need;
    const qreal shrink = total > barWidth ? qreal(barWidth) / total : 1.0;
    std::array<int, 7> needs{};
    for (std::size_t i = 0; i < needs.size(); ++i)
        needs[i] = static_cast<int>(m_needs[i] * shrink);
    std::array<bool, 7> wide{};
    int share = barWidth / count;
    for (bool changed = true; changed;) {
        changed = false;
        int rest = barWidth;
        int others = count;
        for (std::size_t i = 0; i < wide.size(); ++i) {
            if (!wide[i] && needs[i] > share) {
                wide[i] = true;
                changed = true;
            }
            if (wide[i]) {
                rest -= needs[i];
                --others;
            }
        }
        share = others > 0 ? std::max(rest / others, 0) : 0;
    }
    const int pixels = std::max(static_cast<int>(Scaled(kToolBarFontPx) * shrink), Scaled(kToolBarMinFontPx));
    int x = 0;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        QPushButton *b = m_buttons[i];
        if (b->font().pixelSize() != pixels)
            b->setFont(PixelFont(Face::Tahoma, pixels, true));
        const int w = wide[i] ? needs[i] : share;
        b->setGeometry(x, Scaled(kButtonTop), w, Scaled(kButtonHeight));
        x += w;
    }
}

} // namespace plenmark
