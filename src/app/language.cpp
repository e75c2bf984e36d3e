#include "app/language.h"

#include <cstdlib>

namespace {

bool set(const char* value) { return value && value[0] != '\0'; }

// "ja", "ja_JP", "ja_JP.UTF-8", "ja_JP@...": the language part is "ja". LANGUAGE is a list
// separated by colons, of which the first entry counts.
bool isJapanese(std::string_view locale) {
  locale = locale.substr(0, locale.find(':'));
  if (locale.substr(0, 2) != "ja") return false;
  return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@';
}

}  // namespace

Language languageFrom(const char* override, const char* languageList, const char* lcAll, const char* lcMessages,
                      const char* lang) {
  if (set(override)) {
    const std::string_view chosen = override;
    if (chosen == "ja") return Language::Japanese;
    if (chosen == "en") return Language::English;
    // Any other value is no choice: the locale decides.
  }
  for (const char* value : {languageList, lcAll, lcMessages, lang}) {
    if (set(value)) return isJapanese(value) ? Language::Japanese : Language::English;
  }
  return Language::English;
}

Language language() {
  return languageFrom(std::getenv("VORTELAN_LANG"), std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                      std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
