/*
 * Builds the board that offers three lobbies and carries out the choice. The template fills the
 * button handles and binds them; the three mode handlers differ only in the scene they pass to
 * choose, which stores the number and loads the scene. The close button and the backdrop share
 * closeClick, which leaves the stored choice as it was.
 */
#include "lobby/model/BoardModel.h"

#include <string>

#include "app/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(BoardModel);

namespace {
// A dark backdrop that closes the board, a panel with the three lobbies and a close button.
const engine::TemplateRegistration modelTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardModel", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardModel", parent);
      engine::SceneObject* black = NSUIBuild::fill("BlackButton", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      auto* blackButton = black->addComponent<engine::Button>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {620.f, 300.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      auto* board = root->addComponent<BoardModel>();
      board->blackButton_ = blackButton;
      // The three mode buttons are 160 wide and 185 apart, which leaves gaps of 25; a wider button
      // needs new positions for its neighbours.
      board->adventureModelButton_ =
          NSUIBuild::button("AdventureModelButton", p, {160.f, 120.f}, {-185.f, 10.f}, "Images/UI/buttonGreen", "冒险");
      board->singleModelButton_ =
          NSUIBuild::button("SingleModelButton", p, {160.f, 120.f}, {0.f, 10.f}, "Images/UI/button", "单人");
      board->puzzleModelButton_ =
          NSUIBuild::button("PuzzleModelButton", p, {160.f, 120.f}, {185.f, 10.f}, "Images/UI/buttonYellow", "解谜");
      board->closeButton_ = NSUIBuild::button("CloseButton", p, {56.f, 56.f}, {290.f, 130.f}, "Images/UI/close", "");
      // Must come after the five handles are set: bindButtons skips an absent button, and bound_
      // keeps a later call from catching up.
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardModel::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardModel> self(this);
  // Takes the handler as a member pointer, so one listener body serves all five buttons. The
  // listener copies the handle and checks it at each tap, because the button may outlive the board
  // component.
  auto bind = [&self](engine::Button* b, void (BoardModel::*handler)()) {
    if (b)
      b->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(closeButton_.get(), &BoardModel::closeClick);
  bind(blackButton_.get(), &BoardModel::closeClick);
  bind(adventureModelButton_.get(), &BoardModel::adventureModelClick);
  bind(singleModelButton_.get(), &BoardModel::singleModelClick);
  bind(puzzleModelButton_.get(), &BoardModel::puzzleModelClick);
}

void BoardModel::choose(int scene) {
  GameManager* gm = GameManager::current();
  gm->playSoundEffect("Audio/tap_button");
  // Stored as the decimal text of the same number that is cast back to the scene type below, so
  // the remembered lobby and the opened one agree.
  gm->saveLocalData("DefaultCommunity", std::to_string(scene));
  gm->LoadSceneLevel(static_cast<NSSceneType>(scene));
}

void BoardModel::adventureModelClick() { choose(static_cast<int>(NSSceneType::Community)); }
void BoardModel::puzzleModelClick() { choose(static_cast<int>(NSSceneType::PuzzleCommunity)); }
void BoardModel::singleModelClick() { choose(static_cast<int>(NSSceneType::SingleCommunity)); }

void BoardModel::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSUIExtend::CCClose(&transform());
}
