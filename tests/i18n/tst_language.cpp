// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/language.h"
#include "i18n/message.h"
#include "i18n/settingsfile.h"
#include "style/faces.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

#include <sys/stat.h>

using namespace plenmark;

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Language)

namespace {

// One message of a .ts file, its texts with every run of white space made one space.
struct TsMessage {
    QString context;
    QString source;
    QString translation;
};

QList<TsMessage> ReadTs(const QString &path)
{
    QList<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1StringView("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1StringView("source"))
            message = {context, xml.readElementText().simplified(), QString()};
        else if (xml.name() == QLatin1StringView("translation")) {
            message.translation = xml.readElementText().simplified();
            messages << message;
        }
    }
    return messages;
}

// The family of every glyph run of the text laid out in the font, in order and in lower
// case; a run with a missing glyph is named "missing glyph".
QStringList RunFamilies(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        families << (glyphs.contains(0U) ? QStringLiteral("missing glyph") : run.rawFont().familyName().toLower());
    }
    return families;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<Language>>("language");
        QTest::newRow("en") << "en" << std::optional(Language::English);
        QTest::newRow("hi") << "hi" << std::optional(Language::Hindi);
        QTest::newRow("upper case") << "HI" << std::optional(Language::Hindi);
        QTest::newRow("with a region") << "hi_IN" << std::optional(Language::Hindi);
        QTest::newRow("BCP 47 region") << "en-GB" << std::optional(Language::English);
        QTest::newRow("other language") << "fr" << std::optional<Language>();
        QTest::newRow("prefix only") << "hin" << std::optional<Language>();
        QTest::newRow("empty") << "" << std::optional<Language>();
    }
    void codes()
    {
        QFETCH(QString, code);
        QTEST(LanguageFromCode(code), "language");
    }

    // The command line overrules the choice made in the window, which overrules the
    // system; a code that names no language is passed over.
    void choice_data()
    {
        QTest::addColumn<std::optional<QString>>("commandLine");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<Language>("chosen");
        const QLocale hindi(QLocale::Hindi, QLocale::India);
        const QLocale english(QLocale::English, QLocale::India);
        const std::optional<QString> none;
        QTest::newRow("system Hindi") << none << "" << hindi << Language::Hindi;
        QTest::newRow("system English") << none << "" << english << Language::English;
        QTest::newRow("system other") << none << "" << QLocale(QLocale::Tamil) << Language::English;
        QTest::newRow("stored over system") << none << "en" << hindi << Language::English;
        QTest::newRow("command line over stored")
            << std::optional(QStringLiteral("hi")) << "en" << english << Language::Hindi;
        QTest::newRow("bad stored passed over") << none << "xx" << hindi << Language::Hindi;
        QTest::newRow("bad command line passed over")
            << std::optional(QStringLiteral("xx")) << "hi" << english << Language::Hindi;
    }
    void choice()
    {
        QFETCH(std::optional<QString>, commandLine);
        QFETCH(QString, stored);
        QFETCH(QLocale, system);
        QTEST(ChooseLanguage(commandLine, stored, system), "chosen");
    }

    // Whatever face the design names, Devanagari letters come from the shipped
    // Devanagari face and Latin ones from the face itself, in one line of text.
    void devanagariInEveryFace_data()
    {
        QTest::addColumn<Face>("face");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Tahoma") << Face::Tahoma << false;
        QTest::newRow("Tahoma bold") << Face::Tahoma << true;
        QTest::newRow("Arial") << Face::Arial << false;
        QTest::newRow("Calibri bold") << Face::Calibri << true;
        QTest::newRow("Times New Roman") << Face::TimesNewRoman << false;
    }
    void devanagariInEveryFace()
    {
        QFETCH(Face, face);
        QFETCH(bool, bold);
        RegisterBundledFonts();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const QFont font = PixelFont(face, 16, bold);
        const QStringList families = RunFamilies(QStringLiteral("G43T मानचित्र शीट"), font);
        QVERIFY2(families.contains(FaceFamily(face).toLower()), qPrintable(families.join(u',')));
        QVERIFY2(families.contains("noto sans devanagari"), qPrintable(families.join(u',')));
        QCOMPARE(RunFamilies(QStringLiteral("अक्षांश देशांतर"), font), QStringList{"noto sans devanagari"});
    }

    // The Hindi translation, the program's and Qt's, is built in and loads; English needs
    // none and takes it away.
    void installing()
    {
        QVERIFY(TranslationResource(Language::English).isEmpty());
        QVERIFY(QFile::exists(TranslationResource(Language::Hindi)));
        QVERIFY(InstallLanguage(Language::Hindi));
        QCOMPARE(InstalledLanguage(), Language::Hindi);
        QCOMPARE(QCoreApplication::translate("plenmark::ControlPanel", "Language"), QStringLiteral("भाषा"));
        // Qt's own texts come with it.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("ठीक है"));
        QVERIFY(InstallLanguage(Language::English));
        QCOMPARE(InstalledLanguage(), Language::English);
        QCOMPARE(QCoreApplication::translate("plenmark::ControlPanel", "Language"), QStringLiteral("Language"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
    }

    // The Hindi wording chosen for texts that had several forms or a wrong one: every
    // message whose English matches the row says it the chosen way, and no message says
    // it the way given up (a pattern).
    void hindiWording_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("givenUp");
        QTest::newRow("sheet number") << "number of Topographical Maps"
                                      << "शीट संख्या"
                                      << "मानचित्रों की संख्या(?!ंकन)";
        QTest::newRow("guide") << "will guide and show you"
                               << "चरण-दर-चरण"
                               << "";
        QTest::newRow("the given point") << "locate (the )?input point"
                                         << "दिए गए बिंदु (उसके अक्षांश-देशांतर) को"
                                         << "अर्थात्";
        QTest::newRow("lines as numbered") << "matched by their lines as numbered"
                                           << "संख्यांकन की शीट-रेखाओं से"
                                           << "रेखाओं की संख्याओं";
        QTest::newRow("press Clear") << "[Pp]ress Clear"
                                     << "'साफ़ करें' बटन दबाएँ"
                                     << "साफ़ करें दबाएँ";
        QTest::newRow("series name") << "India and Adjacent Countries"
                                     << "भारत और निकटवर्ती देश शृंखला"
                                     << "भारत एवं";
        QTest::newRow("the default") << "the default"
                                     << "पहले से तय"
                                     << "डिफ़ॉल्ट";
        QTest::newRow("see the help") << "\\(see plenmark --help\\)"
                                      << "(plenmark --help देखें)"
                                      << "\\(देखें plenmark";
        QTest::newRow("a sheet's mark") << "^a %1 sheet is %2$"
                                        << "%1 शीट का चिह्न %2 होता है"
                                        << "";
        QTest::newRow("points") << "^The points practised, shown and saved$"
                                << "बिंदु: देखें और सहेजें"
                                << "";
        QTest::newRow("mode") << "^Mode$"
                              << "मोड"
                              << "विधि";
        QTest::newRow("find") << "^Find|find the numbers"
                              << "खोजें"
                              << "ज्ञात करें";
        QTest::newRow("point of interest") << "[Pp]oint of [Ii]nterest"
                                           << "अपने बिंदु"
                                           << "वांछित";
    }
    void hindiWording()
    {
        QFETCH(QString, english);
        QFETCH(QString, chosen);
        QFETCH(QString, givenUp);
        const QList<TsMessage> messages = ReadTs(QStringLiteral(PLENMARK_HINDI_TS));
        QVERIFY(messages.size() > 100);
        const QRegularExpression pattern(english);
        const QRegularExpression dropped(givenUp);
        int matched = 0;
        for (const TsMessage &m : messages) {
            if (pattern.match(m.source).hasMatch()) {
                ++matched;
                QVERIFY2(m.translation.contains(chosen), qPrintable(m.context + ": " + m.translation));
            }
            if (!givenUp.isEmpty())
                QVERIFY2(!m.translation.contains(dropped), qPrintable(m.context + ": " + m.translation));
        }
        QVERIFY2(matched > 0, qPrintable(english));
    }

    // plenmark and plenmark-sheet word their common refusals alike.
    void bothProgramsAlike_data()
    {
        QTest::addColumn<QString>("english");
        QTest::newRow("needs a value") << "%1 needs a value";
        QTest::newRow("--lang") << "--lang takes en or hi, not %1";
        QTest::newRow("unknown option") << "unknown option %1";
    }
    void bothProgramsAlike()
    {
        QFETCH(QString, english);
        QStringList contexts;
        QSet<QString> translations;
        for (const TsMessage &m : ReadTs(QStringLiteral(PLENMARK_HINDI_TS)))
            if (m.source == english) {
                contexts << m.context;
                translations << m.translation;
            }
        QCOMPARE(contexts.size(), 2);
        QCOMPARE(translations.size(), 1);
    }

    // Sheet numbers, scales and angles in a text laid out just too narrow for the part
    // of the number before the place a line could end inside it: as written, the line
    // ends there ("45H/" then "SW"); kept whole, the number goes to the next line in one
    // piece. A scale ("1:50,000") is not cut even as written. Taken back out, the joiners
    // leave the text as it was.
    void keptWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("after");
        QTest::newRow("old 1:100,000") << "Find the sheet named "
                                       << "45H/SW" << 4 << " on the map.";
        QTest::newRow("old 1:100,000 in Hindi") << "इस बिंदु की पुरानी शीट "
                                                << "45H/SW" << 4 << " है ।";
        QTest::newRow("old 1:25,000") << "Find the sheet named "
                                      << "45H/7/NE" << 4 << " there.";
        QTest::newRow("Open 1:25,000") << "Find the sheet named "
                                       << "G43T07/NE" << 7 << " there.";
        QTest::newRow("scale") << "It is drawn at the scale of "
                               << "1:50,000" << 2 << " here.";
        QTest::newRow("scale in Indian digits") << "NCERT calls the sheet "
                                                << "1:1,25,000" << 2 << " here.";
        QTest::newRow("scale in Hindi") << "यह शीट मापनी "
                                        << "1:250,000" << 2 << " की है ।";
        QTest::newRow("angle and hemisphere") << "The point lies at latitude "
                                              << "24°25′0″ N" << 9 << " today.";
        QTest::newRow("angle with spaces") << "The point lies at latitude "
                                           << "24° 25′ N" << 4 << " today.";
    }
    void keptWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, number);
        QFETCH(int, cut);
        QFETCH(QString, after);
        RegisterBundledFonts();
        const QFont font = PixelFont(Face::Tahoma, 16);
        const QString text = before + number + after;
        const qreal width = QFontMetricsF(font).horizontalAdvance(before + number.left(cut)) + 1.0;
        QVERIFY(QFontMetricsF(font).horizontalAdvance(number) < width);
        const auto lines = [&](const QString &laidOut) {
            QTextLayout layout(laidOut, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            QStringList found;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                found << WithoutJoiners(laidOut.mid(line.textStart(), line.textLength())).trimmed();
            }
            layout.endLayout();
            return found;
        };
        const QStringList asWritten = lines(text);
        const auto whole = [&](const QStringList &found) {
            return std::any_of(found.cbegin(), found.cend(), [&](const QString &l) { return l.contains(number); });
        };
        if (number.startsWith("1:"))
            QVERIFY2(whole(asWritten), qPrintable(asWritten.join(u'|')));
        else
            QVERIFY2(asWritten.contains((before + number.left(cut)).trimmed()), qPrintable(asWritten.join(u'|')));
        const QStringList kept = lines(KeepWhole(text));
        QVERIFY2(whole(kept), qPrintable(kept.join(u'|')));
        QCOMPARE(WithoutJoiners(KeepWhole(text)), text);
    }

    void storedLanguage_data();
    void storedLanguage();
};

// The language kept in the settings file, read back, and refused where the file (or the
// lock file beside it) is a FIFO or a directory: QSettings waited on a FIFO for ever and
// failed on a directory without a word. The node is left as it was. (The test's time
// limit, set where it is registered, fails a hang.)
void TestLanguage::storedLanguage_data()
{
    QTest::addColumn<QString>("node"); // none, fifo or directory
    QTest::addColumn<QString>("where");
    QTest::newRow("a regular file") << "none"
                                    << "";
    QTest::newRow("a FIFO") << "fifo"
                            << "Plenmark/Plenmark.conf";
    QTest::newRow("a directory") << "directory"
                                 << "Plenmark/Plenmark.conf";
    QTest::newRow("a FIFO for the lock file") << "fifo"
                                              << "Plenmark/Plenmark.conf.lock";
}

void TestLanguage::storedLanguage()
{
    QFETCH(QString, node);
    QFETCH(QString, where);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QByteArray previousHome = qgetenv("XDG_CONFIG_HOME");
    const QString previousOrganization = QCoreApplication::organizationName();
    const QString previousApplication = QCoreApplication::applicationName();
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_CONFIG_HOME", previousHome);
        QCoreApplication::setOrganizationName(previousOrganization);
        QCoreApplication::setApplicationName(previousApplication);
    });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("Plenmark"));
    QCoreApplication::setApplicationName(QStringLiteral("Plenmark"));
    const QString file = config.filePath("Plenmark/Plenmark.conf");
    QCOMPARE(SettingsFilePath(), file);
    QVERIFY(QDir(config.path()).mkpath("Plenmark"));
    const QString path = config.filePath(where);
    if (node == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (node == "directory")
        QVERIFY(QDir().mkpath(path));

    QString why;
    const bool stored = StoreLanguage(Language::Hindi, &why);
    const StoredLanguage read = ReadStoredLanguage();
    if (node == "none") {
        QVERIFY2(stored, qPrintable(why));
        QCOMPARE(read.code, QStringLiteral("hi"));
        QVERIFY(!read.refused);
        return;
    }
    QVERIFY(!stored);
    QCOMPARE(why, "The language could not be saved: the settings file \"" + path + "\" is not a regular file.");
    // Only the settings file itself is read; its lock file is QSettings' to take when writing.
    QCOMPARE(read.refused, path == file);
    QCOMPARE(read.code, QString());
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).isDir(), node == "directory");
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
