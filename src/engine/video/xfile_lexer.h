#pragma once
// The tokens of a .x text file (docs/formats/xmesh.md): names, numbers, strings, GUIDs,
// braces and separators, with `//` and `#` comments skipped. Engine-internal; it holds no
// state beyond its position, so it is safe on any thread.
#include <cstddef>
#include <string_view>

namespace engine::detail {

enum class XTok {
  End,        // the end of the file
  Name,       // [A-Za-z_][A-Za-z0-9_.-]*
  Number,     // [+-] digits [. digits] [e [+-] digits], or [+-] . digits ...
  String,     // "..." closed on its own line; text holds the quotes
  Guid,       // <hex and dashes>
  Open,       // {
  Close,      // }
  Separator,  // ; or ,
  Bracket,    // [ ] or a lone . (only template declarations use them)
  Error,      // a character or run of characters that is none of the above
};

struct XToken {
  XTok kind = XTok::End;
  std::string_view text;  // for Error: the reason
};

class XLexer {
 public:
  // `data` holds the bytes after the 16-byte header.
  XLexer(const char* data, std::size_t size) : p_(data), end_(data + size) {}
  XToken next();

 private:
  void skipSpaceAndComments();
  XToken number(const char* start);

  const char* p_;
  const char* end_;
};

}  // namespace engine::detail
