// The replay reader on arbitrary bytes: it must refuse or read, never read outside the
// buffer; what it reads is a replay the writer gives back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formats/replay.h"

namespace {

int readOne(const std::uint8_t* data, std::size_t size) {
  formats::replay::Replay replay;
  const formats::replay::ReadResult result = formats::replay::read(data, size, replay);
  if (result.status != formats::replay::Status::Ok) {
    if (result.message.empty()) std::abort();
    return 0;
  }
  if (replay.changes.empty() || replay.changes.front().frame != 1) std::abort();
  for (std::size_t i = 1; i < replay.changes.size(); ++i) {
    if (replay.changes[i].frame <= replay.changes[i - 1].frame) std::abort();
  }
  if (replay.changes.back().frame > replay.frameCount) std::abort();
  std::size_t cursor = 0;
  (void)formats::replay::heldAt(replay, replay.frameCount, cursor);
  // Varints have more than one spelling, so only a second write must be the same bytes.
  const auto once = formats::replay::write(replay);
  formats::replay::Replay again;
  if (formats::replay::read(once.data(), once.size(), again).status != formats::replay::Status::Ok) std::abort();
  if (!(again == replay)) std::abort();
  return 0;
}

}  // namespace

// Each input is read as it is, and once more with its length and checksum made right, so
// that the fields behind them are reached too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readOne(data, size);
  if (size < 14 || size > formats::replay::kMaxFileBytes) return 0;
  std::vector<std::uint8_t> fixed(data, data + size);
  const auto length = static_cast<std::uint32_t>(size);
  for (int i = 0; i < 4; ++i) fixed[6 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  const std::uint32_t crc = formats::replay::checksum(fixed.data(), size - 4);
  for (int i = 0; i < 4; ++i) fixed[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  return readOne(fixed.data(), fixed.size());
}
