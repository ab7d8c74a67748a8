/*
 * Lets the player pick a badge or a border from a grid and stores the choice in the player data.
 * The board opens on badges, which come from the table alone; borders first need the server's list
 * of those the player has. Either load empties context_ and shows a row per table entry, and each
 * row keeps its shared record. A tap on a row goes through choose, which saves and notifies, while
 * each row's update compares its id with the player data to show or hide its mark.
 */
#include "lobby/badge/BoardBorderBadgeSelect.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/records/Collection.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/badge/BorderBadgePictures.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardBorderBadgeSelect);
ENGINE_REGISTER_COMPONENT(BoardBorderBadgeSelectBadge);
ENGINE_REGISTER_COMPONENT(BoardBorderBadgeSelectBorder);

namespace {

// The distance between row centres. A row is 14 smaller, 116 by 116, which leaves the gap between
// neighbours.
constexpr float Cell = 130.f;
constexpr int PerRow = 4;

const engine::TemplateRegistration selectTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBorderBadgeSelect", [](engine::Transform* parent) {
      const engine::Vector2 size{640.f, 480.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardBorderBadgeSelect", parent, size, "");
      auto* board = f.root->addComponent<BoardBorderBadgeSelect>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->changeBadgeButton_ = NSUIBuild::button("changeBadgeButton_", f.panel, {160.f, 56.f}, {-90.f, 178.f},
                                                    "Images/UI/button", "徽章", 24);
      board->changeBorderButton_ = NSUIBuild::button("changeBorderButton_", f.panel, {160.f, 56.f}, {90.f, 178.f},
                                                     "Images/UI/button", "头像框", 24);
      board->context_ = NSUIBuild::rect("context_", f.panel, {560.f, 340.f}, {0.f, -30.f});
      // Called after all four buttons exist; bound_ turns the later call from start into a no-op.
      board->bindButtons();
      return f.root;
    });

// A row: the picture, the mark of the current choice over it, and (borders) the lock.
engine::SceneObject* row(const char* name, engine::Transform* parent, engine::Handle<engine::Image>& picture,
                         engine::Handle<engine::Image>& mark, engine::Handle<engine::Button>& button) {
  // The parts go back through the reference parameters, because the row component, whose type
  // differs between badges and borders, is added by the caller.
  engine::SceneObject* root = NSUIBuild::rect(name, parent, {Cell - 14.f, Cell - 14.f});
  NSUIBuild::image(root, "Images/UI/panelDark");
  button = root->addComponent<engine::Button>();
  engine::Transform* t = &root->transform();
  picture = NSUIBuild::image(NSUIBuild::rect("picture", t, {90.f, 90.f}), "");
  picture->setRaycastTarget(false);
  mark = NSUIBuild::image(NSUIBuild::fill("selectImg_", t), "Images/UI/glow", engine::Color(1.f, 0.9f, 0.3f, 0.6f));
  mark->setRaycastTarget(false);
  return root;
}

const engine::TemplateRegistration badgeRowTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBorderBadgeSelectBadge", [](engine::Transform* parent) {
      engine::Handle<engine::Image> picture, mark;
      engine::Handle<engine::Button> button;
      engine::SceneObject* root = row("BoardBorderBadgeSelectBadge", parent, picture, mark, button);
      auto* r = root->addComponent<BoardBorderBadgeSelectBadge>();
      r->badgeImg_ = picture;
      r->selectImg_ = mark;
      r->selectButton_ = button;
      r->bindButtons();
      return root;
    });

const engine::TemplateRegistration borderRowTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardBorderBadgeSelectBorder", [](engine::Transform* parent) {
      engine::Handle<engine::Image> picture, mark;
      engine::Handle<engine::Button> button;
      engine::SceneObject* root = row("BoardBorderBadgeSelectBorder", parent, picture, mark, button);
      auto* r = root->addComponent<BoardBorderBadgeSelectBorder>();
      r->borderImg_ = picture;
      r->selectImg_ = mark;
      r->selectButton_ = button;
      r->lockImg_ = NSUIBuild::image(NSUIBuild::rect("lockImg_", &root->transform(), {120.f, 120.f}), "Images/UI/mask",
                                     engine::Color(0.f, 0.f, 0.f, 0.55f));
      // The lock covers the whole row, so it must let the tap through to the button; selectClick
      // is what refuses a locked border.
      r->lockImg_->setRaycastTarget(false);
      r->bindButtons();
      return root;
    });

// Rows in a grid of PerRow columns, in table order.
void place(engine::Component* r, int index) {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&r->transform()))
    rt->setAnchoredPosition(
        {Cell * (static_cast<float>(index % PerRow) - 1.5f), 110.f - Cell * static_cast<float>(index / PerRow)});
}

// A table that cannot be read is logged and becomes an empty list, so the board still opens, just
// without rows.
template <class T>
std::vector<std::shared_ptr<T>> rows() {
  try {
    return NSEntityFactory::createBySource<T>();
  } catch (const std::exception& e) {
    engine::Log::error("BoardBorderBadgeSelect: the table {} could not be read: {}", T::staticClassInfo().name(),
                       e.what());
    return {};
  }
}

PlayerData* player() {
  // Null both when the manager is gone and when it holds no player data, so callers need a single
  // test.
  return GameManager::IsAlive() && GameManager::current()->playerData ? GameManager::current()->playerData.get()
                                                                      : nullptr;
}

// Shows `mark` exactly while `chosen` holds, switching it only when it differs.
void markWhen(engine::Image* mark, bool chosen) {
  if (mark && mark->object().activeSelf() != chosen) mark->object().setActive(chosen);
}

// Writes the choice, sends it in the background and tells the listeners.
void choose(int PlayerData::*member, int id) {
  // member picks the field, badgeId or borderId, so both row kinds share these steps. The field is
  // written before the save and the notice, so that both work with the new value.
  PlayerData* p = player();
  if (!p) return;
  AccountBoards::tap();
  p->*member = id;
  GameManager* gm = GameManager::current();
  gm->savePlayerData();
  gm->invokeEventListeners();
}

}  // namespace

void BoardBorderBadgeSelect::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(closeButton_, this, &BoardBorderBadgeSelect::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardBorderBadgeSelect::closeClick);
  LobbyBoardBuild::bind(changeBadgeButton_, this, &BoardBorderBadgeSelect::changeBadgeClick);
  LobbyBoardBuild::bind(changeBorderButton_, this, &BoardBorderBadgeSelect::changeBorderClick);
}

void BoardBorderBadgeSelect::start() {
  bindButtons();
  LoadBadge();
}

void BoardBorderBadgeSelect::LoadBadge() {
  NSUICanvas* ui = RoundScreens::canvas();
  engine::SceneObject* context = context_.get();
  if (!ui || !context) return;
  // Removes the rows of the other kind, or of an earlier load, before new ones are added.
  NSUIExtend::CCRemoveAllChildren(&context->transform());
  int index = 0;
  for (const auto& badge : rows<Badge>()) {
    if (!badge) continue;
    auto* r = ui->show<BoardBorderBadgeSelectBadge>(&context->transform());
    if (!r) continue;
    // index counts only the rows really shown, so a null entry or a row that could not be made
    // leaves no hole in the grid.
    place(r, index++);
    r->LoadData(badge);
  }
}

engine::Task BoardBorderBadgeSelect::LoadBorder() {
  // A tap while a load is under way is dropped, so two replies cannot both fill the grid.
  if (isExe) co_return;
  isExe = true;
  auto record = std::make_shared<GetPlayerBordersWrapper>();
  co_await record->sync();
  if (record->hasServerError()) co_return;
  // Looked up after the wait, since the canvas or the holder may have gone in the meantime.
  NSUICanvas* ui = RoundScreens::canvas();
  engine::SceneObject* context = context_.get();
  if (ui && context) {
    NSUIExtend::CCRemoveAllChildren(&context->transform());
    int index = 0;
    for (const auto& border : rows<Border>()) {
      if (!border) continue;
      // The rows are shared: every user of the table sees the lock state set here.
      border->lockState = BorderLockState::Locked;
      // The state is reset to Locked first because the shared record may still carry an earlier
      // one; only an id in the server's list opens it. With the list {1, 3}, border 2 stays locked
      // and border 3 becomes OK. LoadData reads the state, so this has to come before it.
      if (std::find(record->borders.begin(), record->borders.end(), border->id()) != record->borders.end())
        border->lockState = BorderLockState::OK;
      auto* r = ui->show<BoardBorderBadgeSelectBorder>(&context->transform());
      if (!r) continue;
      place(r, index++);
      r->LoadData(border);
    }
  }
  isExe = false;
}

void BoardBorderBadgeSelect::changeBadgeClick() {
  AccountBoards::tap();
  LoadBadge();
}

void BoardBorderBadgeSelect::changeBorderClick() {
  AccountBoards::tap();
  // Loading borders waits for the server and so runs as a task; the rows on display stay until the
  // reply is there.
  startTask(LoadBorder());
}

void BoardBorderBadgeSelect::closeClick() { AccountBoards::close(this); }

void BorderBadgeChoiceRow::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(selectButton_, this, &BorderBadgeChoiceRow::selectClick);
  // The mark starts hidden, and update shows it on the chosen row. hideOnBind lets a border row
  // hide its lock at the same moment.
  if (engine::Image* m = selectImg_.get()) m->object().setActive(false);
  hideOnBind();
}

void BorderBadgeChoiceRow::update() {
  // When another row is chosen, this one drops its mark at its next update without being told.
  // Without player data no row is marked.
  const PlayerData* p = player();
  markWhen(selectImg_.get(), p && isChosen(*p));
}

void BoardBorderBadgeSelectBadge::LoadData(std::shared_ptr<Badge> badge) {
  badge_ = std::move(badge);
  if (badge_) BorderBadgePictures::show<Badge>(badgeImg_.get(), badge_->id());
}

void BoardBorderBadgeSelectBadge::selectClick() {
  PlayerData* p = player();
  // Tapping the current badge again stops here, before choose, so there is no sound, save or
  // notice.
  if (!badge_ || !p || badge_->id() == p->badgeId) return;
  choose(&PlayerData::badgeId, badge_->id());
}

bool BoardBorderBadgeSelectBadge::isChosen(const PlayerData& p) const { return badge_ && badge_->id() == p.badgeId; }

void BoardBorderBadgeSelectBorder::hideOnBind() {
  if (engine::Image* l = lockImg_.get()) l->object().setActive(false);
}

void BoardBorderBadgeSelectBorder::LoadData(std::shared_ptr<Border> border) {
  border_ = std::move(border);
  if (!border_) return;
  BorderBadgePictures::show<Border>(borderImg_.get(), border_->id());
  // The lock picture is set once, from the state at this moment; a later change of the record does
  // not move it.
  if (engine::Image* l = lockImg_.get()) l->object().setActive(border_->lockState == BorderLockState::Locked);
}

void BoardBorderBadgeSelectBorder::selectClick() {
  PlayerData* p = player();
  // The lock state is read from the shared record at the time of the tap, not from the picture. As
  // with badges, the current border is left alone.
  if (!border_ || !p || border_->id() == p->borderId || border_->lockState == BorderLockState::Locked) return;
  choose(&PlayerData::borderId, border_->id());
}

bool BoardBorderBadgeSelectBorder::isChosen(const PlayerData& p) const {
  // A row without a record does not count as chosen.
  return border_ && border_->id() == p.borderId;
}
