// The pixels each drawing call touches on a small memory DC, by the system's rules.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DcTestUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

using namespace qo_test;

namespace {

// One row of the picture table: the test runs draw on a fresh white surface and compares the whole
// surface with picture, so a pixel touched by mistake fails the case just as a missing one does.
struct PixelCase {
  const char* name;
  // Many of these lambdas capture the test's pens and brushes by reference, so those objects must
  // be declared before the table and outlive the loop that runs it.
  std::function<void(CDC&)> draw;
  // One letter per pixel and a newline after each row, so a row takes 9 characters. '.' is white,
  // '#' black, R, G and B the primaries, and C cyan, which is what inverted red gives.
  const char* picture;  // 8 x 6
};

// MoveTo sets the current position without drawing, and LineTo then draws from it. With a thin pen
// the end point stays unpainted, so (1,1) to (5,1) colours x = 1 to 4, four pixels.
void Line(CDC& dc, int x0, int y0, int x1, int y1) {
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
}

}  // namespace

// Cases that select nothing draw with the state a new DC has: a one-pixel black pen, a white
// brush, an opaque white background and R2_COPYPEN.
TEST(DcPixelTest, CallsTouchExactlyTheSystemsPixels) {
  CBrush red(kRed), blue(kBlue);
  CPen whitePen(PS_SOLID, 1, kWhite), redPen(PS_SOLID, 1, kRed), dotPen(PS_DOT, 1, kBlack);
  CBrush hatchH(HS_HORIZONTAL, kRed), hatchV(HS_VERTICAL, kRed);
  const std::vector<PixelCase> cases = {
      {"LineTo horizontal leaves out the end point", [](CDC& dc) { Line(dc, 1, 1, 5, 1); },
       "........\n"
       ".####...\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"LineTo vertical", [](CDC& dc) { Line(dc, 2, 0, 2, 4); },
       "..#.....\n"
       "..#.....\n"
       "..#.....\n"
       "..#.....\n"
       "........\n"
       "........\n"},
      {"LineTo diagonal", [](CDC& dc) { Line(dc, 0, 0, 4, 4); },
       "#.......\n"
       ".#......\n"
       "..#.....\n"
       "...#....\n"
       "........\n"
       "........\n"},
      {"LineTo right to left starts at the start point", [](CDC& dc) { Line(dc, 6, 2, 2, 2); },
       "........\n"
       "........\n"
       "...####.\n"
       "........\n"
       "........\n"
       "........\n"},
      {"Polyline joins once and leaves out the last point",
       [](CDC& dc) {
         // The first segment paints x = 1 to 4 on row 1 and the second starts at the shared corner
         // (5,1), painting rows 1 to 3. The corner is thus painted once, and (5,4) stays white.
         const POINT pts[] = {{1, 1}, {5, 1}, {5, 4}};
         dc.Polyline(pts, 3);
       },
       "........\n"
       ".#####..\n"
       ".....#..\n"
       ".....#..\n"
       "........\n"
       "........\n"},
      {"Rectangle outlines inside the rectangle and fills the rest",
       [&](CDC& dc) {
         // Right and bottom are exclusive: (1,1,6,5) covers columns 1 to 5 and rows 1 to 4. The
         // pen takes the outer ring of that area and the brush gets the 3 x 2 pixels left inside.
         dc.SelectObject(&red);
         dc.Rectangle(1, 1, 6, 5);
       },
       "........\n"
       ".#####..\n"
       ".#RRR#..\n"
       ".#RRR#..\n"
       ".#####..\n"
       "........\n"},
      {"Rectangle without a pen fills one pixel less at right and bottom",
       [&](CDC& dc) {
         // With no pen the area shrinks by one more column and row, to columns 1 to 4 and rows 1
         // to 3. The ring is not handed over to the brush.
         dc.SelectStockObject(NULL_PEN);
         dc.SelectObject(&red);
         dc.Rectangle(1, 1, 6, 5);
       },
       "........\n"
       ".RRRR...\n"
       ".RRRR...\n"
       ".RRRR...\n"
       "........\n"
       "........\n"},
      {"Rectangle with R2_NOT inverts each outline pixel once",
       [](CDC& dc) {
         // The null brush leaves the inside alone, so just the outline is inverted. A corner
         // visited by two sides would be inverted back to white, so black corners prove that each
         // is drawn once.
         dc.SelectStockObject(NULL_BRUSH);
         dc.SetROP2(R2_NOT);
         dc.Rectangle(1, 1, 6, 5);
       },
       "........\n"
       ".#####..\n"
       ".#...#..\n"
       ".#...#..\n"
       ".#####..\n"
       "........\n"},
      {"FillSolidRect leaves out right and bottom",
       [](CDC& dc) { dc.FillSolidRect(CRect(2, 1, 7, 3), kBlue); },
       "........\n"
       "..BBBBB.\n"
       "..BBBBB.\n"
       "........\n"
       "........\n"
       "........\n"},
      {"FillRect with a brush", [&](CDC& dc) { dc.FillRect(CRect(0, 4, 3, 6), &blue); },
       "........\n"
       "........\n"
       "........\n"
       "........\n"
       "BBB.....\n"
       "BBB.....\n"},
      {"FrameRect", [&](CDC& dc) { dc.FrameRect(CRect(1, 1, 6, 5), &red); },
       "........\n"
       ".RRRRR..\n"
       ".R...R..\n"
       ".R...R..\n"
       ".RRRRR..\n"
       "........\n"},
      {"Draw3dRect gives the corners to the bottom-right colour",
       [](CDC& dc) { dc.Draw3dRect(CRect(1, 1, 6, 5), kRed, kBlue); },
       "........\n"
       ".RRRRB..\n"
       ".R...B..\n"
       ".R...B..\n"
       ".BBBBB..\n"
       "........\n"},
      {"InvertRect", [](CDC& dc) { dc.InvertRect(CRect(0, 0, 3, 2)); },
       "###.....\n"
       "###.....\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"R2_XORPEN inverts under a white pen",
       [&](CDC& dc) {
         // The black left half gives the pen two kinds of pixel to meet: black ^ white is white in
         // columns 0 to 3, and white ^ white is black in columns 4 to 7.
         dc.FillSolidRect(0, 0, 4, 6, kBlack);
         dc.SetROP2(R2_XORPEN);
         dc.SelectObject(&whitePen);
         Line(dc, 0, 2, 8, 2);
       },
       "####....\n"
       "####....\n"
       "....####\n"
       "####....\n"
       "####....\n"
       "####....\n"},
      {"R2_NOT inverts whatever is there",
       [](CDC& dc) {
         // R2_NOT ignores the pen colour and flips the destination, so red (255,0,0) becomes cyan
         // (0,255,255). The line ends before x = 7, which leaves column 7 red.
         dc.FillSolidRect(0, 0, 8, 6, kRed);
         dc.SetROP2(R2_NOT);
         Line(dc, 1, 3, 7, 3);
       },
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"
       "RCCCCCCR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"},
      {"R2_MASKPEN ands the pen with the pixels",
       [&](CDC& dc) {
         // A bitwise AND per channel: blue & red has no bit in common and gives black, while white
         // & red gives red.
         dc.FillSolidRect(0, 0, 4, 6, kBlue);
         dc.SetROP2(R2_MASKPEN);
         dc.SelectObject(&redPen);
         Line(dc, 0, 1, 8, 1);
       },
       "BBBB....\n"
       "####RRRR\n"
       "BBBB....\n"
       "BBBB....\n"
       "BBBB....\n"
       "BBBB....\n"},
      {"IntersectClipRect limits drawing",
       [](CDC& dc) {
         // The clip is half-open like other rectangles: columns 2 to 4 and rows 1 to 3 remain of
         // the full-surface fill.
         dc.IntersectClipRect(2, 1, 5, 4);
         dc.FillSolidRect(0, 0, 8, 6, kRed);
       },
       "........\n"
       "..RRR...\n"
       "..RRR...\n"
       "..RRR...\n"
       "........\n"
       "........\n"},
      {"ExcludeClipRect keeps drawing out",
       [](CDC& dc) {
         dc.ExcludeClipRect(2, 1, 5, 4);
         dc.FillSolidRect(0, 0, 8, 6, kRed);
       },
       "RRRRRRRR\n"
       "RR...RRR\n"
       "RR...RRR\n"
       "RR...RRR\n"
       "RRRRRRRR\n"
       "RRRRRRRR\n"},
      {"Viewport origin moves drawing",
       [](CDC& dc) {
         // The viewport origin is added to logical coordinates, so logical (0,0) lands on device
         // (2,1).
         dc.SetViewportOrg(2, 1);
         dc.FillSolidRect(0, 0, 2, 2, kRed);
       },
       "........\n"
       "..RR....\n"
       "..RR....\n"
       "........\n"
       "........\n"
       "........\n"},
      {"Window origin moves drawing the other way",
       [](CDC& dc) {
         // The window origin is subtracted, so logical (1,1) lands on device (0,0) and the
         // three-pixel line starts in the corner.
         dc.SetWindowOrg(1, 1);
         Line(dc, 1, 1, 4, 1);
       },
       "###.....\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"
       "........\n"},
      {"PatBlt PATINVERT xors the brush",
       [&](CDC& dc) {
         // PATINVERT combines the selected brush with the destination: white ^ red is cyan.
         // DSTINVERT uses no brush, so the two pixels on row 5 go from white to black although red
         // is still selected.
         dc.SelectObject(&red);
         dc.PatBlt(1, 1, 3, 2, PATINVERT);
         dc.PatBlt(0, 5, 2, 1, DSTINVERT);
       },
       "........\n"
       ".CCC....\n"
       ".CCC....\n"
       "........\n"
       "........\n"
       "##......\n"},
      {"Dotted pen fills its gaps with the background colour when opaque",
       [&](CDC& dc) {
         // The pattern runs three pixels on and three off from the start of the line. The opaque
         // pass paints x = 3 to 5 in the background colour; the transparent pass on row 2 skips
         // the same pixels.
         dc.SelectObject(&dotPen);
         dc.SetBkColor(kRed);
         Line(dc, 0, 0, 8, 0);
         dc.SetBkMode(TRANSPARENT);
         Line(dc, 0, 2, 8, 2);
       },
       "###RRR##\n"
       "........\n"
       "###...##\n"
       "........\n"
       "........\n"
       "........\n"},
      {"Hatch brushes: background colour when opaque, untouched when transparent",
       [&](CDC& dc) {
         // The horizontal hatch line falls on row 0, and row 1 is gap, painted blue because the
         // mode is still opaque. In the second fill the mode is transparent, so only column 0,
         // where the vertical hatch line falls, changes.
         dc.SetBkColor(kBlue);
         dc.FillRect(CRect(0, 0, 8, 2), &hatchH);
         dc.SetBkMode(TRANSPARENT);
         dc.FillRect(CRect(0, 3, 8, 6), &hatchV);
       },
       "RRRRRRRR\n"
       "BBBBBBBB\n"
       "........\n"
       "R.......\n"
       "R.......\n"
       "R.......\n"},
      {"SetPixel ignores the mix mode",
       [](CDC& dc) {
         // A call that honoured R2_NOT would turn the white pixel black; green shows that the
         // colour is stored as given.
         dc.SetROP2(R2_NOT);
         dc.SetPixel(3, 2, kGreen);
       },
       "........\n"
       "........\n"
       "...G....\n"
       "........\n"
       "........\n"
       "........\n"},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new surface for each case keeps pixels and DC state from leaking into the next one.
    MemDc m(8, 6);
    // The restore takes back the pens, brushes, clip, origins and mix mode a case has set, but not
    // its pixels, so the picture can still be compared afterwards.
    const int saved = m.dc.SaveDC();
    c.draw(m.dc);
    m.dc.RestoreDC(saved);
    EXPECT_EQ(m.Picture(), c.picture);
  }
}

// NOT and XOR are their own inverse, so a second identical pass must cancel the first. This holds
// for a pixel hit several times within one pass too, as long as both passes hit the same pixels
// with the same colours.
TEST(DcPixelTest, DrawingTwiceWithAnInvertingMixRestoresTheImage) {
  CPen wide(PS_SOLID, 3, RGB(90, 30, 200));
  CPen dash(PS_DASH, 1, RGB(12, 200, 40));
  CBrush brush(RGB(10, 220, 130));
  const std::vector<std::pair<const char*, std::function<void(CDC&)>>> draws = {
      {"steep and shallow lines",
       [](CDC& dc) {
         Line(dc, 1, 1, 17, 6);
         Line(dc, 18, 2, 3, 13);
         Line(dc, 5, 0, 6, 15);
       }},
      {"self-crossing polyline",
       [](CDC& dc) {
         const POINT pts[] = {{0, 0}, {15, 10}, {15, 0}, {0, 10}, {8, 14}};
         dc.Polyline(pts, 5);
       }},
      {"rectangle with a brush",
       [&](CDC& dc) {
         dc.SelectObject(&brush);
         dc.Rectangle(2, 3, 15, 12);
       }},
      {"wide pen polygon",
       [&](CDC& dc) {
         dc.SelectObject(&wide);
         dc.SelectObject(&brush);
         const POINT pts[] = {{2, 2}, {17, 4}, {9, 14}};
         dc.Polygon(pts, 3);
       }},
      {"ellipse and round rectangle",
       [&](CDC& dc) {
         dc.SelectObject(&brush);
         dc.Ellipse(1, 1, 19, 13);
         dc.RoundRect(3, 2, 16, 15, 6, 6);
       }},
      {"dashed line, opaque gaps",
       [&](CDC& dc) {
         dc.SelectObject(&dash);
         dc.SetBkColor(RGB(255, 0, 255));
         Line(dc, 0, 7, 19, 9);
       }},
  };
  // R2_NOT depends on the destination alone, while R2_XORPEN also takes in the pen, brush and gap
  // colours, so the second mode catches colours that differ between the passes.
  for (int rop : {R2_NOT, R2_XORPEN}) {
    for (const auto& [name, draw] : draws) {
      SCOPED_TRACE(std::string(name) + (rop == R2_NOT ? " R2_NOT" : " R2_XORPEN"));
      MemDc m(20, 16);
      // Neighbouring pixels get different colours, so a wrongly restored pixel can't pass by
      // matching its surroundings. RGB keeps the low byte of each part: at (16,15) x ^ y is 31,
      // and 31 * 9 = 279 is stored as 23.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) m.Surface().SetPixel(x, y, RGB(x * 12, y * 15, (x ^ y) * 9));
      // This copy has pixels of its own, so it keeps the starting image while the drawing changes
      // the original.
      const win::CSurface before = m.Surface();
      CPen colour(PS_SOLID, 1, RGB(200, 100, 50));
      m.dc.SelectObject(&colour);
      m.dc.SetROP2(rop);
      // Save and restore around the first pass give the second one the same starting state;
      // otherwise it would begin with whatever the first had selected.
      const int saved = m.dc.SaveDC();
      draw(m.dc);
      m.dc.RestoreDC(saved);
      // Without this check a call that draws nothing would pass the restore test below.
      bool changed = false;
      for (int y = 0; y < 16 && !changed; ++y)
        for (int x = 0; x < 20; ++x) changed |= m.Surface().GetPixel(x, y) != before.GetPixel(x, y);
      EXPECT_TRUE(changed);
      draw(m.dc);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
          ASSERT_EQ(m.Surface().GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
    }
  }
}

// Each shape gets the box (3,2,17,12), which by the half-open rule means columns 3 to 16 and rows
// 2 to 11.
TEST(DcPixelTest, ShapesStayInsideTheirBox) {
  // PS_INSIDEFRAME pushes the three-pixel outline inwards; a PS_SOLID pen of that width is centred
  // on the edge and would spill over the box.
  CPen wide(PS_INSIDEFRAME, 3, kBlack);
  CBrush red(kRed);
  const std::vector<std::pair<const char*, std::function<void(CDC&)>>> shapes = {
      {"ellipse", [](CDC& dc) { dc.Ellipse(3, 2, 17, 12); }},
      {"round rectangle", [](CDC& dc) { dc.RoundRect(3, 2, 17, 12, 5, 5); }},
      {"inside-frame rectangle",
       [&](CDC& dc) {
         dc.SelectObject(&wide);
         dc.Rectangle(3, 2, 17, 12);
       }},
      {"pie", [](CDC& dc) { dc.Pie(3, 2, 17, 12, 17, 7, 10, 2); }},
  };
  for (const auto& [name, draw] : shapes) {
    SCOPED_TRACE(name);
    MemDc m(20, 14);
    // Selected before the shape draws, so each one is filled red. The rectangle case changes the
    // pen and keeps this brush.
    m.dc.SelectObject(&red);
    draw(m.dc);
    bool outlined = false, filled = false;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 20; ++x) {
        const COLORREF c = m.Surface().GetPixel(x, y);
        // Outside the box the background must be untouched. Inside, any colour is accepted, and
        // the two flags record that both outline and fill appeared.
        if (x < 3 || x >= 17 || y < 2 || y >= 12) {
          ASSERT_EQ(c, kWhite) << x << "," << y;
        }
        outlined |= c == kBlack;
        filled |= c == kRed;
      }
    }
    EXPECT_TRUE(outlined);
    EXPECT_TRUE(filled);
  }
  // Symmetry of the ellipse around its centre lines.
  MemDc m(20, 14);
  m.dc.Ellipse(3, 2, 17, 12);
  for (int y = 2; y < 12; ++y) {
    for (int x = 3; x < 17; ++x) {
      // Mirrored columns add up to 3 + 16 = 19 and mirrored rows to 2 + 11 = 13, so x = 3 is
      // compared with 16 and y = 2 with 11.
      EXPECT_EQ(m.Surface().GetPixel(x, y), m.Surface().GetPixel(19 - x, y)) << x << "," << y;
      EXPECT_EQ(m.Surface().GetPixel(x, y), m.Surface().GetPixel(x, 13 - y)) << x << "," << y;
    }
  }
  EXPECT_EQ(m.Surface().GetPixel(3, 2), kWhite);  // the box's corner is outside the ellipse
  EXPECT_EQ(m.Surface().GetPixel(10, 2), kBlack);
}

TEST(DcPixelTest, PolygonFillsInsideItsOutline) {
  MemDc m(8, 6);
  CBrush red(kRed);
  m.dc.SelectObject(&red);
  // Polygon takes points, not an exclusive box: the outline reaches column 6 and row 5, where
  // Rectangle(1, 1, 6, 5) stops at column 5 and row 4. The figure is closed back to the first
  // point without repeating it.
  const POINT pts[] = {{1, 1}, {6, 1}, {6, 5}, {1, 5}};
  m.dc.Polygon(pts, 4);
  EXPECT_EQ(m.Picture(),
            "........\n"
            ".######.\n"
            ".#RRRR#.\n"
            ".#RRRR#.\n"
            ".#RRRR#.\n"
            ".######.\n");
}

TEST(DcPixelTest, ClipRegionAndClipBox) {
  MemDc m(8, 6);
  CRgn a, b;
  a.CreateRectRgn(0, 0, 3, 3);
  b.CreateRectRgn(5, 3, 8, 6);
  // Here a is both a source and the destination. The two squares don't touch, so no single
  // rectangle can describe the result, which is why COMPLEXREGION is expected.
  a.CombineRgn(&a, &b, RGN_OR);
  EXPECT_EQ(m.dc.SelectClipRgn(&a), COMPLEXREGION);
  a.DeleteObject();  // the DC keeps its own copy
  CRect box;
  EXPECT_EQ(m.dc.GetClipBox(&box), COMPLEXREGION);
  // The box is the bounding rectangle of both squares, so it spans the whole surface although much
  // of it is clipped away.
  EXPECT_EQ(box, CRect(0, 0, 8, 6));
  m.dc.FillSolidRect(0, 0, 8, 6, kBlue);
  EXPECT_EQ(m.Picture(),
            "BBB.....\n"
            "BBB.....\n"
            "BBB.....\n"
            ".....BBB\n"
            ".....BBB\n"
            ".....BBB\n");
  EXPECT_EQ(m.dc.GetPixel(6, 0), CLR_INVALID);  // outside the clip region
  EXPECT_FALSE(m.dc.PtVisible(4, 4));
  // One visible pixel is enough for RectVisible: (4,4) itself is clipped, but columns 5 and rows 4
  // to 5 of this rectangle lie in the second square.
  EXPECT_TRUE(m.dc.RectVisible(CRect(4, 4, 6, 6)));
  // A null region removes the clip, which leaves the bitmap's own bounds as a simple rectangle.
  m.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(m.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 8, 6));
  // The clip box is given in logical coordinates.
  m.dc.SetViewportOrg(2, 1);
  m.dc.GetClipBox(&box);
  // Device (0,0) is now logical (-2,-1), and device (8,6) is logical (6,5).
  EXPECT_EQ(box, CRect(-2, -1, 6, 5));
}

TEST(DcPixelTest, BitBltBetweenMemoryDcs) {
  MemDc src(4, 3), dst(8, 6);
  // Red in columns 0 and 1, blue in columns 2 and 3, so each raster operation below meets two
  // source colours per row.
  src.dc.FillSolidRect(0, 0, 2, 3, kRed);
  src.dc.FillSolidRect(2, 0, 2, 3, kBlue);
  ASSERT_TRUE(dst.dc.BitBlt(3, 2, 4, 3, &src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.Picture(),
            "........\n"
            "........\n"
            "...RRBB.\n"
            "...RRBB.\n"
            "...RRBB.\n"
            "........\n");
  // A source rectangle partly off the bitmap copies what exists.
  ASSERT_TRUE(dst.dc.BitBlt(0, 0, 3, 2, &src.dc, 3, 2, SRCCOPY));
  // Of the 3 x 2 source area at (3,2) just one pixel exists, the blue corner, and it lands on
  // (0,0). The other targets stay as they were. Two rows with their newlines make 18 characters.
  EXPECT_EQ(dst.Picture().substr(0, 18),
            "B.......\n"
            "........\n");
  // SRCINVERT twice restores; NOTSRCCOPY and SRCAND follow their truth tables.
  MemDc d2(4, 3, kRed);
  const std::string before = d2.Picture();
  d2.dc.BitBlt(0, 0, 4, 3, &src.dc, 0, 0, SRCINVERT);
  EXPECT_EQ(d2.Surface().GetPixel(0, 0), kBlack);            // red ^ red
  EXPECT_EQ(d2.Surface().GetPixel(3, 0), RGB(255, 0, 255));  // red ^ blue
  d2.dc.BitBlt(0, 0, 4, 3, &src.dc, 0, 0, SRCINVERT);
  EXPECT_EQ(d2.Picture(), before);
  // Each of the next three operations works on a row of its own, which the double SRCINVERT has
  // left red, so none sees another's result. NOTSRCCOPY ignores that red: ~red is cyan.
  d2.dc.BitBlt(0, 0, 4, 1, &src.dc, 0, 0, NOTSRCCOPY);
  EXPECT_EQ(d2.Surface().GetPixel(0, 0), RGB(0, 255, 255));
  // Red & red stays red, and blue & red gives black.
  d2.dc.BitBlt(0, 1, 4, 1, &src.dc, 0, 0, SRCAND);
  EXPECT_EQ(d2.Surface().GetPixel(0, 1), kRed);
  EXPECT_EQ(d2.Surface().GetPixel(3, 1), kBlack);
  // Blue | red gives magenta in the columns with a blue source.
  d2.dc.BitBlt(0, 2, 4, 1, &src.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(d2.Surface().GetPixel(3, 2), RGB(255, 0, 255));
}

TEST(DcPixelTest, BitBltWithinOneDcScrollsOverlappingAreas) {
  MemDc m(8, 1);
  // Each pixel carries its own x in the red channel, so the check below shows which source pixel
  // arrived.
  for (int x = 0; x < 8; ++x) m.Surface().SetPixel(x, 0, RGB(x, 0, 0));
  // Source columns 0 to 6 overlap target columns 1 to 7. A plain left-to-right copy would read
  // pixels it has just overwritten and spread pixel 0 over the row, so the result must be as if
  // the source had been read first.
  m.dc.BitBlt(1, 0, 7, 1, &m.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(m.Surface().GetPixel(x, 0), RGB(x - 1, 0, 0));
}

TEST(DcPixelTest, StretchBltScalesByNearestPixel) {
  MemDc src(2, 2), dst(4, 4);
  src.dc.SetPixel(0, 0, kRed);
  src.dc.SetPixel(1, 1, kBlue);
  // Each source pixel becomes a 2 x 2 block without blending, so the picture still holds pure red,
  // blue and white.
  dst.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(dst.Picture(),
            "RR..\n"
            "RR..\n"
            "..BB\n"
            "..BB\n");
  // A negative width mirrors.
  dst.dc.StretchBlt(3, 0, -2, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
  // Starting at 3 with width -2 covers columns 1 and 2, with 3 as the exclusive edge. The source
  // pair red, white arrives reversed as white, red, while columns 0 and 3 keep their old pixels.
  EXPECT_EQ(dst.Picture().substr(0, 5), "R.R.\n");
}

TEST(DcPixelTest, WidePensAndGeometricCaps) {
  MemDc m(12, 7);
  CPen wide(PS_SOLID, 3, kBlack);
  m.dc.SelectObject(&wide);
  Line(m.dc, 3, 3, 9, 3);
  // Three rows thick, centred on the line.
  for (int x = 4; x < 9; ++x) {
    EXPECT_EQ(m.Surface().GetPixel(x, 2), kBlack);
    EXPECT_EQ(m.Surface().GetPixel(x, 3), kBlack);
    EXPECT_EQ(m.Surface().GetPixel(x, 4), kBlack);
  }
  EXPECT_EQ(m.Surface().GetPixel(6, 1), kWhite);
  EXPECT_EQ(m.Surface().GetPixel(6, 5), kWhite);
  // A one-pixel geometric pen with square caps reaches its end point; with flat caps it stops.
  LOGBRUSH lb{BS_SOLID, kRed, 0};
  // The pen takes its colour from the LOGBRUSH, as geometric pens do, rather than from a COLORREF
  // argument.
  CPen square(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 1, &lb);
  CPen flat(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 1, &lb);
  MemDc n(8, 2);
  n.dc.SelectObject(&square);
  Line(n.dc, 1, 0, 5, 0);
  n.dc.SelectObject(&flat);
  Line(n.dc, 1, 1, 5, 1);
  // Both lines run from x = 1 to 5. The square cap adds the pixel at x = 5, and the flat one ends
  // at x = 4.
  EXPECT_EQ(n.Picture(),
            ".RRRRR..\n"
            ".RRRR...\n");
}

TEST(DcPixelTest, SaveAndRestoreDc) {
  MemDc m(8, 6);
  CPen redPen(PS_SOLID, 1, kRed), bluePen(PS_SOLID, 1, kBlue);
  m.dc.SelectObject(&redPen);
  m.dc.SetTextColor(kRed);
  m.dc.SetBkMode(TRANSPARENT);
  const int first = m.dc.SaveDC();
  m.dc.SelectObject(&bluePen);
  m.dc.SetTextColor(kBlue);
  m.dc.SetBkMode(OPAQUE);
  m.dc.SetViewportOrg(3, 3);
  // The viewport origin is already (3,3), so this logical rectangle leaves device pixel (3,3)
  // alone visible. The line drawn near the end on row 5 could not show if this clip survived.
  m.dc.IntersectClipRect(0, 0, 1, 1);
  const int second = m.dc.SaveDC();
  // SaveDC returns the depth of the saved state, so nested saves count up by one.
  EXPECT_EQ(second, first + 1);
  m.dc.SetTextColor(kGreen);

  // -1 means the latest save: the green set after it is dropped, and the blue and the moved origin
  // that were saved come back.
  EXPECT_TRUE(m.dc.RestoreDC(-1));
  EXPECT_EQ(m.dc.GetTextColor(), kBlue);
  EXPECT_EQ(m.dc.GetViewportOrg(), CPoint(3, 3));
  // An absolute number goes back to that save and removes it from the stack too, which is why both
  // restores at the end must fail.
  EXPECT_TRUE(m.dc.RestoreDC(first));
  EXPECT_EQ(m.dc.GetTextColor(), kRed);
  EXPECT_EQ(m.dc.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(m.dc.GetViewportOrg(), CPoint(0, 0));
  EXPECT_EQ(m.dc.GetCurrentPen(), &redPen);
  // Restoring took the clip region back off and the red pen draws again.
  Line(m.dc, 0, 5, 3, 5);
  // Row 5 starts at character 5 * 9 = 45, counting the newlines.
  EXPECT_EQ(m.Picture().substr(45, 8), "RRR.....");
  // Nothing left to restore.
  EXPECT_FALSE(m.dc.RestoreDC(-1));
  EXPECT_FALSE(m.dc.RestoreDC(first));
}

TEST(DcPixelTest, SelectObjectReturnsThePreviousObject) {
  MemDc m(4, 4);
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  CPen* oldPen = m.dc.SelectObject(&pen);
  ASSERT_NE(oldPen, nullptr);
  // A DC starts with stock objects selected, and they are handed back as wrapper objects, so the
  // usual save-and-reselect pattern works from the first call.
  EXPECT_EQ(oldPen->GetSafeHandle(), GetStockObject(BLACK_PEN));
  CBrush* oldBrush = m.dc.SelectObject(&brush);
  ASSERT_NE(oldBrush, nullptr);
  EXPECT_EQ(oldBrush->GetSafeHandle(), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(m.dc.SelectObject(oldPen), &pen);  // the owning object comes back, not a copy
  EXPECT_EQ(m.dc.SelectObject(oldBrush), &brush);
  // SelectStockObject also returns the previous selection, not the font it has just selected.
  CGdiObject* font = m.dc.SelectStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetSafeHandle(), GetStockObject(SYSTEM_FONT));
  // The overload taking a raw handle returns a raw handle, here the GUI font selected two calls
  // earlier.
  EXPECT_EQ(m.dc.SelectObject(GetStockObject(SYSTEM_FONT)), GetStockObject(DEFAULT_GUI_FONT));
  // A null handle selects nothing.
  EXPECT_EQ(m.dc.SelectObject(static_cast<HGDIOBJ>(nullptr)), nullptr);
}

TEST(DcPixelTest, ObjectDeletedWhileSelectedStillDraws) {
  MemDc m(4, 1);
  {
    CPen pen(PS_SOLID, 1, kRed);
    m.dc.SelectObject(&pen);
  }
  Line(m.dc, 0, 0, 4, 0);
  // The line is drawn after the pen's destructor, so the DC must still know its colour and width.
  EXPECT_EQ(m.Picture(), "RRRR\n");
  // The deleted pen's handle is gone, so there is no object to hand back.
  EXPECT_EQ(m.dc.SelectStockObject(BLACK_PEN), nullptr);
}

TEST(DcPixelTest, MemoryDcStartsWithOnePixelBitmapAndNoDrawingEscapes) {
  win::EnsureUiApp();
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  BITMAP bm{};
  ASSERT_NE(dc.GetCurrentBitmap(), nullptr);
  dc.GetCurrentBitmap()->GetBitmap(&bm);
  // A new memory DC holds a 1 x 1 bitmap until another is selected, so its clip box is a single
  // pixel too.
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  CRect box;
  dc.GetClipBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 1, 1));
  // Drawing far outside the bitmap is clipped, not a crash.
  dc.FillSolidRect(-100, -100, 300, 300, kRed);
  dc.MoveTo(-50, -50);
  dc.LineTo(500, 300);
  dc.DrawText("outside", CRect(-40, -40, 400, 400), DT_SINGLELINE);
  // The fill covers (0,0), and the line crosses x = 0 at about y = -18, well above it, so the
  // pixel stays red.
  EXPECT_EQ(dc.GetPixel(0, 0), kRed);
  EXPECT_EQ(dc.GetPixel(1, 0), CLR_INVALID);
}

TEST(DcPixelTest, GradientAndFocusRect) {
  MemDc m(5, 3);
  // TRIVERTEX channels have 16 bits, with the visible value in the high byte: 0xff00 stands for
  // 255. The second vertex is the exclusive corner.
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {5, 3, 0xff00, 0, 0, 0}};
  GRADIENT_RECT gr{0, 1};
  ASSERT_TRUE(m.dc.GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(m.Surface().GetPixel(0, 1), RGB(0, 0, 0));
  // Column 4 of 5 gets 255 * 4 / 5 = 204; full red belongs to x = 5, which is outside.
  EXPECT_EQ(m.Surface().GetPixel(4, 1), RGB(204, 0, 0));
  for (int x = 1; x < 5; ++x)
    EXPECT_GT(GetRValue(m.Surface().GetPixel(x, 2)), GetRValue(m.Surface().GetPixel(x - 1, 2)));

  MemDc f(6, 4);
  f.dc.DrawFocusRect(CRect(0, 0, 6, 4));
  // The ring's dots fall where x + y is even, as at (5,1) and (0,2), so the pattern runs on around
  // the corners.
  EXPECT_EQ(f.Picture(),
            "#.#.#.\n"
            ".....#\n"
            "#.....\n"
            ".#.#.#\n");
  // The focus rectangle is drawn with XOR, so an identical second call must erase it.
  f.dc.DrawFocusRect(CRect(0, 0, 6, 4));
  EXPECT_EQ(f.Picture(), MemDc(6, 4).Picture());
}

TEST(DcPixelTest, SurfaceDcKeepsItsPaintClipAndReportsWhatWasDrawn) {
  win::EnsureUiApp();
  win::CSurface surface(10, 8);
  std::vector<CRect> released;
  const RECT paint{2, 1, 8, 6};
  // The callback fills released by reference, so that vector has to outlive the DC. Deleting the
  // DC is what makes the report due, and it is checked after DeleteDC.
  HDC h = win::detail::CreateSurfaceDC(&surface, &paint,
                                       [&](const RECT& rc) { released.emplace_back(rc); });
  CDC* dc = CDC::FromHandle(h);
  ASSERT_NE(dc, nullptr);
  dc->SelectClipRgn(nullptr);  // the paint rectangle is not the code's to remove
  CRect box;
  dc->GetClipBox(&box);
  EXPECT_EQ(box, CRect(2, 1, 8, 6));
  dc->FillSolidRect(0, 0, 10, 8, kRed);
  dc->SetPixel(3, 3, kBlue);
  // These four points straddle the paint rectangle: (2,1) and (7,5) are its first and last pixels,
  // (1,1) and (8,5) lie just outside.
  EXPECT_EQ(surface.GetPixel(1, 1), kWhite);
  EXPECT_EQ(surface.GetPixel(2, 1), kRed);
  EXPECT_EQ(surface.GetPixel(7, 5), kRed);
  EXPECT_EQ(surface.GetPixel(8, 5), kWhite);
  ASSERT_TRUE(DeleteDC(h));
  EXPECT_EQ(CDC::FromHandle(h), nullptr);
  // Two drawing calls give a single report, and its rectangle is the part actually reachable, not
  // the 10 x 8 that was asked for.
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0], CRect(2, 1, 8, 6));

  // A DC that drew nothing reports nothing; one that outlives its surface draws nothing.
  auto gone = std::make_unique<win::CSurface>(4, 4);
  h = win::detail::CreateSurfaceDC(gone.get(), nullptr,
                                   [&](const RECT& rc) { released.emplace_back(rc); });
  // The surface dies before its DC. The fill that follows must neither reach its memory nor count
  // as drawing, so the number of reports stays at one.
  gone.reset();
  CDC::FromHandle(h)->FillSolidRect(0, 0, 4, 4, kRed);
  DeleteDC(h);
  EXPECT_EQ(released.size(), 1u);
}

// A surface's image is made on first use: before, it reads white at its size, copies and moves
// keep the size; once drawn, a resize keeps the overlap and whitens the rest.
TEST(DcPixelTest, ASurfaceIsWhiteUntilDrawnAndKeepsItsPixelsAcrossResizes) {
  win::EnsureUiApp();
  win::CSurface surface;
  surface.Resize(300, 200);
  surface.Resize(5, 4);
  EXPECT_EQ(surface.Width(), 5);
  EXPECT_EQ(surface.Height(), 4);
  EXPECT_EQ(surface.GetPixel(4, 3), kWhite);
  EXPECT_EQ(surface.GetPixel(5, 0), CLR_INVALID);
  // Copied before anything is drawn, so it must stay white when the original is painted later.
  const win::CSurface copy = surface;
  EXPECT_EQ(copy.Width(), 5);
  EXPECT_EQ(copy.GetPixel(0, 0), kWhite);

  HDC h = win::detail::CreateSurfaceDC(&surface, nullptr, [](const RECT&) {});
  CDC::FromHandle(h)->FillSolidRect(0, 0, 5, 4, kRed);
  DeleteDC(h);
  // Two columns are added on the right: the old corner (4,3) keeps its red and the new column 6
  // reads white.
  surface.Resize(7, 4);
  EXPECT_EQ(surface.GetPixel(4, 3), kRed);
  EXPECT_EQ(surface.GetPixel(6, 3), kWhite);
  EXPECT_EQ(copy.GetPixel(0, 0), kWhite) << "the copy has pixels of its own";
  win::CSurface moved = std::move(surface);
  EXPECT_EQ(moved.GetPixel(0, 0), kRed);
  // The move leaves the source empty with width 0, and the test relies on reading that after the
  // move.
  EXPECT_EQ(surface.Width(), 0);
}

TEST(DcPixelTest, HugeCoordinatesCostWhatIsVisibleAndKeepTheirPixels) {
  // A long line drawn whole on a big surface and clipped on a small one touches the same
  // pixels where both show it.
  const POINT a{-300, -101}, b{517, 170};
  // Large enough for the whole line: its ends land on (50,49) and (867,320), so this drawing
  // serves as the unclipped reference.
  MemDc big(900, 400);
  big.dc.SetViewportOrg(350, 150);
  big.dc.MoveTo(a.x, a.y);
  big.dc.LineTo(b.x, b.y);
  MemDc small(30, 20);
  small.dc.SetViewportOrg(-100, -30);  // shows logical (100, 30) .. (130, 50)
  small.dc.MoveTo(a.x, a.y);
  small.dc.LineTo(b.x, b.y);
  int drawn = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Small pixel (x,y) shows logical (x + 100, y + 30), which the big surface has 350 further
      // right and 150 further down.
      const COLORREF want = big.Surface().GetPixel(x + 100 + 350, y + 30 + 150);
      // Clipping must keep the line's stepping. Starting afresh at the point where it enters the
      // small surface could round differently and shift pixels by one.
      ASSERT_EQ(small.Surface().GetPixel(x, y), want) << x << "," << y;
      drawn += want == kBlack;
    }
  }
  // Two blank areas would also match, so some line pixels must have been in view.
  EXPECT_GT(drawn, 5);

  MemDc m(8, 6);
  // The visible pixels must come out exact although the line is four million units long; the
  // diagonal after it must still pass through (0,0) with x equal to y.
  m.dc.MoveTo(-2000000, 3);
  m.dc.LineTo(2000000, 3);
  m.dc.MoveTo(-1000000, -1000000);
  m.dc.LineTo(1000000, 1000000);
  EXPECT_EQ(m.Picture(),
            "#.......\n"
            ".#......\n"
            "..#.....\n"
            "########\n"
            "....#...\n"
            ".....#..\n");
  CBrush red(kRed);
  MemDc e(8, 6);
  e.dc.SelectObject(&red);
  // The outline lies far outside the surface, so only the fill shows. The rectangle's exclusive
  // bottom 4 then puts its black edge on row 3, and rows 4 and 5 keep the ellipse's red.
  e.dc.Ellipse(-1000000, -1000000, 1000000, 1000000);
  e.dc.Rectangle(-1000000, -1000000, 1000000, 4);
  EXPECT_EQ(e.Picture(),
            "RRRRRRRR\n"
            "RRRRRRRR\n"
            "RRRRRRRR\n"
            "########\n"
            "RRRRRRRR\n"
            "RRRRRRRR\n");
}

TEST(DcPixelTest, ScalingMappingModesMapCoordinates) {
  MemDc m(8, 6);
  // SetMapMode returns the previous mode. The extents below count only in a scalable mode, so this
  // call must come first.
  EXPECT_EQ(m.dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
  m.dc.SetWindowExt(1, 1);
  m.dc.SetViewportExt(2, 2);
  m.dc.SetViewportOrg(1, 0);
  // Device = logical * 2 + origin: x runs from 1 * 2 + 1 = 3 to 3 * 2 + 1 = 7, and y from 2 to 4,
  // again without the right and bottom edges.
  m.dc.FillSolidRect(1, 1, 2, 1, kRed);
  EXPECT_EQ(m.Picture(),
            "........\n"
            "........\n"
            "...RRRR.\n"
            "...RRRR.\n"
            "........\n"
            "........\n");
  CPoint p(3, 2);
  m.dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(7, 4));
  m.dc.DPtoLP(&p);
  EXPECT_EQ(p, CPoint(3, 2));
  // Isotropic mode keeps units square: the smaller scale wins.
  m.dc.SetMapMode(MM_ISOTROPIC);
  // In isotropic mode the window extent goes first, since setting the viewport extent adjusts it
  // to the window's proportions: 40 / 10 = 4 and 20 / 10 = 2, so the width shrinks to 20.
  m.dc.SetWindowExt(10, 10);
  m.dc.SetViewportExt(40, 20);
  EXPECT_EQ(m.dc.GetViewportExt(), CSize(20, 20));
  // Back to MM_TEXT: one to one again, extents ignored.
  m.dc.SetMapMode(MM_TEXT);
  m.dc.SetViewportOrg(0, 0);
  p = CPoint(3, 2);
  m.dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(3, 2));
  // The return value is the previous extent, which MM_TEXT fixes at (1,1).
  EXPECT_EQ(m.dc.SetViewportExt(5, 5), CSize(1, 1));
}

// A window's client DC draws into the window's backing image: a rubber band drawn there twice
// with R2_NOT, with a geometric square-capped pen and a clip region, leaves the image as it was.
TEST(DcPixelTest, InvertingTwiceOnAWindowRestoresItsBackingImage) {
  win::EnsureUiApp();
  CWnd wnd;
  ASSERT_TRUE(
      wnd.CreateEx(0, nullptr, "band", WS_POPUP | WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
  // A reference into the window's own image, so changes made through the client DC show up here.
  // It must not be used after the window is destroyed.
  win::CSurface& image = wnd.GetSurface();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.SetPixel(x, y, RGB(x * 6, y * 8, (x * y) % 256));
  const win::CSurface before = image;
  LOGBRUSH brush{BS_SOLID, RGB(30, 160, 90), 0};
  CPen geometric(PS_SOLID | PS_GEOMETRIC | PS_ENDCAP_SQUARE, 2, &brush);
  CRgn clip;
  ASSERT_TRUE(clip.CreateRectRgn(2, 2, 36, 26));
  // Each call gets a new client DC, so clip, pen and mix mode have to be set again. They are
  // undone before the DC goes away, and the pen and region outlive both calls.
  auto band = [&] {
    CClientDC dc(&wnd);
    dc.SelectClipRgn(&clip);
    CPen* old = dc.SelectObject(&geometric);
    const int rop = dc.SetROP2(R2_NOT);
    // Both lines begin and end outside the clip region, so cutting them off has to give the same
    // pixels in both passes.
    dc.MoveTo(-5, 3);
    dc.LineTo(45, 28);
    dc.MoveTo(20, 0);
    dc.LineTo(20, 31);
    dc.SetROP2(rop);
    dc.SelectObject(old);
    dc.SelectClipRgn(nullptr);
  };
  band();
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inClip = x >= 2 && x < 36 && y >= 2 && y < 26;
      const bool differs = image.GetPixel(x, y) != before.GetPixel(x, y);
      changed += differs;
      if (!inClip) {
        ASSERT_FALSE(differs) << "outside the clip " << x << "," << y;
      }
      if (differs) {
        // XOR with 0xFFFFFF flips the three colour bytes, which is what R2_NOT does. Only pixels
        // that differ are tested, so one inverted an even number of times counts as unchanged.
        ASSERT_EQ(image.GetPixel(x, y), before.GetPixel(x, y) ^ 0xFFFFFF) << x << "," << y;
      }
    }
  // Guards against a band that draws little or nothing, which would pass the restore check
  // trivially.
  EXPECT_GT(changed, 60);
  band();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(image.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
  wnd.DestroyWindow();
}

TEST(DcPixelTest, FrameControlRadioIsASunkenRingWithADotWhenChecked) {
  // 'R' the untouched background, 'w' window (and highlight) white, 's' shadow, 'd' dark
  // shadow, 'l' light, '#' the dot.
  auto picture = [](MemDc& m) {
    const std::pair<COLORREF, char> letters[] = {{kRed, 'R'},
                                                 {kWhite, 'w'},
                                                 {GetSysColor(COLOR_3DSHADOW), 's'},
                                                 {GetSysColor(COLOR_3DDKSHADOW), 'd'},
                                                 {GetSysColor(COLOR_3DLIGHT), 'l'},
                                                 {GetSysColor(COLOR_WINDOWTEXT), '#'}};
    std::string out;
    for (int y = 0; y < m.Surface().Height(); ++y) {
      for (int x = 0; x < m.Surface().Width(); ++x) {
        // A colour outside the table stays '?' and makes the comparison fail visibly. The loop
        // doesn't stop at a match, so if two system colours were equal the later letter would win.
        char c = '?';
        for (const auto& [colour, letter] : letters)
          if (m.Surface().GetPixel(x, y) == colour) c = letter;
        out += c;
      }
      out += '\n';
    }
    return out;
  };
  // A taller rectangle centres the square of its width.
  MemDc checked(12, 14, kRed);
  CRect rc(0, 0, 12, 14);
  ASSERT_TRUE(checked.dc.DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED));
  // The square has the rectangle's width, 12, so (14 - 12) / 2 = 1 row stays free above and below
  // it. The corners outside the ring keep the red background.
  EXPECT_EQ(picture(checked),
            "RRRRRRRRRRRR\n"
            "RRRRssssRRRR\n"
            "RRssddddssRR\n"
            "RsddwwwwddwR\n"
            "RsdwwwwwwlwR\n"
            "sdww####wwlw\n"
            "sdww####wwlw\n"
            "sdww####wwlw\n"
            "sdww####wwlw\n"
            "RsdwwwwwwlwR\n"
            "RsllwwwwllwR\n"
            "RRwwllllwwRR\n"
            "RRRRwwwwRRRR\n"
            "RRRRRRRRRRRR\n");
  // Unchecked: the same ring, white inside, through the handle call.
  MemDc plain(12, 14, kRed);
  ASSERT_TRUE(::DrawFrameControl(plain.dc.GetSafeHdc(), &rc, DFC_BUTTON, DFCS_BUTTONRADIO));
  // Derived from the checked picture, so the two states are held to differ in nothing but the dot.
  std::string want = picture(checked);
  for (char& c : want)
    if (c == '#') c = 'w';
  EXPECT_EQ(picture(plain), want);
  // Inactive: the same ring, button face inside and a shadow-coloured dot.
  MemDc inactive(12, 14, kRed);
  ASSERT_TRUE(inactive.dc.DrawFrameControl(&rc, DFC_BUTTON,
                                           DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE));
  // (5,7) lies in the dot, (3,5) between ring and dot, (0,5) on the ring's outer edge and (0,0)
  // outside it.
  EXPECT_EQ(inactive.Surface().GetPixel(5, 7), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(inactive.Surface().GetPixel(3, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(inactive.Surface().GetPixel(0, 5), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(inactive.Surface().GetPixel(0, 0), kRed);
  // Kinds not drawn here leave the pixels alone.
  MemDc other(12, 14, kRed);
  const std::string before = picture(other);
  // Refused kinds must return FALSE and paint nothing: first a button state without the radio
  // flag, then a type other than DFC_BUTTON that does carry it.
  EXPECT_FALSE(other.dc.DrawFrameControl(&rc, DFC_BUTTON, 0));
  EXPECT_FALSE(other.dc.DrawFrameControl(&rc, 3, DFCS_BUTTONRADIO));
  EXPECT_EQ(picture(other), before);
}
