#pragma once
// The texts of the sound test's nine menu items: the seven tracks, labelled with their
// number and title in capitals, each with a two-line help text (the number and the title;
// then two blanks, "Composed by" and the credit), and the two items that leave the music.
// The titles are those of the MusicCaption (kMusicTrackTitles), the tracks as composed in
// content/music/bgm<N>.txt.
#include <array>

struct SoundTestItem {
  const char* label;
  const char* help;  // "\n" starts the second line
};

inline constexpr const char* kMusicComposerCredit = "VORTELAN SOUND TEAM";

inline constexpr std::array<SoundTestItem, 9> kSoundTestItems = {{
    {"1. GREY COAST", "1. GREY COAST\n  Composed by VORTELAN SOUND TEAM"},
    {"2. LOW ALTITUDE", "2. LOW ALTITUDE\n  Composed by VORTELAN SOUND TEAM"},
    {"3. IRON CANOPY", "3. IRON CANOPY\n  Composed by VORTELAN SOUND TEAM"},
    {"4. DELTA STORM", "4. DELTA STORM\n  Composed by VORTELAN SOUND TEAM"},
    {"5. GLASS CITADEL", "5. GLASS CITADEL\n  Composed by VORTELAN SOUND TEAM"},
    {"6. LAST SORTIE", "6. LAST SORTIE\n  Composed by VORTELAN SOUND TEAM"},
    {"7. AFTER THE WAR", "7. AFTER THE WAR\n  Composed by VORTELAN SOUND TEAM"},
    {"STOP MUSIC", "音楽を止めます"},
    {"BACK TO EXTRA MENU", "エクストラメニューに戻ります"},
}};
