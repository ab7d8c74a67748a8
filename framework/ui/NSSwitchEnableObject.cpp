/*
 * Keeps a list of handles to the direct children and activates the one at the current index. The
 * start method fills that list from the hierarchy and settles the first index; the later switches
 * work on the list alone, so children added afterwards are not part of it. A switch records the
 * old index, shows the new child and then calls the OnSwitched hook.
 */
#include "framework/ui/NSSwitchEnableObject.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "framework/ui/NSAppServices.h"

namespace {
// The whole text as a decimal integer; 0 for anything else.
int storedIndex(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars accepts a minus but no plus sign, so a leading plus is stepped over first.
  if (!text.empty() && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // Text left over counts as a failure too: "12a" parses 12 but stops before the end, so the
  // result is 0.
  if (ec != std::errc() || end != last) {
    engine::Log::warning("NSSwitchEnableObject::start: stored \"{}\" is not an index: \"{}\"",
                         NSSwitchEnableObject::StoreKey, text);
    return 0;
  }
  return value;
}
}  // namespace

void NSSwitchEnableObject::start() {
  NSAppServices& app = NSAppServices::current();
  std::string stored = app.getLocalData(StoreKey);
  if (stored.empty()) {
    currentIdx_ = 0;
    app.saveLocalData(StoreKey, "0");
  } else {
    currentIdx_ = storedIndex(stored);
  }

  lst_.clear();
  for (engine::Transform* child : transform().children()) {
    // Inactive children are listed as well, so an index equals the child's place among its
    // siblings.
    lst_.emplace_back(&child->object());
    if (!child->object().activeSelf()) continue;
    // A negative stored index means the first active child wins: with "-1" and child 2 the first
    // active one, the index becomes 2 and active children after it are switched off.
    if (currentIdx_ < 0)
      currentIdx_ = static_cast<int>(lst_.size()) - 1;
    else
      child->object().setActive(false);
  }

  if (currentIdx_ <= 0) {
    currentIdx_ = 0;
    lastIndex_ = 0;
    if (!lst_.empty() && lst_[0]) lst_[0]->setActive(true);
  } else if (currentIdx_ < static_cast<int>(lst_.size())) {
    lastIndex_ = currentIdx_;
    if (lst_[currentIdx_]) lst_[currentIdx_]->setActive(true);
  }
}

void NSSwitchEnableObject::showOnly(int index) {
  for (size_t i = 0; i < lst_.size(); ++i)
    if (lst_[i]) lst_[i]->setActive(static_cast<int>(i) == index);
}

void NSSwitchEnableObject::Switch(int index) {
  lastIndex_ = currentIdx_;
  currentIdx_ = index;
  showOnly(currentIdx_);
  OnSwitched();
}

void NSSwitchEnableObject::OnSwitching() {
  lastIndex_ = currentIdx_;
  currentIdx_ = currentIdx_ + 1;
  // Wraps round: with three children, index 2 goes to 3 and then back to 0.
  if (currentIdx_ >= static_cast<int>(lst_.size())) currentIdx_ = 0;
  showOnly(currentIdx_);
  OnSwitched();
}

engine::SceneObject* NSSwitchEnableObject::getObjectByIndex(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(lst_.size())) return nullptr;
  return lst_[idx].get();
}
