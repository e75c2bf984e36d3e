/*
 * Packs a recorded game into bytes and unpacks it again, refusing input that is not exactly one
 * whole replay. The writer stores a header, two texts, eight start bytes, the input changes as
 * differences from the change before, the check points and the outcome, then fills in the length
 * and appends a CRC. The reader checks in layers: size, magic and version, then length and
 * checksum, and only then the range of each field. The field order and the difference coding exist
 * in both directions, so a change to one side needs the same change to the other. Playback looks
 * up the input of a frame through a cursor that the caller keeps.
 */
#include "formats/replay.h"

#include <array>
#include <cstring>

#include "formats/little_endian.h"

namespace formats::replay {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'T', 'R', 'P'};
constexpr std::size_t kCrcBytes = 4;
// Magic, format version and the file's length.
constexpr std::size_t kHeaderBytes = 10;
constexpr int kMaxStage = 99;
constexpr int kMaxStick = 65535;
constexpr std::int64_t kMaxScore = std::int64_t{1} << 40;
constexpr int kMaxCount = 1000000;  // stage, hit count and lives of a check point

// Table-driven CRC-32, low bit first: each table entry is the effect of eight single-bit steps, so
// the main loop takes a byte at a time. The table is built once, on the first call. Empty input
// gives 0.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Seven bits per byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// AC 02. Zero still takes one byte.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. A plain cast of -1 would take ten bytes.
std::uint64_t zigzag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t unzigzag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

void putText(std::vector<std::uint8_t>& out, const std::string& text) {
  // Text past 64 bytes is cut off, which keeps the length within its single byte and within what
  // read() accepts.
  const std::size_t n = text.size() < kMaxTextBytes ? text.size() : kMaxTextBytes;
  out.push_back(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}

void putValues(std::vector<std::uint8_t>& out, const Values& v) {
  // A negative value turns into a huge unsigned one here, which the range checks in read() refuse.
  putVarint(out, static_cast<std::uint64_t>(v.score));
  putVarint(out, static_cast<std::uint64_t>(v.stage));
  putVarint(out, static_cast<std::uint64_t>(v.hitCount));
  putVarint(out, static_cast<std::uint64_t>(v.lives));
}

// Reads forward through the bytes before the CRC; every getter fails once the end is passed.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  bool byte(std::uint8_t& v) {
    if (p_ == end_) return false;
    v = *p_++;
    return true;
  }
  // At most 64 bits; a longer run of continuation bytes is refused as a bad value.
  bool varint(std::uint64_t& v, bool& overflow) {
    // Ten bytes at most, with shifts 0 to 63. If the tenth still has its top bit set, the call
    // returns true with `overflow` set, so the caller can report a bad value rather than a file
    // that ends too soon.
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!byte(b)) return false;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    overflow = true;
    return true;
  }
  bool text(std::string& out, std::size_t& length) {
    std::uint8_t n = 0;
    if (!byte(n)) return false;
    // Handed back so that the caller can refuse a length above its limit with its own message; a
    // length byte can say up to 255.
    length = n;
    // Compared with the bytes left before the copy, so the copy cannot run past the end.
    if (left() < n) return false;
    out.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

ReadResult fail(Status status, std::string message) { return ReadResult{status, std::move(message)}; }

}  // namespace

std::vector<std::uint8_t> write(const Replay& replay) {
  std::vector<std::uint8_t> out;
  out.reserve(64 + replay.changes.size() * 3 + replay.checks.size() * 6);
  for (std::uint8_t b : kMagic) out.push_back(b);
  le::put16(out, kFormatVersion);
  le::put32(out, 0);  // the file's length, filled in below
  putText(out, replay.gameVersion);
  putText(out, replay.dataDigest);
  const Start& s = replay.start;
  out.push_back(static_cast<std::uint8_t>(s.stage));
  out.push_back(static_cast<std::uint8_t>(s.character));
  out.push_back(static_cast<std::uint8_t>(s.gameMode));
  out.push_back(static_cast<std::uint8_t>(s.difficulty));
  out.push_back(static_cast<std::uint8_t>(s.numberOfLives));
  out.push_back(static_cast<std::uint8_t>(s.extendSetting));
  out.push_back(static_cast<std::uint8_t>(s.missileReload));
  // Bit 0 is analogMove and bit 1 upDownReverse; read() refuses a byte with any higher bit set.
  out.push_back(static_cast<std::uint8_t>((s.analogMove ? 1 : 0) | (s.upDownReverse ? 2 : 0)));
  putVarint(out, replay.frameCount);
  putVarint(out, replay.changes.size());
  // Starting from frame 0 makes the first difference 1 for a first change at frame 1, which read()
  // insists on.
  std::uint32_t previousFrame = 0;
  Held previous;
  for (const Change& c : replay.changes) {
    const bool stickMoved = c.held.stickX != previous.stickX || c.held.stickY != previous.stickY;
    // The lowest bit tells whether stick values follow, the rest is the distance in frames. A
    // change 60 frames after the last one is stored as 120 with the stick unmoved, as 121 with it
    // moved.
    putVarint(out, (static_cast<std::uint64_t>(c.frame - previousFrame) << 1) | (stickMoved ? 1 : 0));
    out.push_back(c.held.buttons);
    if (stickMoved) {
      putVarint(out, zigzag(c.held.stickX));
      putVarint(out, zigzag(c.held.stickY));
    }
    previousFrame = c.frame;
    previous = c.held;
  }
  putVarint(out, replay.checks.size());
  for (const Values& v : replay.checks) putValues(out, v);
  putValues(out, replay.outcome);
  // The length counts the CRC too, which is not appended yet.
  const auto length = static_cast<std::uint32_t>(out.size() + kCrcBytes);
  for (int i = 0; i < 4; ++i) out[kHeaderBytes - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  // The checksum has to come after the length is filled in, because it covers those bytes as well.
  le::put32(out, crc32(out.data(), out.size()));
  return out;
}

ReadResult read(const std::uint8_t* data, std::size_t size, Replay& out) {
  if (size > kMaxFileBytes) return fail(Status::TooLarge, "the file is larger than 4 MiB");
  // Six bytes cover the magic and the version, so both can be read before the full header is known
  // to be there.
  if (size < 6 || std::memcmp(data, kMagic, 4) != 0) return fail(Status::NotAReplay, "not a replay");
  const std::uint16_t version = le::get16(data + 4);
  if (version != kFormatVersion) {
    return fail(Status::WrongVersion, "replay format version " + std::to_string(version) + ", this game reads version " +
                                          std::to_string(kFormatVersion));
  }
  // The length and checksum come before any field is believed: a cut-off file is told
  // from a damaged one, and a damaged one never reaches the value checks.
  if (size < kHeaderBytes) return fail(Status::Truncated, "the replay is cut short");
  const std::uint32_t declared = le::get32(data + 6);
  // The lower limit of 14 bytes keeps the subtractions below from wrapping once size equals this
  // length.
  if (declared < kHeaderBytes + kCrcBytes || declared > kMaxFileBytes) {
    return fail(Status::Damaged, "the replay is damaged (its length field)");
  }
  if (size < declared) return fail(Status::Truncated, "the replay is cut short");
  if (size > declared) return fail(Status::Damaged, "the replay is damaged (bytes after its end)");
  const std::size_t body = size - kCrcBytes;
  if (le::get32(data + body) != crc32(data, body)) return fail(Status::Damaged, "the replay is damaged (checksum)");
  Reader in(data + kHeaderBytes, body - kHeaderBytes);
  // With a good checksum, running out of bytes means the writer was not ours.
  const ReadResult cut = fail(Status::Damaged, "the replay is damaged (its fields run past its end)");
  // Shared by all varint reads and never cleared, so one test after several reads catches an
  // overflow in any of them, as with the two stick axes.
  bool overflow = false;
  auto bad = [](const std::string& what) { return fail(Status::BadValue, "the replay's " + what + " is out of range"); };

  // Filled apart from `out`, which is assigned only after the last check.
  Replay r;
  std::size_t length = 0;
  if (!in.text(r.gameVersion, length)) return cut;
  if (length > kMaxTextBytes) return bad("game version");
  if (!in.text(r.dataDigest, length)) return cut;
  if (length > kMaxTextBytes) return bad("data digest");
  std::uint8_t start[8];
  for (std::uint8_t& b : start) {
    if (!in.byte(b)) return cut;
  }
  Start& s = r.start;
  s.stage = start[0];
  s.character = start[1];
  s.gameMode = start[2];
  s.difficulty = start[3];
  s.numberOfLives = start[4];
  s.extendSetting = start[5];
  s.missileReload = start[6];
  s.analogMove = (start[7] & 1) != 0;
  s.upDownReverse = (start[7] & 2) != 0;
  if (s.stage < 1 || s.stage > kMaxStage) return bad("start stage");
  if (s.character > 1) return bad("character");
  if (s.gameMode > 2) return bad("game mode");
  // The byte fields are unsigned, so testing the upper limit is enough.
  if (s.difficulty > 3 || s.numberOfLives > 2 || s.extendSetting > 4 || s.missileReload > 3 || start[7] > 3) {
    return bad("settings");
  }

  std::uint64_t frames = 0, count = 0;
  if (!in.varint(frames, overflow)) return cut;
  if (overflow || frames < 1 || frames > kMaxFrames) return bad("frame count");
  r.frameCount = static_cast<std::uint32_t>(frames);
  if (!in.varint(count, overflow)) return cut;
  // Each change takes two bytes at least: a count beyond the bytes left is a lie.
  if (overflow || count < 1 || count > frames || count > in.left() / 2) return bad("number of changes");
  r.changes.reserve(static_cast<std::size_t>(count));
  std::uint64_t frame = 0;
  // Carried from one change to the next: the buttons are replaced every time, the stick keeps its
  // last position when the change does not store one.
  Held held;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t step = 0;
    if (!in.varint(step, overflow)) return cut;
    // A distance of zero would put two changes on one frame, so this keeps the frames strictly
    // increasing.
    if (overflow || (step >> 1) == 0) return bad("frame of a change");
    // Cannot wrap: the frame so far is at most frameCount and the step is below 2^63.
    frame += step >> 1;
    if (frame > r.frameCount || (i == 0 && frame != 1)) return bad("frame of a change");
    if (!in.byte(held.buttons)) return cut;
    if (step & 1) {
      std::uint64_t x = 0, y = 0;
      if (!in.varint(x, overflow) || !in.varint(y, overflow)) return cut;
      const std::int64_t sx = unzigzag(x), sy = unzigzag(y);
      if (overflow || sx < -kMaxStick || sx > kMaxStick || sy < -kMaxStick || sy > kMaxStick) return bad("stick");
      held.stickX = static_cast<int>(sx);
      held.stickY = static_cast<int>(sy);
    }
    r.changes.push_back(Change{static_cast<std::uint32_t>(frame), held});
  }

  auto values = [&](Values& v) -> int {  // 0 ok, 1 cut, 2 bad
    std::uint64_t f[4];
    for (std::uint64_t& x : f) {
      if (!in.varint(x, overflow)) return 1;
    }
    // Compared while still unsigned and 64 bits wide, so the conversions below lose nothing.
    if (overflow || f[0] > static_cast<std::uint64_t>(kMaxScore) || f[1] > kMaxCount || f[2] > kMaxCount || f[3] > kMaxCount) {
      return 2;
    }
    v = Values{static_cast<std::int64_t>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]), static_cast<int>(f[3])};
    return 0;
  };
  if (!in.varint(count, overflow)) return cut;
  // The count is fixed by the length of the game: 150 frames need exactly 2 check points, after
  // frames 60 and 120. This also bounds the resize.
  if (overflow || count != r.frameCount / kCheckInterval) return bad("number of check points");
  r.checks.resize(static_cast<std::size_t>(count));
  for (Values& v : r.checks) {
    if (const int e = values(v)) return e == 1 ? cut : bad("check point");
  }
  if (const int e = values(r.outcome)) return e == 1 ? cut : bad("outcome");
  if (in.left() != 0) return fail(Status::Damaged, "the replay is damaged (bytes after its fields)");
  out = std::move(r);
  return ReadResult{Status::Ok, {}};
}

std::uint32_t checksum(const std::uint8_t* data, std::size_t size) { return crc32(data, size); }

// The cursor is the index of the change in force, kept by the caller between calls and starting at
// 0. With changes at frames 1 and 61, frame 60 gives the first and frame 61 moves on to the
// second.
Held heldAt(const Replay& replay, std::uint32_t frame, std::size_t& cursor) {
  const auto& c = replay.changes;
  // A cursor past the end, or on a change later than the frame asked for, starts over, so going
  // back gives the right answer at the cost of a new walk.
  if (cursor >= c.size() || c[cursor].frame > frame) cursor = 0;
  if (c.empty() || c[0].frame > frame) return Held{};
  while (cursor + 1 < c.size() && c[cursor + 1].frame <= frame) ++cursor;
  return c[cursor].held;
}

}  // namespace formats::replay
