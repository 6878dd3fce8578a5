// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include <utility>

namespace plenmark {

namespace {

// The accessible side of a Notice: a notification named by the text it says.
QAccessibleInterface *NoticeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Notice::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Notice::Notice(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&NoticeInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Never shown, never in a layout, never in the Tab chain: it only carries a name.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(0, 0);
    hide();
}

Announcer::Announcer(QWidget *window) : QObject(window)
{
    for (QWidget *&notice : m_notices)
        notice = new Notice(window);
    m_sayTimer = new QTimer(this);
    m_sayTimer->setSingleShot(true);
    m_sayTimer->setInterval(0);
    connect(m_sayTimer, &QTimer::timeout, this, &Announcer::SayPending);
}

void Announcer::Announce(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending << text;
    m_sayTimer->start();
}

void Announcer::SayPending()
{
    for (const QString &text : std::exchange(m_pending, {})) {
        QWidget *notice = m_notices[m_next];
        m_next = (m_next + 1) % kTurns;
        // The name first (NameChanged also tells a reader's cache that the old one is
        // gone), then the notification's appearance, which is what is spoken.
        notice->setAccessibleName(text);
        QAccessibleEvent shown(notice, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

} // namespace plenmark
