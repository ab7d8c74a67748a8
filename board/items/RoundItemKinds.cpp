/*
 * Decides for each kind when a live item clears, and builds the object tree each kind is opened
 * from. Hits arrive in count from outside and are looked at in stepItem, except for the lock cap,
 * which watches the state of its piece instead. Component and template are registered under the
 * same class name, which lets buildRoundItemTemplate attach the right class from text alone.
 */
#include "board/items/RoundItemKinds.h"

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSGameManager.h"

ENGINE_REGISTER_COMPONENT(RoundItemIce);
ENGINE_REGISTER_COMPONENT(RoundItemLock);
ENGINE_REGISTER_COMPONENT(RoundItemLockSnow);
ENGINE_REGISTER_COMPONENT(RoundItemLockCap);
ENGINE_REGISTER_COMPONENT(RoundItemLockLayer3);

namespace {
// Ice, lock and snow: one hit clears them.
void clearOnFirstHit(RoundItemBase& item) {
  // An item already taken off the map is left alone, so it cannot count toward the goal.
  if (item.count >= 1 && item.isListed()) item.clearItem();
}

std::string picturePath(const char* name) { return std::string(NSResourcePaths::Images) + "RoundItem/" + name; }
}  // namespace

void RoundItemIce::stepItem() { clearOnFirstHit(*this); }
void RoundItemLock::stepItem() { clearOnFirstHit(*this); }
void RoundItemLockSnow::stepItem() { clearOnFirstHit(*this); }

// Here number is the count of hits needed to break the next layer, and count itself is never
// lowered. At 1 hit the text becomes "2" with picture 0 and number 2; at 2 hits the text is
// emptied with picture 1 and number 3; at 3 hits number becomes 4 and the item clears. Three hits
// at once take three frames.
void RoundItemLockLayer3::stepItem() {
  if (!isListed() || count < number) return;
  const int left = 3 - number;
  const size_t picture = left == 2 ? 0 : 1;
  if (engine::Text* t = numberTxt_.get()) t->setText(left == 2 ? "2" : "");
  if (engine::Image* img = iceImg_.get(); img && picture < sprites.size()) img->setSprite(sprites[picture]);
  number += 1;
  if (number >= 4) clearItem();
}

// Keeps the lock cap on its piece: first the map entry follows the piece's cell, then a piece that
// falls off clears the item, and otherwise the picture is moved. The entry comes first so that
// clearItem unlists the item from the cell it is really under.
void RoundItemLockCap::stepItem() {
  Cap* cap = onCap.get();
  if (!cap) {
    engine::Log::error("LockCapItem this.onCap is null");
    return;
  }
  CapMatchData* data = roundState();
  if (!data) return;
  if (!CoreGameManager::CapPositionEqual(pos, cap->pos)) {
    // Must run while posKey_ still names the old cell; with the new key set first, the old cell
    // would stay listed as locked.
    unlist();
    pos = cap->pos;
    posKey_ = pos.ToPosKey();
    if (auto* items = data->currentRoundItemDic.find(posKey_))
      items->push_back(this);
    else
      data->currentRoundItemDic.add(posKey_, {this});
  }
  if (cap->state == GameCharacterState::CapFallOff) {
    clearItem();
    return;
  }
  const engine::Vector3 at = cap->transform().localPosition();
  // The position is copied each frame from the piece itself, not from its cell, so the picture
  // also follows a piece that is between cells.
  transform().setLocalPosition({at.x, at.y, 0.f});
}

// Adds the component by name and then the parts that its kind needs. If the name does not give an
// item class, the root is destroyed before the throw, so no half-built object stays under the
// parent.
engine::SceneObject* buildRoundItemTemplate(const std::string& className, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  engine::Component* component = root->addComponent(className);
  auto* item = dynamic_cast<RoundItemBase*>(component);
  if (!item) {
    engine::SceneObject::destroyImmediate(root);
    throw std::runtime_error("buildRoundItemTemplate " + className + " is not an item class");
  }
  const bool ice = className == "RoundItemIce";
  engine::Image* picture =
      Cap::addPartImage(root, "icebg", ice ? engine::Vector2{86.f, 86.f} : engine::Vector2{80.f, 80.f}, "", true);
  auto& res = engine::Resources::shared();
  if (ice) picture->setSprite(res.loadSprite(picturePath("ice")));
  if (className == "RoundItemLock") picture->setSprite(res.loadSprite(picturePath("lock")));
  if (className == "RoundItemLockCap") picture->setSprite(res.loadSprite(picturePath("lockCap")));
  if (className == "RoundItemLockSnow") picture->setSprite(res.loadSprite(picturePath("snow")));
  item->icebg_ = picture;
  if (auto* layer3 = dynamic_cast<RoundItemLockLayer3*>(item)) {
    picture->setSprite(res.loadSprite(picturePath("lockLayer3")));
    layer3->iceImg_ = picture;
    // The order matters: stepItem shows index 0 with two layers left and index 1 after that.
    layer3->sprites = {res.loadSprite(picturePath("lockLayer3_2")), res.loadSprite(picturePath("lockLayer3_1"))};
    engine::Text* number = Cap::addPartText(root, "numberTxt", 30, true);
    number->setText("3");
    layer3->numberTxt_ = number;
  }
  return root;
}

namespace {
// Registers a builder through a constant at namespace scope. The class name is turned into text
// for both the path and the builder, so the two cannot differ; RoundItemIce gives a constant named
// RoundItemIceTemplate.
#define ROUND_ITEM_TEMPLATE(Class)                    \
  const engine::TemplateRegistration Class##Template( \
      Cap::templatePath(#Class), [](engine::Transform* p) { return buildRoundItemTemplate(#Class, p); })
ROUND_ITEM_TEMPLATE(RoundItemIce);
ROUND_ITEM_TEMPLATE(RoundItemLock);
ROUND_ITEM_TEMPLATE(RoundItemLockSnow);
ROUND_ITEM_TEMPLATE(RoundItemLockCap);
ROUND_ITEM_TEMPLATE(RoundItemLockLayer3);
}  // namespace
