#pragma once
// The languages of the Language table, one row each. Choosing the language in
// force closes the list; another one is put in force and stored, and the game
// returns to the logon scene to build every screen in it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class Language;

class BoardSettingLanguage : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;

  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};

class BoardSettingLanguageItem : public engine::Component {
 public:
  engine::Handle<engine::Text> nameTxt_;
  engine::Handle<engine::Button> buyItemButton_;
  std::shared_ptr<Language> recharge_;
  // The language board's object (its transform is the parent the row was given).
  engine::Handle<engine::SceneObject> parent_;

  void LoadData(std::shared_ptr<Language> language, engine::Transform* parent);
  void buyItemClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
