// SPDX-License-Identifier: GPL-3.0-or-later
// The Place box of the main window: the places of the gazetteer that its text names, in a
// list that opens as one types, and the place chosen, whose point fills the entry boxes.
#include "app/controlpanel.h"
#include "app/mainwindow.h"

#include "app/entry.h"
#include "app/findsheet.h"
#include "app/tutorial/steptexts.h"
#include "engine/conversions.h"
#include "engine/gazetteer.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QRect>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>

namespace plenmark {

namespace {

// The most places the list shows.
constexpr std::size_t kPlaceChoices = 12;

} // namespace

void MainWindow::BuildPlaceSearch()
{
    m_placeList = new QStringListModel(this);
    m_placeCompleter = new QCompleter(m_placeList, this);
    // The list holds the gazetteer's best matches already: every entry shows, in its order.
    m_placeCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_placeCompleter->setMaxVisibleItems(static_cast<int>(kPlaceChoices));
    m_placeCompleter->setWidget(PlaceEdit);
    m_placeCompleter->popup()->setAccessibleName(tr("Places"));
    // Down and Up walk the list, Enter (or a click) chooses, Escape closes it.
    connect(m_placeCompleter, qOverload<const QString &>(&QCompleter::activated), this, &MainWindow::ChoosePlace);
    connect(PlaceEdit, &QLineEdit::textEdited, this, &MainWindow::PlaceEdited);
    // Enter in the box with its list closed chooses the best match.
    connect(PlaceEdit, &QLineEdit::returnPressed, this, [this] {
        if (!m_placeCompleter->popup()->isVisible() && !m_placeChoices.empty()
            && PlaceEdit->text() != m_placeChoices.front().first)
            ChoosePlace(m_placeChoices.front().first);
    });
    for (DigitEdit *e : edits)
        connect(e, &QLineEdit::textChanged, this, [this] {
            ForgetPlaceUnlessBoxesHoldIt();
            ClearFindUnlessItHoldsThePoint();
        });
}

void MainWindow::PlaceEdited(const QString &text)
{
    m_placeChoices.clear();
    QStringList entries;
    for (const PlaceMatch &match : FindPlaces(text.toStdString(), kPlaceChoices)) {
        const QString entry = PlaceChoiceText(match);
        m_placeChoices.emplace_back(entry, match.place);
        entries << entry;
    }
    m_placeList->setStringList(entries);
    if (entries.isEmpty()) {
        m_placeCompleter->popup()->hide();
        return;
    }
    // As wide as the longest entry, so that the district and state that tell places of
    // one name apart show whole.
    QAbstractItemView *list = m_placeCompleter->popup();
    const int width =
        list->sizeHintForColumn(0) + list->frameWidth() * 2 + list->verticalScrollBar()->sizeHint().width();
    m_placeCompleter->complete(QRect(0, 0, std::max(width, PlaceEdit->width()), PlaceEdit->height()));
    // Nothing is chosen until the keys or the mouse choose it.
    m_placeCompleter->popup()->setCurrentIndex({});
}

void MainWindow::ChoosePlace(const QString &choice)
{
    const auto found = std::find_if(m_placeChoices.begin(), m_placeChoices.end(),
                                    [&](const auto &entry) { return entry.first == choice; });
    if (found == m_placeChoices.end())
        return;
    const Place *place = found->second;
    // The boxes of the Practice point asked are not the user's to fill.
    if (edits[0]->isReadOnly())
        return;
    SetEntryPoint(SecondsToDms(place->latSec), SecondsToDms(place->lonSec));
    m_session->SetPlace(place);
    PlaceEdit->setText(choice);
    // The name, not the state at the end, is what a box too short for the entry shows.
    PlaceEdit->setCursorPosition(0);
    m_placeCompleter->popup()->hide();
}

std::optional<LatLonSec> MainWindow::TypedPoint() const
{
    std::int32_t values[6] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::optional<std::int32_t> value = ParseRangedInt(edits[i]->text(), 0, 999);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return LatLonSec{DmsToSeconds(values[0], values[1], values[2]), DmsToSeconds(values[3], values[4], values[5])};
}

void MainWindow::ClearFindUnlessItHoldsThePoint()
{
    // Find a sheet sets the series and then the boxes: between the two they disagree.
    if (m_findSettingPoint || FindEdit->text().trimmed().isEmpty())
        return;
    const std::optional<LatLonSec> typed = TypedPoint();
    if (!typed || !SheetTextHoldsPoint(FindEdit->text(), m_session->ChosenSeries(), typed->latSec, typed->lonSec))
        FindEdit->clear();
}

void MainWindow::ForgetPlaceUnlessBoxesHoldIt()
{
    const Place *place = m_session->ChosenPlace();
    if (!place)
        return;
    if (TypedPoint() == std::optional<LatLonSec>(LatLonSec{place->latSec, place->lonSec}))
        return;
    m_session->SetPlace(nullptr);
    PlaceEdit->clear();
}

} // namespace plenmark
