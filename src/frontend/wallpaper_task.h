#pragma once
// The full-screen viewer of one wallpaper, over the gallery. VULCAN or START asks whether to
// write the picture to disk (wallpaper_export.h) and then says how that went; BOOST hides
// and shows the help line; MISSILE fades out and gives the gallery back at once.
#include <string>

#include "app/task.h"
#include "engine/types.h"

class WallpaperTask : public Task {
 public:
  enum Phase : int {
    kFadeIn = 0,
    kActive = 1,
    kFadeOut = 2,
    kAsk = 4,
    kAwaitAnswer = 5,
    kExport = 6,
    kAwaitCompletion = 7,
  };

  // `id` names the wallpaper ("qxwp_a").
  explicit WallpaperTask(std::string id);
  ~WallpaperTask() override;
  WallpaperTask(const WallpaperTask&) = delete;
  WallpaperTask& operator=(const WallpaperTask&) = delete;
  bool update() override;
  void draw() override;
  const char* name() const override { return "WallpaperTask"; }

  int alpha() const;

  int phase = kFadeIn;
  int counter = 0;
  bool showHelp = true;
  std::string id;
  std::string pictureFile;  // img/wp/<id>_640.png
  // The completion dialog's text of the last export (empty before one).
  std::string lastCompletion;

 private:
  engine::Handle picture_ = engine::kNone;
};

extern const char* const kWallpaperQuestion;
extern const char* const kWallpaperHelp;
extern const char* const kWallpaperQuestionEnglish;
extern const char* const kWallpaperHelpEnglish;
