#pragma once
// The language of the player-facing texts: the game's own Japanese, or English for players
// who do not read it. VORTELAN_LANG=ja|en decides; otherwise the first of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG that is set and not empty: a Japanese locale ("ja", "ja_JP.UTF-8",
// "ja:en", ...) gives Japanese, any other (C and POSIX too) English. Both are drawn with the
// fonts the game ships.
#include <string_view>

enum class Language { Japanese, English };

// Asked anew at each call (texts are picked when a screen builds them).
Language language();
// The same rule on given values (null for an unset variable), for the tests.
Language languageFrom(const char* override, const char* languageList, const char* lcAll, const char* lcMessages,
                      const char* lang);

// The text of the current language: the Japanese one exactly as the game has it, or its
// English translation.
inline const char* localized(const char* japanese, const char* english) {
  return language() == Language::Japanese ? japanese : english;
}
