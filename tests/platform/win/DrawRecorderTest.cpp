// The recording backend: one plain record per call the code makes.

#include <gtest/gtest.h>

#include "DcTestUtil.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

using namespace qo_test;
using win::DrawRecord;

// Calls on a recording DC, or on surfaces a recorder listens to, become DrawRecord entries in call
// order, while the pixels are still drawn. The tests therefore check both the records and the
// surface.
TEST(DrawRecorderTest, RecordsEachCallOnceWithItsArguments) {
  win::EnsureUiApp();
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 40, 30));
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  dc.MoveTo(1, 2);
  dc.LineTo(10, 2);
  dc.SetROP2(R2_NOT);
  dc.Rectangle(CRect(3, 4, 20, 15));
  dc.SetROP2(R2_COPYPEN);
  dc.Draw3dRect(CRect(0, 0, 40, 30), kWhite, kBlack);  // made of four fills: one record
  dc.FillSolidRect(5, 5, 10, 2, kGreen);
  // Selecting objects, MoveTo and SetROP2 add no record of their own; they show up as fields of
  // the drawing calls that follow. The four are LineTo, Rectangle, Draw3dRect and FillSolidRect.
  ASSERT_EQ(rec.Records().size(), 4u) << rec.Dump();

  DrawRecord line;
  line.op = "LineTo";
  line.pts = {CPoint(1, 2), CPoint(10, 2)};
  line.colour = kRed;
  line.penWidth = 1;
  line.flags = PS_SOLID;
  line.rop = R2_COPYPEN;
  line.bkMode = OPAQUE;
  // The record is compared whole, so a field that unexpectedly leaves its default fails here too.
  // Its first point comes from the earlier MoveTo.
  EXPECT_EQ(rec.Records()[0], line) << rec.Records()[0].ToString();

  const DrawRecord& rect = rec.Records()[1];
  EXPECT_EQ(rect.op, "Rectangle");
  EXPECT_EQ(rect.rc, CRect(3, 4, 20, 15));
  EXPECT_EQ(rect.colour, kRed);
  EXPECT_EQ(rect.colour2, kBlue);
  // The mode is the one in force at the call, although R2_COPYPEN was restored before the records
  // were read.
  EXPECT_EQ(rect.rop, R2_NOT);

  const DrawRecord& frame = rec.Records()[2];
  EXPECT_EQ(frame.op, "Draw3dRect");
  EXPECT_EQ(frame.rc, CRect(0, 0, 40, 30));
  EXPECT_EQ(frame.colour, kWhite);
  EXPECT_EQ(frame.colour2, kBlack);

  EXPECT_EQ(rec.Records()[3].op, "FillSolidRect");
  // Position and size become edges: 5 + 10 = 15 and 5 + 2 = 7.
  EXPECT_EQ(rec.Records()[3].rc, CRect(5, 5, 15, 7));
  EXPECT_EQ(rec.Find("FillSolidRect").size(), 1u);
  // It also drew.
  EXPECT_EQ(rec.Surface().GetPixel(5, 5), kGreen);
  // The rectangle starts at (3,4) and the 3D edge lies on the border, so neither touches this
  // pixel of the line.
  EXPECT_EQ(rec.Surface().GetPixel(1, 2), kRed);
  EXPECT_EQ(rec.Surface().GetPixel(39, 29), kBlack);
}

TEST(DrawRecorderTest, RecordsTheClipBoxAndLogicalCoordinates) {
  win::EnsureUiApp();
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 40, 30));
  dc.SetViewportOrg(10, 5);
  dc.IntersectClipRect(0, 0, 8, 8);
  dc.FillSolidRect(1, 1, 4, 4, kRed);
  ASSERT_EQ(rec.Records().size(), 1u);
  const DrawRecord& r = rec.Records()[0];
  EXPECT_EQ(r.rc, CRect(1, 1, 5, 5));  // as the code passed it
  EXPECT_TRUE(r.clipped);
  // The clip is in logical coordinates like rc, and is recorded even though the fill fits inside
  // it. On the device it starts at (10,5), and the fill at (11,6).
  EXPECT_EQ(r.clip, CRect(0, 0, 8, 8));
  EXPECT_EQ(rec.Surface().GetPixel(11, 6), kRed);  // drawn at the device position
}

TEST(DrawRecorderTest, ListensToSurfacesAndThreads) {
  MemDc m(10, 10);
  MemDc other(10, 10);
  {
    win::CDrawRecorder rec;
    rec.Listen(&m.Surface());
    m.dc.FillSolidRect(0, 0, 2, 2, kRed);
    other.dc.FillSolidRect(0, 0, 2, 2, kRed);
    // The fill on the other surface is left out, as rec listens to m alone.
    ASSERT_EQ(rec.Records().size(), 1u);

    win::CDrawRecorder all;
    all.ListenAll(true);
    other.dc.InvertRect(CRect(0, 0, 1, 1));
    m.dc.InvertRect(CRect(0, 0, 1, 1));
    EXPECT_EQ(all.Records().size(), 2u);
    // rec stays attached to m beside the second recorder: it gains m's inversion, going from 1 to
    // 2, and misses the other surface's.
    EXPECT_EQ(rec.Records().size(), 2u);
    all.StopListening();
    other.dc.InvertRect(CRect(0, 0, 1, 1));
    EXPECT_EQ(all.Records().size(), 2u);
  }
  // Recorders that went away are not called.
  m.dc.FillSolidRect(0, 0, 2, 2, kBlue);
  // This pixel was last red inverted, so blue shows that the late fill still ran.
  EXPECT_EQ(m.Surface().GetPixel(0, 0), kBlue);
}

TEST(DrawRecorderTest, DumpNamesEveryRecord) {
  win::EnsureUiApp();
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 10, 10));
  dc.TextOut(1, 2, "hi");
  dc.BitBlt(0, 0, 5, 5, &dc, 1, 1, SRCCOPY);
  const std::string dump = rec.Dump();
  EXPECT_NE(dump.find("TextOut"), std::string::npos);
  EXPECT_NE(dump.find("\"hi\""), std::string::npos);
  // A blit lists its destination as rc and its source corner as pts. The match covers the exact
  // spacing, so changing the dump format breaks it.
  EXPECT_NE(dump.find("BitBlt rc(0,0,5,5) pts(1,1)"), std::string::npos) << dump;
}
