// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of printed points. A point it reads must be in
// range, its coordinates as given must be pieces of the input, the quick path must agree
// with it, and the point printed again with marks and letters must read back the same,
// with nothing rounded; whatever the strict line reader takes it must take as the same
// point; an error must be one line with no control byte, and leave the angles alone.
// Run: fuzz_pointreader -max_total_time=60
#include "engine/angletext.h"
#include "engine/conversions.h"
#include "engine/pointparser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace plenmark;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool HasControlByte(std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

void CheckAngle(const DegMinSec &angle, std::int32_t limitDeg)
{
    Check(angle.degrees >= 0 && angle.degrees < limitDeg);
    Check(angle.minutes >= 0 && angle.minutes < 60 && angle.seconds >= 0 && angle.seconds < 60);
}

// A piece of the input, without blanks at its ends.
bool IsPieceOf(std::string_view piece, std::string_view text)
{
    return !piece.empty() && text.find(piece) != std::string_view::npos && TrimBlanks(piece) == piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const DegMinSec untouched{-7, -7, -7};
    DegMinSec latitude = untouched;
    DegMinSec longitude = untouched;
    PointReading reading;
    std::string error;
    const LineResult result = ReadPrintedPoint(text, latitude, longitude, reading, error);

    std::int32_t latSec = -1;
    std::int32_t lonSec = -1;
    Message quickError;
    Check(ReadPrintedPointSeconds(text, latSec, lonSec, quickError) == result);
    Check(quickError.English() == error);

    switch (result) {
    case LineResult::Point: {
        Check(error.empty());
        CheckAngle(latitude, 90);
        CheckAngle(longitude, 180);
        Check(latSec == DmsToSeconds(latitude) && lonSec == DmsToSeconds(longitude));
        Check(IsPieceOf(reading.latitudeAsGiven, text) && IsPieceOf(reading.longitudeAsGiven, text));

        // Printed again as people read it, in either order, it reads back the same.
        const std::string lat = AngleText(latitude, AngleStyle::Reading) + "N";
        const std::string lon = AngleText(longitude, AngleStyle::Reading) + "E";
        for (const std::string &again : {lat + ' ' + lon, lon + ", " + lat}) {
            DegMinSec latAgain;
            DegMinSec lonAgain;
            PointReading readingAgain;
            std::string errorAgain;
            Check(ReadPrintedPoint(again, latAgain, lonAgain, readingAgain, errorAgain) == LineResult::Point);
            Check(latAgain == latitude && lonAgain == longitude && !readingAgain.rounded);
        }
        break;
    }
    case LineResult::Blank:
        Check(error.empty() && latitude == untouched && longitude == untouched);
        break;
    case LineResult::Error:
        Check(!error.empty() && !HasControlByte(error));
        Check(latitude == untouched && longitude == untouched);
        break;
    }

    // What the strict reader of input lines takes, this one takes as the same point.
    DegMinSec strictLat;
    DegMinSec strictLon;
    std::string strictError;
    if (ParsePointLine(text, strictLat, strictLon, strictError) == LineResult::Point)
        Check(result == LineResult::Point && strictLat == latitude && strictLon == longitude);
    return 0;
}
