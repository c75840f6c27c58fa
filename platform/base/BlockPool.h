#pragma once
// A pool of equal blocks for the nodes of a map that is walked often: nodes made together lie
// together, so a walk reads them in a row rather than from all over the heap. Blocks go back to
// the pool for reuse and its chunks are freed with it. (Hand-made because the browser build's
// standard library has no pool resources.)
#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <utility>
#include <vector>

namespace nook {

class BlockPool {
 public:
  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool() {
    for (void* chunk : chunks_) ::operator delete(chunk);
  }

  // The first request fixes the block size; a request of another size is served by the heap.
  void* take(std::size_t size) {
    const std::size_t block = rounded(size);
    if (blockSize_ == 0) blockSize_ = block;
    if (block != blockSize_) return ::operator new(size);
    if (!free_) grow();
    Free* f = free_;
    free_ = f->next;
    return f;
  }

  void give(void* p, std::size_t size) noexcept {
    if (rounded(size) != blockSize_) {
      ::operator delete(p);
      return;
    }
    auto* f = static_cast<Free*>(p);
    f->next = free_;
    free_ = f;
  }

 private:
  struct Free {
    Free* next;
  };
  static std::size_t rounded(std::size_t size) {
    constexpr std::size_t a = alignof(std::max_align_t);
    if (size < sizeof(Free)) size = sizeof(Free);
    return (size + a - 1) / a * a;
  }
  void grow() {
    const std::size_t count = chunkBlocks_;
    if (chunkBlocks_ < 4096) chunkBlocks_ *= 2;
    char* chunk = static_cast<char*>(::operator new(count * blockSize_));
    chunks_.push_back(chunk);
    for (std::size_t i = count; i-- > 0;) give(chunk + i * blockSize_, blockSize_);
  }

  std::size_t blockSize_ = 0;
  std::size_t chunkBlocks_ = 64;
  Free* free_ = nullptr;
  std::vector<void*> chunks_;
};

// A standard allocator over a BlockPool: single objects (a map's nodes) come from the pool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  BlockPool* pool;

  explicit PoolAllocator(BlockPool* p) noexcept : pool(p) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) noexcept : pool(other.pool) {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks keep the default alignment");
    if (n == 1) return static_cast<T*>(pool->take(sizeof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1)
      pool->give(p, sizeof(T));
    else
      ::operator delete(p);
  }
  template <class U>
  bool operator==(const PoolAllocator<U>& other) const noexcept {
    return pool == other.pool;
  }
};

// A map whose nodes come from one pool.
template <class K, class V>
using PooledMap = std::map<K, V, std::less<K>, PoolAllocator<std::pair<const K, V>>>;

}  // namespace nook
