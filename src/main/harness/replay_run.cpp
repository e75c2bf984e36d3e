/*
 * Connects the harness to the replay session at both ends of a run. Before it, loadReplay reads
 * and vets a replay, or recordFirstGame installs a sink that writes one. After it, reportPlayback
 * turns the session's last report into printed lines and an exit status.
 */
#include "main/harness/replay_run.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "formats/whole_file.h"
#include "game/replay_session.h"

namespace harness {
namespace {

void printValues(const char* label, const formats::replay::Values& v, std::uint32_t frames) {
  std::printf("%s score %" PRId64 " stage %d hits %d lives %d frames %u\n", label, v.score, v.stage, v.hitCount, v.lives,
              frames);
}

}  // namespace

std::string loadReplay(const std::string& path, formats::replay::Replay& replay) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return "cannot read the replay " + path;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  std::size_t got = 0;
  bool tooLarge = false;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    // Tested before the insert, so `bytes` never grows past the limit; a file of exactly that size
    // still passes.
    if (bytes.size() + got > formats::replay::kMaxFileBytes) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (tooLarge) return path + ": the file is larger than 4 MiB, not a replay";
  if (failed) return "cannot read the replay " + path;
  const formats::replay::ReadResult result = formats::replay::read(bytes.data(), bytes.size(), replay);
  if (result.status != formats::replay::Status::Ok) return path + ": " + result.message;
  if (std::string refusal = replay_session::refusal(replay); !refusal.empty()) return path + ": " + refusal;
  return {};
}

void recordFirstGame(const std::string& path, std::string& error, bool& written) {
  written = false;
  // `error` and `written` are captured by reference and must outlive the sink; run() removes it
  // before they go out of scope.
  replay_session::setRecordSink([path, &error, &written](const formats::replay::Replay& replay) {
    // A failed write also ends the recording: no later game is tried in its place.
    if (written || !error.empty()) return;
    if (formats::writeFileAtomic(path, formats::replay::write(replay), error)) written = true;
  });
}

int reportPlayback() {
  const replay_session::Report& r = replay_session::lastReport();
  printValues("recorded:", r.recorded, r.recordedFrames);
  // Without a finished playback there is no reached outcome to print.
  if (!r.ran) {
    std::printf("desync: the run ended before the replay did\n");
    return 1;
  }
  printValues("reached: ", r.reached, r.reachedFrames);
  if (!r.firstDifference.empty()) {
    std::printf("desync: %s\n", r.firstDifference.c_str());
    return 1;
  }
  std::printf("match\n");
  return 0;
}

}  // namespace harness
