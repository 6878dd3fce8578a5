// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/screenfit.h"
#include "app/tutorial/drawingarea.h"
#include "style/look.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace plenmark {

class DigitEdit;

// The panel on the left of the main window, from the top down: the entry boxes and Find
// a sheet, the step list (or Practice in its place), the speed, the series, the mode and
// the language, Play and Save handout, the instructions box and the sheet number under
// it. It makes and places the controls, with the design's geometry, faces and colours;
// the window connects them to what they do. A short panel takes its height from the
// instructions box, which always shows its last line; the window may move the box and
// the sheet number, in their pane, out of a panel too short for them. At a scale above 1
// every control is placed and every face sized that many times the design's, a control
// added later as well as the others.
class ControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit ControlPanel(QWidget *parent = nullptr);

    // Colours step 0..5 of the step list in a role's colour, in bold or not.
    void SetStepLabel(int step, ColourRole role, bool bold);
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
    // The instructions' face, in pixels at scale 1.
    void SetInstructionsFace(int pixels);
    // Gives every control the colours of `look`, and shows it in the High contrast box.
    void SetLook(Look look);
    Look CurrentLook() const { return m_look; }

    // The pane that holds the instructions box and the sheet number under it: in the
    // panel, under its other controls, or in `holder`, which the window places under the
    // drawing when the panel is too short for it; nullptr brings it back into the panel.
    // Out of the panel the pane takes its holder's width, and the panel's least height is
    // that of its other controls.
    void SetInstructionsHolder(QWidget *holder);
    QWidget *InstructionsPane() const { return m_instructionsPane; }
    bool InstructionsApart() const;

    // Lays the panel out at `scale` times the design's geometry and faces; the same
    // scale again changes nothing.
    void SetScale(double scale);
    double Scale() const { return m_scale; }
    // The panel's width at its scale.
    int PanelWidth() const;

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
    // On the title row of the step list and of Practice in its place: the look, the
    // design's or high contrast; the window stores the choice.
    QCheckBox *HighContrastBox = nullptr;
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Says which steps of the step list are done and which is on show, for a screen reader.
    void DescribeSteps();
    // The headings over the three columns of entry boxes, placed by FitColumnHeadings
    // once the boxes are.
    void PlaceColumnHeadings(const std::array<QString, 3> &texts);
    // Centres each heading over its column in the largest face that keeps them apart.
    void FitColumnHeadings();
    void BuildInputPanel();
    void BuildStepList();
    void BuildLookChoice();
    void BuildSpeedChoice();
    void BuildSeriesChoice();
    void BuildModeChoice();
    void BuildLanguageChoice();
    void BuildPracticeBox();
    void BuildPanelButtons();
    void BuildInstructions();
    // Notes the geometry and the pixel face of every control as built, at scale 1.
    void NoteDesign(QWidget *holder);
    void PlaceInstructions();
    int Scaled(int design) const;
    QRect Scaled(const QRect &design) const;

    // A control's geometry and face (0 where it takes its holder's) in the design, its
    // geometry and its holder's top left corner in the panel's coordinates.
    struct Placed {
        QPointer<QWidget> control;
        QPoint holderOrigin;
        QRect geometry;
        int facePixels = 0;
    };
    std::vector<Placed> m_design;
    QWidget *m_instructionsPane = nullptr;
    int m_panelFacePixels = 0; // the panel's own face and the instructions', at scale 1
    int m_memoFacePixels = 0;
    double m_scale = 1.0;
    Look m_look = Look::Design;
    QString m_sheetNumber;        // whole, as the label shows it cut
    QString m_seriesWaiting;      // the series waiting for Clear, as its radio names it
    bool m_memoFollowsEnd = true; // the instructions box keeps its last line in view
};

} // namespace plenmark
