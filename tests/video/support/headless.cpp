#include "video/support/headless.h"

#include <fstream>

#include <stb/stb_image_write.h>
#include <unistd.h>

#include "engine/null/recorder.h"

namespace vttest {

void HeadlessEngine::SetUp() {
  previousDirectory_ = std::filesystem::current_path();
  root_ = std::filesystem::temp_directory_path() /
          ("vt_video_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  engine::AppSettings settings;
  settings.video = engine::VideoBackend::Null;
  settings.audio = engine::AudioBackend::Manual;
  settings.windowed = true;
  settings.dataRoot = root_.string() + "/";
  settings.deterministicWorkers = true;
  ASSERT_TRUE(engine::app::start(settings));
}

void HeadlessEngine::TearDown() {
  engine::record::setRecording(false);
  engine::app::shutdown();
  std::filesystem::current_path(previousDirectory_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void HeadlessEngine::writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> solidPixels(int width, int height, std::uint32_t rgba) {
  std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
  for (std::size_t i = 0; i < out.size(); i += 4) {
    out[i] = std::uint8_t(rgba);
    out[i + 1] = std::uint8_t(rgba >> 8);
    out[i + 2] = std::uint8_t(rgba >> 16);
    out[i + 3] = std::uint8_t(rgba >> 24);
  }
  return out;
}

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* o = static_cast<std::vector<std::uint8_t>*>(context);
        o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

}  // namespace vttest
