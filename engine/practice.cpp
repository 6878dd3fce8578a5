// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/practice.h"

#include "engine/convertions.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace plenmark {

namespace {

// Draws an Easy coordinate at most this many times before the whole point is drawn again.
constexpr int kAxisTries = 256;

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

} // namespace plenmark
