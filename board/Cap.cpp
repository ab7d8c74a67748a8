#include "board/Cap.h"

#include <cmath>

#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/CapShadow.h"
#include "board/core/BonusBadges.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUICanvas.h"

#include "app/net/ItemRoutes.h"
#include "app/records/ConsumeItems.h"
#include "board/items/BoardConsumeItem.h"
#include "board/items/UseItemController.h"
#include "framework/ui/BoardMaskUseItem.h"

namespace {
void setShown(const engine::Handle<engine::Image>& img, bool shown) {
  if (img) img->object().setActive(shown);
}
bool carriesBonus(const Cap& c) { return c.bonusType != CapBonusType::None; }
}  // namespace

// ---------------------------------------------------------------- naming and set-up

std::string Cap::nameFor(CapPosition p, CapColor c) {
  return std::to_string(p.x) + "_" + std::to_string(p.y) + ":" + NSEnumName(c);
}

void Cap::setCapTypeAndColor(CapType t, CapColor c) {
  type = t;
  surfaceColor = c;
}

void Cap::setCapPosition(CapPosition p) {
  pos = p;
  object().setName(nameFor(pos, surfaceColor));
}

void Cap::setCapShadow(CapShadow* shadow) {
  capShadow = shadow;
  object().setName(nameFor(pos, surfaceColor));
  if (shadow) shadow->object().setName(object().name());
  setShown(shadowImg_, false);
}

void Cap::refreshData() { object().setName(nameFor(pos, surfaceColor)); }

void Cap::LoadData(CapType t, CapColor c, CapPosition p, CapShadow* shadow) {
  setCapTypeAndColor(t, c);
  pos = p;
  setCapShadow(shadow);
}

Cap* Cap::changeColorAndReturnNewCap(CapColor color) {
  CoreGameManager* gm = CoreGameManager::current();
  const std::string className = "Cap" + std::to_string(static_cast<int>(color));
  engine::Transform* layer = gm->capsLayer() ? &gm->capsLayer()->transform() : nullptr;
  NSUICanvas* ui = BoardServices::ui();
  Cap* next = ui ? dynamic_cast<Cap*>(ui->show(className, layer)) : nullptr;
  if (!next) {
    engine::Log::error("Cap::changeColorAndReturnNewCap: no piece class {}", className);
    return nullptr;
  }
  next->setCapTypeAndColor(static_cast<CapType>(static_cast<int>(color)), color);
  CapShadow* shadow = capShadow.get();
  next->setCapShadow(shadow);
  if (shadow) shadow->setCap(next);
  next->bonusType = bonusType;
  next->pos = pos;
  next->indexChar = indexChar;
  next->transform().setLocalPosition(gm->glPositionByCapPosition(pos));
  gm->addSafeDic(pos, next);
  next->refreshData();
  capShadow.reset();
  return next;
}

void Cap::closeClick() {
  isEnableClick = false;
  for (auto* img : object().getComponentsInChildren<engine::Image>(true)) img->setRaycastTarget(false);
  if (CapShadow* s = capShadow.get()) s->closeClick();
}

bool Cap::isSpecialGrey() const { return type == CapType::Grey || type == CapType::Grey2Grey; }

bool Cap::isSpecialBlack() const {
  const int t = static_cast<int>(type);
  return t >= 205 && t <= 212;
}

// ---------------------------------------------------------------- the tap

void Cap::selectClick() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!isEnableClick) {
    engine::Log::error("selectClick is not enable {}", pos.ToPosKey());
    return;
  }
  if (!gm->touchEnable) return;
  if (gm->saveData->checkRoundItem(pos.ToPosKey())) {
    gm->playSoundEffect("Audio/wrong");
    return;
  }
  if (gm->useItem && gm->currentConsumeItem) {
    const int itemType = static_cast<int>(gm->currentConsumeItem->itemType);
    if ((itemType >= 300 && itemType <= 306) || itemType == 5) {
      gm->useItem = false;
      if (itemType >= 300 && itemType <= 303) {
        startTask(useItemToServer(static_cast<CapType>(itemType),
                                  static_cast<CapColor>(gm->currentConsumeItem->effectValue), pos, false));
        return;
      }
      if (!gm->currentConsumeItemColor) {
        gm->playSoundEffect("Audio/wrong");
        return;
      }
      const int colour = gm->currentConsumeItemColor->effectValue;
      if (itemType == 5)
        startTask(useItemToServer(static_cast<CapType>(colour), static_cast<CapColor>(colour), pos, true));
      else
        startTask(useItemToServer(static_cast<CapType>(itemType), static_cast<CapColor>(colour), pos, false));
      return;
    }
  }
  if (gm->isMemoryRound()) {
    gm->flipCap(this);
    return;
  }
  Cap* selected = gm->currentSelectCap.get();
  if (selected == this) {
    gm->currentSelectCap.reset();
  } else if (selected) {
    if (gm->twoCapsDirection(selected, this) == CapDirection::UNKOWN)
      gm->currentSelectCap = this;
    else
      gm->swapCapPos(selected, this, true);
  } else {
    gm->currentSelectCap = this;
  }
  gm->tellPetsOnCell(pos);
}

engine::Task Cap::useItemToServer(CapType capType, CapColor capColor, CapPosition capPos, bool isCap) {
  CoreGameManager* gm = CoreGameManager::current();
  std::shared_ptr<ConsumeItem> item = gm->currentConsumeItem;
  if (useItemDoing || !item) co_return;
  engine::Handle<BoardMaskUseItem> mask = BoardConsumeItem::openBusyMask();
  useItemDoing = true;
  auto record = std::make_shared<UseItemWrapper>();
  record->itemId = item->id();
  record->classType = ClassType::ItemType;
  engine::Handle<Cap> self(this);
  co_await record->sync();
  // The piece is replaced below: from here on it may be gone, the board controller stays.
  if (!record->hasServerError()) {
    record->syncToMemory();
    if (Cap* tapped = gm->capAt(capPos)) gm->replaceCapWithType(tapped, capType, capColor);
    item->count -= 1;
    item->currentNumber -= 1;
    gm->currentConsumeItem.reset();
    gm->currentConsumeItemColor.reset();
    if (isCap) {
      if (Cap* placed = gm->capAt(capPos)) gm->checkSameCap(placed);
      BoardServices::achieveByKey(32);
    }
    if (UseItemController* layer = gm->useItemController.get()) layer->closeMask();
    gm->saveGame();
  }
  BoardConsumeItem::closeBusyMask(mask);
  if (Cap* me = self.get()) me->useItemDoing = false;
}

// ---------------------------------------------------------------- per frame

void Cap::update() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm || gm->isMemoryRound() || !selectImg_) return;
  const bool selected = gm->currentSelectCap.get() == this;
  if (selectImg_->object().activeSelf() != selected) selectImg_->object().setActive(selected);
}

void Cap::showAnimationFrame(int spriteIndex) {
  if (!CapImg_ || spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= sprites.size()) return;
  CapImg_->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

// ---------------------------------------------------------------- animations

void Cap::hintAnimation() {
  if (!CapImg_) return;
  engine::Transform* face = &CapImg_->transform();
  TransformExtend::stopAllAction(face);
  auto once = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSTintTo>(engine::Color{0.4f, 0.4f, 0.4f, 1.f}, 0.2f),
                                         std::make_shared<NSTintTo>(engine::Color{1.f, 1.f, 1.f, 1.f}, 0.2f)});
  TransformExtend::runAction(face, std::make_shared<NSRepeat>(once, 2));
}

void Cap::playSoundOnFlipStart() { CoreGameManager::current()->playSoundEffect("Audio/flip"); }

void Cap::playFlipActionWithSoundAndDisplayBonus(bool isPlaySound, bool isDisplayBonus) {
  if (isExePlayFlipAction) return;
  isExePlayFlipAction = true;
  stopChildStarAnimations();
  if (isPlaySound) playSoundOnFlipStart();
  startAnimation(GameCharacterState::CapFlip);
  if (CapShadow* s = capShadow.get()) s->startAnimation(GameCharacterState::CapFlip);
  if (!isDisplayBonus) return;
  engine::Handle<Cap> self(this);
  TransformExtend::runActions(&transform(), {std::make_shared<NSDelayTime>(0.35f), std::make_shared<NSCallFunc>([self] {
                                               if (Cap* c = self.get()) c->displayBonus();
                                             })});
}

// ---------------------------------------------------------------- bonus badges

void Cap::setupBonus() {
  switch (bonusType) {
    case CapBonusType::None: return;
    case CapBonusType::Coin: setShown(coin_, true); return;
    case CapBonusType::Letter: {
      if (!highlight_) return;
      setShown(highlight_, true);
      boardcore::pulseLetterHighlight(highlight_->transform());
      return;
    }
    default: {
      if (!star_) return;
      setShown(star_, true);
      boardcore::sparkleBonusStar(star_->transform());
      return;
    }
  }
}

void Cap::stopChildStarAnimations() {
  if (!carriesBonus(*this)) return;
  if (highlight_) {
    TransformExtend::stopAllAction(&highlight_->transform());
    setShown(highlight_, false);
  }
  if (star_) {
    TransformExtend::stopAllAction(&star_->transform());
    setShown(star_, false);
  }
  setShown(coin_, false);
}

void Cap::resumeChildStarAnimations() {
  if (carriesBonus(*this)) setupBonus();
}

void Cap::removeChildBonus() {
  if (!carriesBonus(*this)) return;
  stopChildStarAnimations();
  clearLetterText();
  setShown(bonusTypeImg_, false);
}

void Cap::clearLetterText() {
  if (!letterTxt_) return;
  letterTxt_->setText("");
  letterTxt_->object().setActive(false);
}

namespace {
std::string utf8(char16_t c) {
  std::string out;
  const unsigned v = c;
  if (v < 0x80) {
    out += static_cast<char>(v);
  } else if (v < 0x800) {
    out += static_cast<char>(0xC0 | (v >> 6));
    out += static_cast<char>(0x80 | (v & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (v >> 12));
    out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (v & 0x3F));
  }
  return out;
}
const char* bonusSound(CapBonusType b) {
  switch (b) {
    case CapBonusType::X2: return "Audio/bonus1";
    case CapBonusType::X3: return "Audio/bonus2";
    case CapBonusType::X5: return "Audio/bonus3";
    case CapBonusType::Star: return "Audio/bonus4";
    case CapBonusType::Coin: return "Audio/bonus5";
    case CapBonusType::Letter: return "Audio/bonus6";
    default: return nullptr;
  }
}
}  // namespace

void Cap::displayBonus() {
  CoreGameManager* gm = CoreGameManager::current();
  if (carriesBonus(*this)) {
    if (bonusType == CapBonusType::Letter) {
      if (letterTxt_) {
        letterTxt_->setText(utf8(indexChar.c));
        letterTxt_->object().setActive(true);
      }
      setShown(bonusTypeImg_, false);
    } else if (bonusTypeImg_) {
      const std::string name = NSEnumOf<CapBonusType>().name();
      bonusTypeImg_->setSprite(engine::Resources::shared().loadSprite(
          std::string(NSResourcePaths::Images) + name + "/" + name + std::to_string(static_cast<int>(bonusType))));
      setShown(bonusTypeImg_, true);
    }
    if (const char* sound = bonusSound(bonusType)) gm->playSoundEffect(sound);
  }
  gm->checkRoundTarget(pos);
}

// ---------------------------------------------------------------- templates

std::string Cap::templatePath(const std::string& className) {
  return std::string(NSResourcePaths::DynamicReading) + className;
}

std::vector<std::shared_ptr<engine::Sprite>> Cap::sheetFor(const std::string& sheetName, int frames) {
  // One strip per kind: `frames` square frames side by side, shared by every cap of the kind.
  return engine::Resources::shared().loadSheet(std::string(NSResourcePaths::Images) + "CapSheet/" + sheetName, frames);
}

namespace {
engine::Image* addImage(engine::SceneObject* parent, const char* name, engine::Vector2 size, const std::string& sprite,
                        bool active) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* img = obj->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta(size);
  img->setRaycastTarget(false);
  if (!sprite.empty()) img->setSprite(engine::Resources::shared().loadSprite(sprite));
  obj->setActive(active);
  return img;
}
engine::Text* addText(engine::SceneObject* parent, const char* name, int fontSize, bool active) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* txt = obj->addComponent<engine::Text>();
  txt->rectTransform().setSizeDelta({60.f, 60.f});
  txt->setFontSize(fontSize);
  txt->setAlignment(engine::TextAnchor::MiddleCenter);
  txt->setRaycastTarget(false);
  obj->setActive(active);
  return txt;
}
}  // namespace

engine::Image* Cap::addPartImage(engine::SceneObject* parent, const char* name, engine::Vector2 size,
                                 const std::string& sprite, bool active) {
  return addImage(parent, name, size, sprite, active);
}

engine::Text* Cap::addPartText(engine::SceneObject* parent, const char* name, int fontSize, bool active) {
  return addText(parent, name, fontSize, active);
}

engine::SceneObject* Cap::buildTemplate(const std::string& className, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  const std::string images = std::string(NSResourcePaths::Images) + "Cap/";
  engine::Image* shadowImg = addImage(root, "shadowImg", {76.f, 76.f}, "", true);
  engine::Image* select = addImage(root, "selectImg", {88.f, 88.f}, images + "select", false);
  engine::Image* face = addImage(root, "CapImg", {76.f, 76.f}, "", true);
  engine::Image* badge = addImage(root, "bonusTypeImg", {44.f, 44.f}, "", false);
  engine::Image* highlight = addImage(root, "highlight", {84.f, 84.f}, images + "highlight", false);
  engine::Image* star = addImage(root, "star", {30.f, 30.f}, images + "star", false);
  star->transform().setLocalPosition({22.f, 22.f, 0.f});
  engine::Image* coin = addImage(root, "coin", {40.f, 40.f}, images + "coin", false);
  // The letter text is shown only while it holds a letter (a text lays itself out every frame).
  engine::Text* letter = addText(root, "letterTxt", 36, false);
  engine::Text* posText = addText(root, "posTxt", 14, false);
  auto* buttonObj = engine::SceneObject::create("selectButton", &root->transform());
  auto* hit = buttonObj->addComponent<engine::Image>();
  hit->rectTransform().setSizeDelta({80.f, 80.f});
  hit->setColor({1.f, 1.f, 1.f, 0.f});
  auto* button = buttonObj->addComponent<engine::Button>();

  engine::Component* component = root->addComponent(className);
  Cap* cap = dynamic_cast<Cap*>(component);
  if (!cap) {
    engine::SceneObject::destroyImmediate(root);
    throw std::runtime_error("Cap::buildTemplate " + className + " is not a piece class");
  }
  cap->CapImg_ = face;
  cap->selectImg_ = select;
  cap->bonusTypeImg_ = badge;
  cap->highlight_ = highlight;
  cap->star_ = star;
  cap->coin_ = coin;
  cap->letterTxt_ = letter;
  cap->posTxt_ = posText;
  cap->selectButton_ = button;
  cap->shadowImg_ = shadowImg;
  cap->sprites = sheetFor(className);
  if (!cap->sprites.empty()) face->setSprite(cap->sprites.back());
  cap->buildOwnParts(root);
  engine::Handle<Cap> self(cap);
  button->onClick.addListener([self] {
    if (Cap* c = self.get()) c->selectClick();
  });
  return root;
}
