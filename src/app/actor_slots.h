#pragma once
// The registry's 65,536 slots, one per actor id: ids are handed out from a cursor that is
// never reset during the program's run, so a stale id finds an empty slot (or, after
// 65,536 later registrations, another actor) and never freed memory.
//
// The next free slot after the cursor is found through two levels of bit masks over the
// slots (a bit per slot, a bit per word of those, a bit per word of the second level), so a
// claim costs a few word operations however many slots are taken, and a full registry is
// told at once.
#include <array>
#include <cstdint>
#include <vector>

struct Actor;

class ActorSlots {
 public:
  static constexpr int kCount = 65536;
  // The id an actor holds when every slot is taken: it names no actor.
  static constexpr int kNoId = -1;

  ActorSlots();

  // The next free slot after the cursor (wrapping round); kNoId when all are taken.
  int claim(Actor* actor);
  // The actor of an id, or null (outside 0..65,535, or an empty slot).
  Actor* find(int id) const;
  // Empties the slot if it still holds this actor.
  void release(int id, const Actor* actor);
  int cursor() const { return cursor_; }
  int liveCount() const { return live_; }
  bool full() const { return live_ == kCount; }

  // Counts an actor that was not made because the registry was full. True for the first
  // one since the registry was last empty (every game ends with it empty), so the caller
  // logs once per game.
  bool noteRefusal();
  long long refusals() const { return refusals_; }

 private:
  static constexpr int kWords = kCount / 64;      // 1,024 words, a bit per slot
  static constexpr int kGroups = kWords / 64;     // 16 words, a bit per word above
  int firstFreeFrom(int slot) const;              // at or after `slot`, or -1
  void markTaken(int slot);
  void markFree(int slot);

  std::vector<Actor*> slots_ = std::vector<Actor*>(kCount, nullptr);
  std::vector<std::uint64_t> freeBits_ = std::vector<std::uint64_t>(kWords, ~std::uint64_t{0});
  std::array<std::uint64_t, kGroups> freeWords_{};
  std::uint64_t freeGroups_ = 0;  // the low 16 bits
  int cursor_ = 0;
  int live_ = 0;
  long long refusals_ = 0;
  bool refusalNoted_ = false;
};
