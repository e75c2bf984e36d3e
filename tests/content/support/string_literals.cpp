/*
 * Scans C++ and Lua source with a single forward pass each, collecting the text of string
 * literals, and turns the escapes in such text into bytes. Both scanners test for comments before
 * quotes at every position, so a quote inside a comment opens nothing and a comment marker inside
 * a literal is part of its text. The helpers take the index where a literal starts and return the
 * index where scanning resumes. Escapes stay undecoded until a caller passes a text to the
 * resolver.
 */
#include "content/support/string_literals.h"

#include <cstdint>

namespace content_test {
namespace {

// A quoted literal starting after the opening quote at `i`; returns the index after the close.
std::size_t quoted(const std::string& s, std::size_t i, char quote, std::string& text) {
  while (i < s.size() && s[i] != quote && s[i] != '\n') {
    // The backslash is copied together with the character after it, so in "a\"b" the escaped quote
    // doesn't end the literal and the text keeps all four characters.
    if (s[i] == '\\' && i + 1 < s.size()) text += s[i++];
    text += s[i++];
  }
  // Also steps past a newline that cut the literal short, or one beyond the end of the input;
  // callers therefore test i < s.size() before indexing again.
  return i + 1;
}

// Lua long brackets: at `i` is '['; returns the level (number of '=') or -1 when it is not one.
int longBracketLevel(const std::string& s, std::size_t i) {
  // "[[" gives 0 and "[==[" gives 2, while the bracket of t[i] gives -1 and stays ordinary code.
  std::size_t j = i + 1;
  while (j < s.size() && s[j] == '=') ++j;
  return j < s.size() && s[j] == '[' ? static_cast<int>(j - i - 1) : -1;
}

std::size_t longBracket(const std::string& s, std::size_t i, int level, std::string& text) {
  // Level 1 starts as "===" and becomes "]=]"; level 0 becomes "]]".
  std::string close(static_cast<std::size_t>(level) + 2, '=');
  close.front() = ']';
  close.back() = ']';
  const std::size_t start = i + static_cast<std::size_t>(level) + 2;
  const std::size_t end = s.find(close, start);
  // Without a closing bracket the rest of the input is the text, and returning its size ends the
  // caller's loop.
  if (end == std::string::npos) {
    text = s.substr(start);
    return s.size();
  }
  text = s.substr(start, end - start);
  return end + close.size();
}

}  // namespace

std::vector<std::string> cppStringLiterals(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) break;
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
      const std::size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      // The closing mark repeats the delimiter: R"d(x)d" is searched for )d", so a plain )" inside
      // the text doesn't end it.
      std::string close = ")";
      close.append(s, i + 2, open - i - 2);
      close.push_back('"');
      const std::size_t end = s.find(close, open + 1);
      if (end == std::string::npos) break;
      out.push_back(s.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (s[i] == '"') {
      std::string text;
      i = quoted(s, i + 1, '"', text);
      out.push_back(text);
    } else if (s[i] == '\'') {
      // Character literals are consumed but not returned; otherwise the quote in '"' would open a
      // string.
      std::string text;
      i = quoted(s, i + 1, '\'', text);
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<std::string> luaStringLiterals(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "--") == 0) {
      std::string comment;
      // Only a long bracket directly after the dashes makes a block comment; "--[x" gives -1 and
      // ends at the newline.
      const int level = i + 2 < s.size() && s[i + 2] == '[' ? longBracketLevel(s, i + 2) : -1;
      if (level >= 0) {
        i = longBracket(s, i + 2, level, comment);
      } else {
        i = s.find('\n', i);
        if (i == std::string::npos) break;
      }
    } else if (s[i] == '"' || s[i] == '\'') {
      std::string text;
      i = quoted(s, i + 1, s[i], text);
      out.push_back(text);
    } else if (s[i] == '[' && longBracketLevel(s, i) >= 0) {
      std::string text;
      i = longBracket(s, i, longBracketLevel(s, i), text);
      out.push_back(text);
    } else {
      ++i;
    }
  }
  return out;
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Lead byte first, then six bits per following byte: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string resolveCppEscapes(const std::string& s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    // A lone backslash at the end has nothing to escape and is copied.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i++];
      continue;
    }
    const char e = s[i + 1];
    i += 2;
    if (e == 'x') {
      // Takes every hex digit that follows and keeps the low byte: \x141 gives 0x41.
      unsigned value = 0;
      while (i < s.size() && hexDigit(s[i]) >= 0) value = (value << 4) | static_cast<unsigned>(hexDigit(s[i++]));
      out += static_cast<char>(value & 0xFF);
    } else if (e >= '0' && e <= '7') {
      unsigned value = static_cast<unsigned>(e - '0');
      // At most two more octal digits, so \1012 is the byte 65 followed by the character 2.
      for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k) value = value * 8 + (s[i++] - '0');
      out += static_cast<char>(value & 0xFF);
    } else if (e == 'u' || e == 'U') {
      const std::size_t digits = e == 'u' ? 4 : 8;
      std::uint32_t cp = 0;
      std::size_t k = 0;
      for (; k < digits && i + k < s.size() && hexDigit(s[i + k]) >= 0; ++k) cp = (cp << 4) | static_cast<std::uint32_t>(hexDigit(s[i + k]));
      i += k;
      appendUtf8(out, cp);
    } else {
      // The two strings pair up by index; a character not listed stands for itself, which turns \"
      // into a bare quote.
      static const std::string from = "ntrabfv", to = "\n\t\r\a\b\f\v";
      const std::size_t at = from.find(e);
      out += at != std::string::npos ? to[at] : e;
    }
  }
  return out;
}

}  // namespace content_test
