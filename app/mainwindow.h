// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tutorial/practice.h"
#include "app/tutorial/session.h"
#include "canvas/canvas.h"
#include "engine/practice.h"
#include "keymap/keymapdata.h"
#include "state/animationclock.h"
#include "style/look.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QCompleter;
class QStringListModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace plenmark {

class DigitEdit;
struct Place;
class Announcer;
class AutoPlay;
class ControlPanel;
class ImageView;
class StepToolBar;
class KeyMapView;
class SheetDiagram;

// The main window: the panel on the left, the drawing area on the right and the tool bar
// along the bottom. It shows a tutorial session (app/tutorial/session.h), which runs the
// steps on the drawing area's canvas, and drives it from the buttons, the entry boxes,
// Play, Find a sheet and Practice.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The tutorial the window shows.
    TutorialSession &Session() { return *m_session; }
    const TutorialSession &Session() const { return *m_session; }
    const TutorialRun &State() const { return m_session->Run(); }
    Canvas &DrawingSurface() { return m_canvas; }
    KeyMapView &View() { return m_session->KeyMap(); }
    SheetDiagram &Diagram() { return m_session->Diagram(); }
    const KeyMapData &KeyMap() const { return m_keyMapData; }

    // Replaceable for tests: the system beep, a modal message box captioned with the
    // application title, and the about box.
    std::function<void()> beep;
    std::function<void(const QString &text)> showMessage;
    std::function<void()> showAboutBox;
    // Asks where to save a handout, starting from a suggested path; empty when cancelled.
    std::function<QString(const QString &suggestedPath)> askHandoutPath;

    // The description window, created hidden by the program entry.
    void SetDescriptionWindow(QWidget *form1);

    // The clock of every drawing in the window: the speed chosen and the pauses'
    // timeline, whose clock and wait tests may replace.
    AnimationClock &Clock() { return m_clock; }
    PauseTimeline &Timeline() { return m_clock.Timeline(); }
    // The pauses asked for since the window was made, at the speed of each, in
    // milliseconds.
    std::int64_t NominalPauseMs() const { return m_clock.NominalPauseMs(); }

    // The look of the window, its drawings and its dialogs: the design's colours or high
    // contrast. It takes effect at once, the drawing on show drawn again in it (once the
    // drawing under way, if any, ends), and shows in the High contrast box. The window
    // starts in the look stored in the settings file, else in high contrast under a
    // high-contrast system palette, which it follows while no look is stored.
    void SetLook(Look look);
    Look CurrentLook() const { return m_look; }

    // Chooses the numbering system the tutorial teaches. Before START and after Clear it
    // takes over at once: the key map draws that series' grid, the step list shows its
    // steps, and the tool bar and instructions stand as after Clear; returns true. During
    // a run, or while anything animates, the choice waits: Clear (or, at rest, the end of
    // the animation) applies it; returns false.
    bool SetSeries(Series series);
    // The series chosen last: the one waiting for Clear, else the one in force.
    Series ChosenSeries() const { return m_session->ChosenSeries(); }
    // Told the chosen series whenever the series in force or the one waiting changes,
    // so that a control showing the choice can follow it.
    std::function<void(Series)> seriesShown;

    // Asks for a file name and writes the handout of the point in the entry boxes there.
    void SaveHandoutClick();

    // Practice: the program gives a point and the student types its sheet number scale
    // by scale, each answer checked at once. Learn is the tutorial.
    bool IsPracticing() const { return m_practice; }
    // Switches between Learn and Practice, as the Mode radios do; refused (false) while
    // anything animates.
    bool SetPracticeMode(bool practice);
    // The state of the points' generator; seeded from the clock when the window is made.
    void SetPracticeSeed(std::uint64_t seed) { m_practiceRng = seed; }
    // Draws a new point for the chosen series and difficulty and asks its first sheet.
    void NewPointClick();
    // Practises on the point typed in the entry boxes instead of a drawn one.
    void UseTypedPointClick();
    // Checks the answer box against the sheet asked now.
    void CheckClick();
    // Gives up the sheet asked now: its number is shown and the next scale opens.
    void ShowAnswerClick();
    // Shows every point practised in this window in the instructions box, then asks
    // where to save it as a PDF page (nothing is saved when the question is cancelled).
    void SummaryClick();
    // The summary as the instructions box shows it.
    QString PracticeSummary() const { return m_record.Summary(); }
    // The counts of the session: sheets right at the first answer, right after a wrong
    // one, and given up.
    PracticeRecord::Score Score() const { return m_record.GetScore(); }
    // Asks where to save the summary, starting from a suggested path; empty when
    // cancelled.
    std::function<QString(const QString &suggestedPath)> askSummaryPath;
    // Asks the student's name for the summary, the first time one is saved in the
    // session: the name (empty for none), or nothing when declined, and nothing is saved.
    std::function<std::optional<QString>()> askStudentName;

    // Writes a point into the six entry boxes; START reads it from there.
    void SetEntryPoint(const DegMinSec &latitude, const DegMinSec &longitude);
    // A text pasted into the first entry box: a whole point in any printed form fills the
    // six boxes, and the instructions say how it was read; a text that is no point leaves
    // them as they were, and the instructions say why. False for a plain number, which the
    // box takes as it is.
    bool PastePoint(const QString &text);

    // Find a sheet: reads the number typed in FindEdit, sets its series, puts its centre
    // in the entry boxes and runs the steps by themselves down to its scale. A number
    // that does not decode only adds the reason to the instructions; an empty box adds
    // what to type. While anything draws, the number is looked up when the drawing ends.
    void FindEditEnter();
    // Play runs START and every Next by itself, holding each finished step, until the
    // series' last step; pressed again, or on any step button, it stops.
    void PlayBtnClick();
    // How long Play holds each finished step; 0 goes straight on.
    void SetPlayHold(int milliseconds);
    // Plays once the window is shown and has drawn the key map, after the start-up about
    // box, which is left out when showAboutBox is false.
    void PlayOnceShown(bool showAboutBox);
    bool IsPlaying() const;
    // Whether Play or Find a sheet is running steps by itself.
    bool IsAutoRunning() const;

    // Reads all six boxes into the point. When one is not a number in its range, says
    // "Invalid Input" and which box through showMessage, and gives that box the keyboard.
    bool IsInputOK();
    bool IsStepRunning() const { return m_session->IsStepRunning(); }
    // Whether an animation (a step, Clear, or the zoom-in of a paint) is drawing now.
    bool IsAnimating() const { return m_clock.IsAnimating(); }

    // Ctrl+I: tells a screen reader the whole text of the instructions box, whatever has
    // the keyboard.
    void ReadInstructionsAgain();

    // Handlers, named after their control and event.
    void NextBtnClick();
    void PrevBtnClick();
    void RepBtnClick();
    void ClearBtnClick();
    void DescBtnClick();
    void ExitBtnClick();
    void AboutBtnClick();
    void SpeedGroupClick();
    void SeriesGroupClick();
    // One tick of the blink of the step drawing now, and of the sheet number (or, before
    // START, the instructions); in high contrast the tick that comes
    // kHighContrastBlinkMs after the blink began ends it in its readable colour.
    void BlinkStepLabel();
    void BlinkText();
    void EditExit(int boxIndex); // Edit1Exit .. Edit6Exit, boxIndex 0..5
    // Enter in entry box 0..5: the box is read, then START or Next acts as its button
    // does. A value out of range starts nothing: it is named as START names it and the
    // box keeps it. Nothing happens while that button is disabled or anything animates.
    void EditEnter(int boxIndex);

    // How many times the design's size the user wants text (screenfit.h): the panel, the
    // tool bar and the drawing's labels follow it. The window reads the system's when it
    // is made; tests set their own.
    void SetTextFactor(double factor);
    double TextFactor() const { return m_textFactor; }

    // The panel on the left, the drawing area beside it and the tool bar under both, and
    // the controls of the panel and the bar that the window's handlers use. In a window
    // too short for the whole panel, the instructions box and the sheet number stand in
    // a strip under the drawing.
    QScrollArea *panelScroll = nullptr;
    ControlPanel *panel = nullptr;
    ImageView *drawingArea = nullptr;
    QWidget *instructionsStrip = nullptr;
    StepToolBar *toolBar = nullptr;
    std::array<DigitEdit *, 6> edits{};
    QLineEdit *FindEdit = nullptr;
    QLineEdit *PlaceEdit = nullptr;
    std::array<QLabel *, 6> stepLabels{};
    QButtonGroup *speedButtons = nullptr;    // ids: 0 Slow, 1 Normal, 2 Fast
    QButtonGroup *seriesButtons = nullptr;   // ids: 0 Open Series, 1 Old Series
    QButtonGroup *modeButtons = nullptr;     // ids: 0 Learn, 1 Practice
    QButtonGroup *languageButtons = nullptr; // the language of the next start: 0 English, 1 Hindi
    QPushButton *PlayBtn = nullptr, *HandoutBtn = nullptr;
    QButtonGroup *difficultyButtons = nullptr; // ids: 0 Easy, 1 Normal, 2 Hard
    QPushButton *NewPointBtn = nullptr, *UsePointBtn = nullptr, *SummaryBtn = nullptr;
    QLabel *AskLabel = nullptr;
    QLineEdit *AnswerEdit = nullptr;
    QPushButton *CheckBtn = nullptr, *ShowAnswerBtn = nullptr;
    QLabel *ScoreLabel = nullptr;
    QPlainTextEdit *instructionsBox = nullptr;
    QLabel *sheetNumberCaption = nullptr;
    QLabel *sheetNumberLabel = nullptr;
    QPushButton *PrevBtn = nullptr, *NextBtn = nullptr, *RepBtn = nullptr, *ClearBtn = nullptr;
    QPushButton *DescBtn = nullptr, *exitBtn = nullptr, *aboutBtn = nullptr;
    QCheckBox *HighContrastBox = nullptr;
    QTimer *stepBlinkTimer = nullptr;
    QTimer *textBlinkTimer = nullptr;
    // At the foot of the drawing, while the pointer is over it: the point under the
    // pointer and its sheet at the scale on show (empty and hidden otherwise).
    QLabel *pointerReadout = nullptr;

    static QString StartLine1();
    static QString StartLine2();
    // Next's captions while a step of a scale draws and once it is done, e.g.
    // "Calculating 1:250K" and "Next 1:50K"; the scale as ShortScaleName gives it.
    static QString CalculatingCaption(const QString &scale);
    static QString NextCaption(const QString &scale);
    // What choosing a language other than the one in force says, in English and in Hindi
    // whatever the language in force, so that either reader learns when it takes effect.
    static QString LanguageChangeMessage(const QString &languageName);

signals:
    // Play has run the series' last step and held it.
    void playFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Asks where to save a PDF, offering the suggested path; the empty text if cancelled.
    QString AskPdfPath(const QString &title, const QString &suggested);

    void StartUp();
    // Lays the panel, the strip under the drawing and the tool bar out for the window's
    // size and the text factor.
    void ArrangeForSize();
    // The panel's room beside the drawing: its width at its scale, and its scroll bar's
    // when it scrolls. False when it has that width already.
    bool FitPanelWidth();
    // Whether the canvas is made for the way the drawing area shows it now: rendered at
    // its scale, its text as large as the text factor asks there.
    bool SurfaceIsCurrent() const;
    // The pointer's line in the design's face times the text factor.
    void SizeReadoutFace();
    void BuildControls();
    // The handlers of the panel's and the bar's controls, and the window's own keys.
    void ConnectControls();
    // Stores the language chosen for the next start; says so unless it is the one in force.
    void LanguageGroupClick(int id);
    // Stores the look chosen and shows it at once; says so if it could not be stored.
    void HighContrastClick(bool on);
    // The window's own grounds and the example text of its boxes, in the look.
    void ColourWindow();
    // Gives the drawings the look, and draws what is on show again in it, unless a
    // drawing is under way: then when it ends.
    void ColourDrawings();
    // Draws what the drawing area shows again, the step buttons resting meanwhile.
    void DrawAgain();
    // Makes the surface, or makes it afresh at the scale the drawing area now shows it at.
    void EnsureSurface();
    // Draws what the drawing area shows again at the scale it is now shown at.
    void RenderAgain();
    // What the window shows of the session's run.
    void ShowStepStarted(int step);
    void ShowStepFinished(const StepOutcome &outcome);
    void ShowButtons(StepButtons buttons);
    // Reads entry box 0..5 into its field of the point; false when the text is not valid.
    bool ParseBox(int boxIndex);
    // Says "Invalid Input" and what entry box 0..5 takes, and gives that box the keyboard.
    void ShowInvalidBox(int boxIndex);
    void DrawingPainted();
    void PaintAppear();
    void DrawingMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DrawingMouseMoved(int x, int y);
    // The pointer's reading of the drawing, in its line at the foot of the drawing.
    void BuildPointerReadout();
    void ShowPointerReading();
    // A click on the key map before START puts the point under it into the entry boxes.
    void PickPointAt(int x, int y);
    // The Place box: the places its text names open in a list under it; the one chosen
    // puts its point into the entry boxes and is named at START.
    void BuildPlaceSearch();
    void PlaceEdited(const QString &text);
    void ChoosePlace(const QString &choice);
    // The place is forgotten, and its name taken out of the box, once the entry boxes
    // hold another point.
    void ForgetPlaceUnlessBoxesHoldIt();
    // The point the entry boxes hold as typed, in seconds; nothing while a box holds no
    // number.
    std::optional<LatLonSec> TypedPoint() const;
    // Empties Find a sheet once the point or the series chosen has moved off its sheet.
    void ClearFindUnlessItHoldsThePoint();
    void SetMemoLines(const QStringList &lines);
    // Adds a line to the instructions box, its sheet numbers and angles kept whole.
    void AppendMemoLine(const QString &line);
    // Says what the drawing shows, for a screen reader, at `step` (-1: the key map before
    // START), with the block that holds the point once `found`.
    void DescribeDrawing(int step, bool found);
    void SetMemoFont(int points, ColourRole colour);
    // Enables or rests Previous, Next, Repeat and Clear, in that order.
    void SetStepButtons(bool previous, bool next, bool repeat, bool clear);
    // The step button that has the keyboard focus, if one has it.
    QWidget *FocusedStepButton() const;
    // Gives the focus back to the step button that had it when a step or Clear began,
    // or, if that button now rests, to Next or else Repeat.
    void ReturnFocus(QWidget *stepButton);
    // The controls as no run leaves them: START, the series' steps unmarked, the
    // opening instructions, no sheet number.
    void ShowIdle();
    // START or Next, as the button does, without taking control back from Play.
    void GoNext();
    void ShowSeries(Series series);
    void ShowMemoEnd();
    // Clear's work without its button: the key map zoomed in afresh, no step shown.
    void ClearDrawing();

    // Practice.
    void StartPracticePoint(std::int32_t latSec, std::int32_t lonSec);
    // The point asked is left unfinished and the key map shown as Clear leaves it.
    void PutPointAway();
    // Runs the step of the scale asked now at Fast for the practice point.
    void DrawPracticeStep(int step);
    // The scale asked now has been answered right or given up: the next one opens.
    void OpenNextScale();
    void ShowPracticeAsk();
    void ShowPracticeScore();
    void ShowPracticeIdle();
    void EnablePracticeControls();

    // The key map of each series: its index grid over the one outline; the session
    // draws the one of the series in force.
    KeyMapData m_keyMapData;
    KeyMapData m_oldKeyMapData;
    Canvas m_canvas;
    AnimationClock m_clock;
    std::unique_ptr<TutorialSession> m_session;
    // The step button that had the keyboard when the step buttons came to rest.
    QPointer<QWidget> m_keyButton;
    QPointer<QWidget> m_descriptionWindow;
    bool m_appearScheduled = false;
    bool m_aboutShownOnce = false;
    int m_stepBlinkCount = 0;
    int m_textBlinkCount = 0;
    Look m_look = Look::Design;
    // Whether the look was chosen (in the window, or stored), rather than followed from
    // the system's palette.
    bool m_lookChosen = false;

    // What a screen reader is told as steps, answers and Find a sheet end.
    Announcer *m_announcer = nullptr;
    AutoPlay *m_autoPlay = nullptr; // Play and Find a sheet
    bool m_playOnShow = false;
    QString m_findBoundsLine;
    // What the last step of Find a sheet found, said with what Find found: said apart, the
    // second would cut the first short.
    QString m_findStepEnd;
    bool m_findWaiting = false;      // Enter in Find a sheet waits for the drawing to end
    bool m_findSettingPoint = false; // while Find a sheet puts its series and point in place

    QTimer *m_renderTimer = nullptr;
    double m_textFactor = 1.0;
    // The places the Place box's list shows, by the text of each entry.
    QCompleter *m_placeCompleter = nullptr;
    QStringListModel *m_placeList = nullptr;
    std::vector<std::pair<QString, const Place *>> m_placeChoices;
    // The pointer over the drawing, in image pixels; nothing once it has left.
    std::optional<QPoint> m_pointerAt;

    bool m_practice = false;
    std::uint64_t m_practiceRng = 0;
    PracticeRecord m_record; // the points practised in this window
};

} // namespace plenmark
