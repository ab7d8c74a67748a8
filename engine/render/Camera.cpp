/*
 * Keeps the list of enabled cameras, which each camera joins and leaves as it is enabled and
 * disabled, and converts points for drawing. Conversions pass through the camera's local space,
 * with its position at the centre of the screen and one scale, taken from the screen height, for
 * both axes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Handle<Camera>>& enabledCameras() {
  static std::vector<Handle<Camera>> list;
  return list;
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  auto& list = enabledCameras();
  // Handles of cameras that no longer exist test false; they must go before the sort reads depths
  // through plain pointers.
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& h) { return !h; }), list.end());
  for (auto& h : list) out.push_back(h.get());
  // Stable, so cameras of equal depth stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (auto& h : enabledCameras()) {
    if (!h) continue;
    if (h->isMain()) return h.get();
    if (!first) first = h.get();
  }
  return first;
}

void Camera::onEnable() { enabledCameras().push_back(this); }

void Camera::onDisable() {
  auto& list = enabledCameras();
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& h) { return !h || h.get() == this; }), list.end());
}

int Camera::pixelWidth() const { return Device::screenWidth(); }
int Camera::pixelHeight() const { return Device::screenHeight(); }

float Camera::unitsPerPixel() const {
  // At least 1, so a screen without height does not divide by zero. Size 5 on 1000 pixels gives 5
  // * 2 / 1000 = 0.01 units per pixel.
  int h = std::max(1, pixelHeight());
  return orthographicSize_ * 2.f / static_cast<float>(h);
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  Vector3 local = transform().inverseTransformPoint(world);
  float upp = unitsPerPixel();
  // At 0.01 units per pixel and 1600 pixels of width, local x 2 lands at 200 + 800 = 1000.
  return {local.x / upp + pixelWidth() * 0.5f, local.y / upp + pixelHeight() * 0.5f, local.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  float upp = unitsPerPixel();
  return transform().transformPoint(
      {(screen.x - pixelWidth() * 0.5f) * upp, (screen.y - pixelHeight() * 0.5f) * upp, screen.z});
}

Vector2 Camera::worldToViewportPoint(Vector3 world) const {
  Vector3 s = worldToScreenPoint(world);
  return {s.x / std::max(1, pixelWidth()), s.y / std::max(1, pixelHeight())};
}

}  // namespace engine
