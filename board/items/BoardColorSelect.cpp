/*
 * Builds the colour board and its rows, and runs the choice of a colour. LoadData filters the
 * colour table by the item's type and the caps present in the round, then shows a row for each
 * colour offered. A row's tap writes the item, the colour and useItem on the game manager; the
 * rows read that shared state back every frame to show or hide their marks. The black backdrop
 * goes away while a colour is chosen and returns when the choice is undone.
 */
#include "board/items/BoardColorSelect.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/BoardConsumeItem.h"
#include "board/items/UseItemController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardColorSelect);
ENGINE_REGISTER_COMPONENT(BoardColorSelectItem);

namespace {
constexpr float kSlideSeconds = 0.2f;
// Distance between the centres of neighbouring rows: 76 leaves a gap of 6 between rows 70 wide.
constexpr float kRowWidth = 76.f;
// The panel waits below the screen until it slides in, and rests this far from the centre.
constexpr float kPanelStartY = -1000.f;
constexpr float kPanelY = -380.f;

engine::SceneObject* buildBoard(engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardColorSelect", parent);
  auto* board = root->addComponent<BoardColorSelect>();
  engine::Transform* t = &root->transform();
  // Behind the panel, the whole screen closes the board until a colour is chosen.
  engine::Button* black = NSUIBuild::button("blackButton", t, {640.f, 1136.f}, {0.f, 0.f}, "", "");
  if (auto* img = black->object().getComponent<engine::Image>()) img->setColor({0.f, 0.f, 0.f, 0.3f});
  board->blackButton_ = black;
  // The sliding holder comes to rest at its parent's centre; the panel on it stands at the
  // bottom of the screen, over the board's lowest rows.
  engine::SceneObject* holder = NSUIBuild::rect("board", t, {640.f, 150.f});
  holder->transform().setLocalPosition({0.f, kPanelStartY, 0.f});
  board->board_ = holder;
  engine::SceneObject* panel = NSUIBuild::rect("panel", &holder->transform(), {640.f, 150.f}, {0.f, kPanelY});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::SceneObject* context = NSUIBuild::rect("context", &panel->transform(), {600.f, 100.f});
  board->context_ = context;
  board->closeButton_ =
      NSUIBuild::button("closeButton", &panel->transform(), {56.f, 56.f}, {290.f, 60.f}, "Images/UI/close", "");
  // The button handles must be filled before this call: bound_ is set the first time, so a button
  // assigned later would get no listener.
  board->bindButtons();
  return root;
}

engine::SceneObject* buildRow(engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::rect("BoardColorSelectItem", parent, {70.f, 90.f});
  auto* row = root->addComponent<BoardColorSelectItem>();
  engine::Transform* t = &root->transform();
  row->backgroundImg_ =
      NSUIBuild::image(NSUIBuild::rect("backgroundImg", t, {68.f, 68.f}, {0.f, 8.f}), "Images/UI/panelDark");
  row->selectImg_ = NSUIBuild::image(NSUIBuild::rect("selectImg", t, {76.f, 76.f}, {0.f, 8.f}), "Images/UI/glow");
  row->selectImg_->object().setActive(false);
  row->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg", t, {56.f, 56.f}, {0.f, 8.f}), "");
  row->countTxt_ = NSUIBuild::text(NSUIBuild::rect("countTxt", t, {70.f, 24.f}, {0.f, -34.f}), "", 20);
  engine::SceneObject* hit = NSUIBuild::rect("useItemButton", t, {70.f, 90.f});
  // Fully transparent, this image is there to take the taps for the whole cell; the loop below
  // stops the visible pictures from catching them first.
  NSUIBuild::image(hit, "", engine::Color(1.f, 1.f, 1.f, 0.f));
  row->useItemButton_ = hit->addComponent<engine::Button>();
  for (auto* img : root->getComponentsInChildren<engine::Image>(true))
    if (&img->object() != hit) img->setRaycastTarget(false);
  row->bindButtons();
  return root;
}

const engine::TemplateRegistration boardTemplate(std::string(NSUICanvas::BoardFolder) + "BoardColorSelect", buildBoard);
const engine::TemplateRegistration rowTemplate(std::string(NSUICanvas::BoardFolder) + "BoardColorSelectItem", buildRow);

void setShown(engine::Component* c, bool shown) {
  if (c) c->object().setActive(shown);
}
}  // namespace

// ---------------------------------------------------------------- the board

void BoardColorSelect::bindButtons() {
  // start calls this again after the builder did. Without the flag the listeners would be added
  // twice and each tap would be handled twice.
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardColorSelect> self(this);
  for (engine::Handle<engine::Button>* b : {&closeButton_, &blackButton_})
    if (engine::Button* button = b->get())
      button->onClick.addListener([self] {
        if (BoardColorSelect* me = self.get()) me->closeClick();
      });
}

void BoardColorSelect::start() {
  bindButtons();
  if (engine::SceneObject* panel = board_.get()) {
    const engine::Vector3 at = panel->transform().localPosition();
    // Only y changes: the holder moves from -1000 to 0 in 0.2 seconds, which carries the panel on
    // it to its resting height of -380.
    TransformExtend::runAction(&panel->transform(),
                               std::make_shared<NSMoveTo>(engine::Vector3{at.x, 0.f, at.z}, kSlideSeconds));
  }
}

// Call this once per board: neither rows_ nor the cells are cleared, so a second call would add
// its rows after the first ones.
void BoardColorSelect::LoadData(std::shared_ptr<ConsumeItem> item) {
  consumeItem_ = std::move(item);
  CoreGameManager* gm = CoreGameManager::existing();
  engine::SceneObject* context = context_.get();
  if (!consumeItem_ || !gm || !context) return;
  std::vector<std::shared_ptr<ConsumeItemColor>> rows;
  // A table that fails to load is logged and leaves the board without rows, instead of letting the
  // exception reach the caller.
  try {
    rows = NSEntityFactory::createBySource<ConsumeItemColor>();
  } catch (const std::exception& e) {
    engine::Log::error("BoardColorSelect::LoadData: the colour table cannot be read: {}", e.what());
    return;
  }
  const auto& present = gm->presentCapTypes;
  for (const auto& row : rows) {
    if (!row) continue;
    row->isInRound = false;
    if (row->itemType != consumeItem_->itemType) continue;
    // effectValue is read as a cap type here, so a colour counts as in the round when a cap of
    // that type is present.
    const bool inRound =
        std::find(present.begin(), present.end(), static_cast<CapType>(row->effectValue)) != present.end();
    // 205 is offered whatever the round holds, and 200 is added for the opener alone: in a round
    // without 200 the opener still gets that row, while paint does not.
    const bool offered =
        inRound || row->effectValue == 205 || (consumeItem_->itemType == ItemType::Opener && row->effectValue == 200);
    if (!offered) continue;
    row->isInRound = true;
    NSUICanvas* ui = BoardServices::ui();
    auto* cell = ui ? ui->show<BoardColorSelectItem>(&context->transform()) : nullptr;
    if (!cell) continue;
    // The rows start at x = -260 and go on at -184, -108 and so forth. rows_ counts only cells
    // that were really made, so one that fails to open leaves no hole in the line.
    cell->transform().setLocalPosition({-260.f + kRowWidth * static_cast<float>(rows_), 0.f, 0.f});
    ++rows_;
    cell->LoadData(consumeItem_, row, this);
  }
}

// Closing goes through the target layer's closeMask, not straight to closeBoard; without a manager
// or a layer the tap has no effect.
void BoardColorSelect::closeClick() {
  if (CoreGameManager* gm = CoreGameManager::existing())
    if (UseItemController* layer = gm->useItemController.get()) layer->closeMask();
}

void BoardColorSelect::closeBoard() { NSUIExtend::CCClose(&transform()); }

void BoardColorSelect::showBalckButton() { setShown(blackButton_.get(), true); }

void BoardColorSelect::closeBalckButton() { setShown(blackButton_.get(), false); }

// ---------------------------------------------------------------- a row

void BoardColorSelectItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardColorSelectItem> self(this);
  if (engine::Button* b = useItemButton_.get())
    b->onClick.addListener([self] {
      if (BoardColorSelectItem* me = self.get()) me->useItemClick();
    });
}

void BoardColorSelectItem::start() { bindButtons(); }

void BoardColorSelectItem::LoadData(std::shared_ptr<ConsumeItem> item, std::shared_ptr<ConsumeItemColor> row,
                                    BoardColorSelect* parent) {
  consumeItem_ = std::move(item);
  // The pointer itself matters: useItemClick and update compare it with the manager's chosen
  // colour to tell whether this row is the chosen one, so an equal copy would not match.
  consumeItemColor_ = std::move(row);
  parent_ = parent;
  engine::Image* img = itemImg_.get();
  // Item, colour and parent are stored before this check, so a row without a picture can still be
  // tapped.
  if (!img || !consumeItem_ || !consumeItemColor_) return;
  if (NSUICanvas* ui = BoardServices::ui())
    img->setSprite(ui->createSprite<ConsumeItemColor>(consumeItemColor_->resId));
  const ItemType t = consumeItem_->itemType;
  // Paint and opener rows are tinted with the cap colour of their effectValue; the other types
  // keep the picture's own colours.
  if (t == ItemType::Paint || t == ItemType::Opener)
    img->setColor(GameManager::rgbColorByCapColor(consumeItemColor_->effectValue));
  if (t == ItemType::Cap) img->transform().setLocalScale({0.63f, 0.63f, 1.f});
}

void BoardColorSelectItem::useItemClick() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm) return;
  gm->playSoundEffect("Audio/tap_button");
  // The tap sound has already played by now; while touches are off the choice itself is left
  // unchanged.
  if (!gm->touchEnable) return;
  BoardColorSelect* board = parent_.get();
  // A second tap on the chosen row undoes the choice. Item, colour and useItem are cleared
  // together so that no half-armed state remains, and the backdrop returns so that a tap beside
  // the panel can close the board again.
  if (gm->currentConsumeItemColor == consumeItemColor_) {
    gm->currentConsumeItem.reset();
    gm->currentConsumeItemColor.reset();
    gm->useItem = false;
    if (board) board->showBalckButton();
    return;
  }
  gm->useItem = true;
  gm->currentConsumeItem = consumeItem_;
  gm->currentConsumeItemColor = consumeItemColor_;
  if (UseItemController* layer = gm->useItemController.get()) layer->showMask();
  // The backdrop covers the whole screen, so it has to go before the next tap can reach a cap.
  if (board) board->closeBalckButton();
}

void BoardColorSelectItem::update() {
  CoreGameManager* gm = CoreGameManager::existing();
  engine::Image* mark = selectImg_.get();
  if (!gm || !mark) return;
  // The null test comes first because two empty pointers compare equal, which would light a row
  // without a colour whenever nothing is chosen.
  const bool chosen = consumeItemColor_ && gm->currentConsumeItemColor == consumeItemColor_;
  // Checking the mark's active state starts the pulse once, on the change, and not anew each
  // frame. It also puts out this row's mark when another row takes over the choice.
  if (chosen && !mark->object().activeSelf()) BoardConsumeItem::startPulse(mark);
  if (!chosen && mark->object().activeSelf()) BoardConsumeItem::stopPulse(mark);
}
