/*
 * Runs the board at the end of a puzzle round. One of three form methods sets the title and
 * decides which buttons show; the passed form also reads the player's record of the round and
 * plays the star and light animations from it. The buttons take the running round from the
 * SingleGameManager, write the round to play into the GameManager's current data and load a scene.
 * The forms rely on the state the template leaves, with clear, enlarged stars and a visible light,
 * and change only what differs from it.
 */
#include "single/puzzle/BoardSinglePuzzleRoundGoal.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "app/records/RoundChapters.h"
#include "board/BoardServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardSinglePuzzleRoundGoal);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
// A star grows to its size from this scale as it fades in.
constexpr float StarStartScale = 1.8f;
const engine::Color TitleInk = engine::Color::bytes(120, 60, 20);

using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

// Waits its time, then calls `then` in the step the time is up.
class AfterDelay : public NSDelayTime {
 public:
  AfterDelay(float seconds, NSVoidFunc then) : NSDelayTime(seconds), then_(std::move(then)) {}
  void onEnd() override {
    NSDelayTime::onEnd();
    // The callback is moved out before it is called, so it runs at most once even if onEnd comes
    // again.
    if (NSVoidFunc f = std::exchange(then_, nullptr)) f();
  }

 private:
  NSVoidFunc then_;
};

template <class W>
void setShown(const engine::Handle<W>& widget, bool shown) {
  if (W* w = widget.get()) w->object().setActive(shown);
}

// Sets the alpha of the canvas renderer, which is separate from the alpha in the image's colour; a
// star needs both raised to be seen.
void setAlpha(engine::Component* c, float alpha) {
  if (!c) return;
  if (auto* r = c->object().getComponent<engine::CanvasRenderer>()) r->setAlpha(alpha);
}

// Shared by next round and play again. The game mode is not set here, so an existing data object
// keeps the mode it already has.
void startRound(int round) {
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  run.round = round;
  run.roundType = SingleRoundType::Puzzle;
  run.difficulty = SingleRoundDifficulty::Easy;
  game->isLoadingSingleData = false;
  game->LoadSceneLevel(NSSceneType::SingleGame);
}

// --- layout: a dark backdrop, the panel with the title, the light behind the three stars and the
// three buttons; the stars start clear and large, the light visible ---

engine::TemplateRegistration goalTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSinglePuzzleRoundGoal", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardSinglePuzzleRoundGoal", parent);
      auto* b = root->addComponent<BoardSinglePuzzleRoundGoal>();
      NSUIBuild::image(NSUIBuild::fill("Black", &root->transform()), "", engine::Color{0.f, 0.f, 0.f, 0.6f});
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {560.f, 460.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      b->text_ = NSUIBuild::text(NSUIBuild::rect("Text", p, {480.f, 100.f}, {0.f, 150.f}), "", 38, TitleInk);
      b->text_->setRaycastTarget(false);
      // The light is built before the stars and so lies behind them.
      b->swing_ = NSUIBuild::image(NSUIBuild::rect("Swing", p, {340.f, 340.f}, {0.f, 30.f}), "Images/UI/glow",
                                   engine::Color::bytes(255, 240, 150));
      b->swing_->setRaycastTarget(false);
      const float xs[3] = {-110.f, 0.f, 110.f};
      const float ys[3] = {20.f, 40.f, 20.f};
      for (int i = 0; i < 3; ++i) {
        engine::Image* star =
            NSUIBuild::image(NSUIBuild::rect("Star" + std::to_string(i + 1), p, {90.f, 90.f}, {xs[i], ys[i]}),
                             "Images/UI/star", engine::Color{1.f, 1.f, 1.f, 0.f});
        star->setRaycastTarget(false);
        star->transform().setLocalScale({StarStartScale, StarStartScale, 1.f});
        setAlpha(star, 0.f);
        b->stars_[static_cast<size_t>(i)] = star;
      }
      // This button and the restart button share one place, (110, -150), so each form has to show
      // just one of them.
      b->nextRoundButton_ =
          NSUIBuild::button("NextRoundButton", p, {200.f, 76.f}, {110.f, -150.f}, "Images/UI/buttonGreen", "下一关");
      b->restartButton_ =
          NSUIBuild::button("RestartButton", p, {200.f, 76.f}, {110.f, -150.f}, "Images/UI/buttonYellow", "再玩一次");
      b->closeButton_ =
          NSUIBuild::button("CloseButton", p, {200.f, 76.f}, {-110.f, -150.f}, "Images/UI/buttonRed", "返回");
      b->bindButtons();
      return root;
    });

}  // namespace

void BoardSinglePuzzleRoundGoal::bindButtons() {
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(nextRoundButton_, this, &BoardSinglePuzzleRoundGoal::nextRoundClick);
  NSButtonBind::onTap(restartButton_, this, &BoardSinglePuzzleRoundGoal::restartClick);
  NSButtonBind::onTap(closeButton_, this, &BoardSinglePuzzleRoundGoal::closeClick);
}

// Round 0 stands for no round in play, and the next and restart handlers refuse to start anything
// from it.
int BoardSinglePuzzleRoundGoal::runningRound() {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm && gm->saveData ? gm->saveData->round : 0;
}

// An unknown name changes nothing on the board.
bool BoardSinglePuzzleRoundGoal::showForm(const std::string& form) {
  if (form == "Succeed")
    Succeed();
  else if (form == "Failed")
    Failed();
  else if (form == "NoMove")
    NoMove();
  else
    return false;
  return true;
}

void BoardSinglePuzzleRoundGoal::showTitle(const std::string& text) {
  engine::Text* t = text_.get();
  if (!t) return;
  if (const auto& font = GameManager::current()->defaultFont) t->setFont(font);
  t->setText(NSLocalize::localizeForCode(text));
}

void BoardSinglePuzzleRoundGoal::Succeed() {
  showTitle(SucceedText);
  const int round = runningRound();
  // After the last round no table holds a next one: the button is not offered.
  setShown(nextRoundButton_, GameManager::current()->getPuzzleRoundBigByRound(round + 1) != nullptr);
  setShown(restartButton_, false);
  // The stars come from the player's stored record, not from the run just played, so that record
  // has to be up to date before this form is shown.
  loadRound(round);
}

void BoardSinglePuzzleRoundGoal::loadRound(int round) {
  const auto& player = GameManager::current()->playerData;
  if (!player) return;
  auto it = player->puzzleRoundDatas.find(round);
  if (it == player->puzzleRoundDatas.end() || !it->second) return;
  const int star = it->second->star;
  if (engine::Image* swing = swing_.get(); swing && star >= 3) {
    // The template leaves the light visible, so it is made clear first to give the later fade
    // something to rise from.
    setAlpha(swing, 0.f);
    engine::Transform* t = &swing->transform();
    engine::Handle<engine::Image> light(swing);
    // The delayed call holds a handle and not a pointer, because the image may be gone by the time
    // the delay is over.
    TransformExtend::runAction(t, std::make_shared<AfterDelay>(SwingDelay, [light] {
                                 if (engine::Image* l = light.get())
                                   TransformExtend::runAction(&l->transform(),
                                                              std::make_shared<NSFadeTo>(1.f, SwingFade));
                               }));
    // The turning starts at once beside the delay, so the light has already turned about 51
    // degrees (360 / 7) when it begins to show after 1 second.
    TransformExtend::runAction(t, std::make_shared<NSRepeatForever>(std::make_shared<NSRotateBy>(360.f, SwingTurn)));
  } else {
    // Fewer than three stars get no light.
    setShown(swing_, false);
  }
  // With 2 stars, the first two appear and the third stays clear. The bound of 3 keeps a larger
  // star value inside the array.
  for (int i = 0; i < 3 && i < star; ++i) {
    engine::Image* image = stars_[static_cast<size_t>(i)].get();
    if (!image) continue;
    engine::Handle<engine::Image> handle(image);
    auto appear = [handle] {
      engine::Image* s = handle.get();
      if (!s) return;
      // The colour is made opaque in one step while the renderer's alpha is still 0, so nothing
      // jumps into view. Without this the fade would run on an image whose colour keeps it clear.
      engine::Color c = s->color();
      c.a = 1.f;
      s->setColor(c);
      // Both actions run side by side, so the star shrinks from 1.8 to its true size while it
      // fades in.
      TransformExtend::runAction(&s->transform(),
                                 std::make_shared<NSSpawn>(Actions{std::make_shared<NSScaleTo>(1.f, StarSeconds),
                                                                   std::make_shared<NSFadeTo>(1.f, StarSeconds)}));
    };
    // The stars start at 0.4, 0.8 and 1.2 seconds, and the last is done at 1.45, while the light
    // is still fading in (1.0 to 1.7).
    TransformExtend::runAction(&image->transform(),
                               std::make_shared<AfterDelay>(static_cast<float>(i + 1) * StarStep, appear));
  }
}

void BoardSinglePuzzleRoundGoal::Failed() {
  showTitle(FailedText);
  // The light is visible from the template, so the form has to hide it; the stars are clear
  // already and need nothing.
  setShown(swing_, false);
  setShown(nextRoundButton_, false);
  setShown(restartButton_, true);
}

// Differs from Failed in the title alone, so a change to the buttons of one form usually belongs
// in both.
void BoardSinglePuzzleRoundGoal::NoMove() {
  showTitle(NoMoveText);
  setShown(swing_, false);
  setShown(nextRoundButton_, false);
  setShown(restartButton_, true);
}

void BoardSinglePuzzleRoundGoal::nextRoundClick() {
  const int round = runningRound();
  // Repeats the test that decided whether the button is shown, so a call made in any other way
  // cannot start a round that no chapter holds.
  if (round <= 0 || !GameManager::current()->getPuzzleRoundBigByRound(round + 1)) return;
  BoardServices::playSoundEffect(TapSound);
  startRound(round + 1);
}

void BoardSinglePuzzleRoundGoal::restartClick() {
  const int round = runningRound();
  if (round <= 0) return;
  BoardServices::playSoundEffect(TapSound);
  startRound(round);
}

// Needs no running round, so the way back works even when the other two buttons do nothing.
void BoardSinglePuzzleRoundGoal::closeClick() {
  BoardServices::playSoundEffect(TapSound);
  GameManager::current()->LoadSceneLevel(NSSceneType::PuzzleCommunity);
}
