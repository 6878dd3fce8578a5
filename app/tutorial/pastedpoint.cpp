// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorial/pastedpoint.h"

#include "engine/angletext.h"
#include "engine/message.h"
#include "engine/pointparser.h"
#include "i18n/message.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>

namespace plenmark {

// Sorts a pasted text into one of three results: nothing when the entry box can take it as it
// stands, a point with a note of how it was read, or a note of why it is no point. The text is
// made one trimmed line before the engine's reader sees it.
std::optional<PastedPoint> ReadPastedPoint(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    line = line.trimmed();
    // True for an empty line as well, so a blank paste ends here together with plain digits such
    // as "24"; "24.5" or "-24" goes on to the reader.
    if (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;

    const std::string bytes = line.toStdString();
    PastedPoint pasted;
    PointReading reading;
    Message error;
    if (ReadPrintedPoint(bytes, pasted.latitude, pasted.longitude, reading, error) != LineResult::Point) {
        //: %1 says why, e.g. latitude "24°61′": minutes must be 0 to 59
        pasted.note = QCoreApplication::translate("plenmark::PastedPoint", "The pasted text is not a point: %1")
                          .arg(Translated(error));
        return pasted;
    }
    pasted.isPoint = true;
    const QString given = QString::fromStdString(reading.latitudeAsGiven + ' ' + reading.longitudeAsGiven);
    const QString latitude = QString::fromStdString(AngleText(pasted.latitude, AngleStyle::Reading));
    const QString longitude = QString::fromStdString(AngleText(pasted.longitude, AngleStyle::Reading));
    pasted.note =
        reading.rounded
            //: %1 is the point as pasted, %2 and %3 its latitude and longitude to the second
            ? QCoreApplication::translate("plenmark::PastedPoint", "Read %1 as %2 N %3 E, to the nearest second.")
            //: %1 is the point as pasted, %2 and %3 its latitude and longitude
            : QCoreApplication::translate("plenmark::PastedPoint", "Read %1 as %2 N %3 E.");
    // The three texts go in with one call, so a percent sign in the first is not taken for a place
    // marker.
    pasted.note = pasted.note.arg(given, latitude, longitude);
    return pasted;
}

} // namespace plenmark
