#pragma once
// Base of the world renderers (sprites, lines, particles): sorting order and
// materials. Renderers only describe what is shown; the window backend draws
// them through the draw list, in ascending sorting order.
#include <memory>
#include <vector>

#include "engine/core/ChangeMark.h"
#include "engine/core/Component.h"

namespace engine {

struct Material;
class Camera;
class DrawList;

class Renderer : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { ChangeMark::assign(sortingOrder_, order); }

  // The renderer's own materials: copies made from the shared ones the first
  // time they are asked for, so that changing their colour changes only this renderer.
  std::vector<std::shared_ptr<Material>>& materials();
  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> shared);
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> shared);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }

  // Adds this renderer's triangles, seen through `camera`.
  virtual void collect(DrawList& list, const Camera& camera) = 0;

  // Registered with the draw list once; collects every active renderer through the main camera.
  static void collectAll(DrawList& list);

 protected:
  // Colour of the first material (white without one).
  void materialTint(float& r, float& g, float& b, float& a) const;

 private:
  int sortingOrder_ = 0;
  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<std::shared_ptr<Material>> own_;
  bool ownMade_ = false;
};

}  // namespace engine
