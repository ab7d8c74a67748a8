/*
 * Builds the HUD by code: each piece is an object under the canvas, placed by a point of the
 * reference layout, with its component added and handed the text, image or button it drives. The
 * helpers turn reference points into offsets from the canvas centre, so the positions in `build`
 * are read from the lower-left corner. The components follow the round by themselves afterwards;
 * nothing here reads a controller.
 */
#include "single/hud/SingleHudLayout.h"

#include <string>

#include "board/CoreGameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUIBuild.h"
#include "single/hud/BtnSingleHint.h"
#include "single/hud/SingleCountLabels.h"
#include "single/hud/SingleGameLevelText.h"
#include "single/hud/SingleProgressBar.h"
#include "single/hud/SingleScoreText.h"
#include "single/hud/SingleTimeText.h"

namespace {
// Shared by the bar's frame and its fill, so that both change width together.
constexpr float kBarWidth = 200.f;

// The canvas keeps its reference layout centred: a point of the reference, from its lower-left
// corner, as an anchored position from the canvas's centre.
engine::Vector2 fromCentre(engine::Vector2 p) {
  // The middle of the reference gives {0, 0}; points left of it or below it give negative
  // coordinates.
  return {p.x - CoreGameScene::kReferenceWidth / 2.f, p.y - CoreGameScene::kReferenceHeight / 2.f};
}

// An object centred at `centre` of the reference's lower-left corner.
engine::SceneObject* placed(const char* name, engine::SceneObject* canvas, engine::Vector2 centre,
                            engine::Vector2 size) {
  // Anchors and pivot both sit at the middle, so the anchored position is the distance from the
  // canvas centre to the object's own centre, whatever its size.
  auto* o = engine::SceneObject::create(name, &canvas->transform());
  auto& rt = o->useTransform<engine::RectTransform>();
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setPivot({0.5f, 0.5f});
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(fromCentre(centre));
  return o;
}

engine::Text* label(const char* name, engine::SceneObject* canvas, engine::Vector2 centre, engine::Vector2 size,
                    const std::string& text, int fontSize) {
  return NSUIBuild::text(placed(name, canvas, centre, size), text, fontSize);
}

// A caption over a label, as a child of it (hidden with it): the Chinese text, localised as it is built.
void caption(engine::Text* of, const char* text, engine::Vector2 at, float width, int fontSize = 22) {
  // `at` is an offset inside the label's own rectangle, not a reference point, so it does not go
  // through `fromCentre`.
  NSUIBuild::text(NSUIBuild::rect("Title", &of->transform(), {width, 30.f}, at), text, fontSize);
}

std::string image(const char* name) { return std::string(NSResourcePaths::Images) + name; }

void buildProgressBar(engine::SceneObject* canvas) {
  engine::SceneObject* obj = placed("SingleProgressBar", canvas, {320.f, 1045.f}, {kBarWidth, 24.f});
  auto* bar = obj->addComponent<SingleProgressBar>();
  NSUIBuild::image(NSUIBuild::fill("Background", &obj->transform()), image("UI/barBackground"));
  // The fill is 194 by 18 inside a bar of 200 by 24, which leaves 6 units of the background in
  // each direction.
  engine::Image* fill =
      NSUIBuild::image(NSUIBuild::rect("Progress", &obj->transform(), {kBarWidth - 6.f, 18.f}), image("UI/barFill"));
  fill->setRaycastTarget(false);
  // The fill amount shows only on an image of the Filled type; at 0.5 the left-to-right extent
  // drawn is half the width.
  fill->setType(engine::Image::Type::Filled);
  fill->setFillMethod(engine::Image::FillMethod::Horizontal);
  fill->setFillAmount(0.f);
  // The bar has no lookup of its own at start, so without this line `setValue` would change
  // numbers and no image.
  bar->progress_ = fill;
}
}  // namespace

void SingleHudLayout::build(engine::SceneObject* canvas) {
  engine::Text* level = label("SingleGameLevelText", canvas, {320.f, 1096.f}, {300.f, 50.f}, "", 34);
  // The handle is set here, so the component's start has no need to search its object for the
  // text.
  level->object().addComponent<SingleGameLevelText>()->gameLevelLabel = level;

  engine::Text* score = label("SingleScoreText", canvas, {110.f, 1050.f}, {220.f, 50.f}, "0", 38);
  caption(score, "分数", {0.f, 40.f}, 200.f);
  score->object().addComponent<SingleScoreText>()->scoreLabel = score;

  buildProgressBar(canvas);
  engine::Text* moves = label("SinglePossibleMovesText", canvas, {350.f, 1005.f}, {80.f, 30.f}, "0", 22);
  // This caption stands 80 units to the left of its number, on the same line, where the other
  // captions stand 40 above theirs.
  caption(moves, "可移动", {-80.f, 0.f}, 100.f, 18);
  moves->object().addComponent<SinglePossibleMovesText>()->possibleMovesText = moves;

  engine::Text* clock = label("SingleTimeText", canvas, {530.f, 1050.f}, {200.f, 50.f}, "--/--", 40);
  caption(clock, "时间", {0.f, 40.f}, 200.f);
  clock->object().addComponent<SingleTimeText>()->timeText_ = clock;

  engine::Text* steps = label("SingleStepsBar", canvas, {530.f, 1050.f}, {200.f, 50.f}, "0", 40);
  caption(steps, "步数", {0.f, 40.f}, 200.f);
  steps->object().addComponent<SingleStepsBar>()->stepsLabel = steps;
  // The steps label shares the clock's point and size, so it begins inactive to keep the two from
  // being drawn over each other. Its caption is a child and disappears with it.
  steps->object().setActive(false);

  engine::Button* hint = NSUIBuild::button("BtnSingleHint", &canvas->transform(), {150.f, 60.f}, {0.f, 0.f},
                                           image("UI/buttonGreen"), "提示");
  // The button is built without a reference point, so it is centred and moved here. The anchors
  // must be at the middle, because `fromCentre` measures from there.
  auto& rt = *engine::RectTransform::of(hint->object());
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setAnchoredPosition(fromCentre({550.f, 55.f}));
  hint->object().addComponent<BtnSingleHint>()->hint = hint;
}
