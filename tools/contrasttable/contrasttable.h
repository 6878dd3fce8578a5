// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plenmark {

// docs/contrast.md as Markdown: every pair of ContrastPairs() with its colours and its
// WCAG 2 contrast ratio in the design's look and in high contrast, a ratio under what
// the pair needs marked, and the notes that go with the table.
QString ContrastTableMarkdown();

} // namespace plenmark
