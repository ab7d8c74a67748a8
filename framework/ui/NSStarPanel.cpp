/*
 * Colours the panel's first three children by a star count and throws std::logic_error when there
 * are fewer; children past the third keep their colours.
 */
#include "framework/ui/NSStarPanel.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(NSStarPanel);

void NSStarPanel::setStar(int star) {
  if (transform().childCount() < 3)
    throw std::logic_error("NSStarPanel::setStar: the panel needs three children, \"" + object().name() + "\" has " +
                           std::to_string(transform().childCount()));
  // With star 2, children 0 and 1 turn white and child 2 black; 0 or less blackens all three.
  for (int i = 0; i < 3; ++i)
    NSUIExtend::CCSetAllColor(transform().child(i), i < star ? engine::Color::white() : engine::Color::black());
}
