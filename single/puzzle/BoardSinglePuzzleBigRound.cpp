/*
 * Shows the puzzle chapters as a row of pages of which one is in view, and opens the round chooser
 * for the chosen one. start reads the chapter table, picks the opening chapter, and creates pages
 * and dots whose indexes match the table's. Arrows and swipes both end in lastShip or nextShip,
 * which send the current page out, change currentIndex and bring the neighbour in through
 * movePage. touchEnable blocks swipes from the start of a move until the arriving page is in
 * place, while the arrows keep working. The clouds drift on their own in fixedUpdate.
 */
#include "single/puzzle/BoardSinglePuzzleBigRound.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/RoundChapters.h"
#include "board/BoardServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "single/puzzle/BoardPuzzleRoundRank.h"
#include "single/puzzle/BoardSinglePuzzleBigRoundChoose.h"

ENGINE_REGISTER_COMPONENT(BoardSinglePuzzleBigRound);
ENGINE_REGISTER_COMPONENT(BoardSinglePuzzleBigRoundItem);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
constexpr float DotSpacing = 34.f;

// A page's eased move that calls `arrived` in the step it reaches its place.
class PageMove : public NSEaseBackInOut {
 public:
  PageMove(engine::Vector3 to, float duration, NSVoidFunc arrived)
      : NSEaseBackInOut(std::make_shared<NSMoveTo>(to, duration)), arrived_(std::move(arrived)) {}
  void onEnd() override {
    // The base ends first, so the eased move is finished when the callback runs. The exchange
    // empties arrived_ before the call, so it can't run twice.
    NSEaseBackInOut::onEnd();
    if (NSVoidFunc f = std::exchange(arrived_, nullptr)) f();
  }

 private:
  NSVoidFunc arrived_;
};

void setShown(engine::Component* c, bool shown) {
  if (c) c->object().setActive(shown);
}

// A table that can't be read is logged and gives an empty list, so the map still opens, without
// pages or dots.
std::vector<std::shared_ptr<PuzzleRoundBig>> chapters() {
  try {
    return NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source);
  } catch (const std::exception& e) {
    engine::Log::error("BoardSinglePuzzleBigRound: {}", e.what());
    return {};
  }
}

// --- layouts ---

const std::string Folder = NSUICanvas::BoardFolder;

engine::Image* picture(const char* name, engine::Transform* parent, const std::string& sprite, engine::Vector2 size,
                       engine::Vector2 at, engine::Color color = engine::Color::white()) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), sprite, color);
  // Pictures are decoration and let the pointer through to whatever lies behind them, such as the
  // clear page button under the ship.
  img->setRaycastTarget(false);
  return img;
}

engine::TemplateRegistration mapTemplate(Folder + "BoardSinglePuzzleBigRound", [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardSinglePuzzleBigRound", parent);
  engine::Transform* r = &root->transform();
  // The sea and sky take the pointer, so that a swipe anywhere on the map reaches the board.
  NSUIBuild::image(NSUIBuild::fill("Sky", r), "Images/PuzzleRoundBig/sky");
  engine::Image* sea = picture("Sea", r, "Images/PuzzleRoundBig/sea", {2000.f, 220.f}, {0.f, -260.f});
  auto* b = root->addComponent<BoardSinglePuzzleBigRound>();
  b->cloud_ = &picture("Cloud", r, "Images/RoundBig/cloud", {170.f, 74.f}, {-260.f, 230.f})->object();
  b->cloudA_ = &picture("CloudA", r, "Images/RoundBig/cloud", {120.f, 52.f}, {180.f, 170.f})->object();
  b->cloudB_ = &picture("CloudB", r, "Images/RoundBig/cloud", {210.f, 90.f}, {420.f, 260.f})->object();
  // The sea was made before the clouds; moving it to the end puts it in front of them. The
  // controls are created after this line and so come in front of the sea.
  sea->object().transform().setAsLastSibling();
  b->context_ = NSUIBuild::rect("Context", r, {800.f, 380.f}, {0.f, -10.f});
  b->backButton_ = NSUIBuild::button("BackButton", r, {120.f, 64.f}, {-400.f, 280.f}, "Images/UI/buttonRed", "返回");
  b->gamecenterButton_ =
      NSUIBuild::button("GamecenterButton", r, {120.f, 64.f}, {400.f, 280.f}, "Images/UI/buttonYellow", "排行");
  engine::SceneObject* stars = NSUIBuild::rect("PuzzleStars", r, {220.f, 64.f}, {0.f, 280.f});
  NSUIBuild::image(stars, "Images/UI/panelTitle")->setRaycastTarget(false);
  picture("StarIcon", &stars->transform(), "Images/UI/star", {46.f, 46.f}, {-70.f, 0.f});
  b->puzzleStarsText_ =
      NSUIBuild::text(NSUIBuild::rect("PuzzleStarsText", &stars->transform(), {130.f, 56.f}, {30.f, 0.f}), "0", 34);
  b->puzzleStarsText_->setRaycastTarget(false);
  b->lastButton_ = NSUIBuild::button("LastButton", r, {80.f, 110.f}, {-410.f, 0.f}, "Images/UI/button", "<", 48);
  b->nextButton_ = NSUIBuild::button("NextButton", r, {80.f, 110.f}, {410.f, 0.f}, "Images/UI/button", ">", 48);
  b->dots_ = NSUIBuild::rect("Dots", r, {400.f, 30.f}, {0.f, -215.f});
  b->playButton_ = NSUIBuild::button("PlayButton", r, {220.f, 76.f}, {0.f, -275.f}, "Images/UI/buttonGreen", "开始");
  // The handles have to be filled before this, because binding works on the buttons they hold.
  b->bindButtons();
  return root;
});

engine::TemplateRegistration pageTemplate(Folder + "BoardSinglePuzzleBigRoundItem", [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::rect("BoardSinglePuzzleBigRoundItem", parent, {420.f, 360.f});
  auto* page = root->addComponent<BoardSinglePuzzleBigRoundItem>();
  engine::Transform* t = &root->transform();
  // The page's button: the whole page, drawn clear so that the ship shows.
  engine::SceneObject* hit = NSUIBuild::fill("ChooseBigButton", t);
  NSUIBuild::image(hit, "", engine::Color::clear());
  page->chooseBigButton_ = hit->addComponent<engine::Button>();
  page->shipImg_ = picture("ShipImg", t, "", {360.f, 320.f}, {0.f, 10.f});
  page->shipImg_->setPreserveAspect(true);
  page->lockImg_ = picture("LockImg", t, "Images/RoundBig/lock", {80.f, 80.f}, {0.f, 0.f});
  // The lock starts hidden, and the chapter data loaded into a page doesn't change that.
  page->lockImg_->object().setActive(false);
  page->roundTxt_ = NSUIBuild::text(NSUIBuild::rect("RoundTxt", t, {300.f, 40.f}, {0.f, -160.f}), "", 26);
  page->roundTxt_->setRaycastTarget(false);
  page->bindButtons();
  return root;
});

}  // namespace

// ---------------------------------------------------------------- page

void BoardSinglePuzzleBigRoundItem::bindButtons() {
  // Keeps a second call from adding each tap handler again, which would run one tap twice.
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(chooseBigButton_, this, &BoardSinglePuzzleBigRoundItem::chooseBigClick);
}

void BoardSinglePuzzleBigRoundItem::LoadData(std::shared_ptr<PuzzleRoundBig> chapter) {
  // Kept before the checks below, so that a tap can still pass the chapter to the chooser when the
  // ship's picture couldn't be set.
  puzzleRoundBig_ = std::move(chapter);
  engine::Image* ship = shipImg_.get();
  NSUICanvas* ui = BoardServices::ui();
  if (!ship || !ui || !puzzleRoundBig_) return;
  ship->setSprite(ui->createSprite<PuzzleRoundBig>(puzzleRoundBig_->resId));
}

void BoardSinglePuzzleBigRoundItem::start() {
  engine::Image* ship = shipImg_.get();
  if (!ship) return;
  // One cycle turns the ship to 2 degrees in 3 seconds and back to 0 in 3 more, repeated without
  // end.
  TransformExtend::runAction(
      &ship->transform(),
      std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
          std::make_shared<NSRotateTo>(RockDegrees, RockSeconds), std::make_shared<NSRotateTo>(0.f, RockSeconds)})));
}

void BoardSinglePuzzleBigRoundItem::chooseBigClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUICanvas* ui = BoardServices::ui();
  if (!ui) return;
  if (auto* chooser = ui->show<BoardSinglePuzzleBigRoundChoose>()) chooser->LoadData(puzzleRoundBig_);
}

// ---------------------------------------------------------------- map

void BoardSinglePuzzleBigRound::bindButtons() {
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(backButton_, this, &BoardSinglePuzzleBigRound::backClick);
  NSButtonBind::onTap(playButton_, this, &BoardSinglePuzzleBigRound::playClick);
  NSButtonBind::onTap(gamecenterButton_, this, &BoardSinglePuzzleBigRound::gamecenterButtonClick);
  NSButtonBind::onTap(lastButton_, this, &BoardSinglePuzzleBigRound::lastClick);
  NSButtonBind::onTap(nextButton_, this, &BoardSinglePuzzleBigRound::nextClick);
}

// Looks first for the chapter that holds the round, and falls back to the nearest earlier start
// only when none does. With chapters starting at 1, 11 and 21 and ending at 30, a player at round
// 0 is treated as round 1 and gets index 0, and one at round 45 gets index 2. Empty rows are
// skipped but keep their index.
int BoardSinglePuzzleBigRound::startIndex(const std::vector<std::shared_ptr<PuzzleRoundBig>>& rows, int puzzleRound) {
  const int round = puzzleRound < 2 ? 1 : puzzleRound;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] && rows[i]->holds(round)) return static_cast<int>(i);
  // No chapter holds the round: the last chapter that begins before it (the last one for a
  // player past every chapter), else the first.
  int index = 0;
  // There is no early exit: each later chapter that starts at or before the round replaces the
  // earlier one, which relies on the rows being in table order.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] && rows[i]->startRound <= round) index = static_cast<int>(i);
  return index;
}

void BoardSinglePuzzleBigRound::fixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  for (Drift& d : drifts_) {
    engine::SceneObject* cloud = d.cloud.get();
    if (!cloud) continue;
    d.elapsed += dt;
    // Subtracting the interval instead of clearing the counter keeps the remainder, so the drift
    // speed doesn't depend on the fixed step. With an interval of 0.03 and a step of 0.02, elapsed
    // reaches 0.04 on the second update, moves the cloud once and carries 0.01 over. The loop also
    // catches up when one update covers several intervals.
    while (d.elapsed >= d.every) {
      d.elapsed -= d.every;
      engine::Vector3 p = cloud->transform().localPosition();
      // The wrap is tested before the step: a cloud at exactly -600 still moves to -601, and its
      // next step takes it to 600 and then 599.
      if (p.x < CloudWrapBelow) p.x = CloudWrapTo;
      p.x -= d.step;
      cloud->transform().setLocalPosition(p);
    }
  }
}

void BoardSinglePuzzleBigRound::start() {
  // Each entry is the cloud, its step and its interval in seconds, so the speeds are about 17, 33
  // and 50 units a second. The handles were filled by the template, which is why the list is made
  // here.
  drifts_ = {{cloud_, 1.f, 0.06f}, {cloudA_, 1.f, 0.03f}, {cloudB_, 2.f, 0.04f}};
  const auto& player = GameManager::current()->playerData;
  // Missing player data or a negative value counts as 0, which shows 0 stars and opens the map on
  // the first round's chapter.
  const int stars = player && player->puzzleStars > 0 ? player->puzzleStars : 0;
  const int passed = player && player->puzzleRound > 0 ? player->puzzleRound : 0;
  if (engine::Text* t = puzzleStarsText_.get()) t->setText(std::to_string(stars));
  const std::vector<std::shared_ptr<PuzzleRoundBig>> rows = chapters();
  // Has to be known before the pages are placed, because each page's side depends on it.
  currentIndex = startIndex(rows, passed);
  myList.clear();
  maxCount = static_cast<int>(rows.size());
  NSUICanvas* ui = BoardServices::ui();
  engine::SceneObject* list = context_.get();
  for (int i = 0; i < maxCount; ++i) {
    BoardSinglePuzzleBigRoundItem* item =
        ui && list ? ui->show<BoardSinglePuzzleBigRoundItem>(&list->transform()) : nullptr;
    // A page that couldn't be shown still takes its place in the list, so that an index means the
    // same chapter in myList, rows and the dots.
    myList.emplace_back(item);
    if (!item) continue;
    // Earlier chapters wait at -800 and later ones at 800, so the first move in either direction
    // brings its page in from the correct side.
    const float x = i < currentIndex ? -static_cast<float>(width) : i > currentIndex ? static_cast<float>(width) : 0.f;
    item->transform().setLocalPosition({x, 0.f, 0.f});
    item->LoadData(rows[static_cast<size_t>(i)]);
  }
  buildDots();
  refreshLastAndNext();
}

void BoardSinglePuzzleBigRound::buildDots() {
  engine::SceneObject* row = dots_.get();
  // Dots are built once; a filled list means that they are already there.
  if (!row || !roundNumsOpenImages.empty()) return;
  for (int i = 0; i < maxCount; ++i) {
    // Centres the row on 0 for any count: five dots stand at -68, -34, 0, 34 and 68, and four at
    // -51, -17, 17 and 51.
    const engine::Vector2 at{(static_cast<float>(i) - static_cast<float>(maxCount - 1) / 2.f) * DotSpacing, 0.f};
    roundNumsCloseImages.emplace_back(picture("DotClose", &row->transform(), "Images/UI/starEmpty", {24.f, 24.f}, at));
    roundNumsOpenImages.emplace_back(picture("DotOpen", &row->transform(), "Images/UI/star", {28.f, 28.f}, at));
  }
}

BoardSinglePuzzleBigRoundItem* BoardSinglePuzzleBigRound::page(int index) const {
  if (index < 0 || index >= static_cast<int>(myList.size())) return nullptr;
  return myList[static_cast<size_t>(index)].get();
}

// Only hides an arrow at an end of the list; showing it again is up to lastShip and nextShip,
// which do so before calling this. With a single chapter both arrows are hidden. Each chapter's
// lit and unlit dots share one place, and exactly one of the two is enabled.
void BoardSinglePuzzleBigRound::refreshLastAndNext() {
  if (currentIndex + 1 == maxCount) setShown(nextButton_.get(), false);
  if (currentIndex <= 0) setShown(lastButton_.get(), false);
  for (size_t i = 0; i < roundNumsOpenImages.size(); ++i) {
    const bool current = static_cast<int>(i) == currentIndex;
    if (engine::Image* lit = roundNumsOpenImages[i].get()) lit->setEnabled(current);
    if (i < roundNumsCloseImages.size())
      if (engine::Image* unlit = roundNumsCloseImages[i].get()) unlit->setEnabled(!current);
  }
}

void BoardSinglePuzzleBigRound::movePage(int index, float x, bool arriving) {
  BoardSinglePuzzleBigRoundItem* p = page(index);
  if (!p) {
    // No page means no arrival to wait for, so the swipes are given back at once; otherwise they
    // would stay blocked.
    if (arriving) touchEnable = true;
    return;
  }
  engine::Transform* t = &p->transform();
  // A page still on its way from an earlier tap takes the new move instead, and only the last
  // arrival gives the swipes back.
  TransformExtend::stopAllAction(t);
  NSVoidFunc arrived;
  if (arriving) {
    // The move can outlast the board, so the callback goes through a handle and does nothing once
    // the board is gone.
    engine::Handle<BoardSinglePuzzleBigRound> self(this);
    arrived = [self] {
      if (BoardSinglePuzzleBigRound* b = self.get()) b->openEnable();
    };
  }
  // Reads duration at this moment, so the callers set it before they start a step.
  TransformExtend::runAction(t, std::make_shared<PageMove>(engine::Vector3{x, 0.f, 0.f}, duration, std::move(arrived)));
}

void BoardSinglePuzzleBigRound::nextShip() {
  // A swipe can ask for a step at the end of the list, where the arrow is hidden; leaving here
  // keeps currentIndex in range and the swipes enabled.
  if (currentIndex + 1 >= maxCount) return;
  setShown(lastButton_.get(), true);
  touchEnable = false;
  // The current page has to be sent out before the index changes, since both moves find their page
  // by currentIndex. From page 1 of 3, page 1 goes to -800, the index becomes 2, and page 2 comes
  // to 0.
  movePage(currentIndex, -static_cast<float>(width), false);
  ++currentIndex;
  movePage(currentIndex, 0.f, true);
  refreshLastAndNext();
}

// The mirror of nextShip: the current page leaves to the right and the one before it comes in from
// the left.
void BoardSinglePuzzleBigRound::lastShip() {
  if (currentIndex - 1 < 0) return;
  setShown(nextButton_.get(), true);
  touchEnable = false;
  movePage(currentIndex, static_cast<float>(width), false);
  --currentIndex;
  movePage(currentIndex, 0.f, true);
  refreshLastAndNext();
}

void BoardSinglePuzzleBigRound::lastClick() {
  BoardServices::playSoundEffect(TapSound);
  duration = ArrowSeconds;
  lastShip();
}

void BoardSinglePuzzleBigRound::nextClick() {
  BoardServices::playSoundEffect(TapSound);
  duration = ArrowSeconds;
  nextShip();
}

BoardSinglePuzzleBigRound::ShipDirection BoardSinglePuzzleBigRound::shipDirection(engine::Vector2 from,
                                                                                  engine::Vector2 to) {
  const double dx = static_cast<double>(to.x) - static_cast<double>(from.x);
  const double dy = static_cast<double>(to.y) - static_cast<double>(from.y);
  // Taken to a millionth of a degree, so that a swipe of exactly 20 degrees counts as one.
  const double angle = std::round(std::atan2(dx, dy) * 180.0 / std::numbers::pi * 1e6) / 1e6;
  ShipDirection d = ShipDirection::Unkown;
  if (angle >= 20.0 && angle <= 160.0)
    d = ShipDirection::Right;
  else if (angle >= -160.0 && angle <= -20.0)
    d = ShipDirection::Left;
  engine::Log::info("{}", angle);
  engine::Log::info("direction_:{}", directionName(d));
  return d;
}

BoardSinglePuzzleBigRound::ShipDirection BoardSinglePuzzleBigRound::getShipDirection() const {
  return shipDirection(dragStartPosition, dragEndPosition);
}

const char* BoardSinglePuzzleBigRound::directionName(ShipDirection d) {
  switch (d) {
    case ShipDirection::Left: return "Left";
    case ShipDirection::Right: return "Right";
    default: return "Unkown";
  }
}

void BoardSinglePuzzleBigRound::onBeginDrag(engine::PointerEventData& e) {
  // While a page is moving, the drag handlers ignore the pointer, so a swipe can't start a second
  // step in the middle of the first.
  if (touchEnable) dragStartPosition = e.position;
}

void BoardSinglePuzzleBigRound::onDrag(engine::PointerEventData& e) {
  if (touchEnable) dragPos = e.position;
}

void BoardSinglePuzzleBigRound::onEndDrag(engine::PointerEventData& e) {
  if (!touchEnable) return;
  dragEndPosition = e.position;
  switch (getShipDirection()) {
    // The pages follow the finger: dragging right brings in the chapter on the left, the previous
    // one. Swipes take 0.5 seconds where the arrows take 0.1. A direction of Unkown changes
    // nothing.
    case ShipDirection::Right:
      duration = SwipeSeconds;
      lastShip();
      break;
    case ShipDirection::Left:
      duration = SwipeSeconds;
      nextShip();
      break;
    default: break;
  }
}

void BoardSinglePuzzleBigRound::backClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUIExtend::CCClose(&transform());
}

void BoardSinglePuzzleBigRound::gamecenterButtonClick() {
  BoardServices::playSoundEffect(TapSound);
  if (NSUICanvas* ui = BoardServices::ui()) ui->showScale<BoardPuzzleRoundRank>();
}

void BoardSinglePuzzleBigRound::playClick() {
  BoardServices::playSoundEffect(TapSound);
  // Goes through the page in view, so the play button opens the same chooser, with the same
  // chapter, as a tap on the page. With no page, as with an empty table, just the sound plays.
  if (BoardSinglePuzzleBigRoundItem* p = page(currentIndex)) p->playClick();
}
