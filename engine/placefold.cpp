// SPDX-License-Identifier: GPL-3.0-or-later
// The fold of place names: kept apart from the gazetteer's data so that the generator of
// that data (tools/placesgen) folds names exactly as the search does.
#include "engine/gazetteer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plenmark {

namespace {

// One row of the fold table. The text is a view of a string literal, so it stays valid for the
// whole program, and it may be longer than one letter: U+0429 gives the four letters "shch".
struct Folding {
    char32_t codePoint;
    std::string_view ascii; // lower case; empty for a letter that folds to nothing (Cyrillic ъ, ь)
};

// The letters of Latin-1 Supplement, Latin Extended-A and -B, Latin Extended Additional
// and the basic Cyrillic alphabet, each with the ASCII letters it folds to: its base letter
// with every diacritic taken off (Unicode's compatibility decomposition), a few letters
// spelt out (ß ss, æ ae, þ th), Cyrillic in a plain transliteration. Sorted by code point.
// clang-format off
constexpr Folding kFoldings[] = {
    {0x00C0, "a"}, {0x00C1, "a"}, {0x00C2, "a"}, {0x00C3, "a"}, {0x00C4, "a"}, {0x00C5, "a"},
    {0x00C6, "ae"}, {0x00C7, "c"}, {0x00C8, "e"}, {0x00C9, "e"}, {0x00CA, "e"}, {0x00CB, "e"},
    {0x00CC, "i"}, {0x00CD, "i"}, {0x00CE, "i"}, {0x00CF, "i"}, {0x00D0, "d"}, {0x00D1, "n"},
    {0x00D2, "o"}, {0x00D3, "o"}, {0x00D4, "o"}, {0x00D5, "o"}, {0x00D6, "o"}, {0x00D8, "o"},
    {0x00D9, "u"}, {0x00DA, "u"}, {0x00DB, "u"}, {0x00DC, "u"}, {0x00DD, "y"}, {0x00DE, "th"},
    {0x00DF, "ss"}, {0x00E0, "a"}, {0x00E1, "a"}, {0x00E2, "a"}, {0x00E3, "a"}, {0x00E4, "a"},
    {0x00E5, "a"}, {0x00E6, "ae"}, {0x00E7, "c"}, {0x00E8, "e"}, {0x00E9, "e"}, {0x00EA, "e"},
    {0x00EB, "e"}, {0x00EC, "i"}, {0x00ED, "i"}, {0x00EE, "i"}, {0x00EF, "i"}, {0x00F0, "d"},
    {0x00F1, "n"}, {0x00F2, "o"}, {0x00F3, "o"}, {0x00F4, "o"}, {0x00F5, "o"}, {0x00F6, "o"},
    {0x00F8, "o"}, {0x00F9, "u"}, {0x00FA, "u"}, {0x00FB, "u"}, {0x00FC, "u"}, {0x00FD, "y"},
    {0x00FE, "th"}, {0x00FF, "y"}, {0x0100, "a"}, {0x0101, "a"}, {0x0102, "a"}, {0x0103, "a"},
    {0x0104, "a"}, {0x0105, "a"}, {0x0106, "c"}, {0x0107, "c"}, {0x0108, "c"}, {0x0109, "c"},
    {0x010A, "c"}, {0x010B, "c"}, {0x010C, "c"}, {0x010D, "c"}, {0x010E, "d"}, {0x010F, "d"},
    {0x0110, "d"}, {0x0111, "d"}, {0x0112, "e"}, {0x0113, "e"}, {0x0114, "e"}, {0x0115, "e"},
    {0x0116, "e"}, {0x0117, "e"}, {0x0118, "e"}, {0x0119, "e"}, {0x011A, "e"}, {0x011B, "e"},
    {0x011C, "g"}, {0x011D, "g"}, {0x011E, "g"}, {0x011F, "g"}, {0x0120, "g"}, {0x0121, "g"},
    {0x0122, "g"}, {0x0123, "g"}, {0x0124, "h"}, {0x0125, "h"}, {0x0126, "h"}, {0x0127, "h"},
    {0x0128, "i"}, {0x0129, "i"}, {0x012A, "i"}, {0x012B, "i"}, {0x012C, "i"}, {0x012D, "i"},
    {0x012E, "i"}, {0x012F, "i"}, {0x0130, "i"}, {0x0131, "i"}, {0x0132, "ij"}, {0x0133, "ij"},
    {0x0134, "j"}, {0x0135, "j"}, {0x0136, "k"}, {0x0137, "k"}, {0x0138, "q"}, {0x0139, "l"},
    {0x013A, "l"}, {0x013B, "l"}, {0x013C, "l"}, {0x013D, "l"}, {0x013E, "l"}, {0x0141, "l"},
    {0x0142, "l"}, {0x0143, "n"}, {0x0144, "n"}, {0x0145, "n"}, {0x0146, "n"}, {0x0147, "n"},
    {0x0148, "n"}, {0x0149, "n"}, {0x014A, "ng"}, {0x014B, "ng"}, {0x014C, "o"}, {0x014D, "o"},
    {0x014E, "o"}, {0x014F, "o"}, {0x0150, "o"}, {0x0151, "o"}, {0x0152, "oe"}, {0x0153, "oe"},
    {0x0154, "r"}, {0x0155, "r"}, {0x0156, "r"}, {0x0157, "r"}, {0x0158, "r"}, {0x0159, "r"},
    {0x015A, "s"}, {0x015B, "s"}, {0x015C, "s"}, {0x015D, "s"}, {0x015E, "s"}, {0x015F, "s"},
    {0x0160, "s"}, {0x0161, "s"}, {0x0162, "t"}, {0x0163, "t"}, {0x0164, "t"}, {0x0165, "t"},
    {0x0166, "t"}, {0x0167, "t"}, {0x0168, "u"}, {0x0169, "u"}, {0x016A, "u"}, {0x016B, "u"},
    {0x016C, "u"}, {0x016D, "u"}, {0x016E, "u"}, {0x016F, "u"}, {0x0170, "u"}, {0x0171, "u"},
    {0x0172, "u"}, {0x0173, "u"}, {0x0174, "w"}, {0x0175, "w"}, {0x0176, "y"}, {0x0177, "y"},
    {0x0178, "y"}, {0x0179, "z"}, {0x017A, "z"}, {0x017B, "z"}, {0x017C, "z"}, {0x017D, "z"},
    {0x017E, "z"}, {0x017F, "s"}, {0x01A0, "o"}, {0x01A1, "o"}, {0x01AF, "u"}, {0x01B0, "u"},
    {0x01C4, "dz"}, {0x01C5, "dz"}, {0x01C6, "dz"}, {0x01C7, "lj"}, {0x01C8, "lj"}, {0x01C9, "lj"},
    {0x01CA, "nj"}, {0x01CB, "nj"}, {0x01CC, "nj"}, {0x01CD, "a"}, {0x01CE, "a"}, {0x01CF, "i"},
    {0x01D0, "i"}, {0x01D1, "o"}, {0x01D2, "o"}, {0x01D3, "u"}, {0x01D4, "u"}, {0x01D5, "u"},
    {0x01D6, "u"}, {0x01D7, "u"}, {0x01D8, "u"}, {0x01D9, "u"}, {0x01DA, "u"}, {0x01DB, "u"},
    {0x01DC, "u"}, {0x01DE, "a"}, {0x01DF, "a"}, {0x01E0, "a"}, {0x01E1, "a"}, {0x01E6, "g"},
    {0x01E7, "g"}, {0x01E8, "k"}, {0x01E9, "k"}, {0x01EA, "o"}, {0x01EB, "o"}, {0x01EC, "o"},
    {0x01ED, "o"}, {0x01F0, "j"}, {0x01F1, "dz"}, {0x01F2, "dz"}, {0x01F3, "dz"}, {0x01F4, "g"},
    {0x01F5, "g"}, {0x01F8, "n"}, {0x01F9, "n"}, {0x01FA, "a"}, {0x01FB, "a"}, {0x0200, "a"},
    {0x0201, "a"}, {0x0202, "a"}, {0x0203, "a"}, {0x0204, "e"}, {0x0205, "e"}, {0x0206, "e"},
    {0x0207, "e"}, {0x0208, "i"}, {0x0209, "i"}, {0x020A, "i"}, {0x020B, "i"}, {0x020C, "o"},
    {0x020D, "o"}, {0x020E, "o"}, {0x020F, "o"}, {0x0210, "r"}, {0x0211, "r"}, {0x0212, "r"},
    {0x0213, "r"}, {0x0214, "u"}, {0x0215, "u"}, {0x0216, "u"}, {0x0217, "u"}, {0x0218, "s"},
    {0x0219, "s"}, {0x021A, "t"}, {0x021B, "t"}, {0x021E, "h"}, {0x021F, "h"}, {0x0226, "a"},
    {0x0227, "a"}, {0x0228, "e"}, {0x0229, "e"}, {0x022A, "o"}, {0x022B, "o"}, {0x022C, "o"},
    {0x022D, "o"}, {0x022E, "o"}, {0x022F, "o"}, {0x0230, "o"}, {0x0231, "o"}, {0x0232, "y"},
    {0x0233, "y"}, {0x0401, "e"}, {0x0410, "a"}, {0x0411, "b"}, {0x0412, "v"}, {0x0413, "g"},
    {0x0414, "d"}, {0x0415, "e"}, {0x0416, "zh"}, {0x0417, "z"}, {0x0418, "i"}, {0x0419, "i"},
    {0x041A, "k"}, {0x041B, "l"}, {0x041C, "m"}, {0x041D, "n"}, {0x041E, "o"}, {0x041F, "p"},
    {0x0420, "r"}, {0x0421, "s"}, {0x0422, "t"}, {0x0423, "u"}, {0x0424, "f"}, {0x0425, "kh"},
    {0x0426, "ts"}, {0x0427, "ch"}, {0x0428, "sh"}, {0x0429, "shch"}, {0x042A, ""}, {0x042B, "y"},
    {0x042C, ""}, {0x042D, "e"}, {0x042E, "yu"}, {0x042F, "ya"}, {0x0430, "a"}, {0x0431, "b"},
    {0x0432, "v"}, {0x0433, "g"}, {0x0434, "d"}, {0x0435, "e"}, {0x0436, "zh"}, {0x0437, "z"},
    {0x0438, "i"}, {0x0439, "i"}, {0x043A, "k"}, {0x043B, "l"}, {0x043C, "m"}, {0x043D, "n"},
    {0x043E, "o"}, {0x043F, "p"}, {0x0440, "r"}, {0x0441, "s"}, {0x0442, "t"}, {0x0443, "u"},
    {0x0444, "f"}, {0x0445, "kh"}, {0x0446, "ts"}, {0x0447, "ch"}, {0x0448, "sh"}, {0x0449, "shch"},
    {0x044A, ""}, {0x044B, "y"}, {0x044C, ""}, {0x044D, "e"}, {0x044E, "yu"}, {0x044F, "ya"},
    {0x0451, "e"}, {0x1E00, "a"}, {0x1E01, "a"}, {0x1E02, "b"}, {0x1E03, "b"}, {0x1E04, "b"},
    {0x1E05, "b"}, {0x1E06, "b"}, {0x1E07, "b"}, {0x1E08, "c"}, {0x1E09, "c"}, {0x1E0A, "d"},
    {0x1E0B, "d"}, {0x1E0C, "d"}, {0x1E0D, "d"}, {0x1E0E, "d"}, {0x1E0F, "d"}, {0x1E10, "d"},
    {0x1E11, "d"}, {0x1E12, "d"}, {0x1E13, "d"}, {0x1E14, "e"}, {0x1E15, "e"}, {0x1E16, "e"},
    {0x1E17, "e"}, {0x1E18, "e"}, {0x1E19, "e"}, {0x1E1A, "e"}, {0x1E1B, "e"}, {0x1E1C, "e"},
    {0x1E1D, "e"}, {0x1E1E, "f"}, {0x1E1F, "f"}, {0x1E20, "g"}, {0x1E21, "g"}, {0x1E22, "h"},
    {0x1E23, "h"}, {0x1E24, "h"}, {0x1E25, "h"}, {0x1E26, "h"}, {0x1E27, "h"}, {0x1E28, "h"},
    {0x1E29, "h"}, {0x1E2A, "h"}, {0x1E2B, "h"}, {0x1E2C, "i"}, {0x1E2D, "i"}, {0x1E2E, "i"},
    {0x1E2F, "i"}, {0x1E30, "k"}, {0x1E31, "k"}, {0x1E32, "k"}, {0x1E33, "k"}, {0x1E34, "k"},
    {0x1E35, "k"}, {0x1E36, "l"}, {0x1E37, "l"}, {0x1E38, "l"}, {0x1E39, "l"}, {0x1E3A, "l"},
    {0x1E3B, "l"}, {0x1E3C, "l"}, {0x1E3D, "l"}, {0x1E3E, "m"}, {0x1E3F, "m"}, {0x1E40, "m"},
    {0x1E41, "m"}, {0x1E42, "m"}, {0x1E43, "m"}, {0x1E44, "n"}, {0x1E45, "n"}, {0x1E46, "n"},
    {0x1E47, "n"}, {0x1E48, "n"}, {0x1E49, "n"}, {0x1E4A, "n"}, {0x1E4B, "n"}, {0x1E4C, "o"},
    {0x1E4D, "o"}, {0x1E4E, "o"}, {0x1E4F, "o"}, {0x1E50, "o"}, {0x1E51, "o"}, {0x1E52, "o"},
    {0x1E53, "o"}, {0x1E54, "p"}, {0x1E55, "p"}, {0x1E56, "p"}, {0x1E57, "p"}, {0x1E58, "r"},
    {0x1E59, "r"}, {0x1E5A, "r"}, {0x1E5B, "r"}, {0x1E5C, "r"}, {0x1E5D, "r"}, {0x1E5E, "r"},
    {0x1E5F, "r"}, {0x1E60, "s"}, {0x1E61, "s"}, {0x1E62, "s"}, {0x1E63, "s"}, {0x1E64, "s"},
    {0x1E65, "s"}, {0x1E66, "s"}, {0x1E67, "s"}, {0x1E68, "s"}, {0x1E69, "s"}, {0x1E6A, "t"},
    {0x1E6B, "t"}, {0x1E6C, "t"}, {0x1E6D, "t"}, {0x1E6E, "t"}, {0x1E6F, "t"}, {0x1E70, "t"},
    {0x1E71, "t"}, {0x1E72, "u"}, {0x1E73, "u"}, {0x1E74, "u"}, {0x1E75, "u"}, {0x1E76, "u"},
    {0x1E77, "u"}, {0x1E78, "u"}, {0x1E79, "u"}, {0x1E7A, "u"}, {0x1E7B, "u"}, {0x1E7C, "v"},
    {0x1E7D, "v"}, {0x1E7E, "v"}, {0x1E7F, "v"}, {0x1E80, "w"}, {0x1E81, "w"}, {0x1E82, "w"},
    {0x1E83, "w"}, {0x1E84, "w"}, {0x1E85, "w"}, {0x1E86, "w"}, {0x1E87, "w"}, {0x1E88, "w"},
    {0x1E89, "w"}, {0x1E8A, "x"}, {0x1E8B, "x"}, {0x1E8C, "x"}, {0x1E8D, "x"}, {0x1E8E, "y"},
    {0x1E8F, "y"}, {0x1E90, "z"}, {0x1E91, "z"}, {0x1E92, "z"}, {0x1E93, "z"}, {0x1E94, "z"},
    {0x1E95, "z"}, {0x1E96, "h"}, {0x1E97, "t"}, {0x1E98, "w"}, {0x1E99, "y"}, {0x1E9B, "s"},
    {0x1E9E, "ss"}, {0x1EA0, "a"}, {0x1EA1, "a"}, {0x1EA2, "a"}, {0x1EA3, "a"}, {0x1EA4, "a"},
    {0x1EA5, "a"}, {0x1EA6, "a"}, {0x1EA7, "a"}, {0x1EA8, "a"}, {0x1EA9, "a"}, {0x1EAA, "a"},
    {0x1EAB, "a"}, {0x1EAC, "a"}, {0x1EAD, "a"}, {0x1EAE, "a"}, {0x1EAF, "a"}, {0x1EB0, "a"},
    {0x1EB1, "a"}, {0x1EB2, "a"}, {0x1EB3, "a"}, {0x1EB4, "a"}, {0x1EB5, "a"}, {0x1EB6, "a"},
    {0x1EB7, "a"}, {0x1EB8, "e"}, {0x1EB9, "e"}, {0x1EBA, "e"}, {0x1EBB, "e"}, {0x1EBC, "e"},
    {0x1EBD, "e"}, {0x1EBE, "e"}, {0x1EBF, "e"}, {0x1EC0, "e"}, {0x1EC1, "e"}, {0x1EC2, "e"},
    {0x1EC3, "e"}, {0x1EC4, "e"}, {0x1EC5, "e"}, {0x1EC6, "e"}, {0x1EC7, "e"}, {0x1EC8, "i"},
    {0x1EC9, "i"}, {0x1ECA, "i"}, {0x1ECB, "i"}, {0x1ECC, "o"}, {0x1ECD, "o"}, {0x1ECE, "o"},
    {0x1ECF, "o"}, {0x1ED0, "o"}, {0x1ED1, "o"}, {0x1ED2, "o"}, {0x1ED3, "o"}, {0x1ED4, "o"},
    {0x1ED5, "o"}, {0x1ED6, "o"}, {0x1ED7, "o"}, {0x1ED8, "o"}, {0x1ED9, "o"}, {0x1EDA, "o"},
    {0x1EDB, "o"}, {0x1EDC, "o"}, {0x1EDD, "o"}, {0x1EDE, "o"}, {0x1EDF, "o"}, {0x1EE0, "o"},
    {0x1EE1, "o"}, {0x1EE2, "o"}, {0x1EE3, "o"}, {0x1EE4, "u"}, {0x1EE5, "u"}, {0x1EE6, "u"},
    {0x1EE7, "u"}, {0x1EE8, "u"}, {0x1EE9, "u"}, {0x1EEA, "u"}, {0x1EEB, "u"}, {0x1EEC, "u"},
    {0x1EED, "u"}, {0x1EEE, "u"}, {0x1EEF, "u"}, {0x1EF0, "u"}, {0x1EF1, "u"}, {0x1EF2, "y"},
    {0x1EF3, "y"}, {0x1EF4, "y"}, {0x1EF5, "y"}, {0x1EF6, "y"}, {0x1EF7, "y"}, {0x1EF8, "y"},
    {0x1EF9, "y"},
};
// clang-format on

static_assert(std::ranges::is_sorted(kFoldings, {}, &Folding::codePoint));

// Marks that carry nothing for matching: combining diacritics, Latin-1 punctuation and
// signs, spacing modifier letters (ʻ ʼ ˈ), general punctuation (‘ ’ – — and the
// invisible spaces and marks), and the byte-order mark.
constexpr bool IsDroppedMark(char32_t c)
{
    // FoldPlaceName asks this only after the table lookup has failed, so a code point with a row
    // in kFoldings is folded even if a range here were widened over it. Dropping U+0300 to U+036F
    // makes the two spellings of an accented letter agree: "e" followed by U+0301 leaves "e", the
    // same as the single code point U+00E9. U+00D7 and U+00F7 are the multiplication and division
    // signs, which sit in the gaps between the Latin-1 letters of the table.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
           || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x00A0 && c <= 0x00BF)
           || c == 0x00D7 || c == 0x00F7 || (c >= 0x02B0 && c <= 0x02FF) || (c >= 0x2000 && c <= 0x206F) || c == 0xFEFF;
}

// The code point at the start of `text` and its length in bytes, or a length of 0 when
// the bytes there are not well-formed UTF-8.
std::size_t DecodeUtf8(std::string_view text, char32_t &codePoint)
{
    // Reads the first byte without a size check, so the text must not be empty; the loop in
    // FoldPlaceName guarantees that. The cast matters where char is signed: a byte such as 0xC3
    // would otherwise be negative and pass the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest code point that needs a sequence of this length. It is compared at the end to
    // refuse overlong forms, which spell a small code point with more bytes than it needs.
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Two-byte sequences start at 0xC2, since 0xC0 and 0xC1 could only lead overlong forms of
    // ASCII. In each branch the mask strips the length bits from the lead byte and keeps its share
    // of the code point: 5 bits here, then 4 and 3 for the longer forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        // Reached by a continuation byte with no lead (0x80 to 0xBF), by 0xC0 and 0xC1, and by
        // 0xF5 to 0xFF, which would lead past U+10FFFF or are no lead bytes at all.
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the loop reads bytes that
    // are not there.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        // Every byte after the lead must have the form 10xxxxxx.
        if ((next & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds 6 bits at the low end. Example: C3 A9 starts with value
        // 0x03, and 0x03 << 6 | 0x29 gives 0xE9, which the table folds to "e".
        value = (value << 6u) | (next & 0x3Fu);
    }
    // Catches what the lead byte alone can't show. E0 80 80 decodes to 0, below the least value
    // 0x800; F4 90 80 80 decodes to 0x110000, past the last code point; ED A0 80 decodes to
    // 0xD800, a surrogate, which UTF-8 does not allow.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    // The output is written only on success, so after a returned length of 0 the caller's variable
    // holds what it held before.
    codePoint = value;
    return length;
}

} // namespace

// Walks the text one code point at a time and appends what each becomes: ASCII letters in lower
// case, digits unchanged, table letters as their ASCII spelling, and marks and ASCII punctuation
// as nothing. Spaces go too, so "New Delhi" and "new-delhi" both give "newdelhi", and "Śrī Nagar
// 2" gives "srinagar2". Generator and search must use the same fold: after a change here, names
// folded earlier may no longer equal what the search produces.
std::string FoldPlaceName(std::string_view text)
{
    std::string folded;
    // An estimate, not a limit. Dropped characters make the result shorter, but a two-byte U+0449
    // becomes the four bytes "shch", so the string may still grow past it.
    folded.reserve(text.size());
    // Each pass removes at least one byte, either the single bad byte or the whole decoded
    // sequence, so the loop ends for any input.
    while (!text.empty()) {
        char32_t c = 0;
        std::size_t length = DecodeUtf8(text, c);
        if (length == 0) {
            // Not UTF-8: kept as it is, so it matches only itself.
            folded.push_back(text[0]);
            // Steps over one byte only, so decoding picks up again at the next byte. In the bytes
            // C3 41 the C3 is kept, and the 41 is then read as "A" and folded to "a"; skipping two
            // bytes would lose that letter.
            text.remove_prefix(1);
            continue;
        }
        // ASCII is settled here and never reaches the table, whose first row is U+00C0. The branch
        // has no final else on purpose of the fold: a space, hyphen, apostrophe or control
        // character matches neither test and adds nothing.
        if (c < 0x80) {
            const auto ascii = static_cast<char>(c);
            // Plain range tests give the same result under any locale, which a call to tolower
            // would not promise.
            if (ascii >= 'A' && ascii <= 'Z')
                folded.push_back(static_cast<char>(ascii - 'A' + 'a'));
            else if ((ascii >= 'a' && ascii <= 'z') || (ascii >= '0' && ascii <= '9'))
                folded.push_back(ascii);
        } else if (const auto *found = std::ranges::lower_bound(kFoldings, c, {}, &Folding::codePoint);
                   found != std::end(kFoldings) && found->codePoint == c) {
            // The binary search returns the first row not below the code point, so the equality
            // test in the condition is needed: U+00D7 has no row and lands on U+00D8, which would
            // turn a multiplication sign into "o". A row with empty text is still a match and
            // appends nothing, so it does not fall through to the branch that keeps the original
            // bytes.
            folded.append(found->ascii);
        } else if (!IsDroppedMark(c)) {
            // Anything else, such as Devanagari or Greek, keeps its UTF-8 bytes unchanged. Case is
            // not folded here, so Greek capital and small alpha stay different.
            folded.append(text.substr(0, length));
        }
        // Runs for all decoded code points, including those that added nothing. The length is that
        // of the input sequence and has no relation to how many bytes were appended.
        text.remove_prefix(length);
    }
    // Empty when the text was empty or held only dropped characters, as "--" does.
    return folded;
}

} // namespace plenmark
