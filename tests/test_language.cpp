// Every test program runs in the game's own language, whatever the locale of the machine
// (and the programs the tests start inherit it): the tests read the texts as the game has
// them. A test of the English texts sets VORTELAN_LANG=en itself and puts "ja" back.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kJapanese = [] { return ::setenv("VORTELAN_LANG", "ja", 1) == 0; }();

}  // namespace
