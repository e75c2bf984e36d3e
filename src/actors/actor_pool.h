#pragma once
// Storage for the pooled actor kinds: blocks of one size handed out from chunks of 32, 64,
// 128, ... blocks, the block freed last first, so that making and destroying an actor each
// cost the same however many are alive. The heap is touched only when a chunk is added; a
// new chunk's blocks are handed out in order as they are first needed, so a chunk of
// megabytes costs nothing until its blocks are used.
// Releasing the pool runs the destructor of every block still in use.
//
// An actor is made only while the registry has an id for it: with all 65,536 ids taken,
// create() makes nothing and returns null, as for a kind too large for the pool, and the
// first such refusal of a game is logged.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "actors/actor.h"

class ActorPool {
 public:
  static constexpr std::size_t kFirstChunkBlocks = 32;

  // Blocks of `objectSize` rounded up to a multiple of the pointer size.
  explicit ActorPool(std::size_t objectSize);
  ~ActorPool() { release(); }
  ActorPool(const ActorPool&) = delete;
  ActorPool& operator=(const ActorPool&) = delete;

  // Builds a T in a free block; null when T does not fit the pool's blocks or when the
  // registry has no id left.
  template <typename T, typename... Args>
  T* create(Args&&... args) {
    static_assert(std::is_base_of_v<Actor, T>);
    if (sizeof(T) > blockSize_ || alignof(T) > alignof(std::max_align_t)) return nullptr;
    if (!registryHasRoom()) return nullptr;
    void* block = allocate();
    // Actor is the first and only base of every kind, so the block's address is the Actor's:
    // release() relies on it to destroy what is left.
    return new (block) T(std::forward<Args>(args)...);
  }
  // Runs the actor's destructor and returns its block.
  void destroy(Actor* actor);

  // Destroys every actor still in a block and frees every chunk.
  void release();

  std::size_t blockSize() const { return blockSize_; }
  std::size_t capacity() const;
  std::size_t chunkCount() const { return chunks_.size(); }
  std::size_t inUse() const { return inUse_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    std::unique_ptr<std::max_align_t[]> memory;
    std::size_t blocks;
  };

  // Whether the registry can give a new actor an id; logs the first refusal of a game.
  static bool registryHasRoom();
  void* allocate();
  void addChunk();
  std::byte* blockAt(const Chunk& chunk, std::size_t i) const;

  std::size_t blockSize_;
  std::vector<Chunk> chunks_;
  FreeBlock* free_ = nullptr;
  std::size_t untouched_ = 0;  // the last chunk's blocks never handed out, at its end
  std::size_t inUse_ = 0;
};
