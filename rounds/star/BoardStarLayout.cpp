// The layout of the star milestone board: the star bar with its text, the
// reward (an item in its frame, or diamonds), each with its glow and its own
// collect button, the rank button, and the replay list below, a scrolling grid
// of round nodes.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIScrollList.h"
#include "rounds/star/BoardStar.h"

namespace {

const engine::Color Ink = engine::Color::bytes(70, 52, 30);

engine::Text* label(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 box,
                    engine::Vector2 at, engine::Color color = Ink) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), text, size, color);
  t->setRaycastTarget(false);
  return t;
}

engine::Image* picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
                       const std::string& sprite, engine::Color color = engine::Color::white()) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), sprite, color);
  img->setRaycastTarget(false);
  return img;
}

const engine::TemplateRegistration starTemplate(std::string(NSUICanvas::BoardFolder) + "BoardStar", [](engine::
                                                                                                           Transform*
                                                                                                               parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardStar", parent);
  engine::Transform* r = &root->transform();
  engine::SceneObject* black = NSUIBuild::fill("BlackButton", r);
  NSUIBuild::image(black, "Images/UI/mask");
  auto* blackButton = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", r, {640.f, 610.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Transform* p = &panel->transform();
  engine::SceneObject* titleBar = NSUIBuild::rect("TitleBar", p, {300.f, 64.f}, {0.f, 285.f});
  NSUIBuild::image(titleBar, "Images/UI/panelTitle");
  label("TitleText", &titleBar->transform(), "星星奖励", 30, {280.f, 56.f}, {}, engine::Color::white());
  auto* close = NSUIBuild::button("CloseButton", p, {56.f, 56.f}, {295.f, 285.f}, "Images/UI/close", "");

  // The bar: a background with the fill over it, the star picture at its start and the text on it.
  picture("BarBackground", p, {420.f, 40.f}, {-60.f, 200.f}, "Images/UI/barBackground");
  engine::Image* bar = picture("Progress", p, {412.f, 32.f}, {-60.f, 200.f}, "Images/UI/barFill");
  bar->setType(engine::Image::Type::Filled);
  bar->setFillMethod(engine::Image::FillMethod::Horizontal);
  bar->setFillOrigin(0);
  bar->setFillAmount(0.f);
  picture("StarIcon", p, {52.f, 52.f}, {-275.f, 200.f}, "Images/Cap/star");
  engine::Text* progressTxt = label("ProgressTxt", p, "0/0", 24, {300.f, 36.f}, {-60.f, 200.f});

  // The reward: the item in its frame or the diamonds, each with its glow under it.
  engine::SceneObject* itemFx = NSUIBuild::rect("ItemFX", p, {150.f, 150.f}, {220.f, 200.f});
  picture("Glow", &itemFx->transform(), {150.f, 150.f}, {}, "Images/UI/glow");
  itemFx->setActive(false);
  engine::SceneObject* itemBg = NSUIBuild::rect("ItemBg", p, {96.f, 96.f}, {220.f, 200.f});
  NSUIBuild::image(itemBg, "Images/RoundStart/itemBackground");
  auto* collect = itemBg->addComponent<engine::Button>();
  engine::Image* item = picture("Item", &itemBg->transform(), {72.f, 72.f}, {}, "");
  engine::Text* itemNumber =
      label("ItemNumberTxt", &itemBg->transform(), "", 22, {90.f, 30.f}, {20.f, -40.f}, engine::Color::white());
  itemBg->setActive(false);
  engine::SceneObject* diamondFx = NSUIBuild::rect("DiamondFX", p, {150.f, 150.f}, {220.f, 200.f});
  picture("Glow", &diamondFx->transform(), {150.f, 150.f}, {}, "Images/UI/glow");
  diamondFx->setActive(false);
  engine::SceneObject* diamond = NSUIBuild::rect("Diamond", p, {96.f, 96.f}, {220.f, 200.f});
  NSUIBuild::image(diamond, "Images/UI/diamond");
  auto* cdiamond = diamond->addComponent<engine::Button>();
  engine::Text* diamondNumber =
      label("DiamondNumberTxt", &diamond->transform(), "", 22, {90.f, 30.f}, {20.f, -40.f}, engine::Color::white());
  diamond->setActive(false);
  label("CollectHint", p, "星星达到后点击奖励领取", 20, {420.f, 30.f}, {-60.f, 155.f});

  auto* rank = NSUIBuild::button("RankButton", p, {160.f, 50.f}, {-60.f, 105.f}, "Images/UI/button", "星星排行", 22);
  label("ReplayHead", p, "再玩一次, 争取三颗星", 22, {420.f, 30.f}, {0.f, 60.f});
  // The replay list: a masked view over the nodes, which scroll when there are more than it shows.
  NSUIScrollList::Parts replay =
      NSUIScrollList::vertical(p, {BoardStar::ReplayCell * 5.f + 2.f * NSUIScrollList::BarWidth, 310.f}, {0.f, -115.f},
                               BoardStar::ReplayCell * 5.f, "Context");
  engine::SceneObject* list = replay.content;

  auto* s = root->addComponent<BoardStar>();
  s->closeButton_ = close;
  s->blackButton_ = blackButton;
  s->collectButton_ = collect;
  s->cdiamondButton_ = cdiamond;
  s->rankButton_ = rank;
  s->context_ = list;
  s->progress_ = bar;
  s->progressTxt_ = progressTxt;
  s->itemBg_ = itemBg;
  s->item_ = item;
  s->itemNumberTxt_ = itemNumber;
  s->itemFX_ = itemFx;
  s->diamond_ = diamond;
  s->diamondNumberTxt_ = diamondNumber;
  s->diamondFX_ = diamondFx;
  s->bindButtons();
  return root;
});

}  // namespace
