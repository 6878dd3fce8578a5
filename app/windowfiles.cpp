// SPDX-License-Identifier: GPL-3.0-or-later
// The files the main window writes: the handout of the point in the entry boxes, the
// Practice summary, and the drawing as IndexMap.bmp, each named in the program's
// language; each asked for where the user chooses, written whole or not at all, and a
// failure said with its reason.
#include "app/controlpanel.h"
#include "app/mainwindow.h"
#include "style/look.h"

#include "app/savefolder.h"
#include "app/tutorial/drawingarea.h"
#include "app/tutorial/handout.h"
#include "engine/conversions.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace plenmark {

QString MainWindow::AskPdfPath(const QString &title, const QString &suggested)
{
    // A dialog with a default suffix, so that the overwrite question is asked for the
    // name that will be written.
    QFileDialog dialog(this, title, suggested, tr("PDF documents (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A desktop's own dialog speaks the system's language, which need not be the one
    // chosen here; Qt's speaks the program's.
    if (InstalledLanguage() != Language::English)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void MainWindow::DrawingMousePressed(Qt::MouseButton, Qt::KeyboardModifiers shift, int, int)
{
    if (!(shift & Qt::ShiftModifier) || m_canvas.IsNull())
        return;
    // Into the working folder; the memo tells where that is.
    const QString file =
        QFileInfo(tr("IndexMap", "the file name of the saved drawing") + QStringLiteral(".bmp")).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(file);
    // At the design's size, whatever the scale the drawing is shown at.
    QImage image = m_canvas.Image();
    if (image.size() != kDesignDrawingSize || image.devicePixelRatio() != 1.0) {
        image = image.scaled(kDesignDrawingSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(1.0);
    }
    QString reason;
    if (SaveIndexMap(image, file, &reason))
        instructionsBox->appendPlainText(tr("The drawing was saved as %1.").arg(shown));
    else
        m_clock.Outside(
            [&] { showMessage(tr("Could not save the drawing as %1: %2").arg(QuotedWhole(shown), reason)); });
}

void MainWindow::SaveHandoutClick()
{
    if (IsAnimating() || !IsInputOK())
        return;
    const Series series = m_session->SeriesInForce();
    const DegMinSec latitude = m_session->Latitude();
    const DegMinSec longitude = m_session->Longitude();
    const std::int32_t latSec = DmsToSeconds(latitude);
    const std::int32_t lonSec = DmsToSeconds(longitude);
    if (!IsNumbered(series, latSec, lonSec)) {
        showMessage(QCoreApplication::translate("plenmark::Handout", "The %1 does not number %2, so it has no handout.")
                        .arg(SeriesNameText(series), HandoutPointText(latitude, longitude)));
        return;
    }
    // A name from the finest published number, with the separators a file name cannot
    // hold; where the finer sheets are not published, that of the last one that is.
    const std::string finest = ComposeNumber(series, PublishedLevels(series, latSec, lonSec), latSec, lonSec);
    const QString name =
        tr("Handout %1", "the file name of a handout").arg(QString::fromStdString(finest).replace(u'/', u'-'));
    QString path = askHandoutPath(QDir(SaveDialogFolder()).filePath(name + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    const bool written = WriteHandout(path, series, latitude, longitude, &reason);
    QGuiApplication::restoreOverrideCursor();
    if (written)
        instructionsBox->appendPlainText(
            QCoreApplication::translate("plenmark::Handout", "The handout is saved as \"%1\".")
                .arg(QDir::toNativeSeparators(path)));
    else
        showMessage(QCoreApplication::translate("plenmark::Handout", "The handout could not be saved: %1").arg(reason));
}

void MainWindow::SummaryClick()
{
    if (IsAnimating() || !m_record.HasPoints())
        return;
    SetMemoFont(12, ColourRole::PanelText);
    SetMemoLines(m_record.Summary().split(u'\n'));
    QString path =
        askSummaryPath(QDir(SaveDialogFolder())
                           .filePath(tr("Practice summary", "the file name of the summary") + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // The name is asked once a session, when the first summary is saved.
    if (!m_record.IsNameAsked()) {
        const std::optional<QString> name = askStudentName();
        if (!name)
            return;
        m_record.SetStudentName(*name);
    }
    QString reason;
    if (m_record.WriteSummaryPdf(path, QDateTime::currentDateTime(), &reason))
        instructionsBox->appendPlainText(
            QCoreApplication::translate("plenmark::PracticeBox", "The summary is saved as \"%1\".")
                .arg(QDir::toNativeSeparators(path)));
    else
        showMessage(
            QCoreApplication::translate("plenmark::PracticeBox", "The summary could not be saved: %1").arg(reason));
    ShowMemoEnd();
}

} // namespace plenmark
