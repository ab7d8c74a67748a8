// The curve of the removed piece's flight off the board.
#include <memory>

#include "board/BoardRandom.h"
#include "board/Cap.h"
#include "board/core/FlyOff.h"
#include "board/CoreGameManager.h"
#include "framework/actions/NSActions.h"

// --- the removed piece's flight ---
std::shared_ptr<NSBezierTo> CoreGameManager::moveWithParabola(Cap* cap, engine::Vector2 startPoint,
                                                              engine::Vector2 endPoint, float deltaTime) {
  // The curve of the removed piece's flight off the board.
  (void)cap;
  return boardcore::flyOffCurve(BoardRandom::effects(), startPoint, endPoint, deltaTime, kPadRadioWidth,
                                kPadRadioHeight);
}
