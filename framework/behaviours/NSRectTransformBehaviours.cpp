/*
 * Looks up the object's UI rectangle once in awake(); until then rectTrans() returns null.
 */
#include "framework/behaviours/NSRectTransformBehaviours.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(NSRectTransformBehaviours);
ENGINE_REGISTER_COMPONENT(NSDebugPoint);

void NSRectTransformBehaviours::awake() { rectTrans_ = engine::RectTransform::of(object()); }
