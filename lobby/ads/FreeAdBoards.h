#pragma once
// The free-diamond and free-energy boards: the videos watched today against
// five, the load request when the board opens, and the start request on a tap,
// after which the next video of the kind is shown. The free-diamond board
// flies each diamond gain once; the energy kind does nothing after its start.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameManager;
class PlayerData;
class SyncToMemoryObject;

// What both boards do the same way: the count of videos watched, the load request when the board
// opens, and the start request on a tap followed by the kind's next video.
class FreeAdBoard : public engine::Component {
 public:
  // What tells the kinds apart: the videos of the kind watched today, its load and start requests
  // (both without request members), and the application's show of its next video.
  struct Kind {
    int PlayerData::*adTimes;
    std::shared_ptr<SyncToMemoryObject> (*newLoadRequest)();
    std::shared_ptr<SyncToMemoryObject> (*newStartRequest)();
    void (GameManager::*playNextAd)();
  };

  explicit FreeAdBoard(const Kind& kind) : kind_(kind) {}

  engine::Handle<engine::Button> closeButton_, blackButton_, buyButton_;
  engine::Handle<engine::Text> adTimesTxt_;
  bool isExeCheck = false;
  bool isExe = false;

  void refreshNumber();
  // Called whenever the player data changes.
  virtual void onDataChanged() {}
  engine::Task loadServerDatas();
  void buyClick();
  void closeClick();
  void bindButtons();

 protected:
  void onDestroy() override;
  // Listens to the player data and sends the load request.
  void listenAndLoad();
  // A start the server accepted, before the next video is shown.
  virtual void onStarted() {}

 private:
  engine::Task startAd();
  const Kind& kind_;
  int listenerId_ = -1;
  bool bound_ = false;
};

class BoardFreeDiamond : public FreeAdBoard {
 public:
  BoardFreeDiamond();

  int oldDiamond = 0;

  void onDataChanged() override;

 protected:
  void start() override;
  // Notes the diamonds held, so that only the reward that follows flies.
  void onStarted() override;
};

class BoardFreeEnergy : public FreeAdBoard {
 public:
  BoardFreeEnergy();

 protected:
  void start() override;
};
