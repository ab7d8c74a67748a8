#pragma once
// The data-change listeners the application keeps: boards register a
// parameterless callback to be told when the player's data has changed.
#include <functional>

using NSEventAction = std::function<void()>;

class NSICCDataEventListener {
 public:
  virtual ~NSICCDataEventListener() = default;
  // Returns the id that removes the listener again.
  virtual int addEventListener(NSEventAction action) = 0;
  virtual void removeEventListener(int id) = 0;
  virtual void clearEventListeners() = 0;
  virtual void invokeEventListeners() = 0;
};
