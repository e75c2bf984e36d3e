/*
 * Starts an engine in a fresh directory before each test and undoes it afterwards, and supplies
 * the files and pixels tests load. SetUp saves the working directory first, so TearDown can return
 * there before deleting the data root.
 */
#include "video/support/headless.h"

#include "common/test_directory.h"
#include "engine/recorder.h"

namespace vttest {

void HeadlessEngine::SetUp() {
  previousDirectory_ = std::filesystem::current_path();
  root_ = testsupport::freshTestDirectory("vt_video");
  engine::AppSettings settings = testsupport::headlessSettings(root_);
  ASSERT_TRUE(engine::app::start(settings));
}

void HeadlessEngine::TearDown() {
  engine::record::setRecording(false);
  engine::app::shutdown();
  std::filesystem::current_path(previousDirectory_);
  // With an error code, a failed removal does not throw and so cannot fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void HeadlessEngine::writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  testsupport::writeFileUnder(root_, relative,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> solidPixels(int width, int height, std::uint32_t rgba) {
  std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
  for (std::size_t i = 0; i < out.size(); i += 4) {
    // The lowest byte is red: 0xFF00C0FF gives 255, 192, 0, 255.
    out[i] = std::uint8_t(rgba);
    out[i + 1] = std::uint8_t(rgba >> 8);
    out[i + 2] = std::uint8_t(rgba >> 16);
    out[i + 3] = std::uint8_t(rgba >> 24);
  }
  return out;
}

}  // namespace vttest
