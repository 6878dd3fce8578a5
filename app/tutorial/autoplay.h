// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

namespace plenmark {

class TutorialSession;

// Steps that run by themselves on a session: Play runs START and every Next to the
// series' last step, holding each finished step; Find a sheet runs them down to the step
// of a sheet's scale without holding. One step starts each time the event loop comes
// back here; nothing starts while the session draws or before its key map has first
// been drawn, and the end of that drawing (Resume) takes the run on.
class AutoPlay : public QObject {
    Q_OBJECT
public:
    enum class Kind : std::uint8_t { None, Find, Play };

    // `goNext` runs START or Next as its button does (START reads the entry boxes).
    AutoPlay(TutorialSession &session, std::function<void()> goNext, QObject *parent = nullptr);

    // Starts a run down to `lastStep`, after stopping any other.
    void Start(Kind kind, int lastStep);
    // Stops the run under way, if any; the step drawing finishes as it is.
    void Stop();
    // Takes up a run that waited for a drawing to end.
    void Resume();

    Kind Running() const { return m_kind; }
    // The step the run goes down to; -1 before the first run.
    int LastStep() const { return m_lastStep; }
    bool IsRunning() const { return m_kind != Kind::None; }
    // How long Play holds each finished step; 0 goes straight on.
    void SetHold(int milliseconds);

signals:
    // A run started or stopped, and why: finished is told after stopped when the run
    // reached its last step.
    void started(plenmark::AutoPlay::Kind kind);
    void stopped();
    void finished(plenmark::AutoPlay::Kind kind);

private:
    void Advance();
    void Finish();

    TutorialSession &m_session;
    std::function<void()> m_goNext;
    QTimer *m_holdTimer = nullptr;
    Kind m_kind = Kind::None;
    int m_lastStep = -1;
    std::uint32_t m_serial = 0; // changes whenever a run starts or stops
    bool m_waiting = false;     // the run waits for a drawing to end
    int m_holdMs = 4000;
};

} // namespace plenmark
