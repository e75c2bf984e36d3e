/*
 * Hands out actor ids by claiming the next free slot after a moving cursor, and takes them back on
 * release. Three levels of free masks steer the search, so markTaken() and markFree() must keep
 * every level in step with the slots.
 */
#include "app/actor_slots.h"

#include <bit>

namespace {

// The bits of a word from `bit` upwards (bit < 64).
std::uint64_t from(std::uint64_t word, int bit) { return word & (~std::uint64_t{0} << bit); }

}  // namespace

ActorSlots::ActorSlots() {
  freeWords_.fill(~std::uint64_t{0});
  freeGroups_ = (std::uint64_t{1} << kGroups) - 1;
}

// Tries the rest of the slot's own word, then later words of the group, then later groups. Slot 70
// starts at word 1, bit 6.
int ActorSlots::firstFreeFrom(int slot) const {
  const int word = slot / 64;
  if (const std::uint64_t bits = from(freeBits_[word], slot % 64))
    return word * 64 + std::countr_zero(bits);
  const int nextWord = word + 1;
  if (nextWord == kWords) return -1;
  int group = nextWord / 64;
  std::uint64_t words = from(freeWords_[group], nextWord % 64);
  if (!words) {
    if (group + 1 == kGroups) return -1;
    const std::uint64_t groups = from(freeGroups_, group + 1);
    if (!groups) return -1;
    group = std::countr_zero(groups);
    words = freeWords_[group];
  }
  const int w = group * 64 + std::countr_zero(words);
  return w * 64 + std::countr_zero(freeBits_[w]);
}

void ActorSlots::markTaken(int slot) {
  const int word = slot / 64, group = word / 64;
  freeBits_[word] &= ~(std::uint64_t{1} << (slot % 64));
  // The upper levels change only when a word loses its last free bit.
  if (freeBits_[word]) return;
  freeWords_[group] &= ~(std::uint64_t{1} << (word % 64));
  if (!freeWords_[group]) freeGroups_ &= ~(std::uint64_t{1} << group);
}

void ActorSlots::markFree(int slot) {
  const int word = slot / 64, group = word / 64;
  freeBits_[word] |= std::uint64_t{1} << (slot % 64);
  freeWords_[group] |= std::uint64_t{1} << (word % 64);
  freeGroups_ |= std::uint64_t{1} << group;
}

int ActorSlots::claim(Actor* actor) {
  if (full()) return kNoId;
  // Starting past the cursor delays reuse of a slot just released.
  const int start = (cursor_ + 1) % kCount;
  int slot = firstFreeFrom(start);
  if (slot < 0) slot = firstFreeFrom(0);  // round past the last slot; not full, so one is free
  cursor_ = slot;
  slots_[slot] = actor;
  markTaken(slot);
  ++live_;
  return slot;
}

Actor* ActorSlots::find(int id) const {
  if (id < 0 || id >= kCount) return nullptr;
  return slots_[id];
}

void ActorSlots::release(int id, const Actor* actor) {
  // The actor must match, so a late release cannot empty a slot that has since passed to another.
  if (id < 0 || id >= kCount || !actor || slots_[id] != actor) return;
  slots_[id] = nullptr;
  markFree(id);
  if (--live_ == 0) refusalNoted_ = false;
}

bool ActorSlots::noteRefusal() {
  ++refusals_;
  if (refusalNoted_) return false;
  refusalNoted_ = true;
  return true;
}
