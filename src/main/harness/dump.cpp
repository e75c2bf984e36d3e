#include "main/harness/dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "engine/null/recorder.h"
#include "input/input_manager.h"

namespace harness {
namespace {

// A small JSON writer: fields in the order they are added.
class Json {
 public:
  Json& key(const char* name) {
    comma();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    fresh_ = true;
    return *this;
  }
  Json& number(long long v) {
    comma();
    out_ += std::to_string(v);
    return *this;
  }
  // The shortest text that reads back as the same float.
  Json& number(float v) {
    comma();
    if (!std::isfinite(v)) {
      out_ += "null";
      return *this;
    }
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    out_.append(text, ec == std::errc() ? end : text);
    return *this;
  }
  Json& boolean(bool v) {
    comma();
    out_ += v ? "true" : "false";
    return *this;
  }
  Json& string(const char* s) {
    comma();
    out_ += '"';
    for (const char* p = s; *p; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += *p;
      } else if (c < 0x20) {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\u%04x", c);
        out_ += esc;
      } else {
        out_ += *p;
      }
    }
    out_ += '"';
    return *this;
  }
  Json& null() {
    comma();
    out_ += "null";
    return *this;
  }
  Json& open(char bracket) {
    comma();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Json& close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }
  const std::string& text() const { return out_; }

 private:
  void comma() {
    if (!fresh_) out_ += ',';
    fresh_ = false;
  }
  std::string out_;
  bool fresh_ = true;
};

void playObject(Json& j, const PlayState& p) {
  j.key("play").open('{');
  j.key("score").number(static_cast<long long>(p.score));
  j.key("lives").number(static_cast<long long>(p.lives));
  j.key("stage").number(static_cast<long long>(p.stage));
  j.key("missiles").number(static_cast<long long>(p.missiles));
  j.key("hitCount").number(static_cast<long long>(p.hitCount));
  j.key("highScore").number(static_cast<long long>(p.highScore));
  j.key("rank").number(p.rank);
  j.key("baseRank").number(p.baseRank);
  j.key("bgSpeed").number(p.bgSpeed);
  j.key("bgXSpeed").number(p.bgXSpeed);
  j.key("bgXFactor").number(p.bgXFactor);
  j.key("boostEnabled").number(p.boostEnabled);
  j.key("nextExtend").number(static_cast<long long>(p.nextExtend));
  j.key("extendInterval").number(static_cast<long long>(p.extendInterval));
  j.key("extendsLeft").number(static_cast<long long>(p.extendsLeft));
  j.key("newUnlocks").number(static_cast<long long>(p.newUnlocks));
  j.close('}');
}

void settingsObject(Json& j, const ResourceBank& bank) {
  const Settings& s = bank.settings;
  j.key("settings").open('{');
  j.key("difficulty").number(static_cast<long long>(s.difficulty));
  j.key("extendSetting").number(static_cast<long long>(s.extendSetting));
  j.key("missileReload").number(static_cast<long long>(s.missileReload));
  j.key("numberOfLives").number(static_cast<long long>(s.numberOfLives));
  j.key("musicVolume").number(static_cast<long long>(s.musicVolume));
  j.key("soundVolume").number(static_cast<long long>(s.soundVolume));
  j.key("analogMove").boolean(s.analogMove);
  j.key("upDownReverse").boolean(s.upDownReverse);
  j.key("unlockFlags").number(static_cast<long long>(s.unlockFlags));
  j.key("highestStage").number(static_cast<long long>(s.highestStage));
  // The joystick buttons of VULCAN, MISSILE, BOOST and START.
  j.key("joyButton").open('[');
  const auto& joy = inputManager().joyButton();
  for (int b = kButtonVulcan; b <= kButtonStart; ++b) j.number(static_cast<long long>(joy[static_cast<std::size_t>(b)]));
  j.close(']');
  j.key("playerCharacter").number(static_cast<long long>(bank.playerCharacter));
  j.key("gameMode").number(static_cast<long long>(bank.gameMode));
  j.close('}');
}

}  // namespace

std::string dumpLine(int frame) {
  Json j;
  j.open('{');
  j.key("frame").number(static_cast<long long>(frame));

  TaskList& list = taskList();
  j.key("tasks").open('[');
  for (const auto& task : list.tasks()) j.string(task->name());
  j.close(']');
  const Task* active = list.activeTask();
  j.key("activeTask");
  if (active) {
    j.string(active->name());
  } else {
    j.null();
  }

  ResourceBank& bank = resourceBank();
  playObject(j, bank.play);
  settingsObject(j, bank);
  // The running game's section (frame counter, wait, map position, player, list counts,
  // docs/harness.md) is written here from taskList().game once the GameTask exists.
  j.key("game").null();

  const MusicPlayer& music = musicPlayer();
  const MusicCaption* caption = list.musicCaption();
  j.key("music").open('{');
  j.key("track").number(static_cast<long long>(caption ? caption->track : -1));
  j.key("level").number(music.level);
  j.key("fading").boolean(music.fading);
  j.key("playing").boolean(music.playing());
  j.close('}');

  j.key("input").open('{');
  j.key("holdCount").open('[');
  for (int count : inputManager().state().holdCount) j.number(static_cast<long long>(count));
  j.close(']');
  j.close('}');

  // Submissions of the frame just drawn (it is counted until the next present).
  j.key("drawCalls").number(static_cast<long long>(engine::record::drawCalls()));
  j.close('}');
  return j.text();
}

}  // namespace harness
