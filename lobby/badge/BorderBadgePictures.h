#pragma once
// The pictures of the Border and Badge rows, by row id.
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

namespace BorderBadgePictures {

// Shows the picture of row `id` of T's table on `image`; a missing row is logged and leaves
// the image as it was.
template <class T>
void show(engine::Image* image, int id) {
  NSUICanvas* ui = RoundScreens::canvas();
  if (!image || !ui) return;
  try {
    image->setSprite(ui->createSprite<T>(NSEntityFactory::create<T>(id)->resId));
  } catch (const std::exception& e) {
    engine::Log::warning("BorderBadgePictures: no picture for {} {}: {}", T::staticClassInfo().name(), id, e.what());
  }
}

}  // namespace BorderBadgePictures
