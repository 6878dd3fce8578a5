// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gazetteer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

namespace plenmark {

namespace detail {
// The bytes of data/places/places.tsv, compiled in by cmake/EmbedPlaces.cmake.
extern const unsigned char kPlacesData[];
extern const std::size_t kPlacesDataSize;
} // namespace detail

namespace {

// One name a place is found by: its own, or another English name for it.
struct Entry {
    std::string folded;
    std::uint64_t letters = 0;  // LetterSet(folded)
    std::uint32_t place = 0;    // index into Gazetteer::places
    std::string_view otherName; // empty for the place's own name
};

struct Gazetteer {
    std::vector<Place> places; // largest first
    std::vector<Entry> entries;
};

// The letters and digits a folded text holds, one bit each; any other byte (a folded
// name has none) sets the top bit.
std::uint64_t LetterSet(std::string_view folded)
{
    std::uint64_t set = 0;
    for (const char c : folded) {
        if (c >= 'a' && c <= 'z')
            set |= std::uint64_t{1} << static_cast<unsigned>(c - 'a');
        else if (c >= '0' && c <= '9')
            set |= std::uint64_t{1} << static_cast<unsigned>(26 + c - '0');
        else
            set |= std::uint64_t{1} << 63u;
    }
    return set;
}

// The compiled-in data is checked by the tests; a row that does not read is a fault of
// the build, not of any input, and stops the program with the row.
[[noreturn]] void BadData(std::string_view line)
{
    std::fprintf(stderr, "plenmark: the compiled-in gazetteer has a bad row: \"%.*s\"\n",
                 static_cast<int>(std::min<std::size_t>(line.size(), 200)), line.data());
    std::abort();
}

std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

std::size_t ReadIndex(std::string_view text, std::string_view line)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        BadData(line);
    return value;
}

// Decimal degrees as the gazetteer writes them ("30.32443", at most five decimals) to
// the nearest second, halves up, in exact integer arithmetic.
std::int32_t ReadSeconds(std::string_view text, std::string_view line)
{
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 3 || fraction.size() > 5 || (dot != std::string_view::npos && fraction.empty()))
        BadData(line);
    std::int64_t units = 0; // hundred-thousandths of a degree
    for (const char c : whole) {
        if (c < '0' || c > '9')
            BadData(line);
        units = units * 10 + (c - '0');
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const char c = i < fraction.size() ? fraction[i] : '0';
        if (c < '0' || c > '9')
            BadData(line);
        units = units * 10 + (c - '0');
    }
    return static_cast<std::int32_t>((units * 3600 * 2 + 100000) / 200000);
}

struct Area {
    std::string_view country, state, district;
};

struct LoadedPlace {
    Place place;
    std::size_t area = 0;
    std::string folded;
};

Gazetteer Load()
{
    const std::string_view data(reinterpret_cast<const char *>(detail::kPlacesData), detail::kPlacesDataSize);
    enum class Section { None, Regions, Areas, Places, OtherNames } section = Section::None;
    std::vector<std::string_view> regions;
    std::vector<Area> areas;
    std::vector<LoadedPlace> loaded;
    struct OtherName {
        std::string_view other, name;
        std::size_t area;
    };
    std::vector<OtherName> otherNames;

    const auto region = [&](std::string_view field, std::string_view line) {
        if (field.empty())
            return std::string_view();
        const std::size_t id = ReadIndex(field, line);
        if (id >= regions.size())
            BadData(line);
        return regions[id];
    };

    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos)
            end = data.size();
        const std::string_view line = data.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> fields = SplitTabs(line);
        if (line.front() == '@') {
            const std::string_view name = fields.front();
            if (name == "@regions")
                section = Section::Regions;
            else if (name == "@areas")
                section = Section::Areas;
            else if (name == "@places")
                section = Section::Places;
            else if (name == "@othernames")
                section = Section::OtherNames;
            else
                BadData(line);
            continue;
        }
        switch (section) {
        case Section::None:
            BadData(line);
        case Section::Regions:
            if (fields.size() != 2 || ReadIndex(fields[0], line) != regions.size() || fields[1].empty())
                BadData(line);
            regions.push_back(fields[1]);
            break;
        case Section::Areas:
            if (fields.size() != 4 || ReadIndex(fields[0], line) != areas.size() || fields[1].empty())
                BadData(line);
            areas.push_back({region(fields[1], line), region(fields[2], line), region(fields[3], line)});
            break;
        case Section::Places: {
            if (fields.size() != 5 || fields[0].empty() || fields[4].size() != 1 || fields[4][0] < '0'
                || fields[4][0] > '2')
                BadData(line);
            const std::size_t area = ReadIndex(fields[3], line);
            if (area >= areas.size())
                BadData(line);
            Place place;
            place.name = fields[0];
            place.country = areas[area].country;
            place.state = areas[area].state;
            place.district = areas[area].district;
            place.latSec = ReadSeconds(fields[1], line);
            place.lonSec = ReadSeconds(fields[2], line);
            place.sizeRank = static_cast<std::uint8_t>(fields[4][0] - '0');
            loaded.push_back({place, area, FoldPlaceName(place.name)});
            break;
        }
        case Section::OtherNames:
            if (fields.size() != 3 || fields[0].empty())
                BadData(line);
            otherNames.push_back({fields[0], fields[1], ReadIndex(fields[2], line)});
            break;
        }
    }

    // Largest first: size rank, then name (folded, then as written), state, and the rest
    // only so that the order is total.
    std::ranges::sort(loaded, {}, [](const LoadedPlace &p) {
        return std::tie(p.place.sizeRank, p.folded, p.place.name, p.place.state, p.place.district, p.place.country,
                        p.place.latSec, p.place.lonSec);
    });

    Gazetteer gazetteer;
    gazetteer.places.reserve(loaded.size());
    gazetteer.entries.reserve(loaded.size() + otherNames.size());
    for (LoadedPlace &p : loaded) {
        const std::uint64_t letters = LetterSet(p.folded);
        gazetteer.entries.push_back(
            {std::move(p.folded), letters, static_cast<std::uint32_t>(gazetteer.places.size()), {}});
        gazetteer.places.push_back(p.place);
    }
    for (const OtherName &other : otherNames) {
        const auto found = std::ranges::find_if(
            loaded, [&](const LoadedPlace &p) { return p.area == other.area && p.place.name == other.name; });
        if (found == loaded.end())
            BadData(other.other);
        std::string folded = FoldPlaceName(other.other);
        const std::uint64_t letters = LetterSet(folded);
        gazetteer.entries.push_back(
            {std::move(folded), letters, static_cast<std::uint32_t>(found - loaded.begin()), other.other});
    }
    return gazetteer;
}

const Gazetteer &TheGazetteer()
{
    static const Gazetteer gazetteer = Load();
    return gazetteer;
}

// The longest folded query searched for misspellings; longer ones match whole names and
// prefixes only (no place name folds to more than 60 letters).
constexpr std::size_t kMaxFuzzyQuery = 64;

// Whether `query` (m letters) lies within `budget` edits of some prefix of `name` that
// is at least m - budget long, the name itself included: the optimal string alignment
// distance (insertions, deletions, substitutions and swaps of neighbours), computed in
// the band |i - j| <= budget and given up as soon as a whole row of the band exceeds it.
bool WithinEditsOfPrefix(std::string_view query, std::string_view name, int budget)
{
    constexpr int kFar = 1000;
    const int m = static_cast<int>(query.size());
    const int n = std::min(static_cast<int>(name.size()), m + budget);
    if (n < m - budget)
        return false;
    // Left unset: every cell read is written first (the band and the cells either side of it).
    std::array<std::array<int, kMaxFuzzyQuery + 8>, 3> rows; // NOLINT(cppcoreguidelines-pro-type-member-init)
    // rows[i % 3] holds row i; cells outside the band read as far.
    const auto fill = [&](std::array<int, kMaxFuzzyQuery + 8> &row, int from, int to) {
        for (int j = std::max(0, from); j <= std::min(n, to); ++j)
            row[static_cast<std::size_t>(j)] = kFar;
    };
    fill(rows[0], 0, budget + 1);
    for (int j = 0; j <= std::min(n, budget); ++j)
        rows[0][static_cast<std::size_t>(j)] = j;
    for (int i = 1; i <= m; ++i) {
        auto &cur = rows[static_cast<std::size_t>(i % 3)];
        const auto &prev = rows[static_cast<std::size_t>((i - 1) % 3)];
        const auto &prev2 = rows[static_cast<std::size_t>((i + 1) % 3)];
        const int lo = std::max(0, i - budget);
        const int hi = std::min(n, i + budget);
        fill(cur, lo - 1, hi + 1);
        int rowMin = kFar;
        for (int j = lo; j <= hi; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            int d = 0;
            if (j == 0) {
                d = i;
            } else {
                const char q = query[static_cast<std::size_t>(i - 1)];
                const char c = name[uj - 1];
                d = std::min({prev[uj] + 1, cur[uj - 1] + 1, prev[uj - 1] + (q == c ? 0 : 1)});
                if (i > 1 && j > 1 && q == name[uj - 2] && query[static_cast<std::size_t>(i - 2)] == c)
                    d = std::min(d, prev2[uj - 2] + 1);
            }
            cur[uj] = d;
            rowMin = std::min(rowMin, d);
        }
        if (rowMin > budget)
            return false;
    }
    const auto &last = rows[static_cast<std::size_t>(m % 3)];
    for (int j = std::max(0, m - budget); j <= n; ++j)
        if (last[static_cast<std::size_t>(j)] <= budget)
            return true;
    return false;
}

constexpr int kNoMatch = 3;

// How well a name (folded, with its letter set) matches the folded query. A letter of
// the query that the name lacks costs an edit wherever it stands, so a name that lacks
// more different letters of the query than the budget allows is passed over at once.
int MatchQuality(std::string_view query, std::uint64_t queryLetters, const Entry &entry, int budget)
{
    if (entry.folded.starts_with(query))
        return entry.folded.size() == query.size() ? 0 : 1;
    if (budget > 0 && std::popcount(queryLetters & ~entry.letters) <= budget
        && WithinEditsOfPrefix(query, entry.folded, budget))
        return 2;
    return kNoMatch;
}

} // namespace

std::span<const Place> Places()
{
    return TheGazetteer().places;
}

std::vector<PlaceMatch> FindPlaces(std::string_view query, std::size_t limit)
{
    const std::string folded = FoldPlaceName(query);
    if (folded.empty() || limit == 0)
        return {};
    int budget = 0;
    if (folded.size() <= kMaxFuzzyQuery)
        budget = folded.size() >= 8 ? 2 : folded.size() >= 4 ? 1 : 0;

    const std::uint64_t queryLetters = LetterSet(folded);
    const Gazetteer &gazetteer = TheGazetteer();
    struct Best {
        int quality = kNoMatch;
        std::string_view otherName;
    };
    std::vector<Best> best(gazetteer.places.size());
    std::vector<std::uint32_t> found;
    for (const Entry &entry : gazetteer.entries) {
        const int quality = MatchQuality(folded, queryLetters, entry, budget);
        Best &held = best[entry.place];
        if (quality >= held.quality)
            continue; // on a tie the place's own name, which comes first, stays
        if (held.quality == kNoMatch)
            found.push_back(entry.place);
        held = {quality, entry.otherName};
    }
    // Places are stored largest first, so their index orders them within a quality.
    const auto order = [&](std::uint32_t a, std::uint32_t b) {
        return std::tie(best[a].quality, a) < std::tie(best[b].quality, b);
    };
    const std::size_t count = std::min(limit, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(), order);
    std::vector<PlaceMatch> matches;
    matches.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        matches.push_back({&gazetteer.places[found[i]], best[found[i]].otherName, best[found[i]].quality});
    return matches;
}

std::vector<const Place *> PlacesOn(const SheetBounds &bounds)
{
    std::vector<const Place *> on;
    for (const Place &place : Places())
        if (Contains(bounds, place.latSec, place.lonSec))
            on.push_back(&place);
    return on;
}

std::string PlaceWhere(const Place &place)
{
    std::string where;
    const auto add = [&where](std::string_view part) {
        if (part.empty())
            return;
        if (!where.empty())
            where += ", ";
        where += part;
    };
    if (place.country == "India") {
        add(place.district);
        add(place.state);
    } else {
        add(place.district.empty() ? place.state : place.district);
        add(place.country);
    }
    return where;
}

} // namespace plenmark
