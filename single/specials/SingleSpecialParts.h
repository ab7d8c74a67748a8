#pragma once
// What the single-player specials build and time alike: their pictures laid
// over the cap's face (below its badge and tap target), the points of a
// timeline counted from the tap on the special's own transform, hiding the
// face and the shadow, and the template of a special (the cap's own template
// with the kind's pictures added).
#include <functional>
#include <string>

#include "board/Cap.h"
#include "board/caps/SpecialCapSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"

namespace singlespecial {

using specialcap::call;
using specialcap::faceDirection;
using specialcap::flickerForever;
using specialcap::setOpacity;
using specialcap::show;
using specialcap::wait;

// A picture of the special's own, drawn just above the face (the `order`-th such picture).
inline engine::Image* addPicture(SingleCap* cap, const char* name, engine::Vector2 size, const std::string& sprite,
                                 bool active, int order) {
  engine::SceneObject* root = &cap->object();
  engine::Image* img = Cap::addPartImage(root, name, size, sprite, active);
  if (cap->CapImg_) img->transform().setSiblingIndex(cap->CapImg_->transform().siblingIndex() + 1 + order);
  return img;
}

// Runs `fn` `seconds` after now on the special's transform (the points of one
// timeline all count from the tap).
inline void at(SingleCap* owner, float seconds, std::function<void()> fn) {
  TransformExtend::callByDelay(&owner->transform(), std::move(fn), seconds);
}

using specialcap::hideFaceAndShadow;

// Registers the template of special `T` under its class name: the cap's template
// and then T::buildParts on the new cap.
template <class T>
struct SpecialTemplate {
  explicit SpecialTemplate(const char* className)
      : registration(Cap::templatePath(className), [className](engine::Transform* parent) {
          engine::SceneObject* root = SingleCap::buildTemplate(className, parent);
          if (T* cap = root->getComponent<T>()) cap->buildParts();
          return root;
        }) {}
  engine::TemplateRegistration registration;
};

}  // namespace singlespecial
