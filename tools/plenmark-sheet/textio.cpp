// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/plenmark-sheet/textio.h"

#include "engine/pointparser.h"
#include "i18n/message.h"

#include <cerrno>
#include <cstdio>

namespace plenmark {

namespace {

// Fill moves an unfinished line of at most kMaxLineBytes to the front, so a buffer of kReadBytes +
// kMaxLineBytes still has at least kReadBytes free for the next read.
constexpr std::size_t kReadBytes = std::size_t{1} << 20;

// How much of an overlong line is kept for its error message: more than QuoteForErrorMessage shows.
constexpr std::size_t kOverlongShownBytes = 256;

} // namespace

std::string Say(const Message &message)
{
    return Translated(message).toStdString();
}

std::string Say(TrText text, std::initializer_list<std::string_view> arguments)
{
    Message message(text);
    for (const std::string_view argument : arguments)
        message.Arg(std::string(argument));
    return Say(message);
}

void ReportError(std::string_view where, std::string_view message)
{
    std::string line = kProgramName;
    line += ": ";
    line += where;
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Commit leaves fewer than kFlushBytes pending, so the extra kMaxRoom guarantees space for the
// largest request Room accepts.
OutputBuffer::OutputBuffer() : m_data(new char[kFlushBytes + kMaxRoom]) {}

void OutputBuffer::Add(std::string_view text)
{
    // Room grants at most kMaxRoom bytes, so longer text goes in pieces: 150,000 bytes become
    // 65,536, 65,536 and 18,928.
    while (text.size() > kMaxRoom) {
        Add(text.substr(0, kMaxRoom));
        text.remove_prefix(kMaxRoom);
    }
    char *at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    Commit(at + text.size());
}

void OutputBuffer::Flush()
{
    // A short write only sets m_failed, which stays set until Finish reports it.
    if (m_size > 0 && std::fwrite(m_data.get(), 1, m_size, stdout) != m_size)
        m_failed = true;
    // The buffer is emptied even after a failure, so callers can keep adding; the lost bytes are
    // not retried.
    m_size = 0;
}

bool FinishStandardOutput()
{
    // The stream's error flag outlasts the write that set it, so ferror catches an earlier loss
    // even when this flush succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "writing standard output")), std::strerror(errno));
    return false;
}

bool OutputBuffer::Finish()
{
    Flush();
    if (m_failed) {
        // The failed write said why in errno; a flush with nothing left to write would not.
        const int why = errno;
        std::fflush(stdout);
        ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "writing standard output")), std::strerror(why));
        return false;
    }
    return FinishStandardOutput();
}

LineReader::LineReader() : m_data(new char[kReadBytes + kMaxLineBytes]), m_capacity(kReadBytes + kMaxLineBytes) {}

void LineReader::Reject(const std::string &error)
{
    // Nothing sets m_ok back to true, so one rejected line makes Run return false although later
    // lines are still handled.
    m_ok = false;
    //: where an error of standard input was found: its line number
    ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "line %1"), {std::to_string(m_lineNumber)}), error);
}

// `start` may be the whole line (from Take) or just its saved beginning (from Fill), so the full
// size comes separately in `length`.
void LineReader::RejectOverlong(std::string_view start, std::uint64_t length)
{
    Reject(Say(Message(PLENMARK_TRTEXT("plenmark-sheet", "line longer than %1 bytes: %2"))
                   .Arg(std::to_string(kMaxLineBytes))
                   .Arg(QuoteForErrorMessage(start.substr(0, kOverlongShownBytes), length))));
}

bool LineReader::Fill()
{
    if (m_ended)
        return false;
    // Run has already taken every complete line, so these leftover bytes contain no newline.
    std::size_t tail = m_filled - m_start;
    if (tail > kMaxLineBytes) {
        // A line too long to keep: remember its start for the message and read on to
        // its newline, counting what is dropped.
        ++m_lineNumber;
        // Copied because the reads below overwrite the buffer.
        const std::string shown(m_data.get() + m_start, std::min(tail, kOverlongShownBytes));
        // With a tail of 70,000 bytes and the newline at offset 500 of the next block, the length
        // comes to 70,500.
        std::uint64_t length = tail;
        m_start = m_filled = 0;
        const char *newline = nullptr;
        while (newline == nullptr) {
            m_filled = std::fread(m_data.get(), 1, m_capacity, stdin);
            if (m_filled == 0)
                break;
            newline = static_cast<const char *>(std::memchr(m_data.get(), '\n', m_filled));
            length += newline ? static_cast<std::size_t>(newline - m_data.get()) : m_filled;
        }
        RejectOverlong(shown, length);
        // Here m_start and m_filled are both 0, so Run finds no last line to take and the overlong
        // one is not reported twice.
        if (newline == nullptr) {
            m_ended = true;
            if (std::ferror(stdin)) {
                ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "reading standard input")), std::strerror(errno));
                m_ok = false;
            }
            return false;
        }
        // The bytes after the newline are already read; returning true lets Run scan them before
        // the next read.
        m_start = static_cast<std::size_t>(newline + 1 - m_data.get());
        return true;
    }
    if (m_start > 0 && tail > 0)
        std::memmove(m_data.get(), m_data.get() + m_start, tail);
    m_start = 0;
    m_filled = tail;
    const std::size_t got = std::fread(m_data.get() + m_filled, 1, m_capacity - m_filled, stdin);
    if (got == 0) {
        // At a clean end the tail stays between m_start and m_filled, where Run takes it as a last
        // line without a newline.
        m_ended = true;
        if (std::ferror(stdin)) {
            ReportError(Say(PLENMARK_TRTEXT("plenmark-sheet", "reading standard input")), std::strerror(errno));
            m_ok = false;
            m_start = m_filled; // a line cut short by the error is not answered
        }
        return false;
    }
    m_filled += got;
    return true;
}

} // namespace plenmark
