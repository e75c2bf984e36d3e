#include "actors/actor_pool.h"

#include <algorithm>
#include <functional>

ActorPool::ActorPool(std::size_t objectSize) {
  const std::size_t unit = sizeof(void*);
  blockSize_ = std::max<std::size_t>(unit, (objectSize + unit - 1) / unit * unit);
  // Blocks start at multiples of the maximum alignment within their chunk.
  const std::size_t align = alignof(std::max_align_t);
  blockSize_ = (blockSize_ + align - 1) / align * align;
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
  chunks_.push_back({std::make_unique<std::max_align_t[]>(words), blocks});
  // The chunk's blocks in address order, merged into the ordered free list in one walk.
  FreeBlock* run = nullptr;
  for (std::size_t i = blocks; i-- > 0;) {
    auto* node = reinterpret_cast<FreeBlock*>(blockAt(chunks_.back(), i));
    node->next = run;
    run = node;
  }
  FreeBlock* merged = nullptr;
  FreeBlock** tail = &merged;
  FreeBlock* old = free_;
  while (old && run) {
    FreeBlock*& lower = std::less<void*>()(old, run) ? old : run;
    *tail = lower;
    tail = &lower->next;
    lower = lower->next;
  }
  *tail = old ? old : run;
  free_ = merged;
}

void ActorPool::insertFree(void* block) {
  auto* node = static_cast<FreeBlock*>(block);
  FreeBlock** link = &free_;
  while (*link && std::less<void*>()(*link, block)) link = &(*link)->next;
  node->next = *link;
  *link = node;
}

void* ActorPool::allocate() {
  if (!free_) addChunk();
  FreeBlock* block = free_;
  free_ = block->next;
  return block;
}

void ActorPool::destroy(Actor* actor) {
  if (!actor) return;
  void* block = dynamic_cast<void*>(actor);
  actor->~Actor();
  insertFree(block);
}

void ActorPool::release() {
  // The free list is ordered by address, so one walk per chunk tells the used blocks.
  std::vector<void*> freeBlocks;
  for (FreeBlock* f = free_; f; f = f->next) freeBlocks.push_back(f);
  for (const Chunk& chunk : chunks_) {
    for (std::size_t i = 0; i < chunk.blocks; ++i) {
      void* block = blockAt(chunk, i);
      if (std::binary_search(freeBlocks.begin(), freeBlocks.end(), block, std::less<void*>())) continue;
      static_cast<Actor*>(block)->~Actor();
    }
  }
  chunks_.clear();
  free_ = nullptr;
}
