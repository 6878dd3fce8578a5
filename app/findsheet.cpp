// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/findsheet.h"

#include "app/entry.h"
#include "engine/conversions.h"
#include "engine/sheetdecode.h"
#include "i18n/message.h"

#include <QCoreApplication>

#include <array>

namespace plenmark {

// Turns a sheet's bounds, held in seconds of arc, into a line of text and a centre point, and
// tests typed sheet text against a point. The first two functions take a sheet already decoded;
// the last decodes its text on each call. No state is kept between calls.
QString BoundsLine(const Sheet &sheet)
{
    const SheetBounds &b = sheet.bounds;
    //: %1 a sheet number; %2 to %3 its latitudes (north), %4 to %5 its longitudes (east).
    return QCoreApplication::translate("plenmark::AutoRun", "%1 covers %2 to %3 N and %4 to %5 E.")
        .arg(QString::fromStdString(sheet.number), AngleString(b.southSec, AngleStyle::Edge),
             AngleString(b.northSec, AngleStyle::Edge), AngleString(b.westSec, AngleStyle::Edge),
             AngleString(b.eastSec, AngleStyle::Edge));
}

std::optional<BoxPoint> PointToShow(const Sheet &sheet)
{
    const SheetBounds &b = sheet.bounds;
    // Edges of 87300 and 88200 (24°15′ and 24°30′) give 87300 + 450 = 87750, or 24°22′30″.
    const std::int32_t latSec = b.southSec + (b.northSec - b.southSec) / 2;
    const std::int32_t lonSec = b.westSec + (b.eastSec - b.westSec) / 2;
    const std::array<BoxRange, 6> ranges = BoxRanges(sheet.series);
    // Compares whole degrees. Division truncates toward zero, so without the sign test -1 second
    // would count as degree 0.
    const auto taken = [](std::int32_t seconds, const BoxRange &degrees) {
        return seconds >= 0 && seconds / kSecondsPerDegree >= degrees.low
               && seconds / kSecondsPerDegree <= degrees.high;
    };
    // Entries 0 and 3 are the latitude and longitude degrees.
    if (!taken(latSec, ranges[0]) || !taken(lonSec, ranges[3]) || !IsNumbered(sheet.series, latSec, lonSec))
        return std::nullopt;
    return BoxPoint{SecondsToDms(latSec), SecondsToDms(lonSec)};
}

bool SheetTextHoldsPoint(const QString &sheetText, Series series, std::int32_t latSec, std::int32_t lonSec)
{
    const DecodeResult decoded = DecodeSheetNumber(sheetText.trimmed().toStdString());
    if (!decoded.sheet)
        return true;
    // Decoding is not told the series, so a sheet of the other series fails here even when it
    // covers the point.
    return decoded.sheet->series == series && Contains(decoded.sheet->bounds, latSec, lonSec);
}

} // namespace plenmark
