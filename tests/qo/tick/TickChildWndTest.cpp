// The tick-pane child window base: its pane before and after the window exists, the notice
// defaults, text measuring, the layout sizes, the no-data notice and the end-of-day link.
#include "qo/tick/TickChildWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TickTestPane.h"
#include "qo/base/FontRef.h"
#include "qo/services/LinkLabel.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::CTestTickPane;
using tick_test::TickWindowTest;

// Counts its draws.
class CCountingChild : public CTickChildWnd {
 public:
  void OnDraw(CDC* pDC) override {
    // The tests compare this count before and after a notice, so it must rise once for each
    // OnDraw, whether or not the notice below draws.
    ++m_nDraws;
    DrawNoDataNotice(pDC);
  }
  int m_nDraws = 0;
};

// Shows and drops the end-of-day notice's link as its notice does.
class CLinkChild : public CTickChildWnd {
 public:
  using CTickChildWnd::DestroyLinkLabel;
  using CTickChildWnd::ShowLinkLabel;
};

// Holds one child that each test attaches to m_pane and creates itself, so a test can also look at
// the state before the window exists. Symbol type, exchange and settings are changed on the pane's
// own objects, and the child reads them through the pane at its next call.
class TickChildWndTest : public TickWindowTest {
 protected:
  void TearDown() override {
    // The child is a window under m_pane, so it goes before the base tear-down runs. The handle is
    // tested because a test may end without having created m_child.
    if (m_child.GetSafeHwnd()) m_child.DestroyWindow();
    TickWindowTest::TearDown();
  }
  // The height the size rules call h: the larger of the digit and the text heights.
  int RowHeight(CDC* dc) {
    // The expected heights are multiples of this value, measured with the child's own
    // CalcTextHeight, so they follow the fonts in use instead of fixed pixel numbers.
    return std::max(m_child.CalcTextHeight(dc, TRUE, FALSE, TRUE),
                    m_child.CalcTextHeight(dc, FALSE, FALSE, TRUE));
  }
  // The exchange falls back to 1 when left out, so a call that names the type alone also undoes an
  // exchange set by an earlier case.
  void SetSymbolType(int nType, int nExchange = 1) {
    m_pane.m_pKey->SetSymbolType(nType);
    m_pane.m_pKey->SetExchID(nExchange);
  }

  CCountingChild m_child;
};

TEST_F(TickChildWndTest, PaneIsThePendingOneUntilTheWindowExists) {
  CTickChildWnd orphan;
  EXPECT_EQ(orphan.GetParentPane(), nullptr);
  EXPECT_EQ(orphan.GetModeData(), nullptr);
  EXPECT_EQ(orphan.GetStockKey(), nullptr);
  // Without a pane the measuring calls still answer, with fixed fallbacks: 10 for a width and -1
  // for a height. Neither touches the null DC.
  EXPECT_EQ(orphan.CalcTextWidth(nullptr, 0, "abc", FALSE), 10);
  EXPECT_EQ(orphan.CalcTextHeight(nullptr, TRUE, FALSE, FALSE), -1);

  m_child.SetParentPane(&m_pane);
  EXPECT_EQ(m_child.GetSafeHwnd(), nullptr);
  EXPECT_EQ(m_child.GetParentPane(), &m_pane);
  EXPECT_EQ(m_child.GetStockKey(), m_pane.m_pKey.get());
  EXPECT_EQ(m_child.GetModeData(), &m_pane.m_settings);
  CWnd* below = nullptr;
  // The second result is the window directly below the pane on the way up. Here the child sits
  // right under it, so it gets its own address back.
  EXPECT_EQ(m_child.FindParentPane(&below), &m_pane);
  EXPECT_EQ(below, &m_child);

  ASSERT_TRUE(m_child.CreateChild(&m_pane, 2));
  // The control id is the index plus one: index 2 gives id 3.
  EXPECT_EQ(m_child.GetDlgCtrlID(), 3);
  // A second call succeeds but keeps the existing window. Index 5 would have given id 6, yet the
  // id stays 3.
  EXPECT_TRUE(m_child.CreateChild(&m_pane, 5));
  EXPECT_EQ(m_child.GetDlgCtrlID(), 3);
  EXPECT_EQ(m_child.GetParentPane(), &m_pane);
  EXPECT_EQ(m_child.GetScheme(), &m_colors);
  EXPECT_EQ(m_child.GetToolKindMask(), 4104);

  // Pane services pass through.
  m_pane.m_nUpdateFlag = 0;
  EXPECT_EQ(m_child.GetPaneHost(), 0);
  m_child.NotifyPane(1);
  EXPECT_EQ(m_pane.m_nState, 1);
  m_pane.m_nTracking = 1;
  EXPECT_EQ(m_child.IsPageTracking(), 1);
  EXPECT_EQ(m_child.ForwardKeyToPane(VK_SPACE), TRUE);
  EXPECT_EQ(m_pane.m_nLastKey, VK_SPACE);
  m_child.GetPaneBufferDC(10, 10, FALSE);
  EXPECT_EQ(m_pane.m_nBufferAsks, 1);
  m_pane.m_bHasKey = FALSE;
  // The key object still exists in m_pane.m_pKey; the child asks the pane each time, so clearing
  // the pane's flag is enough to make it answer null.
  EXPECT_EQ(m_child.GetStockKey(), nullptr);
}

TEST_F(TickChildWndTest, NoticesForOtherSymbolsLeaveTheWindowUnpainted) {
  m_child.SetParentPane(&m_pane);
  ASSERT_TRUE(m_child.CreateChild(&m_pane, 0));
  m_child.MoveWindow(0, 0, 100, 50);
  // Creating and sizing the window cause paints of their own. Waiting for the first draw and then
  // emptying the queue keeps a late paint from being counted as an answer to the notice.
  ASSERT_TRUE(PumpUntil([&] { return m_child.m_nDraws > 0; }));
  PumpPosted();
  const int before = m_child.m_nDraws;
  // The last argument tells whether the notice is for the current symbol. With FALSE the count
  // must stay put; the same notice with TRUE has to lead to a repaint.
  m_child.OnMVDataNotify(4, nullptr, FALSE);
  PumpPosted();
  EXPECT_EQ(m_child.m_nDraws, before);
  m_child.OnMVDataNotify(4, nullptr, TRUE);
  EXPECT_TRUE(PumpUntil([&] { return m_child.m_nDraws > before; }));
}

TEST_F(TickChildWndTest, PreferredHeightByNamedSymbolType) {
  m_child.SetParentPane(&m_pane);
  ASSERT_TRUE(m_child.CreateChild(&m_pane, 0));
  CClientDC dc(&m_child);
  // Heights are built from two units: d for the rows that hold digits alone and h for the ordinary
  // rows.
  const int d = m_child.CalcTextHeight(&dc, TRUE, FALSE, TRUE);
  const int h = RowHeight(&dc);
  // With h at zero the expected heights would shrink to little more than their constants, and the
  // types could no longer be told apart.
  ASSERT_GT(h, 0);
  // Without the engine the extended attributes are missing: n = 5, no attribute flags.
  struct Case {
    int type;
    int exchange;
    int expected;
  };
  // With d = 12 and h = 14, type 1 gives 5 * 12 + 11 * 14 + 5 = 219. Type 12 cuts its half row
  // down to whole pixels: h = 15 gives 202 + 5 = 207. Type 99 stands for a type without a rule of
  // its own and gets five rows.
  const Case cases[] = {
      {1, 1, 5 * d + (1 + 9 + 1) * h + 5},
      {16, 7, 5 * d + (1 + 8 + 2) * h + 5},
      {2, 1, 15 * h + 5},
      {4, 1, 13 * h + 5},
      {6, 1, 5 * d + 4 + 9 * h + 5},
      {10, 1, 4 * h + 5},
      {8, 1, 7 * h + 5},
      {12, 1, static_cast<int>(h * 13.5) + 5},
      {13, 1, 9 * h + 4 + 5},
      {15, 1, 6 * h + 5},
      {17, 1, 8 * h + 5},
      {18, 1, 9 * h + 5},
      {26, 1, 6 * h + 5},
      {27, 1, 12 * h + 5},
      {99, 1, 5 * h + 5},
  };
  for (const Case& c : cases) {
    SetSymbolType(c.type, c.exchange);
    EXPECT_EQ(m_child.CalcPreferredHeight(&dc), c.expected) << "type " << c.type;
  }
  // The level count of extended attribute 8; a text that is no number counts as missing.
  SetSymbolType(1, 1);
  // The number after "V1=" replaces the five levels, so "V1=3" takes two digit rows off the
  // height, while "V1=x" falls back to 5.
  for (const auto& [text, levels] : {std::pair<const char*, int>{"V1=3", 3}, {"V1=x", 5}}) {
    m_pane.m_pKey->SetExtAttrText(8, text);
    EXPECT_EQ(m_child.CalcPreferredHeight(&dc), levels * d + (1 + 9 + 1) * h + 5) << text;
  }
  m_pane.m_pKey->SetExtAttrText(8, "");
  // Sub-type 1 changes the rule for type 15 from the 6 rows in the table above to 13. The level
  // text is cleared first so that it has no part in the result.
  m_pane.m_pKey->SetSubType(1);
  SetSymbolType(15);
  EXPECT_EQ(m_child.CalcPreferredHeight(&dc), 13 * h + 5);
  m_pane.m_bHasKey = FALSE;
  // Without a key no rows are counted and just the constant 5 remains.
  EXPECT_EQ(m_child.CalcPreferredHeight(&dc), 5);
}

TEST_F(TickChildWndTest, LayoutWidthsAndHeights) {
  m_child.SetParentPane(&m_pane);
  ASSERT_TRUE(m_child.CreateChild(&m_pane, 0));
  CClientDC dc(&m_child);
  // The widths are counted in three units: a for one full-width character, t for a time and w for
  // the wider of two bracketed number forms.
  const int a = m_child.CalcTextWidth(&dc, 0, "國", FALSE);
  const int t = m_child.CalcTextWidth(&dc, 1, "00:00:00", FALSE);
  const int w = std::max(m_child.CalcTextWidth(&dc, 1, "(000000)", FALSE),
                         m_child.CalcTextWidth(&dc, 1, "(0000.0)", FALSE));
  ASSERT_GT(a, 0);
  // An empty text measures 0 when there is a pane and a DC, unlike the fallback of 10 without
  // them.
  EXPECT_EQ(m_child.CalcTextWidth(&dc, 0, "", FALSE), 0);

  struct Case {
    int type;
    int textWidth;
    int tableWidth;
  };
  // Type 1 takes the wider of two layouts. With a = 12, t = 48 and w = 50 these are 240 and 272,
  // so the text width is 274 and the table width 25 * 12 + 18 = 318.
  const Case cases[] = {
      {1, std::max(12 * a + 2 * t, 6 * a + 4 * w) + 2, 25 * a + 18},
      {2, 11 * a + 2 * t + 2, 21 * a + 18},
      {3, 12 * a + 2 * t + 2, 19 * a + 18},
      {11, 11 * a + 2 * t + 2, 16 * a + 18},
      {17, 12 * a + 2 * t + 2, 18 * a + 18},
      {30, 12 * a + 2 * t + 2, 12 * a + 18},
  };
  for (const Case& c : cases) {
    SetSymbolType(c.type);
    EXPECT_EQ(m_child.CalcQuoteTextWidth(&dc), c.textWidth) << "type " << c.type;
    EXPECT_EQ(m_child.CalcQuoteTableWidth(&dc), c.tableWidth) << "type " << c.type;
  }
  m_pane.m_bHasKey = FALSE;
  // Without a key both widths equal those of type 30 above, the narrowest table in the list.
  EXPECT_EQ(m_child.CalcQuoteTableWidth(&dc), 12 * a + 18);
  EXPECT_EQ(m_child.CalcQuoteTextWidth(&dc), 12 * a + 2 * t + 2);
  EXPECT_EQ(m_child.CalcQuoteTitleHeight(&dc),
            m_child.CalcTextHeight(&dc, FALSE, FALSE, TRUE) +
                2 * m_child.CalcTextHeight(&dc, TRUE, TRUE, TRUE) + 2);
  // The rectangle is 7 wide, and half of it is rounded down to 3.
  EXPECT_EQ(CTickChildWnd::CalcHalfWidth(CRect(3, 0, 10, 5)), 3);
  EXPECT_EQ(CTickChildWnd::ScaleRowHeight(25), 27);
}

TEST_F(TickChildWndTest, PageTypeOneShowsTheNoDataNoticeForAnUnresolvedSubchart) {
  m_child.SetParentPane(&m_pane);
  ASSERT_TRUE(m_child.CreateChild(&m_pane, 6));  // class 7
  m_child.MoveWindow(0, 0, 200, 40);
  m_pane.m_settings.SetPageType(1);
  m_pane.m_settings.SetSubchart(7);
  // Data is allowed while the sub-chart the pane resolves is the child's own class, here 7.
  // Changing it to 3 below is what brings up the notice.
  m_pane.m_nResolved = 7;
  EXPECT_TRUE(m_child.IsDataAllowed());

  m_pane.m_nResolved = 3;
  EXPECT_FALSE(m_child.IsDataAllowed());
  win::CDrawRecorder rec;
  rec.Listen(&m_child.GetSurface());
  // UpdateWindow paints at once instead of waiting for the message loop, so the records are
  // complete before listening stops.
  m_child.Invalidate();
  m_child.UpdateWindow();
  rec.StopListening();
  const auto texts = rec.Find("DrawText");
  ASSERT_FALSE(texts.empty());
  const std::string expected = win::LoadStringText(62907);
  const std::string name = win::LoadStringText(39057);
  // The expected text is the notice with its "%s" replaced by the name string; the + 2 skips the
  // two characters of the placeholder.
  EXPECT_EQ(texts.back().text, expected.substr(0, expected.find("%s")) + name +
                                   expected.substr(expected.find("%s") + 2));
  EXPECT_EQ(texts.back().colour, Slot(21));

  // Sub-charts 39 and 40 show the system notice while system pages are not edited.
  m_pane.m_settings.SetSubchart(39);
  // The earlier paint's records are dropped, or its texts could satisfy the check for a non-empty
  // result even if this paint drew none.
  rec.Clear();
  rec.Listen(&m_child.GetSurface());
  m_child.Invalidate();
  m_child.UpdateWindow();
  rec.StopListening();
  ASSERT_FALSE(rec.Find("DrawText").empty());
  EXPECT_EQ(rec.Find("DrawText").back().text, win::LoadStringText(40144));

  // Other page types always allow data.
  m_pane.m_settings.SetPageType(4);
  EXPECT_TRUE(m_child.IsDataAllowed());
  CClientDC dc(&m_child);
  // FALSE tells the caller that no notice was drawn, so the normal drawing may go on.
  EXPECT_FALSE(m_child.DrawNoDataNotice(&dc));
}

// The link under the end-of-day notice is the program's link label: made once as child 1139,
// placed below the centre line with the text's width, drawn in the scheme's link colour on the
// notice's background, and gone when the notice no longer shows it.
TEST_F(TickChildWndTest, TheEndOfDayLinkIsALinkLabelBelowTheCentreLine) {
  CLinkChild child;
  child.SetParentPane(&m_pane);
  ASSERT_TRUE(child.CreateChild(&m_pane, 0));
  child.MoveWindow(0, 0, 300, 100);
  CRect client;
  child.GetClientRect(&client);
  CClientDC dc(&child);
  CFont* font = m_pane.m_settings.GetFont(0) ? m_pane.m_settings.GetFont(0)->GetFont() : nullptr;
  // The text is measured in the font the label is expected to use. If the settings have no font,
  // the DC keeps its own.
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const std::string text = win::LoadStringText(64635);
  const int width = dc.GetTextExtent(text).cx;
  child.ShowLinkLabel(&dc, client, 20);
  auto* label = dynamic_cast<CLinkLabel*>(child.GetLinkLabel());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetDlgCtrlID(), 1139);
  EXPECT_TRUE(label->IsClickable());
  EXPECT_EQ(label->GetText(), text);
  EXPECT_EQ(label->GetFont(), font);
  CRect place;
  label->GetWindowRect(&place);
  // GetWindowRect answers in screen coordinates, while the expected place is in the child's client
  // area.
  child.ScreenToClient(&place);
  // The client area is 300 by 100, so its centre line is at 50 and the label runs from 60 to 70. A
  // text 100 wide would reach from 100 to 200.
  EXPECT_EQ(place, CRect((300 - width) / 2, 60, (300 - width) / 2 + width, 70));

  win::CDrawRecorder rec;
  rec.Listen(&label->GetSurface());
  label->Invalidate();
  label->UpdateWindow();
  rec.StopListening();
  const auto fills = rec.Find("FillSolidRect");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front().colour, Slot(20));
  const auto texts = rec.Find("DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, text);
  EXPECT_EQ(texts[0].colour, Slot(550));

  child.ShowLinkLabel(&dc, client, 20);
  EXPECT_EQ(child.GetLinkLabel(), label) << "made once";
  child.DestroyLinkLabel();
  EXPECT_EQ(child.GetLinkLabel(), nullptr);
  // The font belongs to the settings, so the DC gets its former one back before it goes away.
  if (old) dc.SelectObject(old);
  child.DestroyWindow();
}

}  // namespace
