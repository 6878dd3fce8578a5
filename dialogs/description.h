// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextEdit;

namespace plenmark {

// The description window: a short account of the Open Series Maps numbering system at
// its six scales, for reading beside the tutor. Created hidden; every change from
// hidden to shown loads the document afresh from the program's resource
// :/description/description.rtf (description-hi.rtf in Hindi), and closing only hides
// it. Given the main window as parent it is a tool window of it, kept above it and not
// modal. It does not hold the program open: closing the main
// window ends the program even while this window is shown.
class DescriptionWindow : public QWidget {
    Q_OBJECT
public:
    explicit DescriptionWindow(QWidget *parent = nullptr);

    // The resource the document is read from, in the language the program speaks.
    static QString DocumentPath();

    QTextEdit *descriptionText = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};

} // namespace plenmark
