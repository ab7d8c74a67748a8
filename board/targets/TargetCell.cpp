/*
 * Keeps a HUD cell's count in step with the round by polling. After each frame a started cell
 * parses its own text, compares it with currentValue and rewrites it on a difference, so the text
 * itself is the only memory of what was last shown. The static builders make the common parts for
 * the templates, and the goal cells derive their value from a goal and a counter.
 */
#include "board/targets/TargetCell.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/CapMatchData.h"
#include "board/core/CapParts.h"
#include "board/CoreGameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSGameManager.h"

namespace {
// The number a text shows; none when it is not a whole number.
std::optional<int> shownNumber(const std::string& text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be consumed: "12" gives 12, while "12a", an empty text and a number too
  // large for int give none.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

using boardcore::addCapImage;
}  // namespace

void TargetCell::lateUpdate() {
  if (startUpdate) refresh();
}

void TargetCell::refresh() {
  if (!countTxt_) return;
  const std::optional<int> shown = shownNumber(countTxt_->text());
  // The mark comes one refresh after the 0 is written: when 3 drops to 0, this refresh writes the
  // 0 and the next one swaps the text for the mark. From then on currentValue is no longer asked.
  if (shown && *shown == 0) {
    if (OKImg_) OKImg_->object().setActive(true);
    countTxt_->object().setActive(false);
    return;
  }
  const std::optional<int> now = currentValue();
  // Text that is not a number counts as different and is overwritten as soon as there is a value.
  if (!now || (shown && *shown == *now)) return;
  countTxt_->setText(std::to_string(*now));
  engine::Transform* t = &countTxt_->transform();
  // A pop still running is stopped first, or two sequences would scale the same text at once. The
  // new one ends at scale 1 wherever the old one stopped.
  TransformExtend::stopAllAction(t);
  TransformExtend::runAction(t, std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{
                                    std::make_shared<NSScaleTo>(1.5f, 0.1f), std::make_shared<NSDelayTime>(0.1f),
                                    std::make_shared<NSScaleTo>(1.f, 0.1f)}));
}

engine::SceneObject* TargetCell::buildBase(const std::string& className, engine::Transform* parent, TargetCell*& cell) {
  auto* root = engine::SceneObject::create(className, parent);
  root->useTransform<engine::RectTransform>().setSizeDelta({84.f, 100.f});
  const std::string images = NSResourcePaths::Images;
  engine::Image* picture = addCapImage(root, "CapImg", {64.f, 64.f}, "", true);
  picture->transform().setLocalPosition({0.f, 14.f, 0.f});
  engine::Image* ok = addCapImage(root, "OKImg", {40.f, 40.f}, images + "Target/ok", false);
  ok->transform().setLocalPosition({0.f, -30.f, 0.f});
  auto* textObj = engine::SceneObject::create("countTxt", &root->transform());
  auto* text = textObj->addComponent<engine::Text>();
  text->rectTransform().setSizeDelta({84.f, 36.f});
  text->transform().setLocalPosition({0.f, -30.f, 0.f});
  text->setFontSize(28);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setRaycastTarget(false);
  // The starting count is never 0, which the refresh takes as done.
  text->setText("1");
  // The component is made by its registered name, so className must name a TargetCell class;
  // otherwise the half-built tree is destroyed and both the result and cell are null.
  cell = dynamic_cast<TargetCell*>(root->addComponent(className));
  if (!cell) {
    engine::SceneObject::destroyImmediate(root);
    return nullptr;
  }
  cell->CapImg_ = picture;
  cell->OKImg_ = ok;
  cell->countTxt_ = text;
  return root;
}

// The buttons are handed back without listeners; the caller binds them.
void TargetCell::addButtons(engine::SceneObject* root, engine::Handle<engine::Button>& capButton,
                            engine::Handle<engine::Button>& infoButton) {
  auto* capObj = engine::SceneObject::create("capButton", &root->transform());
  auto* hit = capObj->addComponent<engine::Image>();
  hit->rectTransform().setSizeDelta({64.f, 64.f});
  hit->transform().setLocalPosition({0.f, 14.f, 0.f});
  // An invisible hit area with the size and place of CapImg, so a tap on the picture reaches the
  // button.
  hit->setColor({1.f, 1.f, 1.f, 0.f});
  capButton = capObj->addComponent<engine::Button>();
  engine::Image* info =
      addCapImage(root, "infoButton", {28.f, 28.f}, std::string(NSResourcePaths::Images) + "Target/info", true);
  info->setRaycastTarget(true);
  info->transform().setLocalPosition({30.f, 38.f, 0.f});
  infoButton = info->object().addComponent<engine::Button>();
}

// Needs a current CoreGameManager. Refreshing must not start earlier: with the goal still 0 the
// cell would show 0 and then stay marked as done.
void GoalTargetCell::LoadData() {
  CoreGameManager* gm = CoreGameManager::current();
  goalRemovedCount = std::atoi(gm->saveData->reachParameter1.c_str());
  startUpdate = true;
}

std::optional<int> GoalTargetCell::currentValue() const {
  // Clamped because only an exact 0 brings the done mark: a goal of 30 with 28 reached shows 2,
  // and with 33 reached shows 0 instead of -3.
  const int left = goalRemovedCount - reached();
  return left > 0 ? left : 0;
}
