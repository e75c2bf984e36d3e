// The strict .x text check: a tokenizer and a recursive reader of the objects we use,
// counting every list against its declared length and every index against its range.
#include "engine/video/xfile_check.h"

#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace engine::detail {
namespace {

// Decides whether .x text is well formed without keeping the values it passes over. checkXText
// builds one Reader, whose file method steps past the 16-byte header, loads the first token and
// reads top-level objects until the input ends. The parsing methods share one token of lookahead
// in current_ and leave there the first token they did not use, so they must run in the order the
// format lays its parts out. The first broken rule records its reason and throws, which unwinds
// all nested calls at once. Tokens are views into the caller's buffer, which must outlive the
// Reader.
constexpr std::uint64_t kMaxVertices = 1u << 22;
constexpr std::uint64_t kMaxFaces = 1u << 22;
constexpr std::uint64_t kMaxPolygonCorners = 64;
constexpr std::uint64_t kMaxMaterials = 4096;
// Bounds the recursion of frame, which spends call stack on each level, and the brace depth in
// skipTemplate. With 32, a chain of 32 nested frames passes and the 33rd is refused.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxNameLength = 256;

enum class Tok { End, Name, Number, String, Guid, Open, Close, Separator, Other };

struct Token {
  Tok kind = Tok::End;
  std::string_view text;
};

// Holds no data because the reason is already stored when it is thrown. Being a type of its own,
// it lets checkXText tell a refused file from a failed allocation.
class Failure {};  // thrown inside this file only, caught by checkXText

class Reader {
 public:
  Reader(const char* data, std::size_t size, std::string& why) : p_(data), end_(data + size), why_(why) {}

  void file() {
    header();
    advance();
    while (current_.kind != Tok::End) topLevel();
  }

 private:
  // Callers rely on this not returning: the code after a failed test goes on as if the condition
  // held, as where mesh uses which as an array index.
  [[noreturn]] void fail(const char* reason) {
    why_ = reason;
    throw Failure{};
  }

  void header() {
    // "xof 0303txt 0032": version 03.02 or 03.03, text encoding, 32- or 64-bit floats.
    if (end_ - p_ < 16) fail("shorter than the header");
    // The view spans 16 bytes whatever is left, so the length test has to come first.
    const std::string_view h(p_, 16);
    if (h.substr(0, 4) != "xof " || (h.substr(4, 4) != "0303" && h.substr(4, 4) != "0302"))
      fail("not an .x file of version 3.2 or 3.3");
    if (h.substr(8, 4) != "txt ") fail("not the text encoding");
    if (h.substr(12, 4) != "0032" && h.substr(12, 4) != "0064") fail("unknown float size");
    p_ += 16;
  }

  static bool nameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
  // A minus or point may continue a name but not start it, so Arm-01.b is one token.
  static bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  void skipSpaceAndComments() {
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

  // Replaces current_ with the next token. At the end of the input p_ stays put, so further calls
  // keep giving End.
  void advance() {
    skipSpaceAndComments();
    const char* start = p_;
    if (p_ >= end_) {
      current_ = Token{Tok::End, {}};
      return;
    }
    const char c = *p_;
    Tok kind = Tok::Other;
    if (c == '{') {
      ++p_, kind = Tok::Open;
    } else if (c == '}') {
      ++p_, kind = Tok::Close;
    } else if (c == ';' || c == ',') {
      ++p_, kind = Tok::Separator;
    } else if (c == '"') {
      ++p_;
      while (p_ < end_ && *p_ != '"') {
        // Stopping at the line end keeps one missing quote from swallowing the lines that follow.
        // Comment marks inside the quotes are plain characters here.
        if (*p_ == '\n' || *p_ == '\r' || *p_ == '\0') fail("a string runs past its line");
        ++p_;
      }
      if (p_ >= end_) fail("a string is not closed");
      ++p_;
      kind = Tok::String;
      // The length includes both quotes, which leaves at most 1022 characters between them.
      if (p_ - start > 1024) fail("a string is too long");
    } else if (c == '<') {
      ++p_;
      while (p_ < end_ && *p_ != '>') {
        const char g = *p_;
        if (!(digit(g) || (g >= 'a' && g <= 'f') || (g >= 'A' && g <= 'F') || g == '-')) fail("a damaged GUID");
        ++p_;
      }
      if (p_ >= end_) fail("a GUID is not closed");
      ++p_;
      kind = Tok::Guid;
    } else if (nameStart(c)) {
      while (p_ < end_ && nameChar(*p_)) ++p_;
      if (std::size_t(p_ - start) > kMaxNameLength) fail("a name is too long");
      kind = Tok::Name;
    } else if (digit(c) || c == '-' || c == '+') {
      // [sign] digits [. digits] [e [sign] digits]
      if (c == '-' || c == '+') ++p_;
      // A digit must follow the sign directly, and another must follow a point: -0.5 passes, while
      // -.5 and 5. are refused.
      if (p_ >= end_ || !digit(*p_)) fail("a damaged number");
      while (p_ < end_ && digit(*p_)) ++p_;
      if (p_ < end_ && *p_ == '.') {
        ++p_;
        if (p_ >= end_ || !digit(*p_)) fail("a damaged number");
        while (p_ < end_ && digit(*p_)) ++p_;
      }
      if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        if (p_ < end_ && (*p_ == '-' || *p_ == '+')) ++p_;
        if (p_ >= end_ || !digit(*p_)) fail("a damaged number");
        while (p_ < end_ && digit(*p_)) ++p_;
      }
      // Catches a number that runs into other text. In 1.2.3 the scan stops at the second point,
      // which is a name character, so the whole is refused instead of splitting in two.
      if (p_ < end_ && nameChar(*p_)) fail("a damaged number");
      if (p_ - start > 64) fail("a number is too long");
      kind = Tok::Number;
    } else if (c == '[' || c == ']' || c == '.') {
      ++p_, kind = Tok::Other;  // only inside templates
    } else {
      fail("an unexpected character");
    }
    current_ = Token{kind, std::string_view(start, std::size_t(p_ - start))};
  }

  // Separators are treated as optional spacing: 1;2;3;; and 1 2 3 read alike.
  void skipSeparators() {
    while (current_.kind == Tok::Separator) advance();
  }

  // Tests the current token as it stands, without skipping separators; close skips them first.
  void expect(Tok kind, const char* reason) {
    if (current_.kind != kind) fail(reason);
    advance();
  }

  // Only the presence and shape of the number matter, so the text is not converted and the result
  // is a constant that callers ignore.
  double number() {
    skipSeparators();
    if (current_.kind != Tok::Number) fail("a number is missing");
    advance();
    return 0;
  }

  // A non-negative integer no larger than `limit`.
  std::uint64_t count(std::uint64_t limit, const char* reason) {
    skipSeparators();
    if (current_.kind != Tok::Number) fail("a count is missing");
    std::uint64_t value = 0;
    for (char c : current_.text) {
      if (!digit(c)) fail("a count is not a whole number");
      value = value * 10 + std::uint64_t(c - '0');
      // Testing after each digit keeps value within limit before the next multiplication, so a
      // long run of digits cannot overflow. With limit 4096, the text 5000 goes 5, 50, 500, 5000
      // and fails on the last step. A sign, point or exponent has already failed the digit test.
      if (value > limit) fail(reason);
    }
    advance();
    return value;
  }

  void numbers(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) number();
  }

  void close() {
    skipSeparators();
    expect(Tok::Close, "an object is not closed where it should be");
  }

  // Type name, optional object name, opening brace.
  std::string_view openObject() {
    if (current_.kind != Tok::Name) fail("an object's type is missing");
    // The view stays valid after advance, since it points into the file's bytes and not into
    // current_.
    const std::string_view type = current_.text;
    advance();
    if (current_.kind == Tok::Name) advance();
    expect(Tok::Open, "an object has no opening brace");
    return type;
  }

  void topLevel() {
    skipSeparators();
    if (current_.kind == Tok::End) return;
    if (current_.kind == Tok::Name && current_.text == "template") {
      skipTemplate();
      return;
    }
    // The opening is read here and not through openObject because that drops the object's name,
    // which a Material needs in order to be referenced later.
    std::string_view name;
    if (current_.kind != Tok::Name) fail("an object's type is missing");
    const std::string_view type = current_.text;
    advance();
    if (current_.kind == Tok::Name) {
      name = current_.text;
      advance();
    }
    expect(Tok::Open, "an object has no opening brace");
    if (type == "Header") {
      numbers(3);
      close();
    } else if (type == "Material") {
      material();
      // Only top-level materials are registered, and only once read in full, so a reference must
      // come after its material. A repeated name leaves one entry.
      if (!name.empty()) materials_.insert(std::string(name));
    } else if (type == "Frame") {
      frame(1);
    } else if (type == "Mesh") {
      mesh();
    } else {
      fail("an object type we do not read");
    }
  }

  void skipTemplate() {
    advance();  // "template"
    expect(Tok::Name, "a template has no name");
    expect(Tok::Open, "a template has no opening brace");
    // Starts at 1 for the brace just consumed; { { } } runs 1, 2, 1, 0. The advance in the last
    // round steps past the final brace, as close would.
    int depth = 1;
    while (depth > 0) {
      if (current_.kind == Tok::End) fail("a template is not closed");
      if (current_.kind == Tok::Open) ++depth;
      if (current_.kind == Tok::Close) --depth;
      if (depth > kMaxDepth) fail("templates nest too deep");
      advance();
    }
  }

  void material() {
    numbers(4 + 1 + 3 + 3);  // diffuse RGBA, power, specular RGB, emissive RGB
    for (;;) {
      skipSeparators();
      if (current_.kind == Tok::Close) break;
      const std::string_view type = openObject();
      if (type != "TextureFilename") fail("a material holds an object we do not read");
      skipSeparators();
      expect(Tok::String, "a texture file name is not a string");
      close();
    }
    close();
  }

  // Called with the opening brace consumed; it consumes the closing one. Children may come in any
  // order.
  void frame(int depth) {
    if (depth > kMaxDepth) fail("frames nest too deep");
    for (;;) {
      skipSeparators();
      if (current_.kind == Tok::Close) break;
      const std::string_view type = openObject();
      if (type == "FrameTransformMatrix") {
        numbers(16);
        close();
      } else if (type == "Frame") {
        frame(depth + 1);
      } else if (type == "Mesh") {
        mesh();
      } else {
        fail("a frame holds an object we do not read");
      }
    }
    close();
  }

  void mesh() {
    const std::uint64_t vertices = count(kMaxVertices, "too many vertices");
    // Besides refusing an empty mesh, this keeps vertices - 1, the index limit used below, from
    // wrapping round to a huge value.
    if (vertices == 0) fail("a mesh without vertices");
    numbers(vertices * 3);
    const std::uint64_t faces = count(kMaxFaces, "too many faces");
    // Keeps the corner count of each face, because normals must later match them face by face. The
    // reservation follows the declared count, so kMaxFaces holds it to 16 MiB.
    std::vector<std::uint32_t> corners;
    corners.reserve(std::size_t(faces));
    for (std::uint64_t f = 0; f < faces; ++f) {
      const std::uint64_t n = count(kMaxPolygonCorners, "a face has too many corners");
      if (n < 3) fail("a face with fewer than three corners");
      for (std::uint64_t k = 0; k < n; ++k) count(vertices - 1, "a face names a vertex that does not exist");
      corners.push_back(std::uint32_t(n));
    }
    bool seen[4] = {};
    for (;;) {
      skipSeparators();
      if (current_.kind == Tok::Close) break;
      const std::string_view type = openObject();
      int which = -1;
      if (type == "MeshMaterialList") {
        which = 0;
        materialList(faces);
      } else if (type == "MeshTextureCoords") {
        which = 1;
        if (count(kMaxVertices, "too many texture coordinates") != vertices)
          fail("texture coordinates do not match the vertices");
        numbers(vertices * 2);
        close();
      } else if (type == "MeshNormals") {
        which = 2;
        normals(corners);
      } else if (type == "MeshVertexColors") {
        which = 3;
        const std::uint64_t n = count(kMaxVertices, "too many vertex colours");
        if (n != vertices) fail("vertex colours do not match the vertices");
        for (std::uint64_t i = 0; i < n; ++i) {
          count(vertices - 1, "a vertex colour names a vertex that does not exist");
          numbers(4);
        }
        close();
      } else {
        fail("a mesh holds an object we do not read");
      }
      // One slot for each kind of list. A repeated list is read through before it is refused here.
      if (seen[which]) fail("a mesh holds the same list twice");
      seen[which] = true;
    }
    close();
  }

  void materialList(std::uint64_t faces) {
    const std::uint64_t materials = count(kMaxMaterials, "too many materials");
    if (materials == 0) fail("a material list without materials");
    const std::uint64_t indexes = count(kMaxFaces, "too many material indexes");
    // Either each face has its index or a single index stands alone: for 12 faces, 12 or 1 passes
    // and 6 does not.
    if (indexes != faces && indexes != 1) fail("material indexes do not match the faces");
    for (std::uint64_t i = 0; i < indexes; ++i) count(materials - 1, "a face names a material that does not exist");
    std::uint64_t listed = 0;
    bool inline_ = false, referenced = false;
    for (;;) {
      skipSeparators();
      if (current_.kind == Tok::Close) break;
      if (current_.kind == Tok::Open) {  // a reference: { Name }
        referenced = true;
        advance();
        if (current_.kind != Tok::Name) fail("a material reference has no name");
        if (!materials_.count(std::string(current_.text))) fail("a material reference names no material");
        advance();
        // Uses expect and not close, so no separator may stand between the name and the brace.
        expect(Tok::Close, "a material reference is not closed");
      } else {
        inline_ = true;
        if (openObject() != "Material") fail("a material list holds an object we do not read");
        material();
      }
      // assimp gives the faces of such a list the wrong materials.
      if (inline_ && referenced) fail("a material list mixes inline materials and references");
      ++listed;
      // Stops at the first surplus material; a shortage can only be seen once the list has closed.
      if (listed > materials) fail("more materials than the list declares");
    }
    if (listed != materials) fail("fewer materials than the list declares");
    close();
  }

  // Normals have their own count, unrelated to the vertices, but their faces must mirror the mesh:
  // if the faces have 3 and 4 corners, the normal faces must have 3 and then 4.
  void normals(const std::vector<std::uint32_t>& corners) {
    const std::uint64_t n = count(kMaxVertices * 4, "too many normals");
    numbers(n * 3);
    const std::uint64_t faces = count(kMaxFaces, "too many normal faces");
    if (faces != corners.size()) fail("normal faces do not match the faces");
    for (std::uint64_t f = 0; f < faces; ++f) {
      if (count(kMaxPolygonCorners, "a normal face has too many corners") != corners[std::size_t(f)])
        fail("a normal face does not match its face");
      for (std::uint32_t k = 0; k < corners[std::size_t(f)]; ++k) {
        // Tested inside the loop so that a list with no normals and no faces still passes, while n
        // - 1 is never computed from zero.
        if (n == 0) fail("a normal face names a normal that does not exist");
        count(n - 1, "a normal face names a normal that does not exist");
      }
    }
    close();
  }

  const char* p_;
  const char* end_;
  std::string& why_;
  Token current_;
  // Owned copies of the names, in contrast to the token views.
  std::set<std::string> materials_;
};

}  // namespace

// On success why is left as it was, so it has meaning only after false.
bool checkXText(const std::uint8_t* data, std::size_t size, std::string& why) {
  if (!data || size == 0) {
    why = "empty";
    return false;
  }
  try {
    Reader reader(reinterpret_cast<const char*>(data), size, why);
    reader.file();
    return true;
  } catch (const Failure&) {
    return false;
  } catch (...) {
    // Reached by exceptions other than Failure, such as a failed allocation in the corner list or
    // the name set.
    why = "out of memory";
    return false;
  }
}

}  // namespace engine::detail
