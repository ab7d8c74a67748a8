#include "single/SingleCap.h"

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/core/BonusBadges.h"
#include "board/core/SnapshotFragments.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSGameManager.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SinglePet.h"

namespace {
void setShown(const engine::Handle<engine::Image>& img, bool shown) {
  if (img && img->object().activeSelf() != shown) img->object().setActive(shown);
}
bool carriesBonus(const SingleCap& c) { return c.bonusType != CapBonusType::None; }
}  // namespace

// ---------------------------------------------------------------- naming and set-up

std::string SingleCap::nameFor(CapPosition p, CapColor c) { return Cap::nameFor(p, c); }

void SingleCap::setCapTypeAndColor(CapType t, CapColor c) {
  type = t;
  surfaceColor = c;
}

void SingleCap::setCapPosition(CapPosition p) {
  pos = p;
  refreshData();
}

void SingleCap::setCapShadow(SingleCapShadow* shadow) {
  capShadow = shadow;
  refreshData();
  if (shadow) shadow->object().setName(object().name());
  setShown(shadowImg_, false);
}

void SingleCap::refreshData() { object().setName(nameFor(pos, surfaceColor)); }

void SingleCap::LoadData(CapType t, CapColor c, CapPosition p, SingleCapShadow* shadow) {
  setCapTypeAndColor(t, c);
  pos = p;
  setCapShadow(shadow);
}

SingleCap* SingleCap::changeColorAndReturnNewCap(CapColor color) {
  SingleGameManager* gm = SingleGameManager::current();
  SingleCap* next = gm->openCap("SingleCap" + std::to_string(static_cast<int>(color)));
  if (!next) {
    engine::Log::error("SingleCap::changeColorAndReturnNewCap: no cap class for the colour {}",
                       static_cast<int>(color));
    return nullptr;
  }
  next->setCapTypeAndColor(static_cast<CapType>(static_cast<int>(color)), color);
  SingleCapShadow* shadow = capShadow.get();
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

void SingleCap::closeClick() {
  isEnableClick = false;
  for (auto* img : object().getComponentsInChildren<engine::Image>(true)) img->setRaycastTarget(false);
  if (SingleCapShadow* s = capShadow.get()) s->closeClick();
}

// ---------------------------------------------------------------- the tap

void SingleCap::selectClick() {
  SingleGameManager* gm = SingleGameManager::current();
  if (!isEnableClick) {
    engine::Log::error("selectClick is not enable {}", pos.ToPosKey());
    return;
  }
  if (!gm->touchEnable) return;
  if (gm->isMemoryRound()) {
    gm->flipCap(this);
    return;
  }
  SingleCap* selected = gm->currentSelectCap.get();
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
  if (gm->isPuzzleRound()) gm->tellPetsOn(pos);
}

void SingleCap200::selectClick() {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable) return;
  gm->currentSelectCap.reset();
  gm->playSoundEffect("Audio/wrong");
}

// ---------------------------------------------------------------- per frame

void SingleCap::update() {
  SingleGameManager* gm = SingleGameManager::existing();
  if (!gm || gm->isMemoryRound() || !selectImg_) return;
  setShown(selectImg_, gm->currentSelectCap.get() == this);
}

void SingleCap::showAnimationFrame(int spriteIndex) {
  if (!CapImg_ || spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= sprites.size()) return;
  CapImg_->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

// ---------------------------------------------------------------- animations

void SingleCap::hintAnimation() {
  if (!CapImg_) return;
  engine::Transform* face = &CapImg_->transform();
  TransformExtend::stopAllAction(face);
  auto once = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSTintTo>(engine::Color{0.4f, 0.4f, 0.4f, 1.f}, 0.2f),
                                         std::make_shared<NSTintTo>(engine::Color{1.f, 1.f, 1.f, 1.f}, 0.2f)});
  TransformExtend::runAction(face, std::make_shared<NSRepeat>(once, 2));
}

void SingleCap::playSoundOnFlipStart() { SingleGameManager::current()->playSoundEffect("Audio/flip"); }

void SingleCap::playFlipActionWithSoundAndDisplayBonus(bool isPlaySound) {
  if (isExePlayFlipAction) return;
  isExePlayFlipAction = true;
  stopChildStarAnimations();
  if (isPlaySound) playSoundOnFlipStart();
  startAnimation(GameCharacterState::CapFlip);
  if (SingleCapShadow* s = capShadow.get()) s->startAnimation(GameCharacterState::CapFlip);
  engine::Handle<SingleCap> self(this);
  TransformExtend::runActions(&transform(), {std::make_shared<NSDelayTime>(0.35f), std::make_shared<NSCallFunc>([self] {
                                               if (SingleCap* c = self.get()) c->displayBonus();
                                             })});
}

// ---------------------------------------------------------------- bonus badges

void SingleCap::setupBonus() {
  switch (bonusType) {
    case CapBonusType::None: return;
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

void SingleCap::stopChildStarAnimations() {
  if (!carriesBonus(*this)) return;
  if (highlight_) {
    TransformExtend::stopAllAction(&highlight_->transform());
    setShown(highlight_, false);
  }
  if (star_) {
    TransformExtend::stopAllAction(&star_->transform());
    setShown(star_, false);
  }
}

void SingleCap::resumeChildStarAnimations() {
  if (carriesBonus(*this)) setupBonus();
}

void SingleCap::removeChildBonus() {
  if (!carriesBonus(*this)) return;
  clearLetterText();
  stopChildStarAnimations();
  setShown(bonusTypeImg_, false);
}

void SingleCap::clearLetterText() {
  if (!letterTxt_) return;
  letterTxt_->setText("");
  letterTxt_->object().setActive(false);
}

const char* SingleCap::bonusSound(CapBonusType b) {
  switch (b) {
    case CapBonusType::X2: return "Audio/bonus1";
    case CapBonusType::X3: return "Audio/bonus2";
    case CapBonusType::X5: return "Audio/bonus3";
    case CapBonusType::Star: return "Audio/bonus4";
    case CapBonusType::Coin:
    case CapBonusType::Clock: return "Audio/bonus5";
    case CapBonusType::Letter: return "Audio/bonus6";
    default: return "";
  }
}

void SingleCap::displayBonus() {
  if (!carriesBonus(*this)) return;
  if (bonusType == CapBonusType::Letter) {
    if (letterTxt_) {
      letterTxt_->setText(boardcore::utf8Of(indexChar.c));
      letterTxt_->object().setActive(true);
    }
    setShown(bonusTypeImg_, false);
  } else if (bonusTypeImg_) {
    const std::string name = NSEnumOf<CapBonusType>().name();
    bonusTypeImg_->setSprite(engine::Resources::shared().loadSprite(
        std::string(NSResourcePaths::Images) + name + "/" + name + std::to_string(static_cast<int>(bonusType))));
    setShown(bonusTypeImg_, true);
  }
  SingleGameManager::current()->playSoundEffect(bonusSound(bonusType));
}

// ---------------------------------------------------------------- templates

std::vector<std::shared_ptr<engine::Sprite>> SingleCap::sheetFor(const std::string& sheetName) {
  return Cap::sheetFor(sheetName);
}

engine::SceneObject* SingleCap::buildTemplate(const std::string& className, engine::Transform* parent) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  const std::string images = std::string(NSResourcePaths::Images) + "SingleCap/";
  engine::Image* shadowImg = Cap::addPartImage(root, "shadowImg", {76.f, 76.f}, "", true);
  engine::Image* select = Cap::addPartImage(root, "selectImg", {88.f, 88.f}, images + "select", false);
  engine::Image* face = Cap::addPartImage(root, "CapImg", {76.f, 76.f}, "", true);
  engine::Image* badge = Cap::addPartImage(root, "bonusTypeImg", {44.f, 44.f}, "", false);
  engine::Image* highlight = Cap::addPartImage(root, "highlight", {84.f, 84.f}, images + "highlight", false);
  engine::Image* star = Cap::addPartImage(root, "star", {30.f, 30.f}, images + "star", false);
  star->transform().setLocalPosition({22.f, 22.f, 0.f});
  engine::Text* letter = Cap::addPartText(root, "letterTxt", 36, false);
  engine::Text* posText = Cap::addPartText(root, "posTxt", 14, false);
  auto* buttonObj = engine::SceneObject::create("selectButton", &root->transform());
  auto* hit = buttonObj->addComponent<engine::Image>();
  hit->rectTransform().setSizeDelta({80.f, 80.f});
  hit->setColor({1.f, 1.f, 1.f, 0.f});
  auto* button = buttonObj->addComponent<engine::Button>();

  SingleCap* cap = dynamic_cast<SingleCap*>(root->addComponent(className));
  if (!cap) {
    engine::SceneObject::destroyImmediate(root);
    throw std::runtime_error("SingleCap::buildTemplate " + className + " is not a cap class");
  }
  cap->CapImg_ = face;
  cap->selectImg_ = select;
  cap->bonusTypeImg_ = badge;
  cap->highlight_ = highlight;
  cap->star_ = star;
  cap->letterTxt_ = letter;
  cap->posTxt_ = posText;
  cap->selectButton_ = button;
  cap->shadowImg_ = shadowImg;
  cap->sprites = sheetFor(className);
  if (!cap->sprites.empty()) face->setSprite(cap->sprites.back());
  engine::Handle<SingleCap> self(cap);
  button->onClick.addListener([self] {
    if (SingleCap* c = self.get()) c->selectClick();
  });
  return root;
}
