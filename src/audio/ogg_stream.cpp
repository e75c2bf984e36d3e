/*
 * Wraps one decoder handle at a time and turns the engine's results into small negative codes.
 * open stores the handle only after its checks, so a refused file leaves the object closed, and
 * read, seek and close then return -3. read and seek share position_, which lets read tell a true
 * end from a file that stops early.
 */
#include "audio/ogg_stream.h"

#include "engine/log.h"
#include "engine/vorbis.h"

namespace {
constexpr int kNotOpen = -3;
constexpr int kSeekFailed = -5;
constexpr int kCloseFailed = -9;
constexpr int kMusicRate = 44100;
constexpr int kMusicChannels = 2;
}  // namespace

OggStream::~OggStream() {
  if (isOpen()) close();
}

std::unique_ptr<OggStream> OggStream::create(const std::string& path, int* error) {
  auto stream = std::make_unique<OggStream>();
  const int r = stream->open(path);
  // Written on success too, as 0, so the caller need not preset it.
  if (error) *error = r;
  if (r != 0) return nullptr;
  return stream;
}

int OggStream::open(const std::string& path) {
  if (isOpen()) close();
  engine::Handle h = engine::kNone;
  const int r = engine::vorbis::open(path, &h);
  if (r != engine::vorbis::kOpened) return r == engine::vorbis::kCannotOpen ? -1 : -2;
  engine::vorbis::Info info;
  engine::vorbis::info(h, &info);
  // The stream buffer plays 44,100 Hz stereo only; anything else would play at the wrong
  // speed or as noise, so it is refused.
  if (info.sampleRate != kMusicRate || info.channels != kMusicChannels) {
    engine::log("music: %s is %d Hz with %d channel(s); only %d Hz stereo plays", path.c_str(), info.sampleRate,
                info.channels, kMusicRate);
    engine::vorbis::close(h);
    return -2;
  }
  if (info.totalSamples <= 0) {
    engine::log("music: %s holds no samples", path.c_str());
    engine::vorbis::close(h);
    return -2;
  }
  // From here the object owns the handle; the refusals above close h themselves because close()
  // would not know it yet.
  decoder_ = h;
  totalSamples_ = info.totalSamples;
  position_ = 0;
  return 0;
}

int OggStream::getFormat(engine::stream::Format* out) const {
  if (!isOpen()) return kNotOpen;
  if (out) *out = engine::stream::Format{kMusicRate, kMusicChannels, 16};
  return 0;
}

int OggStream::read(void* buffer, int bytes) {
  if (!isOpen()) return kNotOpen;
  if (buffer == nullptr || bytes < 0) return -1;
  auto* out = static_cast<char*>(buffer);
  int produced = 0;
  // A decoder call may give fewer bytes than asked, so the loop continues behind what it has; only
  // 0 ends it early.
  while (produced < bytes) {
    const int n = engine::vorbis::read(decoder_, out + produced, bytes - produced);
    if (n < 0) return -1;
    if (n == 0) {
      // The end of the stream; before its announced length, pages are missing.
      if (position_ < totalSamples_) return -1;
      break;
    }
    produced += n;
    // A frame is two 16-bit samples, 4 bytes: 4096 bytes move the position on by 1024 frames.
    position_ += n / 4;
  }
  return produced;
}

int OggStream::seek(long long sample) {
  if (!isOpen()) return kNotOpen;
  if (sample < 0 || sample >= totalSamples_) return kSeekFailed;
  if (!engine::vorbis::seek(decoder_, sample)) return kSeekFailed;
  // Moved only after a successful seek, or the end check in read would count from the wrong frame.
  position_ = sample;
  return 0;
}

int OggStream::close() {
  if (!isOpen()) return kNotOpen;
  const bool ok = engine::vorbis::close(decoder_);
  decoder_ = engine::kNone;
  totalSamples_ = 0;
  return ok ? 0 : kCloseFailed;
}
