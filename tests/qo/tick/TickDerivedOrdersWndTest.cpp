// The derived-orders window: its columns by symbol type, cell colours against the reference and
// the limits, the gap and centring of the table, the notices that redraw it, and its keys.
#include "qo/tick/TickDerivedOrdersWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickModeData.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;
using tick_test::TickWindowTest;

constexpr int kDoNone = FIELD_NO_VALUE;

TEST(TickDerivedOrdersRulesTest, ColumnsOnlyForTypeSix) {
  EXPECT_EQ(CTickDerivedOrdersWnd::GetMode(6), 1);
  for (int type : {1, 2, 3, 7, 16}) EXPECT_EQ(CTickDerivedOrdersWnd::GetMode(type), 0) << type;
  const int fields[] = {194, 193, 195, 196, 0};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(CTickDerivedOrdersWnd::ColumnField(1, c), fields[c]) << c;
    EXPECT_EQ(CTickDerivedOrdersWnd::ColumnField(0, c), 0) << c;
  }
}

TEST(TickDerivedOrdersRulesTest, CellColoursAgainstReferenceAndLimits) {
  struct Case {
    const char* name;
    int field, value, reference;
    int text, back;
  } cases[] = {
      {"above", 193, 5100, 5000, 28, 20},
      {"below", 195, 4900, 5000, 29, 20},
      {"equal", 193, 5000, 5000, 27, 20},
      {"upper limit", 193, 5500, 5000, 347, 31},
      {"lower limit", 195, 4500, 5000, 348, 33},
      {"zero", 193, 0, 5000, 27, 20},
      {"missing", 195, kDoNone, 5000, 27, 20},
      // Without a reference no limit mark either.
      {"no reference", 193, 5500, 0, 27, 20},
      {"volume", 194, 5500, 5000, 27, 20},
      {"volume below", 196, 10, 5000, 27, 20},
  };
  for (const Case& c : cases) {
    const auto slots =
        CTickDerivedOrdersWnd::CellColorSlots(c.field, c.value, c.reference, 5500, 4500);
    EXPECT_EQ(slots.text, c.text) << c.name;
    EXPECT_EQ(slots.back, c.back) << c.name;
  }
}

TEST(TickDerivedOrdersRulesTest, GapClampedAndTableCentred) {
  const int widths[4] = {40, 50, 50, 40};  // 180 in all, three gaps
  struct Case {
    int width, gap, shift;
  } cases[] = {
      {180, 10, 0},  // no room: the gap never drops below 10
      {100, 10, 0},  // narrower than the columns
      {210, 10, 0},  // exactly full
      {270, 30, 0},  // the rest shared, nothing left to centre
      {271, 30, 0},  // one pixel left: d = 1 / 2 = 0
      {400, 70, 5},  // wide: the gap stops at 70 and the table is centred
      {600, 70, 105},
  };
  for (const Case& c : cases) {
    const auto g = CTickDerivedOrdersWnd::ColumnGapFor(c.width, widths, 4);
    EXPECT_EQ(g.gap, c.gap) << c.width;
    EXPECT_EQ(g.shift, c.shift) << c.width;
  }
  EXPECT_EQ(CTickDerivedOrdersWnd::ColumnGapFor(400, widths, 0).gap, 0);
}

class TickDerivedOrdersWndTest : public ChildWndFixture<CTickDerivedOrdersWnd> {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_pKey = std::make_unique<CStockKey>("TXSPRD.TF", 6, 0);
    const std::vector<std::pair<int, int>> fields = {{6, 5000},  {10, 5500},  {11, 4500},
                                                     {13, 0},    {128, 1},    {193, 5500},
                                                     {194, 120}, {195, 4900}, {196, 85}};
    for (const auto& [field, value] : fields) m_pane.m_pKey->SetField(field, value);
  }
  void Create(int cx = 400, int cy = 120) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->Activate(TRUE);
  }
  static std::vector<win::DrawRecord> Texts(const std::vector<win::DrawRecord>& recs) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : recs)
      if (r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) out.push_back(r);
    return out;
  }
  bool Dirty() {
    CRect rc;
    return m_wnd->GetUpdateRect(&rc) != FALSE;
  }
};

TEST_F(TickDerivedOrdersWndTest, CreatedByClassNameWithItsHiddenBar) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickDerivedOrdersWnd");
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<CTickDerivedOrdersWnd*>(obj.get()), nullptr);
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_NE(m_wnd->GetScrollBar(), nullptr);
  EXPECT_EQ(m_wnd->GetScrollBar()->GetDlgCtrlID(), 7610);
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
  EXPECT_TRUE(m_wnd->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(TickDerivedOrdersWndTest, HeaderAndValueRowInColumnOrderAndColours) {
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetModeValue(), 1);
  EXPECT_EQ(m_wnd->GetColumnCount(), 4);
  const auto texts = Texts(Paint());
  // Header row then the value row, left to right: bid volume, bid price, ask price, ask volume.
  std::vector<std::string> headers, values;
  for (UINT id = 39132; id <= 39135; ++id) headers.push_back(win::LoadStringText(id));
  int reference = 0, value = 0;
  for (int f : {194, 193, 195, 196}) {
    std::string text;
    m_wnd->GetCellText(f, &reference, &value, &text);
    values.push_back(text);
  }
  // The prices in the symbol's decimals, like every price of the key.
  EXPECT_EQ(values[1], "55.00");
  EXPECT_EQ(values[0], "120");
  std::vector<const win::DrawRecord*> h, v;
  for (const auto& s : headers) h.push_back(FindText(texts, s));
  for (const auto& s : values) v.push_back(FindText(texts, s));
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(h[i], nullptr) << headers[i];
    ASSERT_NE(v[i], nullptr) << values[i];
    EXPECT_LT(h[i]->rc.top, v[i]->rc.top) << i;
    // Every value sits right-aligned under its header.
    EXPECT_EQ(h[i]->rc.right, v[i]->rc.right) << i;
    EXPECT_EQ(h[i]->colour, Slot(92)) << i;
    if (i > 0) {
      EXPECT_LT(h[i - 1]->rc.right, h[i]->rc.left) << i;
    }
  }
  // The bid price is the limit up: its own background and text; the ask price is below the
  // reference; the volumes are flat.
  EXPECT_EQ(v[1]->colour, Slot(347));
  EXPECT_EQ(v[2]->colour, Slot(29));
  EXPECT_EQ(v[0]->colour, Slot(27));
  EXPECT_EQ(v[3]->colour, Slot(27));
  const auto recs = Paint();
  const auto* limit = FindText(recs, "55.00");
  ASSERT_NE(limit, nullptr);
  EXPECT_TRUE(std::any_of(recs.begin(), recs.end(), [&](const auto& r) {
    return r.op == "FillSolidRect" && r.rc == limit->rc && r.colour == Slot(31);
  }));
}

TEST_F(TickDerivedOrdersWndTest, MissingValuesShowDashesAndOtherTypesAnEmptyTable) {
  m_pane.m_pKey->SetField(195, kDoNone);
  m_pane.m_pKey->SetField(193, 0);
  ASSERT_NO_FATAL_FAILURE(Create());
  auto texts = Texts(Paint());
  const int dashes = static_cast<int>(
      std::count_if(texts.begin(), texts.end(), [](const auto& r) { return r.text == "--"; }));
  EXPECT_EQ(dashes, 2);
  for (const auto& r : texts)
    if (r.text == "--") EXPECT_EQ(r.colour, Slot(27));

  m_pane.m_pKey->SetSymbolType(1);
  m_wnd->Activate(TRUE);
  EXPECT_EQ(m_wnd->GetColumnCount(), 0);
  EXPECT_TRUE(Texts(Paint()).empty());
  // Without a key only the background.
  m_pane.m_bHasKey = FALSE;
  EXPECT_TRUE(Texts(Paint()).empty());
}

TEST_F(TickDerivedOrdersWndTest, NarrowAndWideWindows) {
  ASSERT_NO_FATAL_FAILURE(Create(600, 120));
  auto texts = Texts(Paint());
  std::vector<const win::DrawRecord*> h;
  for (UINT id = 39132; id <= 39135; ++id) h.push_back(FindText(texts, win::LoadStringText(id)));
  for (auto* r : h) ASSERT_NE(r, nullptr);
  const int* w = m_wnd->GetColumnWidths();
  // Wide: the gap stops at 70 and the table is centred between the sides.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(h[i]->rc.right - w[i] - h[i - 1]->rc.right, 70) << i;
  const int leftSpace = h[0]->rc.right - w[0] - 1;
  const int rightSpace = 599 - h[3]->rc.right;
  EXPECT_LE(std::abs(leftSpace - rightSpace), 1);

  // Narrow: the gap stays 10, cells starting right of the table are left out, and a cell too
  // narrow for one character and the ellipsis shows the too-narrow text.
  m_wnd->MoveWindow(0, 0, 60, 120);
  texts = Texts(Paint());
  for (const auto& r : texts) EXPECT_LE(r.rc.left, 59) << r.text;
  EXPECT_LT(texts.size(), 8u);
  m_wnd->MoveWindow(0, 0, 12, 120);
  texts = Texts(Paint());
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, win::LoadStringText(39113));
}

// A cell passing the table's right side keeps its texts at the cell's right, cut at the table:
// the value stays under its header, not pushed in to the table's side.
TEST_F(TickDerivedOrdersWndTest, ACutCellKeepsItsTextsAtTheCellsRight) {
  m_pane.m_pKey->SetField(193, 1234567);  // 12345.67, wider than its header
  ASSERT_NO_FATAL_FAILURE(Create(600, 120));
  const int* w = m_wnd->GetColumnWidths();
  const int cellRight = 1 + w[0] + 10 + w[1];
  m_wnd->MoveWindow(0, 0, cellRight - 1, 120);  // the table ends 2 pixels inside the second cell
  const auto texts = Texts(Paint());
  CClientDC dc(m_wnd.get());
  auto extent = [&](CFontRef* font, const std::string& text) {
    CFont* old = dc.SelectObject(font->GetFont());
    const int cx = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return cx;
  };
  CTickModeData* mode = m_wnd->GetModeData();
  ASSERT_NE(mode, nullptr);
  struct Cut {
    std::string text;
    CFontRef* font;
  } cuts[] = {{win::LoadStringText(39133), mode->GetFont(0)},
              {"12345.67", mode->GetSmallerFont(1)}};
  for (const Cut& c : cuts) {
    const auto* r = FindText(texts, c.text);
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_EQ(r->rc.right, cellRight - 2) << c.text;
    EXPECT_EQ(r->rc.left, cellRight - extent(c.font, c.text)) << c.text;
    EXPECT_EQ(r->flags & DT_RIGHT, 0u) << c.text;
  }
}

TEST_F(TickDerivedOrdersWndTest, OnlyItsSymbolsQuoteNoticesRedraw) {
  ASSERT_NO_FATAL_FAILURE(Create());
  auto quote = [](const char* id) {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, id, sizeof rec.szID - 1);
    return rec;
  };
  const auto other = quote("2330.TW");
  const auto own = quote("txsprd.tf");
  m_wnd->UpdateWindow();
  m_wnd->OnMVDataNotify(4, &other, FALSE);
  EXPECT_FALSE(Dirty());
  m_wnd->OnMVDataNotify(11, &own, FALSE);
  EXPECT_FALSE(Dirty());
  m_wnd->OnMVDataNotify(4, &own, TRUE);
  EXPECT_TRUE(Dirty());

  // A wider value widens its column on the next notice.
  m_wnd->UpdateWindow();
  const int before = m_wnd->GetColumnWidths()[0];
  m_pane.m_pKey->SetField(194, 123456789);
  m_wnd->OnMVDataNotify(5, &own, TRUE);
  EXPECT_GT(m_wnd->GetColumnWidths()[0], before);

  // While the page defers repaints the pane is asked instead.
  m_wnd->UpdateWindow();
  m_pane.m_nSplit = 1;
  m_pane.m_nState = 0;
  m_wnd->OnMVDataNotify(6, &own, TRUE);
  EXPECT_EQ(m_pane.m_nState, 1);
  EXPECT_FALSE(Dirty());

  // Without a key every notice redraws.
  m_pane.m_nSplit = 0;
  m_pane.m_bHasKey = FALSE;
  m_wnd->OnMVDataNotify(11, nullptr, FALSE);
  EXPECT_TRUE(Dirty());
}

TEST_F(TickDerivedOrdersWndTest, KeysAndPrintingLeaveTheOneRowInPlace) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto before = Texts(Paint());
  for (UINT key : {VK_NEXT, VK_DOWN, VK_PRIOR, VK_UP, UINT('A')})
    m_wnd->SendMessage(WM_KEYDOWN, key, 0);
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
  EXPECT_EQ(m_wnd->GetScrollBar()->GetScrollPos(), 0);
  const auto after = Texts(Paint());
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].rc, after[i].rc);

  // Printing draws the same table into the printer's DC.
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 120));
  m_wnd->FillBackground(&dc, 1);
  EXPECT_NE(FindText(rec.Records(), "55.00"), nullptr);
}

}  // namespace
