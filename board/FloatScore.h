#pragma once
// A floating label over the board: the points of a removal batch, the combo
// step or the size of a large batch. It pops in, drifts up and goes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class FloatScore : public engine::Component {
 public:
  engine::Handle<engine::Text> floatTxt_;

  void LoadData(const std::string& text);
  // A new label (its template) under `parent`, at the parent's origin.
  static FloatScore* create(engine::Transform* parent);
  static constexpr const char* kTemplateName = "FloatScore";
};
