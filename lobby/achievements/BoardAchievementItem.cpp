/*
 * Builds and drives a single achievement row. LoadData() writes the texts, gets the server's state
 * from shownState(), lets showState() arrange the lock, claim button, done mark and progress, and
 * then adds the reward icons. A tap on the claim button runs getRewardToServer(), which holds a
 * mask and the useItemDoing flag while it waits for the server, then starts the reward animations
 * and switches the row to its collected look. The two paths share accessoryList: LoadData() fills
 * it, and the claim greys the icons in it.
 */
#include "lobby/achievements/BoardAchievementItem.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/net/AchieveRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/Achievements.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "app/records/ItemGroup.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fmt/format.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/achievements/BoardAchievementItemRewardAccessory.h"
#include "lobby/shop/ShopBoards.h"

ENGINE_REGISTER_COMPONENT(BoardAchievementItem);

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);
// Centre of the reward icons' area; the first icon sits left of it, the second right.
constexpr float RewardsX = 100.f;

// Makes a text that starts empty and is filled when the row is loaded. Raycasts are off so that a
// label does not catch pointer input meant for what lies beneath it.
engine::Text* label(const char* name, engine::Transform* parent, int size, engine::Vector2 box, engine::Vector2 at,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), "", size, Ink, anchor);
  t->setRaycastTarget(false);
  return t;
}

// The icon with its lock over it, the name, text and progress, the reward icons, and on the right
// the claim button or the done mark.
engine::TemplateRegistration rowTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardAchievementItem", [](engine::Transform* parent) {
      // The body is 120 - 8 = 112 units high while the board places rows by the full Height, which
      // leaves a gap of 8 between neighbours.
      engine::SceneObject* root = NSUIBuild::rect("BoardAchievementItem", parent,
                                                  {BoardAchievementItem::Width, BoardAchievementItem::Height - 8.f});
      NSUIBuild::image(root, "Images/UI/panelTitle", engine::Color::bytes(255, 255, 255, 120))->setRaycastTarget(false);
      auto* row = root->addComponent<BoardAchievementItem>();
      engine::Transform* t = &root->transform();
      row->iconImg_ = NSUIBuild::image(NSUIBuild::rect("iconImg_", t, {80.f, 80.f}, {-250.f, 0.f}), "Images/UI/star");
      row->iconImg_->setRaycastTarget(false);
      row->lockImg_ =
          NSUIBuild::image(NSUIBuild::rect("lockImg_", t, {44.f, 44.f}, {-228.f, -22.f}), "Images/RoundInfo/lock");
      row->lockImg_->setRaycastTarget(false);
      // The texts keep left of the reward icons; a long text wraps onto a second line.
      row->nameTxt_ = label("nameTxt_", t, 26, {216.f, 36.f}, {-92.f, 34.f});
      row->memoTxt_ = label("memoTxt_", t, 18, {216.f, 44.f}, {-92.f, -2.f});
      row->progressTxt_ = label("progressTxt_", t, 18, {216.f, 26.f}, {-92.f, -38.f});
      // Up to two reward icons between the texts and the claim button.
      engine::SceneObject* rewards = NSUIBuild::rect("context_", t, {160.f, 80.f}, {RewardsX, 0.f});
      row->context_ = rewards;
      row->buyItemButton_ =
          NSUIBuild::button("buyItemButton_", t, {110.f, 56.f}, {240.f, 0.f}, "Images/UI/buttonGreen", "领取", 24);
      // The caption is found by its child name; if there is no child called Text, btnTxt_ simply
      // stays empty.
      if (engine::Transform* caption = row->buyItemButton_->transform().find("Text"))
        row->btnTxt_ = caption->object().getComponent<engine::Text>();
      row->okImg_ =
          NSUIBuild::image(NSUIBuild::rect("okImg_", t, {64.f, 64.f}, {240.f, 0.f}), "Images/RoundInfo/passed");
      row->okImg_->setRaycastTarget(false);
      // The done mark sits at the same place as the claim button, so it starts hidden and at most
      // one of the two is meant to show.
      row->okImg_->object().setActive(false);
      row->bindButtons();
      return root;
    });

// Accepts null, so callers can pass a handle's get() unchecked, and touches the object only when
// its state really changes.
void setShown(engine::Component* c, bool shown) {
  if (c && c->object().activeSelf() != shown) c->object().setActive(shown);
}
}  // namespace

void BoardAchievementItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  ShopBoards::bind(buyItemButton_, this, &BoardAchievementItem::buyItemClick);
}

// Missing player data, an absent id and a null record all give the default NotPass with progress
// 0. A negative progress is raised to 0, so a stored -3 is shown as 0.
BoardAchievementItem::Shown BoardAchievementItem::shownState(int achieveId) {
  GameManager* gm = GameManager::current();
  if (!gm->playerData) return {};
  const auto& server = gm->playerData->serverAchieveDatas;
  const auto found = server.find(achieveId);
  if (found == server.end() || !found->second) return {};
  return {found->second->completed, std::max(0, found->second->progress)};
}

// Expects to be called once per row: icons are appended to context_ and accessoryList, and neither
// is emptied here. A null achievement leaves the texts and the look as the template made them, and
// a claim then returns without asking the server.
void BoardAchievementItem::LoadData(std::shared_ptr<Achievements> row) {
  achievements_ = std::move(row);
  if (!achievements_) return;
  if (engine::Text* t = nameTxt_.get()) t->setText(achievements_->name());
  if (engine::Text* t = memoTxt_.get()) t->setText(achievements_->memo());
  const Shown shown = shownState(achievements_->id());
  // Done before the reward group is looked up, so that a row whose group is missing still shows
  // its right state.
  showState(shown);

  std::shared_ptr<ItemGroup> group;
  try {
    group = NSEntityFactory::create<ItemGroup>(achievements_->itemGroupId);
  } catch (const std::exception& e) {
    engine::Log::warning("BoardAchievementItem::LoadData: achievement {} has no reward group: {}", achievements_->id(),
                         e.what());
  }
  NSUICanvas* ui = GameManager::current()->canvas();
  engine::SceneObject* context = context_.get();
  // Without a group, a canvas or a parent for the icons the row stays usable, only with no reward
  // icons.
  if (!group || !ui || !context) return;
  int n = 0;
  for (const auto& entry : group->groupItems()) {
    if (!entry) continue;
    auto* icon = ui->show<BoardAchievementItemRewardAccessory>(&context->transform());
    if (!icon) continue;
    // The step is 72 + 8 = 80 units, so the first icon lies at x -40 and the second at 40, centred
    // in the 160 wide area. The counter rises only for icons really made, so a skipped entry
    // leaves no gap.
    icon->transform().setLocalPosition(
        {-40.f + (BoardAchievementItemRewardAccessory::Width + 8.f) * static_cast<float>(n++), 0.f, 0.f});
    icon->loadData(entry, shown.state);
    accessoryList.emplace_back(icon);
  }
}

// Maps a state to the visibility of the row's parts and the tint of its icon. The progress text is
// rewritten only when it is shown; progress 3 towards a reachParameter1 of 10 reads (3/10).
void BoardAchievementItem::showState(Shown shown) {
  struct Look {
    bool lock, white, claim, ok, progress;
  };
  // The values follow the order of the fields: lock, white, claim, ok, progress. PassedNotCollect,
  // for example, gives a white-tinted icon with the claim button and hides the lock, the done mark
  // and the progress.
  Look look{};
  switch (shown.state) {
    case RoundState::Collected: look = {false, true, false, true, false}; break;
    case RoundState::PassedNotCollect: look = {false, true, true, false, false}; break;
    case RoundState::NotPass: look = {true, false, false, false, true}; break;
    default: return;  // a state the server should not send: the layout stays as it is
  }
  setShown(lockImg_.get(), look.lock);
  if (engine::Image* icon = iconImg_.get())
    icon->setColor(look.white ? engine::Color::white() : engine::Color::black());
  setShown(buyItemButton_.get(), look.claim);
  setShown(okImg_.get(), look.ok);
  setShown(progressTxt_.get(), look.progress);
  if (look.progress)
    if (engine::Text* t = progressTxt_.get())
      t->setText(fmt::format(ProgressFormat, shown.progress, achievements_->reachParameter1));
}

void BoardAchievementItem::buyItemClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  startTask(getRewardToServer());
}

engine::Task BoardAchievementItem::getRewardToServer() {
  // A second tap while the reply is pending ends here, before another mask is opened or another
  // request is sent.
  if (useItemDoing || !achievements_) co_return;
  mask_ = ShopBoards::openMask();
  useItemDoing = true;
  auto record = std::make_shared<GetAchieveRewardWrapper>();
  record->achieveId = achievements_->id();
  co_await record->sync();
  // On a server error the mask and the flag are both released and the row is left as it was, so
  // the player can tap the claim button again.
  if (record->hasServerError()) {
    ShopBoards::closeMask(mask_);
    useItemDoing = false;
    co_return;
  }
  record->syncToMemory();
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = gm->canvas();
  engine::Transform* canvas = ui ? &ui->transform() : nullptr;
  // The animations follow the items in the server's reply, not the group that LoadData() drew the
  // icons from.
  for (const auto& item : record->outputGroupItems) {
    if (!item) continue;
    switch (item->classType) {
      case ClassType::ItemType: {
        std::shared_ptr<ConsumeItem> row;
        // A failed lookup is caught for each item, so it costs only that item's animation; the
        // remaining items and the row's switch to collected still go on.
        try {
          row = NSEntityFactory::create<ConsumeItem>(item->itemId);
        } catch (const std::exception& e) {
          engine::Log::warning("BoardAchievementItem::getRewardToServer: no consumable {}: {}", item->itemId, e.what());
        }
        if (row && row->itemType != ItemType::None) gm->playAnimatorConsumeItem(row, &transform(), item->itemNumber);
        break;
      }
      case ClassType::Diamond: gm->playAnimatorDiamond(&transform(), item->itemNumber, canvas); break;
      case ClassType::Money: gm->playAnimatorMoney(&transform(), item->itemNumber, canvas); break;
      case ClassType::Border: {
        std::shared_ptr<Border> border;
        try {
          border = NSEntityFactory::create<Border>(item->itemId);
        } catch (const std::exception& e) {
          engine::Log::warning("BoardAchievementItem::getRewardToServer: no border {}: {}", item->itemId, e.what());
        }
        if (border) gm->playAnimatorBorder(border, &transform());
        break;
      }
      // Other class types get no animation here.
      default: break;
    }
  }
  ShopBoards::closeMask(mask_);
  if (engine::Button* b = buyItemButton_.get()) b->setInteractable(false);
  // The handles are tested because an icon may have been destroyed since the row was loaded.
  for (auto& icon : accessoryList)
    if (icon) icon->setGray();
  gm->checkRedPointAchieve();
  // These calls give the parts the same visibility as the Collected case of showState(). The lock
  // and the icon tint need no change, since PassedNotCollect, the state that shows the claim
  // button, has already hidden the one and whitened the other.
  setShown(buyItemButton_.get(), false);
  setShown(okImg_.get(), true);
  setShown(progressTxt_.get(), false);
  // Cleared last, when the claim button is already disabled and hidden, so that no further tap can
  // start a second claim.
  useItemDoing = false;
}
