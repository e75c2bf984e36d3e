// The full-screen viewer and the export: the help line, NO and YES, the copies' bytes, the
// place they go (beside the program, or the pictures directory of an installed copy), and
// failures that are reported and leave nothing half-written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "common/test_directory.h"
#include "engine/file.h"
#include "frontend/gallery_task.h"
#include "frontend/menu/dialog_result.h"
#include "frontend/menu/message_dialog.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/wallpaper_export.h"
#include "frontend/wallpaper_task.h"

namespace {

namespace fs = std::filesystem;

bool neverWritable(const std::string&) { return false; }

// Sets (or, with nullopt, removes) an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::vector<std::string> entriesUnder(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  if (!fs::exists(directory, error)) return names;
  for (const auto& e : fs::recursive_directory_iterator(directory)) names.push_back(fs::relative(e.path(), directory).string());
  std::sort(names.begin(), names.end());
  return names;
}

class Viewer : public fronttest::FrontendFrame {
 protected:
  void TearDown() override {
    setDirectoryWritableProbe(nullptr);
    FrontendFrame::TearDown();
  }
  // The gallery with the first wallpaper open, the viewer through its fade in.
  WallpaperTask* openViewer() {
    resourceBank().settings.unlockFlags = 0x7Fu << 5;
    appendTask(AppendedTask::Gallery);
    gallery = dynamic_cast<GalleryTask*>(taskList().gallery);
    EXPECT_NE(gallery, nullptr);
    frames(32);
    press(kButtonVulcan);
    WallpaperTask* viewer = find<WallpaperTask>();
    EXPECT_NE(viewer, nullptr);
    frames(31);
    EXPECT_EQ(viewer->phase, WallpaperTask::kActive);
    return viewer;
  }
  template <class T>
  T* find() const {
    for (const auto& t : taskList().tasks()) {
      if (auto* found = dynamic_cast<T*>(t.get())) return found;
    }
    return nullptr;
  }
  // The newest dialog.
  MessageDialog* dialog() const {
    MessageDialog* last = nullptr;
    for (const auto& t : taskList().tasks()) {
      if (auto* d = dynamic_cast<MessageDialog*>(t.get())) last = d;
    }
    return last;
  }
  // Asks with `ask`, answers YES (or NO) as soon as the question is open, and returns the
  // completion dialog's text (empty for NO).
  std::string exportWith(WallpaperTask* viewer, LogicalButton ask, bool yes) {
    press(ask);
    EXPECT_EQ(viewer->phase, WallpaperTask::kAwaitAnswer);
    EXPECT_EQ(dialog()->text, kWallpaperQuestion);
    frames(17);
    if (!yes) press(kButtonRight);
    press(kButtonVulcan);
    if (!yes) return {};
    frames(1);  // the export runs in the frame after the answer
    EXPECT_EQ(viewer->phase, WallpaperTask::kAwaitCompletion);
    MessageDialog* done = dialog();
    EXPECT_NE(done, nullptr);
    if (!done) return {};
    const std::string text = done->text;
    frames(17);
    press(kButtonVulcan);
    EXPECT_EQ(viewer->phase, WallpaperTask::kActive);
    return text;
  }
  std::vector<std::uint8_t> source(const std::string& name) {
    const engine::file::Blob blob = engine::file::load("img/wp/" + name);
    return blob ? std::vector<std::uint8_t>(blob.data(), blob.data() + blob.size()) : std::vector<std::uint8_t>{};
  }
  std::vector<std::uint8_t> onDisk(const fs::path& path) {
    const std::string bytes = readRootFile(path.string());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }

  GalleryTask* gallery = nullptr;
};

TEST_F(Viewer, BoostTogglesTheHelpAndNoKeepsItAsItWas) {
  WallpaperTask* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->id, "qxwp_a");
  EXPECT_TRUE(viewer->showHelp);
  press(kButtonBoost);
  EXPECT_FALSE(viewer->showHelp);
  EXPECT_EQ(exportWith(viewer, kButtonVulcan, false), "");
  EXPECT_EQ(dialogResult(), kDialogNo);
  EXPECT_EQ(viewer->phase, WallpaperTask::kActive);
  EXPECT_FALSE(viewer->showHelp);
  EXPECT_FALSE(fs::exists(root_ / "Wallpaper"));
  press(kButtonBoost);
  EXPECT_TRUE(viewer->showHelp);
  // MISSILE: a 32-frame fade, then the gallery is back at once at full alpha.
  press(kButtonMissile);
  frames(30);
  EXPECT_EQ(gallery->phase, GalleryTask::kViewerOpen);
  frames(1);
  EXPECT_EQ(find<WallpaperTask>(), nullptr);
  EXPECT_EQ(gallery->phase, GalleryTask::kActive);
  EXPECT_EQ(gallery->alpha(), 255);
}

TEST_F(Viewer, YesWritesExactCopiesIntoWallpaperBesideTheProgram) {
  WallpaperTask* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_FALSE(fs::exists(root_ / "Wallpaper"));
  for (LogicalButton ask : {kButtonVulcan, kButtonStart}) {
    EXPECT_EQ(exportWith(viewer, ask, true), kWallpaperSavedText);
    for (const char* name : {"qxwp_a_1024.png", "qxwp_a_1280.png"}) {
      const std::vector<std::uint8_t> expected = source(name);
      ASSERT_GT(expected.size(), 1000u);
      EXPECT_EQ(onDisk(fs::path("Wallpaper") / name), expected) << name;
    }
    EXPECT_EQ(entriesUnder(root_ / "Wallpaper"), (std::vector<std::string>{"qxwp_a_1024.png", "qxwp_a_1280.png"}));
  }
}

TEST_F(Viewer, ACopyThatFailsIsReportedAndLeavesNothingBehind) {
  WallpaperTask* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  // A directory where the 1024 picture belongs: it cannot be replaced.
  fs::create_directories(root_ / "Wallpaper" / "qxwp_a_1024.png");
  const std::string text = exportWith(viewer, kButtonVulcan, true);
  EXPECT_EQ(text, "画像の保存に失敗しました。\nqxwp_a_1024.png: 書き込めません\n保存先: Wallpaper");
  EXPECT_NE(text, kWallpaperSavedText);
  // The other picture is whole; no temporary is left.
  EXPECT_EQ(onDisk(fs::path("Wallpaper") / "qxwp_a_1280.png"), source("qxwp_a_1280.png"));
  EXPECT_EQ(entriesUnder(root_ / "Wallpaper"), (std::vector<std::string>{"qxwp_a_1024.png", "qxwp_a_1280.png"}));
  EXPECT_TRUE(fs::is_directory(root_ / "Wallpaper" / "qxwp_a_1024.png"));
}

// The shipped pack with 16 bytes flipped inside the 1024 picture of the first wallpaper:
// the export reports that picture as unreadable, never writes the damaged copy, and the log
// names the entry.
class DamagedPackViewer : public Viewer {
 protected:
  void prepareRoot() override {
    std::vector<std::uint8_t> pack;
    ASSERT_TRUE(readBytes(fs::path(VT_GAME_DIR) / "qx.p", pack));
    // Entries are stored with no extra field: the data follows the name of the local header.
    const std::string name = "img/wp/qxwp_a_1024.png";
    const auto at = std::search(pack.begin(), pack.end(), name.begin(), name.end());
    ASSERT_NE(at, pack.end());
    const auto data = at + static_cast<long>(name.size());
    for (int i = 4000; i < 4016; ++i) data[i] = std::uint8_t(data[i] ^ 0xFF);
    std::ofstream(root_ / "qx.p", std::ios::binary).write(reinterpret_cast<const char*>(pack.data()),
                                                          static_cast<std::streamsize>(pack.size()));
  }
  static bool readBytes(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
  }
};

TEST_F(DamagedPackViewer, ADamagedPictureInThePackIsReportedAndNotCopied) {
  WallpaperTask* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  const std::string text = exportWith(viewer, kButtonVulcan, true);
  EXPECT_EQ(text, "画像の保存に失敗しました。\nqxwp_a_1024.png: 元の画像が読めません\n保存先: Wallpaper");
  EXPECT_EQ(entriesUnder(root_ / "Wallpaper"), std::vector<std::string>{"qxwp_a_1280.png"});
  EXPECT_EQ(onDisk(fs::path("Wallpaper") / "qxwp_a_1280.png"), source("qxwp_a_1280.png"));
  const std::string log = readRootFile("vortelan.log");
  EXPECT_NE(log.find("files: the pack qx.p entry img/wp/qxwp_a_1024.png is damaged"), std::string::npos) << log;
  EXPECT_NE(log.find("wallpaper: img/wp/qxwp_a_1024.png cannot be read"), std::string::npos) << log;
}

struct FallbackCase {
  const char* name;
  std::optional<std::string> xdgPictures;  // relative to the test's home, or as given when absolute
  bool home;
  const char* directory;  // relative to the home; "" for none
  const char* text;
};

TEST_F(Viewer, AReadOnlyProgramDirectorySendsThePicturesToThePicturesDirectory) {
  const fs::path home = root_ / "home";
  const FallbackCase cases[] = {
      {"home", std::nullopt, true, "Pictures/VORTELAN",
       "保存が完了しました。\n画像は次のディレクトリに保存されています。\nhome/Pictures/VORTELAN"},
      {"xdg", (home / "Bilder").string(), true, "Bilder/VORTELAN",
       "保存が完了しました。\n画像は次のディレクトリに保存されています。\nhome/Bilder/VORTELAN"},
      {"relative xdg", std::string("Bilder"), true, "Pictures/VORTELAN",
       "保存が完了しました。\n画像は次のディレクトリに保存されています。\nhome/Pictures/VORTELAN"},
      {"no home", std::nullopt, false, "", "画像の保存に失敗しました。\n保存先のディレクトリがありません"},
  };
  setDirectoryWritableProbe(neverWritable);
  WallpaperTask* viewer = openViewer();
  ASSERT_NE(viewer, nullptr);
  for (const FallbackCase& c : cases) {
    fs::remove_all(home);
    fs::create_directories(home);
    ScopedEnv homeVar("HOME", c.home ? std::optional<std::string>(home.string()) : std::nullopt);
    ScopedEnv pictures("XDG_PICTURES_DIR", c.xdgPictures);
    EXPECT_EQ(exportWith(viewer, kButtonVulcan, true), c.text) << c.name;
    EXPECT_FALSE(fs::exists(root_ / "Wallpaper")) << c.name;
    if (c.directory[0] == '\0') {
      EXPECT_TRUE(entriesUnder(home).empty()) << c.name;
      continue;
    }
    const fs::path target = home / c.directory;
    for (const char* name : {"qxwp_a_1024.png", "qxwp_a_1280.png"}) {
      EXPECT_EQ(onDisk(fs::relative(target / name, root_)), source(name)) << c.name << " " << name;
    }
    EXPECT_EQ(entriesUnder(target), (std::vector<std::string>{"qxwp_a_1024.png", "qxwp_a_1280.png"})) << c.name;
  }
}

// The copy itself, with sources that cannot be read.
TEST(WallpaperExport, AMissingSourceIsReportedAndNothingIsWrittenForIt) {
  const fs::path dir = testsupport::freshTestDirectory("vt_wallpaper_export");
  const WallpaperDirectory target{(dir / "out").string(), false};
  const WallpaperExportResult result =
      exportWallpaper("qxwp_b", target, [](const std::string& source, std::vector<std::uint8_t>& bytes) {
        if (source == "img/wp/qxwp_b_1280.png") return false;
        bytes = {1, 2, 3};
        return true;
      });
  EXPECT_FALSE(result.succeeded());
  EXPECT_EQ(result.failures, std::vector<std::string>{"qxwp_b_1280.png: 元の画像が読めません"});
  EXPECT_EQ(entriesUnder(dir / "out"), std::vector<std::string>{"qxwp_b_1024.png"});
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// The failure dialog names a directory under the home as "home/...", which its font draws as
// written ("~" would come out as an overline); other directories stand as they are.
TEST(WallpaperExport, TheFailureDialogWritesTheHomeDirectoryAsHome) {
  const fs::path dir = testsupport::freshTestDirectory("vt_wallpaper_home");
  const ScopedEnv home("HOME", (dir / "me").string());
  const auto unreadable = [](const std::string&, std::vector<std::uint8_t>&) { return false; };
  const std::string failed = "画像の保存に失敗しました。\nqxwp_c_1024.png: 元の画像が読めません\nqxwp_c_1280.png: 元の画像が読めません\n保存先: ";
  EXPECT_EQ(exportCompletionText(exportWallpaper("qxwp_c", {(dir / "me" / "Pictures" / "VORTELAN").string(), false}, unreadable)),
            failed + "home/Pictures/VORTELAN");
  EXPECT_EQ(exportCompletionText(exportWallpaper("qxwp_c", {(dir / "elsewhere").string(), false}, unreadable)),
            failed + (dir / "elsewhere").string());
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// Run unprivileged (tests/frontend/extra.cmake): a program directory that permission bits
// make read-only, with the probe's actual attempt.
TEST(WallpaperExport, ActualReadOnlyProgramDirectoryUsesThePicturesDirectory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
  const fs::path dir = testsupport::freshTestDirectory("vt_wallpaper_readonly");
  const fs::path program = dir / "program", home = dir / "home";
  fs::create_directories(program);
  fs::create_directories(home);
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path previous = fs::current_path();
  fs::current_path(program);
  {
    ScopedEnv homeVar("HOME", home.string());
    ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
    const WallpaperDirectory where = wallpaperDirectory();
    EXPECT_FALSE(where.besideProgram);
    EXPECT_EQ(where.path, (home / "Pictures" / "VORTELAN").string());
    const WallpaperExportResult result = exportWallpaper(
        "qxwp_c", where, [](const std::string&, std::vector<std::uint8_t>& bytes) {
          bytes = {9, 8, 7};
          return true;
        });
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(entriesUnder(home / "Pictures" / "VORTELAN"),
              (std::vector<std::string>{"qxwp_c_1024.png", "qxwp_c_1280.png"}));
  }
  fs::current_path(previous);
  EXPECT_TRUE(entriesUnder(program).empty());
  fs::permissions(program, fs::perms::owner_all);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
