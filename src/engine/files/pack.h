#pragma once
// The pack qx.p (docs/formats/pack.md) as PhysFS reads it. Engine-internal.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail::pack {

// Mounts the archive `name` of the directory `rootDirectory` (absolute, with a trailing
// slash) behind everything mounted before it. False, with a log line saying why, when it
// is missing or cannot be read as a zip. Its central directory is checked first
// (pack_check.h): entries too deep or with too long a name are skipped, too many entries
// refuse the pack, each with a log line. The lines name the pack, never the root, so that
// event logs of the same data in different places are the same.
bool mount(const std::string& rootDirectory, const std::string& name);

// Whether `size` bytes of the data file `name` (normalized), just read whole, are what the
// pack's central directory says of them (CRC-32) when they came from the mounted pack. A
// damaged entry is logged, naming the pack and the entry, and gives false: it is read as
// an unreadable file. True for loose files and for entries the pack gives no CRC for.
bool intactIfPacked(const std::string& name, const std::uint8_t* data, std::size_t size);
// Forgets the mounted pack's CRCs (the files stop).
void forgetMounted();

// Mounts an archive held in memory (without copying it) through the same check as the
// pack, reads every file in it whole, checks each against its CRC-32 and unmounts it again.
// The number of bytes read of entries that match their CRC, or -1 when the bytes are no
// archive PhysFS accepts. Starts PhysFS when nothing else has. The pack fuzzer drives the
// reader through this.
long long readEveryEntry(const std::uint8_t* data, std::size_t size);

// The text of PhysFS's last error on this thread.
const char* lastError();

}  // namespace engine::detail::pack
