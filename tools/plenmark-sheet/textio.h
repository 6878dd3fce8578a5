// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/message.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace plenmark {

// The name every message of the command starts with.
inline constexpr const char *kProgramName = "plenmark-sheet";

// A message in the language the command speaks, UTF-8.
std::string Say(const Message &message);
// A text of the command, marked with PLENMARK_TRTEXT("plenmark-sheet", ...), with the
// literal arguments for its %1, %2, ...: Say(..."argument %1"..., {"LAT"}).
std::string Say(TrText text, std::initializer_list<std::string_view> arguments);

// Writes "plenmark-sheet: WHERE: MESSAGE" and a newline to standard error.
void ReportError(std::string_view where, std::string_view message);

// Flushes standard output: false, after "plenmark-sheet: writing standard output: <the
// system's reason>" on standard error, when anything written to it was lost.
bool FinishStandardOutput();

// Standard output through one buffer, written in large pieces and never per line.
// Text is added either whole (Add) or by writing straight into the buffer: Room(n)
// gives a pointer with at least n bytes free, and Commit(end) keeps what was written
// up to `end`.
class OutputBuffer {
public:
    static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxRoom = std::size_t{64} << 10;

    OutputBuffer();
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    // `bytes` at most kMaxRoom.
    char *Room(std::size_t bytes)
    {
        if (m_size + bytes > kFlushBytes + kMaxRoom)
            Flush();
        return m_data.get() + m_size;
    }
    void Commit(const char *end)
    {
        m_size = static_cast<std::size_t>(end - m_data.get());
        if (m_size >= kFlushBytes)
            Flush();
    }
    void Add(std::string_view text);
    void Add(char c) { Add(std::string_view(&c, 1)); }

    // Writes what is left and flushes; false (after a message) when any write failed.
    bool Finish();

private:
    void Flush();

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    bool m_failed = false;
};

// Reads standard input one line at a time and hands each line to a handler, without
// the newline, without one carriage return before it, and for the first line without
// a UTF-8 byte-order mark (as Windows editors write one). The last line needs no newline.
// A line longer than kMaxLineBytes is reported and skipped. The handler returns true
// for a line it took and false after setting `error` for one it rejects; a rejected
// line is reported on standard error as
//   plenmark-sheet: line 12: <error>
// and reading goes on.
class LineReader {
public:
    static constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

    LineReader();

    // True when every line was taken and standard input was read without error.
    template <typename Handler>
    bool Run(Handler &&handler)
    {
        std::string error;
        while (Fill()) {
            const char *line = m_data.get() + m_start;
            const char *end = m_data.get() + m_filled;
            while (const auto *newline = static_cast<const char *>(std::memchr(line, '\n', end - line))) {
                Take(line, newline, handler, error);
                line = newline + 1;
            }
            m_start = static_cast<std::size_t>(line - m_data.get());
        }
        if (m_filled > m_start)
            Take(m_data.get() + m_start, m_data.get() + m_filled, handler, error);
        return m_ok;
    }

private:
    // Moves the unfinished line to the front and reads more after it; false at the end
    // of the input or on a read error (reported). Skips overlong lines as it goes.
    bool Fill();
    template <typename Handler>
    void Take(const char *begin, const char *end, Handler &handler, std::string &error)
    {
        ++m_lineNumber;
        if (static_cast<std::size_t>(end - begin) > kMaxLineBytes)
            RejectOverlong(std::string_view(begin, end), static_cast<std::size_t>(end - begin));
        else if (!handler(Trim(begin, end), error))
            Reject(error);
    }
    std::string_view Trim(const char *begin, const char *end)
    {
        if (end > begin && end[-1] == '\r')
            --end;
        std::string_view line(begin, static_cast<std::size_t>(end - begin));
        if (m_lineNumber == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        return line;
    }
    void Reject(const std::string &error);
    // A line of more than kMaxLineBytes: its first bytes, and its length.
    void RejectOverlong(std::string_view start, std::uint64_t length);

    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;
    std::size_t m_start = 0;  // where the next line starts
    std::size_t m_filled = 0; // bytes read into m_data
    std::uint64_t m_lineNumber = 0;
    bool m_ok = true;
    bool m_ended = false;
};

} // namespace plenmark
