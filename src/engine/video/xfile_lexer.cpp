// The .x text tokenizer. Every token is bounded in length so that a damaged file cannot
// make one token cost more than a few hundred bytes to hold or compare.
#include "engine/video/xfile_lexer.h"

namespace engine::detail {
namespace {

// Cuts .x text into tokens on demand, one for each call of next, which skips blanks and comments
// and then picks the token kind from the first character. Token text is a view into the input, so
// nothing is copied and the input must outlive the tokens. Damage is returned as an Error token
// and not thrown, and the caller must stop there, because the position is not moved to a point
// where reading could resume.
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxString = 1024;
constexpr std::size_t kMaxNumber = 64;

bool nameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool hex(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The reason travels in the text field. It has to be a string literal: the view keeps only a
// pointer, and the reader passes its data on as a null-terminated string.
XToken error(const char* why) { return XToken{XTok::Error, why}; }

}  // namespace

void XLexer::skipSpaceAndComments() {
  while (p_ < end_) {
    const char c = *p_;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++p_;
    } else if (c == '#' || (c == '/' && p_ + 1 < end_ && p_[1] == '/')) {
      while (p_ < end_ && *p_ != '\n') ++p_;
    } else {
      return;
    }
  }
}

// Expects p_ to be at start with at least one character left, as it reads that character before
// any bounds test.
XToken XLexer::number(const char* start) {
  // [sign] (digits [. digits*] | . digits) [e [sign] digits]; exporters write "1.", ".5"
  // and "-0.000000" alike.
  if (*p_ == '-' || *p_ == '+') ++p_;
  // Records a digit on either side of the point, so 1. and .5 pass while a lone sign or -. fails.
  bool digits = false;
  while (p_ < end_ && digit(*p_)) ++p_, digits = true;
  if (p_ < end_ && *p_ == '.') {
    ++p_;
    while (p_ < end_ && digit(*p_)) ++p_, digits = true;
  }
  if (!digits) return error("a damaged number");
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (p_ < end_ && (*p_ == '-' || *p_ == '+')) ++p_;
    if (p_ >= end_ || !digit(*p_)) return error("a damaged number");
    while (p_ < end_ && digit(*p_)) ++p_;
  }
  // Refuses 12abc and 1.2.3 whole; otherwise each would come out as two tokens.
  if (p_ < end_ && nameChar(*p_)) return error("a damaged number");
  if (std::size_t(p_ - start) > kMaxNumber) return error("a number is too long");
  return XToken{XTok::Number, std::string_view(start, std::size_t(p_ - start))};
}

XToken XLexer::next() {
  skipSpaceAndComments();
  // The position stays at the end, so repeated calls keep returning End.
  if (p_ >= end_) return XToken{XTok::End, {}};
  const char* start = p_;
  const char c = *p_;
  auto single = [&](XTok kind) {
    ++p_;
    return XToken{kind, std::string_view(start, 1)};
  };
  if (c == '{') return single(XTok::Open);
  if (c == '}') return single(XTok::Close);
  if (c == ';' || c == ',') return single(XTok::Separator);
  if (c == '[' || c == ']') return single(XTok::Bracket);
  if (c == '"') {
    ++p_;
    while (p_ < end_ && *p_ != '"') {
      if (*p_ == '\n' || *p_ == '\r' || *p_ == '\0') return error("a string runs past its line");
      ++p_;
    }
    if (p_ >= end_) return error("a string is not closed");
    ++p_;
    // Counts both quotes, so the content may have up to 1022 characters.
    if (std::size_t(p_ - start) > kMaxString) return error("a string is too long");
    return XToken{XTok::String, std::string_view(start, std::size_t(p_ - start))};
  }
  if (c == '<') {
    ++p_;
    while (p_ < end_ && *p_ != '>') {
      if (!hex(*p_) && *p_ != '-') return error("a damaged GUID");
      // Checked while scanning, which allows at most 64 characters between the angle brackets and
      // stops early when the closing one is missing.
      if (std::size_t(p_ - start) > 64) return error("a damaged GUID");
      ++p_;
    }
    if (p_ >= end_) return error("a GUID is not closed");
    ++p_;
    return XToken{XTok::Guid, std::string_view(start, std::size_t(p_ - start))};
  }
  if (nameStart(c)) {
    while (p_ < end_ && nameChar(*p_)) ++p_;
    if (std::size_t(p_ - start) > kMaxName) return error("a name is too long");
    return XToken{XTok::Name, std::string_view(start, std::size_t(p_ - start))};
  }
  // A point starts a number only if a digit follows. Thus .5 is one Number, while the three points
  // of [...] fall through to the next line and become three Bracket tokens.
  if (digit(c) || c == '-' || c == '+' || (c == '.' && p_ + 1 < end_ && digit(p_[1]))) return number(start);
  if (c == '.') return single(XTok::Bracket);  // "[...]" in a template's restrictions
  // The character is not consumed, so another call would return the same error again.
  return error("an unexpected character");
}

}  // namespace engine::detail
