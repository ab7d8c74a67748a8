#include "single/rank/SingleRankLayouts.h"

#include <charconv>
#include <memory>
#include <utility>

#include "app/GameManager.h"
#include "app/records/Collection.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIScrollList.h"

namespace SingleRankLayouts {
namespace {

const engine::Color Ink = engine::Color::bytes(70, 52, 30);
constexpr float RowWidth = 560.f;
constexpr float IndexX = -245.f;
constexpr float BorderX = -175.f;
constexpr float NameX = -50.f;
constexpr float ScoreX = 130.f;
constexpr float RoundX = 240.f;

engine::Text* label(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 box,
                    engine::Vector2 at, engine::Color color = Ink) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), text, size, color);
  t->setRaycastTarget(false);
  return t;
}

engine::Image* picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), "");
  img->setRaycastTarget(false);
  img->setPreserveAspect(true);
  return img;
}

// A kind's tab: the plain tab button and, over it, the chosen mark (hidden until a kind is chosen).
engine::Button* tab(const char* name, engine::Transform* panel, float x, const char* caption,
                    engine::SceneObject** open) {
  engine::Button* b = NSUIBuild::button(name, panel, {170.f, 56.f}, {x, 205.f}, "Images/UI/tabUnselected", caption, 26);
  engine::SceneObject* mark = NSUIBuild::rect(std::string(name) + "Open", &b->transform(), {170.f, 56.f});
  NSUIBuild::image(mark, "Images/UI/tabSelected")->setRaycastTarget(false);
  label("Text", &mark->transform(), caption, 26, {170.f, 56.f}, {});
  mark->setActive(false);
  *open = mark;
  return b;
}

template <class Row>
void showPicture(const engine::Handle<engine::Image>& image, int id, const char* what) {
  engine::Image* img = image.get();
  if (!img) return;
  std::shared_ptr<Row> row;
  try {
    row = NSEntityFactory::create<Row>(id);
  } catch (const std::exception& e) {
    engine::Log::warning("SingleRankLayouts: the {} {} names no row: {}", what, id, e.what());
  }
  NSUICanvas* ui = GameManager::current()->canvas();
  std::shared_ptr<engine::Sprite> sprite = row && ui ? ui->createSprite<Row>(row->resId) : nullptr;
  img->setSprite(sprite);
  img->setColor(sprite ? engine::Color::white() : engine::Color::clear());
}

}  // namespace

TabbedBoard tabbedBoard(const std::string& name, engine::Transform* parent, const std::string& title, bool withGlobal,
                        bool withNoRankText) {
  TabbedBoard b;
  b.root = NSUIBuild::fill(name, parent);
  engine::Transform* r = &b.root->transform();
  engine::SceneObject* black = NSUIBuild::fill("blackButton_", r);
  NSUIBuild::image(black, "Images/UI/mask");
  b.black = black->addComponent<engine::Button>();
  engine::SceneObject* panel = NSUIBuild::rect("Panel", r, {640.f, 620.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  engine::Transform* p = &panel->transform();
  engine::SceneObject* titleBar = NSUIBuild::rect("TitleBar", p, {340.f, 64.f}, {0.f, 285.f});
  NSUIBuild::image(titleBar, "Images/UI/panelTitle");
  label("TitleText", &titleBar->transform(), title, 30, {320.f, 56.f}, {}, engine::Color::white());
  b.close = NSUIBuild::button("closeButton_", p, {56.f, 56.f}, {295.f, 285.f}, "Images/UI/close", "");
  b.classic = tab("classicButton_", p, -190.f, "经典", &b.classicOpen);
  b.survival = tab("survivalButton_", p, 0.f, "生存", &b.survivalOpen);
  b.arcade = tab("arcadeButton_", p, 190.f, "限时", &b.arcadeOpen);
  label("IndexHead", p, "排名", 20, {80.f, 30.f}, {IndexX, 160.f});
  label("NameHead", p, "玩家", 20, {200.f, 30.f}, {NameX, 160.f});
  label("ScoreHead", p, "分数", 20, {120.f, 30.f}, {ScoreX, 160.f});
  label("RoundHead", p, "关卡", 20, {100.f, 30.f}, {RoundX, 160.f});
  // The list: a masked view over the rows, which scroll when there are more than it shows.
  NSUIScrollList::Parts list = NSUIScrollList::vertical(p, {RowWidth + 2.f * NSUIScrollList::BarWidth, 300.f},
                                                        {0.f, -5.f}, RowWidth, "context_");
  b.context = list.content;
  b.rows = list.view->addComponent<NSRecycledList>();
  // Under the list, clear of its rows and of the buttons at the foot.
  if (withNoRankText) b.noRank = label("noRankDataText_", p, "", 24, {400.f, 36.f}, {0.f, -178.f});
  const float footY = -235.f;
  b.gamecenter =
      NSUIBuild::button("gamecenterButton_", p, {170.f, 64.f}, {-190.f, footY}, "Images/UI/button", "游戏中心", 24);
  b.submit = NSUIBuild::button("submitButton_", p, {170.f, 64.f}, {withGlobal ? 0.f : 190.f, footY},
                               "Images/UI/buttonGreen", "提交", 24);
  if (withGlobal)
    b.global =
        NSUIBuild::button("globalButton_", p, {170.f, 64.f}, {190.f, footY}, "Images/UI/buttonYellow", "全球排行", 24);
  return b;
}

Row row(const std::string& name, engine::Transform* parent) {
  Row r;
  r.root = NSUIBuild::rect(name, parent, {RowWidth, RowHeight - 6.f});
  NSUIBuild::image(r.root, "Images/UI/panelTitle", engine::Color::bytes(255, 255, 255, 120))->setRaycastTarget(false);
  engine::Transform* t = &r.root->transform();
  r.index = label("indexTxt_", t, "", 28, {60.f, 60.f}, {IndexX, 0.f});
  r.border = picture("borderImg_", t, {64.f, 64.f}, {BorderX, 0.f});
  r.badge = picture("badgeImg_", t, {30.f, 30.f}, {BorderX + 22.f, -20.f});
  r.name = label("playerNameTxt_", t, "", 24, {200.f, 60.f}, {NameX, 0.f});
  r.score = label("scoreTxt_", t, "", 26, {120.f, 60.f}, {ScoreX, 0.f});
  r.round = label("roundTxt_", t, "", 26, {100.f, 60.f}, {RoundX, 0.f});
  return r;
}

void showTab(SingleRoundType type, const engine::Handle<engine::SceneObject>& classicOpen,
             const engine::Handle<engine::SceneObject>& survivalOpen,
             const engine::Handle<engine::SceneObject>& arcadeOpen) {
  if (type != SingleRoundType::Classic && type != SingleRoundType::Survival && type != SingleRoundType::Arcade) return;
  if (auto* o = classicOpen.get()) o->setActive(type == SingleRoundType::Classic);
  if (auto* o = survivalOpen.get()) o->setActive(type == SingleRoundType::Survival);
  if (auto* o = arcadeOpen.get()) o->setActive(type == SingleRoundType::Arcade);
}

void bindRows(NSRecycledList* rows, const std::string& rowType,
              std::function<void(engine::Component& row, int index)> fill) {
  engine::ScrollRect* scroll = rows ? rows->object().getComponent<engine::ScrollRect>() : nullptr;
  if (!scroll) return;
  rows->setup(
      scroll, RowHeight,
      [rowType](engine::Transform& content) -> engine::Component* {
        NSUICanvas* ui = GameManager::current()->canvas();
        return ui ? ui->show(rowType, &content) : nullptr;
      },
      std::move(fill));
}

void showBorder(const engine::Handle<engine::Image>& image, int id) { showPicture<Border>(image, id, "border"); }
void showBadge(const engine::Handle<engine::Image>& image, int id) { showPicture<Badge>(image, id, "badge"); }

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  engine::Text* t = text.get();
  if (!t) return;
  t->setText(value);
  if (auto font = GameManager::current()->defaultFont) t->setFont(font);
}

std::string scoreText(float score) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, score, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace SingleRankLayouts
