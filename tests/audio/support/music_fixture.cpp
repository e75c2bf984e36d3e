/*
 * Starts the engine on a fresh data root for each test and tears it down again, collecting log
 * lines in between. Tests write tracks under that root, keep the decoded samples as reference, and
 * compare them with what they pull from the mixer. Pulling through a player alternates mixing with
 * servicing its worker, so buffer refills keep step with playback.
 */
#include "audio/support/music_fixture.h"

#include <algorithm>

#include "audio/support/ogg_builder.h"
#include "common/test_directory.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/sound.h"

namespace vt_test {

void MusicTest::SetUp() {
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_music");
  engine::AppSettings settings = testsupport::headlessSettings(root_);
  settings.packName = "";
  ASSERT_TRUE(engine::app::start(settings));
  // Installed after the start, so logLines holds nothing from it. The lambda captures this and
  // must be removed before the fixture is destroyed.
  engine::setLogObserver([this](const std::string& line) { logLines.push_back(line); });
}

void MusicTest::TearDown() {
  engine::setLogObserver({});
  engine::app::shutdown();
  // The old directory is restored before the root is deleted, so the process is not left inside a
  // removed directory.
  std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::vector<std::int16_t> MusicTest::writeTrack(const std::string& name, int frames, int variant) {
  writeBytes(name, oggOfFrames(frames, variant));
  // Vorbis is lossy, so the reference is the decoded file and not the generated signal.
  return decodeOggFile(pathOf(name));
}

void MusicTest::writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  testsupport::writeFileUnder(root_, name,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::int16_t> MusicTest::pull(int frames) {
  // The filler makes samples the mixer leaves unwritten differ from silence.
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
  engine::audio::pull(out.data(), frames);
  return out;
}

std::vector<std::int16_t> MusicTest::pullFrames(MusicPlayer& player, int frames) {
  constexpr int kPerGameFrame = 735;
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(frames) * 2);
  while (frames > 0) {
    // The last piece may be shorter: 8000 frames are ten pieces of 735 and one of 650.
    const int n = std::min(frames, kPerGameFrame);
    const std::vector<std::int16_t> piece = pull(n);
    out.insert(out.end(), piece.begin(), piece.end());
    player.serviceWorker();
    frames -= n;
  }
  return out;
}

std::vector<std::int16_t> looped(const std::vector<std::int16_t>& track, long long start, long long count) {
  std::vector<std::int16_t> out;
  const long long frames = static_cast<long long>(track.size() / 2);
  if (frames == 0) return out;
  for (long long i = 0; i < count; ++i) {
    // With 3 frames, start 2 and count 4 this takes frames 2, 0, 1, 2.
    const long long f = (start + i) % frames;
    out.push_back(track[static_cast<std::size_t>(f * 2)]);
    out.push_back(track[static_cast<std::size_t>(f * 2 + 1)]);
  }
  return out;
}

long long firstDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<long long>(i);
  // When one is a prefix of the other, the shorter length is the first difference.
  return a.size() == b.size() ? -1 : static_cast<long long>(n);
}

}  // namespace vt_test
