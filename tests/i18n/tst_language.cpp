// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/language.h"
#include "i18n/settingsfile.h"
#include "style/faces.h"

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <optional>

#include <sys/stat.h>

using namespace plenmark;

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Language)

namespace {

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
