// The animated picture: a strip of square frames, shown one after the other while it plays.

#include "qoUI/GifAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BmpFile.h"
#include "support/UiTest.h"
#include "win/Dc.h"

namespace {

// Frames of 4 x 4 pixels side by side, frame i all of colours[i].
std::string FrameStrip(const std::vector<COLORREF>& colours, int height = 4) {
  // The width follows from the number of colours, so three colours give a strip of 12 x 4.
  // Dividing x by 4 picks the colour, and as all rows are equal their order in the bitmap does not
  // matter.
  const int width = 4 * static_cast<int>(colours.size());
  std::vector<COLORREF> px(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      px[static_cast<size_t>(y * width + x)] = colours[static_cast<size_t>(x / 4)];
  return BmpFile(width, height, px);
}

constexpr COLORREF kFrameRed = RGB(255, 0, 0), kFrameGreen = RGB(0, 255, 0), kFrameBlue = RGB(0, 0, 255);

// Holds a parent window and a picture without a window; a test that wants to see frames creates
// the picture's window itself.
class GifAnimationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 100, 100));
  }
  void TearDown() override {
    // Not every test creates the picture's window, hence the check. It goes before its parent,
    // while both objects still exist.
    if (picture.GetSafeHwnd()) picture.DestroyWindow();
    parent.DestroyWindow();
    UiTest::TearDown();
  }
  COLORREF Shown() {
    // Invalidating and updating forces the paint at once, so the pixel read back belongs to the
    // current frame. One pixel is enough, since a frame has a single colour.
    picture.Invalidate(FALSE);
    picture.UpdateWindow();
    CClientDC dc(&picture);
    return dc.GetPixel(1, 1);
  }

  CRecordingWnd parent{"parent"};
  CGifAnimation picture;
};

// The height gives the side of a frame: 12 x 4 makes three frames and the reported size is that of
// one, 4 x 4. A width of 8 is no multiple of 3, so the 8 x 3 picture stays one frame of its full
// size.
TEST_F(GifAnimationTest, AStripIsCutIntoSquareFramesAndOthersAreOneFrameOrNone) {
  struct Case {
    const char* name;
    std::string bytes;
    BOOL loaded;
    int frames;
    CSize size;
  } cases[] = {
      {"three squares", FrameStrip({kFrameRed, kFrameGreen, kFrameBlue}), TRUE, 3, CSize(4, 4)},
      {"one square", FrameStrip({kFrameRed}), TRUE, 1, CSize(4, 4)},
      {"not whole squares", FrameStrip({kFrameRed, kFrameGreen}, 3), TRUE, 1, CSize(8, 3)},
      {"not a bitmap", "GIF89a and nothing else................................", FALSE, 0,
       CSize(0, 0)},
  };
  for (const Case& c : cases) {
    CGifAnimation animation;
    EXPECT_EQ(animation.LoadFromBytes(c.bytes), c.loaded) << c.name;
    EXPECT_EQ(animation.GetFrameCount(), c.frames) << c.name;
    EXPECT_EQ(animation.GetSize(), c.size) << c.name;
  }
  // A picture that cannot be read leaves the one loaded before.
  CGifAnimation animation;
  ASSERT_TRUE(animation.LoadFromBytes(FrameStrip({kFrameRed, kFrameGreen})));
  // Only the two letters a bitmap starts with and nothing after them, so loading has to fail
  // without dropping the two frames already there.
  EXPECT_FALSE(animation.LoadFromBytes("BM"));
  EXPECT_EQ(animation.GetFrameCount(), 2);
  EXPECT_FALSE(animation.LoadFromResource("ANIGIF", 4242));
  EXPECT_EQ(animation.GetFrameCount(), 2);
}

TEST_F(GifAnimationTest, PlayingShowsTheFramesInTurnAndStopKeepsTheFrameShown) {
  ASSERT_TRUE(picture.LoadFromBytes(FrameStrip({kFrameRed, kFrameGreen, kFrameBlue})));
  ASSERT_TRUE(picture.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 4, 4), &parent, 6549));
  EXPECT_EQ(Shown(), kFrameRed);
  picture.Play();
  ASSERT_TRUE(picture.IsPlaying());
  const COLORREF colours[] = {kFrameRed, kFrameGreen, kFrameBlue};
  // Four steps for three frames, so that the wrap from the last frame to the first is covered:
  // from frame 0 the run goes 1, 2, 0, 1.
  for (int step = 1; step <= 4; ++step) {
    const int before = picture.GetFrame();
    // The frame changes only while messages are pumped; the number is read before, so the wait
    // ends at the next change.
    ASSERT_TRUE(PumpUntil([&] { return picture.GetFrame() != before; })) << step;
    EXPECT_EQ(picture.GetFrame(), (before + 1) % 3) << step;
    EXPECT_EQ(Shown(), colours[picture.GetFrame()]) << step;
  }
  picture.Stop();
  EXPECT_FALSE(picture.IsPlaying());
  const int frame = picture.GetFrame();
  // Gives three more frame times to pass, in which a timer left running would move the frame on.
  PumpTimerTicks(3, CGifAnimation::kFrameMs);
  EXPECT_EQ(picture.GetFrame(), frame);
}

// Playing needs both a window and more than one frame. The first picture has two frames but no
// window, the second a window but one frame; in both cases Play does nothing.
TEST_F(GifAnimationTest, OneFrameOrNoWindowDoesNotPlay) {
  CGifAnimation unshown;
  ASSERT_TRUE(unshown.LoadFromBytes(FrameStrip({kFrameRed, kFrameGreen})));
  unshown.Play();
  EXPECT_FALSE(unshown.IsPlaying());
  ASSERT_TRUE(picture.LoadFromBytes(FrameStrip({kFrameRed})));
  ASSERT_TRUE(picture.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 4, 4), &parent, 6549));
  picture.Play();
  EXPECT_FALSE(picture.IsPlaying());
  EXPECT_EQ(Shown(), kFrameRed);
}

}  // namespace
