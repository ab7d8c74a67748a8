#pragma once
// The progress boards of the loading scene. BoardLoading counts the shared
// loading counter up to 50 and shows it; together with the loading task it
// counts two a frame until 50. BoardLoading100 shows its own value (99 until
// setProgress100). Both show "value %" and fill the bar to value / 100.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/ui/NSLoadingBar.h"

namespace engine {
class Text;
}  // namespace engine

class BoardLoading : public engine::Component {
 public:
  engine::Handle<NSLoadingBar> loadingBar_;
  engine::Handle<engine::Text> loadingText_;

 protected:
  void start() override;
  void lateUpdate() override;
};

class BoardLoading100 : public engine::Component {
 public:
  engine::Handle<NSLoadingBar> loadingBar_;
  int progress = 99;
  void setProgress100() { progress = 100; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void show();
};
