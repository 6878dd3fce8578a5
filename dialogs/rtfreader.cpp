// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/rtfreader.h"
#include "style/faces.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plenmark {
namespace {

// Groups opened past this depth are counted but get no state, so the stack of copied states stays
// bounded while closing braces still pair up.
constexpr int kMaxGroupDepth = 1000;
constexpr int kMaxWordLetters = 32; // the longest control word the format allows
// Ten digits reach 9,999,999,999: more than an int holds, so a long number still saturates, and
// far less than the 64-bit sum it is gathered in.
constexpr int kMaxParamDigits = 10;
constexpr int kMaxFonts = 4096;
constexpr int kMaxColors = 4096;
constexpr qsizetype kMaxFontNameChars = 128;
constexpr qsizetype kMaxLabelChars = 32; // text before or after a list number
constexpr qsizetype kMaxTabStops = 64;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMaxListNumber = 99999;
constexpr int kMaxTwips = 22 * 1440; // 22 inches, wider than any page
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;    // 1638 pt, the largest size word processors offer
constexpr int kDefaultHalfPoints = 24;  // 12 pt when the document sets no size
constexpr double kTwipsPerPixel = 15.0; // 1440 twips and 96 pixels to the inch

constexpr char16_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80..0x9F; its five unassigned codes read as the replacement mark.
// The rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// Only 0x80..0x9F differ from Latin-1, where a byte equals its code point. For example 0x93 takes
// entry 19 of the table, the left double quote 0x201C, while 0xE9 comes back as it is.
char16_t DecodeCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return byte;
}

// Where the text of the current group goes.
enum class Dest : std::uint8_t {
    Text,      // the document body
    ListLabel, // a list number written as text: shown unless the reader made one
    Skip,      // a destination the reader does not show
    FontTable,
    ColorTable,
    Numbering,   // old-style paragraph numbering properties
    LabelBefore, // text before the number
    LabelAfter,  // text after the number
};

enum class NumberStyle : std::uint8_t { Decimal, UpperLetter, LowerLetter, UpperRoman, LowerRoman, Bullet };

// Gathered in m_pendingNumbering while a \pn group is read, then copied into the properties of the
// paragraph around it when that group closes.
struct Numbering {
    NumberStyle style = NumberStyle::Decimal;
    int start = 1;
    bool continuation = false; // a paragraph inside a list item, without a number
    QString before;
    QString after;
};

// The character formatting in force in one group. AppendRun compares whole values to find where a
// run ends.
struct CharProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    std::int8_t verticalShift = 0; // -1 subscript, 1 superscript
    int font = 0;
    int halfPoints = kDefaultHalfPoints;
    int color = 0; // colour-table index; 0 is the reader's text colour
    int highlight = 0;
    // Compares every field, so a field added later splits runs too. A hand-written list that
    // missed one would merge text of two formats into one run.
    bool operator==(const CharProps &) const = default;
};

// Lengths in twips.
struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    // The sign and lineMultiple choose the meaning in BlockFormat: positive is a proportion when
    // lineMultiple is set, else a minimum height; negative is a fixed height; 0 leaves Qt's
    // spacing.
    int lineTwips = 0;
    bool lineMultiple = false;
    // Kept in the order the document gives them, perhaps with duplicates; BlockFormat sorts a
    // copy.
    QList<int> tabsTwips;
    bool numbered = false;
    Numbering numbering;
};

// What a brace group may change without touching the text after it. A group starts with a copy of
// its parent's state, and closing it drops the copy, which brings the parent's formatting back.
struct State {
    Dest dest = Dest::Text;
    bool starred = false; // the group began with \* and its destination word is still to come
    int unicodeSkip = 1;
    CharProps chr;
    ParaProps para;
};

// One value for each thing the reader can do, not for each spelling: "ul", "ulw" and "uldb" all
// give Ul. A value needs a case in one of the word handlers of Reader, otherwise it passes through
// them without effect.
enum class Word {
    Unknown,
    Skip,
    Bin,
    FontTable,
    ColorTable,
    ListLabel,
    Pn,
    PnTxtA,
    PnTxtB,
    F,
    Deff,
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    V,
    Sub,
    Super,
    NoSuperSub,
    Fs,
    Cf,
    Highlight,
    Par,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    Tx,
    Line,
    Tab,
    Cell,
    Page,
    U,
    Uc,
    Red,
    Green,
    Blue,
    PnLvlBody,
    PnLvlBlt,
    PnLvlCont,
    PnLvl,
    PnDec,
    PnUcLtr,
    PnLcLtr,
    PnUcRm,
    PnLcRm,
    PnStart,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    Bullet,
    EnDash,
    EmDash,
    EnSpace,
    EmSpace,
    QmSpace,
};

// The lookup table, built on the first call and kept. Its keys are views of string literals, which
// live as long as the program; a key made from a temporary string would dangle. Lookups respect
// case, as "mmathPr" needs.
const std::unordered_map<std::string_view, Word> &Words()
{
    static const std::unordered_map<std::string_view, Word> words = {
        {"bin", Word::Bin},
        {"fonttbl", Word::FontTable},
        {"colortbl", Word::ColorTable},
        {"pntext", Word::ListLabel},
        {"listtext", Word::ListLabel},
        {"pn", Word::Pn},
        {"pntxta", Word::PnTxtA},
        {"pntxtb", Word::PnTxtB},
        {"f", Word::F},
        {"deff", Word::Deff},
        {"plain", Word::Plain},
        {"b", Word::B},
        {"i", Word::I},
        {"strike", Word::Strike},
        {"v", Word::V},
        {"ul", Word::Ul},
        {"uld", Word::Ul},
        {"uldb", Word::Ul},
        {"ulw", Word::Ul},
        {"ulth", Word::Ul},
        {"uldash", Word::Ul},
        {"ulwave", Word::Ul},
        {"ulnone", Word::UlNone},
        {"sub", Word::Sub},
        {"super", Word::Super},
        {"nosupersub", Word::NoSuperSub},
        {"fs", Word::Fs},
        {"cf", Word::Cf},
        {"highlight", Word::Highlight},
        {"cb", Word::Highlight},
        {"par", Word::Par},
        {"pard", Word::Pard},
        {"ql", Word::Ql},
        {"qc", Word::Qc},
        {"qr", Word::Qr},
        {"qj", Word::Qj},
        {"li", Word::Li},
        {"ri", Word::Ri},
        {"fi", Word::Fi},
        {"sb", Word::Sb},
        {"sa", Word::Sa},
        {"sl", Word::Sl},
        {"slmult", Word::SlMult},
        {"tx", Word::Tx},
        {"line", Word::Line},
        {"tab", Word::Tab},
        {"cell", Word::Cell},
        {"page", Word::Page},
        {"sect", Word::Page},
        {"row", Word::Page},
        {"u", Word::U},
        {"uc", Word::Uc},
        {"red", Word::Red},
        {"green", Word::Green},
        {"blue", Word::Blue},
        {"pnlvlbody", Word::PnLvlBody},
        {"pnlvlblt", Word::PnLvlBlt},
        {"pnlvlcont", Word::PnLvlCont},
        {"pnlvl", Word::PnLvl},
        {"pndec", Word::PnDec},
        {"pnucltr", Word::PnUcLtr},
        {"pnlcltr", Word::PnLcLtr},
        {"pnucrm", Word::PnUcRm},
        {"pnlcrm", Word::PnLcRm},
        {"pnstart", Word::PnStart},
        {"lquote", Word::LQuote},
        {"rquote", Word::RQuote},
        {"ldblquote", Word::LDblQuote},
        {"rdblquote", Word::RDblQuote},
        {"bullet", Word::Bullet},
        {"endash", Word::EnDash},
        {"emdash", Word::EmDash},
        {"enspace", Word::EnSpace},
        {"emspace", Word::EmSpace},
        {"qmspace", Word::QmSpace},
        // Destinations whose text is not part of the shown document.
        {"stylesheet", Word::Skip},
        {"info", Word::Skip},
        {"pict", Word::Skip},
        {"object", Word::Skip},
        {"objdata", Word::Skip},
        {"nonshppict", Word::Skip},
        {"shpinst", Word::Skip},
        {"do", Word::Skip},
        {"header", Word::Skip},
        {"headerl", Word::Skip},
        {"headerr", Word::Skip},
        {"headerf", Word::Skip},
        {"footer", Word::Skip},
        {"footerl", Word::Skip},
        {"footerr", Word::Skip},
        {"footerf", Word::Skip},
        {"footnote", Word::Skip},
        {"annotation", Word::Skip},
        {"atnid", Word::Skip},
        {"atnauthor", Word::Skip},
        {"fldinst", Word::Skip},
        {"xe", Word::Skip},
        {"tc", Word::Skip},
        {"txe", Word::Skip},
        {"rxe", Word::Skip},
        {"bkmkstart", Word::Skip},
        {"bkmkend", Word::Skip},
        {"generator", Word::Skip},
        {"themedata", Word::Skip},
        {"colorschememapping", Word::Skip},
        {"latentstyles", Word::Skip},
        {"datastore", Word::Skip},
        {"listtable", Word::Skip},
        {"listoverridetable", Word::Skip},
        {"rsidtbl", Word::Skip},
        {"mmathPr", Word::Skip},
        {"xmlnstbl", Word::Skip},
        {"pgdsctbl", Word::Skip},
        {"filetbl", Word::Skip},
        {"revtbl", Word::Skip},
        {"panose", Word::Skip},
        {"falt", Word::Skip},
        {"template", Word::Skip},
        {"userprops", Word::Skip},
        {"docvar", Word::Skip},
        {"fchars", Word::Skip},
        {"lchars", Word::Skip},
        {"pnseclvl", Word::Skip},
        {"title", Word::Skip},
        {"subject", Word::Skip},
        {"author", Word::Skip},
        {"operator", Word::Skip},
        {"keywords", Word::Skip},
        {"comment", Word::Skip},
        {"doccomm", Word::Skip},
        {"company", Word::Skip},
        {"manager", Word::Skip},
    };
    return words;
}

// Tests ASCII ranges by hand, so the result does not depend on the locale and bytes above 0x7F,
// negative where char is signed, are simply not letters.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hexadecimal digit, which ControlSymbol uses as its stop
// sign.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Keeps lengths small enough for the sums and negations in BlockFormat: two clamped values add up
// to 63360 at most, far from overflowing an int.
int ClampTwips(int twips)
{
    return std::clamp(twips, -kMaxTwips, kMaxTwips);
}
// For example an indent of 720 twips, half an inch, gives 48 pixels.
qreal TwipsToPixels(int twips)
{
    return twips / kTwipsPerPixel;
}

// Takes the largest part that still fits until nothing is left. The subtractive pairs stand in the
// table as parts of their own, so 1994 goes M, CM, XC, IV. Zero or less would give an empty text;
// the caller passes 1..3999.
QString RomanNumeral(int n)
{
    // Must stay in falling order: with "I" ahead of "IV", 4 would come out as IIII.
    static const std::array<std::pair<int, const char *>, 13> parts = {{
        {1000, "M"},
        {900, "CM"},
        {500, "D"},
        {400, "CD"},
        {100, "C"},
        {90, "XC"},
        {50, "L"},
        {40, "XL"},
        {10, "X"},
        {9, "IX"},
        {5, "V"},
        {4, "IV"},
        {1, "I"},
    }};
    QString text;
    for (const auto &[value, letters] : parts) {
        while (n >= value) {
            text += QLatin1String(letters);
            n -= value;
        }
    }
    return text;
}

// The label of list item n: "1)", "b.", "iv)" and the like, without the tab.
QString ListLabelText(const Numbering &numbering, int n)
{
    QString core;
    switch (numbering.style) {
    case NumberStyle::Bullet:
        // A bullet returns at once, so the texts before and after a number are not added to it.
        return QString(QChar(0x2022));
    case NumberStyle::Decimal:
        core = QString::number(n);
        break;
    case NumberStyle::UpperLetter:
    case NumberStyle::LowerLetter: {
        // 1..26 are A..Z, then AA..ZZ, AAA..., as word processors count.
        const int index = std::max(n, 1) - 1;
        const char16_t base = numbering.style == NumberStyle::UpperLetter ? u'A' : u'a';
        // The letter repeats once more for each full round of 26: n = 28 has index 27, so two
        // letters of offset 1, "BB". The count stops at 8, so that a number as high as
        // kMaxListNumber does not give a label of thousands of letters. An n of 0 counts as 1.
        core = QString(std::min(index / 26 + 1, 8), QChar(char16_t(base + index % 26)));
        break;
    }
    case NumberStyle::UpperRoman:
    case NumberStyle::LowerRoman:
        // A list may start at 0 or run past 3999, which these numerals cannot write, so such items
        // show plain digits.
        core = (n >= 1 && n <= 3999) ? RomanNumeral(n) : QString::number(n);
        if (numbering.style == NumberStyle::LowerRoman)
            core = core.toLower();
        break;
    }
    return numbering.before + core + numbering.after;
}

// Reads the document in one pass, byte by byte. Braces push and pop a State; a backslash leads
// through ReadControl to a symbol or a word, which changes the top state or stands for a
// character. Characters go through Char or UnicodeChar to Emit, which sends them where the state's
// destination says. Body text gathers in m_run and enters the document when the format changes or
// the paragraph ends. A reader serves for one Run, and its input must begin with an opening brace,
// as ReadRtf checks.
class Reader {
public:
    // The input is a view: its bytes must outlive the reader. The cursor writes straight into the
    // caller's document.
    Reader(QByteArrayView rtf, QTextDocument &document) : m_in(rtf), m_cursor(&document) {}

    void Run()
    {
        // The edit block joins all the insertions into one change of the document, instead of one
        // for each run.
        m_cursor.beginEditBlock();
        while (!m_done && m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ReadControl();
                break;
            // Line ends in the file only lay out the source. They are no text and do not count as
            // fallback characters either; a paragraph ends at \par.
            case '\r':
            case '\n':
                break;
            default:
                RawByte(static_cast<unsigned char>(c));
                break;
            }
        }
        // Also reached when the input stops with groups still open, so a cut document shows what
        // was read of it.
        Finish();
        m_cursor.endEditBlock();
    }

private:
    // Needs an open group. That holds through the whole run: the first byte opens one, and
    // CloseGroup ends the reading instead of popping the last.
    State &Top() { return m_stack.back(); }

    void OpenGroup()
    {
        m_skipChars = 0;
        // Once one group is past the limit, those inside it are counted too, even though the stack
        // has not grown, so that each closing brace takes back exactly one opening.
        if (m_overflow > 0 || m_stack.size() >= kMaxGroupDepth) {
            ++m_overflow;
            return;
        }
        if (m_stack.empty()) {
            m_stack.emplace_back();
            return;
        }
        // Hands the parent's formatting and destination down, so that a group inside a skipped one
        // is skipped as well.
        m_stack.push_back(Top());
        // The star belongs to the group it is written in. Inherited, it would hide a nested group
        // at its first ordinary word.
        Top().starred = false;
    }

    void CloseGroup()
    {
        m_skipChars = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // The last state is left on the stack, because Finish still takes the formatting of the
        // final paragraph from it.
        if (m_stack.size() <= 1) {
            // The document's own group has closed; whatever follows is not part of it.
            m_done = true;
            return;
        }
        // Taken before the pop, since its destination decides below what the end of the group
        // completes.
        const State closing = std::move(m_stack.back());
        m_stack.pop_back();
        // Completes a font entry that has no ';' before its brace. After one, the name is already
        // empty and this call adds nothing.
        if (closing.dest == Dest::FontTable)
            CommitFont();
        // Acts when the \pn group itself closes. Its inner groups either have a label destination
        // or still have Numbering around them, so they do not hand over a half-read result. The
        // properties go to the group around, whose paragraph they describe.
        if (closing.dest == Dest::Numbering && Top().dest != Dest::Numbering) {
            Top().para.numbered = !m_pendingNumbering.continuation;
            Top().para.numbering = m_pendingNumbering;
        }
    }

    // Starts just after the backslash. It reads either one symbol, or a word with its letters,
    // optional signed number and one optional space, and leaves m_pos on the first byte after
    // that.
    void ReadControl()
    {
        if (m_pos >= m_in.size())
            return;
        const char first = m_in[m_pos];
        if (!IsLetter(first)) {
            ++m_pos;
            ControlSymbol(first);
            return;
        }
        std::array<char, kMaxWordLetters> letters{};
        int length = 0;
        bool tooLong = false;
        // All letters are consumed even past the limit, so the rest of an overlong word does not
        // show up as text. The word then counts as unknown; looked up by its first 32 letters, it
        // might match a shorter one.
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) {
            if (length < kMaxWordLetters)
                letters[length++] = m_in[m_pos];
            else
                tooLong = true;
            ++m_pos;
        }
        bool negative = false;
        // A hyphen belongs to the word only with a digit after it: \li-360 has a parameter,
        // whereas in "\b-" the hyphen is text.
        if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParam = false;
        // Wider than int so that ten digits fit before the value is capped below.
        std::int64_t magnitude = 0;
        int digits = 0;
        while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
            // Digits past the cap are read and dropped, so the value saturates.
            if (digits < kMaxParamDigits)
                magnitude = magnitude * 10 + (m_in[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasParam = true;
        }
        // One space ends the word and is part of it; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        constexpr std::int64_t intMax = std::numeric_limits<int>::max();
        // Capped before the sign is applied, so the range is -2147483647..2147483647 and negating
        // the result cannot overflow. For example \li99999999999 keeps ten nines, becomes
        // 2147483647 here and 31680 in ClampTwips.
        const int param = static_cast<int>(std::min(magnitude, intMax)) * (negative ? -1 : 1);
        const std::string_view name(letters.data(), static_cast<std::size_t>(length));
        Word word = Word::Unknown;
        if (!tooLong) {
            const auto &words = Words();
            if (auto it = words.find(name); it != words.end())
                word = it->second;
        }
        ControlWord(word, hasParam, param);
    }

    void ControlSymbol(char c)
    {
        // The escape \'hh gives one byte as two hexadecimal digits: \'93 is 147, which decodes to
        // the left double quote. It is handled ahead of the overflow test because its digits must
        // be consumed there too; Char then drops the result.
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_in.size() && HexValue(m_in[m_pos]) >= 0) {
                value = value * 16 + HexValue(m_in[m_pos]);
                ++m_pos;
                ++digits;
            }
            // A cut escape ("\'4" and no second digit) stands for nothing.
            if (digits == 2)
                Char(DecodeCp1252(static_cast<unsigned char>(value)));
            return;
        }
        if (m_overflow > 0)
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Char(static_cast<char16_t>(c));
            break;
        // No-break space, and below it the no-break hyphen.
        case '~':
            Char(0x00A0);
            break;
        case '_':
            Char(0x2011);
            break;
        case '*':
            if (m_skipChars > 0)
                --m_skipChars;
            else
                Top().starred = true;
            break;
        // A backslash at the end of a line means \par. With a CR LF pair the CR gives the
        // paragraph, and Run then passes over the LF, so there is one break and not two.
        case '\r':
        case '\n':
            ControlWord(Word::Par, false, 0);
            break;
        default:
            // Optional hyphens, index marks and unknown symbols show nothing but still
            // count as one fallback character.
            if (m_skipChars > 0)
                --m_skipChars;
            break;
        }
    }

    void ControlWord(Word word, bool hasParam, int param)
    {
        // Comes before all other checks, since the bytes have to be jumped over in skipped and
        // overflowing groups as well. Read as text, a brace among them would upset the nesting. A
        // missing or negative length jumps nothing, and one too long stops at the end of the
        // input.
        if (word == Word::Bin) {
            // Binary data of the given length follows; it is never text.
            const qsizetype left = m_in.size() - m_pos;
            m_pos += std::clamp<qsizetype>(hasParam ? param : 0, 0, left);
            return;
        }
        // A whole control word counts as one fallback character, whatever its length.
        if (SkippedOrOverflowing())
            return;
        State &s = Top();
        // The first word after \* decides about the group. \pn is the one such destination read
        // here; any other word, known or not, hides the group with all that is in it.
        if (s.starred) {
            s.starred = false;
            if (word != Word::Pn) {
                s.dest = Dest::Skip;
                return;
            }
        }
        // Returns before the handlers, since a word such as \pn could otherwise lead the group out
        // of Skip and show part of it.
        if (s.dest == Dest::Skip)
            return;

        // Every word belongs to one kind at most; unknown words fall through all of them.
        if (DestinationWord(word, s, param) || CharacterWord(word, s, hasParam, param) || ParagraphWord(word, s, param)
            || ListWord(word, param))
            return;
        SymbolWord(word, s, hasParam, param);
    }

    // Words that start a destination or feed the font and colour tables.
    bool DestinationWord(Word word, State &s, int param)
    {
        // A word of this kind counts as handled even where it has no effect, such as \red outside
        // a colour table, so that no later handler looks at it.
        switch (word) {
        case Word::Skip:
            s.dest = Dest::Skip;
            return true;
        case Word::FontTable:
            s.dest = Dest::FontTable;
            m_tableFontName.clear();
            return true;
        case Word::ColorTable:
            s.dest = Dest::ColorTable;
            // -1 marks a component not given yet, which CommitColor tells apart from a real 0.
            m_red = m_green = m_blue = -1;
            return true;
        case Word::ListLabel:
            // Set from the body alone: within a skipped group or a table this word must not turn
            // the contents into shown text.
            if (s.dest == Dest::Text)
                s.dest = Dest::ListLabel;
            return true;
        case Word::Pn:
            s.dest = Dest::Numbering;
            // Starts from defaults, so that no style or label text of the list before carries
            // over.
            m_pendingNumbering = Numbering{};
            return true;
        case Word::PnTxtA:
            // Label texts count just inside a \pn group. Clearing first makes a repeated one
            // replace the earlier text instead of adding to it.
            if (s.dest == Dest::Numbering) {
                s.dest = Dest::LabelAfter;
                m_pendingNumbering.after.clear();
            }
            return true;
        case Word::PnTxtB:
            if (s.dest == Dest::Numbering) {
                s.dest = Dest::LabelBefore;
                m_pendingNumbering.before.clear();
            }
            return true;
        case Word::Red:
            if (s.dest == Dest::ColorTable)
                m_red = std::clamp(param, 0, 255);
            return true;
        case Word::Green:
            if (s.dest == Dest::ColorTable)
                m_green = std::clamp(param, 0, 255);
            return true;
        case Word::Blue:
            if (s.dest == Dest::ColorTable)
                m_blue = std::clamp(param, 0, 255);
            return true;
        default:
            return false;
        }
    }

    // Character properties: face, weight, slant, lines, position, size and colours.
    bool CharacterWord(Word word, State &s, bool hasParam, int param)
    {
        // A toggle is on without a number or with any but 0: \b and \b1 start bold, \b0 ends it.
        const bool on = !hasParam || param != 0;
        switch (word) {
        case Word::F:
            // In the font table \fN opens an entry. The name gathered so far is stored first,
            // under the old number; with the two steps swapped it would go to the new one.
            if (s.dest == Dest::FontTable) {
                CommitFont();
                m_tableFont = param;
            } else {
                s.chr.font = param;
            }
            return true;
        case Word::Deff:
            // Kept apart from the current state too, since \plain goes back to this font after
            // others have been used.
            m_defaultFont = param;
            s.chr.font = param;
            return true;
        case Word::Plain:
            // Resets everything, the hidden flag, colours and size included, not just weight and
            // slant.
            s.chr = CharProps{};
            s.chr.font = m_defaultFont;
            return true;
        case Word::B:
            s.chr.bold = on;
            return true;
        case Word::I:
            s.chr.italic = on;
            return true;
        case Word::Ul:
            s.chr.underline = on;
            return true;
        case Word::UlNone:
            s.chr.underline = false;
            return true;
        case Word::Strike:
            s.chr.strike = on;
            return true;
        case Word::V:
            s.chr.hidden = on;
            return true;
        case Word::Sub:
            s.chr.verticalShift = -1;
            return true;
        case Word::Super:
            s.chr.verticalShift = 1;
            return true;
        case Word::NoSuperSub:
            s.chr.verticalShift = 0;
            return true;
        case Word::Fs:
            // The number is in half-points: \fs21 is 10.5 pt. The lower bound turns \fs0 into 1
            // pt, since a font size has to be above zero.
            s.chr.halfPoints = hasParam ? std::clamp(param, kMinHalfPoints, kMaxHalfPoints) : kDefaultHalfPoints;
            return true;
        case Word::Cf:
            s.chr.color = std::max(param, 0);
            return true;
        case Word::Highlight:
            s.chr.highlight = std::max(param, 0);
            return true;
        default:
            return false;
        }
    }

    // Paragraph breaks and paragraph properties: alignment, indents, spacing, tab stops.
    bool ParagraphWord(Word word, State &s, int param)
    {
        switch (word) {
        case Word::Par:
        // The table also sends \sect and \row here: a page, a section and a table row each end as
        // a plain paragraph.
        case Word::Page:
            Paragraph();
            return true;
        case Word::Pard:
            // Also drops tab stops and list numbering, so a list goes on after \pard only if a new
            // \pn group follows.
            s.para = ParaProps{};
            return true;
        case Word::Ql:
            s.para.align = Qt::AlignLeft;
            return true;
        case Word::Qc:
            s.para.align = Qt::AlignHCenter;
            return true;
        case Word::Qr:
            s.para.align = Qt::AlignRight;
            return true;
        case Word::Qj:
            s.para.align = Qt::AlignJustify;
            return true;
        case Word::Li:
            s.para.leftTwips = ClampTwips(param);
            return true;
        case Word::Ri:
            s.para.rightTwips = ClampTwips(param);
            return true;
        case Word::Fi:
            s.para.firstTwips = ClampTwips(param);
            return true;
        case Word::Sb:
            s.para.beforeTwips = std::clamp(param, 0, kMaxTwips);
            return true;
        case Word::Sa:
            s.para.afterTwips = std::clamp(param, 0, kMaxTwips);
            return true;
        case Word::Sl:
            // The sign is kept, unlike for the spacing above, because BlockFormat reads a negative
            // value as a fixed height.
            s.para.lineTwips = ClampTwips(param);
            return true;
        case Word::SlMult:
            s.para.lineMultiple = param != 0;
            return true;
        case Word::Tx:
            if (s.para.tabsTwips.size() < kMaxTabStops)
                s.para.tabsTwips.append(std::clamp(param, 0, kMaxTwips));
            return true;
        default:
            return false;
        }
    }

    // The old-style numbering properties inside {\*\pn ...}: level, style and start.
    bool ListWord(Word word, int param)
    {
        // These words change m_pendingNumbering wherever they stand. Outside a \pn group that has
        // no effect on the text, since \pn resets the value and a paragraph receives it when such
        // a group closes.
        switch (word) {
        case Word::PnLvlBody:
        case Word::PnLvl:
            m_pendingNumbering.continuation = false;
            return true;
        case Word::PnLvlBlt:
            m_pendingNumbering.continuation = false;
            m_pendingNumbering.style = NumberStyle::Bullet;
            return true;
        case Word::PnLvlCont:
            m_pendingNumbering.continuation = true;
            return true;
        case Word::PnDec:
            m_pendingNumbering.style = NumberStyle::Decimal;
            return true;
        case Word::PnUcLtr:
            m_pendingNumbering.style = NumberStyle::UpperLetter;
            return true;
        case Word::PnLcLtr:
            m_pendingNumbering.style = NumberStyle::LowerLetter;
            return true;
        case Word::PnUcRm:
            m_pendingNumbering.style = NumberStyle::UpperRoman;
            return true;
        case Word::PnLcRm:
            m_pendingNumbering.style = NumberStyle::LowerRoman;
            return true;
        case Word::PnStart:
            // Starting at 0 is allowed. The upper limit is the same one that DecideNumbering
            // counts up to.
            m_pendingNumbering.start = std::clamp(param, 0, kMaxListNumber);
            return true;
        default:
            return false;
        }
    }

    // Words that stand for a character: line breaks, tabs, Unicode values, quotes,
    // dashes and spaces.
    void SymbolWord(Word word, State &s, bool hasParam, int param)
    {
        // ControlWord has already passed the fallback check, so the count is zero here and the
        // calls of Char do not use it up a second time.
        switch (word) {
        case Word::Line:
            // The Unicode line separator, which Qt shows as a line break inside the paragraph, so
            // the list number and indents are not started anew.
            Char(0x2028);
            break;
        case Word::Tab:
        // Tables are not laid out: the cells of a row follow each other on one line, parted by
        // tabs.
        case Word::Cell:
            Char(u'\t');
            break;
        case Word::U:
            UnicodeChar(hasParam ? param : 0);
            m_skipChars = s.unicodeSkip;
            break;
        case Word::Uc:
            s.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
            break;
        case Word::LQuote:
            Char(0x2018);
            break;
        case Word::RQuote:
            Char(0x2019);
            break;
        case Word::LDblQuote:
            Char(0x201C);
            break;
        case Word::RDblQuote:
            Char(0x201D);
            break;
        case Word::Bullet:
            Char(0x2022);
            break;
        case Word::EnDash:
            Char(0x2013);
            break;
        case Word::EmDash:
            Char(0x2014);
            break;
        case Word::EnSpace:
            Char(0x2002);
            break;
        case Word::EmSpace:
            Char(0x2003);
            break;
        case Word::QmSpace:
            Char(0x2005);
            break;
        default:
            break;
        }
    }

    // A byte of plain text, where ';' ends a font or colour entry.
    void RawByte(unsigned char byte)
    {
        if (m_overflow > 0)
            return;
        // Dropped without counting as a fallback character, like the line ends in Run.
        if (byte < 0x20 && byte != '\t')
            return;
        const Dest dest = Top().dest;
        // As a fallback character, or straight after \*, a ';' is no separator. It then goes on to
        // Char, which counts it or hides the group.
        if (byte == ';' && m_skipChars == 0 && !Top().starred) {
            if (dest == Dest::FontTable) {
                CommitFont();
                return;
            }
            if (dest == Dest::ColorTable) {
                CommitColor();
                return;
            }
        }
        Char(DecodeCp1252(byte));
    }

    // Whether this token is dropped: it lies in groups nested past the limit, or it is
    // one of the characters that stand in for a \uN already read.
    bool SkippedOrOverflowing()
    {
        // Calling this uses up one fallback character, so it must be asked once for each token; a
        // second call would drop one character too many.
        if (m_overflow > 0)
            return true;
        if (m_skipChars > 0) {
            --m_skipChars;
            return true;
        }
        return false;
    }

    // One character of text from a byte, an escape or a symbol word.
    void Char(char16_t ch)
    {
        if (SkippedOrOverflowing())
            return;
        State &s = Top();
        if (s.starred) {
            // {\* followed by text instead of a destination word: not shown.
            s.starred = false;
            s.dest = Dest::Skip;
            return;
        }
        // A first half that is followed by an ordinary character has lost its partner and shows as
        // the replacement mark. Fallback characters returned above, so they do not part the two
        // halves of a pair.
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            Emit(kReplacement);
        }
        Emit(ch);
    }

    void UnicodeChar(int value)
    {
        // The value is a signed 16-bit number; negative values stand for 32768..65535.
        if (value < -32768 || value > 65535)
            value = kReplacement;
        else if (value < 0)
            value += 65536;
        const auto unit = static_cast<char16_t>(value);
        if (QChar::isLowSurrogate(unit)) {
            if (m_highSurrogate != 0) {
                Emit(m_highSurrogate);
                Emit(unit);
                m_highSurrogate = 0;
            } else {
                // A second half without a first one before it.
                Emit(kReplacement);
            }
            return;
        }
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            Emit(kReplacement);
        }
        if (QChar::isHighSurrogate(unit)) {
            m_highSurrogate = unit;
            return;
        }
        // Control codes other than the tab are dropped. A line feed, for instance, would make
        // insertText start a block that Paragraph has not counted.
        if (unit < 0x20 && unit != u'\t')
            return;
        Emit(unit);
    }

    // The one place where the destination decides what becomes of a character: shown, gathered
    // into a font name or label text within its limit, or dropped.
    void Emit(char16_t ch)
    {
        State &s = Top();
        switch (s.dest) {
        case Dest::ListLabel:
            // A label written in the document gives way to one the reader has made. Shown first,
            // it sets m_paraHasLabel, which keeps DecideNumbering from adding a second.
            if (s.chr.hidden || m_labelMade)
                return;
            m_paraHasLabel = true;
            AppendRun(ch, s.chr);
            return;
        case Dest::Text:
            if (s.chr.hidden)
                return;
            // Comes before the character is appended, so that a number made here stands in front
            // of the text.
            DecideNumbering();
            AppendRun(ch, s.chr);
            return;
        case Dest::FontTable:
            if (m_tableFontName.size() < kMaxFontNameChars)
                m_tableFontName += QChar(ch);
            return;
        case Dest::LabelBefore:
            if (m_pendingNumbering.before.size() < kMaxLabelChars)
                m_pendingNumbering.before += QChar(ch);
            return;
        case Dest::LabelAfter:
            if (m_pendingNumbering.after.size() < kMaxLabelChars)
                m_pendingNumbering.after += QChar(ch);
            return;
        case Dest::Skip:
        case Dest::ColorTable:
        case Dest::Numbering:
            return;
        }
    }

    void AppendRun(char16_t ch, const CharProps &props)
    {
        // Text of the old format must go into the document before m_runProps changes, since Flush
        // formats the whole run with it.
        if (!m_run.isEmpty() && !(props == m_runProps))
            Flush();
        m_runProps = props;
        m_run += QChar(ch);
    }

    // Has to run before the block is ended or measured, because the text in m_run is not yet part
    // of the document.
    void Flush()
    {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, CharFormat(m_runProps));
        m_run.clear();
    }

    // Numbers the paragraph when its properties ask for it. Runs once per paragraph, at
    // its first body text or at its end, so that a label written as text, which comes
    // first, is seen before.
    void DecideNumbering()
    {
        if (m_paraDecided)
            return;
        m_paraDecided = true;
        const ParaProps &para = Top().para;
        m_paraNumbered = para.numbered;
        if (!m_paraNumbered)
            return;
        // Numbered paragraphs in a row count on from each other; after one without a number the
        // list begins at its own start. With a start of 3, two items in a row get 3 and 4, and the
        // first item after a plain paragraph gets its start value again.
        m_listNumber = m_prevNumbered ? std::min(m_listNumber + 1, kMaxListNumber) : para.numbering.start;
        // Returns after counting, so an item with its label written as text still advances the
        // number for the items that follow.
        if (m_paraHasLabel)
            return;
        Flush();
        // A second cursor puts the label at the start of the block, also when text is already
        // there. Qt moves m_cursor along with the insertion, so what follows lands after the
        // label.
        QTextCursor blockStart(m_cursor.block());
        blockStart.insertText(ListLabelText(para.numbering, m_listNumber) + QLatin1Char('\t'), CharFormat(Top().chr));
        m_labelMade = true;
    }

    void Paragraph()
    {
        const Dest dest = Top().dest;
        // A paragraph break inside a table, a skipped group or list properties is not one of the
        // shown text.
        if (dest != Dest::Text && dest != Dest::ListLabel)
            return;
        Flush();
        // Called here for a paragraph without any body text, which would otherwise get no number.
        // One already decided is left as it is.
        DecideNumbering();
        // The properties in force at the break format the whole paragraph, so \qc written after
        // the text still centres it. This must come before insertBlock, which moves the cursor to
        // the next block.
        EndBlock();
        m_cursor.insertBlock();
        // Saved before the reset on the next line, since the next paragraph counts on from it.
        m_prevNumbered = m_paraNumbered;
        m_paraDecided = m_paraNumbered = m_paraHasLabel = m_labelMade = false;
    }

    void EndBlock()
    {
        m_cursor.setBlockFormat(BlockFormat(Top().para));
        // Gives the block a character format of its own, so a paragraph without text has one as
        // well.
        m_cursor.setBlockCharFormat(CharFormat(Top().chr));
    }

    void Finish()
    {
        if (m_stack.empty())
            return;
        // Comes before the length is tested: text still waiting in m_run would make the last
        // paragraph look empty. The length includes the block's end mark, so 1 means no text.
        Flush();
        // A last paragraph without its closing \par still gets its number; an empty
        // one after the final \par does not.
        if (m_cursor.block().length() > 1)
            DecideNumbering();
        EndBlock();
    }

    void CommitFont()
    {
        const QString name = m_tableFontName.trimmed();
        // Cleared even if the name is not stored, so the calls at ';' and at the closing brace do
        // not add the same entry twice.
        m_tableFontName.clear();
        // The first name given for a number stays; later ones for it are ignored.
        if (!name.isEmpty() && m_fonts.size() < kMaxFonts && !m_fonts.contains(m_tableFont))
            m_fonts.insert(m_tableFont, name);
    }

    // Entries are numbered by their semicolons. In "{\colortbl;\red255\green0\blue0;}" the first
    // ';' closes an empty entry 0 and the second adds red as entry 1.
    void CommitColor()
    {
        if (m_colors.size() < kMaxColors) {
            // An entry without components is the automatic colour.
            const bool any = m_red >= 0 || m_green >= 0 || m_blue >= 0;
            m_colors.append(any ? QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)) : QColor());
        }
        m_red = m_green = m_blue = -1;
    }

    // An invalid colour means "set none". It is the answer for index 0, even if the table has a
    // colour there, and for an index past the end.
    QColor TableColor(int index) const
    {
        if (index <= 0 || index >= m_colors.size())
            return {};
        return m_colors[index];
    }

    // Leaves unset what the document does not settle, such as a font number missing from the table
    // or an automatic colour, so the defaults of the text document show through.
    QTextCharFormat CharFormat(const CharProps &p) const
    {
        QTextCharFormat f;
        if (auto it = m_fonts.constFind(p.font); it != m_fonts.constEnd())
            f.setFontFamilies({StandInFamily(*it)});
        f.setFontPointSize(p.halfPoints / 2.0);
        f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(p.italic);
        f.setFontUnderline(p.underline);
        f.setFontStrikeOut(p.strike);
        if (p.verticalShift != 0)
            f.setVerticalAlignment(p.verticalShift > 0 ? QTextCharFormat::AlignSuperScript
                                                       : QTextCharFormat::AlignSubScript);
        if (const QColor c = TableColor(p.color); c.isValid())
            f.setForeground(c);
        if (const QColor c = TableColor(p.highlight); c.isValid())
            f.setBackground(c);
        return f;
    }

    static QTextBlockFormat BlockFormat(const ParaProps &p)
    {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        f.setLeftMargin(TwipsToPixels(p.leftTwips));
        f.setRightMargin(TwipsToPixels(p.rightTwips));
        f.setTextIndent(TwipsToPixels(p.firstTwips));
        f.setTopMargin(TwipsToPixels(p.beforeTwips));
        f.setBottomMargin(TwipsToPixels(p.afterTwips));
        // The proportion counts in 240ths of a line: \sl360\slmult1 is 150 percent. Without
        // \slmult1 the same value is at least 24 pixels, and \sl-360 is exactly 24.
        if (p.lineTwips > 0 && p.lineMultiple)
            f.setLineHeight(p.lineTwips * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineTwips > 0)
            f.setLineHeight(TwipsToPixels(p.lineTwips), QTextBlockFormat::MinimumHeight);
        else if (p.lineTwips < 0)
            f.setLineHeight(TwipsToPixels(-p.lineTwips), QTextBlockFormat::FixedHeight);

        // The document measures tab stops from the page's left margin, Qt from where the
        // first line starts (left indent plus first-line indent). With a hanging indent
        // the first tab also stops at the left indent, so that the text after a list
        // number lines up with the lines below it.
        QList<int> stops = p.tabsTwips;
        // Appended out of order and perhaps twice, hence the sort after it.
        if (p.firstTwips < 0)
            stops.append(p.leftTwips);
        std::sort(stops.begin(), stops.end());
        // With a left indent of 720 and a first-line indent of -360 the line starts at 360, so the
        // stop at 720 becomes (720 - 360) / 15 = 24 pixels.
        const int lineStartTwips = p.leftTwips + p.firstTwips;
        QList<QTextOption::Tab> tabs;
        for (int twips : stops) {
            // A stop at or before the start of the line cannot be reached by a tab and would have
            // a zero or negative position.
            if (twips > lineStartTwips)
                tabs.append(QTextOption::Tab(TwipsToPixels(twips - lineStartTwips), QTextOption::LeftTab));
        }
        if (!tabs.isEmpty())
            f.setTabPositions(tabs);
        return f;
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    bool m_done = false;

    // The open groups, the current one last.
    std::vector<State> m_stack;
    int m_overflow = 0;           // groups opened beyond the depth limit and not yet closed
    int m_skipChars = 0;          // fallback characters still to drop after \u
    char16_t m_highSurrogate = 0; // first half of a pair written as two \u

    QHash<int, QString> m_fonts;
    int m_defaultFont = 0;
    // The number of the font entry being read; m_tableFontName gathers its name until CommitFont
    // stores both.
    int m_tableFont = 0;
    QString m_tableFontName;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
    Numbering m_pendingNumbering;

    QTextCursor m_cursor;
    // Body text not yet in the document, all of it in the format m_runProps.
    QString m_run;
    CharProps m_runProps;

    // These four describe the paragraph being read and are cleared at its end by Paragraph. The
    // two after them carry the list count over to the next paragraph.
    bool m_paraDecided = false;
    bool m_paraNumbered = false;
    bool m_paraHasLabel = false;
    bool m_labelMade = false;
    bool m_prevNumbered = false;
    int m_listNumber = 0;
};

} // namespace

// Replaces the contents of the document. Input that is empty or does not start as rich text leaves
// it cleared and gives false; the reason goes to `error` if one is passed, which is left untouched
// on success.
bool ReadRtf(QByteArrayView rtf, QTextDocument &document, QString *error)
{
    // The caller's setting is put back on both outcomes. While it is off, neither the clearing nor
    // the insertions are recorded as undo steps.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();

    qsizetype start = 0;
    // Leading blanks are stepped over because Reader needs the opening brace as its first byte.
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\t' || rtf[start] == '\r' || rtf[start] == '\n'))
        ++start;
    const QByteArrayView body = rtf.sliced(start);
    // Matches the start of the word alone, so "{\rtf1" passes whatever its version number. It also
    // assures Reader of the group that its Top relies on.
    bool ok = body.startsWith("{\\rtf");
    if (ok) {
        Reader(body, document).Run();
    } else if (error) {
        *error = rtf.isEmpty() ? QStringLiteral("The document is empty.")
                               : QStringLiteral("The document is not in rich-text format.");
    }
    document.setUndoRedoEnabled(undo);
    return ok;
}

} // namespace plenmark
