/*
 * Declares power curves sharing the rate inherited from NSEaseRateAction; in and out undo each
 * other, and in-out is symmetric about t = 0.5.
 */
#pragma once
// Power eases: t^rate, t^(1/rate), and the two halves joined.
#include "framework/actions/NSActionEase.h"

class NSEaseIn : public NSEaseRateAction {
 public:
  using NSEaseRateAction::NSEaseRateAction;
  float ease(float t) override;
};

class NSEaseOut : public NSEaseRateAction {
 public:
  using NSEaseRateAction::NSEaseRateAction;
  float ease(float t) override;
};

class NSEaseInOut : public NSEaseRateAction {
 public:
  using NSEaseRateAction::NSEaseRateAction;
  float ease(float t) override;
};
