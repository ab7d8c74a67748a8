/*
 * Builds the achievement board from a registered template and fills it from one coroutine. The
 * template lambda creates the objects, stores them in the board's handles and binds the buttons;
 * start() then runs loadDatas(), which uploads locally counted progress if there is any, fetches
 * the server's records into memory and only then adds rows. That order matters because a row reads
 * its state from the player data at the moment it is loaded. No separate list of rows is kept:
 * addRow(), rowCount() and row() all work from the children of the context_ object.
 */
#include "lobby/achievements/BoardAchievement.h"

#include <memory>
#include <vector>

#include "app/GameManager.h"
#include "app/net/AchieveRoutes.h"
#include "app/net/PlayerData.h"
#include "app/progress/AchievementProgress.h"
#include "app/records/Achievements.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "framework/ui/NSUIScrollList.h"
#include "lobby/achievements/BoardAchievementItem.h"
#include "lobby/shop/ShopBoards.h"

ENGINE_REGISTER_COMPONENT(BoardAchievement);

namespace {
// A dimmed screen that closes, a panel with its title, a scrolling list of rows, the ad button and close.
engine::TemplateRegistration boardTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardAchievement", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardAchievement", parent);
      auto* board = root->addComponent<BoardAchievement>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton_ = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {680.f, 600.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      engine::SceneObject* head = NSUIBuild::rect("Head", p, {340.f, 64.f}, {0.f, 280.f});
      NSUIBuild::image(head, "Images/UI/panelTitle");
      NSUIBuild::text(NSUIBuild::fill("title", &head->transform()), "成就", 30);
      auto* close = NSUIBuild::button("closeButton_", p, {56.f, 56.f}, {315.f, 280.f}, "Images/UI/close", "");
      board->closeButton_ = close;
      // The rows stack from the top of a masked view and scroll when there are more than it shows.
      NSUIScrollList::Parts list =
          NSUIScrollList::vertical(p, {BoardAchievementItem::Width + 2.f * NSUIScrollList::BarWidth + 4.f, 430.f},
                                   {0.f, 16.f}, BoardAchievementItem::Width, "context_");
      board->context_ = list.content;
      // Under the list and clear of the panel's bottom frame.
      board->adButton_ =
          NSUIBuild::button("adButton_", p, {200.f, 50.f}, {0.f, -232.f}, "Images/UI/buttonYellow", "看广告", 24);
      // Called once closeButton_, blackButton_ and adButton_ are all set, because bindButtons()
      // does its work a single time and would not pick up a handle filled in later.
      board->bindButtons();
      return root;
    });
}  // namespace

// Runs both from the template and from start(). The bound_ flag turns the second call into a
// no-op, so that a tap does not reach its handler twice.
void BoardAchievement::bindButtons() {
  if (bound_) return;
  bound_ = true;
  ShopBoards::bind(closeButton_, this, &BoardAchievement::closeClick);
  ShopBoards::bind(blackButton_, this, &BoardAchievement::closeClick);
  ShopBoards::bind(adButton_, this, &BoardAchievement::adClick);
}

void BoardAchievement::start() {
  bindButtons();
  startTask(loadDatas());
}

void BoardAchievement::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}

void BoardAchievement::adClick() { GameManager::current()->playSoundEffect("Audio/tap_button"); }

engine::Task BoardAchievement::loadDatas() {
  // A call during a running load returns at once. The coroutine gives up control at several
  // awaits, and two interleaved runs would each append a full set of rows.
  if (isExe) co_return;
  isExe = true;
  GameManager* gm = GameManager::current();
  // With no player data or no locally counted progress there is nothing to hand over, and the load
  // goes straight to the fetch.
  if (gm->playerData && !gm->playerData->localAchieveDatas.empty()) {
    // One upload at a time: the shell's own upload sends the same deltas, so the board waits for it
    // and then walks under the same busy flag.
    auto shellFree = [gm] { return !gm->saveAchieveDataToServerDoing; };
    if (!shellFree()) co_await engine::waitUntil(shellFree);
    // The upload's result comes back through this shared object, as the awaited task itself yields
    // no value; it is read only after the await.
    auto outcome = std::make_shared<UploadOutcome>();
    engine::Task upload = AchievementProgress::upload(
        gm->playerData, gm->saveAchieveDataToServerDoing, gm,
        [](int achieveId, int progress) {
          auto r = std::make_shared<UpdateAchieveDataWrapper>();
          r->achieveId = achieveId;
          r->progress = progress;
          return r;
        },
        [gm] { gm->saveLocalAchieveData(); }, outcome);
    co_await std::move(upload);
    // A failed upload ends the load before anything is fetched, so no rows are added. The flag is
    // cleared so that loadDatas() can be run again.
    if (outcome->errorCode != 0) {
      isExe = false;
      co_return;
    }
  }

  auto record = std::make_shared<LoadAchieveDatasWrapper>();
  co_await record->sync();
  if (record->hasServerError()) co_return;
  record->syncToMemory();

  std::vector<std::shared_ptr<Achievements>> rows;
  try {
    // If the table cannot be read, the error is logged and rows stays empty; the loop then does
    // nothing and the flag is still cleared.
    rows = NSEntityFactory::createBySource<Achievements>();
  } catch (const std::exception& e) {
    engine::Log::error("BoardAchievement::loadDatas: the table Achievements could not be read: {}", e.what());
  }
  for (const auto& achievement : rows) {
    // Skipped entries go on before the frame wait, so they cost no time: 30 table rows of which 25
    // are opened take 25 frames.
    if (!achievement || achievement->openState != OpenState::Opened) continue;
    if (BoardAchievementItem* item = addRow()) item->LoadData(achievement);
    co_await engine::endOfFrame();
  }
  isExe = false;
}

// Appends one row and returns it, or null when the list, the canvas or the row itself is not
// there. The index is taken before show() because the new row becomes a child of the list and
// would be counted too: with two rows present the index is 2, the row is placed at position 2 and
// the list is told it holds 3.
BoardAchievementItem* BoardAchievement::addRow() {
  engine::SceneObject* list = context_.get();
  NSUICanvas* ui = GameManager::current()->canvas();
  if (!list || !ui) return nullptr;
  const int index = rowCount();
  auto* item = ui->show<BoardAchievementItem>(&list->transform());
  if (!item) return nullptr;
  NSUIScrollList::placeRow(item->transform(), index, BoardAchievementItem::Height);
  NSUIScrollList::setRowCount(list, index + 1, BoardAchievementItem::Height);
  return item;
}

int BoardAchievement::rowCount() const {
  engine::SceneObject* list = context_.get();
  if (!list) return 0;
  int n = 0;
  for (engine::Transform* t : list->transform().children())
    n += t->object().getComponent<BoardAchievementItem>() != nullptr;
  return n;
}

// Finds a row by its position among the row children, in child order. Children without the row
// component do not advance the count, so for row, other, row the index 1 gives the third child. A
// negative index or one past the end gives null.
BoardAchievementItem* BoardAchievement::row(int index) const {
  engine::SceneObject* list = context_.get();
  if (!list) return nullptr;
  int n = 0;
  for (engine::Transform* t : list->transform().children())
    if (auto* r = t->object().getComponent<BoardAchievementItem>())
      if (n++ == index) return r;
  return nullptr;
}
