// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"
#include "dialogs/description.h"
#include "style/faces.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenmark"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.plenmark.plenmark"));
    plenmark::RegisterBundledFonts();

    plenmark::TMainForm mainForm;
    // The description window lives hidden until the Description button shows it; it
    // never keeps the program alive once the main window has closed.
    plenmark::TForm1 form1;
    form1.setAttribute(Qt::WA_QuitOnClose, false);
    mainForm.SetDescriptionWindow(&form1);

    // Maximized, and centred on the screen at its design size when restored.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = mainForm.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        mainForm.move(r.topLeft());
    }
    mainForm.showMaximized();
    return app.exec();
}
