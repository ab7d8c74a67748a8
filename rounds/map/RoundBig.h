#pragma once
// One chapter panel of the adventure map: background, lock of a closed
// chapter, four drifting clouds and the chapter's round nodes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class ClassicRoundBig;
class RoundInfo;

class RoundBig : public engine::Component {
 public:
  // Nodes of the panel's layout: enough for the largest chapter; the nodes past a chapter's last
  // round stay hidden.
  static constexpr int NodeCount = 50;
  static constexpr float Width = 960.f;
  static constexpr float Height = 2000.f;

  engine::Handle<engine::Image> bgImg;
  engine::Handle<engine::Image> lockImg_;
  engine::Handle<engine::Image> splashCloudBottom, splashCloudBottom2X, splashCloudTop, splashCloudTop2X;
  std::vector<engine::Handle<RoundInfo>> roundInfos;
  std::shared_ptr<ClassicRoundBig> classicRoundBig_;

  void LoadData(std::shared_ptr<ClassicRoundBig> chapter);
  // The endless drift of one cloud across the panel, `durtion` seconds per crossing.
  void runAction(engine::Image* cloud, float durtion);
  // The first node of the round, or null.
  RoundInfo* getRoundInfoByRound(int round) const;
  // Where the layout puts node i (local position, the panel's bottom centre as origin).
  static engine::Vector2 nodePosition(int i);
};
