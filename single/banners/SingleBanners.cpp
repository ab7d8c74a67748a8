/*
 * Builds and runs the boards shown at the start and end of a single-player round. Static
 * registrations tie each board's name to a layout function, which creates the objects and hands
 * the needed ones to the component; start() then plays sounds and animations and schedules the
 * next step. A cleared goal or bonus round loads the scene again, while the other endings lead
 * through BoardSingleRoundOver to a score board. Round data is fetched from the existing manager
 * when needed, and delayed steps hold handles, since the board may be gone by then.
 */
#include "single/banners/SingleBanners.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "board/BoardServices.h"
#include "engine/core/Device.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivitySlide.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundStart);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundStartMemory);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundGoal);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundClearAll);
ENGINE_REGISTER_COMPONENT(BoardSingleBonusRoundClear);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundNoMove);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundTimeup);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundOver);

namespace {
using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;
constexpr const char* TapSound = "Audio/tap_button";

// Null when there is no manager, so callers check it and leave their texts as they are.
SingleCapMatchData* roundInPlay() {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm ? gm->saveData.get() : nullptr;
}

// Calls `fn` on `self` after `seconds`, as an action on the board's transform.
template <class T, class F>
void after(T* self, float seconds, F fn) {
  // The callback holds a handle instead of the raw pointer: if the board is destroyed during the
  // delay, the handle is empty and fn is not called.
  engine::Handle<T> h(self);
  TransformExtend::runActions(&self->transform(),
                              Actions{std::make_shared<NSDelayTime>(seconds), std::make_shared<NSCallFunc>([h, fn] {
                                        if (T* b = h.get()) fn(*b);
                                      })});
}

// Scale to 0, to 1 in 0.5 s (exponential out), hold 1 s, fade everything to 0 in 0.3 s (exponential in).
void bannerAnimation(engine::SceneObject* banner) {
  if (!banner) return;
  engine::Transform* t = &banner->transform();
  // Zero scale is set at once, so the banner does not show at full size before the first action
  // runs.
  t->setLocalScale({0.f, 0.f, 0.f});
  TransformExtend::runActions(t,
                              Actions{std::make_shared<NSEaseExponentialOut>(std::make_shared<NSScaleTo>(1.f, 0.5f)),
                                      std::make_shared<NSDelayTime>(1.f),
                                      std::make_shared<NSEaseExponentialIn>(std::make_shared<NSFadeAllTo>(0.f, 0.3f))});
}

// Lets go of the resources nothing refers to any more, then loads the single-game scene again.
void reloadSingleGame() {
  engine::Resources::shared().unloadUnused();
  GameManager::current()->LoadSceneLevel(NSSceneType::SingleGame);
}

void setText(engine::Text* text, const std::string& value) {
  if (!text) return;
  text->setText(value);
  text->setFont(GameManager::current()->defaultFont);
}

// --- layouts ---

engine::SceneObject* bannerRoot(const char* name, engine::Transform* parent, const char* title,
                                engine::SceneObject** bannerOut, engine::Text** textOut = nullptr) {
  // Common layout of the banners: a filling root with a 600 by 180 panel and its title. The
  // component goes on the returned root; bannerOut and textOut are for callers that animate the
  // panel or change its text later.
  engine::SceneObject* root = NSUIBuild::fill(name, parent);
  engine::SceneObject* banner = NSUIBuild::rect("roundBG_", &root->transform(), {600.f, 180.f});
  // The board stays playable under a banner: it catches no pointer.
  NSUIBuild::image(banner, "Images/UI/panelTitle")->setRaycastTarget(false);
  engine::Text* text = NSUIBuild::text(NSUIBuild::fill("Text", &banner->transform()), title, 44);
  text->setRaycastTarget(false);
  if (bannerOut) *bannerOut = banner;
  if (textOut) *textOut = text;
  return root;
}

engine::Button* okButton(engine::Transform* parent, engine::Vector2 at) {
  return NSUIBuild::button("okButton_", parent, {200.f, 72.f}, at, "Images/UI/button", "确定");
}

// Must stay above the templates below: objects in one file are initialised in order, and their
// registrations build names from this string.
const std::string Folder = NSUICanvas::BoardFolder;

engine::TemplateRegistration startTemplate(Folder + "BoardSingleRoundStart", [](engine::Transform* parent) {
  engine::SceneObject* banner = nullptr;
  engine::Text* text = nullptr;
  // The title is left blank here because the round number is known only when the board starts.
  engine::SceneObject* root = bannerRoot("BoardSingleRoundStart", parent, "", &banner, &text);
  auto* b = root->addComponent<BoardSingleRoundStart>();
  b->roundBG_ = banner;
  b->roundTxt_ = text;
  return root;
});

engine::TemplateRegistration startMemoryTemplate(Folder + "BoardSingleRoundStartMemory", [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardSingleRoundStartMemory", parent);
  engine::SceneObject* panel = NSUIBuild::rect("board_", &root->transform(), {560.f, 420.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Text* title =
      NSUIBuild::text(NSUIBuild::rect("roundTxt_", &panel->transform(), {500.f, 80.f}, {0.f, 120.f}), "奖励关卡", 40);
  NSUIBuild::text(NSUIBuild::rect("Tip", &panel->transform(), {500.f, 120.f}, {0.f, 10.f}), "记住每对相同的颜色", 28);
  auto* b = root->addComponent<BoardSingleRoundStartMemory>();
  b->roundTxt_ = title;
  b->board_ = panel;
  // This button is the board's only way on, as its start() sets no timer.
  b->okButton_ = okButton(&panel->transform(), {0.f, -130.f});
  return root;
});

engine::TemplateRegistration goalTemplate(Folder + "BoardSingleRoundGoal", [](engine::Transform* parent) {
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* root = bannerRoot("BoardSingleRoundGoal", parent, "过关!", &banner);
  root->addComponent<BoardSingleRoundGoal>()->roundBG_ = banner;
  return root;
});

engine::TemplateRegistration clearAllTemplate(Folder + "BoardSingleRoundClearAll", [](engine::Transform* parent) {
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* root = bannerRoot("BoardSingleRoundClearAll", parent, "全部通关!", &banner);
  auto* b = root->addComponent<BoardSingleRoundClearAll>();
  b->roundBG_ = banner;
  engine::Button* ok = okButton(&root->transform(), {0.f, -160.f});
  // Hidden at first; start() shows it after OkDelay, so the player can't dismiss the message right
  // away.
  ok->object().setActive(false);
  b->okButton_ = ok;
  return root;
});

engine::TemplateRegistration bonusClearTemplate(Folder + "BoardSingleBonusRoundClear", [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardSingleBonusRoundClear", parent);
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {560.f, 400.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  auto line = [&](const char* name, float y) {
    return NSUIBuild::text(NSUIBuild::rect(name, &panel->transform(), {520.f, 60.f}, {0.f, y}), "", 32);
  };
  auto* b = root->addComponent<BoardSingleBonusRoundClear>();
  b->matchCountTxt_ = line("matchCountTxt_", 100.f);
  b->bonusScoreTxt_ = line("bonusScoreTxt_", 20.f);
  b->perfectTxt_ = line("perfectTxt_", -60.f);
  engine::SceneObject* fx = NSUIBuild::rect("perfectFX_", &panel->transform(), {520.f, 80.f}, {0.f, -60.f});
  NSUIBuild::image(fx, "", engine::Color{1.f, 0.85f, 0.2f, 0.35f});
  // Stays hidden unless the round turns out perfect; the last result step then switches it on.
  fx->setActive(false);
  b->perfectFX_ = fx;
  return root;
});

template <class T>
engine::TemplateRegistration plainBanner(const char* name, const char* title) {
  // The lambda keeps the two pointers, not copies of the text, so name and title must outlive the
  // registration. String literals do.
  return engine::TemplateRegistration(Folder + name, [name, title](engine::Transform* parent) {
    // No panel is handed back, because the start() of the end banners and of BoardSingleRoundOver
    // does not animate one.
    engine::SceneObject* root = bannerRoot(name, parent, title, nullptr);
    root->addComponent<T>();
    return root;
  });
}
engine::TemplateRegistration noMoveTemplate =
    plainBanner<BoardSingleRoundNoMove>("BoardSingleRoundNoMove", "没有可以移动的");
engine::TemplateRegistration timeupTemplate = plainBanner<BoardSingleRoundTimeup>("BoardSingleRoundTimeup", "时间到");
engine::TemplateRegistration overTemplate = plainBanner<BoardSingleRoundOver>("BoardSingleRoundOver", "游戏结束");
}  // namespace

// ---------------------------------------------------------------- round start

void BoardSingleRoundStart::start() {
  if (SingleCapMatchData* d = roundInPlay()) setText(roundTxt_.get(), std::to_string(d->round));
  bannerAnimation(roundBG_.get());
  // The board closes after Duration, and only then does an Arcade round get its startArcade()
  // call, followed by showHelpId(). Without a manager the banner just closes.
  after(this, Duration, [](BoardSingleRoundStart& b) {
    NSUIExtend::CCClose(&b.transform());
    SingleGameManager* gm = SingleGameManager::existing();
    if (!gm) return;
    if (gm->saveData->roundType == SingleRoundType::Arcade) gm->startArcade();
    gm->showHelpId();
  });
}

void BoardSingleRoundStartMemory::start() {
  BoardServices::playSoundEffect(Sound);
  ActivitySlide::slideIn(board_.get());
  if (engine::Button* ok = okButton_.get()) {
    // The listener checks a handle, so a click arriving after the board is destroyed does nothing.
    engine::Handle<BoardSingleRoundStartMemory> self(this);
    ok->onClick.addListener([self] {
      if (self) self->okClick();
    });
  }
}

void BoardSingleRoundStartMemory::okClick() {
  // A second click while the board is closing must not call startMemory() again.
  if (done_) return;
  done_ = true;
  if (SingleGameManager* gm = SingleGameManager::existing()) gm->startMemory();
  NSUIExtend::CCClose(&transform());
}

// ---------------------------------------------------------------- goal and run cleared

void BoardSingleRoundGoal::start() {
  bannerAnimation(roundBG_.get());
  BoardServices::playSoundEffect(Sound);
  // The board is not closed by hand, since loading the scene again replaces it. The next round
  // therefore begins only after the banner has had its Duration.
  after(this, Duration, [](BoardSingleRoundGoal&) { reloadSingleGame(); });
}

// Uses the same opening as bannerAnimation() but without the hold and fade, so the message stays
// until OK is pressed.
void BoardSingleRoundClearAll::start() {
  if (engine::SceneObject* banner = roundBG_.get()) {
    banner->transform().setLocalScale({0.f, 0.f, 0.f});
    TransformExtend::runAction(&banner->transform(),
                               std::make_shared<NSEaseExponentialOut>(std::make_shared<NSScaleTo>(1.f, 0.5f)));
  }
  BoardServices::playSoundEffect(BoardSingleRoundGoal::Sound);
  if (engine::Button* ok = okButton_.get()) {
    engine::Handle<BoardSingleRoundClearAll> self(this);
    ok->onClick.addListener([self] {
      if (self) self->okClick();
    });
  }
  // The listener is attached before the button is shown, so it works from the moment it becomes
  // visible.
  after(this, OkDelay, [](BoardSingleRoundClearAll& b) {
    if (engine::Button* ok = b.okButton_.get()) ok->object().setActive(true);
  });
}

void BoardSingleRoundClearAll::okClick() {
  // Guards against a double click, which would open BoardSingleRoundOver twice.
  if (done_) return;
  done_ = true;
  BoardServices::playSoundEffect(TapSound);
  NSUIExtend::CCClose(&transform());
  BoardServices::showBoard("BoardSingleRoundOver");
}

// ---------------------------------------------------------------- bonus round result

int BoardSingleBonusRoundClear::perfectBonus(int difficulty, int round) {
  // The division drops the remainder, so the bonus grows every third round: difficulty 2 gives
  // 20000 in rounds 1 and 2, 40000 in rounds 3 to 5 and 80000 in round 10. The product is made in
  // 64 bits so that a large one can be capped at the int maximum instead of overflowing.
  const long long bonus = static_cast<long long>(difficulty) * ((round / 3) * 10000LL + 10000LL);
  return static_cast<int>(std::min<long long>(bonus, 2147483647LL));
}

// Shows the results one after another as a single action sequence on the board: removed count
// after 1 s, round score after 2 s, the bonus of a perfect round after 3 s. The scene loads again
// 3 s after the last line, at 6 s for a perfect round and at 5 s otherwise.
void BoardSingleBonusRoundClear::start() {
  BoardServices::playSoundEffect(Sound);
  SingleGameManager* gm = SingleGameManager::existing();
  // Perfect means that no cap is left on the board. It is decided once, before the sequence is
  // built, because it determines whether the bonus step is added; without a manager it stays
  // false.
  bool perfect = false;
  if (gm) {
    perfect = true;
    gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
      // An entry whose handle is empty does not count as a remaining cap.
      if (h.get()) perfect = false;
    });
  }
  engine::Handle<BoardSingleBonusRoundClear> self(this);
  // Wraps a step so that it runs only while the board still exists; each step receives the live
  // board as its argument.
  auto step = [self](auto fn) {
    return std::make_shared<NSCallFunc>([self, fn] {
      if (BoardSingleBonusRoundClear* b = self.get()) fn(*b);
    });
  };
  Actions seq{std::make_shared<NSDelayTime>(1.f), step([](BoardSingleBonusRoundClear& b) {
                if (SingleCapMatchData* d = roundInPlay())
                  setText(b.matchCountTxt_.get(),
                          NSLocalize::localizeForCode("匹配个数:") + std::to_string(d->currentRemovedCount));
                BoardServices::playSoundEffect("Audio/get_star01");
              }),
              std::make_shared<NSDelayTime>(1.f), step([](BoardSingleBonusRoundClear& b) {
                if (SingleCapMatchData* d = roundInPlay())
                  setText(b.bonusScoreTxt_.get(),
                          NSLocalize::localizeForCode("关卡分数:") + fmt::format("{}", d->levelScore));
                BoardServices::playSoundEffect("Audio/get_star02");
              })};
  if (perfect) {
    seq.push_back(std::make_shared<NSDelayTime>(1.f));
    seq.push_back(step([](BoardSingleBonusRoundClear& b) {
      // Asked for again, since three seconds have passed since the start. Without a round, neither
      // the bonus nor its text and effect appear.
      SingleCapMatchData* d = roundInPlay();
      if (!d) return;
      const int bonus = perfectBonus(static_cast<int>(d->difficulty), d->round);
      d->score += static_cast<float>(bonus);
      GameManager* game = GameManager::current();
      if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
      // The total also goes into the run, because startGame() takes the carried score from there:
      // later Classic and Arcade rounds add it, and a continued Survival round takes the larger of
      // it and the snapshot's.
      game->currentSingleRoundData->score = d->score;
      setText(b.perfectTxt_.get(), NSLocalize::localizeForCode("完美通关:") + std::to_string(bonus));
      if (engine::SceneObject* fx = b.perfectFX_.get()) fx->setActive(true);
      BoardServices::playSoundEffect("Audio/get_star03");
    }));
  }
  seq.push_back(std::make_shared<NSDelayTime>(3.f));
  seq.push_back(step([](BoardSingleBonusRoundClear&) { reloadSingleGame(); }));
  TransformExtend::runActions(&transform(), std::move(seq));
}

// ---------------------------------------------------------------- no move, time up, over

void BoardSingleRoundEndBanner::start() {
  BoardServices::playSoundEffect(Sound);
  // The reason for the ending is shown first, and the general game over board replaces it after
  // Duration.
  after(this, Duration, [](BoardSingleRoundEndBanner& b) {
    NSUIExtend::CCClose(&b.transform());
    BoardServices::showBoard("BoardSingleRoundOver");
  });
}

const char* BoardSingleRoundOver::scoreBoardFor(bool activity) {
  return activity ? "BoardActivityChallengeRoundScore" : "BoardSingleRoundScore";
}

// Last banner of a lost or finished run: after Duration it gives way to the score board, with
// Activity runs getting their own. If there is no round in play, the ordinary score board is used.
void BoardSingleRoundOver::start() {
  BoardServices::playSoundEffect(Sound);
  after(this, Duration, [](BoardSingleRoundOver& b) {
    SingleCapMatchData* d = roundInPlay();
    const bool activity = d && d->gameMode == SingleGameMode::Activity;
    NSUIExtend::CCClose(&b.transform());
    BoardServices::showBoard(scoreBoardFor(activity), true);
  });
}
