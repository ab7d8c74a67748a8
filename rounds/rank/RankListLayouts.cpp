// The layouts of the rank list boards and their rows, one of each per member:
// a panel with its title, the column heads, a scrolling list, the not-ranked
// text and the fixed own row at the foot (hidden until the own entry is found).
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIScrollList.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/rank/RankLayoutParts.h"
#include "rounds/rank/RankListLayouts.h"
#include "rounds/rank/RankListMembers.h"

namespace {

using namespace RankLayoutParts;

// The names are matched to the fields of Names by position, and all are plain strings, so a
// swapped pair would compile and only misname the objects.
const Names LayoutNames{"BlackButton", "CloseButton", "IndexTxt", "BorderImg", "BadgeImg", "PlayerNameTxt"};

// The x of a value column: a single one stands at 190, two stand at 130 and 250. A third would
// come out at 370, past the half width of 280 of a row.
float valueX(size_t column, size_t columns) {
  return columns == 1 ? 190.f : 130.f + 120.f * static_cast<float>(column);
}

std::string titleOf(const std::string& board) {
  if (board == "BoardRoundRank") return "关卡排行";
  if (board == "BoardRoundStarRank") return "星星排行";
  if (board == "BoardActivityArcadeRoundRank") return "限时活动排行";
  if (board == "BoardActivityChallengeRoundRank") return "挑战排行";
  if (board == "BoardActivityMemoryRoundRank") return "记忆活动排行";
  return "排行";
}

// Chosen by the entry member, not by the widget name. A member not listed here gets the round
// head, so a new kind of value needs its own line.
std::string headOf(const std::string& member) {
  if (member == "score") return "分数";
  if (member == "stars" || member == "puzzleStars") return "星星";
  return "关卡";
}

// Makes both the rows of the list and the fixed own row, which keeps their columns alike. If the
// added component is not a BoardRankListItem, the object is returned with its shared widgets but
// without value columns or handles.
engine::SceneObject* buildRow(const RankListMember& m, engine::Transform* parent) {
  const RankLayoutParts::Row parts = RankLayoutParts::row(m.row, parent, LayoutNames);
  engine::SceneObject* root = parts.root;
  engine::Transform* t = &root->transform();
  auto* row = dynamic_cast<BoardRankListItem*>(root->addComponent(m.row));
  if (!row) return root;
  // Keeps the address of the table entry, not a copy, so the entry has to outlive the row.
  row->member = &m;
  row->indexTxt_ = parts.index;
  row->borderImg_ = parts.border;
  row->badgeImg_ = parts.badge;
  row->playerNameTxt_ = parts.name;
  for (size_t i = 0; i < m.columns.size(); ++i) {
    engine::Text* v = label(m.columns[i].widget.c_str(), t, "", 26, {120.f, 60.f}, {valueX(i, m.columns.size()), 0.f});
    // The column's widget name selects the handle as well as naming the object. A name outside
    // these four still makes a label, but no handle points to it. Note that "starsTxt_" and
    // "starTxt_" are different columns.
    if (m.columns[i].widget == "scoreTxt_") row->scoreTxt_ = v;
    if (m.columns[i].widget == "starsTxt_") row->starsTxt_ = v;
    if (m.columns[i].widget == "roundTxt_") row->roundTxt_ = v;
    if (m.columns[i].widget == "starTxt_") row->starTxt_ = v;
  }
  return root;
}

engine::SceneObject* buildBoard(const RankListMember& m, const std::string& titleText, engine::Transform* parent) {
  const Frame f = frame(m.board, parent, {640.f, 610.f}, titleText, LayoutNames);
  engine::SceneObject* root = f.root;
  engine::Transform* p = f.panel;
  // The heads share the y of the value heads below, above the list, which is 330 high around y 50
  // and so ends at 215.
  heads(p, 235.f);
  for (size_t i = 0; i < m.columns.size(); ++i)
    label("ValueHead", p, headOf(m.columns[i].member), 20, {120.f, 30.f}, {valueX(i, m.columns.size()), 235.f});
  // The list: a masked view over the rows, which scroll when there are more than it shows.
  NSUIScrollList::Parts list =
      NSUIScrollList::vertical(p, {RowWidth + 2.f * NSUIScrollList::BarWidth, 330.f}, {0.f, 50.f}, RowWidth, "Context");
  auto* rows = list.view->addComponent<NSRecycledList>();
  engine::Text* notConnect = label("NotConnectTxt", p, "", 22, {400.f, 40.f}, {0.f, 50.f});
  engine::Text* noRank = label("NoRankDataText", p, "", 26, {400.f, 40.f}, {0.f, -145.f});
  engine::SceneObject* mine = buildRow(m, p);
  mine->transform().setLocalPosition({0.f, -225.f, 0.f});
  mine->setActive(false);
  auto* board = dynamic_cast<BoardRankList*>(root->addComponent(m.board));
  // Without a BoardRankList component there is nothing to hold the handles, so the bare object is
  // returned.
  if (!board) return root;
  board->member = &m;
  board->blackButton_ = f.black;
  board->closeButton_ = f.close;
  board->titleText_ = f.title;
  board->notConnectTxt_ = notConnect;
  board->noRankDataText_ = noRank;
  board->context_ = list.content;
  board->rows_ = rows;
  board->myRankItem_ = mine->getComponent<BoardRankListItem>();
  // Comes last because it binds the buttons and rows assigned above, and it binds just once; a
  // handle set after it would stay unbound.
  board->bindButtons();
  return root;
}

// Runs during static initialization. The table is reached through a function that builds it on
// first use, so the order in which source files are initialized does not matter to it.
const bool registered = [] {
  for (const RankListMember& m : rankListMembers()) registerRankListLayouts(m, titleOf(m.board));
  return true;
}();

}  // namespace

void registerRankListLayouts(const RankListMember& m, std::string title) {
  // The title is captured by copy because the parameter ends with this call, while the template
  // runs later; the member is captured by reference.
  engine::Templates::shared().add(std::string(NSUICanvas::BoardFolder) + m.board,
                                  [&m, title](engine::Transform* parent) { return buildBoard(m, title, parent); });
  engine::Templates::shared().add(std::string(NSUICanvas::BoardFolder) + m.row,
                                  [&m](engine::Transform* parent) { return buildRow(m, parent); });
}
