/*
 * Turns the program's state after a frame into one line of JSON text. dumpLine opens the outer
 * object and passes a single writer by reference through the section helpers, so the order of the
 * calls is the order of the fields. The writer holds just the text so far and one flag that
 * decides on commas, and it leaves the pairing of brackets to its callers. Most values are read
 * straight from the program's shared objects, while the game section comes from a snapshot that
 * may be absent.
 */
#include "main/harness/dump.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>

#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "game/game_snapshot.h"
#include "audio/music_player.h"
#include "engine/recorder.h"
#include "input/input_manager.h"

namespace harness {
namespace {

// A small JSON writer: fields in the order they are added.
class Json {
 public:
  // Sets fresh_ again after the colon, so that the value that follows adds no comma of its own. An
  // open object given a = 1 and then b = 2 becomes {"a":1,"b":2. The name is written unescaped, so
  // it must hold no quote, backslash or control character.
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
  // Widens the other integer types to long long. Without it an int would fit the long long and the
  // float overload equally well and the call would not compile. A bool is left out on purpose of
  // that same rule: passing one to number() is ambiguous, which forces flags through boolean().
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, long long>)
  Json& number(T v) {
    return number(static_cast<long long>(v));
  }
  // The shortest text that reads back as the same float.
  Json& number(float v) {
    comma();
    // JSON has no spelling for infinity or NaN, so these become null and the line stays parseable.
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
      // Where char is signed, a byte above 0x7f would be negative and pass the < 0x20 test below,
      // hence the cast.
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
  // Writes no comma before the bracket. Clearing fresh_ matters for an empty container, where no
  // element has cleared it: the next sibling after [] still needs its comma.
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
  // True while the next item needs no comma before it: at the very start, just after an opening
  // bracket and just after a key.
  bool fresh_ = true;
};

void playObject(Json& j, const PlayState& p) {
  j.key("play").open('{');
  j.key("score").number(p.score);
  j.key("lives").number(p.lives);
  j.key("stage").number(p.stage);
  j.key("missiles").number(p.missiles);
  j.key("hitCount").number(p.hitCount);
  j.key("highScore").number(p.highScore);
  j.key("rank").number(p.rank);
  j.key("baseRank").number(p.baseRank);
  j.key("bgSpeed").number(p.bgSpeed);
  j.key("bgXSpeed").number(p.bgXSpeed);
  j.key("bgXFactor").number(p.bgXFactor);
  j.key("boostEnabled").number(p.boostEnabled);
  j.key("nextExtend").number(p.nextExtend);
  j.key("extendInterval").number(p.extendInterval);
  j.key("extendsLeft").number(p.extendsLeft);
  j.key("newUnlocks").number(p.newUnlocks);
  j.close('}');
}

void settingsObject(Json& j, const ResourceBank& bank) {
  const Settings& s = bank.settings;
  j.key("settings").open('{');
  j.key("difficulty").number(s.difficulty);
  j.key("extendSetting").number(s.extendSetting);
  j.key("missileReload").number(s.missileReload);
  j.key("numberOfLives").number(s.numberOfLives);
  j.key("musicVolume").number(s.musicVolume);
  j.key("soundVolume").number(s.soundVolume);
  j.key("analogMove").boolean(s.analogMove);
  j.key("upDownReverse").boolean(s.upDownReverse);
  j.key("unlockFlags").number(s.unlockFlags);
  j.key("highestStage").number(s.highestStage);
  // The joystick buttons of VULCAN, MISSILE, BOOST and START.
  j.key("joyButton").open('[');
  const auto& joy = inputManager().joyButton();
  for (int b = kButtonVulcan; b <= kButtonStart; ++b) j.number(joy[static_cast<std::size_t>(b)]);
  j.close(']');
  // These two come from the bank itself and not from its Settings, though they are written in the
  // same object.
  j.key("playerCharacter").number(bank.playerCharacter);
  j.key("gameMode").number(bank.gameMode);
  j.close('}');
}

// The running game's section, from its snapshot; null while no game runs.
void gameObject(Json& j) {
  // The key goes out before the snapshot is tested, so each dump line has a "game" field whether
  // or not a game runs; "player" below works the same way.
  j.key("game");
  const std::optional<GameSnapshot> game = snapshotRunningGame();
  if (!game) {
    j.null();
    return;
  }
  j.open('{');
  j.key("frameCounter").number(game->frameCounter);
  j.key("waitFrames").number(game->waitFrames);
  j.key("stageStarted").boolean(game->stageStarted);
  j.key("gameOverTimer").number(game->gameOverTimer);
  j.key("respawnTimer").number(game->respawnTimer);
  j.key("mapRow").number(game->mapRow);
  j.key("scrollAccumulator").number(game->scrollAccumulator);
  j.key("bgHit").boolean(game->bgHit);
  j.key("whiteOut").number(game->whiteOut);
  j.key("character").number(game->character);
  j.key("player");
  if (game->player) {
    const GameSnapshot::Player& p = *game->player;
    j.open('{');
    j.key("id").number(p.id);
    j.key("x").number(p.x);
    j.key("y").number(p.y);
    j.key("z").number(p.z);
    j.key("dead").boolean(p.dead);
    j.key("scripted").boolean(p.scripted);
    j.key("invulnerableTimer").number(p.invulnerableTimer);
    j.key("entryTimer").number(p.entryTimer);
    j.key("deathTimer").number(p.deathTimer);
    j.close('}');
  } else {
    j.null();
  }
  const GameSnapshot::Counts& c = game->counts;
  j.key("counts").open('{');
  j.key("groundObjects").number(c.groundObjects);
  j.key("playerShots").number(c.playerShots);
  j.key("playerMissiles").number(c.playerMissiles);
  j.key("enemyShots").number(c.enemyShots);
  j.key("enemies").number(c.enemies);
  j.key("debrisEffects").number(c.debrisEffects);
  j.key("explosionEffects").number(c.explosionEffects);
  j.close('}');
  j.close('}');
}

}  // namespace

std::string dumpLine(int frame) {
  Json j;
  j.open('{');
  j.key("frame").number(frame);

  TaskList& list = taskList();
  j.key("tasks").open('[');
  for (const auto& task : list.tasks()) j.string(task->name());
  j.close(']');
  // May be null even when the task list above has entries, so it gets its own null case.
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
  gameObject(j);

  const MusicPlayer& music = musicPlayer();
  const MusicCaption* caption = list.musicCaption();
  j.key("music").open('{');
  // The track number is known through the caption, so -1 stands for no caption at the moment.
  j.key("track").number(caption ? caption->track : -1);
  j.key("level").number(music.level);
  j.key("fading").boolean(music.fading);
  // A track whose decoding failed is still held, but no longer sounds.
  j.key("playing").boolean(music.workerRunning());
  j.close('}');

  j.key("input").open('{');
  j.key("holdCount").open('[');
  for (int count : inputManager().state().holdCount) j.number(count);
  j.close(']');
  j.close('}');

  // Submissions of the frame just drawn (it is counted until the next present).
  j.key("drawCalls").number(engine::record::drawCalls());
  j.close('}');
  return j.text();
}

}  // namespace harness
