// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"

#include "engine/conversions.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

#include <array>
#include <limits>

namespace plenmark {

namespace {

constexpr std::array<bool, 256> MakeDigitKeys()
{
    std::array<bool, 256> keys{};
    keys[8] = true; // backspace
    for (int c = '0'; c <= '9'; ++c)
        keys[static_cast<std::size_t>(c)] = true;
    return keys;
}

constexpr std::array<bool, 256> kDigitKeys = MakeDigitKeys();

} // namespace

QString BoxName(int boxIndex)
{
    static const char *const names[6] = {
        QT_TRANSLATE_NOOP("plenmark::Entry", "Latitude degrees"),
        QT_TRANSLATE_NOOP("plenmark::Entry", "Latitude minutes"),
        QT_TRANSLATE_NOOP("plenmark::Entry", "Latitude seconds"),
        QT_TRANSLATE_NOOP("plenmark::Entry", "Longitude degrees"),
        QT_TRANSLATE_NOOP("plenmark::Entry", "Longitude minutes"),
        QT_TRANSLATE_NOOP("plenmark::Entry", "Longitude seconds"),
    };
    return QCoreApplication::translate("plenmark::Entry", names[boxIndex]);
}

std::array<BoxRange, 6> BoxRanges(Series series)
{
    const SheetBounds extent = NumberedExtent(series);
    // The edges are whole degrees; the north and east ones are the first degree out.
    const auto degrees = [](std::int32_t seconds) { return seconds / kSecondsPerDegree; };
    return {{{degrees(extent.southSec), degrees(extent.northSec) - 1},
             {0, 59},
             {0, 59},
             {degrees(extent.westSec), degrees(extent.eastSec) - 1},
             {0, 59},
             {0, 59}}};
}

QString BoxRangeLine(Series series, int boxIndex)
{
    const BoxRange r = BoxRanges(series)[static_cast<std::size_t>(boxIndex)];
    //: %1 an entry box, e.g. "Latitude degrees"; %2 to %3 the whole numbers it takes.
    return QCoreApplication::translate("plenmark::Entry", "%1 must be %2 to %3.")
        .arg(BoxName(boxIndex))
        .arg(r.low)
        .arg(r.high);
}

char FilterDigitKey(char key)
{
    return kDigitKeys[static_cast<unsigned char>(key)] ? key : '\0';
}

namespace {

// What ParseRangedInt reads from a text: the value of the digits read, and whether the
// whole trimmed text was one well-formed number that fits in 32 bits.
struct ReadInt {
    std::int32_t value = 0;
    bool whole = false;
};

ReadInt ReadDecimal(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;

    qsizetype i = begin;
    bool negative = false;
    if (i < end && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    std::int64_t value = 0;
    bool overflow = false;
    while (i < end && text.at(i) >= u'0' && text.at(i) <= u'9') {
        const std::int64_t next = value * 10 + (text.at(i).unicode() - u'0');
        const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                            : std::numeric_limits<std::int32_t>::max();
        if (next > limit) {
            overflow = true;
            break;
        }
        value = next;
        ++i;
    }
    return {static_cast<std::int32_t>(negative ? -value : value), !overflow && i == end && i != firstDigit};
}

} // namespace

std::optional<std::int32_t> ParseRangedInt(const QString &text, std::int32_t low, std::int32_t high)
{
    const ReadInt read = ReadDecimal(text);
    if (!read.whole || read.value < low || read.value > high)
        return std::nullopt;
    return read.value;
}

DigitEdit::DigitEdit(QWidget *parent) : QLineEdit(parent) {}

void DigitEdit::keyPressEvent(QKeyEvent *event)
{
    // Editing and clipboard shortcuts, navigation and keys without text work as usual;
    // pasted text is judged when the box is left.
    static const QKeySequence::StandardKey passed[] = {
        QKeySequence::Paste,     QKeySequence::Copy, QKeySequence::Cut,
        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo,
    };
    if (event->matches(QKeySequence::Paste)) {
        PasteClipboard();
        event->accept();
        return;
    }
    for (QKeySequence::StandardKey k : passed) {
        if (event->matches(k)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    // Delete produces no character to filter (some platforms give it the text 0x7F).
    if (event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty() || (text.size() == 1 && text.at(0).unicode() < 32 && text.at(0).unicode() != 8)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar c : text) {
        if (c.unicode() > 255 || FilterDigitKey(static_cast<char>(c.unicode())) == '\0') {
            event->accept(); // dropped silently
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DigitEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move of the focus to another control counts as leaving the box; the window
    // losing activation (a dialog opening, another program) does not.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit exited();
}

void DigitEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu, its Paste going through the same way as Ctrl+V.
    // Qt names its actions "edit-paste" and so on only from 6.5; before that the Paste
    // action is known by its text, which Qt translates in the context QLineEdit.
    QMenu *menu = createStandardContextMenu();
    // Qt's own words, looked up as Qt looks them up and kept out of this program's translations.
    const char *const qtContext = "QLineEdit";
    const char *const qtPaste = "&Paste";
    const QString pasteText = QCoreApplication::translate(qtContext, qtPaste);
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste")
            || action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            action->setObjectName(QStringLiteral("edit-paste"));
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &DigitEdit::PasteClipboard);
            break;
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void DigitEdit::PasteClipboard()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (takePaste && takePaste(QGuiApplication::clipboard()->text()))
        return;
    paste();
}

} // namespace plenmark
