#include "engine/core/JsonInput.h"

#include <fmt/format.h>

namespace engine {

namespace {

struct TooDeep {};

template <typename Json>
Json parseWithin(std::string_view text, const JsonLimits& limits, std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("the text of {} bytes passes the limit of {}", text.size(), limits.maxBytes);
    return Json(Json::value_t::discarded);
  }
  // The callback sees each array and object as it opens, at the depth it opens at, before anything is nested in it;
  // throwing stops the parse at once.
  const int maxDepth = limits.maxDepth;
  auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t event, Json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    Json j = Json::parse(text.begin(), text.end(), guard, false);
    if (j.is_discarded()) error = "the text is not JSON";
    return j;
  } catch (const TooDeep&) {
    error = fmt::format("the value nests deeper than {}", maxDepth);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return Json(Json::value_t::discarded);
}

}  // namespace

JsonParseResult parseJsonInput(std::string_view text, const JsonLimits& limits) {
  JsonParseResult r;
  r.value = parseWithin<nlohmann::json>(text, limits, r.error);
  return r;
}

std::optional<nlohmann::ordered_json> parseOrderedJsonInput(std::string_view text, const JsonLimits& limits) {
  std::string error;
  auto j = parseWithin<nlohmann::ordered_json>(text, limits, error);
  if (!error.empty()) return std::nullopt;
  return j;
}

std::string jsonBrief(const nlohmann::json& j) {
  constexpr std::size_t shortText = 64;
  switch (j.type()) {
    case nlohmann::json::value_t::array: return fmt::format("(an array of {})", j.size());
    case nlohmann::json::value_t::object: return fmt::format("(an object of {} members)", j.size());
    case nlohmann::json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      if (s.size() <= shortText) return s;
      return fmt::format("(a text of {} bytes)", s.size());
    }
    default: return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace engine
