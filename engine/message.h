// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/translatable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plenmark {

// A text of the engine marked for translation: its context, its English source and,
// where one English word stands for several Hindi ones, a disambiguation ("row" for the
// "second" of a row, "column" for that of a column). Written with the macros below,
// which lupdate reads as QT_TRANSLATE_NOOP and QT_TRANSLATE_NOOP3.
struct TrText {
    const char *context = nullptr;
    const char *source = nullptr;
    const char *disambiguation = nullptr;
};

#define PLENMARK_TRTEXT(context, text) (::plenmark::TrText{context, PLENMARK_TR(context, text), nullptr})
#define PLENMARK_TRTEXT3(context, text, disambiguation)                                                                \
    (::plenmark::TrText{context, PLENMARK_TR3(context, text, disambiguation), disambiguation})

// A sentence or a word for the user, kept apart from its language: either a marked text
// whose placeholders %1 to %9 stand for its arguments, or literal text that no language
// changes (numbers, sheet numbers, scales, angles, the user's own input quoted).
// English() gives it as the engine has always worded it; i18n/message.h gives it in the
// installed language. Substitution is one pass: a placeholder in an argument stays as it
// is, and a placeholder without an argument too.
// Example: Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a number from 1 to %1")).Arg("16")
// gives "a number from 1 to 16".
class Message {
public:
    Message() = default;
    Message(TrText text) : m_text(text) {} // NOLINT(google-explicit-constructor): a marked text is a message

    static Message Literal(std::string text);

    // Adds the next argument, for the next placeholder (%1, then %2, ...).
    Message &Arg(Message argument) &;
    Message &&Arg(Message argument) &&;
    Message &Arg(std::string literal) &;
    Message &&Arg(std::string literal) &&;

    // Asks for the first letter in capitals, as a sentence that starts with this text
    // wants it: "the point lies ..." becomes "The point lies ...". Letters without
    // case stay as they are.
    Message &Capitalised() &;
    Message &&Capitalised() &&;

    bool IsLiteral() const { return m_text.source == nullptr; }

    // The message in English, UTF-8.
    std::string English() const;

    // The message with every marked text replaced by `pattern(text)` (UTF-8, with the
    // same placeholders) before its arguments, rendered the same way, fill it in one pass.
    // English() is this with each text's own source.
    std::string Rendered(const std::function<std::string(const TrText &)> &pattern) const;

private:
    TrText m_text;
    std::string m_literal;
    std::vector<Message> m_arguments;
    bool m_capitalised = false;
};

// The placeholder at `text[at]`, a '%' and one digit 1..9: its number, or 0 for none.
int PlaceholderAt(const char *text, std::size_t size, std::size_t at);

} // namespace plenmark
