/*
 * Puts the chosen sheet frame on the face picture, leaving the shown one when either is
 * unavailable.
 */
#include "board/core/SheetCharacter.h"

#include "engine/ui/Image.h"

namespace boardcore {

void SheetCharacter::showAnimationFrame(int spriteIndex) {
  if (!CapImg_ || spriteIndex < 0 || static_cast<size_t>(spriteIndex) >= sprites.size()) return;
  CapImg_->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
}

}  // namespace boardcore
