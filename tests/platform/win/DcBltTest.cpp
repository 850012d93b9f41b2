// Block transfers pixel by pixel: every raster operation under each kind of clip, copies within
// one bitmap, the bitmap's edges, brushes that leave gaps, and mono masks.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DcTestUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Surface.h"

using namespace qo_test;

namespace {

// The ternary raster operation as defined: each result bit is the code's bit at the index
// pattern * 4 + source * 2 + destination.
COLORREF TruthTable(DWORD rop, COLORREF p, COLORREF s, COLORREF d) {
  // The code sits in the third byte: SRCCOPY is 0x00CC0020, which gives 0xCC.
  const unsigned t = (rop >> 16) & 0xFF;
  COLORREF r = 0;
  for (int b = 0; b < 24; ++b) {
    // For SRCAND, code 0x88, a source and destination bit of 1 give index 3 or 7, depending on the
    // pattern. Those are the two set bits of 0x88, so the result is 1 whatever the pattern.
    const unsigned i = (((p >> b) & 1u) << 2) | (((s >> b) & 1u) << 1) | ((d >> b) & 1u);
    r |= static_cast<COLORREF>((t >> i) & 1u) << b;
  }
  return r;
}

// Pixel colours that differ in every channel and bit from one pixel to the next.
COLORREF Mixed(int i) {
  // The multipliers are odd, so modulo 256 each channel takes 256 different values before it
  // repeats. An 8 by 6 bitmap therefore has no two pixels sharing a channel value, and a read from
  // the wrong place shows. Mixed(0) is (11, 40, 200) and Mixed(1) is (84, 191, 229).
  return RGB((i * 73 + 11) & 0xFF, (i * 151 + 40) & 0xFF, (i * 29 + 200) & 0xFF);
}

void FillMixed(win::CSurface& s, int seed) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, Mixed(seed + y * s.Width() + x));
}

// select sets the clip on a DC and inside states the same area independently, in device pixels.
// The two must be changed together.
struct ClipCase {
  const char* name;
  std::function<void(CDC&)> select;
  std::function<bool(int x, int y)> inside;
};

}  // namespace

// Runs 2 transfers under 3 clips with all 256 codes, and compares all 48 target pixels with a
// value computed from the truth table.
TEST(DcBltTest, EveryRasterOperationFollowsItsTruthTableUnderEachClip) {
  constexpr int kW = 8, kH = 6;
  const COLORREF brushColour = RGB(0x5A, 0xC3, 0x0F);
  CBrush brush(brushColour);
  const std::vector<ClipCase> clips = {
      {"no clip", [](CDC&) {}, [](int, int) { return true; }},
      {"rectangular clip", [](CDC& dc) { dc.IntersectClipRect(2, 1, 6, 4); },
       [](int x, int y) { return x >= 2 && x < 6 && y >= 1 && y < 4; }},
      {"region clip",
       [](CDC& dc) {
         // The regions are gone when this function returns, before the transfer runs. That works
         // because SelectClipRgn gives the DC a copy of the region.
         CRgn a, b;
         a.CreateRectRgn(0, 0, 3, 3);
         b.CreateRectRgn(4, 2, 8, 6);
         a.CombineRgn(&a, &b, RGN_OR);
         dc.SelectClipRgn(&a);
       },
       [](int x, int y) { return (x < 3 && y < 3) || (x >= 4 && y >= 2); }},
  };
  // The target pixel's source pixel, or false where the transfer does not write.
  struct Transfer {
    // run performs the transfer and source predicts it, so the numbers in the two must agree.
    const char* name;
    std::function<void(CDC& dst, CDC& src, DWORD rop)> run;
    std::function<bool(int x, int y, int* sx, int* sy)> source;
  };
  const std::vector<Transfer> transfers = {
      {"BitBlt", [](CDC& dst, CDC& src, DWORD rop) { dst.BitBlt(1, 1, 6, 4, &src, 2, 1, rop); },
       [](int x, int y, int* sx, int* sy) {
         *sx = x + 1;
         *sy = y;
         // The target starts at (1, 1) and the source at (2, 1), hence x + 1 and an unchanged y.
         // The last column written, 6, reads source column 7, still inside the bitmap.
         return x >= 1 && x < 7 && y >= 1 && y < 5;
       }},
      {"StretchBlt doubling",
       [](CDC& dst, CDC& src, DWORD rop) { dst.StretchBlt(0, 0, 8, 6, &src, 1, 2, 4, 3, rop); },
       [](int x, int y, int* sx, int* sy) {
         *sx = 1 + x * 4 / 8;
         *sy = 2 + y * 3 / 6;
         // The target covers the whole bitmap, and each source pixel fills a block of 2 by 2:
         // target (5, 5) reads source (1 + 20 / 8, 2 + 15 / 6), which is (3, 4).
         return true;
       }},
  };
  MemDc src(kW, kH), dst(kW, kH);
  FillMixed(src.Surface(), 0);
  for (const Transfer& t : transfers) {
    for (const ClipCase& c : clips) {
      for (unsigned code = 0; code < 256; ++code) {
        const DWORD rop = code << 16;
        SCOPED_TRACE(std::string(t.name) + ", " + c.name + ", code " + std::to_string(code));
        // A new seed for each code gives the target fresh contents, so nothing left by the
        // previous operation can pass for a right result.
        FillMixed(dst.Surface(), 1000 + static_cast<int>(code));
        const win::CSurface before = dst.Surface();
        // Saving and restoring around each run undoes both the brush and the clip. Without it
        // IntersectClipRect would keep narrowing the clip left by earlier runs.
        const int saved = dst.dc.SaveDC();
        dst.dc.SelectObject(&brush);
        c.select(dst.dc);
        t.run(dst.dc, src.dc, rop);
        dst.dc.RestoreDC(saved);
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x) {
            int sx = 0, sy = 0;
            const COLORREF d = before.GetPixel(x, y);
            const bool written = t.source(x, y, &sx, &sy) && c.inside(x, y);
            // A pixel outside the transfer or the clip must still hold its old colour, so stray
            // writes fail too. The source is looked up only for written pixels, where sx and sy
            // are sure to lie in the bitmap.
            const COLORREF want =
                written ? TruthTable(rop, brushColour, src.Surface().GetPixel(sx, sy), d) : d;
            // wrong goes up for each bad pixel, but only the first three are reported.
            if (dst.Surface().GetPixel(x, y) != want && wrong++ < 3)
              ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                            << dst.Surface().GetPixel(x, y) << " instead of " << want;
          }
        }
        // Stops at the first failing combination, as one fault could otherwise repeat through
        // hundreds of codes.
        if (wrong) return;
      }
    }
  }
}

TEST(DcBltTest, CopiesWithinOneBitmapReadEachPixelBeforeItIsWritten) {
  const char* const start =
      "RRGG..BB\n"
      "R#G#.#B#\n"
      "........\n"
      "BBBBGGGG\n"
      "#.#.#.#.\n"
      "RGBRGBRG\n";
  // A null picture means that the expected pixels are computed in the loop below.
  struct Case {
    const char* name;
    std::function<void(CDC&)> draw;
    const char* picture;
  };
  // The directions differ so that no single fixed copying order passes them all. "up" reads rows 2
  // to 5 into rows 0 to 3 and goes wrong if the bottom row is written first; "down" goes wrong if
  // the top row is.
  const std::vector<Case> cases = {
      {"up", [](CDC& dc) { dc.BitBlt(0, 0, 8, 4, &dc, 0, 2, SRCCOPY); },
       "........\n"
       "BBBBGGGG\n"
       "#.#.#.#.\n"
       "RGBRGBRG\n"
       "#.#.#.#.\n"
       "RGBRGBRG\n"},
      {"down", [](CDC& dc) { dc.BitBlt(0, 2, 8, 4, &dc, 0, 0, SRCCOPY); },
       "RRGG..BB\n"
       "R#G#.#B#\n"
       "RRGG..BB\n"
       "R#G#.#B#\n"
       "........\n"
       "BBBBGGGG\n"},
      {"left", [](CDC& dc) { dc.BitBlt(0, 0, 5, 6, &dc, 3, 0, SRCCOPY); },
       "G..BB.BB\n"
       "#.#B##B#\n"
       "........\n"
       "BGGGGGGG\n"
       ".#.#..#.\n"
       "RGBRGBRG\n"},
      {"down and right", [](CDC& dc) { dc.BitBlt(2, 1, 6, 5, &dc, 0, 0, SRCCOPY); },
       "RRGG..BB\n"
       "R#RRGG..\n"
       "..R#G#.#\n"
       "BB......\n"
       "#.BBBBGG\n"
       "RG#.#.#.\n"},
      {"up and left through a region clip",
       [](CDC& dc) {
         // The order of the clip's two blocks matters as well: the upper-left one reads pixel (4,
         // 3), which the lower-right one overwrites. Copying the lower-right block first would
         // turn the G expected at (3, 2) into white.
         CRgn a, b;
         a.CreateRectRgn(0, 0, 4, 3);
         b.CreateRectRgn(4, 3, 8, 6);
         a.CombineRgn(&a, &b, RGN_OR);
         dc.SelectClipRgn(&a);
         dc.BitBlt(0, 0, 7, 5, &dc, 1, 1, SRCCOPY);
       },
       "#G#...BB\n"
       ".....#B#\n"
       "BBBG....\n"
       "BBBB.#.G\n"
       "#.#.BRG.\n"
       "RGBRGBRG\n"},
      {"inverting copy down and right mixes with the pixels before the copy",
       [](CDC& dc) { dc.BitBlt(1, 1, 7, 5, &dc, 0, 0, SRCINVERT); },
       // Each pixel is itself xor its upper-left neighbour as they were.
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDc m(8, 6);
    Paint(m.Surface(), start);
    const win::CSurface before = m.Surface();
    const int saved = m.dc.SaveDC();
    c.draw(m.dc);
    m.dc.RestoreDC(saved);
    if (c.picture) {
      EXPECT_EQ(m.Picture(), c.picture);
      continue;
    }
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The target starts at (1, 1), so row 0 and column 0 are not written and keep their
        // colours.
        const COLORREF want =
            x && y ? before.GetPixel(x, y) ^ before.GetPixel(x - 1, y - 1) : before.GetPixel(x, y);
        EXPECT_EQ(m.Surface().GetPixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(DcBltTest, CopiesAtTheBitmapsEdgesWriteOnlyWhereBothPixelsExist) {
  win::EnsureUiApp();
  MemDc src(4, 3);
  Paint(src.Surface(),
        "RGB#\n"
        "GB#R\n"
        "B#RG\n");
  win::CSurface surface(8, 6);
  std::vector<CRect> drawn;
  auto blit = [&](int x, int y, int cx, int cy, int xSrc, int ySrc) {
    // The callback gathers the rectangles this DC reports as drawn, to be compared with the pixels
    // really changed.
    HDC h = win::detail::CreateSurfaceDC(&surface, nullptr,
                                         [&](const RECT& rc) { drawn.emplace_back(rc); });
    CDC::FromHandle(h)->BitBlt(x, y, cx, cy, &src.dc, xSrc, ySrc, SRCCOPY);
    DeleteDC(h);
  };
  // Cutting two columns and one row off the target must move the source start by as much: target
  // (0, 0) shows source (2, 1), which is '#'.
  blit(-2, -1, 4, 3, 0, 0);  // past the target's top-left
  blit(6, 4, 4, 3, 0, 0);    // past its bottom-right
  // Here the missing source pixels move the target: its first written pixel is (4, 2), not (3, 1).
  blit(3, 1, 3, 3, -1, -1);  // the source's top-left pixels do not exist
  blit(0, 0, 4, 3, 4, 0);    // nothing of the source exists: nothing drawn, nothing reported
  EXPECT_EQ(Picture(surface),
            "#R......\n"
            "RG......\n"
            "....RG..\n"
            "....GB..\n"
            "......RG\n"
            "......GB\n");
  // What each DC reports as drawn is what it wrote.
  EXPECT_EQ(drawn, (std::vector<CRect>{CRect(0, 0, 2, 2), CRect(6, 4, 8, 6), CRect(4, 2, 6, 4)}));

  // Stretched, the same: the target's left column is off the bitmap and the clip cuts the bottom.
  MemDc two(2, 2), dst(4, 4);
  Paint(two.Surface(),
        "RG\n"
        "B#\n");
  dst.dc.IntersectClipRect(0, 0, 4, 3);
  // The scale has to stay that of the full four columns. Column 0 is the second of them and reads
  // source 1 * 2 / 4 = 0, columns 1 and 2 read source 1, giving RGG; rescaling to the three
  // visible columns would give RRG. Column 3 lies beyond the target.
  dst.dc.StretchBlt(-1, 0, 4, 4, &two.dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(dst.Picture(),
            "RGG.\n"
            "RGG.\n"
            "B##.\n"
            "....\n");
}

TEST(DcBltTest, ClippedCopiesKeepOutsideTheClip) {
  MemDc src(8, 6, kBlue);
  struct Case {
    const char* name;
    std::function<void(CDC&)> clip;
    const char* picture;
  };
  const std::vector<Case> cases = {
      {"rectangle", [](CDC& dc) { dc.IntersectClipRect(2, 1, 5, 4); },
       "........\n"
       "..BBB...\n"
       "..BBB...\n"
       "..BBB...\n"
       "........\n"
       "........\n"},
      {"rectangle with a hole", [](CDC& dc) { dc.ExcludeClipRect(3, 2, 5, 4); },
       "BBBBBBBB\n"
       "BBBBBBBB\n"
       "BBB..BBB\n"
       "BBB..BBB\n"
       "BBBBBBBB\n"
       "BBBBBBBB\n"},
      {"rectangle moved by the viewport origin",
       [](CDC& dc) {
         // The clip is turned into device pixels when it is set, so (2, 0) becomes (1, 1) and
         // putting the origin back before the copy does not move it.
         dc.SetViewportOrg(-1, 1);
         dc.IntersectClipRect(2, 0, 4, 2);  // device (1, 1) .. (3, 3)
         dc.SetViewportOrg(0, 0);
       },
       "........\n"
       ".BB.....\n"
       ".BB.....\n"
       "........\n"
       "........\n"
       "........\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemDc dst(8, 6);
    c.clip(dst.dc);
    dst.dc.BitBlt(0, 0, 8, 6, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.Picture(), c.picture);
  }
}

TEST(DcBltTest, BrushesThatLeaveGapsLeaveThePixelsAlone) {
  CBrush cross(HS_CROSS, kRed);
  MemDc m(8, 6, kBlue);
  m.dc.SelectObject(&cross);
  // In OPAQUE mode the gaps of a hatch would be filled with the background colour; TRANSPARENT is
  // what leaves them out.
  m.dc.SetBkMode(TRANSPARENT);
  // Shifts the hatch so that its lines run along column 2 and row 1. The clip then keeps column 0
  // and row 5 blue, even where the red row would reach column 0.
  m.dc.SetBrushOrg(2, 1);
  m.dc.IntersectClipRect(1, 0, 8, 5);
  m.dc.PatBlt(0, 0, 8, 6, PATCOPY);
  EXPECT_EQ(m.Picture(),
            "BBRBBBBB\n"
            "BRRRRRRR\n"
            "BBRBBBBB\n"
            "BBRBBBBB\n"
            "BBRBBBBB\n"
            "BBBBBBBB\n");

  // Pattern and source together: the hatch's pixels take pattern AND source, the gaps keep the
  // target as it was.
  MemDc src(8, 6, kWhite);
  Paint(src.Surface(),
        "##..####\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "........\n");
  MemDc t(8, 6, kGreen);
  t.dc.SelectObject(&cross);
  t.dc.SetBkMode(TRANSPARENT);
  // The brush origin is the default here, so the hatch covers row 0 and column 0. Red AND black
  // gives black, red AND white stays red, which shows at columns 2 and 3 of the top row.
  t.dc.BitBlt(0, 0, 8, 6, &src.dc, 0, 0, MERGECOPY);
  EXPECT_EQ(t.Picture(),
            "##RR####\n"
            "RGGGGGGG\n"
            "RGGGGGGG\n"
            "RGGGGGGG\n"
            "RGGGGGGG\n"
            "RGGGGGGG\n");
}

TEST(DcBltTest, MonoMaskAndImageDrawTransparently) {
  // The mask is white where the target shows through.
  const unsigned char bits[] = {0x90, 0x00, 0x60, 0x00};  // 1001, 0110; rows padded to 16 bits
  CBitmap mask;
  ASSERT_TRUE(mask.CreateBitmap(4, 2, 1, 1, bits));
  MemDc maskDc(1, 1);
  CBitmap* old = maskDc.dc.SelectObject(&mask);
  MemDc image(4, 2, kBlack);
  Paint(image.Surface(),
        "#RB#\n"
        "R##B\n");
  MemDc dst(4, 2, kGreen);
  // A white mask pixel, all ones, keeps the target's green and a black one clears it, making room
  // for the image.
  dst.dc.BitBlt(0, 0, 4, 2, &maskDc.dc, 0, 0, SRCAND);
  EXPECT_EQ(dst.Picture(),
            "G##G\n"
            "#GG#\n");
  // The image is black wherever the mask is white, so OR leaves the green there. The mask has to
  // come first: red ORed onto green that was not cleared would give yellow.
  dst.dc.BitBlt(0, 0, 4, 2, &image.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(dst.Picture(),
            "GRBG\n"
            "RGGB\n");
  // Takes the mask out again, so that maskDc is torn down holding its own bitmap and the mask can
  // be deleted.
  maskDc.dc.SelectObject(old);
}
