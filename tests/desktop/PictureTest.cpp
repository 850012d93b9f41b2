// A screen picture's own storage (Picture.h): copies are deep, a moved-from picture is empty,
// and a picture refilled at another size reads as that size.

#include <gtest/gtest.h>

#include <utility>

#include "desktop/Picture.h"

namespace {

TEST(PictureTest, CopiesMovesAndRefillsItsPixels) {
  CPicture a(3, 2);
  EXPECT_FALSE(a.Empty());
  EXPECT_EQ(a.At(2, 1), 0u) << "a new picture of a size starts black";
  a.Set(1, 1, 0x123456);

  CPicture copy = a;
  copy.Set(1, 1, 0xFFFFFF);
  EXPECT_EQ(a.At(1, 1), 0x123456u) << "a copy shares its pixels";
  CPicture assigned;
  assigned = a;
  EXPECT_EQ(assigned.Differences(a, CArea{0, 0, 3, 2}), 0);
  EXPECT_EQ(copy.Differences(a, CArea{0, 0, 3, 2}), 1);

  CPicture moved = std::move(copy);
  EXPECT_TRUE(copy.Empty());  // NOLINT(bugprone-use-after-move): what a move leaves
  EXPECT_EQ(copy.Width(), 0);
  EXPECT_EQ(moved.At(1, 1), 0xFFFFFFu);

  // Smaller, then larger than the storage it holds: every pixel written reads back.
  for (const auto& [w, h] : {std::pair{2, 1}, std::pair{4, 3}}) {
    moved.Resize(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) moved.Row(y)[x] = uint32_t(y * 10 + x);
    EXPECT_EQ(moved.Width(), w);
    EXPECT_EQ(moved.Height(), h);
    EXPECT_EQ(moved.At(w - 1, h - 1), uint32_t((h - 1) * 10 + w - 1));
    EXPECT_EQ(moved.Clip(CArea{-5, -5, 50, 50}).right, w);
  }
  moved = CPicture();
  EXPECT_TRUE(moved.Empty());
}

}  // namespace
