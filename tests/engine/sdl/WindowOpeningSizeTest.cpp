// The size the window opens at on desktops of several sizes.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/Window.h"

namespace {

struct OpeningCase {
  const char* name;
  // The room the desktop leaves for a window, smaller than the screen size in the case's name.
  engine::Window::Size usable;
  engine::Window::Size expected;
};

class WindowOpeningSizeTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(WindowOpeningSizeTest, TheLobbySizeShrinksEvenlyToTheDesktopButNotBelowTheSmallestWindow) {
  const engine::Window::Size got = engine::Window::openingSize({960, 640}, GetParam().usable, {640, 480});
  EXPECT_EQ(got.width, GetParam().expected.width);
  EXPECT_EQ(got.height, GetParam().expected.height);
}

// In the two shrunk cases the height is 48 less than the usable height and the width keeps the 3:2
// shape: 570 - 48 = 522, and 522 * 960 / 640 = 783. A usable size of 640x480 would give less than
// the minimum, so the minimum stands, and 0x0 counts as unknown and leaves the wanted size.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowOpeningSizeTest,
                         ::testing::Values(OpeningCase{"laptop1366x768", {1366, 728}, {960, 640}},
                                           OpeningCase{"desktop1920x1080", {1920, 1040}, {960, 640}},
                                           OpeningCase{"small1024x600", {1024, 570}, {783, 522}},
                                           OpeningCase{"tiny800x600", {800, 560}, {768, 512}},
                                           OpeningCase{"tooSmallKeepsTheSmallestWindow", {640, 480}, {640, 480}},
                                           OpeningCase{"unknownDesktop", {0, 0}, {960, 640}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
