#pragma once
// The puzzle chapter map: one page per chapter of "Data/Tables/Single/PuzzleRoundBig"
// with the chapter's rocking ship, stepped by the two arrows or swiped
// sideways, with page dots, drifting clouds, the player's puzzle stars and the
// button to the puzzle star rank board. A page (or the play button) opens the
// round chooser of its chapter. The map opens on the chapter of the last
// round passed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PuzzleRoundBig;

// One page of the map: the chapter's ship and the page's button.
class BoardSinglePuzzleBigRoundItem : public engine::Component {
 public:
  engine::Handle<engine::Image> shipImg_;
  engine::Handle<engine::Button> chooseBigButton_;
  engine::Handle<engine::Image> lockImg_;
  engine::Handle<engine::Text> roundTxt_;
  std::shared_ptr<PuzzleRoundBig> puzzleRoundBig_;

  // The ship rocks to this angle and back, each way in RockSeconds.
  static constexpr float RockDegrees = 2.f;
  static constexpr float RockSeconds = 3.f;

  // Keeps the chapter and shows its ship.
  void LoadData(std::shared_ptr<PuzzleRoundBig> chapter);
  // Opens the round chooser of the page's chapter.
  void chooseBigClick();
  void playClick() { chooseBigClick(); }
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};

class BoardSinglePuzzleBigRound : public engine::Component,
                                  public engine::BeginDragHandler,
                                  public engine::DragHandler,
                                  public engine::EndDragHandler {
 public:
  enum class ShipDirection { Left = 0, Right = 1, Unkown = 2 };

  engine::Handle<engine::SceneObject> cloud_, cloudA_, cloudB_;
  engine::Vector2 dragStartPosition, dragEndPosition, dragPos;
  engine::Handle<engine::Button> backButton_, playButton_, gamecenterButton_, lastButton_, nextButton_;
  std::vector<engine::Handle<engine::Image>> roundNumsOpenImages, roundNumsCloseImages;
  engine::Handle<engine::Text> puzzleStarsText_;
  engine::Handle<engine::SceneObject> context_;
  // The row the page dots are laid out in, one lit and one unlit dot per chapter.
  engine::Handle<engine::SceneObject> dots_;
  int currentIndex = 0;
  int width = 800;
  int maxCount = 0;
  std::vector<engine::Handle<BoardSinglePuzzleBigRoundItem>> myList;
  float duration = 0.5f;
  bool touchEnable = true;

  static constexpr const char* RankBoard = "BoardPuzzleRoundRank";
  static constexpr float ArrowSeconds = 0.1f;
  static constexpr float SwipeSeconds = 0.5f;
  // A cloud left of this local x goes back to CloudWrapTo.
  static constexpr float CloudWrapBelow = -600.f;
  static constexpr float CloudWrapTo = 600.f;

  void lastClick();
  void nextClick();
  void lastShip();
  void nextShip();
  void refreshLastAndNext();
  // The direction of the last swipe (dragStartPosition to dragEndPosition).
  ShipDirection getShipDirection() const;
  // By the angle atan2(dx, dy) in degrees: 20 to 160 Right, −160 to −20 Left, else Unkown.
  static ShipDirection shipDirection(engine::Vector2 from, engine::Vector2 to);
  static const char* directionName(ShipDirection d);
  void backClick();
  void gamecenterButtonClick();
  void playClick();
  void closeEnable() { touchEnable = false; }
  void openEnable() { touchEnable = true; }

  // The index of the chapter the map opens on for a player who has passed `puzzleRound` rounds,
  // among `chapters` in table order: the chapter holding that round (round 1 below 2); past the
  // last chapter, the last; 0 for an empty table.
  static int startIndex(const std::vector<std::shared_ptr<PuzzleRoundBig>>& chapters, int puzzleRound);

  BoardSinglePuzzleBigRoundItem* page(int index) const;
  void bindButtons();

  void onBeginDrag(engine::PointerEventData& e) override;
  void onDrag(engine::PointerEventData& e) override;
  void onEndDrag(engine::PointerEventData& e) override;

 protected:
  void start() override;
  // The clouds' steps, counted in fixed steps.
  void fixedUpdate() override;

 private:
  // A cloud steps `step` units left every `every` seconds; one left of CloudWrapBelow goes back
  // to CloudWrapTo before its step.
  struct Drift {
    engine::Handle<engine::SceneObject> cloud;
    float step = 0.f;
    float every = 1.f;
    float elapsed = 0.f;
  };
  std::vector<Drift> drifts_;
  // Moves a page to local x in `duration` with the back-in-out ease; the page arriving in view
  // gives the swipes back when it is there.
  void movePage(int index, float x, bool arriving);
  void buildDots();
  bool bound_ = false;
};
