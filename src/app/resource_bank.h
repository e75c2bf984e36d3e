#pragma once
// The global data object: the actor registry, the values of the game in play, the Settings,
// the extra-menu choices, the character frames and the shared fonts and images. Its first
// use loads everything the screens share and reads qx.cfg.
#include <array>
#include <vector>

#include "app/actor_slots.h"
#include "app/bitmap_font.h"
#include "app/play_state.h"
#include "app/settings.h"
#include "engine/types.h"

struct SpriteFrame;

struct ResourceBank {
  static constexpr int kCharacterFrames = 512;
  static constexpr int kHighScoreAtStart = 5000000;
  static constexpr int kJapaneseFontCapacity = 1024;

  // Loads in the fixed order the rest of the program relies on (fonts before the settings,
  // the settings before the volumes).
  void load();

  // Actor registry: ids name these slots; only the actor model claims and releases them.
  ActorSlots actors;

  PlayState play;
  Settings settings;
  int playerCharacter = 0;  // 0 TOVALI, 1 SUNEKA
  int gameMode = 0;         // 0 NORMAL MODE, 1 FULLPOWER, 2 VULCAN ONLY

  std::array<SpriteFrame*, kCharacterFrames> characterFrames{};

  BitmapFont consoleFont;  // img/font0.png: boot, diagnostics, the music caption
  BitmapFont mainFont;     // img/font1.png: title, menus, banners, head-up display
  engine::Handle windowTexture = engine::kNone;
  int windowImage = -1;
  std::array<int, 2> windowPanel{-1, -1};
  int cutinImage = -1;
  std::array<int, 3> cutinPanel{-1, -1, -1};
  engine::Handle japaneseFont = engine::kNone;
};

// The singleton, created and loaded on first use.
ResourceBank& resourceBank();
// Says that the engine whose handles the bank holds has shut down: the next resourceBank()
// forgets them (with the ImageTable's regions and the SoundBank's slots) and loads the bank
// again on the engine then running. The program starts its engine once; tests start many.
void forgetResourceBank();
