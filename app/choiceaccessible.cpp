// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/choiceaccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QRadioButton>

namespace plenmark {

namespace {

// Gives radio buttons and check boxes an accessible object whose toggle and press actions go
// through the button's own click(). ChoiceAccessibleFactory picks the objects by class name and
// wraps the checkable ones in a ChoiceAccessible. That object reads its name and state from the
// live button on every query and caches neither, so there is nothing to keep in step when the
// button changes.
class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, button->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox)
    {
        // Objects connected to toggled(bool) are then reported as controlled by this button.
        addControllingSignal(QStringLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty()) {
                name = Button()->text();
                // An ampersand marks the Alt key's letter; a doubled one is itself.
                name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
                // Doubled ampersands are set aside first, or this would strip both. "A && &B"
                // becomes "A \x01 &B", then "A \x01 B", and at last "A & B".
                name.remove(u'&');
                name.replace(u'\x01', u'&');
            }
            if (!name.isEmpty())
                return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Toggle and press share the click below; anything else, such as setting the focus, is
        // left to the base class.
        if (actionName != toggleAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // A radio already chosen stays chosen, as it does under a click.
        if (widget()->isEnabled())
            Button()->click();
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton *Button() const { return static_cast<QAbstractButton *>(widget()); }
};

} // namespace

QAccessibleInterface *ChoiceAccessibleFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QRadioButton") && className != QLatin1String("QCheckBox"))
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button && button->isCheckable() ? new ChoiceAccessible(button) : nullptr;
}

} // namespace plenmark
