/*
 * Builds the object tree of a cap template, plus the naming and display helpers around it.
 * buildCapRoot makes the root, hangs the pictures and texts under it through addCapImage and
 * addCapText, and hands them back in `parts`, leaving the cap component to its caller. The parts
 * are created in drawing order, so moving a line there changes what covers what. No state is kept
 * here between calls.
 */
#include "board/core/CapParts.h"

#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEnum.h"
#include "framework/data/NSGameManager.h"

namespace boardcore {

engine::Image* addCapImage(engine::SceneObject* parent, const char* name, engine::Vector2 size,
                           const std::string& sprite, bool active) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* img = obj->addComponent<engine::Image>();
  img->rectTransform().setSizeDelta(size);
  img->setRaycastTarget(false);
  // An empty path means no picture is loaded here; buildCapRoot passes one for the shadow, the
  // face and the badge.
  if (!sprite.empty()) img->setSprite(engine::Resources::shared().loadSprite(sprite));
  obj->setActive(active);
  return img;
}

engine::Text* addCapText(engine::SceneObject* parent, const char* name, int fontSize, bool active) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* txt = obj->addComponent<engine::Text>();
  txt->rectTransform().setSizeDelta({60.f, 60.f});
  txt->setFontSize(fontSize);
  txt->setAlignment(engine::TextAnchor::MiddleCenter);
  txt->setRaycastTarget(false);
  obj->setActive(active);
  return txt;
}

engine::SceneObject* buildCapRoot(const std::string& className, engine::Transform* parent, const CapFamily& family,
                                  CapFaceParts& parts) {
  const std::string images = family.partsFolder;
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
  CapWidgets& w = parts.widgets;
  w.shadowImg_ = addCapImage(root, "shadowImg", {76.f, 76.f}, "", true);
  w.selectImg_ = addCapImage(root, "selectImg", {88.f, 88.f}, images + "select", false);
  parts.face = addCapImage(root, "CapImg", {76.f, 76.f}, "", true);
  w.bonusTypeImg_ = addCapImage(root, "bonusTypeImg", {44.f, 44.f}, "", false);
  w.highlight_ = addCapImage(root, "highlight", {84.f, 84.f}, images + "highlight", false);
  engine::Image* star = addCapImage(root, "star", {30.f, 30.f}, images + "star", false);
  // The star is the only part given a position of its own, up and to the right.
  star->transform().setLocalPosition({22.f, 22.f, 0.f});
  w.star_ = star;
  // Without coins `parts.coin` is not written, so it is null only if the caller passed in a fresh
  // CapFaceParts.
  if (family.carriesCoins) parts.coin = addCapImage(root, "coin", {40.f, 40.f}, images + "coin", false);
  // The letter text is shown only while it holds a letter (a text lays itself out every frame).
  w.letterTxt_ = addCapText(root, "letterTxt", 36, false);
  w.posTxt_ = addCapText(root, "posTxt", 14, false);
  auto* buttonObj = engine::SceneObject::create("selectButton", &root->transform());
  auto* hit = buttonObj->addComponent<engine::Image>();
  hit->rectTransform().setSizeDelta({80.f, 80.f});
  // Alpha 0 keeps the tap area invisible. Unlike the pictures from addCapImage, its raycast target
  // is not switched off, because the button needs it to receive taps.
  hit->setColor({1.f, 1.f, 1.f, 0.f});
  w.selectButton_ = buttonObj->addComponent<engine::Button>();
  return root;
}

std::vector<std::shared_ptr<engine::Sprite>> capSheet(const std::string& sheetName, int frames) {
  // One strip per kind: `frames` square frames side by side, shared by every cap of the kind.
  return engine::Resources::shared().loadSheet(std::string(NSResourcePaths::Images) + "CapSheet/" + sheetName, frames);
}

// The registration macro and hasCapClassNamed both take the path from here, so a template is
// looked up under the path it was registered with.
std::string capTemplatePath(const std::string& className) {
  return std::string(NSResourcePaths::DynamicReading) + className;
}

std::string capName(CapPosition p, CapColor c) {
  return std::to_string(p.x) + "_" + std::to_string(p.y) + ":" + NSEnumName(c);
}

void stopCatchingTouches(engine::SceneObject& root) {
  // On a root from buildCapRoot this takes in the transparent tap area too, so its button loses
  // the picture that catches taps.
  for (auto* img : root.getComponentsInChildren<engine::Image>(true)) img->setRaycastTarget(false);
}

void setShown(const engine::Handle<engine::Image>& img, bool shown) {
  // Switches the whole object rather than the picture alone, the same switch addCapImage sets at
  // creation.
  if (img) img->object().setActive(shown);
}

}  // namespace boardcore
