#pragma once
// Writing the frame just drawn to a PNG file.
#include <string>

namespace harness {

// False (with the reason in `error`) when the frame cannot be read back or written.
bool writeScreenshot(const std::string& path, std::string& error);

}  // namespace harness
