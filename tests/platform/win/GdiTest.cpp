// GDI objects: handles, wrappers, stock objects, regions, fonts and bitmaps.

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "DcTestUtil.h"
#include "win/Gdi.h"

using namespace qo_test;

TEST(GdiTest, HandlesAreCheckedAndWrappersOwnThem) {
  HGDIOBJ h;
  {
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 2, kRed));
    // Kept outside the block so that the bare value can be looked up again once the pen is gone.
    h = pen.GetSafeHandle();
    EXPECT_EQ(CGdiObject::FromHandle(h), &pen);
    EXPECT_EQ(CPen::FromHandle(reinterpret_cast<HPEN>(h)), &pen);
    EXPECT_EQ(GetObjectType(h), OBJ_PEN);
    LOGPEN lp{};
    EXPECT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, kRed);
    // The wrong kind of wrapper is refused.
    EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(h)), nullptr);
  }
  // The destructor deleted the handle.
  EXPECT_EQ(CGdiObject::FromHandle(h), nullptr);
  EXPECT_EQ(GetObjectType(h), 0u);
  EXPECT_FALSE(DeleteObject(h));
}

TEST(GdiTest, DetachedHandlesGetTemporaryWrappersOfTheirKind) {
  CBrush brush(kBlue);
  // Detach ends the wrapper's ownership, so the brush's destructor leaves the handle alone and the
  // test has to delete it itself further down.
  HGDIOBJ h = brush.Detach();
  ASSERT_NE(h, nullptr);
  CBrush* temp = CBrush::FromHandle(reinterpret_cast<HBRUSH>(h));
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->GetSafeHandle(), h);
  EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(h)), temp);  // the same one each time
  LOGBRUSH lb{};
  temp->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, kBlue);
  EXPECT_TRUE(DeleteObject(h));
  EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(h)), nullptr);

  CBrush again;
  ASSERT_TRUE(again.Attach(CreateSolidBrush(kRed)));
  EXPECT_EQ(CGdiObject::FromHandle(again.m_hObject), &again);
  EXPECT_FALSE(again.Attach(reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(12345))));
}

TEST(GdiTest, StockObjectsAndSystemColours) {
  EXPECT_EQ(GetStockObject(NULL_BRUSH), GetStockObject(HOLLOW_BRUSH));
  EXPECT_EQ(GetStockObject(WHITE_PEN), GetStockObject(WHITE_PEN));
  EXPECT_EQ(GetStockObject(9), nullptr);  // no such stock object
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  EXPECT_TRUE(DeleteObject(black));  // allowed and harmless
  LOGBRUSH lb{};
  ASSERT_EQ(GetObject(black, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, kBlack);
  {
    // The wrapper goes out of scope while holding a stock pen. Unlike the pen created in the first
    // test, the object must outlive its wrapper, which the next check asks for.
    CGdiObject stock;
    ASSERT_TRUE(stock.CreateStockObject(NULL_PEN));
  }
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), OBJ_PEN);

  LOGFONT lf{};
  ASSERT_GT(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), 0);
  // A negative height gives the character height, a positive one the height of the whole cell.
  EXPECT_LT(lf.lfHeight, 0);
  EXPECT_GT(std::strlen(lf.lfFaceName), 0u);

  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DFACE));
  EXPECT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
  // The result is ignored on purpose: what counts is that the shared brush still has a wrapper and
  // its colour afterwards.
  DeleteObject(face);
  ASSERT_NE(CBrush::FromHandle(face), nullptr);
  CBrush::FromHandle(face)->GetLogBrush(&lb);
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(GdiTest, RegionCombinations) {
  CRgn a, b, r;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  // CombineRgn writes into a region that already exists, so r starts out empty and is then
  // overwritten by each case.
  r.CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    int kind;
    CRect box;
    POINT in, out;
  };
  // The squares a (0 to 10) and b (5 to 15) overlap in 5 to 10. AND leaves just that square, a
  // plain rectangle. OR, DIFF and XOR leave shapes that no single rectangle covers, hence
  // COMPLEXREGION. The outside points of OR, DIFF and XOR lie within the bounding box, so they
  // test the shape and not merely the box: (12, 2) is in the box of OR but in neither square.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, CRect(5, 5, 10, 10), {7, 7}, {2, 2}},
      {RGN_OR, COMPLEXREGION, CRect(0, 0, 15, 15), {12, 12}, {12, 2}},
      {RGN_DIFF, COMPLEXREGION, CRect(0, 0, 10, 10), {2, 2}, {7, 7}},
      {RGN_XOR, COMPLEXREGION, CRect(0, 0, 15, 15), {12, 12}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, CRect(0, 0, 10, 10), {9, 9}, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(r.CombineRgn(&a, &b, c.mode), c.kind);
    CRect box;
    EXPECT_EQ(r.GetRgnBox(&box), c.kind);
    EXPECT_EQ(box, c.box);
    EXPECT_TRUE(r.PtInRegion(c.in));
    EXPECT_FALSE(r.PtInRegion(c.out));
  }
  // Disjoint AND is empty.
  CRgn far;
  far.CreateRectRgn(50, 50, 60, 60);
  EXPECT_EQ(r.CombineRgn(&a, &far, RGN_AND), NULLREGION);
  CRect box;
  r.GetRgnBox(&box);
  EXPECT_TRUE(box.IsRectNull());
  // AND needs two sources; RGN_COPY is the mode that gets by with the first alone.
  EXPECT_EQ(r.CombineRgn(&a, nullptr, RGN_AND), RGN_ERROR);
  // Offsetting moves it; right and bottom stay outside.
  EXPECT_EQ(a.OffsetRgn(3, -2), SIMPLEREGION);
  a.GetRgnBox(&box);
  // 0 + 3, 0 - 2, 10 + 3 and 10 - 2.
  EXPECT_EQ(box, CRect(3, -2, 13, 8));
  EXPECT_FALSE(a.PtInRegion(13, 0));
  // The last column inside is 12 and the last row is 7, so this rectangle shares exactly one pixel
  // with the region. Starting at column 13, the next one shares none.
  EXPECT_TRUE(a.RectInRegion(CRect(12, 7, 20, 20)));
  EXPECT_FALSE(a.RectInRegion(CRect(13, 7, 20, 20)));
  // Regions from other shapes.
  CRgn poly, ell;
  // The long side runs along x + y = 10: the point (1, 1) sums to 2 and is inside, (8, 8) sums to
  // 16 and is outside.
  const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  ASSERT_TRUE(poly.CreatePolygonRgn(tri, 3, ALTERNATE));
  EXPECT_TRUE(poly.PtInRegion(1, 1));
  EXPECT_FALSE(poly.PtInRegion(8, 8));
  ASSERT_TRUE(ell.CreateEllipticRgn(0, 0, 10, 10));
  EXPECT_TRUE(ell.PtInRegion(5, 5));
  // The corner belongs to the bounding rectangle but not to the ellipse.
  EXPECT_FALSE(ell.PtInRegion(0, 0));
}

TEST(GdiTest, FontsKeepTheirLogFont) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-15, 0, 0, 0, FW_BOLD, 1, 0, 0, CHINESEBIG5_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, "新細明體"));
  LOGFONT lf{};
  ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, CHINESEBIG5_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "新細明體");

  // A face longer than the field is cut and still terminated.
  CFont longFace;
  ASSERT_TRUE(longFace.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  "A face name that is far longer than thirty-one bytes"));
  longFace.GetLogFont(&lf);
  EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));

  // Tenths of a point at 96 pixels per inch, rounded.
  const std::pair<int, int> points[] = {{90, -12}, {100, -13}, {120, -16}, {75, -10}};
  // The height is tenths / 10 * 96 / 72, made negative. 90 gives exactly 12, 100 gives 13.33 and
  // so 13, 120 gives 16 and 75 gives 10.
  for (const auto& [tenths, height] : points) {
    CFont pf;
    ASSERT_TRUE(pf.CreatePointFont(tenths, "Arial"));
    pf.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, height) << tenths;
  }
}

TEST(GdiTest, BitmapsReportTheirSizeAndBits) {
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(nullptr, 7, 3));
  BITMAP bm{};
  ASSERT_EQ(bmp.GetBitmap(&bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 7);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bmp.GetSurface()->GetPixel(6, 2), kBlack);  // fresh bitmaps are black

  // One bit per pixel, rows padded to 16 bits, set bits white.
  const uint8_t bits[] = {0xA0, 0x00, 0x40, 0x00};
  // Bits are read from the highest down. 0xA0 is 1010 0000, so its first three pixels are white,
  // black, white; 0x40 is 0100 0000 and gives black, white, black. The second byte of each row is
  // padding.
  CBitmap mono;
  ASSERT_TRUE(mono.CreateBitmap(3, 2, 1, 1, bits));
  mono.GetBitmap(&bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(Picture(*mono.GetSurface()),
            ".#.\n"
            "#.#\n");

  // Pixels in 32-bit bitmaps hold red in bits 16 to 23 and blue in the lowest byte, the reverse of
  // a COLORREF.
  const uint32_t argb[] = {0x00FF0000, 0x000000FF};
  CBitmap colour;
  ASSERT_TRUE(colour.CreateBitmap(2, 1, 1, 32, argb));
  EXPECT_EQ(Picture(*colour.GetSurface()), "RB\n");
  EXPECT_FALSE(CBitmap().CreateBitmap(0, 4, 1, 32, nullptr));

  // A pattern brush tiles the bitmap from the brush origin.
  CBrush pattern;
  ASSERT_TRUE(pattern.CreatePatternBrush(&colour));
  // Five pixels take two and a half copies of the two-pixel tile, so the last copy is cut after
  // its red pixel.
  MemDc m(5, 1);
  m.dc.FillRect(CRect(0, 0, 5, 1), &pattern);
  EXPECT_EQ(m.Picture(), "RBRBR\n");
}

// Each thread keeps its last answers about handles: they still follow a wrapper attached or
// detached and a handle deleted, on whichever thread that happens.
TEST(GdiTest, AnswersFollowOwnersAndDeletionOnEveryThread) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  // Created without a CFont, so no wrapper owns the handle and FromHandle has to supply a
  // temporary one.
  HFONT h = CreateFontIndirect(&lf);
  ASSERT_NE(h, nullptr);
  CFont* temp = nullptr;
  // Each call starts a thread and joins it before returning. The steps therefore run strictly one
  // after another, and the locals captured by reference outlive their use.
  auto onOtherThread = [&](auto f) { std::thread(f).join(); };
  // Both threads ask first, so both keep an answer.
  for (int round = 0; round < 2; ++round) {
    temp = CFont::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_FONT));
    onOtherThread([&] {
      EXPECT_EQ(CFont::FromHandle(h), temp);
      EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_FONT));
    });
  }
  // Having just answered for this handle as a font must not let it pass as a pen.
  EXPECT_EQ(CPen::FromHandle(reinterpret_cast<HPEN>(static_cast<HGDIOBJ>(h))), nullptr);

  CFont owner;
  // The attach happens on another thread, yet this thread, which was given the temporary wrapper
  // before, must now see the owner.
  onOtherThread([&] { ASSERT_TRUE(owner.Attach(h)); });
  EXPECT_EQ(CFont::FromHandle(h), &owner);
  EXPECT_EQ(CGdiObject::FromHandle(h), &owner);
  onOtherThread([&] { EXPECT_EQ(CFont::FromHandle(h), &owner); });

  ASSERT_EQ(owner.Detach(), static_cast<HGDIOBJ>(h));
  // The temporary wrapper from the first round is expected again, so it has to survive the time in
  // which owner held the handle.
  EXPECT_EQ(CFont::FromHandle(h), temp);
  onOtherThread([&] { EXPECT_EQ(CFont::FromHandle(h), temp); });

  // Nothing owns the handle after Detach, so it is deleted by hand. This thread must then stop
  // answering with temp, which it was given a moment ago.
  onOtherThread([&] { EXPECT_TRUE(DeleteObject(h)); });
  EXPECT_EQ(CFont::FromHandle(h), nullptr);
  EXPECT_EQ(GetObjectType(h), 0u);
  EXPECT_EQ(GetObject(h, 0, nullptr), 0);
  onOtherThread([&] { EXPECT_EQ(GetObjectType(h), 0u); });
}
