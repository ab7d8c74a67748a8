/*
 * Stores no progress itself: the image's fill amount is the value, so value() reads it back from
 * there, or gives 0 without an image.
 */
#include "app/startup/DownloadProgressBar.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(DownloadProgressBar);

void DownloadProgressBar::setValue(float progress) {
  if (auto* image = progress_.get()) image->setFillAmount(std::clamp(progress, 0.f, 1.f));
}

float DownloadProgressBar::value() const {
  auto* image = progress_.get();
  return image ? image->fillAmount() : 0.f;
}
