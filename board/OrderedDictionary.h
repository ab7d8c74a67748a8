#pragma once
// A hash dictionary whose walk order is the order of its slots: a new key takes
// the slot most recently freed by a removal (last freed, first reused), else a
// new slot at the end; replacing the value of a present key keeps its slot.
// The board's walks (cell dictionary, targets, counts) depend on this order,
// which neither std::map nor std::unordered_map gives.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V, class Hash = std::hash<K>>
class OrderedDictionary {
 public:
  struct Entry {
    K key;
    V value;
  };

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  bool containsKey(const K& key) const { return index_.count(key) != 0; }

  // Null when the key is absent.
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->value;
  }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->value;
  }
  bool tryGetValue(const K& key, V& out) const {
    const V* v = find(key);
    if (!v) return false;
    out = *v;
    return true;
  }
  V& at(const K& key) {
    if (V* v = find(key)) return *v;
    throw std::out_of_range("OrderedDictionary::at key not found");
  }

  // Replaces the value of a present key (same slot) or adds the key.
  void set(const K& key, V value) {
    if (V* v = find(key)) {
      *v = std::move(value);
      return;
    }
    insertNew(key, std::move(value));
  }
  // Adds a key that is absent; false (and nothing changed) when it is present.
  bool add(const K& key, V value) {
    if (containsKey(key)) return false;
    insertNew(key, std::move(value));
    return true;
  }
  // The value under `key`, added with a default value when absent.
  V& operator[](const K& key) {
    if (V* v = find(key)) return *v;
    insertNew(key, V{});
    return *find(key);
  }

  bool remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t slot = it->second;
    index_.erase(it);
    slots_[slot].reset();
    free_.push_back(slot);
    return true;
  }
  void clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  // Live entries in walk order (a snapshot: changing the dictionary while
  // walking it is the caller's choice, as the board copies first).
  std::vector<Entry> entries() const {
    std::vector<Entry> out;
    out.reserve(index_.size());
    for (auto& s : slots_)
      if (s) out.push_back(*s);
    return out;
  }
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(index_.size());
    for (auto& s : slots_)
      if (s) out.push_back(s->key);
    return out;
  }
  std::vector<V> values() const {
    std::vector<V> out;
    out.reserve(index_.size());
    for (auto& s : slots_)
      if (s) out.push_back(s->value);
    return out;
  }
  // Visits the live entries in walk order without copying; the visitor must not change the dictionary.
  template <class F>
  void forEach(F&& fn) const {
    for (auto& s : slots_)
      if (s) fn(s->key, s->value);
  }

 private:
  void insertNew(const K& key, V value) {
    size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(Entry{key, std::move(value)});
    } else {
      slot = slots_.size();
      slots_.emplace_back(Entry{key, std::move(value)});
    }
    index_.emplace(key, slot);
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<size_t> free_;
  std::unordered_map<K, size_t, Hash> index_;
};
