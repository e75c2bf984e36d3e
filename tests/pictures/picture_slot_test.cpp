// Pictures are PNG and nothing else: a file of another format in a picture slot (loose or
// in the pack) is refused by name with one log line, where a 16-bit PGM once reached a
// decoder that wrote past its buffer; every PNG colour type still decodes right.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/png_bytes.h"
#include "engine/sheet.h"
#include "engine/texture.h"
#include "engine/video/video_families.h"
#include "files/support/files_engine.h"
#include "files/support/stored_zip.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 16-bit PNM picture (P5 grey or P6 colour) of mid-grey samples. Large enough that the
// decoder which took it for 8-bit data read megabytes past its buffer and crashed.
std::string sixteenBitPnm(char kind, int width, int height) {
  const int channels = kind == '6' ? 3 : 1;
  std::string bytes = std::string("P") + kind + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n65535\n";
  bytes.append(std::size_t(width) * std::size_t(height) * std::size_t(channels) * 2, '\x80');
  return bytes;
}

std::string pngBytes() {
  const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0xFF);
  const std::vector<std::uint8_t> png = testsupport::encodePng(4, 4, rgba);
  return std::string(png.begin(), png.end());
}

struct NotAPicture {
  const char* what;
  std::string bytes;
  const char* why;
};

std::vector<NotAPicture> notPictures() {
  const std::string png = pngBytes();
  return {
      {"16-bit PGM", sixteenBitPnm('5', 1024, 1024), "is not a PNG"},
      {"16-bit PPM", sixteenBitPnm('6', 512, 512), "is not a PNG"},
      {"8-bit PGM", "P5\n2 2\n255\n\x01\x02\x03\x04", "is not a PNG"},
      {"BMP", std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14) + std::string(56, '\0'), "is not a PNG"},
      {"JPEG", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(32, '\0'), "is not a PNG"},
      {"GIF", std::string("GIF89a\x01\0\x01\0\0\0\0;", 14), "is not a PNG"},
      {"empty file", "", "is empty"},
      {"PNG signature alone", png.substr(0, 8), "is a damaged PNG"},
      {"PNG without its signature's last byte", png.substr(0, 7) + '\0' + png.substr(8), "is not a PNG"},
  };
}

class PictureSlot : public filestest::FilesEngine {
 protected:
  bool logged(const std::string& line) const {
    for (const std::string& l : logLines_)
      if (l == line) return true;
    return false;
  }
};

TEST_F(PictureSlot, AnythingButAPngIsRefusedWithALogLineLooseOrPacked) {
  const auto cases = notPictures();
  std::vector<filestest::ZipEntry> packed;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    writeFile("img/loose" + std::to_string(i) + ".png", cases[i].bytes);
    packed.push_back({"img/packed" + std::to_string(i) + ".png", cases[i].bytes});
  }
  writeFile("qx.p", filestest::storedZip(packed));
  ASSERT_TRUE(start());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const char* where : {"loose", "packed"}) {
      const std::string path = "img/" + std::string(where) + std::to_string(i) + ".png";
      SCOPED_TRACE(std::string(cases[i].what) + " " + where);
      EXPECT_EQ(engine::texture::createFromFile(path), engine::kNone);
      EXPECT_EQ(engine::sheet::createFromFile(path), engine::kNone);
      EXPECT_TRUE(logged("picture: " + path + " " + cases[i].why + " and is refused"));
    }
  }
}

TEST_F(PictureSlot, EveryPngColourTypeDecodesToStraightRgba) {
  struct Case {
    const char* file;
    int width, height;
    std::uint32_t first, last;  // RGBA bytes of the top left and bottom right pixels, R highest
  };
  const Case cases[] = {
      {"grey1_8x2.png", 8, 2, 0xFFFFFFFFu, 0x000000FFu},
      {"grey8_2x2.png", 2, 2, 0x000000FFu, 0x404040FFu},
      {"grey_alpha8_2x1.png", 2, 1, 0x101010FFu, 0x20202000u},
      {"rgb8_2x2.png", 2, 2, 0xFF0000FFu, 0xFFFFFFFFu},
      {"rgba8_1x2.png", 1, 2, 0x01020304u, 0xFFEEDDCCu},
      {"rgb16_1x1.png", 1, 1, 0x12569AFFu, 0x12569AFFu},
      {"palette4_3x1_trns.png", 3, 1, 0xFF000080u, 0x0000FFFFu},
      {"rgba8_interlaced_3x3.png", 3, 3, 0x000028FFu, 0xA0A028AFu},
  };
  for (const Case& c : cases) writeFile(std::string("img/") + c.file, readFile(fs::path(VT_PICTURE_SEEDS) / c.file));
  ASSERT_TRUE(start());
  const auto rgbaAt = [](const engine::detail::Pixels& p, std::size_t pixel) {
    const std::uint8_t* b = &p.rgba[pixel * 4];
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::detail::Pixels pixels;
    ASSERT_TRUE(engine::detail::loadImage(std::string("img/") + c.file, pixels));
    ASSERT_EQ(pixels.width, c.width);
    ASSERT_EQ(pixels.height, c.height);
    ASSERT_EQ(pixels.rgba.size(), std::size_t(c.width) * std::size_t(c.height) * 4);
    EXPECT_EQ(rgbaAt(pixels, 0), c.first);
    EXPECT_EQ(rgbaAt(pixels, std::size_t(c.width) * std::size_t(c.height) - 1), c.last);
  }
}

// The whole program: the console font's slot holds a 16-bit PGM, loose in one root and in
// the pack of another. The run goes on without the font and ends normally.
class PictureSlotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vt_pictures_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  // Runs the harness for a few frames on `root`; its status, with the event log in events_.
  int run(const fs::path& root) {
    const fs::path events = dir_ / "events.txt";
    const std::string command = std::string("'") + VT_HEADLESS + "' --frames 3 --root '" + root.string() +
                                "' --events '" + events.string() + "' 2>/dev/null >/dev/null";
    const int status = std::system(command.c_str());
    events_ = readFile(events);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
  std::string events_;
};

TEST_F(PictureSlotRun, ASixteenBitPgmAsTheConsoleFontIsRefusedAndTheRunEndsNormally) {
  const std::string pgm = sixteenBitPnm('5', 1024, 1024);
  const fs::path loose = dir_ / "loose", packed = dir_ / "packed";
  fs::create_directories(loose / "img");
  fs::create_directories(packed);
  std::ofstream(loose / "img" / "font0.png", std::ios::binary) << pgm;
  const auto zip = filestest::storedZip({{"img/font0.png", pgm}});
  std::ofstream(packed / "qx.p", std::ios::binary).write(reinterpret_cast<const char*>(zip.data()), std::streamsize(zip.size()));
  for (const fs::path& root : {loose, packed}) {
    SCOPED_TRACE(root.filename().string());
    EXPECT_EQ(run(root), 0);
    EXPECT_NE(events_.find("picture: img/font0.png is not a PNG and is refused"), std::string::npos) << events_;
  }
}

}  // namespace
