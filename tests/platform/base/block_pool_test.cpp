// The block pool behind the physics world's state maps: nodes made together lie together, freed
// blocks are used again, and a request of another size still works (served by the heap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/base/BlockPool.h"

using nook::BlockPool;
using nook::PooledMap;
using nook::PoolAllocator;

TEST(BlockPool, BlocksOfAChunkLieInARowAndAFreedBlockIsTakenAgain) {
  BlockPool pool;
  char* a = static_cast<char*>(pool.take(40));
  char* b = static_cast<char*>(pool.take(40));
  EXPECT_EQ(b - a, 48);  // 40 rounded up to the default alignment
  pool.give(a, 40);
  EXPECT_EQ(pool.take(40), a);
  void* other = pool.take(200);  // another size: from the heap, and given back there
  pool.give(other, 200);
  pool.give(a, 40);
  pool.give(b, 40);
}

TEST(BlockPool, AMapOverThePoolKeepsItsEntriesThroughGrowthAndErasure) {
  BlockPool pool;
  PooledMap<uint64_t, int> map{PoolAllocator<std::pair<const uint64_t, int>>(&pool)};
  std::map<uint64_t, int> plain;
  for (uint64_t i = 0; i < 5000; ++i) {  // past several chunks
    map[i * 7 % 5003] = static_cast<int>(i);
    plain[i * 7 % 5003] = static_cast<int>(i);
    if (i % 3 == 0) {
      map.erase(i / 2 * 7 % 5003);
      plain.erase(i / 2 * 7 % 5003);
    }
  }
  EXPECT_TRUE(std::equal(map.begin(), map.end(), plain.begin(), plain.end()));
  map.clear();
  map[1] = 2;
  EXPECT_EQ(map.at(1), 2);
}
