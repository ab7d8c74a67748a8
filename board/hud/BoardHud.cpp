/*
 * Builds the whole heads-up display under one object, in code and with fixed local coordinates.
 * Small helpers create a text, image, caption or button; build then adds the matching component to
 * the same object and gives it a handle to the widget it has to update. The progress bar and the
 * armed-item frames have builders of their own because they join several images to one component.
 * The item bar must already be a child of the display when build runs, or its frame is left out.
 */
#include "board/hud/BoardHud.h"

#include <string>

#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/hud/GameLevelText.h"
#include "board/hud/HudButtons.h"
#include "board/hud/ItemArmedMark.h"
#include "board/hud/ProgressBar.h"
#include "board/hud/ScoreText.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSGameManager.h"
#include "framework/localize/NSLocalizeText.h"

namespace {
// Shared by the bar, its background, its fill and the stars' first position, so the parts stay
// aligned when it changes.
constexpr float kBarWidth = 400.f;

// Paths are given relative to the images folder, as in "UI/star".
std::shared_ptr<engine::Sprite> sprite(const std::string& path) {
  return engine::Resources::shared().loadSprite(std::string(NSResourcePaths::Images) + path);
}

engine::Text* text(const char* name, engine::SceneObject* parent, engine::Vector2 at, engine::Vector2 size,
                   int fontSize) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* t = obj->addComponent<engine::Text>();
  t->rectTransform().setSizeDelta(size);
  t->transform().setLocalPosition({at.x, at.y, 0.f});
  t->setFontSize(fontSize);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  // Texts let touches through; otherwise a label lying over a button's picture could take the tap
  // itself.
  t->setRaycastTarget(false);
  return t;
}

// The raycast flag is off by default so that decoration does not block touches; button() passes
// true because its picture is the area to be tapped.
engine::Image* image(const char* name, engine::SceneObject* parent, engine::Vector3 at, engine::Vector2 size,
                     const std::string& path, bool raycast = false) {
  auto* obj = engine::SceneObject::create(name, &parent->transform());
  auto* img = obj->addComponent<engine::Image>();
  img->setSprite(sprite(path));
  img->rectTransform().setSizeDelta(size);
  img->transform().setLocalPosition(at);
  img->setRaycastTarget(raycast);
  return img;
}

// A caption of the HUD's own: the Chinese text, localised (with the application's font) when it starts.
engine::Text* caption(const char* name, engine::SceneObject* parent, engine::Vector2 at, engine::Vector2 size,
                      int fontSize, const char* chinese) {
  engine::Text* t = text(name, parent, at, size, fontSize);
  // The text is set before the localising component is added, so it is there to be translated when
  // that component starts.
  t->setText(chinese);
  t->object().addComponent<NSLocalizeForText>();
  return t;
}

// The picture and the Button share one object, and the label is a child of the same size, centred
// on it.
engine::Button* button(const char* name, engine::SceneObject* parent, engine::Vector2 at, const char* label,
                       const char* picture) {
  engine::Image* img = image(name, parent, {at.x, at.y, 0.f}, {150.f, 60.f}, picture, true);
  auto* b = img->object().addComponent<engine::Button>();
  caption("Label", &img->object(), {0.f, 0.f}, {150.f, 60.f}, 26, label);
  return b;
}

// The lit frames of an armed item: around the item button and along the item bar (behind its cells).
void buildItemArmedMark(engine::SceneObject* hud, engine::Button* itemButton) {
  auto* mark = itemButton->object().addComponent<ItemArmedMark>();
  // The frame is 172 by 82 around a button of 150 by 60, so it stands out by 11 units on every
  // side.
  mark->marks_.emplace_back(
      &image("ArmedMark", &itemButton->object(), {0.f, 0.f, 0.f}, {172.f, 82.f}, "UI/itemArmed")->object());
  if (engine::Transform* bar = hud->transform().find("ItemsController")) {
    engine::Transform* cells = bar->find("content");
    // Only the height is taken from the cells, with 794 as the fallback when there is no content
    // child. The strip is centred at 320 instead and reaches from 4 to 636.
    const engine::Vector3 at = cells ? cells->localPosition() : engine::Vector3{48.f, 794.f, 0.f};
    // The cells stand from the content's origin rightwards, 68 apart; the frame spans the screen's width.
    engine::Image* strip = image("ArmedMark", &bar->object(), {320.f, at.y, 0.f}, {632.f, 78.f}, "UI/itemBarArmed");
    // Later siblings are drawn over earlier ones, and the strip was created after the cells, so it
    // has to be moved to the front of the list to lie behind them.
    strip->transform().setAsFirstSibling();
    mark->marks_.emplace_back(&strip->object());
  }
  // Both frames start hidden; the component holds handles to them in marks_.
  for (auto& h : mark->marks_) h->setActive(false);
}

void buildProgressBar(engine::SceneObject* hud) {
  auto* obj = engine::SceneObject::create("ProgressBar", &hud->transform());
  auto& rt = obj->useTransform<engine::RectTransform>();
  rt.setAnchors({0.f, 0.f}, {0.f, 0.f});
  // The bar's local origin is its left end: the stars stand at fractions of its width.
  rt.setPivot({0.f, 0.5f});
  rt.setSizeDelta({kBarWidth, 28.f});
  // With the pivot at the left end, the bar runs from 120 to 520, which centres it on 320.
  rt.setAnchoredPosition({120.f, 960.f});
  auto* bar = obj->addComponent<ProgressBar>();
  // The children are placed by their centres while the bar's origin is its left end, hence the
  // offset of half the width.
  image("Background", obj, {kBarWidth / 2.f, 0.f, 0.f}, {kBarWidth, 28.f}, "UI/barBackground");
  // Being 6 units smaller each way, the fill leaves a border of 3 units of the background around
  // it.
  engine::Image* fill = image("Progress", obj, {kBarWidth / 2.f, 0.f, 0.f}, {kBarWidth - 6.f, 22.f}, "UI/barFill");
  // The fill amount takes effect only for the Filled type; 0 shows an empty bar.
  fill->setType(engine::Image::Type::Filled);
  fill->setFillMethod(engine::Image::FillMethod::Horizontal);
  fill->setFillAmount(0.f);
  bar->progress_ = fill;
  // Pointers to the component's three handles, so the loop can assign each star directly to its
  // field.
  engine::Handle<engine::Image>* stars[] = {&bar->star1_, &bar->star2_, &bar->star3_};
  const char* names[] = {"Star1", "Star2", "Star3"};
  for (int i = 0; i < 3; ++i) {
    // All the stars are created at the right end, x = 400, and tinted black, which leaves just
    // their outline shape visible.
    engine::Image* star = image(names[i], obj, {kBarWidth, 0.f, 0.f}, {40.f, 40.f}, "UI/star");
    star->setColor({0.f, 0.f, 0.f, 1.f});
    *stars[i] = star;
  }
}
}  // namespace

void BoardHud::build(engine::SceneObject* hud) {
  auto* title = text("GameLevelText", hud, {320.f, 1100.f}, {400.f, 50.f}, 32);
  title->object().addComponent<GameLevelText>()->gameLevelLabel = title;

  caption("ScoreTitle", hud, {120.f, 1080.f}, {200.f, 30.f}, 22, "分数");
  auto* score = text("ScoreText", hud, {120.f, 1040.f}, {220.f, 50.f}, 38);
  score->object().addComponent<ScoreText>()->scoreLabel = score;

  buildProgressBar(hud);

  // Caption and number share a parent, so the steps display can be switched on or off as one
  // object.
  auto* stepsPanel = engine::SceneObject::create("StepsPanel", &hud->transform());
  stepsPanel->useTransform<engine::RectTransform>();
  caption("StepsTitle", stepsPanel, {560.f, 1100.f}, {200.f, 30.f}, 22, "步数");
  auto* steps = text("StepsText", stepsPanel, {560.f, 1060.f}, {200.f, 50.f}, 40);
  steps->object().addComponent<StepsText>()->stepsLabel = steps;

  // The clock has the same coordinates as StepsText, and build hides neither of them, so only one
  // should be active in a round.
  auto* clock = text("ActivityTimeText", hud, {560.f, 1060.f}, {200.f, 50.f}, 40);
  clock->object().addComponent<ActivityTimeText>()->timeText_ = clock;

  caption("MovesTitle", hud, {560.f, 1018.f}, {200.f, 24.f}, 18, "可移动");
  auto* moves = text("PossibleMovesText", hud, {560.f, 992.f}, {220.f, 32.f}, 24);
  moves->object().addComponent<PossibleMovesText>()->possibleMovesText = moves;

  // The three buttons stand at 90, 320 and 550; at 150 wide each, that leaves gaps of 80 between
  // them.
  engine::Button* ret = button("BtnReturn", hud, {90.f, 50.f}, "暂停", "UI/buttonRed");
  ret->object().addComponent<BtnReturn>()->closeBtn = ret;
  engine::Button* hint = button("BtnHint", hud, {320.f, 50.f}, "提示", "UI/buttonGreen");
  hint->object().addComponent<BtnHint>()->hint = hint;
  engine::Button* item = button("BtnUseItem", hud, {550.f, 50.f}, "道具", "UI/button");
  item->object().addComponent<BtnUseItem>()->hint = item;
  // Comes after the item button, since the mark component and the first frame are attached to it.
  buildItemArmedMark(hud, item);
}
