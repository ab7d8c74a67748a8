/*
 * Builds two single-player lobby boards and handles their buttons. The first offers to continue a
 * saved run or start a new one; a new game slides it out and opens the second, which asks for the
 * difficulty. Continue and a difficulty button both end by filling the run hand-over held by
 * GameManager, setting isLoadingSingleData and loading the game scene. The kind of run travels
 * through LoadData from board to board and must be set before a button is used.
 */
#include "single/community/SingleLobbyBoards.h"

#include <memory>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "board/BoardServices.h"
#include "engine/core/Device.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivitySlide.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundNewOrOld);
ENGINE_REGISTER_COMPONENT(BoardSingleModelDifficulty);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
// The panels' own ink: dark brown on their cream.
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

// Connects a button to a board method through a handle, so a click that comes after the board is
// gone does nothing. A null button is skipped, which leaves a layout without that button usable.
template <class B>
void bind(engine::Button* button, B* board, void (B::*fn)()) {
  if (!button) return;
  engine::Handle<B> self(board);
  button->onClick.addListener([self, fn] {
    if (B* b = self.get()) (b->*fn)();
  });
}

// Returns the one hand-over record, making it on first use. An existing record is reused as it is,
// so fields the caller does not write keep their earlier values.
SingleRoundData& handOver() {
  GameManager* game = GameManager::current();
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  return *game->currentSingleRoundData;
}

// --- layouts: a dark backdrop over the lobby and a panel that slides in from above ---

struct Frame {
  engine::SceneObject* root;
  engine::SceneObject* panel;
  engine::Button* black;
  engine::Button* close;
};

Frame frame(const char* name, engine::Transform* parent, const char* title) {
  Frame f{};
  f.root = NSUIBuild::fill(name, parent);
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", &f.root->transform());
  NSUIBuild::image(black, "", engine::Color{0.f, 0.f, 0.f, 0.6f});
  f.black = black->addComponent<engine::Button>();
  // The panel comes to rest at local y 220: its holder stands that far below the centre, so that the
  // panel rests in the middle of the screen.
  engine::SceneObject* holder = NSUIBuild::rect("boardHolder", &f.root->transform(), {520.f, 460.f}, {0.f, -220.f});
  f.panel = NSUIBuild::rect("board_", &holder->transform(), {520.f, 460.f});
  // The panel waits one screen height above its resting place, out of view until start() slides it
  // in.
  f.panel->transform().setLocalPosition({0.f, static_cast<float>(engine::Device::screenHeight()), 0.f});
  NSUIBuild::image(f.panel, "Images/UI/panel");
  NSUIBuild::text(NSUIBuild::rect("Title", &f.panel->transform(), {400.f, 70.f}, {0.f, 170.f}), title, 36, Ink);
  f.close = NSUIBuild::button("closeButton_", &f.panel->transform(), {64.f, 64.f}, {245.f, 215.f}, "Images/UI/button",
                              "X", 28);
  return f;
}

// Must stay above the two registrations: statics in one source file are initialised from top to
// bottom, and both build their path from it.
const std::string Folder = NSUICanvas::BoardFolder;

engine::TemplateRegistration newOrOldTemplate(Folder + "BoardSingleRoundNewOrOld", [](engine::Transform* parent) {
  Frame f = frame("BoardSingleRoundNewOrOld", parent, "继续上次的游戏?");
  auto* b = f.root->addComponent<BoardSingleRoundNewOrOld>();
  b->board_ = f.panel;
  b->blackButton_ = f.black;
  b->closeButton_ = f.close;
  b->continueButton_ = NSUIBuild::button("continueButton_", &f.panel->transform(), {300.f, 80.f}, {0.f, 40.f},
                                         "Images/UI/button", "继续游戏");
  b->newGameButton_ = NSUIBuild::button("newGameButton_", &f.panel->transform(), {300.f, 80.f}, {0.f, -80.f},
                                        "Images/UI/button", "新游戏");
  return f.root;
});

engine::TemplateRegistration difficultyTemplate(Folder + "BoardSingleModelDifficulty", [](engine::Transform* parent) {
  Frame f = frame("BoardSingleModelDifficulty", parent, "选择难度");
  auto* b = f.root->addComponent<BoardSingleModelDifficulty>();
  b->board_ = f.panel;
  b->blackButton_ = f.black;
  b->closeButton_ = f.close;
  engine::Transform* p = &f.panel->transform();
  b->easyButton_ = NSUIBuild::button("easyButton_", p, {300.f, 80.f}, {0.f, 60.f}, "Images/UI/button", "简单");
  b->mediumButton_ = NSUIBuild::button("mediumButton_", p, {300.f, 80.f}, {0.f, -40.f}, "Images/UI/button", "中等");
  b->hardButton_ = NSUIBuild::button("hardButton_", p, {300.f, 80.f}, {0.f, -140.f}, "Images/UI/button", "困难");
  return f.root;
});
}  // namespace

// ---------------------------------------------------------------- continue or new

// The buttons are bound on the first frame: the layout fills the fields after the board is made.
void BoardSingleRoundNewOrOld::start() {
  bind(closeButton_.get(), this, &BoardSingleRoundNewOrOld::closeClick);
  // A tap on the dark backdrop counts as a close, the same as the X button.
  bind(blackButton_.get(), this, &BoardSingleRoundNewOrOld::closeClick);
  bind(continueButton_.get(), this, &BoardSingleRoundNewOrOld::continueClick);
  bind(newGameButton_.get(), this, &BoardSingleRoundNewOrOld::newGameClick);
  ActivitySlide::slideIn(board_.get());
}

void BoardSingleRoundNewOrOld::continueClick() {
  if (isExe) return;
  // The flag is never cleared here, as the scene change takes the board away; a second tap before
  // that must not load the scene twice.
  isExe = true;
  BoardServices::playSoundEffect(TapSound);
  SingleRoundData& run = handOver();
  // Just the kind and the mode are written. Round and difficulty stay as they were in the
  // hand-over, unlike in doClick, which sets all four.
  run.roundType = singleRoundType_;
  run.gameMode = SingleGameMode::Single;
  GameManager* game = GameManager::current();
  // Marks this load as a resumed run; the flag has to be set before the scene load is asked for,
  // and the new-game path sets it to false.
  game->isLoadingSingleData = true;
  game->LoadSceneLevel(NSSceneType::SingleGame);
}

void BoardSingleRoundNewOrOld::newGameClick() {
  if (isClose) return;
  // Shared with closeClick, so whichever of the two comes first decides whether the difficulty
  // board follows.
  isClose = true;
  BoardServices::playSoundEffect(TapSound);
  GameManager* game = GameManager::current();
  game->isLoadingSingleData = false;
  // The saved run is cleared at once, before a difficulty is chosen, so backing out of the next
  // board does not bring it back.
  game->clearSingleRoundData(singleRoundType_, SingleGameMode::Single);
  doClose(true);
}

void BoardSingleRoundNewOrOld::closeClick() {
  if (isClose) return;
  isClose = true;
  doClose(false);
}

// Slides the panel out and, once that has ended, closes the board and, if isShow is set, opens the
// difficulty board for the same kind.
void BoardSingleRoundNewOrOld::doClose(bool isShow) {
  engine::Handle<BoardSingleRoundNewOrOld> self(this);
  // Copied now because the board may be gone when the slide ends; the callback then still knows
  // which kind to pass on.
  const SingleRoundType type = singleRoundType_;
  ActivitySlide::slideOut(board_.get(), [self, isShow, type] {
    if (BoardSingleRoundNewOrOld* b = self.get()) NSUIExtend::CCClose(&b->transform());
    // A plain close ends here, back in the lobby; only newGameClick passes true.
    if (!isShow) return;
    if (NSUICanvas* ui = GameManager::current()->canvas())
      if (auto* next = ui->show<BoardSingleModelDifficulty>()) next->LoadData(type);
  });
}

// ---------------------------------------------------------------- difficulty

void BoardSingleModelDifficulty::start() {
  bind(closeButton_.get(), this, &BoardSingleModelDifficulty::closeClick);
  bind(blackButton_.get(), this, &BoardSingleModelDifficulty::closeClick);
  bind(easyButton_.get(), this, &BoardSingleModelDifficulty::easyClick);
  bind(mediumButton_.get(), this, &BoardSingleModelDifficulty::mediumClick);
  bind(hardButton_.get(), this, &BoardSingleModelDifficulty::hardClick);
  ActivitySlide::slideIn(board_.get());
}

// Starts a fresh run: a tap on the hard button hands over round 1, Hard, the kind given by
// LoadData and mode Single. Nothing of an earlier hand-over is left in these four fields.
void BoardSingleModelDifficulty::doClick(SingleRoundDifficulty difficulty) {
  BoardServices::playSoundEffect(TapSound);
  SingleRoundData& run = handOver();
  run.round = 1;
  run.roundType = singleRoundType_;
  run.difficulty = difficulty;
  run.gameMode = SingleGameMode::Single;
  GameManager* game = GameManager::current();
  // Cleared here as well, since this board can also be opened straight from the lobby, without
  // passing through newGameClick.
  game->isLoadingSingleData = false;
  game->LoadSceneLevel(NSSceneType::SingleGame);
}

// Nothing has been handed over at this point, so closing leaves the current run data untouched.
void BoardSingleModelDifficulty::closeClick() { ActivitySlide::slideOutAndClose(*this, board_.get(), isClose); }
