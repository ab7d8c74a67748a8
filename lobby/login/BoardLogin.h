#pragma once
// The board of the logon scene: an animated seaside (a rocking ship, a
// floating logo, drifting clouds, a twinkling star), the version of the
// running build and, when the downloaded notice is switched on, the notice
// board on top. Its enter button starts the login; its clear button wipes
// the whole key/value store.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class NSFiniteTimeAction;
class NSVersionConfig;

class BoardLogin : public engine::Component {
 public:
  engine::Handle<engine::Button> enterGameButton_;
  // The scenery pieces (their transforms are what the board animates).
  engine::Handle<engine::SceneObject> logo_, star_, cloud_, cloudA_, cloudB_, round_ship3_, mm_ship_wave_, mountain_;
  engine::Handle<engine::Button> clearButton_;
  engine::Handle<engine::Text> versionTxt_;

  // Seconds between two calls of each cloud's drift.
  static constexpr float CloudPeriod = 0.06f;
  static constexpr float CloudAPeriod = 0.03f;
  static constexpr float CloudBPeriod = 0.04f;
  // A cloud left of this local x comes back at the right edge.
  static constexpr float CloudLeftEdge = -600.f;
  static constexpr float CloudRightEdge = 600.f;

  // Binds the enter button to enterGameClick and the clear button to clearClick (once).
  void bindButtons();
  void enterGameClick();
  void clearClick();

  // One drift of a cloud: back to the right edge when it is past the left one, then `step` left.
  static void driftCloud(engine::Transform* cloud, float step);
  // "VER:major.minor.code.res".
  static std::string versionText(const NSVersionConfig& v);

  // The star's three actions, built once when the board starts and run again at every twinkle.
  const std::shared_ptr<NSFiniteTimeAction>& starFade() const { return starFade_; }
  const std::shared_ptr<NSFiniteTimeAction>& starScale() const { return starScale_; }
  const std::shared_ptr<NSFiniteTimeAction>& starTurn() const { return starTurn_; }
  // The wait between two twinkles, drawn once per board in [2, 4] s.
  float starInterval() const { return starInterval_; }
  int twinkles() const { return twinkles_; }

 protected:
  void start() override;

 private:
  void animateScenery();
  void startClouds();
  void startStar();
  void twinkle();

  bool bound_ = false;
  std::shared_ptr<NSFiniteTimeAction> starFade_, starScale_, starTurn_;
  float starInterval_ = 0.f;
  int twinkles_ = 0;
};
