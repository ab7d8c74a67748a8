/*
 * Measures a parsed reply before records are built from it, and words the reason when a list, or
 * all lists together, is too long. Objects are searched for lists but their members are not
 * counted.
 */
#include "app/net/ReplyBounds.h"

namespace {

// Walks the value without recursion on the C++ stack: replies are depth-limited when parsed,
// but the walk needs no such promise.
std::optional<std::string> check(const nlohmann::json& root) {
  struct Item {
    // Points into the caller's reply, which must outlive the walk.
    const nlohmann::json* value;
    std::string key;
  };
  std::vector<Item> pending{{&root, "(reply)"}};
  std::size_t total = 0;
  while (!pending.empty()) {
    Item item = std::move(pending.back());
    pending.pop_back();
    const nlohmann::json& v = *item.value;
    if (v.is_array()) {
      // Exactly 10000 entries pass; 10001 are refused.
      if (v.size() > ReplyBounds::kMaxListEntries)
        return "the list \"" + item.key + "\" has " + std::to_string(v.size()) + " entries, more than the " +
               std::to_string(ReplyBounds::kMaxListEntries) + " a list may have";
      // Three lists of 8000 pass singly, but the total goes 8000, 16000, 24000 and the third is
      // refused.
      total += v.size();
      if (total > ReplyBounds::kMaxReplyListEntries)
        return "its lists hold more than " + std::to_string(ReplyBounds::kMaxReplyListEntries) +
               " entries together (at \"" + item.key + "\")";
      for (const auto& e : v)
        if (e.is_structured()) pending.push_back({&e, item.key});
    } else if (v.is_object()) {
      for (auto it = v.begin(); it != v.end(); ++it)
        if (it->is_structured()) pending.push_back({&*it, it.key()});
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReplyBounds::refusal(const nlohmann::json& reply) { return check(reply); }
