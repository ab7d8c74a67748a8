#pragma once
// What a player needs of a scene, checked against the screen: every active
// button, every text that shows something and every board (a direct child of a
// UI canvas) must lie inside the screen. What moves into view by design is left
// out: a list's rows under its clipping view, the nodes of the scrolling round
// map, the pieces falling into the board and the puzzle map's pages beside the
// one in view; the view, the map and the board's layer themselves are checked.
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace scenefit {

struct Outside {
  std::string path;      // "Canvas/HUD/BtnReturn"
  std::string kind;      // "button", "text", "board"
  float x0, y0, x1, y1;  // its screen box, pixels from the bottom-left
};

// Everything of the active root canvases that leaves a screen of `width` x `height` by more than
// half a pixel.
std::vector<Outside> outsideTheScreen(int width, int height);

// Every active button and every text that shows something on a panel (a board drawn with the panel
// picture, or the outermost such object under a board) that comes nearer to the panel's edge than
// `margin` of the panel's width (left and right) or height (top and bottom): the panel's frame
// takes the outer 4 %. A text counts by the lines it draws, not by its box. What stands across the
// frame on purpose, its centre outside the panel's inner part (a title bar over the top edge, a
// close button on a corner), is left out. A text drawn straight on the panel's light body, with
// nothing drawn between, must also stand out from it (a contrast of 3 or more).
std::vector<Outside> offTheirPanels(float margin);

// The active buttons below `panel` whose screen box leaves the panel's by more than half a pixel.
std::vector<Outside> buttonsOutside(engine::SceneObject& panel);

std::string describe(const Outside& o);

}  // namespace scenefit
