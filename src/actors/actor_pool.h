#pragma once
// Storage for the pooled actor kinds: blocks of one size handed out from chunks of 32, 64,
// 128, ... blocks, the lowest free block first. The heap is touched only when a chunk is
// added. Releasing the pool runs the destructor of every block still in use.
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

  // Builds a T in the lowest free block; null when T does not fit the pool's blocks.
  template <typename T, typename... Args>
  T* create(Args&&... args) {
    static_assert(std::is_base_of_v<Actor, T>);
    if (sizeof(T) > blockSize_ || alignof(T) > alignof(std::max_align_t)) return nullptr;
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

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    std::unique_ptr<std::max_align_t[]> memory;
    std::size_t blocks;
  };

  void* allocate();
  void addChunk();
  void insertFree(void* block);
  std::byte* blockAt(const Chunk& chunk, std::size_t i) const;

  std::size_t blockSize_;
  std::vector<Chunk> chunks_;
  FreeBlock* free_ = nullptr;  // ordered by address
};
