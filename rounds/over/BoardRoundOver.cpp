/*
 * Builds the result board, plays its success or failure form and uploads the pending results.
 * Succeed, Failed or NoMove sets the form; start then launches submitToServer if isSucceed is set.
 * Succeed reads its stars from playerData->localRoundDatas, the same list the upload empties, so
 * it has to run before the upload. It also hides the exits, which come back through showExits once
 * the upload loop has ended. The exit handlers set a hand-over through RoundScreens first and
 * leave for the lobby last.
 */
#include "rounds/over/BoardRoundOver.h"

#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/RoundRoutes.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRoundOver);

namespace {
using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

constexpr const char* ScoreBoardSound = "Audio/score_board";
constexpr const char* StarSound = "Audio/get_star";

// A dimmed screen, a panel with the headline, the light behind three stars, the stars with their
// effects, and the four exits (next round and return share a place, as only one is shown).
engine::TemplateRegistration overTemplate(std::string(NSUICanvas::BoardFolder) + "BoardRoundOver", [](engine::Transform*
                                                                                                          parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardRoundOver", parent);
  NSUIBuild::image(root, "Images/UI/mask");
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {560.f, 410.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  auto* board = root->addComponent<BoardRoundOver>();
  engine::SceneObject* swing = NSUIBuild::rect("swing_", &panel->transform(), {300.f, 300.f}, {0.f, 20.f});
  board->swing_ = NSUIBuild::image(swing, "Images/UI/glow");
  engine::SceneObject* text = NSUIBuild::rect("text_", &panel->transform(), {500.f, 90.f}, {0.f, 145.f});
  board->text_ = NSUIBuild::text(text, "", 34, engine::Color::bytes(70, 52, 30));
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -120, 0 and 120, the middle one 20 higher than its neighbours.
    const engine::Vector2 at{-120.f + 120.f * static_cast<float>(i), i == 1 ? 30.f : 10.f};
    engine::SceneObject* fx = NSUIBuild::rect("starFX" + std::to_string(i), &panel->transform(), {130.f, 130.f}, at);
    // A soft glow behind the star once it has popped in.
    NSUIBuild::image(fx, "Images/UI/glow");
    // The glow stays inactive until the last step of playStar switches it on.
    fx->setActive(false);
    board->starsFX_.emplace_back(fx);
    engine::SceneObject* star = NSUIBuild::rect("star" + std::to_string(i), &panel->transform(), {100.f, 100.f}, at);
    // Scale 0 and alpha 0 keep an unearned star invisible; only playStar brings both up to 1.
    star->transform().setLocalScale({0.f, 0.f, 0.f});
    board->stars_.emplace_back(NSUIBuild::image(star, "Images/UI/star", engine::Color{1.f, 1.f, 1.f, 0.f}));
  }
  board->nextRoundButton_ = NSUIBuild::button("nextRoundButton_", &panel->transform(), {220.f, 64.f}, {120.f, -142.f},
                                              "Images/UI/buttonGreen", "下一关");
  board->returnButton_ = NSUIBuild::button("returnButton_", &panel->transform(), {220.f, 64.f}, {120.f, -142.f},
                                           "Images/UI/buttonYellow", "返回");
  // Restart takes the same place as well: the success form hides it, and the failure form hides
  // the other two.
  board->restartButton_ = NSUIBuild::button("restartButton_", &panel->transform(), {220.f, 64.f}, {120.f, -142.f},
                                            "Images/UI/buttonGreen", "重新开始");
  board->closeButton_ = NSUIBuild::button("closeButton_", &panel->transform(), {220.f, 64.f}, {-120.f, -142.f},
                                          "Images/UI/buttonRed", "关闭");
  // All four handles must be set by now, because bindButtons works only once and skips an empty
  // handle.
  board->bindButtons();
  return root;
});

template <class T>
void bind(engine::Handle<engine::Button>& button, engine::Handle<BoardRoundOver> self, T handler) {
  // The listener holds a handle rather than a raw pointer, so a tap does nothing once the handle
  // no longer resolves to a board.
  if (engine::Button* b = button.get())
    b->onClick.addListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
}
}  // namespace

void BoardRoundOver::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardRoundOver> self(this);
  bind(nextRoundButton_, self, &BoardRoundOver::nextRoundClick);
  bind(restartButton_, self, &BoardRoundOver::restartClick);
  bind(closeButton_, self, &BoardRoundOver::closeClick);
  // Return and close share one handler; they differ only in place and label.
  bind(returnButton_, self, &BoardRoundOver::closeClick);
}

void BoardRoundOver::start() {
  bindButtons();
  // The flag is tested just this once, so Succeed has to be called before start for the upload to
  // begin. Achievements are saved in every form.
  if (isSucceed) startTask(submitToServer());
  GameManager::current()->saveAchieveDataToServer();
}

void BoardRoundOver::setHeadline(const char* text) {
  if (engine::Text* t = text_.get()) {
    t->setText(NSLocalize::localizeForCode(text));
    // The default font replaces the template's font only when the game manager is alive and has
    // one loaded.
    if (GameManager::IsAlive() && GameManager::current()->defaultFont) t->setFont(GameManager::current()->defaultFont);
  }
}

void BoardRoundOver::Succeed() {
  isSucceed = true;
  setHeadline("通关成功");
  RoundScreens::setShown(swing_.get(), true);
  // No exit can be tapped while results are still being sent; submitToServer shows the right ones
  // at its end.
  for (auto* b : {&nextRoundButton_, &restartButton_, &returnButton_, &closeButton_})
    RoundScreens::setShown(b->get(), false);
  const int round = RoundScreens::roundIdInPlay();
  RoundScreens::playSound(ScoreBoardSound);

  auto& pending = GameManager::current()->playerData->localRoundDatas;
  const auto found = pending.find(round);
  // Without a pending result for this round there is no star count, so the board keeps its
  // headline and plays no star or light animation.
  if (found == pending.end() || !found->second) return;
  const int star = found->second->star;

  if (engine::Image* swing = swing_.get()) {
    // Three stars earn the light: it turns transparent at once, waits 1 s and fades in over 0.7 s,
    // so it is full at 1.7 s, after the third star has landed at 1.45 s. The endless turn, 7 s a
    // round, runs beside the fade as a separate action. With fewer stars the light is hidden.
    if (star >= 3) {
      engine::Transform* t = &swing->transform();
      TransformExtend::runActions(
          t, Actions{std::make_shared<NSFadeTo>(0.f, 0.f), std::make_shared<NSDelayTime>(SwingDelay),
                     std::make_shared<NSFadeTo>(1.f, SwingFadeIn)});
      TransformExtend::runAction(t, std::make_shared<NSRepeatForever>(std::make_shared<NSRotateBy>(360.f, SwingTurn)));
    } else {
      RoundScreens::setShown(swing, false);
    }
  }
  // Two stars play indices 0 and 1 and leave the third invisible; a count above 3 still plays
  // three.
  for (int i = 0; i < 3 && i < star; ++i) playStar(i);
}

// Queues one star's entrance: wait, become opaque, grow to full size, then sound and glow. The
// waits are 0.4, 0.8 and 1.2 s for indices 0 to 2, and each star grows for 0.25 s, so one has
// landed before the next begins.
void BoardRoundOver::playStar(int index) {
  if (index >= static_cast<int>(stars_.size())) return;
  engine::Image* star = stars_[index].get();
  if (!star) return;
  // The steps run later, so they capture handles and look the widgets up again when their turn
  // comes. A star with no matching effect gets an empty handle.
  engine::Handle<engine::Image> image(star);
  engine::Handle<engine::SceneObject> fx =
      index < static_cast<int>(starsFX_.size()) ? starsFX_[index] : engine::Handle<engine::SceneObject>();
  TransformExtend::runActions(
      &star->transform(), Actions{std::make_shared<NSDelayTime>(StarInterval * static_cast<float>(index + 1)),
                                  std::make_shared<NSCallFunc>([image] {
                                    if (engine::Image* i = image.get()) {
                                      // Only alpha changes, so the picture keeps its tint. It is
                                      // set before the scaling, which makes the star visible while
                                      // it grows.
                                      engine::Color c = i->color();
                                      c.a = 1.f;
                                      i->setColor(c);
                                    }
                                  }),
                                  std::make_shared<NSSpawn>(Actions{std::make_shared<NSScaleTo>(1.f, StarPopDuration),
                                                                    std::make_shared<NSFadeTo>(1.f, StarPopDuration)}),
                                  std::make_shared<NSCallFunc>([fx] {
                                    RoundScreens::playSound(StarSound);
                                    RoundScreens::setShown(fx.get(), true);
                                  })});
}

void BoardRoundOver::failedForm(const char* text) {
  setHeadline(text);
  if (engine::Image* swing = swing_.get()) {
    // The endless turn would never finish by itself, so the actions are stopped before the light
    // is hidden.
    TransformExtend::stopAllAction(&swing->transform());
    RoundScreens::setShown(swing, false);
  }
  RoundScreens::setShown(nextRoundButton_.get(), false);
  RoundScreens::setShown(restartButton_.get(), true);
  RoundScreens::setShown(returnButton_.get(), false);
  RoundScreens::setShown(closeButton_.get(), true);
}

void BoardRoundOver::Failed() { failedForm("通关失败"); }

void BoardRoundOver::NoMove() { failedForm("通关失败\n没有可以移动的"); }

bool BoardRoundOver::offersNextRound(int roundInPlay, int playerRound) {
  // With the player at round 12, finishing round 12 offers the next one, while replaying round 11
  // gives 11 >= 12, which is false, and offers return instead. The last round, Max_Round, has no
  // next one.
  return roundInPlay >= playerRound && roundInPlay < GameManager::Max_Round;
}

void BoardRoundOver::showExits(bool nextRound) {
  // Next and return occupy one place, so exactly one of them is shown. Restart is not touched
  // here, as Succeed has already hidden it.
  RoundScreens::setShown(nextRoundButton_.get(), nextRound);
  RoundScreens::setShown(returnButton_.get(), !nextRound);
  RoundScreens::setShown(closeButton_.get(), true);
}

engine::Task BoardRoundOver::submitToServer() {
  // A second call while an upload is waiting for the server ends here, so the same results are not
  // sent twice in parallel.
  if (isExeCheck) co_return;
  isExeCheck = true;
  GameManager* gm = GameManager::current();
  // Each result leaves the pending list as soon as the server has taken it, and the list is stored
  // at once, so a refusal part way never sends an accepted result again.
  std::vector<int> rounds;
  if (gm->playerData)
    for (const auto& [round, data] : gm->playerData->localRoundDatas) rounds.push_back(round);
  uploadRefused_ = false;
  for (int round : rounds) {
    // Player data and the entry are looked up afresh in each pass, since either may have changed
    // during the previous wait. An entry that is gone or null is skipped.
    if (!gm->playerData) break;
    auto& pending = gm->playerData->localRoundDatas;
    const auto found = pending.find(round);
    if (found == pending.end() || !found->second) continue;
    auto record = std::make_shared<FinishAdventureRoundWrapper>();
    // The values are copied into the request before the wait, and the map entry is not used again
    // afterwards.
    record->localRound = found->second->round;
    record->localStar = found->second->star;
    record->localScore = found->second->score;
    record->localState = static_cast<int>(found->second->state);
    co_await record->sync();
    if (record->hasServerError()) {
      // The first refusal ends the loop. If rounds 5, 6 and 7 are sent in that order and 6 is
      // refused, 5 is already removed, while 6 and 7 stay pending for a later upload.
      uploadRefused_ = true;
      break;
    }
    record->syncToMemory();
    if (gm->playerData) {
      gm->playerData->localRoundDatas.erase(round);
      gm->saveLocalRoundData();
    }
  }
  // Read after the loop, so that the comparison uses whatever round the accepted replies have
  // written to memory. Without player data it counts as 0.
  const int playerRound = gm->playerData ? gm->playerData->round : 0;
  // After a refusal the board offers return even if the round itself would allow a next one.
  showExits(!uploadRefused_ && offersNextRound(RoundScreens::roundIdInPlay(), playerRound));
  isExeCheck = false;
}

void BoardRoundOver::nextRoundClick() {
  RoundScreens::tapSound();
  // Passes the id of the round just played, not its successor.
  RoundScreens::handOverNextRound(RoundScreens::roundIdInPlay());
  RoundScreens::leaveForLobby();
}

void BoardRoundOver::restartClick() {
  RoundScreens::tapSound();
  RoundScreens::handOverRestart(RoundScreens::roundIdInPlay());
  RoundScreens::leaveForLobby();
}

void BoardRoundOver::closeClick() {
  // The hand-over must be set before the scene is left, as in the other two exits.
  RoundScreens::handOverReturn();
  RoundScreens::tapSound();
  RoundScreens::leaveForLobby();
}
