#pragma once
// Internal to platform/gfx: a bounded map of shared, immutable values that many threads read at once.
// It is split into shards, each behind its own reader-writer lock: lookups share the lock, and an
// insert locks one shard only. Each shard holds at most kBudgetPerShard units of cost (by default
// one an entry); a shard that would go over starts over, and an entry dearer than a whole shard is
// handed back without being kept.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace kest::gfx {

struct UnitCost {
  template <typename Key, typename Value>
  std::size_t operator()(const Key&, const Value&) const {
    return 1;
  }
};

// Hash may be transparent (with is_transparent), so that Find takes a probe of another type that
// compares equal to a key without building one.
template <typename Key, typename Value, typename Hash, std::size_t kBudgetPerShard, typename Cost = UnitCost>
class SharedCache {
 public:
  // Null when probe is not cached.
  template <typename Probe>
  std::shared_ptr<const Value> Find(const Probe& probe) const {
    const Shard& shard = shards_[Hash{}(probe) % kShards];
    std::shared_lock lock(shard.mutex);
    const auto it = shard.map.find(probe);
    return it == shard.map.end() ? nullptr : it->second;
  }

  // The cached value of key: value, unless another thread put one in first.
  std::shared_ptr<const Value> Insert(Key key, std::shared_ptr<const Value> value) {
    const std::size_t cost = Cost{}(key, *value);
    if (cost > kBudgetPerShard) return value;
    Shard& shard = shards_[Hash{}(key) % kShards];
    std::unique_lock lock(shard.mutex);
    if (shard.used + cost > kBudgetPerShard) {
      shard.map.clear();
      shard.used = 0;
    }
    const auto [it, inserted] = shard.map.emplace(std::move(key), std::move(value));
    if (inserted) shard.used += cost;
    return it->second;
  }

 private:
  static constexpr std::size_t kShards = 16;
  struct Shard {
    mutable std::shared_mutex mutex;
    std::unordered_map<Key, std::shared_ptr<const Value>, Hash, std::equal_to<>> map;
    std::size_t used = 0;
  };
  std::array<Shard, kShards> shards_;
};

}  // namespace kest::gfx
