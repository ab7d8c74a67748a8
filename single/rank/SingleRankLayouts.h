#pragma once
// What the three single-player rank boards share: the tabbed panel of the two
// list boards (the three run kinds with the mark of the chosen one, the
// gamecenter and submit buttons, a scrolling list that builds only the rows in
// view), the row of a list (rank number, border with badge, name, score,
// round), and the pictures of the player card.
#include <functional>
#include <string>

#include "app/records/RecordEnums.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "rounds/rank/RankLayoutParts.h"

namespace engine {
class Button;
class Component;
class Image;
class Text;
class Transform;
}  // namespace engine

class NSRecycledList;

namespace SingleRankLayouts {

// Height of one list row.
constexpr float RowHeight = 76.f;

// The widgets of a list board's layout; `global` and `noRank` only where the board has them.
struct TabbedBoard : RankLayoutParts::Frame {
  engine::Button* classic = nullptr;
  engine::Button* survival = nullptr;
  engine::Button* arcade = nullptr;
  engine::SceneObject* classicOpen = nullptr;
  engine::SceneObject* survivalOpen = nullptr;
  engine::SceneObject* arcadeOpen = nullptr;
  engine::Button* gamecenter = nullptr;
  engine::Button* submit = nullptr;
  engine::Button* global = nullptr;
  engine::SceneObject* context = nullptr;
  // Builds and reuses the rows of `context`; the board sets it up with its rows.
  NSRecycledList* rows = nullptr;
  engine::Text* noRank = nullptr;
};
TabbedBoard tabbedBoard(const std::string& name, engine::Transform* parent, const std::string& title, bool withGlobal,
                        bool withNoRankText);

// The widgets of a row's layout.
struct Row : RankLayoutParts::Row {
  engine::Text* score = nullptr;
  engine::Text* round = nullptr;
};
Row row(const std::string& name, engine::Transform* parent);
// The row `name` with its component R holding the row's widgets.
template <class R>
R* rowOf(const std::string& name, engine::Transform* parent) {
  const Row r = row(name, parent);
  auto* item = r.root->addComponent<R>();
  item->indexTxt_ = r.index;
  item->playerNameTxt_ = r.name;
  item->scoreTxt_ = r.score;
  item->roundTxt_ = r.round;
  item->borderImg_ = r.border;
  item->badgeImg_ = r.badge;
  return item;
}

// Shows the mark of the kind's tab and hides the other two; any other kind leaves the marks.
void showTab(SingleRoundType type, const engine::Handle<engine::SceneObject>& classicOpen,
             const engine::Handle<engine::SceneObject>& survivalOpen,
             const engine::Handle<engine::SceneObject>& arcadeOpen);
// Sets up a board's list: rows of `rowType` made by the canvas under the list, filled by `fill`
// with the entry at a place (from 0).
void bindRows(NSRecycledList* rows, const std::string& rowType,
              std::function<void(engine::Component& row, int index)> fill);

// The sprite of the Border / Badge row `id` on `image`; a row the table does not hold is logged
// and leaves the picture empty, so the rest of the row is still shown.
void showBorder(const engine::Handle<engine::Image>& image, int id);
void showBadge(const engine::Handle<engine::Image>& image, int id);

// Texts the boards write, in the default font.
void setText(const engine::Handle<engine::Text>& text, const std::string& value);
// A score as the shortest decimal text without exponent that reads back as the same float
// ("1500", "12.5", "2000000").
std::string scoreText(float score);

}  // namespace SingleRankLayouts
