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
class PlayerData;
class SyncToMemoryObject;

// What both boards do the same way: the count of videos watched, the load request when the board
// opens, and the start request on a tap followed by the kind's next video.
class FreeAdBoard : public engine::Component {
 public:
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
  // The videos of the board's kind watched today.
  virtual int adTimes(const PlayerData& player) const = 0;
  // The kind's load and start requests, both without request members.
  virtual std::shared_ptr<SyncToMemoryObject> newLoadRequest() const = 0;
  virtual std::shared_ptr<SyncToMemoryObject> newStartRequest() const = 0;
  // What follows a start the server accepted.
  virtual void playNextAd() = 0;

 private:
  engine::Task startAd();
  int listenerId_ = -1;
  bool bound_ = false;
};

class BoardFreeDiamond : public FreeAdBoard {
 public:
  int oldDiamond = 0;

  void onDataChanged() override;

 protected:
  void start() override;
  int adTimes(const PlayerData& player) const override;
  std::shared_ptr<SyncToMemoryObject> newLoadRequest() const override;
  std::shared_ptr<SyncToMemoryObject> newStartRequest() const override;
  void playNextAd() override;
};

class BoardFreeEnergy : public FreeAdBoard {
 protected:
  void start() override;
  int adTimes(const PlayerData& player) const override;
  std::shared_ptr<SyncToMemoryObject> newLoadRequest() const override;
  std::shared_ptr<SyncToMemoryObject> newStartRequest() const override;
  void playNextAd() override;
};
