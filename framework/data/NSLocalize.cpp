/*
 * Translates a text by scanning one of three word tables, and returns it unchanged when English is
 * not chosen or no row matches. The tables and the language callback share one state object and
 * one mutex. A table is loaded by the first lookup that needs it and kept until resetTables.
 */
#include "framework/data/NSLocalize.h"

#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"

namespace {

struct Table {
  const char* source;
  std::optional<std::vector<std::shared_ptr<NSLocalizeWord>>> words;
};

struct State {
  // Recursive because lookup holds it while calling isEnglish, which locks it again; a plain mutex
  // would deadlock there.
  std::recursive_mutex mutex;
  std::function<int()> language;
  Table ui{"Data/Config/NSUIWord", {}};
  Table code{"Data/Config/NSCodeWord", {}};
  Table help{"Data/Config/NSHelpWord", {}};
};
State& state() {
  static State s;
  return s;
}

std::string lookup(Table& table, std::string_view text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Read on first use whatever the language, and kept apart from the table cache. A table that
  // cannot be read leaves every text as written: the screens still open, in Chinese.
  if (!table.words) {
    try {
      table.words = NSEntityFactory::createBySource<NSLocalizeWord>(table.source);
    } catch (const std::exception& e) {
      engine::Log::error("NSLocalize: the word table {} cannot be read: {}", table.source, e.what());
      // An empty list, unlike no list, counts as read, so a failed table is neither retried nor
      // logged again until resetTables.
      table.words.emplace();
    }
  }
  if (!NSLocalize::isEnglish()) return std::string(text);
  for (const auto& w : *table.words)
    if (w->china == text) return w->english;
  return std::string(text);
}

}  // namespace

std::string NSLocalize::lolForUI(std::string_view text) { return lookup(state().ui, text); }
std::string NSLocalize::lolForCode(std::string_view text) { return lookup(state().code, text); }
std::string NSLocalize::lolForHelp(std::string_view text) { return lookup(state().help, text); }

void NSLocalize::setLanguageSource(std::function<int()> source) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.language = std::move(source);
}

bool NSLocalize::isEnglish() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Calling an empty std::function throws, so the source is tested first.
  return s.language && s.language() == English;
}

void NSLocalize::resetTables() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.ui.words.reset();
  s.code.words.reset();
  s.help.words.reset();
}
