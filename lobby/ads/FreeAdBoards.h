#pragma once
// The free-diamond and free-energy boards: the videos watched today against
// five, the load request when the board opens, and the start request on a tap,
// after which the next video of the kind is shown. The free-diamond board
// flies each diamond gain once; the energy kind does nothing after its start.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardFreeDiamond : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, buyButton_;
  engine::Handle<engine::Text> adTimesTxt_;
  int oldDiamond = 0;
  bool isExeCheck = false;
  bool isExe = false;

  void refreshNumber();
  void onDataChanged();
  engine::Task loadServerDatas();
  void buyClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  engine::Task startAd();
  int listenerId_ = -1;
  bool bound_ = false;
};

class BoardFreeEnergy : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, buyButton_;
  engine::Handle<engine::Text> adTimesTxt_;
  bool isExeCheck = false;
  bool isExe = false;

  void refreshNumber();
  void onDataChanged() {}
  engine::Task loadServerDatas();
  void buyClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  engine::Task startAd();
  int listenerId_ = -1;
  bool bound_ = false;
};
