/*
 * Supplies sound data from the built game's directory and measures its loudness. The pack is read
 * on the first successful call and kept for later lookups, while a music file is decoded afresh on
 * each call.
 */
#include "sound/support/shipped_sound.h"

#include <ebur128.h>
#include <vorbis/vorbisfile.h>

#include "formats/whole_file.h"
#include "pack/stored_zip.h"

namespace soundtest {

bool packedFile(const std::string& name, std::vector<std::uint8_t>& out) {
  static std::vector<pack::Entry> entries;
  static bool read = false;
  if (!read) {
    std::vector<std::uint8_t> zip;
    std::string error;
    if (!formats::readFile(std::string(VT_GAME_DIR) + "/qx.p", zip) || !pack::readStoredZip(zip, entries, error)) return false;
    read = true;
  }
  for (const pack::Entry& e : entries)
    if (e.name == name) {
      out = e.bytes;
      return true;
    }
  return false;
}

Decoded decodeOgg(const std::string& name) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen((std::string(VT_GAME_DIR) + "/" + name).c_str(), &vf) != 0) return d;
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = static_cast<int>(info->rate);
  char chunk[8192];
  int section = 0;
  for (;;) {
    // Asks for signed 16-bit little-endian values. n counts bytes, so 4096 bytes append 2048
    // values, or 1024 stereo frames.
    const long n = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section);
    // A negative count is a decoding error: ok stays false, even though d keeps the samples read
    // so far.
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    const auto* s = reinterpret_cast<const std::int16_t*>(chunk);
    d.samples.insert(d.samples.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

double loudness(const std::vector<std::int16_t>& stereo) {
  ebur128_state* st = ebur128_init(2, 44100, EBUR128_MODE_I);
  ebur128_add_frames_short(st, stereo.data(), stereo.size() / 2);
  double lufs = 0;
  ebur128_loudness_global(st, &lufs);
  ebur128_destroy(&st);
  return lufs;
}

}  // namespace soundtest
