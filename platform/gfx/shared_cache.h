#pragma once
// Internal to platform/gfx: a bounded map of shared, immutable values that many threads read at once.
// It is split into shards, each behind its own reader-writer lock: lookups share the lock, and an
// insert locks one shard only. A full shard starts over.

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace kest::gfx {

template <typename Key, typename Value, typename Hash, std::size_t kMaxPerShard>
class SharedCache {
 public:
  // Null when key is not cached.
  std::shared_ptr<const Value> Find(const Key& key) const {
    const std::size_t h = Hash{}(key);
    const Shard& shard = shards_[h % kShards];
    std::shared_lock lock(shard.mutex);
    const auto it = shard.map.find(key);
    return it == shard.map.end() ? nullptr : it->second;
  }

  // The cached value of key: value, unless another thread put one in first.
  std::shared_ptr<const Value> Insert(Key key, std::shared_ptr<const Value> value) {
    const std::size_t h = Hash{}(key);
    Shard& shard = shards_[h % kShards];
    std::unique_lock lock(shard.mutex);
    if (shard.map.size() >= kMaxPerShard) shard.map.clear();
    return shard.map.emplace(std::move(key), std::move(value)).first->second;
  }

 private:
  static constexpr std::size_t kShards = 16;
  struct Shard {
    mutable std::shared_mutex mutex;
    std::unordered_map<Key, std::shared_ptr<const Value>, Hash> map;
  };
  std::array<Shard, kShards> shards_;
};

}  // namespace kest::gfx
