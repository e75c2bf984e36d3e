/*
 * Finds live ends of the list and manages its holes, with holes_ matching the null slots so that
 * size() stays right.
 */
#include "actors/actor_list.h"

#include <algorithm>

Actor* ActorList::front() const {
  for (Actor* actor : items_)
    if (actor) return actor;
  return nullptr;
}

void ActorList::punch(std::size_t i) {
  // Punching a slot twice must not count its hole twice.
  if (i >= items_.size() || !items_[i]) return;
  items_[i] = nullptr;
  ++holes_;
}

void ActorList::compact() {
  if (holes_ == 0) return;
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
  holes_ = 0;
}

Actor* ActorList::back() const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (*it) return *it;
  return nullptr;
}
