// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style/look.h"

#include <QCoreApplication>
#include <QDialog>
#include <QNetworkInformation>
#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace plenmark {

// The texts of the about box that are the program's own to choose, in the language in
// force when they are made.
struct AboutSettings {
    QString dateLine = QCoreApplication::translate("plenmark::TAboutBox", "December 2026");
    QString creditHeading = QCoreApplication::translate("plenmark::TAboutBox", "Developed by");
    QString creditLine = QCoreApplication::translate("plenmark::TAboutBox", "Plenmark team");
    QString secondCreditLine = QCoreApplication::translate("plenmark::TAboutBox", "Free software, GPL v3+");
    QString thirdCreditLine = QCoreApplication::translate("plenmark::TAboutBox", "Maps: Survey of India");
    // Shown after "Website :" and opened in the browser; without a scheme it is
    // opened as https.
    QString websiteAddress = QStringLiteral("www.surveyofindia.gov.in");
    // The colours the box is shown in.
    Look look = Look::Design;
};

// The about box: names the program, shows the credits and a website link, fades in
// when it opens and fades out when it is asked to close.
//
// Its opacity is a byte, 0 invisible to 255 opaque, stepped on every tick of
// `fadeTimer`: +3 from 0 while fading in (the tick that finds 255 stops the timer), and
// once a close is asked for, from 255 down by 4 while it is 5 or more, else to 0 (the
// tick that finds 0 closes the box). The first request to close (OK, the close box,
// Alt+F4, Esc) starts the fade-out and is refused; requests during the fade-out close
// at once.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    using ReachabilityProbe = std::function<std::optional<QNetworkInformation::Reachability>()>;

    explicit TAboutBox(QWidget *parent = nullptr, const AboutSettings &settings = {});

    int Opacity() const { return m_opacity; }
    bool IsFadingOut() const { return m_fadingOut; }
    QUrl WebsiteUrl() const;

    // How the website label learns whether the machine is online: by default the
    // platform's network information, loaded once; no answer means not known.
    void SetReachabilityProbe(ReachabilityProbe probe) { m_probe = std::move(probe); }

    // Whether the box may close now. The first request starts the fade-out instead.
    bool FormCloseQuery();

    void done(int result) override;

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *DataCredit = nullptr; // the gazetteer's attribution, beside OK
    QPushButton *OKButton = nullptr;
    QTimer *fadeTimer = nullptr;

public slots:
    void fadeTimerTimer();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void Label10Click();
    void Label10MouseEnter();
    void SetOpacity(int opacity);

    AboutSettings m_settings;
    ReachabilityProbe m_probe;
    int m_opacity = 0;
    bool m_fadingOut = false;
};

// Shows a new about box modally, in `look`, and deletes it when its loop ends, also when
// an exception leaves the loop. Returns the dialog's result.
int ShowAboutBox(QWidget *parent = nullptr, Look look = Look::Design);

// Whether the platform says the machine is online, from the default network
// information backend, loaded on the first call. Empty when there is no backend.
std::optional<QNetworkInformation::Reachability> SystemReachability();

} // namespace plenmark
