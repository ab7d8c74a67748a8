/*
 * Gives the lobby buttons one shared start, which binds the object's button to the virtual
 * closeClick, so a new button only has to override that. Two of the handlers open a board on the
 * canvas; the questionnaire handler checks its address and hands it to the system browser.
 */
#include "lobby/model/LobbyButtons.h"

#include <cctype>
#include <string>

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUICanvas.h"
#include "lobby/notice/BoardNewVersion.h"
#include "lobby/settings/BoardSetting.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BtnSettings);
ENGINE_REGISTER_COMPONENT(BtnNewVersion);
ENGINE_REGISTER_COMPONENT(BtnQuestionnaire);
ENGINE_REGISTER_COMPONENT(StartTest);

void LobbyButton::start() {
  button = object().getComponent<engine::Button>();
  engine::Handle<LobbyButton> self(this);
  if (engine::Button* b = button.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

void BtnSettings::closeClick() {
  RoundScreens::tapSound();
  if (NSUICanvas* ui = RoundScreens::canvas()) ui->showScale<BoardSetting>();
}

void BtnNewVersion::closeClick() {
  RoundScreens::tapSound();
  if (NSUICanvas* ui = RoundScreens::canvas()) ui->showScale<BoardNewVersion>();
}

bool BtnQuestionnaire::isWebAddress(std::string_view address) {
  // The cast matters where char is signed: a byte above 0x7F would be negative there and be
  // refused as a control character.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  auto startsWith = [address](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

void BtnQuestionnaire::closeClick() {
  RoundScreens::tapSound();
  const auto& open = GameManager::current()->openState;
  if (!open) return;
  if (!isWebAddress(open->questionnaireUrl)) {
    engine::Log::warning("BtnQuestionnaire: the questionnaire address is not a web address; nothing is opened");
    return;
  }
  engine::SystemBrowser::shared().open(open->questionnaireUrl);
}
