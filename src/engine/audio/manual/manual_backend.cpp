// No device: the mixer advances only when someone pulls it by hand (engine::audio::pull),
// as the headless harness and the tests do, one frame's samples at a time.
#include <cstdint>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace engine::audio {
namespace {

class ManualAudio final : public Backend {
 public:
  explicit ManualAudio(std::string logLine) : logLine_(std::move(logLine)) {}

  bool open() override { return true; }
  void close() override {}
  void pull(std::int16_t* out, int frames) override { mixer::mix(out, frames); }
  bool deviceOpen() const override { return false; }
  bool audible() const override { return false; }
  const std::string& logLine() const override { return logLine_; }

 private:
  std::string logLine_;
};

}  // namespace

std::unique_ptr<Backend> makeManualBackend(std::string logLine) { return std::make_unique<ManualAudio>(std::move(logLine)); }

}  // namespace engine::audio
