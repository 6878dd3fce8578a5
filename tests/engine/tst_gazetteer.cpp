// SPDX-License-Identifier: GPL-3.0-or-later
// The gazetteer: what a typed name finds and in what order, the fold every name goes
// through, the places on a sheet and who owns a place on a sheet's edge, how places of
// one name are told apart, and the compiled-in data against its hand tables.
#include "engine/gazetteer.h"
#include "engine/sheetdecode.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <string>
#include <string_view>

using namespace plenmark;

namespace {

// Passes the length along, since a string_view need not end in a null byte. The result is a copy
// that QCOMPARE can print.
QByteArray Bytes(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// The view owns nothing, so the QByteArray must outlive it and stay unchanged. The callers pass
// fetched columns or cells of a table they still hold.
std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The one place of this name and state (or country, abroad).
const Place *FindExactly(std::string_view name, std::string_view where)
{
    // Returns null both when nothing fits and when two places do, so a test that gets a pointer
    // knows the place is unique. Names are compared as stored, without folding: "Raipur" does not
    // find "Rāipur". The pointer leads into Places(), which lets tests compare places by address.
    const Place *found = nullptr;
    for (const Place &place : Places()) {
        if (place.name != name || (place.country == "India" ? place.state : place.country) != where)
            continue;
        if (found != nullptr)
            return nullptr;
        found = &place;
    }
    return found;
}

SheetBounds BoundsOf(std::string_view sheet)
{
    // A number that does not decode gives default bounds instead of an error, so placesOnSheet
    // compares the bounds with known values before using them.
    const DecodeResult decoded = DecodeSheetNumber(sheet);
    return decoded.sheet ? decoded.sheet->bounds : SheetBounds{};
}

// The rows of one of the hand tables in data/places, comments left out.
QList<QList<QByteArray>> HandTable(const char *name)
{
    // A file that cannot be opened gives an empty list. otherNamesResolve and capitalsRankFirst
    // check the number of rows first, as their loops would otherwise pass without testing
    // anything.
    QFile file(QStringLiteral(PLENMARK_DATA_DIR "/places/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QList<QByteArray>> rows;
    // The empty piece after the final newline is skipped along with blank lines. The file is
    // opened without text translation, so a carriage return would stay in a row's last cell.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            rows.append(line.split('\t'));
    return rows;
}

} // namespace

// The slots work on the compiled-in table and on the hand tables read from disk, and keep nothing
// between them. A slot with a namesake ending in _data runs once for each row which that one adds.
class TestGazetteer : public QObject {
    Q_OBJECT

private slots:
    void firstMatch_data();
    void firstMatch();
    void findsNothing_data();
    void findsNothing();
    void matchesComeBestFirst_data();
    void matchesComeBestFirst();
    void placesOfOneNameToldApart();
    void whereAbroad();
    void fold_data();
    void fold();
    void everyNameFoldsToLettersAndDigits();
    void placesOnSheet();
    void placeOnEdgeGoesNorthAndEast();
    void pointsRoundToTheSecond();
    void otherNamesResolve();
    void capitalsRankFirst();
    void keptPlaces();
};

void TestGazetteer::firstMatch_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("state");
    // By the rows below, 0 is a whole name, 1 the beginning of a name and 2 a misspelling. All
    // three are judged after folding, so "  Dehra-Dun. " still counts as 0.
    QTest::addColumn<int>("quality");
    // Stays empty when the place's own name matched. Otherwise it holds the other name in full and
    // as written in the table, so "Bomb" reports "Bombay".
    QTest::addColumn<QByteArray>("otherName");

    QTest::newRow("spaced") << QByteArray("dehra dun") << QByteArray("Dehradun") << QByteArray("Uttarakhand") << 0
                            << QByteArray();
    QTest::newRow("as written") << QByteArray("dehradun") << QByteArray("Dehradun") << QByteArray("Uttarakhand") << 0
                                << QByteArray();
    QTest::newRow("diacritic") << QByteArray("Dehradūn") << QByteArray("Dehradun") << QByteArray("Uttarakhand") << 0
                               << QByteArray();
    QTest::newRow("capitals") << QByteArray("DEHRADUN") << QByteArray("Dehradun") << QByteArray("Uttarakhand") << 0
                              << QByteArray();
    QTest::newRow("blanks around") << QByteArray("  Dehra-Dun. ") << QByteArray("Dehradun") << QByteArray("Uttarakhand")
                                   << 0 << QByteArray();
    QTest::newRow("prefix while typing") << QByteArray("dehr") << QByteArray("Dehradun") << QByteArray("Uttarakhand")
                                         << 1 << QByteArray();
    QTest::newRow("letter dropped") << QByteArray("Dehrdun") << QByteArray("Dehradun") << QByteArray("Uttarakhand") << 2
                                    << QByteArray();
    QTest::newRow("letters swapped") << QByteArray("Dehradnu") << QByteArray("Dehradun") << QByteArray("Uttarakhand")
                                     << 2 << QByteArray();
    QTest::newRow("misspelt prefix while typing")
        << QByteArray("dehrdu") << QByteArray("Dehradun") << QByteArray("Uttarakhand") << 2 << QByteArray();
    // Two allowances meet here: "mussori" lacks one letter of "mussoori", which in turn is only
    // the beginning of "mussoorie".
    QTest::newRow("misspelt, letters missing at the end")
        << QByteArray("Mussori") << QByteArray("Mussoorie") << QByteArray("Uttarakhand") << 2 << QByteArray();
    QTest::newRow("two letters wrong in a long name") << QByteArray("Tiruchirapali") << QByteArray("Tiruchirappalli")
                                                      << QByteArray("Tamil Nadu") << 2 << QByteArray();
    QTest::newRow("other name") << QByteArray("bombay") << QByteArray("Mumbai") << QByteArray("Maharashtra") << 0
                                << QByteArray("Bombay");
    QTest::newRow("other name's prefix") << QByteArray("Bomb") << QByteArray("Mumbai") << QByteArray("Maharashtra") << 1
                                         << QByteArray("Bombay");
    QTest::newRow("other name misspelt") << QByteArray("Calcuta") << QByteArray("Kolkata") << QByteArray("West Bengal")
                                         << 2 << QByteArray("Calcutta");
    QTest::newRow("abroad") << QByteArray("Kathmandu") << QByteArray("Kathmandu") << QByteArray("Bagmati Province") << 0
                            << QByteArray();
    QTest::newRow("a district's seat before the others")
        << QByteArray("udaipur") << QByteArray("Udaipur") << QByteArray("Rajasthan") << 0 << QByteArray();
    // "Raipur" and Uttarakhand's "Rāipur" fold alike and both match as whole names, so sizeRank
    // has to decide, and a capital has rank 0.
    QTest::newRow("a capital before the others")
        << QByteArray("raipur") << QByteArray("Raipur") << QByteArray("Chhattisgarh") << 0 << QByteArray();
}

void TestGazetteer::firstMatch()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, state);
    QFETCH(int, quality);
    QFETCH(QByteArray, otherName);

    const std::vector<PlaceMatch> matches = FindPlaces(View(query));
    // Has to come before front(), which is undefined on an empty vector; QVERIFY leaves the
    // function when it fails.
    QVERIFY(!matches.empty());
    const PlaceMatch &first = matches.front();
    QCOMPARE(Bytes(first.place->name), name);
    QCOMPARE(Bytes(first.place->state), state);
    QCOMPARE(first.quality, quality);
    QCOMPARE(Bytes(first.otherName), otherName);
}

void TestGazetteer::findsNothing_data()
{
    QTest::addColumn<QByteArray>("query");
    // An empty text is the beginning of any name, so without a special case it would match the
    // whole table. Blanks and marks end up the same way, because the fold removes them.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray(" \t  ");
    QTest::newRow("marks only") << QByteArray("-.'’");
    QTest::newRow("garbage letters") << QByteArray("xqzvkw");
    QTest::newRow("Devanagari") << QByteArray("देहरादून");
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x80");
    QTest::newRow("very long") << QByteArray(5000, 'd');
}

void TestGazetteer::findsNothing()
{
    QFETCH(QByteArray, query);
    QVERIFY(FindPlaces(View(query)).empty());
}

void TestGazetteer::matchesComeBestFirst_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("one letter") << QByteArray("r");
    QTest::newRow("prefix") << QByteArray("udai");
    QTest::newRow("misspelling") << QByteArray("udaipr");
    QTest::newRow("whole and prefix") << QByteArray("raipur");
}

void TestGazetteer::matchesComeBestFirst()
{
    QFETCH(QByteArray, query);
    // The limit lies far above the 9426 places that keptPlaces counts (7073 + 2353), so the list
    // is not cut and can serve as the reference for the short one.
    const std::vector<PlaceMatch> all = FindPlaces(View(query), 100000);
    QVERIFY(all.size() > 1);
    const auto key = [](const PlaceMatch &m) {
        // Quality weighs most, then size, then the folded name. The stored name and the state
        // settle ties between names that fold alike, which keeps the order the same from run to
        // run.
        return std::tuple(m.quality, m.place->sizeRank, FoldPlaceName(m.place->name), m.place->name, m.place->state);
    };
    QVERIFY(std::ranges::is_sorted(all, {}, key));
    // Each place once.
    std::vector<const Place *> places;
    for (const PlaceMatch &m : all)
        places.push_back(m.place);
    // Sorting the pointers brings repeats next to each other, where adjacent_find sees them. A
    // place could turn up twice if both its own name and another name of it matched.
    std::ranges::sort(places);
    QVERIFY(std::ranges::adjacent_find(places) == places.end());
    // The limit cuts the same list.
    const std::vector<PlaceMatch> three = FindPlaces(View(query), 3);
    // Expects exactly three, so a query added to the table must have at least three matches.
    QCOMPARE(three.size(), std::size_t{3});
    for (std::size_t i = 0; i < three.size(); ++i)
        QCOMPARE(three[i].place, all[i].place);
}

void TestGazetteer::placesOfOneNameToldApart()
{
    const std::vector<PlaceMatch> matches = FindPlaces("udaipur", 50);
    const auto rajasthan = std::ranges::find_if(matches, [](const PlaceMatch &m) {
        return m.place->name == "Udaipur" && m.place->state == "Rajasthan" && m.place->district == "Udaipur";
    });
    const auto tripura = std::ranges::find_if(
        matches, [](const PlaceMatch &m) { return m.place->name == "Udaipur" && m.place->state == "Tripura"; });
    QVERIFY(rajasthan != matches.end());
    QVERIFY(tripura != matches.end());
    // The iterators come from one vector, so comparing them compares places in the list: the seat
    // of a district stands before its namesake.
    QVERIFY(rajasthan < tripura);
    QCOMPARE(PlaceWhere(*rajasthan->place), std::string("Udaipur, Rajasthan"));
    QCOMPARE(PlaceWhere(*tripura->place), std::string("Gomati, Tripura"));
}

void TestGazetteer::whereAbroad()
{
    const Place *kathmandu = FindExactly("Kathmandu", "Nepal");
    QVERIFY(kathmandu != nullptr);
    // The first part is the district. The first-level division of this place is Bagmati Province,
    // as firstMatch shows, and it is left out when a district is known.
    QCOMPARE(PlaceWhere(*kathmandu), std::string("Kathmandu, Nepal"));
    // No district: the first-level division stands in.
    const Place *thimphu = FindExactly("Thimphu", "Bhutan");
    QVERIFY(thimphu != nullptr);
    QVERIFY(thimphu->district.empty());
    QCOMPARE(PlaceWhere(*thimphu), std::string("Thimphu District, Bhutan"));
    // In India without a district: the state alone.
    const Place *mumbai = FindExactly("Mumbai", "Maharashtra");
    QVERIFY(mumbai != nullptr);
    QCOMPARE(PlaceWhere(*mumbai), std::string("Maharashtra"));
}

void TestGazetteer::fold_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("folded");
    QTest::newRow("blank and macron") << QByteArray("Dehra Dūn") << QByteArray("dehradun");
    QTest::newRow("hyphen, dot, apostrophes")
        << QByteArray("Sri Jayewardenepura-Kotte. O’Neil's ‘x’") << QByteArray("srijayewardenepurakotteoneilsx");
    QTest::newRow("letters with dots below") << QByteArray("Ḩaḍḏ Ṭaṯ ẕ ṅ") << QByteArray("haddtatzn");
    QTest::newRow("cedilla, breve, tilde") << QByteArray("Şaţ Ŭñã ç") << QByteArray("satunac");
    // Here the accents are separate code points after their letters, and they have to vanish as
    // the ready-made accented letters do.
    QTest::newRow("combining marks") << QByteArray("Ka\u0304n\u0303a\u0327") << QByteArray("kana");
    // One letter may become two, so folded text can have more letters than its source.
    QTest::newRow("spelt out") << QByteArray("Straße Æ") << QByteArray("strasseae");
    QTest::newRow("Cyrillic") << QByteArray("Крукети") << QByteArray("kruketi");
    QTest::newRow("digits and brackets") << QByteArray("4 Arm (Kharwali)") << QByteArray("4armkharwali");
    QTest::newRow("Devanagari kept") << QByteArray("देहरादून") << QByteArray("देहरादून");
    // The literals are split because a hex escape takes in all hex digits that follow, and "b" is
    // one. The final byte opens a two-byte UTF-8 sequence that never ends, so the fold must cope
    // with text that stops in the middle of a character.
    QTest::newRow("bad bytes kept") << QByteArray("a\xff"
                                                  "b\xc3")
                                    << QByteArray("a\xff"
                                                  "b\xc3");
}

void TestGazetteer::fold()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, folded);
    QCOMPARE(Bytes(FoldPlaceName(View(text))), folded);
}

void TestGazetteer::everyNameFoldsToLettersAndDigits()
{
    // An empty fold fails too, since no query could find such a name. The ranges are written out
    // because isalnum depends on the locale and is undefined for negative char values.
    const auto plain = [](std::string_view name) {
        const std::string folded = FoldPlaceName(name);
        return !folded.empty()
               && std::ranges::all_of(folded, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
    };
    for (const Place &place : Places())
        QVERIFY2(plain(place.name), place.name.data());
    for (const QList<QByteArray> &row : HandTable("other-names.tsv"))
        QVERIFY2(plain(View(row.front())), row.front().constData());
}

void TestGazetteer::placesOnSheet()
{
    const SheetBounds sheet = BoundsOf("53J/3");
    // The order is south, west, north, east: 30°15' N, 78° E, 30°30' N, 78°15' E.
    QCOMPARE(sheet, (SheetBounds{108900, 280800, 109800, 281700}));
    const std::vector<const Place *> on = PlacesOn(sheet);
    QVERIFY(!on.empty());
    QCOMPARE(Bytes(on.front()->name), QByteArray("Dehradun"));
    for (const char *name : {"Mussoorie", "Rāipur", "Clement Town"})
        QVERIFY2(std::ranges::any_of(on, [&](const Place *p) { return p->name == name && p->state == "Uttarakhand"; }),
                 name);
    QVERIFY(std::ranges::is_sorted(on, {}, &Place::sizeRank));
    // Exactly the places inside, each once.
    std::size_t inside = 0;
    // Counts over the whole table without PlacesOn. Together with the check of each returned place
    // below, equal counts show that none was left out, as long as none repeats.
    for (const Place &place : Places())
        inside += Contains(sheet, place.latSec, place.lonSec) ? 1 : 0;
    QCOMPARE(on.size(), inside);
    for (const Place *place : on)
        QVERIFY(Contains(sheet, place->latSec, place->lonSec));
    // A 1:1,000,000 sheet holds many, largest first; the open sea none.
    const std::vector<const Place *> million = PlacesOn(BoundsOf("G43"));
    QVERIFY(million.size() > 100);
    QVERIFY(std::ranges::is_sorted(million, {}, &Place::sizeRank));
    QVERIFY(PlacesOn(SheetBounds{10 * 3600, 66 * 3600, 11 * 3600, 67 * 3600}).empty());
}

void TestGazetteer::placeOnEdgeGoesNorthAndEast()
{
    const Place *dehradun = FindExactly("Dehradun", "Uttarakhand");
    QVERIFY(dehradun != nullptr);
    // Compares addresses, which works because PlacesOn and FindExactly both point into the one
    // table.
    const auto holds = [&](const SheetBounds &bounds) {
        const std::vector<const Place *> on = PlacesOn(bounds);
        return std::ranges::find(on, dehradun) != on.end();
    };
    const std::int32_t lat = dehradun->latSec;
    const std::int32_t lon = dehradun->lonSec;
    // The bounds are built from the place's own coordinates so that it lies exactly on an edge.
    // South and west edges belong to a sheet, north and east edges do not, so a place on a line
    // shared by two sheets is listed on one of them.
    QVERIFY(holds({lat, lon - 900, lat + 900, lon + 900}));  // on the south edge: in
    QVERIFY(!holds({lat - 900, lon - 900, lat, lon + 900})); // on the north edge: out
    QVERIFY(holds({lat - 900, lon, lat + 900, lon + 900}));  // on the west edge: in
    QVERIFY(!holds({lat - 900, lon - 900, lat + 900, lon})); // on the east edge: out
}

void TestGazetteer::pointsRoundToTheSecond()
{
    const Place *dehradun = FindExactly("Dehradun", "Uttarakhand");
    QVERIFY(dehradun != nullptr);
    // 30.32443, 78.03392: 30°19'27.948" and 78°2'2.112".
    QCOMPARE(dehradun->latSec, 30 * 3600 + 19 * 60 + 28);
    QCOMPARE(dehradun->lonSec, 78 * 3600 + 2 * 60 + 2);
    // 25.30125 N is 91084.5 seconds exactly: a half goes up.
    const Place *maibong = FindExactly("Maibong", "Assam");
    QVERIFY(maibong != nullptr);
    // Rounding a half to the even neighbour would give 91084, so this place tells the two rules
    // apart.
    QCOMPARE(maibong->latSec, 91085);
}

void TestGazetteer::otherNamesResolve()
{
    const QList<QList<QByteArray>> rows = HandTable("other-names.tsv");
    QVERIFY(rows.size() >= 27);
    for (const QList<QByteArray> &row : rows) {
        QCOMPARE(row.size(), 3);
        // With a limit of 1 the other name must lead to its place first, ahead of places whose own
        // names resemble it.
        const std::vector<PlaceMatch> matches = FindPlaces(View(row[0]), 1);
        QVERIFY2(!matches.empty(), row[0].constData());
        QCOMPARE(Bytes(matches.front().otherName), row[0]);
        QCOMPARE(Bytes(matches.front().place->name), row[1]);
        QCOMPARE(Bytes(matches.front().place->state), row[2]);
        QCOMPARE(matches.front().quality, 0);
    }
}

void TestGazetteer::capitalsRankFirst()
{
    const QList<QList<QByteArray>> rows = HandTable("capitals.tsv");
    QVERIFY(!rows.isEmpty());
    for (const QList<QByteArray> &row : rows) {
        const Place *capital = FindExactly(View(row[0]), View(row[1]));
        QVERIFY2(capital != nullptr, row[0].constData());
        QCOMPARE(capital->sizeRank, std::uint8_t{0});
    }
    // The loop shows that each row's place has rank 0; the equal count shows that no place outside
    // the table has it.
    const auto capitals = std::ranges::count(Places(), std::uint8_t{0}, &Place::sizeRank);
    QCOMPARE(static_cast<qsizetype>(capitals), rows.size());
    // A place that bears its district's name, also with the word "District" after it;
    // and one that does not.
    const auto rankOf = [](std::string_view name, std::string_view state) {
        const Place *place = FindExactly(name, state);
        return place ? int{place->sizeRank} : -1;
    };
    QCOMPARE(rankOf("Thrissur", "Kerala"), 1);
    QCOMPARE(rankOf("Faridabad", "Haryana"), 1);
    QCOMPARE(rankOf("Mussoorie", "Uttarakhand"), 2);
    const auto seat =
        std::ranges::find_if(Places(), [](const Place &p) { return p.name == "Udaipur" && p.district == "Udaipur"; });
    QVERIFY(seat != Places().end());
    QCOMPARE(seat->sizeRank, std::uint8_t{1});
}

void TestGazetteer::keptPlaces()
{
    const std::span<const Place> places = Places();
    // Places() must give the same array at each call, because other tests keep pointers into it
    // and compare them by address.
    QCOMPARE(places.data(), Places().data());
    const auto india = std::ranges::count(places, std::string_view("India"), &Place::country);
    // The counts of 7073, 44 and 2353 describe the compiled-in data, so they have to be updated
    // whenever places are added or dropped.
    QCOMPARE(india, 7073);
    const auto noDistrict =
        std::ranges::count_if(places, [](const Place &p) { return p.country == "India" && p.district.empty(); });
    QCOMPARE(noDistrict, 44);
    QCOMPARE(places.size() - static_cast<std::size_t>(india), std::size_t{2353});
    for (const Place &place : places) {
        QVERIFY(!place.country.empty());
        // Reads as "in India implies a state". PlaceWhere falls back on the state when the
        // district is missing, and would have nothing to show without it.
        QVERIFY(place.country != "India" || !place.state.empty());
    }
    QVERIFY(std::ranges::is_sorted(places, {}, &Place::sizeRank));
}

QTEST_APPLESS_MAIN(TestGazetteer)
#include "tst_gazetteer.moc"
