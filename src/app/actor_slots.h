#pragma once
// The registry's 65,536 slots, one per actor id: ids are handed out from a cursor that is
// never reset during the program's run, so a stale id finds an empty slot (or, after
// 65,536 later registrations, another actor) and never freed memory.
#include <vector>

struct Actor;

class ActorSlots {
 public:
  static constexpr int kCount = 65536;
  // The id an actor holds when every slot is taken: it names no actor.
  static constexpr int kNoId = -1;

  // The next free slot after the cursor, trying each slot once; kNoId when all are taken.
  int claim(Actor* actor);
  // The actor of an id, or null (outside 0..65,535, or an empty slot).
  Actor* find(int id) const;
  // Empties the slot if it still holds this actor.
  void release(int id, const Actor* actor);
  int cursor() const { return cursor_; }
  int liveCount() const { return live_; }

 private:
  std::vector<Actor*> slots_ = std::vector<Actor*>(kCount, nullptr);
  int cursor_ = 0;
  int live_ = 0;
};
