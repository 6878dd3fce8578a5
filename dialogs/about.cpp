// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/about.h"
#include "style/look.h"

#include "style/faces.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace plenmark {
namespace {

constexpr int kClientWidth = 490;
constexpr int kClientHeight = 258;
constexpr int kFadeInStep = 3;
constexpr int kFadeOutStep = 4;
constexpr int kOpaque = 255;

// The box's faces are all "MS Sans Serif".
QFont BoxFont(int pixelSize, bool bold = false, bool underline = false)
{
    QFont font = PixelFont(Face::MsSansSerif, pixelSize, bold);
    font.setUnderline(underline);
    return font;
}

struct LabelPlace {
    int left;
    int top;
    int width;
    int height;
    QFont font;
    ColourRole role;
};

// A label at its place in the panel (pixels, relative to the panel). The faces
// shipped with the program run wider than the one the layout was drawn for, so a text
// that does not fit widens its label about the same centre, within the panel.
QLabel *MakeLabel(QWidget *parent, const QString &text, const LabelPlace &place, Look look)
{
    auto *label = new QLabel(text, parent);
    label->setFont(place.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colour(look, place.role));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    int left = place.left;
    int width = place.width;
    const int textWidth = QFontMetrics(place.font).horizontalAdvance(text) + 2;
    if (textWidth > width) {
        const int room = parent->width() - 4; // inside the panel's two-pixel bevel
        width = std::min(textWidth, room);
        left = std::clamp(place.left + place.width / 2 - width / 2, 2, parent->width() - 2 - width);
    }
    label->setGeometry(left, place.top, width, place.height);
    return label;
}

// Whether the window system shows a window's opacity. The others (Wayland, the
// offscreen and minimal platforms) would complain on every tick of the fade, so there
// the box keeps counting its opacity, and keeps its timing, without showing it.
bool PlatformFadesWindows()
{
    static const bool fades = [] {
        const QString name = QGuiApplication::platformName();
        return name == QLatin1String("xcb") || name == QLatin1String("windows") || name == QLatin1String("cocoa");
    }();
    return fades;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent, const AboutSettings &settings)
    : QDialog(parent), m_settings(settings), m_probe(SystemReachability)
{
    RegisterBundledFonts();
    setWindowTitle(tr("About Plenmark"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(BoxFont(11));
    // The box's own face, whatever the system's palette: under a dark one its dark texts
    // would stand on a dark face.
    {
        QPalette face = palette();
        face.setColor(QPalette::Window, Colour(m_settings.look, ColourRole::AboutFace));
        setPalette(face);
    }

    // Kept on the window behind the panel and never shown: the credit line is
    // copied from it when the box is shown.
    Label8 = new QLabel(m_settings.creditLine, this);
    Label8->setGeometry(24, 112, 303, 13);
    Label8->setFont(BoxFont(11));
    Label8->hide();

    // A lowered outer and a raised inner bevel, one pixel each.
    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 8, 474, 211);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    Label1 = MakeLabel(Panel1, QStringLiteral("PLENMARK"), {6, 6, 462, 29, BoxFont(24), ColourRole::AboutTitle},
                       m_settings.look);
    Label3 = MakeLabel(Panel1, tr("Software For Learning"),
                       {147, 35, 180, 20, BoxFont(16, true), ColourRole::AboutSubtitle}, m_settings.look);
    Label4 = MakeLabel(Panel1, tr("Numbering System of Open Series Maps"),
                       {68, 54, 324, 20, BoxFont(16, true), ColourRole::AboutSubtitle}, m_settings.look);
    Label9 = MakeLabel(Panel1, m_settings.dateLine, {202, 77, 70, 16, BoxFont(13, true), ColourRole::AboutDate},
                       m_settings.look);
    Label7 = MakeLabel(Panel1, m_settings.creditHeading, {179, 99, 117, 24, BoxFont(19), ColourRole::AboutCredit},
                       m_settings.look);
    Label2 = MakeLabel(Panel1, m_settings.creditLine, {188, 125, 102, 20, BoxFont(16, true), ColourRole::AboutCredit},
                       m_settings.look);
    Label5 = MakeLabel(Panel1, m_settings.secondCreditLine, {185, 146, 105, 13, BoxFont(11), ColourRole::AboutNote},
                       m_settings.look);
    Label6 = MakeLabel(Panel1, m_settings.thirdCreditLine,
                       {145, 161, 184, 16, BoxFont(13, true), ColourRole::AboutSource}, m_settings.look);
    //: %1 the website's address.
    Label10 = MakeLabel(Panel1, tr("Website :  %1").arg(m_settings.websiteAddress),
                        {111, 185, 255, 20, BoxFont(16, false, true), ColourRole::AboutCredit}, m_settings.look);
    Label10->installEventFilter(this);

    // The place names' licence asks for credit wherever they are shown.
    DataCredit = new QLabel(tr("Place names: GeoNames (geonames.org),\nCC BY 4.0"), this);
    DataCredit->setGeometry(8, 221, 195, 32);
    DataCredit->setFont(BoxFont(10));
    DataCredit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    {
        QPalette palette = DataCredit->palette();
        palette.setColor(QPalette::WindowText, Colour(m_settings.look, ColourRole::AboutNote));
        DataCredit->setPalette(palette);
    }

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setGeometry(207, 225, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    fadeTimer = new QTimer(this);
    fadeTimer->setInterval(1);
    fadeTimer->setTimerType(Qt::PreciseTimer);
    connect(fadeTimer, &QTimer::timeout, this, &TAboutBox::fadeTimerTimer);

    FormCreate();
}

void TAboutBox::FormCreate()
{
    SetOpacity(0);
    m_fadingOut = false;
    fadeTimer->start();
}

void TAboutBox::FormShow()
{
    Label2->setText(Label8->text());
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system after a restore; only a
    // change from hidden to shown counts as showing the box.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TAboutBox::fadeTimerTimer()
{
    if (!m_fadingOut) {
        if (m_opacity == kOpaque)
            fadeTimer->stop();
        else
            SetOpacity(std::min(m_opacity + kFadeInStep, kOpaque));
        return;
    }
    if (m_opacity == 0) {
        fadeTimer->stop();
        close();
        return;
    }
    SetOpacity(m_opacity >= kFadeOutStep + 1 ? m_opacity - kFadeOutStep : 0);
}

bool TAboutBox::FormCloseQuery()
{
    if (m_fadingOut)
        return true;
    m_fadingOut = true;
    SetOpacity(kOpaque);
    fadeTimer->start();
    return false;
}

// Every way of closing a dialog (OK, Esc, the close box, Alt+F4, close()) ends here.
void TAboutBox::done(int result)
{
    if (!FormCloseQuery())
        return;
    fadeTimer->stop();
    QDialog::done(result);
}

QUrl TAboutBox::WebsiteUrl() const
{
    const QString &address = m_settings.websiteAddress;
    if (address.contains(QLatin1String("://")))
        return QUrl(address);
    return QUrl(QStringLiteral("https://") + address);
}

void TAboutBox::Label10Click()
{
    // Whether the browser opened is not the box's business.
    QDesktopServices::openUrl(WebsiteUrl());
}

void TAboutBox::Label10MouseEnter()
{
    const std::optional<QNetworkInformation::Reachability> reachability = m_probe ? m_probe() : std::nullopt;
    const bool online = reachability == QNetworkInformation::Reachability::Online;
    Label10->setCursor(online ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label10) {
        if (event->type() == QEvent::Enter) {
            Label10MouseEnter();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && Label10->rect().contains(mouse->position().toPoint()))
                Label10Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::SetOpacity(int opacity)
{
    m_opacity = opacity;
    if (PlatformFadesWindows())
        setWindowOpacity(opacity / double(kOpaque));
}

int ShowAboutBox(QWidget *parent, Look look)
{
    // The box may already be gone when the loop ends (its parent deleted it); the
    // guarded pointer then holds null and nothing is deleted twice.
    AboutSettings settings;
    settings.look = look;
    QPointer<TAboutBox> box = new TAboutBox(parent, settings);
    const auto release = qScopeGuard([&box] { delete box.data(); });
    return box->exec();
}

std::optional<QNetworkInformation::Reachability> SystemReachability()
{
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return std::nullopt;
    return info->reachability();
}

} // namespace plenmark
