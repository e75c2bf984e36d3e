// The replay file: what the writer makes the reader takes back whole, the held set of each
// frame comes back from the changes, and every kind of bad file is refused with its reason.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "formats/replay.h"

namespace {

using formats::replay::Change;
using formats::replay::Held;
using formats::replay::Replay;
using formats::replay::Status;
using formats::replay::Values;
using Bytes = std::vector<std::uint8_t>;

// A replay that meets the reader's rules: the first change is at frame 1, later ones ascend and
// stay within frameCount, and there is one check for each full 60 frames, 130 / 60 = 2. The tests
// below break these rules one at a time.
Replay sampleReplay() {
  Replay r;
  r.gameVersion = "0.1.0";
  r.dataDigest = "0123456789abcdef0123456789abcdef";
  r.start = {3, 1, 2, 3, 2, 4, 0, true, true};
  r.frameCount = 130;
  // The analog values include both signs and ones that do not fit a signed 16-bit number. The
  // change at 41 alters them while the buttons stay the same, and the one at 129 does the reverse.
  r.changes = {
      {1, Held{0, 0, 0}},
      {2, Held{0x10, 0, 0}},
      {40, Held{0x11, -65535, 65535}},
      {41, Held{0x11, 1601, -1601}},
      {129, Held{0, 1601, -1601}},
  };
  r.checks = {Values{1000, 3, 2, 2}, Values{250000, 4, 0, 1}};
  r.outcome = Values{250100, 4, 1, 0};
  return r;
}

// The check does not stop the test, so the returned replay may be one that a refused read left in
// its default state.
Replay readBack(const Bytes& bytes, Status expected = Status::Ok) {
  Replay out;
  const auto result = formats::replay::read(bytes.data(), bytes.size(), out);
  EXPECT_EQ(result.status, expected) << result.message;
  return out;
}

// The length and CRC of a changed file are made right again, so that the reader's field
// checks are what refuses it.
void resign(Bytes& bytes) {
  // The last four bytes are dropped as the old CRC, whatever they are; after a cut they may be
  // field bytes. The length counts the whole file including the CRC, hence the + 4, and lies at
  // bytes 6 to 9, so at least ten bytes must remain.
  bytes.resize(bytes.size() - 4);
  const auto length = static_cast<std::uint32_t>(bytes.size() + 4);
  for (int i = 0; i < 4; ++i) bytes[6 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  // The usual CRC-32, one bit at a time, over everything before the checksum. The length has to be
  // in place first because the CRC covers it.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
}

// Where the start block begins: magic, version, length, the two texts.
std::size_t startOffset(const Replay& r) { return 4 + 2 + 4 + 1 + r.gameVersion.size() + 1 + r.dataDigest.size(); }

TEST(ReplayFile, WhatTheWriterMakesReadsBackWhole) {
  const Replay r = sampleReplay();
  EXPECT_EQ(readBack(formats::replay::write(r)), r);
}

TEST(ReplayFile, HeldSetOfEachFrameComesFromTheChanges) {
  const Replay r = sampleReplay();
  // The cursor is carried from call to call, so with ascending frames the search can go on from
  // where it stopped.
  std::size_t cursor = 0;
  // A change holds until the next one: frame 39 still has the set from frame 2, 100 the one from
  // 41, and 130 the one from 129.
  const std::pair<std::uint32_t, Held> cases[] = {
      {1, Held{0, 0, 0}},           {2, Held{0x10, 0, 0}},        {39, Held{0x10, 0, 0}},
      {40, Held{0x11, -65535, 65535}}, {100, Held{0x11, 1601, -1601}}, {130, Held{0, 1601, -1601}},
  };
  for (const auto& [frame, held] : cases) EXPECT_EQ(formats::replay::heldAt(r, frame, cursor), held) << frame;
  // Going back restarts the walk instead of answering from where it stood.
  EXPECT_EQ(formats::replay::heldAt(r, 2, cursor), (Held{0x10, 0, 0}));
}

TEST(ReplayFile, TenMinutesOfBusyPlayStayUnderSixtyFourKilobytes) {
  // A change every fourth frame, of buttons only: denser than a player's hands.
  Replay r = sampleReplay();
  // The changes made below leave the analog values at zero, so no analog movement has to be
  // recorded.
  r.start.analogMove = false;
  r.frameCount = 36000;
  r.changes.clear();
  // Frames 1, 5, 9 and so on up to 35997 give 9000 changes. Neighbouring values differ because 4
  // is not a multiple of 251, so none repeats the set before it. Within 65536 bytes that leaves
  // about 7 bytes per change, checks included.
  for (std::uint32_t f = 1; f <= r.frameCount; f += 4) r.changes.push_back({f, Held{static_cast<std::uint8_t>(f % 251), 0, 0}});
  // 36000 / 60 = 600 checks, the number the reader demands for this length.
  r.checks.assign(r.frameCount / 60, Values{12345678, 5, 120, 2});
  const Bytes bytes = formats::replay::write(r);
  EXPECT_LE(bytes.size(), 64u * 1024u);
  EXPECT_EQ(readBack(bytes), r);
}

// damage edits a freshly written file in place, and expected is the exact reason for refusal, not
// merely a failure.
struct BadCase {
  const char* name;
  std::function<void(Bytes&, const Replay&)> damage;
  Status expected;
};

TEST(ReplayFile, BadFilesAreRefusedWithTheirReason) {
  const Replay r = sampleReplay();
  // For the sample this is 49: 10 bytes of magic, version and length, then 1 + 5 for the game
  // version and 1 + 32 for the digest.
  const std::size_t start = startOffset(r);
  // Cases without resign test the outer checks. The version cases leave the CRC stale and still
  // expect WrongVersion, so the version must be looked at before the checksum. A file shorter than
  // its length field is Truncated, a longer one Damaged. With resign the outer checks pass and the
  // fields themselves are judged; for the file resized to start + 26, the fields then stop 22
  // bytes after start.
  const BadCase cases[] = {
      {"empty", [](Bytes& b, const Replay&) { b.clear(); }, Status::NotAReplay},
      {"another format", [](Bytes& b, const Replay&) { b[0] = 'P'; }, Status::NotAReplay},
      {"newer version", [](Bytes& b, const Replay&) { b[4] = 2; }, Status::WrongVersion},
      {"version zero", [](Bytes& b, const Replay&) { b[4] = 0; }, Status::WrongVersion},
      {"one bit flipped", [](Bytes& b, const Replay&) { b[b.size() / 2] ^= 0x04; }, Status::Damaged},
      {"checksum changed", [](Bytes& b, const Replay&) { b.back() ^= 1; }, Status::Damaged},
      {"bytes after the end", [](Bytes& b, const Replay&) { b.push_back(0); }, Status::Damaged},
      {"fields end before the file", [](Bytes& b, const Replay&) { b.insert(b.end() - 4, 0); resign(b); }, Status::Damaged},
      {"fields run past the file", [start](Bytes& b, const Replay&) { b.resize(start + 26); resign(b); }, Status::Damaged},
      {"length field zero", [](Bytes& b, const Replay&) { std::memset(b.data() + 6, 0, 4); }, Status::Damaged},
      {"cut in the header", [](Bytes& b, const Replay&) { b.resize(8); }, Status::Truncated},
      {"cut in the changes", [start](Bytes& b, const Replay&) { b.resize(start + 14); }, Status::Truncated},
      {"cut before the checksum", [](Bytes& b, const Replay&) { b.pop_back(); }, Status::Truncated},
      {"huge", [](Bytes& b, const Replay&) { b.resize(formats::replay::kMaxFileBytes + 1); }, Status::TooLarge},
      {"stage 0", [start](Bytes& b, const Replay&) { b[start] = 0; resign(b); }, Status::BadValue},
      {"character 2", [start](Bytes& b, const Replay&) { b[start + 1] = 2; resign(b); }, Status::BadValue},
      {"game mode 3", [start](Bytes& b, const Replay&) { b[start + 2] = 3; resign(b); }, Status::BadValue},
      {"difficulty 4", [start](Bytes& b, const Replay&) { b[start + 3] = 4; resign(b); }, Status::BadValue},
      {"unknown flag", [start](Bytes& b, const Replay&) { b[start + 7] = 4; resign(b); }, Status::BadValue},
      // The frame count takes two bytes; a change count beyond what the bytes left can
      // hold must not be believed (nor memory reserved for it).
      {"change count beyond the file",
       [start](Bytes& b, const Replay&) {
         // The start block's 8 bytes and two for the frame count come first, since 130 needs two
         // groups of seven bits. The count becomes 127 where the sample has 5 changes.
         b[start + 10] = 0x7F;
         resign(b);
       },
       Status::BadValue},
      {"endless varint",
       [start](Bytes& b, const Replay&) {
         // Twelve bytes with the top bit set, from the frame count on. Even a 64-bit varint ends
         // within ten, so the reader must limit the length of a number.
         for (std::size_t i = start + 8; i < start + 20; ++i) b[i] = 0xFF;
         resign(b);
       },
       Status::BadValue},
  };
  for (const BadCase& c : cases) {
    Bytes bytes = formats::replay::write(r);
    c.damage(bytes, r);
    Replay out;
    // A marker that shows whether a refused read has touched the output.
    out.gameVersion = "untouched";
    const auto result = formats::replay::read(bytes.data(), bytes.size(), out);
    EXPECT_EQ(result.status, c.expected) << c.name << ": " << result.message;
    EXPECT_FALSE(result.message.empty()) << c.name;
    EXPECT_EQ(out.gameVersion, "untouched") << c.name;
  }
}

TEST(ReplayFile, WrongVersionNamesBothVersions) {
  Bytes bytes = formats::replay::write(sampleReplay());
  bytes[4] = 7;
  Replay out;
  const auto result = formats::replay::read(bytes.data(), bytes.size(), out);
  EXPECT_NE(result.message.find('7'), std::string::npos) << result.message;
  EXPECT_NE(result.message.find(std::to_string(formats::replay::kFormatVersion)), std::string::npos) << result.message;
}

TEST(ReplayFile, ChangesOutOfOrderOrPastTheEndAreRefused) {
  Replay r = sampleReplay();
  Replay late = r;
  // Frame 131 of 130. The writer puts out such replays with a valid length and CRC, so the refusal
  // comes from the reader's field checks.
  late.changes.back().frame = r.frameCount + 1;
  readBack(formats::replay::write(late), Status::BadValue);
  Replay notFirst = r;
  notFirst.changes.front().frame = 2;
  // Moved along with the first change to keep the order, so that the missing change at frame 1 is
  // the fault.
  notFirst.changes[1].frame = 3;
  readBack(formats::replay::write(notFirst), Status::BadValue);
  Replay checks = r;
  // One check is left where 130 frames call for two.
  checks.checks.pop_back();
  readBack(formats::replay::write(checks), Status::BadValue);
}

}  // namespace
