#pragma once
// The characters the Japanese font must hold: every non-ASCII character written in the
// program's sources and scripts (so texts added later are covered without a list to keep),
// printable ASCII, and the JIS X 0208 rows stage authors may write new texts with.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fonts {

// Decodes UTF-8; malformed sequences are skipped and counted in `malformed`.
void collectNonAscii(const std::string& text, std::set<std::uint32_t>& out, int& malformed);

// The characters written as runs of "\xHH" escapes that form UTF-8 (as in "\xE3\x81\x82");
// escaped bytes that are no UTF-8, such as a single-byte glyph code, are skipped.
void collectEscaped(const std::string& text, std::set<std::uint32_t>& out);

// Every non-ASCII code point, written plainly or as "\x" escapes, of the files under `roots`
// (relative to the working directory) whose names end in one of `extensions`; files are
// visited in sorted order.
bool collectFromSources(const std::vector<std::string>& roots, const std::vector<std::string>& extensions,
                        std::set<std::uint32_t>& out, std::string& error);

// The characters of JIS X 0208 rows first..last (each 94 cells), through iconv from EUC-JP;
// cells the table leaves unassigned are skipped. False when iconv has no EUC-JP.
bool collectJisRows(int first, int last, std::set<std::uint32_t>& out);

}  // namespace fonts
