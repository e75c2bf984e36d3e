/*
 * Gathers sets of Unicode code points from three kinds of input: UTF-8 text, hex escapes inside
 * source text, and rows of a Japanese character table converted by iconv. The file scan runs both
 * text collectors over the contents it reads, and the escape collector turns its runs back into
 * bytes and passes them to the UTF-8 decoder. Results are added to the caller's set, which is not
 * cleared first, so calls can be chained. A call that returns false may already have added
 * characters.
 */
#include "charset.h"

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fonts {

void collectNonAscii(const std::string& text, std::set<std::uint32_t>& out, int& malformed) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // A length of 0 marks a byte that cannot start a character: continuation bytes 0x80 to 0xBF,
    // 0xC0 and 0xC1 (which could only start overlong forms), and 0xF5 upwards.
    int length = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      cp = c & 0x07;
    }
    // The length test comes first so that the loop below does not read past the end when the text
    // stops in mid-character.
    bool ok = length > 0 && i + length <= n;
    for (int k = 1; ok && k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      // Appends six bits per continuation byte. For E3 81 82 the value goes 0x3, 0xC1, 0x3042.
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (ok && ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
               (cp >= 0xD800 && cp <= 0xDFFF))) {
      ok = false;
    }
    if (!ok) {
      ++malformed;
      // Moves one byte rather than the whole claimed length, so a good character right after a
      // broken lead byte is still found. The count is therefore of bytes: E3 81 followed by an
      // ASCII letter adds 2.
      ++i;
      continue;
    }
    out.insert(cp);
    i += static_cast<std::size_t>(length);
  }
}

void collectEscaped(const std::string& text, std::set<std::uint32_t>& out) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::size_t i = 0;
  while ((i = text.find("\\x", i)) != std::string::npos) {
    // One run of "\xHH" escapes: the bytes of one or more characters.
    std::string bytes;
    // The run ends at anything but another complete escape, so a character is found only when its
    // bytes stand in one unbroken run.
    while (i + 3 < text.size() && text[i] == '\\' && text[i + 1] == 'x' && hex(text[i + 2]) >= 0 &&
           hex(text[i + 3]) >= 0) {
      bytes.push_back(static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3])));
      i += 4;
    }
    if (bytes.empty()) {
      // Steps over a "\x" without two hex digits; otherwise find would return the same place for
      // ever.
      i += 2;
      continue;
    }
    // Single bytes such as the console font's note 0xB1 are not UTF-8: they are skipped.
    int malformed = 0;
    collectNonAscii(bytes, out, malformed);
  }
}

bool collectFromSources(const std::vector<std::string>& roots, const std::vector<std::string>& extensions,
                        std::set<std::uint32_t>& out, std::string& error) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const std::string& root : roots) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
      error = root + ": not a directory";
      return false;
    }
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string ext = it->path().extension().string();
      if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) files.push_back(it->path());
    }
    if (ec) {
      error = root + ": " + ec.message();
      return false;
    }
  }
  // Directory order is unspecified, so sorting makes the file named in an error the same from run
  // to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
      error = file.string() + ": cannot read";
      return false;
    }
    int malformed = 0;
    collectNonAscii(text, out, malformed);
    collectEscaped(text, out);
    // Bad bytes written plainly in a file are an error, while bad escaped bytes are ignored by
    // collectEscaped.
    if (malformed > 0) {
      error = file.string() + ": not UTF-8 (" + std::to_string(malformed) + " bad bytes)";
      return false;
    }
  }
  return true;
}

bool collectJisRows(int first, int last, std::set<std::uint32_t>& out) {
  iconv_t cd = iconv_open("UTF-32LE", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (int row = first; row <= last; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      // EUC-JP stores row and cell as two bytes, each with 0xA0 added: row 4, cell 2 is A4 A2,
      // which converts to U+3042.
      char in[2] = {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
      unsigned char outBytes[8] = {};
      char* inPtr = in;
      char* outPtr = reinterpret_cast<char*>(outBytes);
      std::size_t inLeft = 2, outLeft = sizeof outBytes;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
      // Accepts a cell only when both input bytes were used and exactly one 4-byte code point came
      // out, leaving 4 of the 8 output bytes.
      if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
          outLeft != 4) {
        continue;
      }
      // Joined byte by byte, lowest first, so the result does not depend on the host's byte order.
      out.insert(outBytes[0] | (outBytes[1] << 8) | (outBytes[2] << 16) |
                 (static_cast<std::uint32_t>(outBytes[3]) << 24));
    }
  }
  iconv_close(cd);
  return true;
}

}  // namespace fonts
