#pragma once
// The hooks the engine calls on components frame after frame. Each has a list of
// the components whose class overrides it, in the order they were added.
#include <cstddef>
#include <cstdint>

namespace engine {

enum class FrameHook : uint8_t { Update, LateUpdate, FixedUpdate, ApplicationPause };
inline constexpr size_t kFrameHookCount = 4;
inline constexpr uint8_t frameHookBit(FrameHook h) { return static_cast<uint8_t>(1u << static_cast<unsigned>(h)); }
inline constexpr uint8_t kAllFrameHooks = 0x0f;

}  // namespace engine
