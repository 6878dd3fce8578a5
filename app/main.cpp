// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/tutorial/handout.h"
#include "dialogs/description.h"
#include "i18n/language.h"
#include "i18n/settingsfile.h"
#include "style/faces.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void PrintLine(std::FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
}

// The choices of --play, made as the panel's controls make them.
void PrepareToPlay(plenmark::MainWindow &mainWindow, const plenmark::CommandLine &request)
{
    using namespace plenmark;
    const int speedItem = request.speed == SpeedSlow ? 0 : request.speed == SpeedFast ? 2 : 1;
    mainWindow.speedButtons->button(speedItem)->setChecked(true);
    mainWindow.SpeedGroupClick();
    mainWindow.seriesButtons->button(request.series == Series::Old ? 1 : 0)->setChecked(true);
    mainWindow.SeriesGroupClick();
    mainWindow.SetEntryPoint(request.latitude, request.longitude);
    mainWindow.SetPlayHold(request.holdMs);
    mainWindow.PlayOnceShown(!request.exitAtEnd);
    if (request.exitAtEnd)
        QObject::connect(&mainWindow, &MainWindow::playFinished, qApp, &QCoreApplication::quit);
}

// Names the application, for the settings file, and speaks the language of --lang, else
// the one chosen in the window, else the system's. A settings file that cannot be read is
// said once.
void Prepare(const plenmark::CommandLine &request)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Plenmark"));
    QCoreApplication::setApplicationName(QStringLiteral("Plenmark"));
    const plenmark::StoredLanguage stored = plenmark::ReadStoredLanguage();
    plenmark::InstallLanguage(plenmark::ChooseLanguage(request.language, stored.code, QLocale::system()));
    if (stored.refused)
        PrintLine(stderr, QStringLiteral("plenmark: ") + plenmark::RefusedSettingsText());
}

// Whether a window can be opened: a display, or a platform chosen by name.
bool HasDisplay(const plenmark::CommandLine &request)
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    return true; // the system's own windows need no display named
#endif
    return request.platformGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
           || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Standard output written whole: 0, else 1 after saying why on standard error.
int FinishStandardOutput()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    const int why = errno;
    //: %1 the system's reason, such as "No space left on device"
    PrintLine(stderr, QStringLiteral("plenmark: ")
                          + QCoreApplication::translate("plenmark::CommandLine", "writing standard output: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(why))));
    return 1;
}

// What needs no window and so no display: the help, the version, a refusal of the
// arguments, and the word that no window can be opened.
int RunWithoutWindow(int argc, char *argv[], const plenmark::CommandLine &request)
{
    const QCoreApplication application(argc, argv);
    Prepare(request);
    switch (request.request) {
    case plenmark::Request::Refused:
        PrintLine(stderr, QStringLiteral("plenmark: ") + request.ErrorText());
        if (request.isUsageError)
            PrintLine(stderr, plenmark::UsageHint());
        return request.isUsageError ? 2 : 1;
    case plenmark::Request::Help:
        std::fputs(qPrintable(plenmark::CommandLineHelp()), stdout);
        return FinishStandardOutput();
    case plenmark::Request::Version:
        std::fputs("plenmark " PLENMARK_VERSION "\n", stdout);
        return FinishStandardOutput();
    case plenmark::Request::Window:
    case plenmark::Request::Play:
    case plenmark::Request::Handout:
        break;
    }
    PrintLine(stderr,
              QStringLiteral("plenmark: ")
                  + QCoreApplication::translate("plenmark::CommandLine",
                                                "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                                                "not set); --handout needs none"));
    return 1;
}

// The handout is drawn with no window, so it needs no display and no widgets: a
// QGuiApplication on the offscreen platform, unless a platform is named.
int RunHandout(int argc, char *argv[], const plenmark::CommandLine &request)
{
    if (!request.platformGiven && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    Prepare(request);
    plenmark::RegisterBundledFonts();
    QString why;
    if (!plenmark::WriteHandout(request.handoutPath, request.series, request.latitude, request.longitude, &why)) {
        PrintLine(stderr, QStringLiteral("plenmark: ") + why);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    // Read once, before any application: QApplication connects to a display, and ends
    // the program when it finds none, so only the window gets one. What is
    // said of the arguments is said once the language they ask for is in place.
    const plenmark::CommandLine request = plenmark::ReadCommandLine(arguments);
    const bool windowless = request.request == plenmark::Request::Help || request.request == plenmark::Request::Version
                            || request.request == plenmark::Request::Refused;
    if (windowless || (request.request != plenmark::Request::Handout && !HasDisplay(request)))
        return RunWithoutWindow(argc, argv, request);
    if (request.request == plenmark::Request::Handout)
        return RunHandout(argc, argv, request);

    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("io.github.plenmark.plenmark"));
    Prepare(request);
    plenmark::RegisterBundledFonts();
    plenmark::MainWindow mainWindow;
    // The description window lives hidden until the Description button shows it; it
    // never keeps the program alive once the main window has closed. A tool window of the
    // main window, it stays above it.
    auto *form1 = new plenmark::DescriptionWindow(&mainWindow);
    form1->setAttribute(Qt::WA_QuitOnClose, false);
    mainWindow.SetDescriptionWindow(form1);
    if (request.request == plenmark::Request::Play)
        PrepareToPlay(mainWindow, request);

    // Maximized, and centred on the screen at its design size when restored.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = mainWindow.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        mainWindow.move(r.topLeft());
    }
    mainWindow.showMaximized();
    return app.exec();
}
