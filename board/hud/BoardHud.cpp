#include "board/hud/BoardHud.h"

#include <string>

#include "board/hud/ActivityTimeText.h"
#include "board/hud/CountTexts.h"
#include "board/hud/GameLevelText.h"
#include "board/hud/HudButtons.h"
#include "board/hud/ProgressBar.h"
#include "board/hud/ScoreText.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSGameManager.h"

namespace {
constexpr float kBarWidth = 400.f;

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
  t->setRaycastTarget(false);
  return t;
}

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

engine::Button* button(const char* name, engine::SceneObject* parent, engine::Vector2 at, const char* label,
                       const char* picture) {
  engine::Image* img = image(name, parent, {at.x, at.y, 0.f}, {150.f, 60.f}, picture, true);
  auto* b = img->object().addComponent<engine::Button>();
  text("Label", &img->object(), {0.f, 0.f}, {150.f, 60.f}, 26)->setText(label);
  return b;
}

void buildProgressBar(engine::SceneObject* hud) {
  auto* obj = engine::SceneObject::create("ProgressBar", &hud->transform());
  auto& rt = obj->useTransform<engine::RectTransform>();
  rt.setAnchors({0.f, 0.f}, {0.f, 0.f});
  // The bar's local origin is its left end: the stars stand at fractions of its width.
  rt.setPivot({0.f, 0.5f});
  rt.setSizeDelta({kBarWidth, 28.f});
  rt.setAnchoredPosition({120.f, 960.f});
  auto* bar = obj->addComponent<ProgressBar>();
  image("Background", obj, {kBarWidth / 2.f, 0.f, 0.f}, {kBarWidth, 28.f}, "UI/barBackground");
  engine::Image* fill = image("Progress", obj, {kBarWidth / 2.f, 0.f, 0.f}, {kBarWidth - 6.f, 22.f}, "UI/barFill");
  fill->setType(engine::Image::Type::Filled);
  fill->setFillMethod(engine::Image::FillMethod::Horizontal);
  fill->setFillAmount(0.f);
  bar->progress_ = fill;
  engine::Handle<engine::Image>* stars[] = {&bar->star1_, &bar->star2_, &bar->star3_};
  const char* names[] = {"Star1", "Star2", "Star3"};
  for (int i = 0; i < 3; ++i) {
    engine::Image* star = image(names[i], obj, {kBarWidth, 0.f, 0.f}, {40.f, 40.f}, "UI/star");
    star->setColor({0.f, 0.f, 0.f, 1.f});
    *stars[i] = star;
  }
}
}  // namespace

void BoardHud::build(engine::SceneObject* hud) {
  auto* title = text("GameLevelText", hud, {320.f, 1100.f}, {400.f, 50.f}, 32);
  title->object().addComponent<GameLevelText>()->gameLevelLabel = title;

  text("ScoreTitle", hud, {120.f, 1080.f}, {200.f, 30.f}, 22)->setText("SCORE");
  auto* score = text("ScoreText", hud, {120.f, 1040.f}, {220.f, 50.f}, 38);
  score->object().addComponent<ScoreText>()->scoreLabel = score;

  buildProgressBar(hud);

  auto* stepsPanel = engine::SceneObject::create("StepsPanel", &hud->transform());
  stepsPanel->useTransform<engine::RectTransform>();
  text("StepsTitle", stepsPanel, {560.f, 1100.f}, {200.f, 30.f}, 22)->setText("STEPS");
  auto* steps = text("StepsText", stepsPanel, {560.f, 1060.f}, {200.f, 50.f}, 40);
  steps->object().addComponent<StepsText>()->stepsLabel = steps;

  auto* clock = text("ActivityTimeText", hud, {560.f, 1060.f}, {200.f, 50.f}, 40);
  clock->object().addComponent<ActivityTimeText>()->timeText_ = clock;

  text("MovesTitle", hud, {560.f, 1018.f}, {200.f, 24.f}, 18)->setText("MOVES");
  auto* moves = text("PossibleMovesText", hud, {560.f, 992.f}, {220.f, 32.f}, 24);
  moves->object().addComponent<PossibleMovesText>()->possibleMovesText = moves;

  engine::Button* ret = button("BtnReturn", hud, {90.f, 50.f}, "PAUSE", "UI/buttonRed");
  ret->object().addComponent<BtnReturn>()->closeBtn = ret;
  engine::Button* hint = button("BtnHint", hud, {320.f, 50.f}, "HINT", "UI/buttonGreen");
  hint->object().addComponent<BtnHint>()->hint = hint;
  engine::Button* item = button("BtnUseItem", hud, {550.f, 50.f}, "ITEM", "UI/button");
  item->object().addComponent<BtnUseItem>()->hint = item;
}
