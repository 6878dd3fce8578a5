// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole tutorial in the main window, as a user pressing START and Next the moment
// each step ends, at Normal and Slow for a few points, and prints for each step and in
// total the wall time, the nominal time (the pauses asked for), their ratio and the CPU
// time of the process as a share of one core.
//   bench_wholerun [--speed normal|slow|both] [--points N]
// Offscreen unless a platform is chosen; under X (DISPLAY set, QT_QPA_PLATFORM=xcb) the
// window is shown and flushed as on a desktop.
#include "app/mainwindow.h"
#include "diagram/sheetdiagram.h"
#include "engine/degminsec.h"
#include "keymap/keymapview.h"
#include "style/faces.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace plenmark;

namespace {

struct Point {
    const char *name;
    DegMinSec latitude;
    DegMinSec longitude;
};

const Point kPoints[] = {
    {"24°25'0\" N 73°25'0\" E", {24, 25, 0}, {73, 25, 0}},
    {"30°19'0\" N 78°2'0\" E", {30, 19, 0}, {78, 2, 0}},
    {"12°58'40\" N 77°35'20\" E", {12, 58, 40}, {77, 35, 20}},
};

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Measure {
    double wall = 0;
    double nominal = 0;
    double cpu = 0;
};

void Print(const char *label, const Measure &m)
{
    std::printf("  %-6s %9.0f %9.0f %8.4f %7.2f\n", label, m.wall * 1000, m.nominal * 1000,
                m.nominal > 0 ? m.wall / m.nominal : 0.0, m.wall > 0 ? 100 * m.cpu / m.wall : 0.0);
}

// One whole run: START, then Next while it is offered.
void RunPoint(const Point &p, int speedItem, const char *speedName)
{
    MainWindow f;
    f.beep = [] {};
    f.showMessage = [](const QString &text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); };
    f.showAboutBox = [] {};
    f.resize(1366, 749);
    f.show();
    if (!QTest::qWaitForWindowExposed(&f))
        std::fprintf(stderr, "the window was not exposed\n");
    // The first zoom-in is not part of the run.
    while (f.View().Zoom() < 1.0 || f.IsAnimating())
        QTest::qWait(20);
    f.speedButtons->button(speedItem)->click();
    f.SetEntryPoint(p.latitude, p.longitude);

    std::printf("%s at %s\n  %-6s %9s %9s %8s %7s\n", p.name, speedName, "step", "wall ms", "nominal", "ratio",
                "CPU %");
    Measure total;
    int step = -1;
    do {
        const double wall0 = WallSeconds();
        const double cpu0 = CpuSeconds();
        const std::int64_t nominal0 = f.NominalPauseMs();
        f.NextBtnClick();
        Measure m{WallSeconds() - wall0, double(f.NominalPauseMs() - nominal0) / 1000, CpuSeconds() - cpu0};
        if (f.State().currentStep == step)
            break;
        step = f.State().currentStep;
        total.wall += m.wall;
        total.nominal += m.nominal;
        total.cpu += m.cpu;
        Print(QByteArray::number(step).constData(), m);
    } while (f.NextBtn->isEnabled());
    Print("total", total);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterBundledFonts();
    QApplication::setQuitOnLastWindowClosed(false);

    QString speed = QStringLiteral("both");
    int points = 2;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--speed"))
            speed = args[i + 1];
        else if (args[i] == QLatin1String("--points"))
            points = args[i + 1].toInt();
    }
    points = std::clamp(points, 1, int(std::size(kPoints)));

    QTimer::singleShot(0, [&] {
        for (int i = 0; i < points; ++i) {
            if (speed != QLatin1String("slow"))
                RunPoint(kPoints[i], 1, "Normal");
            if (speed != QLatin1String("normal"))
                RunPoint(kPoints[i], 0, "Slow");
        }
        QApplication::quit();
    });
    return QApplication::exec();
}
