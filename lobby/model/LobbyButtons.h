#pragma once
// Buttons of the lobbies: settings (all three lobbies), and in the adventure
// lobby the new-version and questionnaire buttons, whose visibility its scene
// controller decides. Each takes the button of its own object when it starts
// and plays the tap sound first. StartTest is a component that does nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

// What the lobby buttons share: the button of their object, bound to closeClick.
class LobbyButton : public engine::Component {
 public:
  engine::Handle<engine::Button> button;

  virtual void closeClick() = 0;

 protected:
  void start() override;
};

class BtnSettings : public LobbyButton {
 public:
  void closeClick() override;
};

class BtnNewVersion : public LobbyButton {
 public:
  void closeClick() override;
};

// Opens the questionnaire page of the downloaded open states in the system browser; nothing
// without open states or when the address is not a web address.
class BtnQuestionnaire : public LobbyButton {
 public:
  void closeClick() override;
  // An http or https address: the scheme (in any case), "://", a host, and no white space or
  // control characters anywhere.
  static bool isWebAddress(std::string_view address);
};

class StartTest : public engine::Component {
 public:
  void OnGUI() {}
};
