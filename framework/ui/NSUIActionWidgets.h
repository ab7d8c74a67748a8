#pragma once
// Lets the actions (fades, tints, resizes, text counts) act on the engine's UI
// widgets and renderers: canvas renderers, images, rect transforms, texts and
// world renderers. Installed when the framework library loads; components
// that implement the action interfaces themselves still work.
class NSUIActionWidgets {
 public:
  // Installs the lookups (again); safe to call more than once.
  static void install();
};
