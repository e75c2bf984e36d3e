/*
 * Hands out fixed-size blocks, first from a list of freed ones, then from the unused tail of the
 * newest chunk. A freed block stores the list's link in its own memory, so the list needs no
 * storage of its own. Chunks go back to the heap only in release, which first destroys the actors
 * still alive.
 */
#include "actors/actor_pool.h"

#include <algorithm>
#include <functional>

#include "app/resource_bank.h"
#include "engine/log.h"

ActorPool::ActorPool(std::size_t objectSize) {
  const std::size_t unit = sizeof(void*);
  // A block must hold at least the free list's pointer. With 8-byte pointers and 16-byte maximum
  // alignment, 100 bytes become 104 here and 112 below.
  blockSize_ = std::max<std::size_t>(unit, (objectSize + unit - 1) / unit * unit);
  // Blocks start at multiples of the maximum alignment within their chunk.
  const std::size_t align = alignof(std::max_align_t);
  blockSize_ = (blockSize_ + align - 1) / align * align;
}

bool ActorPool::registryHasRoom() {
  ActorSlots& slots = resourceBank().actors;
  if (!slots.full()) return true;
  if (slots.noteRefusal())
    engine::log("actors: all %d actor ids are taken; new actors are not made until some are gone",
                ActorSlots::kCount);
  return false;
}

std::byte* ActorPool::blockAt(const Chunk& chunk, std::size_t i) const {
  return reinterpret_cast<std::byte*>(chunk.memory.get()) + i * blockSize_;
}

std::size_t ActorPool::capacity() const {
  std::size_t total = 0;
  for (const Chunk& c : chunks_) total += c.blocks;
  return total;
}

void ActorPool::addChunk() {
  const std::size_t blocks = chunks_.empty() ? kFirstChunkBlocks : chunks_.back().blocks * 2;
  const std::size_t words = (blocks * blockSize_ + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  chunks_.push_back({std::make_unique_for_overwrite<std::max_align_t[]>(words), blocks});
  // This overwrites the count, so a chunk may be added only when the previous one has no untouched
  // blocks left.
  untouched_ = blocks;
}

void* ActorPool::allocate() {
  void* block;
  if (free_) {
    block = free_;
    free_ = free_->next;
  } else {
    if (untouched_ == 0) addChunk();
    const Chunk& last = chunks_.back();
    // In a chunk of 32, untouched_ 32 gives block 0 and 31 gives block 1.
    block = blockAt(last, last.blocks - untouched_);
    --untouched_;
  }
  ++inUse_;
  return block;
}

void ActorPool::destroy(Actor* actor) {
  if (!actor) return;
  // The cast reads the actor's dynamic type, so it has to come before the destructor.
  void* block = dynamic_cast<void*>(actor);
  actor->~Actor();
  auto* node = static_cast<FreeBlock*>(block);
  node->next = free_;
  free_ = node;
  --inUse_;
}

void ActorPool::release() {
  // The free blocks, sorted, tell the used ones apart in one walk per chunk.
  std::vector<void*> freeBlocks;
  if (inUse_ > 0) {
    // Untouched blocks count towards capacity but are not in the free list, so this may reserve
    // more than needed.
    freeBlocks.reserve(capacity() - inUse_);
    for (FreeBlock* f = free_; f; f = f->next) freeBlocks.push_back(f);
    std::sort(freeBlocks.begin(), freeBlocks.end(), std::less<void*>());
    for (const Chunk& chunk : chunks_) {
      // Every chunk but the last was handed out whole before the next one came.
      const std::size_t used = &chunk == &chunks_.back() ? chunk.blocks - untouched_ : chunk.blocks;
      for (std::size_t i = 0; i < used; ++i) {
        void* block = blockAt(chunk, i);
        if (std::binary_search(freeBlocks.begin(), freeBlocks.end(), block, std::less<void*>())) continue;
        static_cast<Actor*>(block)->~Actor();
      }
    }
  }
  chunks_.clear();
  free_ = nullptr;
  untouched_ = 0;
  inUse_ = 0;
}
