#pragma once
// The chooser of the player's badge (every badge) and border (only those the
// server lists as the player's). A choice is written into the player record at
// once, sent in the background, and told to the listeners.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine
class Badge;
class Border;
class PlayerData;

class BoardBorderBadgeSelect : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<engine::Button> changeBorderButton_, changeBadgeButton_;
  bool isExe = false;

  void LoadBadge();
  // The border list from the server's answer; after a failed query the tab does nothing more
  // until the chooser is opened again.
  engine::Task LoadBorder();
  void changeBadgeClick();
  void changeBorderClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};

// What a badge row and a border row do the same way: the select button bound once, and the mark
// shown over the row of the player's current choice, every frame.
class BorderBadgeChoiceRow : public engine::Component {
 public:
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Button> selectButton_;

  virtual void selectClick() = 0;
  void bindButtons();

 protected:
  void start() override { bindButtons(); }
  void update() override;
  // The row shows the player's current choice.
  virtual bool isChosen(const PlayerData& player) const = 0;
  // What a row hides when it is bound.
  virtual void hideOnBind() {}

 private:
  bool bound_ = false;
};

class BoardBorderBadgeSelectBadge : public BorderBadgeChoiceRow {
 public:
  engine::Handle<engine::Image> badgeImg_;
  std::shared_ptr<Badge> badge_;

  void LoadData(std::shared_ptr<Badge> badge);
  void selectClick() override;

 protected:
  bool isChosen(const PlayerData& player) const override;
};

class BoardBorderBadgeSelectBorder : public BorderBadgeChoiceRow {
 public:
  engine::Handle<engine::Image> borderImg_;
  engine::Handle<engine::Image> lockImg_;
  std::shared_ptr<Border> border_;

  void LoadData(std::shared_ptr<Border> border);
  void selectClick() override;

 protected:
  bool isChosen(const PlayerData& player) const override;
  void hideOnBind() override;
};
