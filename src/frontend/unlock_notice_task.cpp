/*
 * Turns the unlock bits a game has earned into a run of message dialogs, one at a time. Each
 * update that finds the task active takes the lowest bit of play.newUnlocks that
 * settings.unlockFlags lacks, sets it there and opens a dialog, which holds this task back while
 * it lies above. When no bit is left the settings are written and update returns true. The
 * destructor empties newUnlocks, so the bits stay readable through the whole run.
 */
#include "frontend/unlock_notice_task.h"

#include <memory>
#include <string>

#include "app/language.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "frontend/menu/message_dialog.h"
#include "input/input_manager.h"

// The wallpapers of the gallery (bits 5 to 11) are the art team's own scenes; each notice
// names the scene and its makers.
const std::array<std::string_view, UnlockNoticeTask::kNoticeBits> kUnlockNotices = {
    "EXTRA MENUの\"GALLARY\"が\n有効になりました。ゲストイラストレータの\n壁紙が閲覧、出力できます。",
    "EXTRA MENUの\"SOUND TEST\"が\n有効になりました。\nゲーム中の楽曲が聴けます。",
    "EXTRA MENUの\"PLAYER SELECT\"が\n有効になりました。\nスネカが自機に使えます。",
    "EXTRA MENUの\"GAME MODE\"が\n有効になりました。\nミサイルが無制限に撃てるモードと、\nバルカン射程が伸びる代わりに、ミサイルが撃て\n"
    "なくなる超上級モードが遊べます。",
    "",
    "壁紙「夕暮れの海岸」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "壁紙「砂漠の疾走」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "壁紙「夜の街」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "壁紙「夜の海」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "壁紙「夜明けの雲海」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "壁紙「嵐の決戦」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "壁紙「朝日の帰還」が追加されました。\nVORTELAN ART TEAMさんの画像が\n閲覧できるようになりました。",
    "",
    "",
    "",
    "EXTRA MENUが開放されました。\nゲームの進度に応じて中の項目も\n開放されていきます。",
};

// Entry n here and entry n of the Japanese array speak of the same bit, so a notice added or moved
// in one needs the same change at the same index in the other.
const std::array<std::string_view, UnlockNoticeTask::kNoticeBits> kUnlockNoticesEnglish = {
    "\"GALLERY\" is open in the EXTRA MENU.\nYou can view and export the wallpapers\nof the guest illustrators.",
    "\"SOUND TEST\" is open in the EXTRA MENU.\nYou can listen to the music of the game.",
    "\"PLAYER SELECT\" is open in the EXTRA MENU.\nYou can fly SUNEKA as your craft.",
    "\"GAME MODE\" is open in the EXTRA MENU.\nPlay with missiles without limit, or in\na mode for experts with a vulcan of\nlonger range and no missiles at all.",
    "",
    "The wallpaper \"Coast at Dusk\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "The wallpaper \"Desert Dash\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "The wallpaper \"City at Night\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "The wallpaper \"Sea at Night\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "The wallpaper \"Clouds at Dawn\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "The wallpaper \"Storm Battle\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "The wallpaper \"Sunrise Return\" was added.\nThe picture by VORTELAN ART TEAM\ncan now be viewed.",
    "",
    "",
    "",
    "The EXTRA MENU is now open.\nIts items open one by one\nas you go further in the game.",
};

std::string_view unlockNotice(int bit) {
  // A bit outside 0 to 15 gives an empty view instead of a read past the array.
  if (bit < 0 || bit >= UnlockNoticeTask::kNoticeBits) return {};
  // Every language other than Japanese reads the English texts.
  const auto& notices = language() == Language::Japanese ? kUnlockNotices : kUnlockNoticesEnglish;
  return notices[static_cast<std::size_t>(bit)];
}

int nextUnlockNotice(std::uint32_t newUnlocks, std::uint32_t unlockFlags) {
  // With newUnlocks 0x8021 and unlockFlags 0x0001, fresh is 0x8020 and bit 5 is returned; once the
  // caller has set bit 5 in unlockFlags, the next call returns 15. Bits from 16 up are not looked
  // at.
  const std::uint32_t fresh = newUnlocks & ~unlockFlags;
  for (int bit = 0; bit < UnlockNoticeTask::kNoticeBits; ++bit) {
    if ((fresh >> bit) & 1u) return bit;
  }
  return -1;
}

// Emptied here rather than in update, so it happens however the task comes to its end.
UnlockNoticeTask::~UnlockNoticeTask() { resourceBank().play.newUnlocks = 0; }

bool UnlockNoticeTask::update() {
  TaskList& list = taskList();
  // While a notice is open (or anything else lies above), the next one waits.
  if (!list.isActive(this)) return false;
  ResourceBank& bank = resourceBank();
  Settings& settings = bank.settings;
  for (;;) {
    const int bit = nextUnlockNotice(bank.play.newUnlocks, settings.unlockFlags);
    // Reached on the first active update when the game earned nothing new; the settings are
    // written then too.
    if (bit < 0) {
      // A file that cannot be written leaves the unlocks in memory until the next write.
      writeSettings(settings, inputManager().joyButton());
      return true;
    }
    // Set before the text is looked at: the loop moves on only because nextUnlockNotice no longer
    // finds this bit, and a bit without text would otherwise be found again without end.
    settings.unlockFlags |= 1u << bit;
    const std::string_view text = unlockNotice(bit);
    // The bits that unlock nothing are taken without a word.
    if (text.empty()) continue;
    list.append(std::make_unique<MessageDialog>(MessageDialog::kWholeWindow, std::string(text), 0));
    return false;
  }
}
