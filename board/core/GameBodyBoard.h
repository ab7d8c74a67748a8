/*
 * Keeps the board's map in step with its pieces and decides when the possible moves are counted.
 * Lookups read saveData->capDic directly, while changes go through the CellMap helpers with
 * `_lock`; of the methods here only addSafeDic reports a piece to the manager. Two clocks run side
 * by side: waits add up fixed steps through one shared counter, and beatMovesCount adds up frame
 * time. The beat starts countMovesLeft only while the combo count is 0 and touch is on.
 */
#pragma once
// The grid, the cell map, the layers, the fixed-step waits and the moves count's
// trigger of the shared body (GameBody.h).
#include "board/core/BoardGeometry.h"
#include "board/core/CascadeTiming.h"
#include "board/core/GameBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace boardcore {

template <class Manager, class Piece>
Manager* GameBody<Manager, Piece>::current() {
  // The search runs only while no instance is kept. An object that exists without the component
  // gets it added, so no second object of that name is created.
  if (Manager* gm = current_.get()) return gm;
  engine::SceneObject* obj = engine::SceneObject::find(Manager::OBJ_NAME);
  Manager* gm = obj ? obj->getComponent<Manager>() : nullptr;
  if (!gm) {
    if (!obj) obj = engine::SceneObject::create(Manager::OBJ_NAME);
    gm = obj->template addComponent<Manager>();
  }
  current_ = gm;
  return gm;
}

template <class Manager, class Piece>
engine::Vector3 GameBody<Manager, Piece>::glPositionByCapPosition(CapPosition pos) const {
  // The metrics are built from the fields at each call, so a change of capSize or of the origin
  // takes effect at once in both conversions.
  return GridMetrics{capSize, capsOriginPosition}.positionOf(pos);
}

template <class Manager, class Piece>
CapPosition GameBody<Manager, Piece>::getCapPositionByGLPosition(engine::Vector2 gl) const {
  return GridMetrics{capSize, capsOriginPosition}.cellAt(gl);
}

template <class Manager, class Piece>
CapPosition GameBody<Manager, Piece>::neighbourPosition(CapPosition p, CapDirection d) {
  return boardcore::neighbourPosition(p, d);
}

template <class Manager, class Piece>
float GameBody<Manager, Piece>::getAngleByDir(CapDirection d) {
  return angleOfDirection(d);
}

template <class Manager, class Piece>
Piece* GameBody<Manager, Piece>::capByCap(const Piece* oneCap, CapDirection direction, const Cells& capsDic) const {
  if (!oneCap) return nullptr;
  // The lookup goes by key alone, without a range check: a neighbour off the grid is null only
  // because nothing stands under its key, and a new piece entered above kMaxY can be found.
  return pieceAt(capsDic, boardcore::neighbourPosition(oneCap->pos, direction));
}

template <class Manager, class Piece>
Piece* GameBody<Manager, Piece>::capByCap(const Piece* oneCap, CapDirection direction) const {
  return capByCap(oneCap, direction, derived().saveData->capDic);
}

template <class Manager, class Piece>
CapDirection GameBody<Manager, Piece>::twoCapsDirection(const Piece* a, const Piece* b) const {
  return directionBetween(a, b, [this](CapPosition cell) { return capAt(cell); });
}

template <class Manager, class Piece>
Piece* GameBody<Manager, Piece>::capAt(CapPosition pos) const {
  return pieceAt(derived().saveData->capDic, pos);
}

template <class Manager, class Piece>
std::vector<Piece*> GameBody<Manager, Piece>::capsByState(GameCharacterState s) const {
  std::vector<Piece*> out;
  derived().saveData->capDic.forEach([&](const std::string&, const engine::Handle<Piece>& h) {
    if (Piece* c = h.get(); c && c->state == s) out.push_back(c);
  });
  return out;
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::addSafeDic(CapPosition pos, Piece* oneCap) {
  Cells& cells = derived().saveData->capDic;
  const engine::Handle<Piece>* held = cells.find(pos.ToPosKey());
  // The old piece is read before putInCell, which overwrites the handle `held` points to. A null
  // piece for an empty cell also ends at the next test, so no key is added for it.
  Piece* before = held ? held->get() : nullptr;
  if (before == oneCap) return;
  // This sets only the map entry: the piece's own `pos` is the caller's to set, and an older key
  // of the piece is not freed here.
  putInCell(cells, _lock, pos, oneCap);
  derived().cellTaken(before, oneCap);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::removeSafeDic(CapPosition pos) {
  removeCell(derived().saveData->capDic, _lock, pos);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::changeCapPos(CapPosition pos, Piece* oneCap) {
  if (!oneCap) return;
  Cells& cells = derived().saveData->capDic;
  // leaveCell must come first, because it finds the old key through the piece's `pos` and then
  // overwrites that `pos` with the new cell.
  leaveCell(cells, _lock, pos, oneCap);
  putInCell(cells, _lock, pos, oneCap);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::refreshCapsData() {
  derived().saveData->capDic.forEach([](const std::string&, const engine::Handle<Piece>& h) {
    if (Piece* c = h.get()) c->refreshData();
  });
}

template <class Manager, class Piece>
engine::SceneObject* GameBody<Manager, Piece>::capsLayer() const {
  return derived().capsController ? &derived().capsController->object() : nullptr;
}

template <class Manager, class Piece>
engine::SceneObject* GameBody<Manager, Piece>::shadowsLayer() const {
  return derived().shadowsController ? &derived().shadowsController->object() : nullptr;
}

template <class Manager, class Piece>
engine::SceneObject* GameBody<Manager, Piece>::willRemovedLayer() const {
  return derived().willRemovedCapsController ? &derived().willRemovedCapsController->object() : nullptr;
}

template <class Manager, class Piece>
engine::Task GameBody<Manager, Piece>::waitFixedSeconds(float seconds, bool exceed) {
  // A hook of 0 means that no counting runs yet. The first wait registers it and later waits share
  // the same counter.
  if (!fixedStepHook_)
    fixedStepHook_ = countFixedSteps<Manager>(engine::Handle<Manager>(&derived()), &GameBody::fixedStepCount_);
  return waitFixedSteps(&fixedStepCount_, seconds, exceed);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::stopCountingFixedSteps() {
  boardcore::stopCountingFixedSteps(fixedStepHook_);
  // Back to 0 so that a later wait registers the counting again; the count itself goes on from its
  // old value.
  fixedStepHook_ = 0;
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::beatMovesCount() {
  laterDetal += engine::Time::deltaTime();
  if (laterDetal <= 1.f) return;
  // The sum restarts from zero and drops the excess: 0.98 + 0.05 = 1.03 s gives a beat and loses
  // 0.03 s. A beat that finds the board busy does nothing, and the next one tests again.
  laterDetal = 0.f;
  if (needCountMovesLeft && !isAsyncOperating && derived().saveData->comboTimes == 0 && touchEnable)
    derived().startTask(countMovesLeft());
}

template <class Manager, class Piece>
engine::Task GameBody<Manager, Piece>::countMovesLeft() {
  if (isAsyncOperating) co_return;
  isAsyncOperating = true;
  const int n = derived().countMovesNow();
  if (n < 0) co_return;  // abandoned; the flags say whether it is due again
  // The flags and the result are stored before noMovesLeft(), so it sees a finished count, and a
  // new count it may ask for is not wiped out afterwards.
  isAsyncOperating = false;
  needCountMovesLeft = false;
  possibleMoves = n;
  if (n == 0) derived().noMovesLeft();
}

}  // namespace boardcore
