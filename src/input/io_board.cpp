// The cabinet's I/O board behind its optional plug-in. Without a usable plug-in the game
// runs stand-alone: the buttons read as released and no lamp command is sent.
#include "input/io_board.h"

#include <memory>
#include <string>

#include "base/trace.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/library.h"

namespace {

bool complete(const IoBoard::EntryPoints& e) { return e.start && e.close && e.send && e.getButtons; }

// The plug-in exports plain C functions; the loader hands their addresses back untyped.
template <typename Function>
Function entryPoint(void* module, const char* name) {
  return reinterpret_cast<Function>(engine::library::symbol(module, name));
}

}  // namespace

IoBoard::IoBoard(const std::string& libraryPath) {
  module_ = engine::library::open(libraryPath);
  if (!module_) return;
  entry_.start = entryPoint<int (*)(int)>(module_, "qxu_start");
  entry_.close = entryPoint<void (*)()>(module_, "qxu_close");
  entry_.send = entryPoint<void (*)(int)>(module_, "qxu_send");
  entry_.getButtons = entryPoint<void (*)(unsigned char*)>(module_, "qxu_getButtons");
  if (!complete(entry_)) {
    // A plug-in missing an entry point would be called through a null pointer: treat it as absent.
    engine::log("board: %s lacks an entry point; running without the board", libraryPath.c_str());
    engine::library::close(module_);
    module_ = nullptr;
    entry_ = {};
    return;
  }
  present_ = true;
}

IoBoard::IoBoard(const EntryPoints& entryPoints) : present_(complete(entryPoints)) {
  if (present_) entry_ = entryPoints;
}

IoBoard::~IoBoard() {
  if (present_) {
    sendLamp(kLampAllOff);
    sendLamp(kLampBeforeClose);
    entry_.close();
    trace::emit("board", "close");
  }
  // A plug-in whose start failed is unloaded too, without the close call.
  if (module_) engine::library::close(module_);
}

bool IoBoard::startBoard() {
  if (!present_) return false;
  const int result = entry_.start(0);
  if (trace::enabled()) trace::emit("board", "start " + std::to_string(result));
  if (result != 0) present_ = false;
  return present_;
}

void IoBoard::sendLamp(int command) {
  if (!present_) return;
  entry_.send(command);
  if (trace::enabled()) trace::emit("lamp", std::to_string(command));
}

std::uint8_t IoBoard::readButtons() {
  if (!present_) return 0;
  unsigned char buttons = 0;
  entry_.getButtons(&buttons);
  if (buttons != 0 && trace::enabled()) trace::emit("board", "buttons " + std::to_string(buttons));
  return buttons;
}

namespace {

struct BoardSingleton {
  bool standInInstalled = false;
  IoBoard::EntryPoints standIn;
  std::unique_ptr<IoBoard> board;
};

BoardSingleton& singleton() {
  static BoardSingleton s;
  return s;
}

}  // namespace

std::string ioBoardLibraryName() {
#ifdef _WIN32
  return "qxusb.dll";
#else
  return "qxusb.so";
#endif
}

IoBoard& ioBoard() {
  BoardSingleton& s = singleton();
  if (!s.board) {
    s.board = s.standInInstalled ? std::make_unique<IoBoard>(s.standIn)
                                 : std::make_unique<IoBoard>(engine::app::executableDirectory() + ioBoardLibraryName());
  }
  return *s.board;
}

void installIoBoardStandIn(const IoBoard::EntryPoints& entryPoints) {
  BoardSingleton& s = singleton();
  s.standInInstalled = true;
  s.standIn = entryPoints;
}

void shutdownIoBoard() { singleton().board.reset(); }
