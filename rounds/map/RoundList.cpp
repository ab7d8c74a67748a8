/*
 * Builds the scrolling chapter map and turns pointer input into movement of its panels. start
 * calls build, which reads the chapters, lets the RoundListWindow model choose the first panels
 * and publishes their round range to GameManager. Drags and the coasting in update both go through
 * rotateSphere: the model moves its positions, calls createPanel or destroyPanel where a panel
 * enters or leaves the window, and syncPanels then copies the result to the scene. isTouchDown_,
 * elapsedTime and rotateDuration_ decide whether the map coasts.
 */
#include "rounds/map/RoundList.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/RoundChapters.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/map/RoundBig.h"
#include "rounds/map/RoundInfo.h"

ENGINE_REGISTER_COMPONENT(RoundList);

namespace {
// Context of the panels: the bottom centre of the screen, a little below it, so that the lowest
// nodes of the current panel and the node the map is built around are on screen.
constexpr float ContextY = -180.f;

// The drag area fills the canvas and takes every press the nodes do not take.
const engine::TemplateRegistration mapTemplate(RoundList::SceneTemplate, [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("RoundList", parent);
  NSUIBuild::image(root, "Images/UI/white", engine::Color(0.55f, 0.78f, 0.95f, 1.f));
  engine::SceneObject* context = engine::SceneObject::create("Context", &root->transform());
  auto& rt = context->useTransform<engine::RectTransform>();
  rt.setAnchors({0.5f, 0.f}, {0.5f, 0.f});
  rt.setSizeDelta({0.f, 0.f});
  rt.setAnchoredPosition({0.f, ContextY});
  auto* list = root->addComponent<RoundList>();
  list->context = context;
  return root;
});
}  // namespace

// A chapter that reaches past Max_Round is left out whole, not cut short. A read that throws is
// logged here and does not reach the caller.
std::vector<std::shared_ptr<ClassicRoundBig>> RoundList::mapChapters() {
  std::vector<std::shared_ptr<ClassicRoundBig>> out;
  try {
    for (auto& row : NSEntityFactory::createBySource<ClassicRoundBig>())
      if (row && row->startRound >= 1 && row->endRound <= GameManager::Max_Round && row->startRound <= row->endRound)
        out.push_back(row);
  } catch (const std::exception& e) {
    engine::Log::error("RoundList: the chapter table cannot be read: {}", e.what());
  }
  return out;
}

int RoundList::roundToShow() {
  GameManager* gm = GameManager::current();
  if (gm->gameRound != 0) return gm->gameRound;
  if (auto p = gm->playerData)
    if (p->round != NSObj::default_value && p->round != 0) return p->round;
  return 1;
}

int RoundList::chapterIndexOf(const std::vector<std::shared_ptr<ClassicRoundBig>>& chapters, int round) {
  auto row = GameManager::current()->getClassicRoundBigByRound(round);
  if (!row) return 0;
  for (size_t i = 0; i < chapters.size(); ++i)
    if (chapters[i] && chapters[i]->id() == row->id()) return static_cast<int>(i);
  return 0;
}

void RoundList::start() { build(); }

void RoundList::build() {
  classicRoundBigs = mapChapters();
  gameRound = roundToShow();
  const int chapters = static_cast<int>(classicRoundBigs.size());
  // roundBigs needs its full size before window_->build runs, because createPanel stores into it
  // by chapter index.
  roundBigs.assign(classicRoundBigs.size(), {});
  window_ = std::make_unique<RoundListWindow>(chapters, chapters - 1, height);
  if (chapters == 0) {
    engine::Log::error("RoundList::build: the chapter table holds no chapter of the map");
    return;
  }
  const int index = chapterIndexOf(classicRoundBigs, gameRound);
  window_->build(index, *this);
  GameManager* gm = GameManager::current();
  // The window's indexes can lie past the table: with two chapters maxIndex is 2, so it is cut to
  // 1 here.
  gm->minShowRound = classicRoundBigs[static_cast<size_t>(std::max(window_->lowIndex, 0))]->startRound;
  gm->maxShowRound = classicRoundBigs[static_cast<size_t>(std::min(window_->maxIndex, chapters - 1))]->endRound;
  // Lowers the stack until the node stands 680 above the context, which is height / 2 - 320 at
  // height 2000: a node at 1500 needs a shift of 820. A node at 500 gives -180, which shiftDown
  // ignores, so low nodes stay where they are.
  if (RoundBig* current = panel(window_->currentIndex))
    if (RoundInfo* node = current->getRoundInfoByRound(gameRound))
      window_->shiftDown(node->transform().localPosition().y - height / 2.f + 320.f);
  // shiftDown moves only the model's numbers; the panels follow here.
  syncPanels();
}

void RoundList::createPanel(int index, float y) {
  NSUICanvas* ui = GameManager::current()->canvas();
  engine::SceneObject* parent = context.get();
  RoundBig* p = ui && parent ? ui->show<RoundBig>(&parent->transform()) : nullptr;
  if (!p) {
    engine::Log::error("RoundList: the panel of chapter index {} cannot be made", index);
    return;
  }
  p->object().setName("roundBigs_" + std::to_string(index));
  p->transform().setLocalPosition({0.f, y, 0.f});
  roundBigs[static_cast<size_t>(index)] = p;
  p->LoadData(classicRoundBigs[static_cast<size_t>(index)]);
}

void RoundList::destroyPanel(int index) {
  if (RoundBig* p = panel(index)) engine::SceneObject::destroyImmediate(&p->object());
  roundBigs[static_cast<size_t>(index)] = {};
}

RoundBig* RoundList::panel(int index) const {
  if (index < 0 || index >= static_cast<int>(roundBigs.size())) return nullptr;
  return roundBigs[static_cast<size_t>(index)].get();
}

int RoundList::panelCount() const {
  return static_cast<int>(std::count_if(roundBigs.begin(), roundBigs.end(), [](const auto& h) { return bool(h); }));
}

void RoundList::syncPanels() {
  if (!window_) return;
  currentIndex = window_->currentIndex;
  lowIndex = window_->lowIndex;
  maxIndex = window_->maxIndex;
  for (int i = 0; i < static_cast<int>(roundBigs.size()); ++i)
    if (RoundBig* p = panel(i)) p->transform().setLocalPosition({0.f, window_->y(i), 0.f});
}

void RoundList::rotateSphere(engine::Vector3 step) {
  if (!window_) return;
  window_->rotate(step.y, *this);
  syncPanels();
}

void RoundList::onPointerDown(engine::PointerEventData&) {
  isTouchDown_ = true;
  lastTouchDetal_ = {0.f, 0.f, 0.f};
}

void RoundList::onDrag(engine::PointerEventData& e) { dragBy(e.delta); }

void RoundList::dragBy(engine::Vector2 delta) {
  // A drag that began on a node brought no pointer down, so the flag is set here too.
  isTouchDown_ = true;
  // Half the pointer's movement reaches the map: a drag of 20 moves it by 10. The last such step
  // is kept as the speed the coasting starts with.
  const engine::Vector3 step{delta.x * 0.5f, delta.y * 0.5f, 0.f};
  lastTouchDetal_ = step;
  rotateSphere(step);
  OnRotating();
}

void RoundList::onPointerUp(engine::PointerEventData&) { release(); }

void RoundList::onEndDrag(engine::PointerEventData&) {
  // If pointer up has already released the map, the coasting is not started over.
  if (isTouchDown_) release();
}

// Sets up the coasting from the last drag step, cut to length 16 with its direction kept. Length 8
// gives 64 / 256 = 0.25, the shortest duration, and 16 gives 1; a press without a drag leaves a
// zero step, which moves nothing.
void RoundList::release() {
  const float length = lastTouchDetal_.magnitude();
  if (length > MaxSqlDetalLength) lastTouchDetal_ = lastTouchDetal_ * (MaxSqlDetalLength / length);
  isTouchDown_ = false;
  elapsedTime = 0.f;
  rotateDuration_ = std::max(0.25f, lastTouchDetal_.sqrMagnitude() / 256.f);
}

void RoundList::update() {
  if (isTouchDown_ || elapsedTime >= rotateDuration_) return;
  // Time counts at half speed, so a duration of 1 lasts about two seconds.
  elapsedTime += GameManager::deltaTime() * 0.5f;
  // The step shrinks evenly: 16 has become 8 at half the duration.
  const engine::Vector3 step = lastTouchDetal_ * (1.f - elapsedTime / rotateDuration_);
  rotateSphere(step);
  OnRotating();
  if (elapsedTime > rotateDuration_) OnEndRotate();
}
