#pragma once
// Counts a number up or down in a text widget, one value per wait.
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class NSAnimationExtend {
 public:
  // Starts startTextProgressAnimation as a task of the text widget's own component.
  static void startProgressAnimation(engine::Component* text, int oldValue, int newValue, int stepCount,
                                     float stepInterval);
  // Shows oldValue, oldValue + step, ... (waiting stepInterval seconds after each) while the value
  // has not passed newValue, then newValue. With no progress per step (stepCount <= 0, or a
  // difference smaller than stepCount) it shows newValue at once.
  static engine::Task startTextProgressAnimation(engine::Component* text, int oldValue, int newValue, int stepCount,
                                                 float stepInterval);
};
