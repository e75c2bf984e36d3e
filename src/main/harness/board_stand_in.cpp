/*
 * Answers the I/O board's calls from two file-level variables: installBoardStandIn sets the start
 * result and hands over the functions, and setBoardButtons replaces the byte that later getButtons
 * calls copy out.
 */
#include "main/harness/board_stand_in.h"

#include "input/io_board.h"

namespace harness {
namespace {

int startResult = 0;
std::uint8_t buttons = 0;

int standInStart(int) { return startResult; }
void standInClose() {}
void standInSend(int) {}
void standInGetButtons(unsigned char* out) {
  if (out) *out = buttons;
}

}  // namespace

void installBoardStandIn(BoardMode mode) {
  if (mode == BoardMode::Absent) {
    installIoBoardStandIn(IoBoard::EntryPoints{});
    return;
  }
  // Start reports 0 for success, so every mode but Present gives 1 here.
  startResult = mode == BoardMode::Present ? 0 : 1;
  IoBoard::EntryPoints entry;
  entry.start = standInStart;
  entry.close = standInClose;
  entry.send = standInSend;
  entry.getButtons = standInGetButtons;
  installIoBoardStandIn(entry);
}

void setBoardButtons(std::uint8_t value) { buttons = value; }

}  // namespace harness
