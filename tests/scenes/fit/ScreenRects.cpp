#include "ScreenRects.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "board/CapsController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/map/RoundList.h"
#include "single/puzzle/BoardSinglePuzzleBigRound.h"
#include "single/SingleCapsController.h"

namespace scenefit {
namespace {

constexpr float Slack = 0.5f;

struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool empty() const { return x1 - x0 <= 0.f || y1 - y0 <= 0.f; }
};

// The screen box of `rt`'s rectangle.
Box screenBox(const engine::RectTransform& rt) {
  Box b;
  for (const engine::Vector3& corner : rt.worldCorners()) {
    const engine::Vector2 s = rt.worldToScreenPoint(corner);
    b.x0 = std::min(b.x0, s.x);
    b.y0 = std::min(b.y0, s.y);
    b.x1 = std::max(b.x1, s.x);
    b.y1 = std::max(b.y1, s.y);
  }
  return b;
}

struct Walk {
  float width, height;
  std::vector<Outside> found;

  void check(engine::SceneObject& o, const std::string& path, const char* kind) {
    auto* rt = engine::RectTransform::of(o);
    if (!rt) return;
    const Box b = screenBox(*rt);
    if (b.empty()) return;  // nothing drawn, nothing hit
    if (b.x0 < -Slack || b.y0 < -Slack || b.x1 > width + Slack || b.y1 > height + Slack)
      found.push_back({path, kind, b.x0, b.y0, b.x1, b.y1});
  }

  // A page of a map that turns sideways counts while it is the page in view.
  bool pageOutOfView(engine::SceneObject& o) const {
    if (!o.getComponent<BoardSinglePuzzleBigRoundItem>()) return false;
    auto* rt = engine::RectTransform::of(o);
    const engine::Vector2 centre = rt ? rt->worldToScreenPoint(o.transform().position()) : engine::Vector2{};
    return centre.x < 0.f || centre.x > width || centre.y < 0.f || centre.y > height;
  }

  void visit(engine::SceneObject& o, const std::string& path, bool boardLevel) {
    if (!o.activeInHierarchy() || pageOutOfView(o)) return;
    if (boardLevel) check(o, path, "board");
    if (o.getComponent<engine::Button>()) check(o, path, "button");
    if (auto* t = o.getComponent<engine::Text>(); t && t->isActiveAndEnabled() && !t->text().empty())
      check(o, path, "text");
    // Rows of a list and nodes of the round map scroll into view by design, and pieces fall into
    // the board from above it: the view, the map and the board's layer are checked, not what moves
    // through them.
    if (o.getComponent<engine::RectMask>() || o.getComponent<RoundList>() || o.getComponent<CapsController>() ||
        o.getComponent<SingleCapsController>())
      return;
    const bool canvas = o.getComponent<NSUICanvas>() != nullptr;
    for (engine::Transform* child : o.transform().children())
      visit(child->object(), path + "/" + child->object().name(), canvas);
  }
};

// The part of its box a text draws: its lines' extent, placed by its alignment.
Box drawnBox(const engine::Text& t, const engine::RectTransform& rt) {
  const Box box = screenBox(rt);
  const engine::Rect r = rt.rect();
  if (r.width <= 0.f || r.height <= 0.f) return box;
  const float w = std::min(1.f, t.preferredWidth() / r.width) * (box.x1 - box.x0);
  const float h = std::min(1.f, t.preferredHeight() / r.height) * (box.y1 - box.y0);
  const int a = static_cast<int>(t.alignment());
  const int column = a % 3, row = a / 3;  // left, centre, right; upper, middle, lower
  Box b;
  b.x0 = column == 0 ? box.x0 : column == 1 ? (box.x0 + box.x1 - w) / 2.f : box.x1 - w;
  b.x1 = b.x0 + w;
  b.y1 = row == 0 ? box.y1 : row == 1 ? (box.y0 + box.y1 + h) / 2.f : box.y0 + h;
  b.y0 = b.y1 - h;
  return b;
}

// The panel picture's body, and the least contrast a text on it needs to be read (the ratio of the
// relative luminances, each plus 0.05).
constexpr engine::Color PanelBody{250.f / 255.f, 236.f / 255.f, 205.f / 255.f, 1.f};
constexpr float MinContrast = 3.f;

float luminance(engine::Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(engine::Color a, engine::Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool isPanel(engine::SceneObject& o) {
  auto* img = o.getComponent<engine::Image>();
  return img && img->isActiveAndEnabled() && img->sprite() && img->sprite()->name == "panel";
}

struct PanelWalk {
  float margin;
  std::vector<Outside> found;

  void within(const Box& panel, const Box& b, const std::string& path, const char* kind) {
    if (b.empty()) return;
    const float dx = margin * (panel.x1 - panel.x0), dy = margin * (panel.y1 - panel.y0);
    const Box inner{panel.x0 + dx, panel.y0 + dy, panel.x1 - dx, panel.y1 - dy};
    // What stands across the frame on purpose (a title bar over the top edge, a close button on a
    // corner) has its centre outside the inner part.
    const float cx = (b.x0 + b.x1) / 2.f, cy = (b.y0 + b.y1) / 2.f;
    if (cx < inner.x0 || cx > inner.x1 || cy < inner.y0 || cy > inner.y1) return;
    if (b.x0 < inner.x0 - Slack || b.x1 > inner.x1 + Slack || b.y0 < inner.y0 - Slack || b.y1 > inner.y1 + Slack)
      found.push_back({path, kind, b.x0, b.y0, b.x1, b.y1});
  }

  // `covers`: the boxes of what is drawn between `o` and the panel (a picture or colour of an object
  // above it, or of an earlier sibling of one of them); a text over one of them is not on the panel.
  void content(const Box& panel, engine::SceneObject& o, const std::string& path, std::vector<Box> covers) {
    if (!o.activeInHierarchy()) return;
    auto* rt = engine::RectTransform::of(o);
    if (rt && o.getComponent<engine::Button>()) within(panel, screenBox(*rt), path, "button off its panel");
    if (auto* t = o.getComponent<engine::Text>(); rt && t && t->isActiveAndEnabled() && !t->text().empty()) {
      const Box b = drawnBox(*t, *rt);
      within(panel, b, path, "text off its panel");
      const float cx = (b.x0 + b.x1) / 2.f, cy = (b.y0 + b.y1) / 2.f;
      const bool covered = std::any_of(covers.begin(), covers.end(), [&](const Box& c) {
        return cx >= c.x0 && cx <= c.x1 && cy >= c.y0 && cy <= c.y1;
      });
      if (!covered && !drawn(o) && contrast(t->color(), PanelBody) < MinContrast)
        found.push_back({path, "text unreadable on its panel", b.x0, b.y0, b.x1, b.y1});
    }
    if (o.getComponent<engine::RectMask>()) return;  // a list's rows scroll through its view
    if (rt && drawn(o)) covers.push_back(screenBox(*rt));
    for (engine::Transform* child : o.transform().children()) {
      content(panel, child->object(), path + "/" + child->object().name(), covers);
      auto* crt = engine::RectTransform::of(child->object());
      if (crt && child->object().activeInHierarchy() && drawn(child->object())) covers.push_back(screenBox(*crt));
    }
  }

  static bool drawn(engine::SceneObject& o) {
    auto* img = o.getComponent<engine::Image>();
    return img && img->isActiveAndEnabled() && img->color().a > 0.f;
  }

  // The outermost panels of a board (the board itself, or objects under it), each with what it holds.
  void panels(engine::SceneObject& o, const std::string& path) {
    if (!o.activeInHierarchy() || o.getComponent<engine::RectMask>()) return;
    auto* rt = engine::RectTransform::of(o);
    if (rt && isPanel(o)) {
      const Box panel = screenBox(*rt);
      std::vector<Box> covers;
      for (engine::Transform* item : o.transform().children()) {
        content(panel, item->object(), path + "/" + item->object().name(), covers);
        auto* irt = engine::RectTransform::of(item->object());
        if (irt && item->object().activeInHierarchy() && drawn(item->object())) covers.push_back(screenBox(*irt));
      }
      return;
    }
    for (engine::Transform* child : o.transform().children())
      panels(child->object(), path + "/" + child->object().name());
  }

  void visit(engine::SceneObject& o, const std::string& path, bool board) {
    if (!o.activeInHierarchy()) return;
    if (board) {
      panels(o, path);
      return;
    }
    const bool canvas = o.getComponent<NSUICanvas>() != nullptr;
    for (engine::Transform* child : o.transform().children())
      visit(child->object(), path + "/" + child->object().name(), canvas);
  }
};

}  // namespace

std::vector<Outside> offTheirPanels(float margin) {
  PanelWalk walk{margin, {}};
  engine::Canvas::forceUpdateCanvases();
  for (engine::Canvas* c : engine::Canvas::rootCanvases()) walk.visit(c->object(), c->object().name(), false);
  return walk.found;
}

std::vector<Outside> outsideTheScreen(int width, int height) {
  Walk walk{static_cast<float>(width), static_cast<float>(height), {}};
  engine::Canvas::forceUpdateCanvases();
  for (engine::Canvas* c : engine::Canvas::rootCanvases()) walk.visit(c->object(), c->object().name(), false);
  return walk.found;
}

std::vector<Outside> buttonsOutside(engine::SceneObject& panel) {
  std::vector<Outside> found;
  engine::Canvas::forceUpdateCanvases();
  auto* panelRect = engine::RectTransform::of(panel);
  if (!panelRect) return found;
  const Box p = screenBox(*panelRect);
  for (engine::Button* button : panel.getComponentsInChildren<engine::Button>(false)) {
    auto* rt = engine::RectTransform::of(button->object());
    if (!rt) continue;
    const Box b = screenBox(*rt);
    if (b.empty()) continue;
    if (b.x0 < p.x0 - Slack || b.y0 < p.y0 - Slack || b.x1 > p.x1 + Slack || b.y1 > p.y1 + Slack)
      found.push_back({panel.name() + "/" + button->object().name(), "button", b.x0, b.y0, b.x1, b.y1});
  }
  return found;
}

std::string describe(const Outside& o) {
  return fmt::format("{} {} at ({:.0f}, {:.0f})-({:.0f}, {:.0f})", o.kind, o.path, o.x0, o.y0, o.x1, o.y1);
}

}  // namespace scenefit
