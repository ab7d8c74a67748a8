/*
 * Builds a single-player round from text tables and steps it at a fixed rate. The constructor sets
 * the process-wide paths, services, language and screen size around a new engine, and the
 * destructor resets the services and paths, so harnesses must live one after another, not side by
 * side. A round passes through its tables, the seed, the run hand-over and the scene, in that
 * order, before startGame. From then on the board is read through the scene manager's cap
 * dictionary, or replaced as a whole by loadBoard.
 */
#include "support/SingleHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "board/BoardRandom.h"
#include "board/PlacementTables.h"
#include "board/PresentCaps.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Device.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSTableReader.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SingleGameScene.h"
#include "tests/support/GameServices.h"

namespace singletest {

namespace {
// The path is made once per process and holds the process id, so test programs running at the same
// time keep apart. The string is deliberately not freed, because the exit handler still reads it
// during shutdown.
const std::string& privateDataDir() {
  static const std::string* dir = [] {
    auto* d = new std::string(
        (std::filesystem::temp_directory_path() / ("single-test-" + std::to_string(::getpid()))).string());
    std::filesystem::remove_all(*d);
    std::atexit([] {
      // The error code keeps a failed removal from throwing; an exception leaving an exit handler
      // would terminate the program.
      std::error_code ec;
      std::filesystem::remove_all(privateDataDir(), ec);
    });
    return d;
  }();
  return *dir;
}

// Arcade, survival and classic carry the difficulty in the name, so arcade at 2 gives
// SingleArcadeRound_2, while memory has one table. Other kinds, puzzle among them, fall to the
// classic path.
std::string tableOf(const SingleFixture& f) {
  switch (f.kind) {
    case SingleRoundType::Arcade: return "Data/Tables/Single/SingleArcadeRound_" + std::to_string(f.difficulty);
    case SingleRoundType::Survival: return "Data/Tables/Single/SingleSurvivalRound_" + std::to_string(f.difficulty);
    case SingleRoundType::Memory: return "Data/Tables/Single/MemoryClassicRound";
    default: return "Data/Tables/Single/SingleClassicRound_" + std::to_string(f.difficulty);
  }
}
}  // namespace

SingleHarness::SingleHarness(Device device) {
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
  engine_->setFixedDeltaTime(kStep);
  engine::AudioLog::clear();
  // A screen as tall as the board's reference size, so that every cell is on it.
  engine::Device::setScreenSize(640, 1136);
  engine::EventSystem::shared().reset();
}

SingleHarness::~SingleHarness() {
  // The engine goes first and the paths last, since the store is written while the harness ends
  // and must still land in its own data folder.
  engine_.reset();
  testsupport::resetGameServices();
  engine::Paths::reset();
}

// Empties the table cache first, so a test's own extra tables must be added after this call. Each
// table is two heading lines followed by tab-separated rows, whose values must keep the order of
// the headings.
void SingleHarness::loadTables(const SingleFixture& f) {
  NSTableReader::ReleaseAllCache();
  std::string row =
      "id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\t"
      "roundType\toutputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\thelpId\tcnMemo\t"
      "memo\n编号\t目标1\t目标2\t步数\t奖励\t星1\t星2\t星3\t类型\t宠物\t关卡类型\t产出\t出现\t指定\t位置\t帮助\t说明\t"
      "英文\n";
  const int id = f.kind == SingleRoundType::Memory ? 1 : f.round;
  // The row names its cap tables without the Data/Tables/ prefix under which they are registered
  // below.
  row += std::to_string(id) + "\t" + f.reachParameter1 + "\t" + f.reachParameter2 + "\t" + std::to_string(f.steps) +
         "\t" + std::to_string(f.bonusPr) + "\t1000\t2000\t3000\t0\t0\t" + std::to_string(static_cast<int>(f.kind)) +
         "\t0\tTest/SinglePresentCaps\t" + (f.fixedCaps.empty() ? "0" : "Test/SingleFixedCaps") + "\t0\t" + f.helpId +
         "\t测试\ttest\n";
  NSEntityFactory::createBySource<SingleRound>(tableOf(f), row);
  std::string present = "id\tcapType\tprMol\n编号\t类型\t概率\n";
  int n = 1;
  for (auto& [kind, weight] : f.presentCaps)
    present += std::to_string(n++) + "\t" + std::to_string(kind) + "\t" + std::to_string(weight) + "\n";
  NSEntityFactory::createBySource<PresentCaps>("Data/Tables/Test/SinglePresentCaps", present);
  if (!f.fixedCaps.empty()) {
    std::string fixed = "id\tcapType\tcapColor\tposX\tposY\n编号\t类型\t颜色\tX\tY\n";
    n = 1;
    for (const auto& c : f.fixedCaps)
      fixed += std::to_string(n++) + "\t" + std::to_string(c.kind) + "\t" + std::to_string(c.colour) + "\t" +
               std::to_string(c.x) + "\t" + std::to_string(c.y) + "\n";
    NSEntityFactory::createBySource<SpecifiedCaps>("Data/Tables/Test/SingleFixedCaps", fixed);
  }
}

SingleGameManager& SingleHarness::buildScene() {
  GameManager::current();  // the shell's services: the scene's canvas, sounds, the store
  gm_ = SingleGameScene::build();
  return *gm_;
}

void SingleHarness::prepareRound(const SingleFixture& f, uint64_t seed) {
  loadTables(f);
  // Seeded before the scene is built, so that random draws made while building or filling it
  // repeat for the same seed.
  BoardRandom::seed(seed);
  GameManager* game = GameManager::current();
  auto run = std::make_shared<SingleRoundData>();
  run->round = f.round;
  // A memory round is handed over as classic; the flag set below tells the two apart, and is
  // written for the other kinds too so that it cannot linger.
  run->roundType = f.kind == SingleRoundType::Memory ? SingleRoundType::Classic : f.kind;
  run->difficulty = static_cast<SingleRoundDifficulty>(f.difficulty);
  run->gameMode = SingleGameMode::Single;
  game->currentSingleRoundData = run;
  game->isSingleMemory = f.kind == SingleRoundType::Memory;
  gm_ = SingleGameScene::build();
}

void SingleHarness::startRound(const SingleFixture& f, uint64_t seed) {
  prepareRound(f, seed);
  gm_->startGame();
}

// Touch and combo count are tested first as they are cheap; then one cap that is animating or has
// a running action is enough to make the board busy.
bool SingleHarness::idle() const {
  if (!gm_->touchEnable || gm_->saveData->comboTimes != 0) return false;
  bool moving = false;
  gm_->saveData->capDic.forEach([&](const std::string&, const engine::Handle<SingleCap>& h) {
    if (SingleCap* c = h.get(); c && (c->isAnimating() || TransformExtend::numberOfRunningActions(&c->transform()) > 0))
      moving = true;
  });
  return !moving;
}

bool SingleHarness::runUntilIdle(int maxSteps) {
  return engine_->runUntil([this] { return idle(); }, maxSteps, kStep);
}

SingleCap* SingleHarness::at(int x, int y) const { return gm_->capAt({x, y}); }

void SingleHarness::loadBoard(const std::vector<CapSpec>& caps) {
  for (auto& e : gm_->saveData->capDic.entries())
    if (SingleCap* c = e.value.get()) {
      // The shadow is a separate object reached through its cap, so it has to be destroyed before
      // the cap.
      if (SingleCapShadow* s = c->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
      engine::SceneObject::destroyImmediate(&c->object());
    }
  gm_->saveData->capDic.clear();
  for (const CapSpec& p : caps) {
    SingleCap* c = gm_->determineCreateCap(p.type);
    if (!c) continue;
    c->bonusType = p.bonus;
    c->setCapPosition({p.x, p.y});
    c->transform().setLocalPosition(gm_->glPositionByCapPosition(c->pos));
    if (SingleCapShadow* s = c->capShadow.get()) s->setCap(c);
    // The dictionary entry is made from the cap's position, so this must follow setCapPosition.
    gm_->addSafeDic(c->pos, c);
  }
}

std::vector<CapSpec> SingleHarness::backgroundBoard(const std::vector<CapSpec>& overrides) {
  // Four colours by (column, row band) so that no three in a line share one.
  static constexpr CapType kBack[4] = {CapType::Blue, CapType::Yellow, CapType::Orange, CapType::Pink};
  std::vector<CapSpec> out;
  for (int x = 0; x <= 7; ++x)
    for (int y = 0; y <= 14; ++y) {
      // Only cells with an odd x + y exist, which leaves 60 of the 8 × 15 grid. An override on an
      // even cell, such as (2, 4), is dropped silently.
      if (!((x + y) & 1)) continue;
      // Neighbours in each of the three directions get different colours. Cell (2, 5) gives (2 +
      // 4) % 4 = 2, Orange, and (2, 7) above it gives (2 + 6) % 4 = 0, Blue.
      CapSpec s{x, y, kBack[(x + (y / 2) * 2) % 4]};
      // An override replaces the whole spec, bonus included, and the last one for a cell wins.
      for (const CapSpec& o : overrides)
        if (o.x == x && o.y == y) s = o;
      out.push_back(s);
    }
  return out;
}

void SingleHarness::lay(const std::vector<CapSpec>& overrides) {
  loadBoard(backgroundBoard(overrides));
  // The selected cap may be one that loadBoard has just destroyed.
  gm_->currentSelectCap.reset();
  gm_->touchEnable = true;
  engine::AudioLog::clear();
}

// Weaker than idle: caps may still be moving when this returns true.
bool SingleHarness::settle(int maxSteps) {
  return engine_->runUntil([this] { return gm_->touchEnable && gm_->saveData->comboTimes == 0; }, maxSteps, kStep);
}

bool SingleHarness::anyLine() const {
  for (auto& e : gm_->saveData->capDic.entries())
    if (SingleCap* c = e.value.get(); c && !gm_->findhSameCapsByTargetCap(c, gm_->saveData->capDic).empty())
      return true;
  return false;
}

}  // namespace singletest
