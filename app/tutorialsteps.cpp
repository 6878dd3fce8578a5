// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tutorialsteps.h"

#include "engine/conversions.h"

#include <QCoreApplication>

#include <array>

namespace plenmark {

namespace {

// The levels the old series' steps find: its 1:100,000 quarters (level 3) are named,
// not drawn.
constexpr std::array<int, 4> kOldStepLevels = {1, 2, 4, 5};

// There are two series, so whatever is not Open is answered with Open; a third value in Series
// would need a real choice here, because StepResultLines builds its comparison on this pairing.
Series OtherSeries(Series series)
{
    return series == Series::Open ? Series::Old : Series::Open;
}

// Asks the step table itself instead of comparing numbers, because the old series skips a level:
// its steps give 1, 2, 4 and 5, so level 3 runs through the whole loop and comes out false. For
// the Open Series each level from 1 to StepCount is found.
bool IsStepLevel(Series series, int level)
{
    for (int step = 0; step < StepCount(series); ++step)
        if (StepLevel(series, step) == level)
            return true;
    return false;
}

// Takes the point in whole seconds of arc, so 24°25' N comes in as 24 * 3600 + 25 * 60 = 87900. It
// does not ask whether the series numbers the point; a caller that cannot be sure asks IsNumbered
// first, as StepResultLines does for the other series.
QString NumberAt(Series series, int level, std::int32_t latSec, std::int32_t lonSec)
{
    return QString::fromStdString(ComposeNumber(series, level, latSec, lonSec));
}

QString ScaleText(const NumberingLevel &level)
{
    // The length is passed along with the pointer, so the text is taken by its size and need not
    // end in a null character.
    return QString::fromLatin1(level.scaleText.data(), static_cast<qsizetype>(level.scaleText.size()));
}

// The Open Series texts, as the program has always shown them.
QStringList OpenInstructions(int step)
{
    switch (step) {
    case 0:
        // Qt looks a translation up by the context and the exact source text. A change of even one
        // letter in these strings shows the English text in every language until the translation
        // files carry the new source.
        return {QCoreApplication::translate(
            "plenmark::TutorialSteps",
            "Locate your point using Latitude and Longitude value on Index Map of India and read the "
            "Index number")};
    // Five vertical and three horizontal lines make 6 columns by 4 rows, so a 6° x 4° sheet falls
    // into blocks of 1° x 1°. Letters run along the rows: 24°25' N 73°25' E in G43 (24° to 28° N,
    // 72° to 78° E) is in the fourth row, second column, 3 * 6 + 1 = 19 places after A, which is
    // T.
    case 1:
        return {
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Draw a rectangle representing 1:1M sheet and write corner Lat. Long.from Index map of India."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the rectangle of 1:1M sheet into 24 equall parts by drawing 5 vertical and 3 "
                "horozontal lines at equall interval and write the lat. long. value for divisions."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Write alphabets from A to X in all 24 bloacks starting from left top, from left to right "
                "direction."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate input point i.e. lat. long. on the drawing and read the alphabet of the block. The "
                "sheet number for 1:250K scale will be index number and alphabet as given below"),
        };
    // Here the count runs down the columns, unlike the letters of the step before. The 1° sheet
    // gives 4 x 4 blocks of 15'; 24°25' N 73°25' E lies in the second column and the third row
    // from the top, so its number is 1 * 4 + 2 + 1 = 7.
    case 2:
        return {
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Draw a rectangle representing 1:250K sheet and write corner Lat. Long."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the rectangle into 16 parts by drawing 3 vertical and 3 horozontal lines at equall "
                "interval and write the lat. long. value for divisions."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Write numbers from 1 to 16 in all 16 bloacks starting from left top in downward direction."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate input point i.e. lat. long. on the drawing and read the number of the block. The "
                "sheet number for 1:50K scale will be 1:250K sheet number and block number (1..16) as shown "
                "below"),
        };
    // The halves of a 15' sheet are 7'30" wide. In the sheet from 24°15' N 73°15' E the middle
    // lines are 24°22'30" and 73°22'30", so 24°25' N 73°25' E lies in NE.
    case 3:
        return {
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Draw a rectangle representing 1:50K sheet and write corner Lat.Long."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the rectangle into 4 parts by dividing it into 2 equall vertical and horozontal "
                "divisions"),
            QCoreApplication::translate("plenmark::TutorialSteps", "Write the lat. long. for divisions"),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate input point i.e. lat. long. on the drawing and read the directional letters from "
                "the block. The sheet number for 1:25K scale will be 1:50K sheet number and directional "
                "alphabet in block as shown below"),
        };
    // This step goes back to the 1:50K sheet and does not divide the 1:25K quarter found just
    // before. Its 15' fall into 5 x 5 blocks of 3', lettered along the rows: 24°25' N 73°25' E is
    // in the second row, fourth column, 1 * 5 + 3 = 8 places after A, which is I.
    case 4:
        return {
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Draw a rectangle representing 1:50K sheet and write corner Lat.Long."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the rectangle of 1:50K sheet into 25 equall parts by drawing 4 vertical and 4 "
                "horozontal lines at equall interval and write the lat. long. value for divisions."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Write alphabets from A to Y in all 25 bloacks starting from left top, from left to right "
                "direction."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate input point i.e. lat. long. on the drawing and read the alphabet of the block. The "
                "sheet number for 1:10K scale will be number for 1:50K sheet number and alphabet as given "
                "below"),
        };
    // The 3' sheet gives 5 x 5 blocks of 36", numbered down the columns again. In the block from
    // 24°24' N 73°24' E the same point lies 60" from the west edge and 120" from the top, so in
    // the second column and fourth row: 1 * 5 + 3 + 1 = 9.
    case 5:
        return {
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Draw a rectangle representing 1:10K sheet and write corner Lat.Long."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the rectangle of 1:10K sheet into 25 equall parts by drawing 4 vertical and 4 "
                "horozontal lines at equall interval and write the lat. long. value for divisions."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Write numbers from 1 to 25 in all 25 bloacks starting from left top in downward direction."),
        };
    // A level added to the Open table raises StepCount by itself, but its step would show an empty
    // box until it has a case here.
    default:
        return {};
    }
}

// The old series' texts, in the voice of the Open Series ones.
QStringList OldInstructions(int step)
{
    switch (step) {
    case 0:
        return {QCoreApplication::translate(
            "plenmark::TutorialSteps",
            "Locate your point using its Latitude and Longitude on the Index Map of India, drawn in "
            "4° x 4° sheets for the Old Series, and read the Index number of its sheet.")};
    // A 4° square cut 4 x 4 gives the same 1° blocks as the Open Series, but lettered down the
    // columns. In sheet 45 (24° to 28° N, 72° to 76° E) the point 24°25' N 73°25' E is in the
    // second column, fourth row, 1 * 4 + 3 = 7 places after A: 45H, where the Open Series has
    // G43T.
    case 1:
        return {
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Draw a square representing the 1:1M sheet (4° x 4°) and write its corner Lat. Long. "
                "from the Index Map of India."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the square of the 1:1M sheet into 16 equal parts by drawing 3 vertical and 3 "
                "horizontal lines at equal intervals and write the lat. long. value for the divisions."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Write letters from A to P in all 16 blocks starting from the left top in downward "
                "direction, one column after the other."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate the input point i.e. lat. long. on the drawing and read the letter of the "
                "block. The sheet number for 1:250K scale will be the index number and the letter as "
                "given below."),
        };
    // Steps and levels part here: step 2 finds level 4, since the 1:100,000 quarters take level 3.
    // The blocks are counted as in the Open Series, so 45H/7 has the same 7.
    case 2:
        return {
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Draw a square representing the 1:250K sheet and write its corner Lat. Long."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the square into 16 equal parts by drawing 3 vertical and 3 horizontal lines at "
                "equal intervals and write the lat. long. value for the divisions."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Write numbers from 1 to 16 in all 16 blocks starting from the left top in downward "
                "direction."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate the input point i.e. lat. long. on the drawing and read the number of the "
                "block. The sheet number for 1:50K scale will be the 1:250K sheet number, a \"/\" and "
                "the block number (1..16) as shown below."),
        };
    case 3:
        return {
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Draw a square representing the 1:50K sheet and write its corner Lat. Long."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Divide the square into 4 equal parts by drawing 1 vertical and 1 horizontal line "
                "through its middle and write the lat. long. value for the divisions."),
            QCoreApplication::translate("plenmark::TutorialSteps",
                                        "Write the directions NW, NE, SW and SE in the 4 blocks."),
            QCoreApplication::translate(
                "plenmark::TutorialSteps",
                "Now locate the input point i.e. lat. long. on the drawing and read the direction of the "
                "block. The sheet number for 1:25K scale will be the 1:50K sheet number, a \"/\" and "
                "the direction as shown below."),
        };
    default:
        return {};
    }
}

} // namespace

// The counts come from the tables, so the loops and range checks that use them follow a change
// there. The old series counts its drawn steps, 4, and not its levels.
int StepCount(Series series)
{
    return series == Series::Open ? static_cast<int>(kOpenSeriesLevels.size())
                                  : static_cast<int>(kOldStepLevels.size());
}

// Answers 0 for a step outside the series, negative ones included; callers take 0 to mean no
// level. The Open Series needs no table, as its step 0 finds level 1 and so on, while the old
// series' step 2 finds level 4.
int StepLevel(Series series, int step)
{
    // Must come before the lookup: a negative step cast to std::size_t would index far outside the
    // array.
    if (step < 0 || step >= StepCount(series))
        return 0;
    return series == Series::Open ? step + 1 : kOldStepLevels[static_cast<std::size_t>(step)];
}

QString ShortScaleName(Series series, int level)
{
    const NumberingLevel *numbering = FindLevel(series, level);
    if (!numbering)
        return {};
    const std::int32_t scale = numbering->scale;
    // Whole millions are named in M and the rest in K: 1000000 gives "1:1M", 250000 gives
    // "1:250K". The division is of integers, so a scale that is no multiple of 1000 would lose its
    // remainder.
    return scale % 1000000 == 0 ? QStringLiteral("1:%1M").arg(scale / 1000000)
                                : QStringLiteral("1:%1K").arg(scale / 1000);
}

// No range check is needed, as both switches return an empty list by default. The texts are
// translated at each call, so a list kept by a caller does not follow a later change of language.
QStringList StepInstructions(Series series, int step)
{
    return series == Series::Open ? OpenInstructions(step) : OldInstructions(step);
}

// Builds the quarter line first and the other series' line last. The point must be one that
// `series` numbers, because the quarter's number is composed without asking. At the old series'
// step 1, 24°25' N 73°25' E first gets the quarter 45H/SW, being south of 24°30' and west of
// 73°30', then the line on the Open Series.
QStringList StepResultLines(Series series, int step, std::int32_t latSec, std::int32_t lonSec)
{
    QStringList lines;
    const NumberingLevel *found = FindLevel(series, StepLevel(series, step));
    if (!found)
        return lines;

    // Quarters of this sheet that no step draws are named here.
    for (const NumberingLevel &named : Levels(series)) {
        // Three tests must hold: the level divides the sheet just found, it does so in quarters,
        // and no step finds it. Without the last one, step 2 of the old series would give away the
        // 1:25,000 quarter that step 3 asks the reader to find.
        if (named.parent != found->level || named.kind != LabelKind::Quarter || IsStepLevel(series, named.level))
            continue;
        //: %1 and %2 are scales ("1:250,000", "1:100,000"), %3 a sheet number ("45H/SW").
        lines << QCoreApplication::translate("plenmark::TutorialSteps",
                                             "The %1 sheet is also divided into four %2 sheets, NW, NE, SW and SE; "
                                             "this point lies in %3.")
                     .arg(ScaleText(*found), ScaleText(named), NumberAt(series, named.level, latSec, lonSec));
    }

    // The other series draws the same sheet lines where its level has the same scale and
    // the same block; its 1:1,000,000 sheets are another shape.
    const Series other = OtherSeries(series);
    // Null where the other series has no such scale, as for the Open Series' 1:10,000 and 1:2,000;
    // no line is added then.
    const NumberingLevel *same = FindLevelByScale(other, found->scale);
    // Equal scale is not enough: both series have 1:1,000,000 sheets, 6° wide in one and 4° in the
    // other, so the width tells them apart.
    if (same && same->blockWidthSec == found->blockWidthSec && same->blockHeightSec == found->blockHeightSec) {
        // Whole sentences for each series: a translation may name a series in another
        // place or form.
        if (IsNumbered(other, latSec, lonSec) && same->level > PublishedLevels(other, latSec, lonSec)) {
            // Numbered but not published. At Kathmandu the Open Series publishes level 1 only, so
            // at the old series' step 1 its 1:250,000 level, 2 > 1, ends here and no number is
            // shown for a sheet that does not exist.
            lines << (other == Series::Open ? QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "The Open Series publishes no sheet here.")
                                            : QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "The Old Series publishes no sheet here."));
        } else if (IsNumbered(other, latSec, lonSec)) {
            const QString number = NumberAt(other, same->level, latSec, lonSec);
            lines << (other == Series::Open ? QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "In the Open Series this sheet is %1.")
                                            : QCoreApplication::translate("plenmark::TutorialSteps",
                                                                          "In the Old Series this sheet is %1."))
                         .arg(number);
        } else {
            lines << (other == Series::Open
                          ? QCoreApplication::translate("plenmark::TutorialSteps",
                                                        "The Open Series does not number this point.")
                          : QCoreApplication::translate("plenmark::TutorialSteps",
                                                        "The Old Series does not number this point."));
        }
    }
    return lines;
}

bool StepFindsPublishedSheet(Series series, int step, std::int32_t latSec, std::int32_t lonSec)
{
    const int level = StepLevel(series, step);
    // The test for 0 matters: a step outside the series has level 0, which would otherwise pass as
    // published everywhere. Published levels count from the top, so a single comparison is enough.
    return level > 0 && level <= PublishedLevels(series, latSec, lonSec);
}

QString UnpublishedBlockLine(Series series, int step)
{
    // For a step outside the series there is no level, and the sentence is built with nothing in
    // the scale's place.
    const NumberingLevel *level = FindLevel(series, StepLevel(series, step));
    //: %1 a scale ("1:250,000").
    return QCoreApplication::translate("plenmark::TutorialSteps",
                                       "The Survey of India publishes no %1 sheet for this block: it lies in the open "
                                       "sea or beyond India. The steps end here; press Clear to start again.")
        .arg(level ? ScaleText(*level) : QString());
}

// The letters N and E are part of the sentences, so both angles are expected as north and east.
// Each series has its own whole sentence, which lets a translation inflect its name.
QString NoSheetMessage(Series series, const DegMinSec &lat, const DegMinSec &lon)
{
    const auto angle = [](const DegMinSec &a) {
        // Minutes and seconds are not padded: 10, 0, 0 gives 10°0'0".
        return QStringLiteral("%1°%2'%3\"").arg(a.degrees).arg(a.minutes).arg(a.seconds);
    };
    //: %1 is the latitude, %2 the longitude, as 10°0'0".
    return (series == Series::Open
                ? QCoreApplication::translate("plenmark::TutorialSteps", "The Open Series has no sheet at %1 N %2 E.")
                : QCoreApplication::translate("plenmark::TutorialSteps", "The Old Series has no sheet at %1 N %2 E."))
        .arg(angle(lat), angle(lon));
}

} // namespace plenmark
