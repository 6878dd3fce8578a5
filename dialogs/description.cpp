// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/description.h"

#include "dialogs/rtfreader.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "style/faces.h"

#include <QFile>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

static void InitDescriptionResources()
{
    Q_INIT_RESOURCE(plenmark_description);
}

namespace {

// No line of the document ends inside a sheet number or an angle: each run of one
// format is given KeepWhole's joiners, in that run's format.
void KeepNumbersWhole(QTextDocument &document)
{
    QList<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments << it.fragment();
    // From the end, so that the positions of those before stay where they were.
    std::reverse(fragments.begin(), fragments.end());
    for (const QTextFragment &fragment : fragments) {
        const QString kept = plenmark::KeepWhole(fragment.text());
        if (kept == fragment.text())
            continue;
        QTextCursor cursor(&document);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.insertText(kept, fragment.charFormat());
    }
}

// The document's colours, written in the design's, in the look's: each colour of the
// description's roles in the design stands for the same role in `look`.
void ColourDocument(QTextDocument &document, plenmark::Look look)
{
    using plenmark::ColourRole;
    if (look == plenmark::Look::Design)
        return;
    const ColourRole roles[] = {ColourRole::DescriptionLead, ColourRole::DescriptionHeading,
                                ColourRole::DescriptionText};
    // Gathered first: a format changed may join a fragment to its neighbour.
    QList<QTextFragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments << it.fragment();
    for (const QTextFragment &fragment : fragments) {
        const QColor written = fragment.charFormat().foreground().color();
        for (const ColourRole role : roles) {
            if (written != Colour(plenmark::Look::Design, role))
                continue;
            QTextCharFormat recoloured;
            recoloured.setForeground(Colour(look, role));
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(recoloured);
            break;
        }
    }
}

} // namespace

namespace plenmark {

DescriptionWindow::DescriptionWindow(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    InitDescriptionResources();
    RegisterBundledFonts();
    setWindowTitle(Title());
    // A tool window of its parent: it stays above the main window while both are shown,
    // yet leaves the main window free to use.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(815, 618);

    setFont(PixelFont(Face::Tahoma, 11));

    // Fixed in place: the box does not follow the window's size.
    descriptionText = new QTextEdit(this);
    descriptionText->setGeometry(10, 9, 793, 601);
    descriptionText->setReadOnly(true);
    const QFont boxFont = PixelFont(Face::Tahoma, 16);
    descriptionText->setFont(boxFont);
    descriptionText->document()->setDefaultFont(boxFont);
    SetLook(Look::Design);

    // Esc closes it, as it closes the about box.
    auto *closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

QString DescriptionWindow::DocumentPath(Series series)
{
    return QStringLiteral(":/description/description%1%2.rtf")
        .arg(series == Series::Old ? QStringLiteral("-old") : QString(),
             InstalledLanguage() == Language::Hindi ? QStringLiteral("-hi") : QString());
}

QString DescriptionWindow::Title() const
{
    return m_series == Series::Old ? tr("Old Series Numbering System") : tr("Open Series Maps Numbering System");
}

void DescriptionWindow::SetSeries(Series series)
{
    if (series == m_series)
        return;
    m_series = series;
    if (isVisible())
        FormShow();
}

void DescriptionWindow::SetLook(Look look)
{
    m_look = look;
    // A white page whatever the system's palette: under a dark one the document's dark
    // colours would stand on a dark page.
    QPalette page = descriptionText->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        page.setColor(group, QPalette::Base, Colour(look, ColourRole::Page));
        page.setColor(group, QPalette::Text, Colour(look, ColourRole::DescriptionText));
    }
    descriptionText->setPalette(page);
    if (isVisible())
        FormShow();
}

void DescriptionWindow::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system after a restore; only a
    // change from hidden to shown reloads.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void DescriptionWindow::FormShow()
{
    setWindowTitle(Title());
    QFile file(DocumentPath(m_series));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    ReadRtf(bytes, *descriptionText->document());
    ColourDocument(*descriptionText->document(), m_look);
    KeepNumbersWhole(*descriptionText->document());
    descriptionText->moveCursor(QTextCursor::Start);
}

} // namespace plenmark
