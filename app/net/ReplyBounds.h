#pragma once
// The bound on what one server reply may make the client build. Every list a
// reply carries becomes records (a list of numbers can become one record per
// number, as the puzzle stars do), so lists are bounded by what the game can
// use: the longest the tables give is the adventure results, one per map round
// (90 chapters of 50), and rank lists, mailboxes and item lists are far
// shorter. A reply past the bound is refused whole, as a protocol error.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class ReplyBounds {
 public:
  // Entries one list may hold, and all the lists of one reply together (nested ones included).
  static constexpr std::size_t kMaxListEntries = 10000;
  static constexpr std::size_t kMaxReplyListEntries = 20000;

  // Why `reply` is past the bound (naming the list by its key), or nothing when it is within it.
  static std::optional<std::string> refusal(const nlohmann::json& reply);
};
