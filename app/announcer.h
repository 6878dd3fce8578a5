// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QTimer;

namespace plenmark {

// Tells assistive technology a text, whatever has the keyboard, and shows nothing.
//
// Qt 6.4 has no announcement event (QAccessibleAnnouncementEvent came with 6.8). Of the
// events its AT-SPI bridge forwards, the one a screen reader speaks for an object that
// does not have the focus is a notification becoming shown: the bridge sends
// object:state-changed:showing for QAccessible::ObjectShow, and Orca speaks the
// notification's name. So each text becomes the name of a notification, a hidden child
// of the window that is never painted, and its ObjectShow is sent. A few notifications
// take turns, so that a reader that asks a name some moments after the event (Orca, a
// test over AT-SPI) still finds that event's text when texts follow one another quickly.
//
// A text is said once the event loop comes back, after the focus changes that the same
// command made (a step button resting and taking the focus back): a screen reader speaks
// each event in turn and cuts short what it was saying, so the text comes last and is
// heard whole. Texts said in one go are sent in order; a reader then ends on the last.
//
// With no accessibility active (no screen reader, offscreen) the events go nowhere and
// cost next to nothing.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    // Says `text` once the event loop comes back; an empty text says nothing.
    void Announce(const QString &text);

private:
    void SayPending();

    static constexpr std::size_t kTurns = 4;
    std::array<QWidget *, kTurns> m_notices{};
    std::size_t m_next = 0;
    QStringList m_pending;
    QTimer *m_sayTimer = nullptr;
};

// A notification of the Announcer: a widget that is never shown, whose accessible role is
// QAccessible::Notification.
class Notice : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget *parent);
};

} // namespace plenmark
