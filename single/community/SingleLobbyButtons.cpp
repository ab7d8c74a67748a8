/*
 * Lays out the single-player lobby and answers its buttons. Each button component sits on the same
 * object as its engine button, and the shared start() routes clicks to closeClick. Run buttons go
 * through doClick, which opens the continue board when a saved run of that kind exists and the
 * difficulty board otherwise. The local rank button opens its board on the classic results, and
 * the score text is filled once at start.
 */
#include "single/community/SingleLobbyButtons.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "single/community/SingleLobbyBoards.h"
#include "single/rank/BoardSingleRoundScoreLocalRank.h"

ENGINE_REGISTER_COMPONENT(BtnClassic);
ENGINE_REGISTER_COMPONENT(BtnSurvival);
ENGINE_REGISTER_COMPONENT(BtnArcade);
ENGINE_REGISTER_COMPONENT(BtnClassicRank);
ENGINE_REGISTER_COMPONENT(BtnSurvivalRank);
ENGINE_REGISTER_COMPONENT(BtnArcadeRank);
ENGINE_REGISTER_COMPONENT(BtnLeaderboardButton);
ENGINE_REGISTER_COMPONENT(ScoreTxt);

namespace {
constexpr const char* TapSound = "Audio/tap_button";

// Puts the component on the button's own object and not on a child, because
// SingleLobbyButton::start() looks for the engine button there.
template <class T>
T* withButton(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
              const char* caption, int fontSize = 30) {
  engine::Button* b = NSUIBuild::button(name, parent, size, at, "Images/UI/button", caption, fontSize);
  return b->object().addComponent<T>();
}

// The run buttons down the lower half of the lobby, each with its rank button beside it; the
// player's score and the local rank button at the two ends of the title's row.
engine::TemplateRegistration lobbyTemplate(SingleLobby::kTemplatePath, [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("SingleLobby", parent);
  engine::Transform* p = &root->transform();
  // The three rows stand 90 apart (-70, -160, -250) with buttons 80 high, which leaves a gap of
  // 10; a taller button needs new positions.
  withButton<BtnClassic>("BtnClassic", p, {260, 80}, {-60, -70}, "经典模式");
  withButton<BtnClassicRank>("BtnClassicRank", p, {120, 80}, {160, -70}, "排行", 26);
  withButton<BtnSurvival>("BtnSurvival", p, {260, 80}, {-60, -160}, "生存模式");
  withButton<BtnSurvivalRank>("BtnSurvivalRank", p, {120, 80}, {160, -160}, "排行", 26);
  withButton<BtnArcade>("BtnArcade", p, {260, 80}, {-60, -250}, "街机模式");
  withButton<BtnArcadeRank>("BtnArcadeRank", p, {120, 80}, {160, -250}, "排行", 26);
  withButton<BtnLeaderboardButton>("BtnLeaderboardButton", p, {180, 64}, {360, 265}, "本地排行", 26);
  engine::SceneObject* scoreObj = NSUIBuild::rect("ScoreTxt", p, {260, 60}, {-330, 265});
  auto* score = scoreObj->addComponent<ScoreTxt>();
  // Left empty until ScoreTxt::start() writes the score.
  score->score = NSUIBuild::text(scoreObj, "", 34);
  return root;
});

NSUICanvas* canvas() { return GameManager::current()->canvas(); }
}  // namespace

void SingleLobbyButton::start() {
  // On an object without an engine button the handle stays empty and no click is bound.
  button = object().getComponent<engine::Button>();
  if (engine::Button* b = button.get()) {
    engine::Handle<SingleLobbyButton> self(this);
    // The handle is tested at each click, as the listener belongs to the button and may outlive
    // this component.
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
  }
}

void SingleRunButton::doClick(SingleRoundType type) {
  BoardServices::playSoundEffect(TapSound);
  NSUICanvas* ui = canvas();
  if (!ui) return;
  // Only runs saved in mode Single count here. Either board gets its kind right after it is shown,
  // before a click can read it.
  if (GameManager::current()->isHasSingleRoundData(type, SingleGameMode::Single)) {
    if (auto* board = ui->show<BoardSingleRoundNewOrOld>()) board->LoadData(type);
  } else {
    if (auto* board = ui->show<BoardSingleModelDifficulty>()) board->LoadData(type);
  }
}

// The shared click answer for rank buttons: it plays the sound and opens nothing.
void SingleRankButton::closeClick() { BoardServices::playSoundEffect(TapSound); }

void BtnLeaderboardButton::closeClick() {
  BoardServices::playSoundEffect(TapSound);
  // The cast gives null both for no board and for one of another type, and LoadData is then
  // skipped.
  if (auto* board = dynamic_cast<BoardSingleRoundScoreLocalRank*>(BoardServices::showBoard(Board)))
    board->LoadData(SingleRoundType::Classic);
}

// A score above zero is printed in its shortest form, so 12.5 gives "12.5"; zero or less gives the
// fixed text "10000".
std::string ScoreTxt::textFor(float singleScore) {
  if (singleScore > 0.f) return fmt::format("{}", singleScore);
  return "10000";
}

void ScoreTxt::start() {
  const auto& player = GameManager::current()->playerData;
  // No player counts as a score of 0, so the text then falls back to "10000".
  const float value = player ? player->singleScore : 0.f;
  if (engine::Text* t = score.get()) t->setText(textFor(value));
}
