#include "content/support/string_literals.h"

namespace content_test {
namespace {

// A quoted literal starting after the opening quote at `i`; returns the index after the close.
std::size_t quoted(const std::string& s, std::size_t i, char quote, std::string& text) {
  while (i < s.size() && s[i] != quote && s[i] != '\n') {
    if (s[i] == '\\' && i + 1 < s.size()) text += s[i++];
    text += s[i++];
  }
  return i + 1;
}

// Lua long brackets: at `i` is '['; returns the level (number of '=') or -1 when it is not one.
int longBracketLevel(const std::string& s, std::size_t i) {
  std::size_t j = i + 1;
  while (j < s.size() && s[j] == '=') ++j;
  return j < s.size() && s[j] == '[' ? static_cast<int>(j - i - 1) : -1;
}

std::size_t longBracket(const std::string& s, std::size_t i, int level, std::string& text) {
  std::string close(static_cast<std::size_t>(level) + 2, '=');
  close.front() = ']';
  close.back() = ']';
  const std::size_t start = i + static_cast<std::size_t>(level) + 2;
  const std::size_t end = s.find(close, start);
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

}  // namespace content_test
