/*
 * Plays a timed screen in place of a rewarded video and reports the outcome through a callback.
 * present opens the board on the current canvas and hands the callback to play, which starts the
 * count-down; update runs it down and closes the board. A held done_ marks a running video, so
 * end, reached from both update and onDestroy, delivers at most one result per play.
 */
#include "lobby/ads/BoardAdVideo.h"

#include <cmath>

#include "app/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardAdVideo);

namespace {
engine::TemplateRegistration videoTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardAdVideo", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardAdVideo", parent);
      NSUIBuild::image(root, "Images/empty64", engine::Color::bytes(12, 12, 20, 240));
      root->addComponent<engine::Button>();  // takes the taps while the video runs
      auto* board = root->addComponent<BoardAdVideo>();
      NSUIBuild::text(NSUIBuild::rect("Title", &root->transform(), {600.f, 60.f}, {0.f, 80.f}), "广告视频", 40);
      board->placementTxt_ = NSUIBuild::text(NSUIBuild::rect("placementTxt_", &root->transform(), {600.f, 40.f}), "",
                                             22, engine::Color::bytes(180, 180, 190));
      board->countTxt_ =
          NSUIBuild::text(NSUIBuild::rect("countTxt_", &root->transform(), {200.f, 80.f}, {0.f, -80.f}), "", 56);
      return root;
    });
}  // namespace

void BoardAdVideo::present(const std::string& placementId, std::function<void(engine::ShowResult)> done) {
  NSUICanvas* ui = GameManager::current()->canvas();
  BoardAdVideo* board = ui ? ui->show<BoardAdVideo>() : nullptr;
  if (!board) {
    done(engine::ShowResult::Finished);
    return;
  }
  board->play(placementId, std::move(done));
}

void BoardAdVideo::play(const std::string& placementId, std::function<void(engine::ShowResult)> done) {
  done_ = std::move(done);
  left_ = Seconds;
  if (engine::Text* t = placementTxt_.get()) t->setText(placementId);
  // Rounding up keeps the number above zero while time is left: 3.0 and 2.4 both show 3, 0.2 shows
  // 1.
  if (engine::Text* t = countTxt_.get()) t->setText(std::to_string(static_cast<int>(std::ceil(left_))));
}

void BoardAdVideo::update() {
  if (!done_) return;
  left_ -= engine::Time::deltaTime();
  if (left_ <= 0.f) {
    // end comes before the destruction: it empties done_, so the onDestroy that follows has
    // nothing to report. The other way round, a fully watched video would be reported as Failed.
    end(engine::ShowResult::Finished);
    engine::SceneObject::destroyImmediate(&object());
    return;
  }
  if (engine::Text* t = countTxt_.get()) t->setText(std::to_string(static_cast<int>(std::ceil(left_))));
}

void BoardAdVideo::onDestroy() { end(engine::ShowResult::Failed); }

void BoardAdVideo::end(engine::ShowResult result) {
  if (!done_) return;
  // The callback is moved out and done_ cleared before the call, so a callback that leads back
  // into end cannot report twice.
  auto done = std::move(done_);
  done_ = nullptr;
  done(result);
}
