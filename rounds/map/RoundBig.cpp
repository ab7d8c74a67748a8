/*
 * Builds and fills one chapter panel of the map. The template lays out the background, four
 * clouds, a full set of round nodes and a hidden lock, then hands them to the RoundBig component.
 * LoadData later applies a chapter: it shows the lock if the chapter is closed, sets the
 * background, starts the clouds and gives each node the table row of its round, hiding nodes that
 * have none. A node's place in roundInfos determines its round, so the order in which the template
 * creates the nodes matters.
 */
#include "rounds/map/RoundBig.h"

#include <string>

#include "app/GameManager.h"
#include "app/records/ClassicRound.h"
#include "app/records/RoundChapters.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/map/RoundInfo.h"

ENGINE_REGISTER_COMPONENT(RoundBig);

namespace {

engine::Image* cloud(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
  engine::SceneObject* o = NSUIBuild::rect(name, parent, size);
  engine::Image* img = NSUIBuild::image(o, "Images/RoundBig/cloud", engine::Color(1.f, 1.f, 1.f, 0.85f));
  img->setRaycastTarget(false);
  // Set as a local position, so `at` is measured from the panel's origin at its bottom centre,
  // like the node positions.
  o->transform().setLocalPosition({at.x, at.y, 0.f});
  return img;
}

// A panel of RoundBig::Height with its origin at the bottom centre; the nodes wind upward in rows of
// five, the clouds drift near the bottom and the top. Nothing but the nodes takes a tap, so a drag
// that starts on the panel reaches the map.
const engine::TemplateRegistration panelTemplate(
    std::string(NSUICanvas::BoardFolder) + "RoundBig", [](engine::Transform* parent) {
      engine::SceneObject* root = engine::SceneObject::create("RoundBig", parent);
      auto& rt = root->useTransform<engine::RectTransform>();
      // Both anchors share one point, so the size delta below is the panel's actual size; with the
      // pivot at the same point, y = 0 is the bottom edge.
      rt.setAnchors({0.5f, 0.f}, {0.5f, 0.f});
      rt.setPivot({0.5f, 0.f});
      rt.setSizeDelta({RoundBig::Width, RoundBig::Height});
      engine::Transform* t = &root->transform();
      engine::Image* bg = NSUIBuild::image(NSUIBuild::fill("Background", t), "Images/RoundBig/RoundBig1");
      bg->setRaycastTarget(false);
      engine::Image* bottom = cloud("SplashCloudBottom", t, {260.f, 110.f}, {-300.f, 120.f});
      engine::Image* bottom2 = cloud("SplashCloudBottom2X", t, {360.f, 140.f}, {340.f, 560.f});
      engine::Image* top = cloud("SplashCloudTop", t, {260.f, 110.f}, {300.f, 1450.f});
      engine::Image* top2 = cloud("SplashCloudTop2X", t, {360.f, 140.f}, {-340.f, 1860.f});
      std::vector<engine::Handle<RoundInfo>> nodes;
      const std::string nodePath = std::string(NSUICanvas::BoardFolder) + RoundInfo::TemplateName;
      for (int i = 0; i < RoundBig::NodeCount; ++i) {
        engine::SceneObject* n = engine::Templates::shared().instantiate(nodePath, t);
        RoundInfo* node = n ? n->getComponent<RoundInfo>() : nullptr;
        // A node that cannot be created, or lacks the component, is left out of the list, so
        // handles in the list start out valid.
        if (!node) continue;
        n->setName("RoundInfo" + std::to_string(i));
        const engine::Vector2 at = RoundBig::nodePosition(i);
        n->transform().setLocalPosition({at.x, at.y, 0.f});
        nodes.emplace_back(node);
      }
      // Created after the nodes so that it lies over them. It takes no taps itself and stays
      // hidden until LoadData finds the chapter closed.
      engine::SceneObject* lock = NSUIBuild::rect("LockImg", t, {360.f, 360.f});
      lock->transform().setLocalPosition({0.f, 1000.f, 0.f});
      engine::Image* lockImg = NSUIBuild::image(lock, "Images/RoundBig/lock");
      lockImg->setRaycastTarget(false);
      lock->setActive(false);
      auto* panel = root->addComponent<RoundBig>();
      panel->bgImg = bg;
      panel->lockImg_ = lockImg;
      panel->splashCloudBottom = bottom;
      panel->splashCloudBottom2X = bottom2;
      panel->splashCloudTop = top;
      panel->splashCloudTop2X = top2;
      panel->roundInfos = std::move(nodes);
      return root;
    });

}  // namespace

// Lays the path out as a snake: even rows run left to right, odd rows right to left, and every
// second node of a row is raised by 40. Node 4 is at (280, 290), node 5 directly above it at (280,
// 470), and node 6 at (140, 510).
engine::Vector2 RoundBig::nodePosition(int i) {
  const int row = i / 5;
  const int col = i % 5;
  const int x = row % 2 == 0 ? col : 4 - col;
  const float wobble = (col % 2 == 0) ? 0.f : 40.f;
  // Five columns 140 apart: the lobby's button columns at the screen's sides stay clear of them.
  return {-280.f + 140.f * static_cast<float>(x), 290.f + 180.f * static_cast<float>(row) + wobble};
}

// Expects a freshly built panel: the lock is only switched on here, nodes are only switched off,
// and the clouds' starting places are read from where they are now. A null chapter just clears the
// stored one.
void RoundBig::LoadData(std::shared_ptr<ClassicRoundBig> chapter) {
  classicRoundBig_ = std::move(chapter);
  if (!classicRoundBig_) return;
  const ClassicRoundBig& c = *classicRoundBig_;
  if (!c.isOpen)
    if (auto* lock = lockImg_.get()) lock->object().setActive(true);
  if (auto* bg = bgImg.get())
    if (NSUICanvas* ui = GameManager::current()->canvas()) bg->setSprite(ui->createSprite<RoundBig>(c.resId));
  // The larger clouds take 15 s to cross instead of 10.
  runAction(splashCloudBottom.get(), 10.f);
  runAction(splashCloudBottom2X.get(), 15.f);
  runAction(splashCloudTop.get(), 10.f);
  runAction(splashCloudTop2X.get(), 15.f);
  const std::string table = "Data/Tables/" + c.roundPath;
  for (size_t i = 0; i < roundInfos.size(); ++i) {
    RoundInfo* node = roundInfos[i].get();
    if (!node) continue;
    // List position plus the chapter's first round. With rounds 21 to 35, position 0 is round 21,
    // position 14 is round 35, and position 15 would be 36 and gets hidden.
    const int id = c.startRound + static_cast<int>(i);
    // The layout holds nodes for the largest chapter; the ones past this chapter stay hidden.
    if (id > c.endRound) {
      node->object().setActive(false);
      continue;
    }
    std::shared_ptr<ClassicRound> row;
    // Caught per node, so one missing row costs that node alone and the rest of the chapter still
    // loads.
    try {
      row = NSEntityFactory::create<ClassicRound>(id, table);
    } catch (const std::exception& e) {
      engine::Log::error("RoundBig::LoadData: chapter {} has no row for round {}: {}", c.id(), id, e.what());
    }
    // Reached after a caught exception as well as after an empty result; both leave `row` null.
    if (!row) {
      node->object().setActive(false);
      continue;
    }
    node->LoadData(row, classicRoundBig_);
  }
}

// Loops a cloud forever: drift across, fade out, jump back, fade in. A cloud at x = -300 with a
// duration of 10 drifts to 300, and a full cycle takes 10 + 1 + 1 = 12 s.
void RoundBig::runAction(engine::Image* cloud, float durtion) {
  if (!cloud) return;
  engine::Transform* t = &cloud->transform();
  // The crossing runs from the cloud's place in the panel to the mirrored place.
  const float x0 = t->localPosition().x;
  // The callback keeps a handle, not the pointer, and does nothing once the cloud is gone.
  engine::Handle<engine::SceneObject> target(&cloud->object());
  // Restores only x and keeps the current y and z. It runs between the two fades, while the cloud
  // is fully transparent, so the jump cannot be seen.
  auto home = std::make_shared<NSCallFunc>([target, x0] {
    if (auto* o = target.get()) {
      const engine::Vector3 p = o->transform().localPosition();
      o->transform().setLocalPosition({x0, p.y, p.z});
    }
  });
  const engine::Vector3 p = t->localPosition();
  TransformExtend::runAction(
      t,
      std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
          std::make_shared<NSMoveTo>(engine::Vector3{-x0, p.y, p.z}, durtion), std::make_shared<NSFadeTo>(0.f, 1.f),
          home, std::make_shared<NSFadeTo>(1.f, 1.f)})));
}

// Compares each node's own `round` instead of computing an index from the chapter. Vanished nodes
// are skipped, hidden ones are not, and the result is null if none matches.
RoundInfo* RoundBig::getRoundInfoByRound(int round) const {
  for (const auto& h : roundInfos)
    if (RoundInfo* node = h.get())
      if (node->round == round) return node;
  return nullptr;
}
