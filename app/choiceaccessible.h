// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace plenmark {

// What assistive technology is given for a radio button or a check box: Qt's own, but
// for its Toggle action, which clicks the button as a pointer or the Space key would.
// Qt's own Toggle only flips the button, without the click the window's handlers
// follow, so a choice made through it showed Fast while the drawings kept to Normal.
// A factory for QAccessible::installFactory; nullptr for every other object.
QAccessibleInterface *ChoiceAccessibleFactory(const QString &className, QObject *object);

} // namespace plenmark
