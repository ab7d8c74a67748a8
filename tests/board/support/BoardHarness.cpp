/*
 * Sets up the board game for one test, deals or lays out a board, and reads it back. The
 * constructor prepares folders, services and the engine; a round then goes through its tables, the
 * random seed, the round number and the scene build, and startGame begins the fill. The board
 * itself lives in the game manager's cell dictionary, which the inspecting methods read and
 * loadBoard replaces. They all go through gm_, which is null until buildScene or prepareRound has
 * run, so one of those comes first.
 */
#include "support/BoardHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameManager.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/CoreGameScene.h"
#include "board/PlacementTables.h"
#include "board/PresentCaps.h"
#include "board/RoundRecords.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSTableReader.h"
#include "framework/ui/NSAppServices.h"
#include "tests/support/GameServices.h"

namespace boardtest {

namespace {
// Each test process keeps its preference store and device identifier to itself: one
// folder for the whole process, emptied for every harness that starts as a fresh install,
// removed when the process ends.
const std::string& privateDataDir() {
  // Kept on the heap: the exit handler runs after function-local statics are gone.
  static const std::string* dir = [] {
    // The process id keeps test processes that run side by side apart: process 4242 works in
    // board-test-4242.
    auto* d = new std::string(
        (std::filesystem::temp_directory_path() / ("board-test-" + std::to_string(::getpid()))).string());
    // Process ids are reused, so a process that ended without its exit handler may have left a
    // folder of this name.
    std::filesystem::remove_all(*d);
    // Registered once, with the static's initialisation. The error_code overload is used because
    // an exception leaving an exit handler would terminate the process.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(privateDataDir(), ec);
    });
    return d;
  }();
  return *dir;
}
}  // namespace

// Device::Same skips only the emptying of the folder; services, language, engine and sound log
// start anew either way.
BoardHarness::BoardHarness(Device device) {
  engine::Paths::setResourceDir(std::string(GAME_BINARY_DIR) + "/assets");
  engine::Paths::setDataDir(privateDataDir());
  testsupport::resetGameServices();
  // The store of the harness before was written and closed when that harness ended.
  if (device == Device::Fresh) {
    std::error_code ec;
    std::filesystem::remove_all(privateDataDir(), ec);
    std::filesystem::create_directories(privateDataDir(), ec);
  }
  // The rounds play in Chinese, the language their texts are written in, whatever the machine's LANG.
  engine::Device::setSystemLanguage(engine::SystemLanguage::ChineseSimplified);
  engine_ = std::make_unique<engine::Engine>();
  // The same 0.02 s that steps and runUntilIdle pass as frame time, so 50 steps make one second of
  // game time.
  engine_->setFixedDeltaTime(kStep);
  // The log is shared by the whole process, so sounds of an earlier harness would otherwise be
  // counted in this test.
  engine::AudioLog::clear();
}

// The engine goes first, while the services and the private folder are still in place; the paths
// are reset last so that closing the services cannot write elsewhere.
BoardHarness::~BoardHarness() {
  engine_.reset();
  testsupport::resetGameServices();
  engine::Paths::reset();
}

// Each table is tab-separated text: a row of field names, a row of Chinese labels, then the data.
// The cache is emptied first so that no table of an earlier fixture stays behind.
void BoardHarness::loadTables(const RoundFixture& f) {
  NSTableReader::ReleaseAllCache();
  // One chapter row spans rounds 1 to 100 and leads to the round table below; the fixture's
  // default round 2 lies inside it.
  const std::string chapter =
      "id\tresId\tstartRound\tendRound\troundPath\tisOpen\n编号\t图\t开始\t结束\t路径\t开放\n"
      "1\t1\t1\t100\tTest/ClassicRound\t1\n";
  NSEntityFactory::createBySource<ClassicRoundBig>("Data/Tables/ClassicRoundBig", chapter);
  std::string round =
      "id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\t"
      "roundType\tspecialMode\toutputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\t"
      "helpId\tcnMemo\tmemo\n"
      "编号\t目标1\t目标2\t步数\t奖励\t星1\t星2\t星3\t类型\t宠物\t关卡类型\t模式\t产出\t出现\t指定\t位置\t帮助\t说明\t"
      "英文\n";
  // The cells follow the header's 19 columns by position, so a new column has to be added to the
  // names, the labels and this row at the same place.
  round += std::to_string(f.round) + "\t" + f.reachParameter1 + "\t0\t" + std::to_string(f.steps) + "\t" +
           std::to_string(f.bonusPr) + "\t" + std::to_string(f.star1) + "\t" + std::to_string(f.star2) + "\t" +
           std::to_string(f.star3) + "\t0\t" + f.petCapPositions + "\t" +
           std::to_string(static_cast<int>(f.roundType)) + "\t" + std::to_string(f.specialMode) +
           "\t0\tTest/PresentCaps\t" + (f.specifiedCaps.empty() ? "0" : "Test/SpecifiedCaps") + "\t" +
           (f.specifiedPositions.empty() ? "0" : "Test/SpecifiedPositions") + "\t" + f.helpId + "\t测试\ttest\n";
  NSEntityFactory::createBySource<ClassicRound>("Data/Tables/Test/ClassicRound", round);
  // Tested with the same condition as the path cell above: a table is registered exactly when the
  // round row names it, and "0" stands there otherwise.
  if (!f.specifiedCaps.empty()) {
    std::string given = "id\tcapType\tcapColor\tposX\tposY\n编号\t类型\t颜色\tX\tY\n";
    int row = 1;
    for (const auto& g : f.specifiedCaps)
      given += std::to_string(row++) + "\t" + std::to_string(g.kind) + "\t" + std::to_string(g.colour) + "\t" +
               std::to_string(g.x) + "\t" + std::to_string(g.y) + "\n";
    NSEntityFactory::createBySource<SpecifiedCaps>("Data/Tables/Test/SpecifiedCaps", given);
  }
  if (!f.specifiedPositions.empty()) {
    std::string items = "id\troundItemType\tposX\tposY\n编号\t道具\t列\t行\n";
    int row = 1;
    for (const auto& g : f.specifiedPositions)
      items += std::to_string(row++) + "\t" + std::to_string(g.kind) + "\t" + std::to_string(g.x) + "\t" +
               std::to_string(g.y) + "\n";
    NSEntityFactory::createBySource<SpecifiedPositions>("Data/Tables/Test/SpecifiedPositions", items);
  }
  std::string present = "id\tcapType\tprMol\n编号\t类型\t概率\n";
  int id = 1;
  for (auto& [kind, weight] : f.presentCaps)
    present += std::to_string(id++) + "\t" + std::to_string(kind) + "\t" + std::to_string(weight) + "\n";
  NSEntityFactory::createBySource<PresentCaps>("Data/Tables/Test/PresentCaps", present);
}

CoreGameManager& BoardHarness::buildScene() {
  gm_ = CoreGameScene::build();
  return *gm_;
}

// The seed is set before the scene is built, so random draws made while building or starting
// repeat for the same fixture and seed.
void BoardHarness::prepareRound(const RoundFixture& f, uint64_t seed) {
  loadTables(f);
  BoardRandom::seed(seed);
  BoardServices::setGameRound(f.round);
  gm_ = CoreGameScene::build();
}

void BoardHarness::startRound(const RoundFixture& f, uint64_t seed) {
  prepareRound(f, seed);
  gm_->startGame();
}

// Touch alone is not enough: the fill must have ended, and no living piece may be animating or
// have an action running on its transform.
bool BoardHarness::idle() const {
  if (!gm_->onAddCapsEndExed || !gm_->touchEnable) return false;
  bool moving = false;
  gm_->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get(); c && (c->isAnimating() || TransformExtend::numberOfRunningActions(&c->transform()) > 0))
      moving = true;
  });
  return !moving;
}

// A round that keeps touch off is never idle and uses up the bound; the default 2000 steps are 40
// s of game time.
bool BoardHarness::runUntilIdle(int maxSteps) {
  return engine_->runUntil([this] { return idle(); }, maxSteps, kStep);
}

std::vector<std::string> BoardHarness::keys() const { return gm_->saveData->capDic.keys(); }

Cap* BoardHarness::at(int x, int y) const { return gm_->capAt({x, y}); }

// Cells whose piece is gone are left out. The map sorts by key, so two snapshots compare equal
// whatever order the dictionary walks in.
std::map<std::string, int> BoardHarness::kinds() const {
  std::map<std::string, int> out;
  gm_->saveData->capDic.forEach([&](const std::string& k, const engine::Handle<Cap>& h) {
    if (Cap* c = h.get()) out[k] = static_cast<int>(c->type);
  });
  return out;
}

void BoardHarness::loadBoard(const std::vector<PieceSpec>& pieces) {
  for (auto& e : gm_->saveData->capDic.entries())
    if (Cap* c = e.value.get()) {
      // The shadow is an object of its own, reached only through its cap here, so it is destroyed
      // before the cap.
      if (CapShadow* s = c->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
      engine::SceneObject::destroyImmediate(&c->object());
    }
  gm_->saveData->capDic.clear();
  gm_->saveData->currentSpecifiedCapsDic.clear();
  for (const PieceSpec& p : pieces) {
    Cap* c = gm_->determineCreateCap(p.type);
    // A type for which no piece is created leaves its cell empty.
    if (!c) continue;
    c->setCapTypeAndColor(p.type, p.colour);
    c->bonusType = p.bonus;
    // The cell comes first, because the local position and the dictionary entry below are both
    // taken from c->pos.
    c->setCapPosition({p.x, p.y});
    c->transform().setLocalPosition(gm_->glPositionByCapPosition(c->pos));
    if (CapShadow* s = c->capShadow.get()) s->setCap(c);
    gm_->addSafeDic(c->pos, c);
  }
}

// Searches from each living piece in turn and stops at the first that belongs to a line.
bool BoardHarness::anyLine() const {
  for (auto& e : gm_->saveData->capDic.entries())
    if (Cap* c = e.value.get(); c && !gm_->findhSameCapsByTargetCap(c, gm_->saveData->capDic).empty()) return true;
  return false;
}

}  // namespace boardtest
