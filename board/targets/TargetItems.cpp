/*
 * Builds the target cells of the HUD, registers each under its class name and supplies the values
 * they poll. A TargetItem reads the count left for one cap kind straight from currentTargetDic,
 * whereas the other cells report a running counter that is taken off the round's goal. Taps on the
 * picture or the info button lead to infoClick, which opens a help board. A cell stays idle after
 * it is built until its LoadData runs.
 */
#include "board/targets/TargetItems.h"

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(TargetItem);
ENGINE_REGISTER_COMPONENT(ClassicTargetItem);
ENGINE_REGISTER_COMPONENT(CollectCoinTargetItem);
ENGINE_REGISTER_COMPONENT(IceTargetItem);
ENGINE_REGISTER_COMPONENT(LockTargetItem);
ENGINE_REGISTER_COMPONENT(LockCapTargetItem);
ENGINE_REGISTER_COMPONENT(LockLayer3TargetItem);

namespace {
// Both pointers are followed untested, so a cell may read its value only while a CoreGameManager
// is current.
CapMatchData& roundState() { return *CoreGameManager::current()->saveData; }

// Call it after addButtons has filled the two handles, since an unset button is passed over and
// would stay without a listener. The listener holds a handle, so a tap that comes after the cell
// is gone does nothing.
template <class Cell>
void bindInfo(Cell* cell) {
  engine::Handle<Cell> self(cell);
  auto tap = [self] {
    if (Cell* c = self.get()) c->infoClick();
  };
  if (cell->capButton_) cell->capButton_->onClick.addListener(tap);
  if (cell->infoButton_) cell->infoButton_->onClick.addListener(tap);
}

engine::SceneObject* buildTargetItem(engine::Transform* parent) {
  TargetCell* base = nullptr;
  engine::SceneObject* root = TargetCell::buildBase("TargetItem", parent, base);
  // The cast is unchecked: the name given to buildBase and the type here must be the same class.
  // buildItemCell has the same rule for its className and Cell.
  auto* cell = static_cast<TargetItem*>(base);
  auto* paintObj = engine::SceneObject::create("paintImg", &root->transform());
  auto* paint = paintObj->addComponent<engine::Image>();
  paint->rectTransform().setSizeDelta({24.f, 24.f});
  paint->transform().setLocalPosition({-26.f, 36.f, 0.f});
  paint->setRaycastTarget(false);
  paint->setSprite(engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + "Target/paint"));
  paintObj->setActive(false);
  cell->paintImg_ = paint;
  TargetCell::addButtons(root, cell->capButton_, cell->infoButton_);
  // Hidden until LoadData knows the cap kind; the listener is bound all the same, so showing the
  // button is enough later.
  cell->infoButton_->object().setActive(false);
  bindInfo(cell);
  return root;
}

// This cell has no buttons and so no help board; its picture is fixed here.
engine::SceneObject* buildClassicTargetItem(engine::Transform* parent) {
  TargetCell* base = nullptr;
  engine::SceneObject* root = TargetCell::buildBase("ClassicTargetItem", parent, base);
  base->CapImg_->setSprite(engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + "Cap/Cap100"));
  return root;
}

// The item and coin cells show a fixed picture and open their help from the picture or the info button.
template <class Cell>
engine::SceneObject* buildItemCell(const char* className, const char* picture, engine::Transform* parent) {
  TargetCell* base = nullptr;
  engine::SceneObject* root = TargetCell::buildBase(className, parent, base);
  auto* cell = static_cast<Cell*>(base);
  cell->CapImg_->setSprite(engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + picture));
  TargetCell::addButtons(root, cell->capButton_, cell->infoButton_);
  bindInfo(cell);
  return root;
}

// Makes one registration object per class, named after it, with the path taken from the class name
// as text. A renamed class therefore changes its template path too.
#define TARGET_TEMPLATE(Class, Builder) \
  const engine::TemplateRegistration Class##Template(Cap::templatePath(#Class), Builder)

TARGET_TEMPLATE(TargetItem, buildTargetItem);
TARGET_TEMPLATE(ClassicTargetItem, buildClassicTargetItem);
// A registered builder is handed only the parent, so the lambda supplies the class name and the
// picture.
TARGET_TEMPLATE(CollectCoinTargetItem, [](engine::Transform* p) {
  return buildItemCell<CollectCoinTargetItem>("CollectCoinTargetItem", "Cap/coin", p);
});
TARGET_TEMPLATE(IceTargetItem,
                [](engine::Transform* p) { return buildItemCell<IceTargetItem>("IceTargetItem", "Target/ice", p); });
TARGET_TEMPLATE(LockTargetItem,
                [](engine::Transform* p) { return buildItemCell<LockTargetItem>("LockTargetItem", "Target/lock", p); });
TARGET_TEMPLATE(LockCapTargetItem, [](engine::Transform* p) {
  return buildItemCell<LockCapTargetItem>("LockCapTargetItem", "Target/lockCap", p);
});
TARGET_TEMPLATE(LockLayer3TargetItem, [](engine::Transform* p) {
  return buildItemCell<LockLayer3TargetItem>("LockLayer3TargetItem", "Target/lockLayer3", p);
});

#undef TARGET_TEMPLATE
}  // namespace

// ---------------------------------------------------------------- TargetItem

void TargetItem::LoadData(int capType) {
  capType_ = capType;
  if (CapImg_) {
    NSUICanvas* ui = BoardServices::ui();
    // Without a board UI the picture is loaded directly by number: kind 201 loads Cap/Cap201.
    CapImg_->setSprite(ui ? ui->createSprite<Cap>(capType)
                          : engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + "Cap/Cap" +
                                                                   std::to_string(capType)));
  }
  // Kinds 210 to 212 have a help board as well, but it opens from the picture alone.
  if (infoButton_) infoButton_->object().setActive(capType >= 201 && capType <= 209);
  if (paintImg_ && capType == static_cast<int>(CapType::BlackStar)) paintImg_->object().setActive(true);
  // Set last, once the kind is known; from here lateUpdate refreshes the cell after each frame.
  startUpdate = true;
}

std::optional<int> TargetItem::currentValue() const {
  // Kind 0 stands for a cell not loaded yet. It and a kind missing from the dictionary both give
  // none, and the refresh then leaves the text as it is, so a missing goal is not taken for a
  // finished one.
  if (capType_ == 0) return std::nullopt;
  const int* left = roundState().currentTargetDic.find(capType_);
  if (!left) return std::nullopt;
  return *left;
}

// A kind outside 201 to 212 gets an empty name, which infoClick takes as nothing to open.
std::string TargetItem::helpBoardOf(int capType) {
  switch (capType) {
    case 201: return "BoardHelpGrey201";
    case 202: return "BoardHelpBlackHacker202";
    case 203: return "BoardHelpBlackStar203";
    case 204: return "BoardHelpGrey2Grey204";
    case 205: return "BoardHelpBlack2Black205";
    case 206: return "BoardHelpBlack2Lock206";
    case 207: return "BoardHelpBlack2LockCap207";
    case 208: return "BoardHelpBlack2LockLayer208";
    case 209: return "BoardHelpBlack2LockSnow209";
    case 210: return "BoardHelpSixBomb210";
    case 211: return "BoardHelpFiveRocket211";
    case 212: return "BoardHelpFourAtomic212";
    default: return {};
  }
}

void TargetItem::infoClick() {
  const std::string board = helpBoardOf(capType_);
  if (!board.empty()) BoardServices::showBoard(board);
}

// ---------------------------------------------------------------- the counting cells

int ClassicTargetItem::reached() const { return roundState().currentRemovedCount; }

// Counts upwards: GoalTargetCell subtracts it from the goal, so with a goal of 20 and a count of 5
// the cell shows 15.
int ItemTargetCell::reached() const { return roundState().currentTargetCount; }

// Opens the board unconditionally, unlike TargetItem, so helpBoard has to name one for each cell
// class that uses this.
void ItemTargetCell::infoClick() { BoardServices::showBoard(helpBoard()); }
