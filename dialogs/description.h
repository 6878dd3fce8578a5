// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"
#include "style/look.h"

#include <QWidget>

class QTextEdit;

namespace plenmark {

// The description window: a short account of the numbering system of the series chosen
// (the Open Series Maps at their six scales, or the old series at its five), for reading
// beside the tutor. Created hidden; every change from hidden to shown, and every change
// of series, loads the document afresh from the program's resource
// :/description/description.rtf (description-old.rtf for the old series; -hi before the
// suffix in Hindi), and closing only hides it. Given the main window as parent it is a tool window of it, kept above it
// and not modal. It does not hold the program open: closing the main window ends the program even while this window is
// shown.
class DescriptionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionWindow(QWidget *parent = nullptr);

    // The resource the document of a series is read from, in the language the program
    // speaks.
    static QString DocumentPath(Series series = Series::Open);

    // The series described; shown, the window turns to its document at once.
    void SetSeries(Series series);
    Series DescribedSeries() const { return m_series; }

    // The look of the page: the document's colours, written in the design's, are shown
    // in the look's; shown, the window shows it at once.
    void SetLook(Look look);

    QTextEdit *descriptionText = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    QString Title() const;

    Series m_series = Series::Open;
    Look m_look = Look::Design;
};

} // namespace plenmark
