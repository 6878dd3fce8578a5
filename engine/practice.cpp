// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/practice.h"

#include "engine/angletext.h"
#include "engine/conversions.h"
#include "engine/pointparser.h"
#include "engine/sheetdecode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace plenmark {

namespace {

// Draws an Easy coordinate at most this many times before the whole point is drawn again.
constexpr int kAxisTries = 256;

// The longest answer shown as typed in a message; longer ones are quoted and cut.
constexpr std::size_t kShownAnswerLength = 20;

// SplitMix64: one 64-bit state, the same numbers on every machine and standard library.
std::uint64_t NextRandom(std::uint64_t &state)
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A whole number from lo to hi, both in (lo <= hi). The bias of the remainder is below
// one part in 2^40 for the spans drawn here.
std::int32_t Draw(std::uint64_t &state, std::int32_t lo, std::int32_t hi)
{
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(NextRandom(state) % span));
}

// Whether a coordinate lies within kHardLineSec of a line of a grid of `size` seconds
// that starts at 0° (every grid of every level does).
bool NearLine(std::int32_t sec, std::int32_t size)
{
    const std::int32_t offset = sec % size;
    return offset <= kHardLineSec || offset >= size - kHardLineSec;
}

// Whether a coordinate lies at least a quarter of `size` from both lines of its block.
bool Clear(std::int32_t sec, std::int32_t size)
{
    const std::int64_t offset = sec % size;
    return 4 * offset >= size && 4 * (size - offset) >= size;
}

std::int32_t BlockSize(const NumberingLevel &level, bool latitude)
{
    return latitude ? level.blockHeightSec : level.blockWidthSec;
}

bool ClearAtEveryLevel(Series series, bool latitude, std::int32_t sec)
{
    for (const NumberingLevel &level : Levels(series)) {
        if (!Clear(sec, BlockSize(level, latitude)))
            return false;
    }
    return true;
}

bool NearLineOfSomeLevel(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    for (const NumberingLevel &level : Levels(series)) {
        if (NearLine(latSec, level.blockHeightSec) || NearLine(lonSec, level.blockWidthSec))
            return true;
    }
    return false;
}

// An Easy coordinate in lo..hi: whole minutes, clear of the lines of every level.
std::optional<std::int32_t> DrawClear(std::uint64_t &state, Series series, bool latitude, std::int32_t lo,
                                      std::int32_t hi)
{
    const std::int32_t firstMinute = (lo + kSecondsPerMinute - 1) / kSecondsPerMinute;
    const std::int32_t lastMinute = hi / kSecondsPerMinute;
    for (int i = 0; i < kAxisTries; ++i) {
        const std::int32_t sec = Draw(state, firstMinute, lastMinute) * kSecondsPerMinute;
        if (ClearAtEveryLevel(series, latitude, sec))
            return sec;
    }
    return std::nullopt;
}

// A Hard coordinate in lo..hi: within kHardLineSec of a line of a grid of `size`.
std::optional<std::int32_t> DrawNearLine(std::uint64_t &state, std::int32_t size, std::int32_t lo, std::int32_t hi)
{
    const std::int32_t firstLine = (lo - kHardLineSec + size - 1) / size;
    const std::int32_t lastLine = (hi + kHardLineSec) / size;
    const std::int64_t sec =
        static_cast<std::int64_t>(Draw(state, firstLine, lastLine)) * size + Draw(state, -kHardLineSec, kHardLineSec);
    if (sec < lo || sec > hi)
        return std::nullopt;
    return static_cast<std::int32_t>(sec);
}

struct Candidate {
    std::int32_t latSec = 0;
    std::int32_t lonSec = 0;
};

// One point drawn for the difficulty, or nothing when the draw missed the box.
std::optional<Candidate> DrawCandidate(Series series, Difficulty difficulty, std::uint64_t &state)
{
    switch (difficulty) {
    case Difficulty::Easy: {
        const auto lat = DrawClear(state, series, true, kPracticeSouthSec, kPracticeNorthSec);
        const auto lon = DrawClear(state, series, false, kPracticeWestSec, kPracticeEastSec);
        if (!lat || !lon)
            return std::nullopt;
        return Candidate{*lat, *lon};
    }
    case Difficulty::Normal:
        return Candidate{Draw(state, kPracticeSouthSec, kPracticeNorthSec),
                         Draw(state, kPracticeWestSec, kPracticeEastSec)};
    case Difficulty::Hard:
        break;
    }
    const auto levels = Levels(series);
    const NumberingLevel &level = levels[static_cast<std::size_t>(Draw(state, 0, static_cast<int>(levels.size()) - 1))];
    const bool corner = Draw(state, 0, 1) == 1;
    const bool latNear = corner || Draw(state, 0, 1) == 1;
    const bool lonNear = corner || !latNear;
    const auto lat = latNear ? DrawNearLine(state, level.blockHeightSec, kPracticeSouthSec, kPracticeNorthSec)
                             : std::optional(Draw(state, kPracticeSouthSec, kPracticeNorthSec));
    const auto lon = lonNear ? DrawNearLine(state, level.blockWidthSec, kPracticeWestSec, kPracticeEastSec)
                             : std::optional(Draw(state, kPracticeWestSec, kPracticeEastSec));
    if (!lat || !lon)
        return std::nullopt;
    return Candidate{*lat, *lon};
}

Message SeriesTitle(Series series)
{
    return series == Series::Open ? PLENMARK_TRTEXT("plenmark::Practice", "Open Series")
                                  : PLENMARK_TRTEXT("plenmark::Practice", "Old Series");
}

enum class Counted : std::uint8_t { Row, Column };

// "second" of a row or of a column: one English word, in Hindi two.
Message Ordinal(int zeroBased, Counted counted)
{
    static constexpr std::array<TrText, 6> rows = {
        PLENMARK_TRTEXT3("plenmark::Practice", "first", "row"), PLENMARK_TRTEXT3("plenmark::Practice", "second", "row"),
        PLENMARK_TRTEXT3("plenmark::Practice", "third", "row"), PLENMARK_TRTEXT3("plenmark::Practice", "fourth", "row"),
        PLENMARK_TRTEXT3("plenmark::Practice", "fifth", "row"), PLENMARK_TRTEXT3("plenmark::Practice", "sixth", "row")};
    static constexpr std::array<TrText, 6> columns = {PLENMARK_TRTEXT3("plenmark::Practice", "first", "column"),
                                                      PLENMARK_TRTEXT3("plenmark::Practice", "second", "column"),
                                                      PLENMARK_TRTEXT3("plenmark::Practice", "third", "column"),
                                                      PLENMARK_TRTEXT3("plenmark::Practice", "fourth", "column"),
                                                      PLENMARK_TRTEXT3("plenmark::Practice", "fifth", "column"),
                                                      PLENMARK_TRTEXT3("plenmark::Practice", "sixth", "column")};
    const auto &words = counted == Counted::Row ? rows : columns;
    if (zeroBased >= 0 && zeroBased < static_cast<int>(words.size()))
        return words[static_cast<std::size_t>(zeroBased)];
    return Message(counted == Counted::Row ? PLENMARK_TRTEXT3("plenmark::Practice", "%1th", "row")
                                           : PLENMARK_TRTEXT3("plenmark::Practice", "%1th", "column"))
        .Arg(std::to_string(zeroBased + 1));
}

// "south-eastern" for "SE".
Message QuarterWords(std::string_view label)
{
    if (label == "NE")
        return PLENMARK_TRTEXT("plenmark::Practice", "north-eastern");
    if (label == "NW")
        return PLENMARK_TRTEXT("plenmark::Practice", "north-western");
    if (label == "SE")
        return PLENMARK_TRTEXT("plenmark::Practice", "south-eastern");
    if (label == "SW")
        return PLENMARK_TRTEXT("plenmark::Practice", "south-western");
    return Message::Literal(std::string(label));
}

// The student's text in a message: as typed when it is short and holds only what a sheet
// number may hold, otherwise quoted, escaped and cut as error lines quote input.
Message ShownAnswer(std::string_view text)
{
    bool plain = text.size() <= kShownAnswerLength;
    for (const char c : text) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' '
                             || c == '-' || c == '.' || c == '/';
        plain = plain && allowed;
    }
    return plain ? Message::Literal(std::string(text)) : QuoteForErrorMessage(text);
}

// Two sentences, one after the other.
Message TwoSentences(Message first, Message second)
{
    //: two sentences, one after the other
    return Message(PLENMARK_TRTEXT("plenmark::Practice", "%1 %2")).Arg(std::move(first)).Arg(std::move(second));
}

// Why one part is wrong, in lower case so that it can follow a colon, and the fault it
// makes at its own level.
struct PartReason {
    AnswerFault fault = AnswerFault::WrongBlock;
    Message text;
};

// The 1:1,000,000 sheet: `want` holds the point, `got` is the student's.
PartReason IndexReason(Series series, const Sheet &want, const Sheet &got, std::int32_t latSec, std::int32_t lonSec,
                       Explain explain)
{
    if (series == Series::Old) {
        if (explain == Explain::Reasoning) {
            //: %1 and %2 are the point's latitude and longitude, %3 to %6 the edges of the 4° square
            //: that holds it (south, north, west, east), %7 the student's sheet
            return {AnswerFault::WrongIndexSheet,
                    Message(PLENMARK_TRTEXT("plenmark::Practice",
                                            "the point %1 N %2 E lies between %3 and %4 N and between %5 and %6 E, "
                                            "outside sheet %7: find the sheet of that 4° square on the index"))
                        .Arg(AngleText(latSec, AngleStyle::Reading))
                        .Arg(AngleText(lonSec, AngleStyle::Reading))
                        .Arg(AngleText(want.bounds.southSec, AngleStyle::Edge))
                        .Arg(AngleText(want.bounds.northSec, AngleStyle::Edge))
                        .Arg(AngleText(want.bounds.westSec, AngleStyle::Edge))
                        .Arg(AngleText(want.bounds.eastSec, AngleStyle::Edge))
                        .Arg(got.number)};
        }
        //: %1 and %2 are the point's latitude and longitude, %3 to %6 the sheet's south, north,
        //: west and east edges, %7 the scale, %8 the right sheet and %9 the student's
        return {AnswerFault::WrongIndexSheet,
                Message(PLENMARK_TRTEXT("plenmark::Practice", "the point %1 N %2 E lies between %3 and %4 N and "
                                                              "between %5 and %6 E, so the %7 sheet is %8, not %9"))
                    .Arg(AngleText(latSec, AngleStyle::Reading))
                    .Arg(AngleText(lonSec, AngleStyle::Reading))
                    .Arg(AngleText(want.bounds.southSec, AngleStyle::Edge))
                    .Arg(AngleText(want.bounds.northSec, AngleStyle::Edge))
                    .Arg(AngleText(want.bounds.westSec, AngleStyle::Edge))
                    .Arg(AngleText(want.bounds.eastSec, AngleStyle::Edge))
                    .Arg(std::string(FindLevel(series, 1)->scaleText))
                    .Arg(want.number)
                    .Arg(got.number)};
    }
    // An Open Series index number is the band letter and then the zone's digits.
    const bool bandWrong = want.number.front() != got.number.front();
    const bool zoneWrong = want.number.substr(1) != got.number.substr(1);
    const bool reasoning = explain == Explain::Reasoning;
    Message band;
    Message zone;
    if (bandWrong && reasoning) {
        //: %1 is the point's latitude, %2 and %3 the edges of its band, %4 the student's band
        //: letter, %5 and %6 that band's edges
        band = Message(PLENMARK_TRTEXT("plenmark::Practice",
                                       "the latitude %1 lies between %2 and %3, and band %4 runs from %5 to %6: the "
                                       "bands are 4° high, lettered from A at the equator"))
                   .Arg(AngleText(latSec, AngleStyle::Reading))
                   .Arg(AngleText(want.bounds.southSec, AngleStyle::Edge))
                   .Arg(AngleText(want.bounds.northSec, AngleStyle::Edge))
                   .Arg(std::string(1, got.number.front()))
                   .Arg(AngleText(got.bounds.southSec, AngleStyle::Edge))
                   .Arg(AngleText(got.bounds.northSec, AngleStyle::Edge));
    } else if (bandWrong) {
        band = Message(PLENMARK_TRTEXT("plenmark::Practice",
                                       "the latitude %1 lies between %2 and %3, so the band letter is %4, not %5"))
                   .Arg(AngleText(latSec, AngleStyle::Reading))
                   .Arg(AngleText(want.bounds.southSec, AngleStyle::Edge))
                   .Arg(AngleText(want.bounds.northSec, AngleStyle::Edge))
                   .Arg(std::string(1, want.number.front()))
                   .Arg(std::string(1, got.number.front()));
    }
    if (zoneWrong && reasoning) {
        //: %1 is the point's longitude, %2 and %3 the edges of its zone, %4 the student's zone
        //: number, %5 and %6 that zone's edges; %7 the zone that starts at 0°
        zone = Message(PLENMARK_TRTEXT("plenmark::Practice",
                                       "the longitude %1 lies between %2 and %3, and zone %4 runs from %5 to %6: the "
                                       "zones are 6° wide, numbered eastwards from %7 at 0°"))
                   .Arg(AngleText(lonSec, AngleStyle::Reading))
                   .Arg(AngleText(want.bounds.westSec, AngleStyle::Edge))
                   .Arg(AngleText(want.bounds.eastSec, AngleStyle::Edge))
                   .Arg(got.number.substr(1))
                   .Arg(AngleText(got.bounds.westSec, AngleStyle::Edge))
                   .Arg(AngleText(got.bounds.eastSec, AngleStyle::Edge))
                   .Arg(std::to_string(kZoneOfGreenwich));
    } else if (zoneWrong) {
        zone = Message(PLENMARK_TRTEXT("plenmark::Practice",
                                       "the longitude %1 lies between %2 and %3, so the zone number is %4, not %5"))
                   .Arg(AngleText(lonSec, AngleStyle::Reading))
                   .Arg(AngleText(want.bounds.westSec, AngleStyle::Edge))
                   .Arg(AngleText(want.bounds.eastSec, AngleStyle::Edge))
                   .Arg(want.number.substr(1))
                   .Arg(got.number.substr(1));
    }
    //: two reasons in one sentence: the band letter's, then the zone number's
    Message text =
        bandWrong && zoneWrong
            ? Message(PLENMARK_TRTEXT("plenmark::Practice", "%1; %2")).Arg(std::move(band)).Arg(std::move(zone))
        : bandWrong ? std::move(band)
                    : std::move(zone);
    return {bandWrong ? AnswerFault::WrongBand : AnswerFault::WrongZone, std::move(text)};
}

// "north" or "south", "east" or "west": the side of a line a sheet or the point lies on.
Message Side(bool northOrEast, bool latitude)
{
    if (latitude)
        return northOrEast ? PLENMARK_TRTEXT3("plenmark::Practice", "north", "side of a line")
                           : PLENMARK_TRTEXT3("plenmark::Practice", "south", "side of a line");
    return northOrEast ? PLENMARK_TRTEXT3("plenmark::Practice", "east", "side of a line")
                       : PLENMARK_TRTEXT3("plenmark::Practice", "west", "side of a line");
}

// Where the point and the student's quarter lie about the lines that halve `parent`,
// naming neither the right quarter nor its ending. Rows and columns count from the
// north-west, 0 or 1.
Message QuarterReasoning(const NumberingLevel &level, const Sheet &parent, std::array<int, 2> want,
                         std::array<int, 2> got, const std::string &gotEnding)
{
    const std::int32_t middleLat = parent.bounds.southSec + level.blockHeightSec;
    const std::int32_t middleLon = parent.bounds.westSec + level.blockWidthSec;
    const bool columnWrong = want[0] != got[0];
    const bool rowWrong = want[1] != got[1];
    const bool pointNorth = want[1] == 0;
    const bool pointEast = want[0] == 1;
    if (rowWrong && columnWrong) {
        //: %1 is the student's ending ("/SW"), %2 and %4 sides ("south", "west") and %3 and %5
        //: the parallel and the meridian that halve the sheet %6; %7 and %8 the point's sides
        return Message(PLENMARK_TRTEXT("plenmark::Practice", "%1 lies %2 of %3 and %4 of %5, the lines that halve %6, "
                                                             "and the point lies %7 and %8 of them"))
            .Arg(gotEnding)
            .Arg(Side(!pointNorth, true))
            .Arg(AngleText(middleLat, AngleStyle::Reading))
            .Arg(Side(!pointEast, false))
            .Arg(AngleText(middleLon, AngleStyle::Reading))
            .Arg(parent.number)
            .Arg(Side(pointNorth, true))
            .Arg(Side(pointEast, false));
    }
    if (rowWrong) {
        //: %1 is the student's ending ("/SE"), %2 a side ("south"), %3 the parallel that halves the
        //: sheet %4, %5 the point's side
        return Message(PLENMARK_TRTEXT("plenmark::Practice",
                                       "%1 lies %2 of %3, the parallel that halves %4, and the point lies %5 of it"))
            .Arg(gotEnding)
            .Arg(Side(!pointNorth, true))
            .Arg(AngleText(middleLat, AngleStyle::Reading))
            .Arg(parent.number)
            .Arg(Side(pointNorth, true));
    }
    //: %1 is the student's ending ("/NW"), %2 a side ("west"), %3 the meridian that halves the
    //: sheet %4, %5 the point's side
    return Message(PLENMARK_TRTEXT("plenmark::Practice",
                                   "%1 lies %2 of %3, the meridian that halves %4, and the point lies %5 of it"))
        .Arg(gotEnding)
        .Arg(Side(!pointEast, false))
        .Arg(AngleText(middleLon, AngleStyle::Reading))
        .Arg(parent.number)
        .Arg(Side(pointEast, false));
}

// A level below the index sheet: `parent` holds both `want` and the student's `got`.
PartReason BlockReason(const NumberingLevel &level, const Sheet &parent, const Sheet &want, const Sheet &got,
                       Explain explain)
{
    const auto place = [&](const Sheet &sheet) {
        return std::array<int, 2>{(sheet.bounds.westSec - parent.bounds.westSec) / level.blockWidthSec,
                                  (parent.bounds.northSec - sheet.bounds.northSec) / level.blockHeightSec};
    };
    const auto wantPlace = place(want);
    const auto gotPlace = place(got);
    const auto [wantColumn, wantRow] = wantPlace;
    const auto [gotColumn, gotRow] = gotPlace;
    const std::string wantLabel = BlockLabel(level, wantColumn, wantRow);
    const std::string gotLabel = BlockLabel(level, gotColumn, gotRow);
    const std::string scale(level.scaleText);
    const bool reasoning = explain == Explain::Reasoning;
    if (level.kind == LabelKind::Quarter) {
        if (reasoning) {
            return {AnswerFault::WrongQuarter,
                    QuarterReasoning(level, parent, wantPlace, gotPlace, std::string(level.separator) + gotLabel)};
        }
        //: %1 is a quarter ("north-eastern"), %2 a scale, %3 and %4 the right and the wrong ending
        return {AnswerFault::WrongQuarter,
                Message(PLENMARK_TRTEXT("plenmark::Practice",
                                        "the point is in the %1 quarter, so the %2 sheet ends in %3, not %4"))
                    .Arg(QuarterWords(wantLabel))
                    .Arg(scale)
                    .Arg(std::string(level.separator) + wantLabel)
                    .Arg(std::string(level.separator) + gotLabel)};
    }
    if (reasoning) {
        // The count starts from the block in the north-west corner, whichever way it goes.
        TrText pattern;
        if (level.order == LabelOrder::RowByRow) {
            //: %1 and %2 are ordinals ("fourth", "second"), %3 a sheet number, %4 the student's
            //: label, %5 and %6 its ordinals, %7 a scale, %8 the first label ("A", "01")
            pattern = PLENMARK_TRTEXT("plenmark::Practice",
                                      "the point lies in the %1 row and %2 column of %3, and %4 in the %5 row and %6 "
                                      "column: count the %7 blocks row by row from %8 in the north-west");
        } else {
            //: %1 and %2 are ordinals ("fourth", "second"), %3 a sheet number, %4 the student's
            //: label, %5 and %6 its ordinals, %7 a scale, %8 the first label ("A", "01")
            pattern = PLENMARK_TRTEXT("plenmark::Practice",
                                      "the point lies in the %1 row and %2 column of %3, and %4 in the %5 row and %6 "
                                      "column: count the %7 blocks down the columns from %8 in the north-west");
        }
        return {AnswerFault::WrongBlock, Message(pattern)
                                             .Arg(Ordinal(wantRow, Counted::Row))
                                             .Arg(Ordinal(wantColumn, Counted::Column))
                                             .Arg(parent.number)
                                             .Arg(gotLabel)
                                             .Arg(Ordinal(gotRow, Counted::Row))
                                             .Arg(Ordinal(gotColumn, Counted::Column))
                                             .Arg(scale)
                                             .Arg(BlockLabel(level, 0, 0))};
    }
    //: %1 and %2 are ordinals ("fourth", "second"), %3 a sheet number, %4 a scale, %5 and %6
    //: the right and the wrong label
    return {AnswerFault::WrongBlock,
            Message(PLENMARK_TRTEXT("plenmark::Practice",
                                    "the point lies in the %1 row and %2 column of %3, so the %4 block is %5, not %6"))
                .Arg(Ordinal(wantRow, Counted::Row))
                .Arg(Ordinal(wantColumn, Counted::Column))
                .Arg(parent.number)
                .Arg(scale)
                .Arg(wantLabel)
                .Arg(gotLabel)};
}

// The rule for a point on a dividing line of `part`, when the student's sheet lies across
// that line from the right one: a block holds its south and west edges, so a point on a
// dividing parallel belongs to the block north of it, on a dividing meridian to the block
// east of it. Nothing when the point lies on no such line.
std::optional<Message> OnLineRule(const NumberingLevel &part, const Sheet &want, const Sheet &got, std::int32_t latSec,
                                  std::int32_t lonSec)
{
    const bool onParallel = latSec % part.blockHeightSec == 0 && want.bounds.southSec != got.bounds.southSec;
    const bool onMeridian = lonSec % part.blockWidthSec == 0 && want.bounds.westSec != got.bounds.westSec;
    const std::string scale(part.scaleText);
    //: %1 is a latitude, %2 a scale
    Message parallel = Message(PLENMARK_TRTEXT("plenmark::Practice",
                                               "The latitude %1 lies on a parallel that divides the %2 sheets: a "
                                               "point on a dividing parallel belongs to the block north of it."))
                           .Arg(AngleText(latSec, AngleStyle::Reading))
                           .Arg(scale);
    //: %1 is a longitude, %2 a scale
    Message meridian = Message(PLENMARK_TRTEXT("plenmark::Practice",
                                               "The longitude %1 lies on a meridian that divides the %2 sheets: a "
                                               "point on a dividing meridian belongs to the block east of it."))
                           .Arg(AngleText(lonSec, AngleStyle::Reading))
                           .Arg(scale);
    if (onParallel && onMeridian) {
        //: %1 and %2 are the point's latitude and longitude, %3 a scale
        return Message(PLENMARK_TRTEXT("plenmark::Practice",
                                       "The point %1 N %2 E lies on a corner of the %3 sheets: a point on a dividing "
                                       "parallel belongs to the block north of it, on a dividing meridian to the "
                                       "block east of it."))
            .Arg(AngleText(latSec, AngleStyle::Reading))
            .Arg(AngleText(lonSec, AngleStyle::Reading))
            .Arg(scale);
    }
    if (onParallel)
        return parallel;
    if (onMeridian)
        return meridian;
    return std::nullopt;
}

} // namespace

DegMinSec PracticePoint::Latitude() const
{
    return SecondsToDms(latSec);
}

DegMinSec PracticePoint::Longitude() const
{
    return SecondsToDms(lonSec);
}

bool SuitsDifficulty(Series series, Difficulty difficulty, std::int32_t latSec, std::int32_t lonSec)
{
    switch (difficulty) {
    case Difficulty::Easy:
        return ClearAtEveryLevel(series, true, latSec) && ClearAtEveryLevel(series, false, lonSec)
               && latSec % kSecondsPerMinute == 0 && lonSec % kSecondsPerMinute == 0;
    case Difficulty::Normal:
        return true;
    case Difficulty::Hard:
        return NearLineOfSomeLevel(series, latSec, lonSec);
    }
    return false;
}

PracticePoint GeneratePracticePoint(Series series, Difficulty difficulty, std::uint64_t &rngState,
                                    const OnLandTest &onLand)
{
    const bool askLand = series == Series::Open && onLand;
    for (int i = 0; i < kPracticeTries; ++i) {
        const std::optional<Candidate> point = DrawCandidate(series, difficulty, rngState);
        if (!point || PublishedLevels(series, point->latSec, point->lonSec) != static_cast<int>(Levels(series).size()))
            continue;
        if (askLand && !onLand(point->latSec, point->lonSec))
            continue;
        return {point->latSec, point->lonSec, false};
    }
    // 25°19' lies 1°19' into its 4° cell, 19' into its degree and 4' into its 15' block,
    // and 74°19' as far into zone 43 and into old sheet 45's columns; 25°00' is a parallel.
    constexpr std::int32_t kLonSec = 74 * kSecondsPerDegree + 19 * kSecondsPerMinute;
    const std::int32_t latSec = 25 * kSecondsPerDegree + (difficulty == Difficulty::Hard ? 0 : 19 * kSecondsPerMinute);
    return {latSec, kLonSec, true};
}

namespace {

// The check with its fault and its sentence, in English beside the message.
AnswerCheck Checked(AnswerCheck check, AnswerFault fault, Message explanation)
{
    check.fault = fault;
    check.explanation = explanation.English();
    check.explanationMessage = std::move(explanation);
    return check;
}

// A reason that makes a whole sentence: "The point lies ... ."
Message Sentence(Message reason)
{
    //: the end of a sentence; %1 is the sentence
    return Message(PLENMARK_TRTEXT("plenmark::Practice", "%1.")).Arg(std::move(reason).Capitalised());
}

} // namespace

AnswerCheck CheckAnswer(Series series, int level, std::int32_t latSec, std::int32_t lonSec, std::string_view answer,
                        Explain explain)
{
    AnswerCheck check;
    const NumberingLevel *asked = FindLevel(series, level);
    const std::optional<Sheet> expected = asked ? SheetAt(series, level, latSec, lonSec) : std::nullopt;
    if (!expected) {
        Message scale =
            asked ? Message(PLENMARK_TRTEXT("plenmark::Practice", "%1 sheet")).Arg(std::string(asked->scaleText))
                  : Message(PLENMARK_TRTEXT("plenmark::Practice", "sheet of level %1")).Arg(std::to_string(level));
        //: %1 is a series, %2 "1:50,000 sheet", %3 and %4 the point's latitude and longitude
        return Checked(check, AnswerFault::NoSheet,
                       Message(PLENMARK_TRTEXT("plenmark::Practice", "The %1 has no %2 at %3 N %4 E."))
                           .Arg(SeriesTitle(series))
                           .Arg(std::move(scale))
                           .Arg(AngleText(latSec, AngleStyle::Reading))
                           .Arg(AngleText(lonSec, AngleStyle::Reading)));
    }
    check.expected = *expected;

    const std::string_view typed = TrimBlanks(answer);
    DecodeResult decoded = DecodeSheetNumber(typed);
    if (!decoded.sheet) {
        if (typed.empty())
            return Checked(check, AnswerFault::Malformed, Sentence(std::move(decoded.errorMessage)));
        //: %1 is the student's answer, %2 why it names no sheet
        return Checked(check, AnswerFault::Malformed,
                       Message(PLENMARK_TRTEXT("plenmark::Practice", "%1: %2"))
                           .Arg(ShownAnswer(typed))
                           .Arg(std::move(decoded.errorMessage)));
    }
    const Sheet &given = *decoded.sheet;
    if (given.series != series) {
        //: %1 is a sheet number, %2 its series, %3 the series of the exercise
        return Checked(check, AnswerFault::OtherSeries,
                       Message(PLENMARK_TRTEXT("plenmark::Practice",
                                               "%1 is a sheet of the %2; this exercise asks for the %3 number."))
                           .Arg(given.number)
                           .Arg(SeriesTitle(given.series))
                           .Arg(SeriesTitle(series)));
    }
    if (given.level != level) {
        TrText pattern;
        if (Contains(given.bounds, latSec, lonSec)) {
            //: %1 is a sheet number, %2 its scale, %3 the scale the step asks for
            pattern = PLENMARK_TRTEXT("plenmark::Practice", "%1 is a sheet of another scale, %2, and it holds the "
                                                            "point; this step asks for the %3 sheet.");
        } else {
            //: %1 is a sheet number, %2 its scale, %3 the scale the step asks for
            pattern = PLENMARK_TRTEXT("plenmark::Practice", "%1 is a sheet of another scale, %2, and it does not hold "
                                                            "the point; this step asks for the %3 sheet.");
        }
        return Checked(check, AnswerFault::OtherScale,
                       Message(pattern)
                           .Arg(given.number)
                           .Arg(std::string(FindLevel(series, given.level)->scaleText))
                           .Arg(std::string(asked->scaleText)));
    }
    if (given.number == expected->number) {
        return Checked(check, AnswerFault::Right,
                       Message(PLENMARK_TRTEXT("plenmark::Practice", "Right: the %1 sheet is %2."))
                           .Arg(std::string(asked->scaleText))
                           .Arg(expected->number));
    }

    // The levels from the index sheet down to the asked one, along the parents.
    std::array<const NumberingLevel *, kMaxLevels> path{};
    std::size_t depth = 0;
    for (const NumberingLevel *step = asked; step != nullptr && depth < path.size();
         step = step->parent == 0 ? nullptr : FindLevel(series, step->parent))
        path[depth++] = step;

    std::optional<Sheet> parent;
    for (std::size_t i = depth; i-- > 0;) {
        const NumberingLevel &part = *path[i];
        const std::optional<Sheet> want = GridCellAt(series, part.level, latSec, lonSec);
        const std::optional<Sheet> got = GridCellAt(series, part.level, given.bounds.southSec, given.bounds.westSec);
        if (!want || !got)
            break;
        if (want->number == got->number) {
            parent = want;
            continue;
        }
        std::optional<Message> rule = OnLineRule(part, *want, *got, latSec, lonSec);
        const auto withRule = [&rule](Message sentence) {
            return rule ? TwoSentences(std::move(sentence), std::move(*rule)) : std::move(sentence);
        };
        if (!parent) {
            PartReason reason = IndexReason(series, *want, *got, latSec, lonSec, explain);
            return Checked(check, reason.fault, withRule(Sentence(std::move(reason.text))));
        }
        PartReason reason = BlockReason(part, *parent, *want, *got, explain);
        if (part.level == level)
            return Checked(check, reason.fault, withRule(Sentence(std::move(reason.text))));
        //: %1 is a scale, %2 the student's sheet number, %3 why that part is wrong
        return Checked(check, AnswerFault::WrongParent,
                       withRule(Message(PLENMARK_TRTEXT("plenmark::Practice", "The %1 part of %2 is wrong: %3."))
                                    .Arg(std::string(part.scaleText))
                                    .Arg(given.number)
                                    .Arg(std::move(reason.text))));
    }
    // Not reached with the engine's tables: two numbers of one level that differ differ in
    // some part along their parents.
    return Checked(check, AnswerFault::WrongBlock,
                   Message(PLENMARK_TRTEXT("plenmark::Practice", "The %1 sheet is %2, not %3."))
                       .Arg(std::string(asked->scaleText))
                       .Arg(expected->number)
                       .Arg(given.number));
}

} // namespace plenmark
