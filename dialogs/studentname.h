// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QDialogButtonBox;
class QLineEdit;

namespace plenmark {

// Asks the student's name for the Practice summary: one line, which may be left empty
// (the summary then prints no name). OK or Enter takes it, Cancel or Esc declines.
class StudentNameDialog : public QDialog {
    Q_OBJECT
public:
    // The longest name the box takes.
    static constexpr int kMaxNameLength = 80;

    explicit StudentNameDialog(QWidget *parent = nullptr);

    // The name typed, as it stands.
    QString Name() const;

    QLineEdit *NameEdit = nullptr;
    QDialogButtonBox *Buttons = nullptr;
};

// Shows the dialog modally: the name typed when it is accepted (empty allowed), nothing
// when it is declined.
std::optional<QString> AskStudentName(QWidget *parent = nullptr);

} // namespace plenmark
