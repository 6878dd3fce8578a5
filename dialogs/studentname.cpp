// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/studentname.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace plenmark {

// Prompts for one line of text and hands back the outcome. The constructor ties the button box to
// accept and reject; AskStudentName runs the dialog and reads the field only after acceptance. An
// empty string therefore means accepted without a name, while nullopt means declined.
StudentNameDialog::StudentNameDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StudentNameDialog"));
    setWindowTitle(tr("Name on the summary"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Your name, to print on the summary (it may be left empty):"), this);
    label->setWordWrap(true);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    // Typing stops and pasted text is cut at this length, so Name() needs no length check.
    NameEdit->setMaxLength(kMaxNameLength);
    label->setBuddy(NameEdit);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(label);
    layout->addWidget(NameEdit);
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    NameEdit->setFocus(Qt::OtherFocusReason);
}

QString StudentNameDialog::Name() const
{
    return NameEdit->text();
}

std::optional<QString> AskStudentName(QWidget *parent)
{
    StudentNameDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

} // namespace plenmark
