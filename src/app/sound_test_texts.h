#pragma once
// The texts of the sound test's nine menu items: the seven tracks, labelled with their
// number and title in capitals, each with a two-line help text (the number and the title;
// then two blanks, "Composed by" and the credit), and the two items that leave the music.
// The titles are those of the MusicCaption (kMusicTrackTitles), the tracks as composed in
// content/music/bgm<N>.txt.
#include <array>

#include "app/language.h"

struct SoundTestItem {
  const char* label;
  const char* help;         // "\n" starts the second line
  const char* helpEnglish;  // the help for players who do not read Japanese; null: the same
  // The help in the language the player reads (app/language.h).
  const char* helpText() const;
};

inline constexpr const char* kMusicComposerCredit = "VORTELAN SOUND TEAM";

inline constexpr std::array<SoundTestItem, 9> kSoundTestItems = {{
    {"1. GREY COAST", "1. GREY COAST\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"2. LOW ALTITUDE", "2. LOW ALTITUDE\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"3. IRON CANOPY", "3. IRON CANOPY\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"4. DELTA STORM", "4. DELTA STORM\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"5. GLASS CITADEL", "5. GLASS CITADEL\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"6. LAST SORTIE", "6. LAST SORTIE\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"7. AFTER THE WAR", "7. AFTER THE WAR\n  Composed by VORTELAN SOUND TEAM", nullptr},
    {"STOP MUSIC", "音楽を止めます", "Stops the music"},
    {"BACK TO EXTRA MENU", "エクストラメニューに戻ります", "Returns to the extra menu"},
}};

inline const char* SoundTestItem::helpText() const { return helpEnglish ? localized(help, helpEnglish) : help; }
