/*
 * Lays out the memory activity's map and fills it from the server's record of the chain. The
 * template and init read the same chapter and round table, one to create the nodes and the other
 * to keep the rows, and refreshData pairs the two lists by index. It runs after the base class's
 * open-time task has sent pending results and received the state, which request->syncToMemory
 * hands over before the player's data is read. The next round's id is worked out from the last
 * passed one, and stateOf then turns it and the states list into a look per node.
 */
#include "rounds/activity/BoardActivityMemoryRound.h"

#include <cmath>
#include <exception>
#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "app/records/RoundChapters.h"
#include "app/records/TextRecords.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/MemoryResults.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRound);

namespace {

// A chapter that cannot be created is logged and becomes null. roundsOf turns that null into an
// empty list, so the board still opens, with no nodes on it.
std::shared_ptr<ClassicRoundBig> memoryChapter() {
  try {
    return NSEntityFactory::create<ClassicRoundBig>(ClassicRoundBig::ActivityMemoryId);
  } catch (const std::exception& e) {
    engine::Log::error("BoardActivityMemoryRound: no memory chapter: {}", e.what());
    return nullptr;
  }
}

// A missing chapter and an unreadable table both give an empty list, so callers need no separate
// error check.
std::vector<std::shared_ptr<ClassicRound>> roundsOf(const std::shared_ptr<ClassicRoundBig>& chapter) {
  if (!chapter) return {};
  try {
    return NSEntityFactory::createBySource<ClassicRound>("Data/Tables/" + chapter->roundPath);
  } catch (const std::exception& e) {
    engine::Log::error("BoardActivityMemoryRound: no round table {}: {}", chapter->roundPath, e.what());
    return {};
  }
}

// The map: one node per row of the chapter's round table, along a path that winds down the panel
// four nodes to a line; the plays counter and the coins above, rule and rank below, all clear of
// the panel's frame.
const engine::TemplateRegistration mapTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityMemoryRound", [](engine::Transform* parent) {
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityMemoryRound", parent, {860.f, 560.f}, "记忆挑战", {0.f, -30.f});
      engine::Transform* p = &s.panel->transform();
      engine::Image* bg =
          NSUIBuild::image(NSUIBuild::rect("BgImg", p, {760.f, 340.f}, {0.f, -10.f}), "Images/UI/panelDark");
      bg->setRaycastTarget(false);
      ActivityLayouts::playsCounter(ActivityLayouts::Plays::Memory, p, {-100.f, 210.f}, 10);
      ActivityLayouts::moneyCounter(p, {280.f, 210.f});
      engine::SceneObject* holder = NSUIBuild::rect("RoundItems", p, {760.f, 340.f}, {0.f, -10.f});
      std::vector<engine::Handle<BoardActivityMemoryRoundItem>> nodes;
      const std::string nodePath = std::string(NSUICanvas::BoardFolder) + BoardActivityMemoryRoundItem::TemplateName;
      const size_t count = roundsOf(memoryChapter()).size();
      constexpr int PerLine = 4;
      for (size_t i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::Templates::shared().instantiate(nodePath, &holder->transform());
        // A node that fails to instantiate is skipped without leaving a gap in the list. There are
        // then fewer nodes than rows, and refreshData stops at its size check instead of pairing
        // nodes with the wrong rounds.
        if (!o) continue;
        const int line = static_cast<int>(i) / PerLine;
        const int col = static_cast<int>(i) % PerLine;
        const int x = line % 2 == 0 ? col : PerLine - 1 - col;
        o->transform().setLocalPosition(
            {-270.f + 180.f * static_cast<float>(x), 100.f - 150.f * static_cast<float>(line), 0.f});
        nodes.emplace_back(o->getComponent<BoardActivityMemoryRoundItem>());
      }
      auto* rule = NSUIBuild::button("RuleButton", p, {120.f, 56.f}, {-200.f, -215.f}, "Images/UI/button", "规则", 22);
      auto* rank = NSUIBuild::button("RankButton", p, {120.f, 56.f}, {200.f, -215.f}, "Images/UI/button", "排行", 22);
      engine::Button* close = ActivityLayouts::closeButton(p, {405.f, 265.f});
      auto* b = s.root->addComponent<BoardActivityMemoryRound>();
      b->blackButton_ = s.black;
      b->bgImg = bg;
      b->roundItemsParent_ = holder;
      b->roundItems = std::move(nodes);
      b->ruleButton_ = rule;
      b->rankButton_ = rank;
      // Comes after the button handles are set: bindButtons skips empty handles and works just
      // once, so a button assigned later would stay without an action.
      b->bindButtons();
      engine::Handle<BoardActivityMemoryRound> self(b);
      close->onClick.addListener([self] {
        if (self) self->closeClick();
      });
      return s.root;
    });

}  // namespace

int BoardActivityMemoryRound::ruleId() const { return RuleMemo::Memory; }

void BoardActivityMemoryRound::start() {
  init();
  BoardActivityLobby::start();
}

// Reads the table again, because the template used it just for its row count. Both reads have to
// give the same number of rows for refreshData to work.
void BoardActivityMemoryRound::init() {
  classicRoundBig_ = memoryChapter();
  classicRounds_ = roundsOf(classicRoundBig_);
}

engine::Task BoardActivityMemoryRound::sendPendingResults() { return MemoryResults::send(); }

engine::Task BoardActivityMemoryRound::loadActivityState() {
  auto request = std::make_shared<LoadActivityMemoryRoundStatesWrapper>();
  stateRequest_ = request;
  co_await request->sync();
  // On a server error the map stays as it was, since refreshData is not reached.
  if (request->hasServerError()) co_return;
  request->syncToMemory();
  isExeCheck = false;
  refreshData();
}

// Counts on round ids being consecutive: after 20003 comes 20004. Zero or a negative value means
// nothing was passed yet and gives startRound.
int BoardActivityMemoryRound::newRoundId(int round, int startRound) { return round <= 0 ? startRound : round + 1; }

ActivityMemoryRoundState BoardActivityMemoryRound::stateOf(size_t index, int rowId, int newRound,
                                                           const std::vector<int>& states) {
  // The new round is tested first, so it wins even if the list already holds an entry at its
  // index. With newRound 20003 and states {2, 1}, the rows 20001, 20002 and 20003 come out as
  // Collected, PassedNotCollect and New, and 20004, past the end of the list, as NotPass.
  if (rowId == newRound) return ActivityMemoryRoundState::New;
  if (index < states.size())
    return states[index] == 1 ? ActivityMemoryRoundState::PassedNotCollect : ActivityMemoryRoundState::Collected;
  return ActivityMemoryRoundState::NotPass;
}

void BoardActivityMemoryRound::refreshData() {
  auto player = GameManager::current()->playerData;
  // Without a state (a reply that carried none while none was held) the chain counts as not begun.
  const ActivityMemoryRoundData* datas = player ? player->serverActivityMemoryDatas.get() : nullptr;
  static const std::vector<int> none;
  // The default value marks a round that was not filled in, and is read as 0 so that newRoundId
  // falls back to the chapter's first round.
  const int round = datas && datas->round != NSObj::default_value ? datas->round : 0;
  const std::vector<int>& states = datas ? datas->states : none;
  const int newRound = newRoundId(round, classicRoundBig_ ? classicRoundBig_->startRound : 0);
  // States and rows are matched by index, so lists of different length cannot be paired reliably.
  if (roundItems.size() != classicRounds_.size()) {
    engine::Log::error("BoardActivityMemoryRound::refreshData: {} nodes for {} rounds; the map is left as laid out",
                       roundItems.size(), classicRounds_.size());
    return;
  }
  for (size_t i = 0; i < roundItems.size(); ++i) {
    BoardActivityMemoryRoundItem* node = roundItems[i].get();
    const auto& row = classicRounds_[i];
    if (!node || !row) continue;
    node->object().setActive(true);
    node->LoadData(row, stateOf(i, row->id(), newRound, states));
    node->parentMoneyTrans = &object();
  }
}
