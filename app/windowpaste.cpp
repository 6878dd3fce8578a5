// SPDX-License-Identifier: GPL-3.0-or-later
// The window's part in pasting a whole point into the entry boxes; the reading is
// ReadPastedPoint's.
#include "app/announcer.h"
#include "app/entry.h"
#include "app/mainwindow.h"
#include "app/tutorial/announcements.h"
#include "app/tutorial/pastedpoint.h"
#include "i18n/message.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace plenmark {

bool MainWindow::PastePoint(const QString &text)
{
    // A point copied from a message comes with the joiners and no-break spaces that
    // kept it whole there.
    const std::optional<PastedPoint> pasted = ReadPastedPoint(WithoutJoiners(text));
    if (!pasted)
        return false;
    if (pasted->isPoint)
        SetEntryPoint(pasted->latitude, pasted->longitude);
    AppendMemoLine(pasted->note);
    instructionsBox->moveCursor(QTextCursor::End);
    instructionsBox->ensureCursorVisible();
    // The keyboard stays in the box: a screen reader is told how the text was read.
    m_announcer->Announce(SpokenText({pasted->note}));
    return true;
}

} // namespace plenmark
