// A cap turned face down shows nothing of its colour: after a memory round's
// caps have turned, every cap shows the underside frame of its sheet, and that
// frame is the same picture for every kind, in the board game and in the
// single-player game.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/ui/Image.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
constexpr int kFrames = 12;
constexpr int kUnderside = 5;

// The pixels of one frame of a built sheet, or empty when the sheet does not read.
std::vector<uint32_t> frame(const std::string& sheet, int index) {
  const std::string file = std::string(GAME_BINARY_DIR) + "/assets/Images/CapSheet/" + sheet + ".png";
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!raw) return {};
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> img(
      SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!img) return {};
  const int w = img->w / kFrames;
  std::vector<uint32_t> out;
  for (int y = 0; y < img->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) + y * img->pitch);
    for (int x = index * w; x < (index + 1) * w; ++x) out.push_back(row[x]);
  }
  return out;
}

void expectOneUnderside(const std::vector<std::string>& sheets) {
  const std::vector<uint32_t> first = frame(sheets.front(), kUnderside);
  ASSERT_FALSE(first.empty()) << sheets.front();
  for (const std::string& s : sheets) {
    EXPECT_EQ(frame(s, kUnderside), first) << s << " shows another underside than " << sheets.front();
    EXPECT_NE(frame(s, kFrames - 1), first) << s << ": the face is not the underside";
  }
}
}  // namespace

TEST(FaceDownLookTest, EveryKindOfBothBoardsHasTheSameUnderside) {
  std::vector<std::string> board, single;
  for (int kind = 100; kind <= 118; ++kind) board.push_back("Cap" + std::to_string(kind));
  for (int kind : {200, 201, 202, 203, 204, 205, 212, 300, 306}) board.push_back("Cap" + std::to_string(kind));
  for (int kind = 100; kind <= 106; ++kind) single.push_back("SingleCap" + std::to_string(kind));
  for (int kind : {200, 300, 305}) single.push_back("SingleCap" + std::to_string(kind));
  expectOneUnderside(board);
  expectOneUnderside(single);
}

TEST(FaceDownLookTest, AMemoryRoundsCapsAllShowTheUndersideOnceTurned) {
  BoardHarness h;
  useBoardScreen();
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  RoundFixture f;
  f.roundType = RoundType::Memory;
  f.reachParameter1 = "60";
  f.steps = 0;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {104, 1.f}, {105, 1.f}};
  h.startRound(f, 3);
  CoreGameManager& gm = h.gm();
  ASSERT_TRUE(h.engine().runUntil([&] { return gm.touchEnable; }, 400, kStep));
  h.steps(40);  // the last column's turn plays out
  std::set<int> kinds;
  int caps = 0;
  gm.saveData->capDic.forEach([&](const std::string& key, const engine::Handle<Cap>& c) {
    ASSERT_TRUE(c);
    ++caps;
    kinds.insert(static_cast<int>(c->type));
    ASSERT_EQ(c->sprites.size(), static_cast<size_t>(kFrames)) << key;
    ASSERT_TRUE(c->CapImg_) << key;
    EXPECT_EQ(c->CapImg_->sprite(), c->sprites[kUnderside]) << key << " is not face down";
  });
  EXPECT_EQ(caps, 60);
  EXPECT_GE(kinds.size(), 5u);
  std::vector<std::string> sheets;
  for (int k : kinds) sheets.push_back("Cap" + std::to_string(k));
  expectOneUnderside(sheets);
}
