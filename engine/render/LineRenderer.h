#pragma once
// A line through a list of points (world points, or local ones when
// useWorldSpace is off), with a width and colour that run from start to end.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points are at the origin; points beyond the count are dropped.
  void setPositionCount(int count);
  Vector3 getPosition(int index) const;
  // Throws for an index outside 0 .. positionCount - 1.
  void setPosition(int index, Vector3 p);
  void setPositions(std::vector<Vector3> points) { ChangeMark::assign(points_, std::move(points)); }
  const std::vector<Vector3>& positions() const { return points_; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool w) { ChangeMark::assign(useWorldSpace_, w); }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end) {
    ChangeMark::assign(startWidth_, start);
    ChangeMark::assign(endWidth_, end);
  }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setColors(Color start, Color end) {
    ChangeMark::assign(startColor_, start);
    ChangeMark::assign(endColor_, end);
  }

  void collect(DrawList& list, const Camera& camera) override;

 private:
  std::vector<Vector3> points_;
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::white(), endColor_ = Color::white();
};

}  // namespace engine
