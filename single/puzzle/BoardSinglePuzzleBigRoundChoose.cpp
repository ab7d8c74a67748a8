/*
 * Builds the screens of a puzzle chapter's round list and fills them from the chapter's table. The
 * chooser reads the rows, shows one entry per row through the canvas, sets it in a grid and hands
 * it its row. The entry then works out its state from the number of rounds the player has passed
 * and shows its lock and stars to match. A tap on an open entry writes the round into the
 * GameManager's current single round data, which the game scene loaded next works from. The
 * templates fill the widget handles before they bind the buttons, because binding reads those
 * handles.
 */
#include "single/puzzle/BoardSinglePuzzleBigRoundChoose.h"

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "app/records/RoundChapters.h"
#include "app/records/SingleRound.h"
#include "board/BoardServices.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardSinglePuzzleBigRoundChoose);
ENGINE_REGISTER_COMPONENT(BoardSinglePuzzleBigRoundChooseRoundItem);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
constexpr const char* Tables = "Data/Tables/Single/";

void setShown(const engine::Handle<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.get()) i->object().setActive(shown);
}

// An unearned star is painted black rather than hidden, so a record always shows three stars, lit
// or dark.
void tint(const engine::Handle<engine::Image>& image, bool lit) {
  if (engine::Image* i = image.get()) i->setColor(lit ? engine::Color::white() : engine::Color::black());
}

// --- layouts ---

const std::string Folder = NSUICanvas::BoardFolder;

// The picture takes no raycasts, so it does not catch taps meant for the button it lies over.
engine::Image* picture(const char* name, engine::Transform* parent, const std::string& sprite, engine::Vector2 size,
                       engine::Vector2 at) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), sprite);
  img->setRaycastTarget(false);
  return img;
}

engine::TemplateRegistration chooserTemplate(Folder + "BoardSinglePuzzleBigRoundChoose", [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardSinglePuzzleBigRoundChoose", parent);
  auto* b = root->addComponent<BoardSinglePuzzleBigRoundChoose>();
  // The backdrop fills the whole board and is a button itself, so a tap on it closes the board
  // just as the close button does. It is built before the panel and so lies under it.
  engine::SceneObject* black = NSUIBuild::fill("BlackButton", &root->transform());
  NSUIBuild::image(black, "", engine::Color{0.f, 0.f, 0.f, 0.6f});
  b->blackButton_ = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {640.f, 480.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Transform* p = &panel->transform();
  engine::SceneObject* title = NSUIBuild::rect("TitleBar", p, {300.f, 60.f}, {0.f, 220.f});
  NSUIBuild::image(title, "Images/UI/panelTitle")->setRaycastTarget(false);
  NSUIBuild::text(title, "选择关卡", 30)->setRaycastTarget(false);
  b->closeButton_ = NSUIBuild::button("CloseButton", p, {56.f, 56.f}, {295.f, 215.f}, "Images/UI/close", "");
  // The width is 5 * 110 = 550. The 110 is CellWidth written out, so a change to the cell width
  // has to be made here too.
  b->context_ = NSUIBuild::rect("Context", p, {BoardSinglePuzzleBigRoundChoose::Columns * 110.f, 360.f}, {0.f, -20.f});
  b->bindButtons();
  return root;
});

engine::TemplateRegistration entryTemplate(
    Folder + "BoardSinglePuzzleBigRoundChooseRoundItem", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardSinglePuzzleBigRoundChooseRoundItem", parent, {96.f, 120.f});
      auto* e = root->addComponent<BoardSinglePuzzleBigRoundChooseRoundItem>();
      engine::Transform* t = &root->transform();
      e->enterGameButton_ = NSUIBuild::button("EnterGameButton", t, {90.f, 90.f}, {0.f, 12.f}, "Images/UI/hexCell", "");
      // Lock, open picture and number hang on the button, while the stars hang on the entry's root
      // below it.
      engine::Transform* b = &e->enterGameButton_->transform();
      e->unLockImg_ = picture("UnLockImg", b, "Images/UI/buttonGreen", {70.f, 70.f}, {});
      e->lockImg_ = picture("LockImg", b, "Images/RoundBig/lock", {56.f, 56.f}, {});
      e->roundTxt_ = NSUIBuild::text(NSUIBuild::rect("RoundTxt", b, {80.f, 50.f}, {}), "", 30);
      e->roundTxt_->setRaycastTarget(false);
      e->star1_ = picture("Star1", t, "Images/UI/star", {28.f, 28.f}, {-30.f, -46.f});
      e->star2_ = picture("Star2", t, "Images/UI/star", {28.f, 28.f}, {0.f, -50.f});
      e->star3_ = picture("Star3", t, "Images/UI/star", {28.f, 28.f}, {30.f, -46.f});
      e->bindButtons();
      return root;
    });

}  // namespace

// ---------------------------------------------------------------- entry

void BoardSinglePuzzleBigRoundChooseRoundItem::bindButtons() {
  // Binding twice would add a second listener, and one tap would then run the handler twice.
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(enterGameButton_, this, &BoardSinglePuzzleBigRoundChooseRoundItem::enterGameClick);
}

// With 4 rounds passed, rounds 1 to 4 are Passed, 5 is Next and 6 onwards are Locked. A player who
// has passed none gets round 1 as Next, but without player data even round 1 is Locked.
BoardSinglePuzzleBigRoundChooseRoundItem::State BoardSinglePuzzleBigRoundChooseRoundItem::stateFor(int n,
                                                                                                   bool hasPlayer,
                                                                                                   int puzzleRound) {
  if (!hasPlayer) return State::Locked;
  if (puzzleRound >= n) return State::Passed;
  if (n == puzzleRound + 1) return State::Next;
  return State::Locked;
}

void BoardSinglePuzzleBigRoundChooseRoundItem::LoadData(std::shared_ptr<SingleRound> row) {
  puzzleRound_ = std::move(row);
  // The old record is dropped first, so an entry loaded again with another row cannot keep the
  // stars of the former one. A null row ends here and leaves the widgets as they were.
  roundData.reset();
  if (!puzzleRound_) return;
  const int n = puzzleRound_->id();
  if (engine::Text* t = roundTxt_.get()) t->setText(std::to_string(n));
  const auto& player = GameManager::current()->playerData;
  // A player without a puzzle round passed (or without the member in the reply) has passed none.
  const int passed = player && player->puzzleRound > 0 ? player->puzzleRound : 0;
  state_ = stateFor(n, player != nullptr, passed);
  setShown(unLockImg_, state_ != State::Locked);
  setShown(lockImg_, state_ == State::Locked);
  std::shared_ptr<RoundData> record;
  // Only a passed round looks for a record. A missing map entry and one holding a null pointer
  // both count as no record, and the stars are then hidden altogether.
  if (player && state_ == State::Passed) {
    auto it = player->puzzleRoundDatas.find(n);
    if (it != player->puzzleRoundDatas.end()) record = it->second;
  }
  setShown(star1_, record != nullptr);
  setShown(star2_, record != nullptr);
  setShown(star3_, record != nullptr);
  if (!record) return;
  roundData = record;
  // A record with 2 stars gives two white stars and a black third.
  const int star = roundData->star;
  tint(star1_, star >= 1);
  tint(star2_, star >= 2);
  tint(star3_, star >= 3);
}

void BoardSinglePuzzleBigRoundChooseRoundItem::enterGameClick() {
  // Only open rounds start: a locked one would raise the rounds passed past rounds never played.
  if (state_ == State::Locked || !puzzleRound_) return;
  BoardServices::playSoundEffect(TapSound);
  GameManager* game = GameManager::current();
  // An existing data object is reused, so whatever is not set below keeps its value from the run
  // before. The fields are written before the scene load, which has to find them in place.
  if (!game->currentSingleRoundData) game->currentSingleRoundData = std::make_shared<SingleRoundData>();
  SingleRoundData& run = *game->currentSingleRoundData;
  run.round = puzzleRound_->id();
  run.roundType = SingleRoundType::Puzzle;
  run.difficulty = SingleRoundDifficulty::Easy;
  run.gameMode = SingleGameMode::Single;
  game->isLoadingSingleData = false;
  game->LoadSceneLevel(NSSceneType::SingleGame);
}

// ---------------------------------------------------------------- chooser

void BoardSinglePuzzleBigRoundChoose::bindButtons() {
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(closeButton_, this, &BoardSinglePuzzleBigRoundChoose::closeClick);
  NSButtonBind::onTap(blackButton_, this, &BoardSinglePuzzleBigRoundChoose::closeClick);
}

// Adds entries without removing earlier ones, so it expects an empty list.
void BoardSinglePuzzleBigRoundChoose::LoadData(std::shared_ptr<PuzzleRoundBig> chapter) {
  puzzleRoundBig_ = std::move(chapter);
  if (!puzzleRoundBig_) return;
  std::vector<std::shared_ptr<SingleRound>> rows;
  const std::string path = Tables + puzzleRoundBig_->roundPath;
  // The table is read before any entry is shown, so a failed read leaves no half-filled list.
  try {
    rows = NSEntityFactory::createBySource<SingleRound>(path);
  } catch (const std::exception& e) {
    engine::Log::error("BoardSinglePuzzleBigRoundChoose::LoadData: {}", e.what());
    return;
  }
  NSUICanvas* ui = BoardServices::ui();
  engine::SceneObject* list = context_.get();
  if (!ui || !list) return;
  // Centres the columns on the list: -(5 - 1) * 110 / 2 = -220, which puts them at x = -220, -110,
  // 0, 110 and 220.
  const float left = -(Columns - 1) * CellWidth / 2.f;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* item = ui->show<BoardSinglePuzzleBigRoundChooseRoundItem>(&list->transform());
    if (!item) continue;
    const int column = static_cast<int>(i) % Columns;
    const int line = static_cast<int>(i) / Columns;
    item->transform().setLocalPosition(
        {left + static_cast<float>(column) * CellWidth, 110.f - static_cast<float>(line) * CellHeight, 0.f});
    item->LoadData(rows[i]);
  }
}

int BoardSinglePuzzleBigRoundChoose::entryCount() const {
  engine::SceneObject* list = context_.get();
  return list ? static_cast<int>(list->transform().childCount()) : 0;
}

// The index counts the list's children, not the table's rows, so the two differ once a row was
// skipped in LoadData. An index out of range or a missing list gives null.
BoardSinglePuzzleBigRoundChooseRoundItem* BoardSinglePuzzleBigRoundChoose::entry(int index) const {
  engine::SceneObject* list = context_.get();
  if (!list || index < 0 || index >= entryCount()) return nullptr;
  return list->transform().child(index)->object().getComponent<BoardSinglePuzzleBigRoundChooseRoundItem>();
}

void BoardSinglePuzzleBigRoundChoose::closeClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUIExtend::CCClose(&transform());
}
