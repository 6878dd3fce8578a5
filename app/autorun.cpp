// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the steps that run by themselves: Find a sheet, which runs them down
// to the scale of a sheet number typed in, and Play, which runs a whole series for a class to
// watch; AutoPlay (app/tutorial/autoplay.h) runs them.
#include "app/announcer.h"
#include "app/controlpanel.h"
#include "app/findsheet.h"
#include "app/mainwindow.h"
#include "app/tutorial/autoplay.h"
#include "app/windowcontrols.h"

#include "app/entry.h"
#include "app/tutorial/announcements.h"
#include "app/tutorial/steptexts.h"
#include "engine/conversions.h"
#include "engine/sheetdecode.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>

namespace plenmark {

void MainWindow::SetEntryPoint(const DegMinSec &latitude, const DegMinSec &longitude)
{
    const std::int32_t values[6] = {latitude.degrees,  latitude.minutes,  latitude.seconds,
                                    longitude.degrees, longitude.minutes, longitude.seconds};
    for (std::size_t i = 0; i < 6; ++i)
        edits[i]->setText(QString::number(values[i]));
}

void MainWindow::FindEditEnter()
{
    // What Find a sheet says instead of finding: added to the instructions, and told to a
    // screen reader, since the keyboard stays in the box.
    const auto say = [this](const QString &line) {
        AppendMemoLine(line);
        ShowMemoEnd();
        m_announcer->Announce(SpokenText({line}));
    };
    // A number copied from a message comes with the joiners that kept it whole there.
    const QString typed = WithoutJoiners(FindEdit->text()).trimmed();
    if (typed.isEmpty()) {
        //: Said when Enter is pressed in the empty "Find a sheet" box.
        say(tr("Type a sheet number into \"Find a sheet\", such as G43T07 or 53J/3, and press Enter."));
        return;
    }
    // Nothing starts while anything draws: the number is looked up when it ends.
    if (IsAnimating()) {
        if (!m_findWaiting)
            say(tr("The sheet is found when this drawing ends."));
        m_findWaiting = true;
        ShowMemoEnd();
        return;
    }
    m_findWaiting = false;
    const DecodeResult decoded = DecodeSheetNumber(typed.toStdString());
    if (!decoded.sheet) {
        say(typed + QStringLiteral(": ") + Translated(decoded.errorMessage));
        return;
    }
    const Sheet &sheet = *decoded.sheet;
    const std::optional<BoxPoint> point = PointToShow(sheet);
    if (!point) {
        //: %1 a sheet number of a sheet the decoder reads but no index sheet of its series holds.
        say(tr("%1 lies outside the index sheets of its series.").arg(QString::fromStdString(sheet.number)));
        return;
    }

    // The run starts afresh from START, in the sheet's series.
    if (m_session->IsRunning()) {
        ClearBtnClick();
        if (m_session->IsRunning() || IsAnimating())
            return;
    }
    m_autoPlay->Stop();
    m_findSettingPoint = true;
    const bool seriesSet = SetSeries(sheet.series);
    if (seriesSet)
        SetEntryPoint(point->latitude, point->longitude);
    m_findSettingPoint = false;
    if (!seriesSet)
        return;
    m_findBoundsLine = BoundsLine(sheet);
    // Then the largest places on the sheet, if it has any.
    if (const QString places = PlacesOnSheetLine(sheet); !places.isEmpty())
        m_findBoundsLine += u'\n' + places;
    m_autoPlay->Start(AutoPlay::Kind::Find, StepOfLevel(sheet.series, sheet.level));
}

void MainWindow::PlayBtnClick()
{
    if (m_autoPlay->Running() == AutoPlay::Kind::Play) {
        m_autoPlay->Stop();
        return;
    }
    if (IsAnimating())
        return;
    m_autoPlay->Start(AutoPlay::Kind::Play, LastStep(m_session->SeriesInForce()));
}

void MainWindow::PlayOnceShown(bool showAboutBox)
{
    m_playOnShow = true;
    if (!showAboutBox)
        m_aboutShownOnce = true;
}

void MainWindow::SetPlayHold(int milliseconds)
{
    m_autoPlay->SetHold(milliseconds);
}

bool MainWindow::IsPlaying() const
{
    return m_autoPlay->Running() == AutoPlay::Kind::Play;
}

bool MainWindow::IsAutoRunning() const
{
    return m_autoPlay->IsRunning();
}

void MainWindow::ShowSeries(Series series)
{
    seriesButtons->button(series == Series::Old ? 1 : 0)->setChecked(true);
}

void MainWindow::ShowMemoEnd()
{
    instructionsBox->moveCursor(QTextCursor::End);
    instructionsBox->ensureCursorVisible();
}

} // namespace plenmark
