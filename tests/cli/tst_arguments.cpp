// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"
#include "cli/help.h"
#include "engine/numbering.h"

#include <QFile>
#include <QTest>

#include <string>
#include <vector>

using namespace plenmark;

// Lets the enum travel in a QVariant, which is how QTest keeps a row's "fault" value until read()
// compares it.
Q_DECLARE_METATYPE(plenmark::ArgumentFault)

namespace {

// What was read, in one line: "command|--opt=v1,v2 --flag|operand operand".
QString Summary(const ReadArguments &read)
{
    // Spaces go only between options. An option without values gets no "=", so a flag and an
    // option whose value is missing look alike here; the "fault" column tells them apart.
    QString options;
    for (const GivenOption &option : read.options) {
        QStringList values;
        // A string_view need not end in a null byte, so the size is always passed along.
        for (const std::string_view value : option.values)
            values << QString::fromUtf8(value.data(), qsizetype(value.size()));
        options += (options.isEmpty() ? "" : " ") + QString::fromUtf8(option.name.data(), qsizetype(option.name.size()))
                   + (values.isEmpty() ? QString() : "=" + values.join(','));
    }
    QStringList operands;
    for (const std::string_view operand : read.operands)
        operands << QString::fromUtf8(operand.data(), qsizetype(operand.size()));
    // Without a command the text before the first bar is empty, as in "||-5 -.5 -". The name comes
    // from the command's own entry, so "neighbors" typed is shown as "neighbours".
    const QString command =
        read.command ? QString::fromUtf8(read.command->name.data(), qsizetype(read.command->name.size())) : QString();
    return command + '|' + options + '|' + operands.join(' ');
}

// A manual page as its text reads, for looking words up: roff's escaped hyphens plain.
QString Unroffed(const std::string &page)
{
    // The hyphens go first: were "\e" turned into a backslash before that, "\e-" would become "\-"
    // and then lose its backslash.
    return QString::fromStdString(page).replace("\\-", "-").replace("\\e", "\\");
}

// Gives an empty string for an unreadable file as well as for an empty one, so manPageFromHelp()
// checks the page template before using it.
std::string ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The lookup handed to HelpText returns each message's English, so no translation enters the text
// that the tests search.
std::string English(const ProgramHelp &help)
{
    return HelpText(help, [](const Message &message) { return message.English(); });
}

} // namespace

// The reading tests compare a whole result as one line of text, with the fault beside it. The help
// tests build their text from the same ProgramHelp tables for the screen and for the manual page,
// and look up phrases in it. No state passes from one test to the next.
class TestArguments : public QObject {
    Q_OBJECT

private slots:
    // The "read" column is in the form that Summary() writes, and "arguments" leaves out the
    // program's name. Rows with a fault also state what was still read.
    void read_data()
    {
        QTest::addColumn<bool>("sheet"); // plenmark-sheet's rules, else plenmark's
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("read");
        QTest::addColumn<ArgumentFault>("fault");
        QTest::addColumn<QString>("faultOption");
        const ArgumentFault none = ArgumentFault::None;

        QTest::newRow("values apart and joined")
            << false << QStringList{"--play", "--speed", "fast", "--series=old", "24", "73"}
            << "|--play --speed=fast --series=old|24 73" << none << "";
        QTest::newRow("negative numbers and - are operands")
            << true << QStringList{"-5", "-.5", "-"} << "||-5 -.5 -" << none << "";
        QTest::newRow("-- ends the options")
            << true << QStringList{"--series", "old", "--", "--lang", "-x"} << "|--series=old|--lang -x" << none << "";
        // The argument looks like a joined option, yet it becomes the file name for --handout,
        // hence the two "=" in the expected text.
        QTest::newRow("a value is the next argument, whatever it is")
            << false << QStringList{"--handout", "--lang=hi_IN.pdf", "24", "73"} << "|--handout=--lang=hi_IN.pdf|24 73"
            << none << "";
        QTest::newRow("alias under the option's name") << false << QStringList{"-h"} << "|--help|" << none << "";
        QTest::newRow("a flag repeated") << false << QStringList{"--exit", "--exit"} << "|--exit|" << none << "";
        // -platform takes "offscreen" along with it, while -style carries its value joined;
        // neither shows up among the options or the operands.
        QTest::newRow("Qt's options passed over")
            << false << QStringList{"-platform", "offscreen", "--reverse", "-style=fusion", "--play"} << "|--play|"
            << none << "";
        // Only -platform is reported. Nothing says that an unknown option takes a value, so
        // "offscreen" stays behind as an operand.
        QTest::newRow("Qt's options unknown where not passed over")
            << true << QStringList{"-platform", "offscreen"} << "||offscreen" << ArgumentFault::UnknownOption
            << "-platform";
        // Exactly four arguments go to --box, after which --cells is read as an option again.
        QTest::newRow("four values") << true << QStringList{"grid", "--box", "24", "73", "25", "74", "--cells"}
                                     << "grid|--box=24,73,25,74 --cells|" << none << "";
        // --cells is read as a flag of its own and the wait for --scale's value goes on to 50000,
        // so --cells is listed first and G43 remains an operand.
        QTest::newRow("a flag where a value is due")
            << true << QStringList{"grid", "--scale", "--cells", "50000", "G43"} << "grid|--cells --scale=50000|G43"
            << none << "";
        QTest::newRow("command after a global option")
            << true << QStringList{"--lang", "hi", "neighbors", "G43"} << "neighbours|--lang=hi|G43" << none << "";
        // The options already given decide whether a word can still be a command: after --series,
        // "bounds" is an operand, while "grid" and "place" in the rows below are commands.
        QTest::newRow("command word after another option is an operand")
            << true << QStringList{"--series", "old", "bounds"} << "|--series=old|bounds" << none << "";
        QTest::newRow("command after an option it takes too")
            << true << QStringList{"--series", "old", "grid", "G43", "--scale", "50000"}
            << "grid|--series=old --scale=50000|G43" << none << "";
        QTest::newRow("place after --series") << true << QStringList{"--series", "old", "place", "Kathmandu"}
                                              << "place|--series=old|Kathmandu" << none << "";
        // No command is known when --all is met, so it is a fault, and "place" after it is then an
        // operand like "x".
        QTest::newRow("place's own flag before it is unknown")
            << true << QStringList{"--all", "place", "x"} << "||place x" << ArgumentFault::UnknownOption << "--all";
        QTest::newRow("command word after -- is an operand")
            << true << QStringList{"--", "grid"} << "||grid" << none << "";
        QTest::newRow("an option after -- is an operand")
            << true << QStringList{"grid", "G43T", "--scale", "50000", "--", "--cells"}
            << "grid|--scale=50000|G43T --cells" << none << "";
        // The option is dropped but its intended value is not: 50000 joins the operands.
        QTest::newRow("option of another command") << true << QStringList{"bounds", "--scale", "50000", "G43"}
                                                   << "bounds||50000 G43" << ArgumentFault::UnknownOption << "--scale";
        // Reading goes on past a problem, so that the language is still found.
        QTest::newRow("unknown option, then the language")
            << true << QStringList{"--bogus", "--lang", "hi"} << "|--lang=hi|" << ArgumentFault::UnknownOption
            << "--bogus";
        // The flag still counts as given; only the value joined to it is dropped.
        QTest::newRow("value for a flag")
            << false << QStringList{"--play=yes"} << "|--play|" << ArgumentFault::ValueForFlag << "--play";
        QTest::newRow("joined values of four")
            << true << QStringList{"grid", "--box=24"} << "grid|--box|" << ArgumentFault::JoinedValues << "--box";
        QTest::newRow("missing value") << false << QStringList{"--play", "--hold"} << "|--play --hold|"
                                       << ArgumentFault::MissingValue << "--hold";
        // The three values found are kept, so a list can be shorter than its option requires
        // whenever a fault is set.
        QTest::newRow("three of four values") << true << QStringList{"grid", "--box", "1", "2", "3"}
                                              << "grid|--box=1,2,3|" << ArgumentFault::MissingValue << "--box";
        // The first value, hi, stays in force, and the fault names the option without the "=en"
        // joined to it.
        QTest::newRow("given twice, as typed") << false << QStringList{"--lang", "hi", "--lang=en"} << "|--lang=hi|"
                                               << ArgumentFault::GivenTwice << "--lang";
        // --play=1 would be a ValueForFlag fault by itself, but it does not replace the earlier
        // one.
        QTest::newRow("first problem kept")
            << false << QStringList{"--x", "--play=1"} << "|--play|" << ArgumentFault::UnknownOption << "--x";
    }
    void read()
    {
        QFETCH(bool, sheet);
        QFETCH(QStringList, arguments);
        std::vector<std::string> bytes;
        for (const QString &argument : arguments)
            bytes.push_back(argument.toStdString());
        // The views point into the strings of bytes, so they are taken only once that vector is
        // full: growing it could move the strings. The values and operands read are views as well,
        // so bytes has to live until the comparisons end.
        const std::vector<std::string_view> list(bytes.begin(), bytes.end());
        const ReadArguments read = ReadArgumentList(list, sheet ? kPlenmarkSheetRules : kPlenmarkRules);
        QTEST(Summary(read), "read");
        QTEST(read.problem.fault, "fault");
        QTEST(QString::fromStdString(std::string(read.problem.option)), "faultOption");
    }

    // The double-hyphen spelling counts too, and -style, though also passed over as Qt's, does not
    // set the mark.
    void platformGiven()
    {
        const std::vector<std::string_view> with{"--platform", "xcb"};
        QVERIFY(ReadArgumentList(with, kPlenmarkRules).platformGiven);
        const std::vector<std::string_view> without{"-style", "fusion"};
        QVERIFY(!ReadArgumentList(without, kPlenmarkRules).platformGiven);
    }

    // The manual page is made from the help: every option the help names is in it, no
    // mark of the page is left, and the page built is the one the help makes now.
    void manPageFromHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("plenmark") << "plenmark";
        QTest::newRow("plenmark-sheet") << "plenmark-sheet";
    }
    void manPageFromHelp()
    {
        QFETCH(QString, program);
        const ProgramHelp &help = program == "plenmark" ? kPlenmarkHelp : kPlenmarkSheetHelp;
        // The directory macro has to be a string literal, since the compiler joins it to the "/"
        // before the program's name is added.
        const std::string page = ReadFile(PLENMARK_PACKAGING_DIR "/" + program + ".1.in");
        QVERIFY(!page.empty());
        const std::string made = ManPage(help, page);
        const QString text = Unroffed(made);
        const std::vector<std::string> named = OptionNames(English(help));
        // Keeps the loop below from passing with little or nothing to check, should OptionNames
        // find too few names.
        QVERIFY(named.size() >= 8);
        for (const std::string &option : named)
            QVERIFY2(text.contains(QString::fromStdString(option)), option.c_str());
        for (const KnownOption &option : help.options) {
            // Only the first line of a description is looked up, so the check does not depend on
            // how the page joins the further ones.
            const QString description = QString::fromUtf8(option.help.source).split('\n').first();
            QVERIFY2(text.contains(description), qPrintable(description));
        }
        // With the multiline option "^" matches at the start of every line, so a mark left
        // anywhere down the page is found; an "@" inside a line is allowed.
        QVERIFY2(!text.contains(QRegularExpression("^@", QRegularExpression::MultilineOption)), qPrintable(text));
        // The built page has to exist before this test runs, and one built from older help text
        // fails here.
        QCOMPARE(ReadFile(PLENMARK_MAN_DIR "/" + program + ".1"), made);
    }

    // The --help's table: each option's description from column 21, its further lines
    // under it.
    void optionTable()
    {
        // Two spaces, the 13 characters of "--speed SPEED" and five more spaces make 20, which
        // puts "slow" in column 21; the second line of --play is indented by the same 20.
        const QString help = QString::fromStdString(English(kPlenmarkHelp));
        QVERIFY(help.contains("\n  --speed SPEED     slow, normal (the default) or fast\n"));
        QVERIFY(
            help.contains("\n  --play            opens the window with the point in the entry boxes and runs every\n"
                          "                    step by itself,"));
        // Also fixes --version as the table's last row, with one blank line before the exit
        // status.
        QVERIFY(help.contains("\n  --version         prints the program's version\n\nExit status: 0 on success"));
    }

    // The areas each series numbers are printed from the engine, not written out.
    void areasFromTheEngine()
    {
        const QString help = QString::fromStdString(English(kPlenmarkSheetHelp));
        // A "%" left in the text would be a placeholder that never got its number.
        QVERIFY(!help.contains('%'));
        for (const Series series : {Series::Open, Series::Old}) {
            // The bounds are in seconds of arc, so 14400 is printed as 4 degrees. The line break
            // before the last number is part of the phrase looked for, so wrapping the help
            // differently fails the test.
            const SheetBounds extent = NumberedExtent(series);
            const QString area = QString("within %1 to %2 N, %3 to\n  %4 E")
                                     .arg(extent.southSec / 3600)
                                     .arg(extent.northSec / 3600)
                                     .arg(extent.westSec / 3600)
                                     .arg(extent.eastSec / 3600);
            QVERIFY2(help.contains(area), qPrintable(area));
        }
    }
};

// Supplies main(), which runs the private slots in the order declared, and once per row for those
// with a _data partner.
QTEST_MAIN(TestArguments)
#include "tst_arguments.moc"
