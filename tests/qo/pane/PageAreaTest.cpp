/*
 * Loads page layouts from XML text and checks the areas that come out, the refusal of damaged
 * text, the page records made from the areas and the preview drawn from them. LoadLayout is the
 * common way in: it parses a string and hands the root element to the area. The two-area layout
 * feeds the round trip, the page conversion and the drawing, so a change to its numbers moves the
 * expected rectangles, scale factors and line ends as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"

namespace {

BOOL LoadLayout(CPageArea& area, const std::string& xml) {
  CXmlDoc doc;
  EXPECT_TRUE(doc.LoadStringA(xml)) << xml;
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  return area.Load(root.get());
}

// Save's output is compared with this text character by character, so attribute order and spacing
// are part of the expectation. The gap from 499 to 501 is the default bar of 2, and the outer
// edges keep the default border of 1.
const char kTwoAreas[] =
    "<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"2\"/>"
    "<Pane Index=\"0\" Rect=\"1,1,499,599\"/><Pane Index=\"1\" Rect=\"501,1,999,599\"/></Layout>";

TEST(PageAreaTest, LayoutElementRoundTripsAndRefusesBadValues) {
  CPageArea area;
  EXPECT_TRUE(area.IsEmpty());
  EXPECT_EQ(area.GetBar(), 2);
  EXPECT_EQ(area.GetBorder(), 1);
  EXPECT_EQ(area.GetMinSize(), 1);
  ASSERT_TRUE(LoadLayout(area, kTwoAreas));
  EXPECT_TRUE(area.IsValid());
  EXPECT_EQ(area.GetCount(), 2);
  EXPECT_EQ(area.GetAreaRect(1), CRect(501, 1, 999, 599));

  CXmlDoc doc;
  ASSERT_TRUE(doc.LoadStringA("<Layout/>"));
  CAttrSetPtr out(CXmlAttrSet::Create(doc, TRUE));
  ASSERT_TRUE(area.Save(out.get()));
  std::string xml;
  out->GetXml(xml);
  EXPECT_EQ(xml, kTwoAreas);

  struct Case {
    const char* what;
    std::string from, to;
  };
  const Case cases[] = {
      {"version 101", "Version=\"100\"", "Version=\"101\""},
      {"no version", " Version=\"100\"", ""},
      {"PaneNo 0", "PaneNo=\"2\"", "PaneNo=\"0\""},
      {"PaneNo 33", "PaneNo=\"2\"", "PaneNo=\"33\""},
      {"zero height", "1000,600", "1000,0"},
      {"empty rectangle", "501,1,999,599", "501,1,501,599"},
      {"missing area", "<Pane Index=\"1\"", "<Other Index=\"1\""},
      {"no Param", "<Param ", "<Para "},
  };
  for (const Case& c : cases) {
    std::string bad = kTwoAreas;
    // Only the first match is changed, and a pattern absent from the layout would make replace
    // throw, so each case must quote kTwoAreas exactly. The empty rectangle case ends with left
    // and right both 501.
    bad.replace(bad.find(c.from), c.from.size(), c.to);
    CPageArea refused;
    EXPECT_FALSE(LoadLayout(refused, bad)) << c.what;
  }
}

TEST(PageAreaTest, ClientSizeAndPages) {
  CPageArea area;
  area.SetClientSize(1000, 1000);
  EXPECT_EQ(area.GetCount(), 1);
  EXPECT_EQ(area.GetAreaRect(0), CRect(1, 1, 999, 999));
  EXPECT_FALSE(area.IsEmpty());

  // A page made from a layout has one blank record per area, and gives the layout back.
  CPageArea two;
  ASSERT_TRUE(LoadLayout(two, kTwoAreas));
  CPageItem page;
  page.InitFromArea(two);
  EXPECT_EQ(page.GetPaneNo(), 2);
  EXPECT_EQ(page.GetSize(), CSize(1000, 600));
  EXPECT_EQ(page.GetPaneModeData(1)->GetRect(), CRect(501, 1, 999, 599));
  EXPECT_EQ(page.GetPaneModeData(1)->GetMode(), 0);
  // Moving one record away from the loaded layout shows that LoadFromPage reads the page's
  // records: right edge 399, not 499.
  page.GetPaneModeData(0)->SetRect(CRect(1, 1, 399, 599));
  CPageArea back;
  back.LoadFromPage(page);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetSize(), CSize(1000, 600));
  EXPECT_EQ(back.GetAreaRect(0), CRect(1, 1, 399, 599));
}

class PageAreaDrawTest : public UiTest {};

TEST_F(PageAreaDrawTest, PreviewScalesOutlinesIntoTheTarget) {
  CPageArea area;
  ASSERT_TRUE(LoadLayout(area, kTwoAreas));
  win::CDrawRecorder recorder;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 200, 200));
  EXPECT_TRUE(area.Draw(&dc, CRect(10, 20, 110, 80)));  // half the page's 999 x 599, roughly

  const auto fills = recorder.Find("FillSolidRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rc, CRect(10, 20, 110, 80));
  EXPECT_EQ(fills[0].colour, RGB(255, 255, 255));
  const auto lines = recorder.Find("LineTo");
  ASSERT_EQ(lines.size(), 8u) << recorder.Dump();
  EXPECT_EQ(lines[0].colour, GetSysColor(COLOR_BTNSHADOW));
  // Scale 999 / 100 across, 599 / 60 down. The left area reaches 2 into the bar (right 501);
  // the right area stops a border short of the page's right edge (998).
  auto x = [](int v) { return static_cast<int>(v / (999.0 / 100)) + 10; };
  auto y = [](int v) { return static_cast<int>(v / (599.0 / 60)) + 20; };
  EXPECT_EQ(lines[0].pts.back(), CPoint(x(1), y(1)));
  EXPECT_EQ(lines[2].pts.back(), CPoint(x(501), y(598)));
  EXPECT_EQ(lines[3].pts.back(), CPoint(x(501), y(1)));
  EXPECT_EQ(lines[6].pts.back(), CPoint(x(998), y(598)));
}

}  // namespace
