// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tutorial/drawingarea.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace plenmark {

class DigitEdit;

// The panel's height in the design, and the least at which all of it shows: that of a
// window maximised on a 1024 x 600 screen under a title bar (581 pixels, 46 of them the
// tool bar's).
inline constexpr int kPanelMinHeight = 438 + 43 + 24 + 30;
static_assert(kPanelMinHeight <= 581 - kToolBarHeight);

// The panel on the left of the main window, from the top down: the entry boxes and Find
// a sheet, the step list (or Practice in its place), the speed, the series, the mode and
// the language, Play and Save handout, the instructions box and the sheet number under
// it. It makes and places the controls, with the design's geometry, faces and colours;
// the window connects them to what they do. A short panel takes its height from the
// instructions box, which always shows its last line.
class ControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit ControlPanel(QWidget *parent = nullptr);

    // Colours step 0..5 of the step list, in bold or not.
    void SetStepLabel(int step, const QColor &colour, bool bold);
    // Marks the step on show in the step list, on the tint that marks a block on the
    // drawing; -1 marks none. Steps shown before keep their colours, so the list tells
    // the step on show from the furthest reached.
    void MarkStepOnShow(int step);
    // Says, under the series, that the series chosen during a run takes over at Clear;
    // an empty name hides it.
    void ShowSeriesWaiting(const QString &seriesName);
    // Shows a sheet number under the instructions, cut with an ellipsis where it is too
    // long for the label; the whole number is its tooltip.
    void ShowSheetNumber(const QString &text);

    QGroupBox *inputGroup = nullptr;
    QLabel *latitudeLabel = nullptr, *longitudeLabel = nullptr;
    QLabel *degreesHeading = nullptr, *minutesHeading = nullptr, *secondsHeading = nullptr;
    std::array<DigitEdit *, 6> edits{}; // latitude degrees, minutes, seconds, then longitude
    QLabel *PlaceLabel = nullptr;
    QLineEdit *PlaceEdit = nullptr; // a place's name; the window opens its list of places
    QLabel *FindLabel = nullptr;
    QLineEdit *FindEdit = nullptr;
    QGroupBox *stepList = nullptr;
    std::array<QLabel *, 6> stepLabels{};
    QGroupBox *speedGroup = nullptr;
    QButtonGroup *speedButtons = nullptr; // ids: 0 Slow, 1 Normal, 2 Fast
    QGroupBox *SeriesGroup = nullptr;
    QButtonGroup *seriesButtons = nullptr; // ids: 0 Open Series, 1 Old Series
    QLabel *seriesWaitLabel = nullptr;     // the series chosen during a run, waiting for Clear
    QGroupBox *ModeGroup = nullptr;
    QButtonGroup *modeButtons = nullptr; // ids: 0 Learn, 1 Practice
    QGroupBox *LanguageGroup = nullptr;
    QButtonGroup *languageButtons = nullptr; // ids: 0 English, 1 Hindi
    QWidget *PanelBar = nullptr;             // the strip of the panel's own buttons
    QPushButton *PlayBtn = nullptr, *HandoutBtn = nullptr;
    QGroupBox *PracticeBox = nullptr;
    QButtonGroup *difficultyButtons = nullptr; // ids: 0 Easy, 1 Normal, 2 Hard
    QPushButton *NewPointBtn = nullptr, *UsePointBtn = nullptr, *SummaryBtn = nullptr;
    QLabel *AskLabel = nullptr;
    QLineEdit *AnswerEdit = nullptr;
    QPushButton *CheckBtn = nullptr, *ShowAnswerBtn = nullptr;
    QLabel *ScoreLabel = nullptr;
    QPlainTextEdit *instructionsBox = nullptr;
    QLabel *sheetNumberCaption = nullptr;
    QLabel *sheetNumberLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The headings over the three columns of entry boxes, centred over them.
    void PlaceColumnHeadings(const std::array<QString, 3> &texts);
    void BuildInputPanel();
    void BuildStepList();
    void BuildSpeedChoice();
    void BuildSeriesChoice();
    void BuildModeChoice();
    void BuildLanguageChoice();
    void BuildPracticeBox();
    void BuildPanelButtons();
    void BuildInstructions();

    bool m_memoFollowsEnd = true; // the instructions box keeps its last line in view
};

} // namespace plenmark
