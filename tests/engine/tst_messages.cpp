// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's messages as the program shows them: in English exactly as the engine
// words them, and in Hindi with every argument in its place, no placeholder left over
// and no English word left untranslated, over the practice answers of seeded points and
// every kind of decode and coordinate error.
#include "engine/message.h"
#include "engine/pointparser.h"
#include "engine/practice.h"
#include "engine/sheetdecode.h"
#include "engine/sheetrelations.h"
#include "i18n/language.h"
#include "i18n/message.h"

#include <QRegularExpression>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

using namespace plenmark;

// Checks that a Message from the engine turns into the right words in both program languages.
// ManyMessages gathers a broad sweep, which one test compares with the engine's own English and
// another searches for leftovers in Hindi, while a table of worked cases pins full Hindi
// sentences. A message is made first and worded later by Translated, under the language
// InstallLanguage last set, so the language is shared state that cleanup puts back. The metatype
// declaration lets a Message be a column of test data.
Q_DECLARE_METATYPE(plenmark::Message)

namespace {

constexpr std::int32_t kLatSec = 24 * 3600 + 25 * 60; // 24°25' N
constexpr std::int32_t kLonSec = 73 * 3600 + 25 * 60; // 73°25' E

// Pass only text that is meant to fail: the parse result and the angle are dropped, so nothing
// tells the caller whether an error was written.
Message CoordinateError(const char *text, Axis axis)
{
    DegMinSec angle;
    Message error;
    ParseCoordinate(text, axis, angle, error);
    return error;
}

// Every message the sweeps look at: the practice answers around seeded points of both
// series at every level (neighbours, other scales, the other series, nothing typed, a
// level the series lacks), decode errors of each kind and coordinate errors of each kind.
std::vector<Message> ManyMessages()
{
    std::vector<Message> messages;
    for (const Series series : {Series::Open, Series::Old}) {
        const Series other = series == Series::Open ? Series::Old : Series::Open;
        std::uint64_t state = 7;
        for (int i = 0; i < 12; ++i) {
            const PracticePoint point = GeneratePracticePoint(series, Difficulty::Hard, state, {});
            const auto levels = Levels(series);
            for (const NumberingLevel &level : levels) {
                std::vector<std::string> answers = {"", "G43Z", "53F/7/NE/9"};
                if (const auto right = SheetAt(series, level.level, point.latSec, point.lonSec)) {
                    answers.push_back(right->number);
                    for (const auto &neighbour : Neighbours(*right)) {
                        if (neighbour)
                            answers.push_back(neighbour->number);
                    }
                }
                // At level 1 this asks for levels 1 and 0, and 0 names no level, so the test on
                // the result is needed. At level 2 both entries are 1 and the answer is merely
                // checked twice.
                for (const int coarser : {1, level.level - 1}) {
                    if (const auto sheet = SheetAt(series, coarser, point.latSec, point.lonSec))
                        answers.push_back(sheet->number);
                }
                // Level 2 is 1:250,000 in both series, so at that level the answer has the right
                // scale but the wrong numbering.
                if (const auto sheet = SheetAt(other, 2, point.latSec, point.lonSec))
                    answers.push_back(sheet->number);
                for (const std::string &answer : answers) {
                    for (const Explain explain : {Explain::WithAnswer, Explain::Reasoning})
                        messages.push_back(CheckAnswer(series, level.level, point.latSec, point.lonSec, answer, explain)
                                               .explanationMessage);
                }
            }
            // Open has six levels and old has five, so level 9 asks either of them for a sheet it
            // cannot name.
            messages.push_back(CheckAnswer(series, 9, point.latSec, point.lonSec, "G43").explanationMessage);
        }
    }
    // The numbers fail at different stages: bad characters, stray hyphens, block numbers past 16
    // or 25, a quarter that is no quarter, a part after the last level, and sheets such as 36A and
    // C42 that are well formed but not numbered.
    for (const char *number : {"", "G4$3", "-G43", "G43-", "G99", "G43T07-9", "G43Z", "G43T99", "G43T07/NX",
                               "G43T07I09/1", "46A/NE/1", "36A", "1234567", "C42", "G", "G43T07I99"})
        messages.push_back(DecodeSheetNumber(number).errorMessage);
    // The last text is below 90° as typed, but 89.99999999 × 3600 is 323,999.999964 seconds, which
    // rounds to 324,000, exactly 90°.
    for (const char *text : {"", "-24", "24:0", "a:0:0", "90:0:0", "24:60:0", "24:0:60", "24x", "90", "89.99999999"})
        messages.push_back(CoordinateError(text, Axis::Latitude));
    messages.push_back(CoordinateError("179.9999999", Axis::Longitude));
    // Cut to its start, with its length after it.
    messages.push_back(CoordinateError(std::string(70, '7').c_str(), Axis::Longitude));
    messages.push_back(CheckAnswer(Series::Open, 2, kLatSec, kLonSec, std::string(70, '%')).explanationMessage);
    // Points on dividing lines, and on a corner, answered from across the line.
    for (const char *answer : {"G43T", "G43N", "H43", "G43T07"}) {
        for (const Explain explain : {Explain::WithAnswer, Explain::Reasoning}) {
            // 25° N belongs to the row north of it, so the point is in G43N, and the answer G43T
            // lies just south of the line.
            messages.push_back(CheckAnswer(Series::Open, 2, 25 * 3600, kLonSec, answer, explain).explanationMessage);
            messages.push_back(CheckAnswer(Series::Open, 2, kLatSec, 74 * 3600, answer, explain).explanationMessage);
            // Four 1:50,000 blocks meet at 24°30′ N 73°30′ E. The point belongs to G43T10,
            // north-east of it, and touches G43T07 only at that block's north-east corner.
            messages.push_back(
                CheckAnswer(Series::Open, 3, 24 * 3600 + 1800, 73 * 3600 + 1800, answer, explain).explanationMessage);
        }
    }
    DegMinSec latitude;
    DegMinSec longitude;
    Message lineError;
    ParsePointLine("24:25:0", latitude, longitude, lineError);
    messages.push_back(lineError);
    // Read as south, west, north, east, the box is 30° each way; at 36″ a block that is 3,000 by
    // 3,000, nine million cells at the finest level.
    messages.push_back(SheetsInBox(Series::Open, 6, {0, 60 * 3600, 30 * 3600, 90 * 3600}).errorMessage);
    return messages;
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void englishIsTheEngines();
    void hindi_data();
    void hindi();
    void hindiLeavesNoEnglish();
};

// A failed QVERIFY or QCOMPARE returns from the test at once, so a reset at the end of a test
// could be skipped; here it runs either way.
void TestMessages::cleanup()
{
    InstallLanguage(Language::English);
}

// Shown with no translation installed, each message reads exactly as the engine's English.
void TestMessages::englishIsTheEngines()
{
    QVERIFY(InstallLanguage(Language::English));
    for (const Message &message : ManyMessages()) {
        QVERIFY(!message.IsLiteral());
        QCOMPARE(Translated(message), QString::fromStdString(message.English()));
    }
}

// The messages are built before hindi() installs the language, so a right result also shows that a
// message keeps its arguments and leaves the wording to Translated.
void TestMessages::hindi_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("expected");

    // With six blocks to a row, T is index 19 = 3 × 6 + 1: fourth row, second column. The Hindi
    // words for row and column differ in gender, so the two ordinals need different endings.
    QTest::newRow("block: a row and a column, feminine and masculine")
        << CheckAnswer(Series::Open, 2, kLatSec, kLonSec, "G43S").explanationMessage
        << QStringLiteral("बिंदु G43 की चौथी पंक्ति और दूसरे स्तंभ में है, इसलिए 1:250,000 खंड T है, S नहीं।");
    QTest::newRow("wrong parent: the reason inside the sentence")
        << CheckAnswer(Series::Open, 3, kLatSec, kLonSec, "G43S07").explanationMessage
        << QStringLiteral("G43S07 का 1:250,000 वाला भाग गलत है: बिंदु G43 की चौथी पंक्ति और दूसरे स्तंभ में है, "
                          "इसलिए 1:250,000 खंड T है, S नहीं।");
    // Block 07 spans 24°15′ to 24°30′ N and 73°15′ to 73°30′ E; the point at 25′ is past the
    // 22′30″ middle both ways, hence NE.
    QTest::newRow("quarter") << CheckAnswer(Series::Open, 4, kLatSec, kLonSec, "G43T07/SE").explanationMessage
                             << QStringLiteral(
                                    "बिंदु उत्तर-पूर्वी चतुर्थांश में है, इसलिए 1:25,000 शीट के अंत में /NE आता है, /SE नहीं।");
    QTest::newRow("band and zone both wrong")
        << CheckAnswer(Series::Open, 1, kLatSec, kLonSec, "H44").explanationMessage
        << QStringLiteral("अक्षांश 24°25′0″, 24° और 28° के बीच है, इसलिए पट्टी का अक्षर G है, H नहीं; देशांतर "
                          "73°25′0″, 72° और 78° के बीच है, इसलिए मंडल संख्या 43 है, 44 नहीं।");
    QTest::newRow("first wrong answer: where both blocks lie")
        << CheckAnswer(Series::Open, 2, kLatSec, kLonSec, "G43S", Explain::Reasoning).explanationMessage
        << QStringLiteral("बिंदु G43 की चौथी पंक्ति और दूसरे स्तंभ में है, और S चौथी पंक्ति और पहले स्तंभ में: "
                          "1:250,000 खंडों को उत्तर-पश्चिम में A से आरंभ करके पंक्ति-दर-पंक्ति गिनें।");
    QTest::newRow("first wrong answer: the halving parallel")
        << CheckAnswer(Series::Open, 4, kLatSec, kLonSec, "G43T07/SE", Explain::Reasoning).explanationMessage
        << QStringLiteral("/SE, G43T07 को आधा करने वाले अक्षांश 24°22′30″ के दक्षिण में है, और बिंदु उसके उत्तर में "
                          "है।");
    QTest::newRow("a point on a dividing parallel")
        << CheckAnswer(Series::Open, 2, 25 * 3600, kLonSec, "G43T", Explain::Reasoning).explanationMessage
        << QStringLiteral("बिंदु G43 की तीसरी पंक्ति और दूसरे स्तंभ में है, और T चौथी पंक्ति और दूसरे स्तंभ में: "
                          "1:250,000 खंडों को उत्तर-पश्चिम में A से आरंभ करके पंक्ति-दर-पंक्ति गिनें। अक्षांश 25°0′0″, "
                          "1:250,000 शीटों को बाँटने वाला अक्षांश है: बाँटने वाले अक्षांश पर स्थित बिंदु उसके उत्तर "
                          "वाले खंड का होता है।");
    QTest::newRow("a sheet of another scale")
        << CheckAnswer(Series::Open, 3, kLatSec, kLonSec, "J43A").explanationMessage
        << QStringLiteral("J43A दूसरी मापनी (1:250,000) की शीट है, और बिंदु इसमें नहीं आता; इस चरण में 1:50,000 शीट "
                          "पूछी गई है।");
    QTest::newRow("no sheet: the point after the series")
        << CheckAnswer(Series::Open, 9, kLatSec, kLonSec, "G43").explanationMessage
        << QStringLiteral("24°25′0″ N 73°25′0″ E पर ओपन सीरीज़ की कोई स्तर 9 की शीट नहीं है।");
    QTest::newRow("decode: what follows a 1:50,000 block")
        << DecodeSheetNumber("G43T07-9").errorMessage
        << QStringLiteral("1:50,000 खंड के बाद 1:25,000 चतुर्थांश (NW, NE, SW या SE) या 1:10,000 खंड (A से Y तक का "
                          "कोई अक्षर) आता है");
    QTest::newRow("decode: a sheet the old series lacks")
        << DecodeSheetNumber("36A").errorMessage << QStringLiteral("पुरानी शृंखला में 1:1,000,000 शीट 36 नहीं है");
    QTest::newRow("decode: an Open Series sheet not over India")
        << DecodeSheetNumber("C42").errorMessage
        << QStringLiteral("ओपन सीरीज़ की 1:1,000,000 शीट C42 भारत के क्षेत्र में नहीं आती");
    QTest::newRow("coordinate: minutes") << CoordinateError("24:61:0", Axis::Latitude)
                                         << QStringLiteral("अक्षांश \"24:61:0\": मिनट 0 से 59 तक होने चाहिए");
    // 179.9999999° is 647,999.99964 seconds and rounds to 648,000, or 180°. The range error
    // becomes part of the rounding note, which in turn stands inside the message that quotes the
    // text.
    QTest::newRow("coordinate: a reason inside a reason")
        << CoordinateError("179.9999999", Axis::Longitude)
        << QStringLiteral("देशांतर \"179.9999999\": पूर्णांकन से 180 अंश हो जाता है; 180 अंश से कम होना चाहिए");
    // A placeholder that comes with the student's text is not filled again.
    QTest::newRow("quoted input holding a placeholder")
        << CheckAnswer(Series::Open, 2, kLatSec, kLonSec, "%1%2").explanationMessage
        << QStringLiteral("\"%1%2\": शीट संख्या में केवल अक्षर, अंक, रिक्त स्थान, हाइफ़न, डॉट और स्लैश होते हैं");
}

void TestMessages::hindi()
{
    QFETCH(Message, message);
    QFETCH(QString, expected);
    QVERIFY(InstallLanguage(Language::Hindi));
    QCOMPARE(Translated(message), expected);
}

// A text missed by the translation, or looked up under the wrong context, shows up as
// English words; a placeholder with no argument as %N.
void TestMessages::hindiLeavesNoEnglish()
{
    QVERIFY(InstallLanguage(Language::Hindi));
    // Quoted parts are the user's own input, such as "24x", and may rightly hold Latin letters or
    // percent signs.
    const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    // Two small letters in a row mark an English word, while sheet numbers, NE, N and E are in
    // capitals and pass. A lone small letter goes unnoticed.
    const QRegularExpression english(QStringLiteral("[a-z]{2,}"));
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const Message &message : ManyMessages()) {
        const QString text = Translated(message);
        // remove works in place, so a copy is cut and the full text is kept for the failure
        // message.
        const QString unquoted = QString(text).remove(quoted);
        QVERIFY2(!english.match(unquoted).hasMatch(), qPrintable(text));
        QVERIFY2(!placeholder.match(unquoted).hasMatch(), qPrintable(text));
    }
}

// Qt's translators are installed on the application object, so this main creates a
// QCoreApplication, without a window system.
QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
