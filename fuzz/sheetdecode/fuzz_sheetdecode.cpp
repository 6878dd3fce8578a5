// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the sheet-number reader. A sheet it reads must be the grid
// cell the composer gives for a point of it, and its canonical number must read back as the
// same sheet; an error must be one printable line. Run: fuzz_sheetdecode -max_total_time=60
#include "engine/numbering.h"
#include "engine/sheetdecode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

using namespace plenmark;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsPrintableLine(std::string_view text)
{
    for (const char c : text) {
        if (c < ' ' || c > '~')
            return false;
    }
    return !text.empty();
}

void CheckSheet(const Sheet &sheet)
{
    const NumberingLevel *level = FindLevel(sheet.series, sheet.level);
    Check(level != nullptr);
    Check(sheet.bounds.northSec - sheet.bounds.southSec == level->blockHeightSec);
    Check(sheet.bounds.eastSec - sheet.bounds.westSec == level->blockWidthSec);
    Check(!sheet.number.empty() && sheet.number.size() <= kMaxNumberLength && IsPrintableLine(sheet.number));
    Check(HasNumberedPoint(sheet.series, sheet.bounds));

    // The composer agrees: the grid cell at the sheet's south-west corner is this sheet,
    // and the published sheet there is this one exactly when it is published.
    const std::optional<Sheet> composed =
        GridCellAt(sheet.series, sheet.level, sheet.bounds.southSec, sheet.bounds.westSec);
    Check(composed.has_value() && *composed == sheet);
    const std::optional<Sheet> published =
        SheetAt(sheet.series, sheet.level, sheet.bounds.southSec, sheet.bounds.westSec);
    Check(published.has_value() == IsPublished(sheet) && (!published || *published == sheet));

    // The canonical number reads back as the same sheet.
    const DecodeResult again = DecodeSheetNumber(sheet.number);
    Check(again.sheet.has_value() && *again.sheet == sheet && again.error.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const DecodeResult result = DecodeSheetNumber(text);
    if (result.sheet) {
        Check(result.error.empty());
        CheckSheet(*result.sheet);
    } else {
        Check(IsPrintableLine(result.error));
    }
    return 0;
}
