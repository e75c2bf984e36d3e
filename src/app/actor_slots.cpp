#include "app/actor_slots.h"

int ActorSlots::claim(Actor* actor) {
  for (int tries = 0; tries < kCount; ++tries) {
    cursor_ = (cursor_ + 1) % kCount;
    if (!slots_[cursor_]) {
      slots_[cursor_] = actor;
      ++live_;
      return cursor_;
    }
  }
  return kNoId;
}

Actor* ActorSlots::find(int id) const {
  if (id < 0 || id >= kCount) return nullptr;
  return slots_[id];
}

void ActorSlots::release(int id, const Actor* actor) {
  if (id < 0 || id >= kCount || slots_[id] != actor) return;
  slots_[id] = nullptr;
  --live_;
}
