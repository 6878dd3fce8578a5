// SPDX-License-Identifier: GPL-3.0-or-later
// The choices of the main window's panel: the speed of the drawings, the series the
// tutorial teaches, the language of the next start and the look.
#include "app/controlpanel.h"
#include "app/lookchoice.h"
#include "app/mainwindow.h"
#include "dialogs/description.h"

#include "i18n/language.h"
#include "i18n/settingsfile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTranslator>

namespace plenmark {

void MainWindow::LanguageGroupClick(int id)
{
    const Language chosen = id == 1 ? Language::Hindi : Language::English;
    QString why;
    if (!StoreLanguage(chosen, &why)) {
        // Not stored, so the next start speaks what this one does.
        languageButtons->button(InstalledLanguage() == Language::Hindi ? 1 : 0)->setChecked(true);
        m_clock.Outside([&] { showMessage(why); });
        return;
    }
    if (chosen != InstalledLanguage())
        m_clock.Outside([&] { showMessage(LanguageChangeMessage(LanguageName(chosen))); });
}

void MainWindow::HighContrastClick(bool on)
{
    // Shown at once, even when it cannot be kept for the next start: the reader needs it
    // now.
    const Look look = on ? Look::HighContrast : Look::Design;
    m_lookChosen = true;
    SetLook(look);
    QString why;
    if (!StoreLook(look, &why))
        m_clock.Outside([&] { showMessage(why); });
}

QString MainWindow::LanguageChangeMessage(const QString &languageName)
{
    static const char *const source = QT_TR_NOOP("The language changes to %1 when Plenmark is started again.");
    QString message = QString::fromLatin1(source).arg(languageName);
    QTranslator hindi;
    if (hindi.load(TranslationResource(Language::Hindi))) {
        const QString translated = hindi.translate(staticMetaObject.className(), source);
        if (!translated.isEmpty())
            message += QStringLiteral("\n\n") + translated.arg(languageName);
    }
    return message;
}

void MainWindow::SpeedGroupClick()
{
    static const int factors[3] = {SpeedSlow, SpeedNormal, SpeedFast};
    const int item = speedButtons->checkedId();
    if (item >= 0 && item < 3)
        m_clock.SetSpeed(static_cast<SpeedFactor>(factors[item]));
}

void MainWindow::SeriesGroupClick()
{
    // The description, if shown, turns to the series chosen.
    if (auto *description = qobject_cast<DescriptionWindow *>(m_descriptionWindow))
        description->SetSeries(seriesButtons->checkedId() == 1 ? Series::Old : Series::Open);
    // In Practice the point on show belongs to the series it was drawn for: it is put
    // away, and New point draws one for the series chosen.
    if (m_practice && !IsAnimating()) {
        PutPointAway();
        SetSeries(seriesButtons->checkedId() == 1 ? Series::Old : Series::Open);
        return;
    }
    // During a run the choice waits for Clear.
    SetSeries(seriesButtons->checkedId() == 1 ? Series::Old : Series::Open);
}

} // namespace plenmark
