#pragma once
// The adventure map: a vertical stack of chapter panels that the player drags
// and that coasts on after release. Only a window of about three panels
// around the current chapter exists (RoundListWindow decides which); the map
// is built once, on its first frame, around the round last played or about to
// be played, and publishes the round range of its first window.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerEvents.h"
#include "rounds/map/RoundListWindow.h"

class ClassicRoundBig;
class RoundBig;

class RoundList : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler,
                  private RoundListWindow::Panels {
 public:
  static constexpr float MaxSqlDetalLength = 16.f;
  // The map's scene part, instantiated under the adventure lobby's canvas.
  static constexpr const char* SceneTemplate = "Scenes/CommunityMap";

  engine::Handle<engine::SceneObject> context;
  bool isTouchDown_ = false;
  engine::Vector3 lastTouchDetal_{};
  float elapsedTime = 0.f;
  float rotateDuration_ = 0.5f;
  std::vector<engine::Handle<RoundBig>> roundBigs;
  int currentIndex = 0, lowIndex = 0, maxIndex = 0;
  float height = RoundListWindow::DefaultHeight;
  int gameRound = 0;
  std::vector<std::shared_ptr<ClassicRoundBig>> classicRoundBigs;

  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;
  // A drag that began on a round node ends here: the node took the press, so the release does not
  // come as a pointer up.
  void onEndDrag(engine::PointerEventData& e) override;

  // Moves the stack by the step's y and keeps the window.
  void rotateSphere(engine::Vector3 step);
  void OnRotating() {}
  void OnEndRotate() {}

  // The drag and the coasting without the event system: a drag step of `delta` pointer pixels,
  // and a release.
  void dragBy(engine::Vector2 delta);
  void release();

  // The map's chapters: the chapter rows whose rounds lie within 1..Max_Round, in table order.
  static std::vector<std::shared_ptr<ClassicRoundBig>> mapChapters();
  // The round the map is built around: the handed-over round, else the highest passed, else 1.
  static int roundToShow();
  // The chapter index of a round among `chapters`; 0 for a round in none.
  static int chapterIndexOf(const std::vector<std::shared_ptr<ClassicRoundBig>>& chapters, int round);

  const RoundListWindow* window() const { return window_.get(); }
  RoundBig* panel(int index) const;
  int panelCount() const;

 protected:
  void start() override;
  void update() override;

 private:
  void build();
  void createPanel(int index, float y) override;
  void destroyPanel(int index) override;
  // Every panel to the model's place, and the model's indexes into the fields.
  void syncPanels();

  std::unique_ptr<RoundListWindow> window_;
};
