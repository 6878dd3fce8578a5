// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorial/autoplay.h"

#include "app/tutorial/session.h"
#include "keymap/keymapview.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace plenmark {

AutoPlay::AutoPlay(TutorialSession &session, std::function<void()> goNext, QObject *parent)
    : QObject(parent), m_session(session), m_goNext(std::move(goNext)), m_holdTimer(new QTimer(this))
{
    m_holdTimer->setSingleShot(true);
    // A coarse timer may end a hold of seconds a twentieth early or late.
    m_holdTimer->setTimerType(Qt::PreciseTimer);
    connect(m_holdTimer, &QTimer::timeout, this, &AutoPlay::Advance);
}

void AutoPlay::SetHold(int milliseconds)
{
    m_holdMs = std::max(milliseconds, 0);
}

void AutoPlay::Start(Kind kind, int lastStep)
{
    m_holdTimer->stop();
    m_kind = kind;
    m_lastStep = lastStep;
    ++m_serial;
    m_waiting = false;
    emit started(kind);
    Advance();
}

void AutoPlay::Resume()
{
    if (m_waiting)
        QTimer::singleShot(0, this, &AutoPlay::Advance);
}

void AutoPlay::Advance()
{
    if (m_kind == Kind::None)
        return;
    // Nothing starts while anything draws, nor before the key map has first been drawn;
    // the end of the first zoom-in comes back here.
    if (m_session.IsAnimating() || m_session.KeyMap().Zoom() == 0.0) {
        m_waiting = true;
        return;
    }
    m_waiting = false;
    if (m_session.CurrentStep() >= m_lastStep) {
        Finish();
        return;
    }
    const std::uint32_t serial = m_serial;
    const int before = m_session.CurrentStep();
    m_goNext();
    // A step button pressed during the step took control back.
    if (serial != m_serial)
        return;
    // START refused the point, or Next rests after a step that could not go on.
    if (m_session.CurrentStep() == before) {
        Stop();
        return;
    }
    if (m_kind == Kind::Find && m_session.CurrentStep() >= m_lastStep) {
        Finish();
        return;
    }
    // A call that came in during the step found it drawing; the hold covers it.
    m_waiting = false;
    m_holdTimer->start(m_kind == Kind::Play ? m_holdMs : 0);
}

void AutoPlay::Finish()
{
    const Kind kind = m_kind;
    Stop();
    emit finished(kind);
}

void AutoPlay::Stop()
{
    if (m_kind == Kind::None)
        return;
    m_kind = Kind::None;
    ++m_serial;
    m_waiting = false;
    m_holdTimer->stop();
    emit stopped();
}

} // namespace plenmark
