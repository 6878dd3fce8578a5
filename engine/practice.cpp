// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/practice.h"

#include "engine/convertions.h"
#include "engine/pointparser.h"
#include "engine/sheetdecode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

std::string SeriesTitle(Series series)
{
    return series == Series::Open ? "Open Series" : "Old Series";
}

// An angle as the tutorial's messages write it: 24°25'0".
std::string AngleText(std::int32_t sec)
{
    const DegMinSec angle = SecondsToDms(sec);
    return std::to_string(angle.degrees) + "\xC2\xB0" + std::to_string(angle.minutes) + '\''
           + std::to_string(angle.seconds) + '"';
}

// A sheet edge, as short as it goes: 24°, 24°15', 24°7'30".
std::string EdgeText(std::int32_t sec)
{
    const DegMinSec angle = SecondsToDms(sec);
    if (angle.minutes == 0 && angle.seconds == 0)
        return std::to_string(angle.degrees) + "\xC2\xB0";
    if (angle.seconds == 0)
        return std::to_string(angle.degrees) + "\xC2\xB0" + std::to_string(angle.minutes) + '\'';
    return AngleText(sec);
}

std::string Capitalised(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

std::string Ordinal(int zeroBased)
{
    static constexpr std::array<const char *, 6> words = {"first", "second", "third", "fourth", "fifth", "sixth"};
    if (zeroBased >= 0 && zeroBased < static_cast<int>(words.size()))
        return words[static_cast<std::size_t>(zeroBased)];
    return std::to_string(zeroBased + 1) + "th";
}

// "south-eastern" for "SE".
std::string QuarterWords(std::string_view label)
{
    if (label.size() != 2)
        return std::string(label);
    return std::string(label[0] == 'N' ? "north" : "south") + (label[1] == 'E' ? "-eastern" : "-western");
}

// The student's text in a message: as typed when it is short and holds only what a sheet
// number may hold, otherwise quoted, escaped and cut as error lines quote input.
std::string ShownAnswer(std::string_view text)
{
    bool plain = text.size() <= kShownAnswerLength;
    for (const char c : text) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' '
                             || c == '-' || c == '.' || c == '/';
        plain = plain && allowed;
    }
    return plain ? std::string(text) : QuoteForError(text);
}

// Why one part is wrong, in lower case so that it can follow a colon, and the fault it
// makes at its own level.
struct PartReason {
    AnswerFault fault = AnswerFault::WrongBlock;
    std::string text;
};

// The 1:1,000,000 sheet: `want` holds the point, `got` is the student's.
PartReason IndexReason(Series series, const Sheet &want, const Sheet &got, std::int32_t latSec, std::int32_t lonSec)
{
    if (series == Series::Old) {
        return {AnswerFault::WrongIndexSheet,
                "the point " + AngleText(latSec) + " N " + AngleText(lonSec) + " E lies between "
                    + EdgeText(want.bounds.southSec) + " and " + EdgeText(want.bounds.northSec) + " N and between "
                    + EdgeText(want.bounds.westSec) + " and " + EdgeText(want.bounds.eastSec) + " E, so the "
                    + std::string(FindLevel(series, 1)->scaleText) + " sheet is " + want.number + ", not "
                    + got.number};
    }
    // An Open Series index number is the band letter and then the zone's digits.
    const bool bandWrong = want.number.front() != got.number.front();
    const bool zoneWrong = want.number.substr(1) != got.number.substr(1);
    std::string text;
    if (bandWrong) {
        text = "the latitude " + AngleText(latSec) + " lies between " + EdgeText(want.bounds.southSec) + " and "
               + EdgeText(want.bounds.northSec) + ", so the band letter is " + want.number.front() + ", not "
               + got.number.front();
    }
    if (zoneWrong) {
        text += bandWrong ? "; the" : "the";
        text += " longitude " + AngleText(lonSec) + " lies between " + EdgeText(want.bounds.westSec) + " and "
                + EdgeText(want.bounds.eastSec) + ", so the zone number is " + want.number.substr(1) + ", not "
                + got.number.substr(1);
    }
    return {bandWrong ? AnswerFault::WrongBand : AnswerFault::WrongZone, text};
}

// A level below the index sheet: `parent` holds both `want` and the student's `got`.
PartReason BlockReason(const NumberingLevel &level, const Sheet &parent, const Sheet &want, const Sheet &got)
{
    const auto place = [&](const Sheet &sheet) {
        return std::array<int, 2>{(sheet.bounds.westSec - parent.bounds.westSec) / level.blockWidthSec,
                                  (parent.bounds.northSec - sheet.bounds.northSec) / level.blockHeightSec};
    };
    const auto [wantColumn, wantRow] = place(want);
    const auto [gotColumn, gotRow] = place(got);
    const std::string wantLabel = BlockLabel(level, wantColumn, wantRow);
    const std::string gotLabel = BlockLabel(level, gotColumn, gotRow);
    const std::string scale(level.scaleText);
    if (level.kind == LabelKind::Quarter) {
        return {AnswerFault::WrongQuarter, "the point is in the " + QuarterWords(wantLabel) + " quarter, so the "
                                               + scale + " sheet ends in " + std::string(level.separator) + wantLabel
                                               + ", not " + std::string(level.separator) + gotLabel};
    }
    return {AnswerFault::WrongBlock, "the point lies in the " + Ordinal(wantRow) + " row and " + Ordinal(wantColumn)
                                         + " column of " + parent.number + ", so the " + scale + " block is "
                                         + wantLabel + ", not " + gotLabel};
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
        if (!point || !IsNumbered(series, point->latSec, point->lonSec))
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

AnswerCheck CheckAnswer(Series series, int level, std::int32_t latSec, std::int32_t lonSec, std::string_view answer)
{
    AnswerCheck check;
    const NumberingLevel *asked = FindLevel(series, level);
    const std::optional<Sheet> expected = asked ? SheetAt(series, level, latSec, lonSec) : std::nullopt;
    if (!expected) {
        check.fault = AnswerFault::NoSheet;
        const std::string scale =
            asked ? std::string(asked->scaleText) + " sheet" : "sheet of level " + std::to_string(level);
        check.explanation = "The " + SeriesTitle(series) + " has no " + scale + " at " + AngleText(latSec) + " N "
                            + AngleText(lonSec) + " E.";
        return check;
    }
    check.expected = *expected;

    const std::string_view typed = TrimBlanks(answer);
    const DecodeResult decoded = DecodeSheetNumber(typed);
    if (!decoded.sheet) {
        check.fault = AnswerFault::Malformed;
        check.explanation =
            typed.empty() ? Capitalised(decoded.error) + '.' : ShownAnswer(typed) + ": " + decoded.error;
        return check;
    }
    const Sheet &given = *decoded.sheet;
    if (given.series != series) {
        check.fault = AnswerFault::OtherSeries;
        check.explanation = given.number + " is a sheet of the " + SeriesTitle(given.series)
                            + "; this exercise asks for the " + SeriesTitle(series) + " number.";
        return check;
    }
    if (given.level != level) {
        check.fault = AnswerFault::OtherScale;
        check.explanation = given.number + " is the " + std::string(FindLevel(series, given.level)->scaleText)
                            + " sheet; this step asks for the " + std::string(asked->scaleText) + " sheet.";
        return check;
    }
    if (given.number == expected->number) {
        check.fault = AnswerFault::Right;
        check.explanation = "Right: the " + std::string(asked->scaleText) + " sheet is " + expected->number + '.';
        return check;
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
        const std::optional<Sheet> want = BlockSheetAt(series, part.level, latSec, lonSec);
        const std::optional<Sheet> got = BlockSheetAt(series, part.level, given.bounds.southSec, given.bounds.westSec);
        if (!want || !got)
            break;
        if (want->number == got->number) {
            parent = want;
            continue;
        }
        if (!parent) {
            const PartReason reason = IndexReason(series, *want, *got, latSec, lonSec);
            check.fault = reason.fault;
            check.explanation = Capitalised(reason.text) + '.';
            return check;
        }
        const PartReason reason = BlockReason(part, *parent, *want, *got);
        if (part.level == level) {
            check.fault = reason.fault;
            check.explanation = Capitalised(reason.text) + '.';
        } else {
            check.fault = AnswerFault::WrongParent;
            check.explanation =
                "The " + std::string(part.scaleText) + " part of " + given.number + " is wrong: " + reason.text + '.';
        }
        return check;
    }
    // Not reached with the engine's tables: two numbers of one level that differ differ in
    // some part along their parents.
    check.fault = AnswerFault::WrongBlock;
    check.explanation =
        "The " + std::string(asked->scaleText) + " sheet is " + expected->number + ", not " + given.number + '.';
    return check;
}

} // namespace plenmark
