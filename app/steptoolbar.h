// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windowcontrols.h"

#include <QStringList>

#include <array>

class QPushButton;
class QResizeEvent;

namespace plenmark {

// The bar along the bottom of the main window: Previous, Next (START at first), Repeat,
// Clear, Description, Exit and About, each with its keys. The seven share the bar's width
// equally, except that a button whose caption needs more than its share takes what it
// needs and the others share the rest; in a bar too narrow for every caption, the
// captions shrink together. The bar and its faces grow with the text factor.
class StepToolBar : public ToolBarWidget {
    Q_OBJECT
public:
    explicit StepToolBar(QWidget *window);

    // What each caption needs; Next's is that of the longest of `nextCaptions`, the
    // captions it shows during a run.
    void Measure(const QStringList &nextCaptions);
    // Sets the bar's height and its faces to `factor` times the design's and measures the
    // captions again.
    void SetTextScale(double factor);

    QPushButton *PrevBtn = nullptr, *NextBtn = nullptr, *RepBtn = nullptr, *ClearBtn = nullptr;
    QPushButton *DescBtn = nullptr, *exitBtn = nullptr, *aboutBtn = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int Scaled(int design) const;
    void LayOutButtons();

    std::array<QPushButton *, 7> m_buttons{};
    std::array<int, 7> m_needs{};
    QStringList m_nextCaptions;
    double m_textScale = 1.0;
};

} // namespace plenmark
