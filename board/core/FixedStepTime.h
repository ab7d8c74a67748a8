#pragma once
// The test of a wait counted in fixed steps: the steps' 32-bit lengths are
// summed, and such a sum drifts from the decimal time it stands for (five steps
// of 0.02 s add up to just under 0.1 s, eleven to just over 0.22 s). Within a
// tolerance far below any fixed step the sum counts as the time itself, so a
// wait ends on the fixed step on which its time falls, as it would in exact
// decimals.
namespace boardcore {

// How far a fixed-step sum may stand from a time and still count as that time.
inline constexpr float kFixedStepTolerance = 1e-4f;

// The sum has reached `seconds`: true from the fixed step on which that time falls.
constexpr bool reachedSeconds(float sum, float seconds) { return sum + kFixedStepTolerance >= seconds; }

// The sum is beyond `seconds`: true from the first fixed step after the one on which that time falls.
constexpr bool exceededSeconds(float sum, float seconds) { return sum > seconds + kFixedStepTolerance; }

}  // namespace boardcore
