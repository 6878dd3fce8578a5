// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-sheet: the six Open Series Map sheet numbers of points given on the command
// line or on standard input, one tab-separated line per point.
#include "engine/sheetnumber.h"
#include "tools/plenmark-sheet/pointparser.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *kProgram = "plenmark-sheet";

constexpr const char *kUsage = "usage: plenmark-sheet LAT LON\n"
                               "       plenmark-sheet -\n"
                               "       plenmark-sheet --help\n";

constexpr const char *kHelp = "usage: plenmark-sheet LAT LON\n"
                              "       plenmark-sheet -\n"
                              "       plenmark-sheet --help\n"
                              "\n"
                              "Prints the Survey of India Open Series Map sheet numbers of a point at the six\n"
                              "scales 1:1,000,000, 1:250,000, 1:50,000, 1:25,000, 1:10,000 and 1:2,000, on one\n"
                              "line, separated by tabs:\n"
                              "\n"
                              "  $ plenmark-sheet 24:25:0 73:25:0\n"
                              "  G43\tG43T\tG43T07\tG43T07/NE\tG43T07I\tG43T07I09\n"
                              "\n"
                              "LAT is a north latitude and LON an east longitude, each written either as\n"
                              "  D:M:S  whole degrees, minutes and seconds, minutes and seconds 0 to 59\n"
                              "         (24:25:0, 073:07:30), or as\n"
                              "  D.F    decimal degrees, rounded to the nearest second, halves up\n"
                              "         (24.4166667 is 24:25:0; 24.99999999 is 25:0:0).\n"
                              "No sign, blank or hemisphere letter is accepted. Any latitude below 90 degrees\n"
                              "and any longitude below 180 degrees (after rounding) is accepted, but the scheme\n"
                              "numbers only the area around India (latitudes 4 to 40 N, longitudes 64 to 100 E,\n"
                              "less the open sea; Plenmark's own entry boxes take 4 to 37:59:59 N and 68 to\n"
                              "97:59:59 E). A point outside that area prints # at every scale.\n"
                              "\n"
                              "With -, reads points from standard input, one a line: LAT then LON, separated\n"
                              "by blanks, by a comma, or by both (\"24:25:0 73:25:0\", \"24.5,73.5\",\n"
                              "\"24.5, 73.5\"), and writes one line for each point, in input order. Lines that\n"
                              "hold only blanks are skipped silently; a carriage return before the newline is\n"
                              "ignored, and so is a UTF-8 byte-order mark at the start of the input.\n"
                              "\n"
                              "A malformed or out-of-range coordinate is reported on standard error with the\n"
                              "line number (or the argument, LAT or LON) and the offending text, with control\n"
                              "characters and bytes that are not UTF-8 shown as \\xhh and a long text cut.\n"
                              "That line prints nothing and the rest of the input is still processed.\n"
                              "\n"
                              "Exit status: 0 when every point was numbered, 1 when some input was rejected\n"
                              "or reading or writing failed, 2 for wrong usage.\n";

// Longer lines are reported rather than buffered without bound.
constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;
constexpr std::size_t kReadChunkBytes = std::size_t{1024} * 1024;
constexpr std::size_t kWriteChunkBytes = std::size_t{1024} * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Output collected in one buffer and written in large pieces, never flushed per line.
class Output {
public:
    Output() { m_buffer.reserve(kWriteChunkBytes + 256); }

    void AddPoint(const plenmark::DegMinSec &latitude, const plenmark::DegMinSec &longitude)
    {
        for (int level = 1; level <= 6; ++level) {
            m_buffer += plenmark::ComposeSheetNumber(longitude, latitude, level);
            m_buffer += level < 6 ? '\t' : '\n';
        }
        if (m_buffer.size() >= kWriteChunkBytes)
            Write();
    }

    // Writes what is left; false (after a message) when any write failed.
    bool Finish()
    {
        Write();
        if (std::fflush(stdout) != 0)
            m_failed = true;
        if (m_failed)
            std::fprintf(stderr, "%s: writing standard output: %s\n", kProgram, std::strerror(errno));
        return !m_failed;
    }

private:
    void Write()
    {
        if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }

    std::string m_buffer;
    bool m_failed = false;
};

int RunArguments(std::string_view latText, std::string_view longText)
{
    plenmark::DegMinSec latitude;
    plenmark::DegMinSec longitude;
    std::string error;
    bool ok = true;
    if (!plenmark::ParseCoordinate(latText, plenmark::Axis::Latitude, latitude, error)) {
        std::fprintf(stderr, "%s: argument LAT: %s\n", kProgram, error.c_str());
        ok = false;
    }
    if (!plenmark::ParseCoordinate(longText, plenmark::Axis::Longitude, longitude, error)) {
        std::fprintf(stderr, "%s: argument LON: %s\n", kProgram, error.c_str());
        ok = false;
    }
    if (!ok)
        return 1;
    Output output;
    output.AddPoint(latitude, longitude);
    return output.Finish() ? 0 : 1;
}

class LineReader {
public:
    explicit LineReader(Output &output) : m_output(output) {}

    // Takes bytes as they arrive; lines may span chunks.
    void Feed(const char *data, std::size_t size)
    {
        const char *end = data + size;
        while (data < end) {
            const auto *newline = static_cast<const char *>(std::memchr(data, '\n', end - data));
            const char *lineEnd = newline ? newline : end;
            const std::size_t length = static_cast<std::size_t>(lineEnd - data);
            if (newline && m_pending.empty() && !m_tooLong && length <= kMaxLineBytes) {
                HandleLine(std::string_view(data, length));
            } else {
                Keep(data, length);
                if (newline) {
                    HandleLine(m_pending);
                    m_pending.clear();
                    m_tooLong = false;
                    m_lineBytes = 0;
                }
            }
            data = newline ? newline + 1 : end;
        }
    }

    // The last line needs no newline.
    void FinishInput()
    {
        if (!m_pending.empty() || m_tooLong)
            HandleLine(m_pending);
        m_pending.clear();
        m_tooLong = false;
        m_lineBytes = 0;
    }

    bool HadErrors() const { return m_hadErrors; }

private:
    void Keep(const char *data, std::size_t length)
    {
        m_lineBytes += length;
        const std::size_t room = kMaxLineBytes - m_pending.size();
        if (length > room) {
            m_tooLong = true;
            length = room;
        }
        m_pending.append(data, length);
    }

    void HandleLine(std::string_view line)
    {
        ++m_lineNumber;
        if (m_tooLong) {
            Report("line longer than " + std::to_string(kMaxLineBytes)
                   + " bytes: " + plenmark::QuoteForError(line, m_lineBytes));
            return;
        }
        // A byte-order mark, as editors on Windows write at the start of a UTF-8 file.
        if (m_lineNumber == 1 && line.starts_with(kByteOrderMark))
            line.remove_prefix(kByteOrderMark.size());
        plenmark::DegMinSec latitude;
        plenmark::DegMinSec longitude;
        std::string error;
        switch (plenmark::ParsePointLine(line, latitude, longitude, error)) {
        case plenmark::LineResult::Point:
            m_output.AddPoint(latitude, longitude);
            break;
        case plenmark::LineResult::Blank:
            break;
        case plenmark::LineResult::Error:
            Report(error);
            break;
        }
    }

    void Report(const std::string &error)
    {
        m_hadErrors = true;
        std::fprintf(stderr, "%s: line %llu: %s\n", kProgram, static_cast<unsigned long long>(m_lineNumber),
                     error.c_str());
    }

    Output &m_output;
    std::string m_pending;
    bool m_tooLong = false;
    std::uint64_t m_lineBytes = 0; // of the line in m_pending, including what was not kept
    bool m_hadErrors = false;
    std::uint64_t m_lineNumber = 0;
};

int RunStandardInput()
{
    Output output;
    LineReader reader(output);
    std::vector<char> chunk(kReadChunkBytes);
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0)
        reader.Feed(chunk.data(), got);
    bool ok = !reader.HadErrors();
    if (std::ferror(stdin)) {
        std::fprintf(stderr, "%s: reading standard input: %s\n", kProgram, std::strerror(errno));
        ok = false;
    } else {
        reader.FinishInput();
        ok = ok && !reader.HadErrors();
    }
    return output.Finish() && ok ? 0 : 1;
}

// "-x" and "--word" are options; "-5" and "-.5" are (rejected) negative coordinates.
bool IsOption(std::string_view argument)
{
    return argument.size() >= 2 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9')
           && argument[1] != '.';
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (arguments.size() == 1 && arguments[0] == "-")
        return RunStandardInput();
    if (arguments.size() == 2 && !IsOption(arguments[0]) && !IsOption(arguments[1]) && arguments[0] != "-"
        && arguments[1] != "-")
        return RunArguments(arguments[0], arguments[1]);
    std::fputs(kUsage, stderr);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
    return 2;
}
