#pragma once
// One round of the adventure map as a node: its title, stars and look (locked,
// current, passed, passed with the reward waiting), the automatic claim of a
// waiting reward with its six-frame cap animation and reward flights, the tap
// that opens the round start board, and the end of the round hand-over (the
// node of the handed-over round reopens its start board by itself).
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "rounds/map/RewardClaimNode.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ClassicRound;
class ClassicRoundBig;
class RoundData;
class UpdateAdventureRoundStateWrapper;
class BoardRoundNewOrOld;

class RoundInfo : public RewardClaimNode {
 public:
  // The layout's resource path.
  static constexpr const char* TemplateName = "RoundInfo";

  engine::Handle<engine::Text> roundText_;
  int round = 0;
  int bigRound = 0;
  std::shared_ptr<RoundData> roundData;
  std::shared_ptr<ClassicRound> classicRound_;
  std::shared_ptr<ClassicRoundBig> classicRoundBig_;
  engine::Handle<BoardRoundNewOrOld> boardRoundNewOrOld;
  std::shared_ptr<UpdateAdventureRoundStateWrapper> updateAdventureRoundStateWrapper;

  // Delay before the node of a round handed over by next round opens its start board.
  static constexpr float StartNewRoundDelay = 1.5f;

  void LoadData(std::shared_ptr<ClassicRound> round, std::shared_ptr<ClassicRoundBig> chapter);
  void enterGameClick();
  void clamRoundReward() override;

  // Binds both buttons to enterGameClick (once; the layout calls it).
  void bindButtons();
  // The title "第{0}关" of a round, localised.
  static std::string titleOf(int round);

 protected:
  std::shared_ptr<NSAsyncNetEntity> newClaimRequest() override;

 private:
  void showLook();
  void markCurrent();
  // The cap picture with its shadow.
  void showCap(bool shown);
  // Opens the start board unless one this node opened is still open.
  void reopenStartBoard();
  bool bound_ = false;
};
