#pragma once
// Writing the frame just drawn to a PNG file.
#include <string>

namespace harness {

// False (with the reason in `error`, which names the file) when the frame cannot be read back
// or written whole. A file is written atomically (a temporary renamed into place), so a
// failure leaves the old picture or none; a device or FIFO named as the target is written
// into, every write checked.
bool writeScreenshot(const std::string& path, std::string& error);

}  // namespace harness
