// The player card and the border and badge chooser: the card by badge (the
// characters of badges 1 and 2 at their offset and scale, pictures else), the
// wake-up tap, the rebuild on data changes; the border locks from the server's
// list, the choice rules, the marks, and two quick choices that both reach the
// server without the older one coming back.
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "app/records/Collection.h"
#include "board/pets/Pet.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/badge/BoardBorderBadge.h"
#include "lobby/badge/BoardBorderBadgeSelect.h"

namespace accounttest {
namespace {

constexpr const char* InfoRoute = "game.playerHandler.updatePlayerInfo";
constexpr const char* BordersRoute = "game.playerHandler.getPlayerBorders";

std::string picture(const engine::Handle<engine::Image>& img) {
  auto s = img->sprite();
  return s && s->texture ? s->texture->path : std::string();
}

// The character layouts of the board game, or stand-ins placed at (10, 6) where it has none.
template <class Role>
void ensureRoleLayout() {
  // The registry is shared, so a layout already there is kept and only a missing one is added.
  // Otherwise the test would replace the game's own character.
  const std::string path = std::string(NSUICanvas::BoardFolder) + NSUICanvas::typeNameOf<Role>();
  if (engine::Templates::shared().has(path)) return;
  engine::Templates::shared().add(path, [](engine::Transform* parent) {
    engine::SceneObject* o = NSUIBuild::rect(NSUICanvas::typeNameOf<Role>(), parent, {60.f, 60.f}, {10.f, 6.f});
    o->addComponent<Role>();
    return o;
  });
}

class BorderBadgeTest : public AccountTest {
 protected:
  BoardBorderBadge* card() {
    auto* c = gm_->canvas()->show<BoardBorderBadge>(&gm_->canvas()->transform());
    frame();
    return c;
  }
  BoardBorderBadgeSelect* chooser() {
    auto* s = gm_->canvas()->showScale<BoardBorderBadgeSelect>();
    frame();
    return s;
  }
  template <class Row>
  std::vector<Row*> rows(BoardBorderBadgeSelect* s) const {
    // The filter drops inactive rows and rows under an inactive parent, so the size of the result
    // is the number of rows on show.
    std::vector<Row*> live;
    for (Row* r : s->context_->getComponentsInChildren<Row>(true))
      if (r->object().activeInHierarchy()) live.push_back(r);
    return live;
  }
  // Where the layout of `Role` places it.
  template <class Role>
  static engine::Vector3 layoutPosition() {
    // Reads the position from a fresh copy, since the card moves its own character, and destroys
    // the copy at once so that it stays out of the scene.
    engine::SceneObject* o =
        engine::Templates::shared().instantiate(std::string(NSUICanvas::BoardFolder) + NSUICanvas::typeNameOf<Role>());
    const engine::Vector3 at = o->transform().localPosition();
    engine::SceneObject::destroyImmediate(o);
    return at;
  }
};

TEST_F(BorderBadgeTest, TheCardShowsTheNameTheBorderAndTheBadgeByItsKind) {
  // Badge 3 takes the picture branch: the image is shown and the holder of the character is off.
  gm_->playerData->borderId = 2;
  gm_->playerData->badgeId = 3;
  BoardBorderBadge* c = card();
  EXPECT_EQ(c->nameText_->text(), "NickName");
  EXPECT_EQ(picture(c->borderImg_), "Images/Border/Border2");
  EXPECT_TRUE(c->badgeImg_->object().activeSelf());
  EXPECT_FALSE(c->badgeAni_->activeSelf());
  EXPECT_EQ(picture(c->badgeImg_), "Images/Badge/Badge3");
  tap(c->infoButton_);  // nothing to wake

  // Must run before the table of the loop is built, since layoutPosition instantiates these
  // layouts.
  ensureRoleLayout<RoleMale>();
  ensureRoleLayout<RoleFemale>();
  struct Case {
    int badge;
    engine::Vector3 layout;
    bool male;
  };
  for (const Case& k : {Case{1, layoutPosition<RoleMale>(), true}, Case{2, layoutPosition<RoleFemale>(), false}}) {
    SCOPED_TRACE(k.badge);
    gm_->playerData->badgeId = k.badge;
    // The card rebuilds when the listeners are called, so the new badgeId has to be announced
    // before the card is read.
    gm_->invokeEventListeners();
    frame();
    Pet* pet = c->pet.get();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(dynamic_cast<RoleMale*>(pet) != nullptr, k.male);
    EXPECT_EQ(&pet->transform().parent()->object(), c->badgeAni_.get());
    EXPECT_EQ(c->badgeAni_->transform().children().size(), 1u) << "the earlier character is gone";
    // The card adds 25 to x and y of the layout's own position and leaves z alone: a layout at
    // (10, 6) puts the character at (35, 31).
    EXPECT_EQ(pet->transform().localPosition(), (engine::Vector3{k.layout.x + 25.f, k.layout.y + 25.f, k.layout.z}));
    EXPECT_EQ(pet->transform().localScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));
    EXPECT_FALSE(c->badgeImg_->object().activeSelf());
    EXPECT_TRUE(c->badgeAni_->activeSelf());
    // Puts the pet to sleep with a counter other than 0, so that both changes made by the tap can
    // be seen.
    pet->timeIndexer = 150;
    pet->changeState(MCRoleState::Sleep);
    tap(c->infoButton_);
    EXPECT_EQ(pet->timeIndexer, 0);
    EXPECT_EQ(pet->currentState, MCRoleState::Idle);
  }
  gm_->playerData->badgeId = 3;
  gm_->invokeEventListeners();
  EXPECT_EQ(c->pet.get(), nullptr);
  EXPECT_TRUE(c->badgeImg_->object().activeSelf());
}

TEST_F(BorderBadgeTest, BordersAreLockedUnlessTheServerListsThem) {
  gm_->playerData->borderId = 1;
  struct Case {
    json borders;
    // locked[i] belongs to border i + 1: the list 1 and 3 leaves locked[1], which is border 2,
    // true.
    std::vector<bool> locked;
  };
  const Case cases[] = {
      {json::array({1, 3}), {false, true, false}}, {json::array(), {true, true, true}},  // the one in use included
  };
  for (const Case& c : cases) {
    fresh();
    reply_ = {{"borders", c.borders}};
    auto* s = chooser();
    ASSERT_EQ(rows<BoardBorderBadgeSelectBadge>(s).size(), 3u) << "the badge list comes first";
    tap(s->changeBorderButton_);
    idle();
    frame();
    ASSERT_EQ(sentTo(BordersRoute), 1);
    auto borders = rows<BoardBorderBadgeSelectBorder>(s);
    ASSERT_EQ(borders.size(), c.locked.size());
    for (size_t i = 0; i < borders.size(); ++i) {
      EXPECT_EQ(borders[i]->lockImg_->object().activeSelf(), c.locked[i]) << c.borders.dump() << " row " << i;
      // The lock is kept on the border entity as well as on the row, so code that creates the
      // border by its id sees the same state.
      EXPECT_EQ(NSEntityFactory::create<Border>(static_cast<int>(i) + 1)->lockState,
                c.locked[i] ? BorderLockState::Locked : BorderLockState::OK);
    }
    engine::AudioLog::clear();
    tap(borders[1]->selectButton_);
    EXPECT_EQ(played("Audio/tap_button"), 0) << "a locked border plays nothing";
    EXPECT_EQ(sentTo(InfoRoute), 0);
    EXPECT_EQ(gm_->playerData->borderId, 1) << "the border in use stays in use";
    EXPECT_TRUE(borders[0]->selectImg_->object().activeSelf());
  }
}

TEST_F(BorderBadgeTest, AChoiceIsWrittenSentAndToldAndTheMarkMovesWithinAFrame) {
  int told = 0;
  // Counts the notices, to show that a real choice is announced once and a tap on the badge in use
  // not at all.
  gm_->addEventListener([&told] { ++told; });
  gm_->playerData->badgeId = 1;
  auto* s = chooser();
  auto badges = rows<BoardBorderBadgeSelectBadge>(s);
  ASSERT_EQ(badges.size(), 3u);
  EXPECT_TRUE(badges[0]->selectImg_->object().activeSelf());
  engine::AudioLog::clear();
  tap(badges[0]->selectButton_);
  EXPECT_EQ(played("Audio/tap_button"), 0) << "the badge in use: nothing";
  EXPECT_EQ(told, 0);

  tap(badges[2]->selectButton_);
  EXPECT_EQ(played("Audio/tap_button"), 1);
  // Checked before idle: the choice is written without waiting for the server's reply.
  EXPECT_EQ(gm_->playerData->badgeId, 3);
  EXPECT_EQ(told, 1);
  // The data has changed by now, while the mark is given a frame to follow.
  frame();
  EXPECT_FALSE(badges[0]->selectImg_->object().activeSelf());
  EXPECT_TRUE(badges[2]->selectImg_->object().activeSelf());
  idle();
  ASSERT_EQ(sentTo(InfoRoute), 1);
  EXPECT_EQ(sent_.back().body["localBadgeId"], 3);

  reply_ = {{"borders", json::array({1, 2})}};
  tap(s->changeBorderButton_);
  idle();
  frame();
  auto borders = rows<BoardBorderBadgeSelectBorder>(s);
  ASSERT_EQ(borders.size(), 3u);
  tap(borders[1]->selectButton_);
  EXPECT_EQ(gm_->playerData->borderId, 2);
  idle();
  EXPECT_EQ(sent_.back().body["localBorderId"], 2);
}

TEST_F(BorderBadgeTest, TwoQuickChoicesBothReachTheServerAndTheOlderReplyDoesNotComeBack) {
  // The server echoes what it was sent, as the local server does.
  answer_ = [](const std::string& route, const json& body) {
    if (route != InfoRoute) return json::object();
    // The echo of the first request says badge 1 although the player has moved on to 2, which is
    // the conflict under test. money shows that the rest of the reply is still used.
    return json{{"badgeId", body["localBadgeId"]}, {"borderId", body["localBorderId"]}, {"money", 55}};
  };
  gm_->playerData->badgeId = 3;
  auto* s = chooser();
  auto badges = rows<BoardBorderBadgeSelectBadge>(s);
  tap(badges[0]->selectButton_);
  tap(badges[1]->selectButton_);  // while the first is being sent
  EXPECT_EQ(gm_->playerData->badgeId, 2);
  // Stops in the gap between the two requests, when the first reply is in and the second request
  // is not yet sent. Waiting with idle could run past this moment.
  ASSERT_TRUE(until([&] { return sentTo(InfoRoute) == 1 && !client_->busy(); }));
  EXPECT_EQ(gm_->playerData->badgeId, 2) << "the first reply does not put badge 1 back";
  EXPECT_EQ(gm_->playerData->money, 55) << "its other totals are taken";
  idle();
  // An idle queue alone does not prove that the save is over, so the flag is awaited before the
  // requests are counted.
  ASSERT_TRUE(until([&] { return !gm_->savePlayerDataToServerDoing; }));
  ASSERT_EQ(sentTo(InfoRoute), 2);
  EXPECT_EQ(sent_.back().body["localBadgeId"], 2);
  EXPECT_EQ(gm_->playerData->badgeId, 2);
}

TEST_F(BorderBadgeTest, AFailedBorderQueryKeepsTheListAndStopsTheTabUntilReopened) {
  auto* s = chooser();
  refuseWith_ = 2305;
  tap(s->changeBorderButton_);
  idle();
  // The failure leaves isExe set, and a further tap then sends nothing, which is why the count of
  // queries stays at 1 although the reply is now a good one.
  EXPECT_TRUE(s->isExe);
  EXPECT_EQ(rows<BoardBorderBadgeSelectBadge>(s).size(), 3u);
  refuseWith_ = 0;
  reply_ = {{"borders", json::array({1})}};
  tap(s->changeBorderButton_);
  idle();
  EXPECT_EQ(sentTo(BordersRoute), 1);
  EXPECT_TRUE(rows<BoardBorderBadgeSelectBorder>(s).empty());
  tap(s->closeButton_);
  frame();
  // A new board starts without that state. The pointer is replaced because the board it named was
  // closed.
  s = chooser();
  tap(s->changeBorderButton_);
  idle();
  frame();
  // One border is listed, yet three rows appear: locked borders are shown too.
  EXPECT_EQ(rows<BoardBorderBadgeSelectBorder>(s).size(), 3u);
}

}  // namespace
}  // namespace accounttest
