// The query views' dates (the pickers' range from the service's limit for the view, the order
// of the two dates, how far back and how long a query may go), the owner-drawn rows of the list
// views, the fitting of list columns, and the texts and order defaults the account views share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TradeSvcSettings.h"
#include "qo/report/ViewTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/PaintManager.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

constexpr int kViewId = 21;

// Builds a local time with seconds, milliseconds and weekday left at zero, so two calls with the
// same arguments compare equal after conversion to CTime.
SYSTEMTIME Day(int y, int m, int d, int h = 0, int min = 0) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(min);
  return st;
}

// Fixture with one account, a host window and a visible child view. SetUp goes from resources to
// service to windows, and the view gets its id before Create, so the id is already there while the
// window is being created.
class ViewDatesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside a helper only returns from that helper; the wrapper is what ends
    // SetUp here when loading fails.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, "S1")}));
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 500, WS_POPUP | WS_VISIBLE));
    view = new CTestTitleView;
    view->SetViewId(kViewId);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 780, 480), &host,
                             AFX_IDW_PANE_FIRST, nullptr));
    view->ShowWindow(SW_SHOW);
  }
  // The test clock is cleared so that a fixed time does not carry over into the next test.
  // Destroying the host takes the child view with it, while the service and the resources still
  // exist; view must not be used after that.
  void TearDown() override {
    win::ClearTestClock();
    host.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  // The service's limits of the view: months back, longest span in months (-1: none).
  void Limits(int monthsBack, int span) {
    CTradeSvcSetting* setting = settings.Get(CViewTradeService::kService);
    ViewSetting info;
    // The field is named for days but holds months: with 3 and a clock at 31 May 2024 the tests
    // expect 29 February.
    info.maxDaysBack = monthsBack;
    info.maxSpan = span;
    // This number and the address below have no part in the date checks; they are read back
    // through GetViewInfoInt3 and GetViewInfoText2.
    info.value3 = 9;
    info.url = "https://broker.example/help";
    setting->SetViewSetting(kViewId, info);
  }
  void Now(const SYSTEMTIME& st) { win::SetTestClock(win::LocalToTimePoint(st)); }
  // TRUE is the from-picker and FALSE the to-picker. Since the assertions here only leave this
  // helper, callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Dates(const SYSTEMTIME& from, const SYSTEMTIME& to) {
    ASSERT_TRUE(view->GetPicker(TRUE)->SetTime(&from));
    ASSERT_TRUE(view->GetPicker(FALSE)->SetTime(&to));
  }

  CResourceLibrary resources;
  CScopedTradeSvcSettings settings;
  CViewTradeService trade;
  CTestQotHost host;
  CTestTitleView* view = nullptr;  // deletes itself with its window
};

// Going back by months keeps the day of the month where it exists and otherwise takes the month's
// last day: 31 May less 3 months would be 31 February, so the range starts on 29 February in 2024
// and on 28 February in 2023. The start is at midnight, while the end keeps the hour and minute of
// the clock.
TEST_F(ViewDatesTest, ThePickersReachBackAsManyMonthsAsTheServiceAllowsTheView) {
  struct Case {
    const char* name;
    SYSTEMTIME now;
    int months;
    SYSTEMTIME earliest;
  };
  const Case cases[] = {
      {"a leap February", Day(2024, 5, 31, 10), 3, Day(2024, 2, 29)},
      {"a common February", Day(2023, 5, 31, 10), 3, Day(2023, 2, 28)},
      {"across a year", Day(2024, 1, 15, 8), 2, Day(2023, 11, 15)},
      {"the same day", Day(2024, 7, 9, 23, 59), 0, Day(2024, 7, 9)},
  };
  for (const Case& c : cases) {
    // Names the table row in any failure message, as all rows share the same assertions.
    SCOPED_TRACE(c.name);
    Now(c.now);
    Limits(c.months, -1);
    view->SetDateRange();
    // Both pickers get the same range, so each is checked against the same two ends.
    for (BOOL from : {TRUE, FALSE}) {
      SYSTEMTIME range[2]{};
      EXPECT_EQ(view->GetPicker(from)->GetRange(range), GDTR_MIN | GDTR_MAX);
      EXPECT_EQ(CTime(range[0]).GetTime(), CTime(c.earliest).GetTime());
      EXPECT_EQ(CTime(range[1]).GetTime(), CTime(c.now).GetTime());
    }
  }
  // The range is set again whenever a calendar drops down.
  Now(Day(2024, 8, 20, 9));
  // Only the from-picker drops down, yet the to-picker is read below: one drop-down renews the
  // range of both. The new end is the moved clock, with no direct call of SetDateRange.
  view->GetPicker(TRUE)->DropDown();
  SYSTEMTIME range[2]{};
  view->GetPicker(FALSE)->GetRange(range);
  EXPECT_EQ(CTime(range[1]).GetTime(), CTime(Day(2024, 8, 20, 9)).GetTime());
}

TEST_F(ViewDatesTest, WithoutASettingForTheViewEveryDateCheckPassesAndTheRangeStaysOpen) {
  Now(Day(2024, 5, 31, 10));
  view->SetDateRange();
  SYSTEMTIME range[2]{};
  // A result of 0 means that neither GDTR_MIN nor GDTR_MAX is set, so the picker has no bound at
  // either end.
  EXPECT_EQ(view->GetPicker(TRUE)->GetRange(range), 0u);
  // Answers each message box with OK and records it, so an unexpected box shows up in Requests()
  // instead of blocking the test.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  // More than 23 years apart, a span that would fail under practically any limit; it passes
  // because there is no entry for the view.
  ASSERT_NO_FATAL_FAILURE(Dates(Day(2001, 1, 1), Day(2024, 5, 31)));
  EXPECT_TRUE(view->CheckDateRange());
  EXPECT_TRUE(boxes.Requests().empty());
  // Without an entry the getters fall back to -1 and an empty text; once Limits has stored one,
  // they return its values even though both limits are off.
  EXPECT_EQ(view->GetViewInfoInt3(), -1);
  EXPECT_EQ(view->GetViewInfoText2(), "");
  Limits(-1, -1);  // an entry, but no limits in it
  EXPECT_TRUE(view->CheckDateRange());
  EXPECT_EQ(view->GetViewInfoInt3(), 9);
  EXPECT_EQ(view->GetViewInfoText2(), "https://broker.example/help");
}

// The span limit is counted in days, 30 to a month: 1 March to 30 April is 60 days and passes with
// a limit of 2, 1 May makes 61 and fails. The limit back goes by calendar months: 31 May less 6
// months gives 30 November, so 29 November at 23:00 is too early. The order check compares days
// only, which is why 10:00 to 9:00 on one day passes.
TEST_F(ViewDatesTest, TheDatesOfAQueryAreCheckedInOrderAgainstTheLimits) {
  Now(Day(2024, 5, 31, 10));
  Limits(6, 2);  // six months back, at most two months (60 days) long
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  struct Case {
    const char* name;
    SYSTEMTIME from, to;
    bool passes;
    std::string message;
  };
  const std::string order = win::LoadStringText(IDS_VIEW_DATE_ORDER);
  // The messages name the limit in months, as the service gives it, though the span is measured in
  // days.
  const std::string back = FormatNumberText(win::LoadStringText(IDS_VIEW_FROM_LIMIT), 6);
  const std::string span = FormatNumberText(win::LoadStringText(IDS_VIEW_SPAN_LIMIT), 2);
  const Case cases[] = {
      {"within one day, later hour first", Day(2024, 5, 20, 10), Day(2024, 5, 20, 9), true, ""},
      {"the from-date after the to-date", Day(2024, 5, 21), Day(2024, 5, 20), false, order},
      {"exactly sixty days", Day(2024, 3, 1), Day(2024, 4, 30), true, ""},
      {"a day more", Day(2024, 3, 1), Day(2024, 5, 1), false, span},
      {"further back than six months", Day(2023, 11, 29, 23), Day(2023, 12, 1), false, back},
      {"six months back to the day", Day(2023, 11, 30), Day(2023, 12, 1), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Dates(c.from, c.to));
    // The recorder keeps the boxes of all earlier rows, so each row compares with the count before
    // its own check: none more on a pass, exactly one on a failure.
    const size_t before = boxes.Requests().size();
    EXPECT_EQ(view->CheckDateRange() != FALSE, c.passes);
    if (c.passes) {
      EXPECT_EQ(boxes.Requests().size(), before);
    } else {
      ASSERT_EQ(boxes.Requests().size(), before + 1);
      EXPECT_EQ(boxes.Requests().back().text, c.message);
      // The mask removes the button bits, leaving just the icon to compare.
      EXPECT_EQ(boxes.Requests().back().flags & MB_ICONMASK, MB_ICONERROR);
    }
  }
  // The pickers still hold the last row of the table, so these two lines depend on which row comes
  // last. A date is packed as year * 10000 + month * 100 + day: 30 November 2023 gives 20231130.
  EXPECT_EQ(view->GetPickerDate(TRUE), 20231130);
  EXPECT_EQ(view->GetPickerDate(FALSE), 20231201);
}

class ViewListDrawTest : public ViewDatesTest {
 protected:
  // Column widths of 80, 60, 70 and 90 put the cell edges at 0, 80, 140, 210 and 300, from which
  // the expected rectangles follow. Row 0 has an empty last cell and row 1 has text in its first
  // two cells only; the expected record counts rely on this.
  void SetUp() override {
    ViewDatesTest::SetUp();
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                            CRect(0, 100, 500, 300), view, 1240));
    list.InsertColumn(0, "Symbol", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Side", LVCFMT_RIGHT, 60);
    list.InsertColumn(2, "Qty", LVCFMT_CENTER, 70);
    list.InsertColumn(3, "Note", LVCFMT_LEFT, 90);
    list.InsertItem(0, "2330");
    list.SetItemText(0, 1, "B");
    list.SetItemText(0, 2, "2,000");
    list.SetItemText(0, 3, "");
    list.InsertItem(1, "2317");
    list.SetItemText(1, 1, "S");
  }
  // The row drawn into a recording DC; the records of its fills and texts.
  std::vector<win::DrawRecord> Draw(int row, const std::vector<CListCellColor>& colors,
                                    BOOL perCell) {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 500, 50));
    DRAWITEMSTRUCT dis{};
    dis.itemID = static_cast<UINT>(row);
    dis.hDC = dc.m_hDC;
    // The row is 300 wide, the sum of the columns, and starts at 10, so the expected top and
    // bottom of 10 and 30 must come from this rectangle.
    dis.rcItem = CRect(0, 10, 300, 30);
    EXPECT_EQ(view->DrawListItem(&dis, &list, colors, perCell), 1);
    std::vector<win::DrawRecord> out;
    // Other recorded operations are dropped, so the indexes the tests use count fills and texts
    // alone, in drawing order.
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "FillSolidRect" || r.op == "DrawText") out.push_back(r);
    return out;
  }
  CListCtrl list;
};

// With no colour entries, columns 0 and 2 are filled and column 1 is not. Column 0 is left-aligned
// in the list but its text is centred, whereas column 1 keeps its own right alignment.
TEST_F(ViewListDrawTest, PlainRowsFillTheEvenColumnsAndSkipEmptyCells) {
  const auto r = Draw(0, {}, FALSE);
  ASSERT_EQ(r.size(), 5u);  // three texts, two of them on a fill; the empty note: nothing
  EXPECT_EQ(r[0].op, "FillSolidRect");
  EXPECT_EQ(r[0].rc, CRect(0, 10, 80, 30));
  EXPECT_EQ(r[0].colour, GetColor(18));
  EXPECT_EQ(r[1].text, "2330");
  // The text is inset by 4 on each side of the 0 to 80 cell, while the fill before it covers the
  // full width.
  EXPECT_EQ(r[1].rc, CRect(4, 10, 76, 30));
  EXPECT_EQ(r[1].colour, GetColor(19));
  EXPECT_EQ(r[1].flags & (DT_CENTER | DT_RIGHT), DT_CENTER);  // the row text format
  EXPECT_EQ(r[2].text, "B");  // an odd column: no fill, black, the column's alignment
  EXPECT_EQ(r[2].colour, RGB(0, 0, 0));
  EXPECT_EQ(r[2].flags & (DT_CENTER | DT_RIGHT), DT_RIGHT);
  EXPECT_EQ(r[3].op, "FillSolidRect");
  EXPECT_EQ(r[3].rc, CRect(140, 10, 210, 30));
  EXPECT_EQ(r[4].text, "2,000");
  EXPECT_EQ(r[4].flags & (DT_CENTER | DT_RIGHT), DT_CENTER);
  const UINT common = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS;
  for (const auto& d : r)
    if (d.op == "DrawText") {
      EXPECT_EQ(d.flags & common, common);
    }
}

// An entry holds the format, the text colour and the fill colour, in that order: {kRight, a, b}
// gives a fill in b and then text in a. Its format replaces the column's alignment, so the Side
// column, right-aligned in the list, is drawn left with format 0.
TEST_F(ViewListDrawTest, ColourEntriesGoPerColumnOrPerCell) {
  const COLORREF a = RGB(1, 1, 1), b = RGB(2, 2, 2), c = RGB(3, 3, 3);
  const std::vector<CListCellColor> perColumn = {
      {CListCellColor::kRight, a, b}, {0, b, c}, {CListCellColor::kCenter, c, a}, {0, a, a}};
  auto r = Draw(1, perColumn, FALSE);
  ASSERT_EQ(r.size(), 4u);  // row 1 has two texts, each on its own fill
  EXPECT_EQ(r[0].colour, b);
  EXPECT_EQ(r[1].colour, a);
  EXPECT_EQ(r[1].flags & (DT_CENTER | DT_RIGHT), DT_RIGHT);
  EXPECT_EQ(r[2].colour, c);
  EXPECT_EQ(r[3].colour, b);
  // DT_LEFT is zero, so this holds only when neither the centre nor the right bit is set.
  EXPECT_EQ(r[3].flags & (DT_CENTER | DT_RIGHT), DT_LEFT);
  // One entry per cell: the entries of row 1 start at 4 (8 entries over 2 rows).
  std::vector<CListCellColor> perCell(8, CListCellColor(0, a, a));
  // The index is row * columns + column, here 1 * 4 + 0; the entry after it belongs to column 1.
  // The other entries keep colour a, so a wrong index would show in the colours.
  perCell[4] = CListCellColor(0, c, b);
  perCell[5] = CListCellColor(CListCellColor::kCenter, b, c);
  r = Draw(1, perCell, TRUE);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].colour, b);
  EXPECT_EQ(r[1].colour, c);
  EXPECT_EQ(r[2].colour, c);
  EXPECT_EQ(r[3].flags & (DT_CENTER | DT_RIGHT), DT_CENTER);
  EXPECT_EQ(view->DrawListItem(nullptr, &list, {}, FALSE), 0);
}

// A column's wanted width is the wider of its header and its texts plus a fixed room, and its
// present width is the lower bound.
TEST_F(ViewListDrawTest, FittedColumnsGrowToTheirTextsAndNeverShrink) {
  list.SetColumnWidth(3, 400);  // wider than it wants: kept
  ASSERT_EQ(view->AutoSizeListColumns(&list, 1), 1);
  CClientDC dc(&list);
  // Texts must be measured in the font the view measures with, or the expected widths would
  // differ. The previous font is selected back before the DC is released.
  CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  // One and a half widths of the sample text plus 4 pixels. The value stays a double and is cut to
  // whole pixels only after the text width is added.
  const double room = 1.5 * dc.GetTextExtent("\xE5\x9C\x8B").cx + 4;
  const int symbol = static_cast<int>(dc.GetTextExtent("Symbol").cx + room);
  const int qty =
      static_cast<int>(std::max(dc.GetTextExtent("Qty").cx, dc.GetTextExtent("2,000").cx) + room);
  dc.SelectObject(old);
  EXPECT_EQ(list.GetColumnWidth(0), std::max(80, symbol));
  EXPECT_EQ(list.GetColumnWidth(2), std::max(70, qty));
  EXPECT_EQ(list.GetColumnWidth(3), 400);
  int total = 0;
  for (int i = 0; i < 4; ++i) total += list.GetColumnWidth(i);
  // The total is found under the number 1 that was passed to AutoSizeListColumns; 0 was not passed
  // and gives 0.
  EXPECT_EQ(view->GetListContentWidth(1), total);
  EXPECT_EQ(view->GetListContentWidth(0), 0);
}

// Uses no fixture or window, so it loads and unloads the string resources itself.
TEST(ViewTextsTest, CodeTextsAndTheTradeTypeFilter) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  // Indexed by the trade type code. The ids are not consecutive, so they cannot be computed from
  // the code; codes outside 0 to 11 give an empty text.
  const UINT tradeTypes[] = {37145, 38082, 37147, 37148, 37149, 37150,
                             37151, 37152, 37198, 37199, 37200, 38080};
  for (int code = 0; code < 12; ++code)
    EXPECT_EQ(GetTradeTypeCodeText(code), win::LoadStringText(tradeTypes[code])) << code;
  EXPECT_EQ(GetTradeTypeCodeText(12), "");
  EXPECT_EQ(GetTradeTypeCodeText(-1), "");
  EXPECT_EQ(GetTimeInForceText('F'), win::LoadStringText(37282));
  EXPECT_EQ(GetTimeInForceText('I'), win::LoadStringText(37283));
  EXPECT_EQ(GetTimeInForceText('R'), win::LoadStringText(37279));
  EXPECT_EQ(GetTimeInForceText('X'), "");
  EXPECT_EQ(GetPurchaseCodeText('T'), win::LoadStringText(37294));
  EXPECT_EQ(GetPurchaseCodeText('Z'), "");
  EXPECT_EQ(GetOffsetCodeText(3), win::LoadStringText(37369));
  EXPECT_EQ(GetOffsetCodeText(5), "");
  // If strings failed to load as empty texts, comparisons of two empty texts would still pass;
  // this shows that a real one was read.
  EXPECT_FALSE(win::LoadStringText(37282).empty());
  // Only the first directive is replaced; the second stays in the text as it is.
  EXPECT_EQ(FormatNumberText("up to %d months, %d", 3), "up to 3 months, %d");
  resources.Unload();
}

// Each entry carries its filter value as item data, and the list order is not the order of the
// values, so a selection must be read through GetItemData. The variant changes two of the texts
// but none of the values.
TEST_F(ViewDatesTest, TheTradeTypeFilterIsFilledSelectedAndAnnounced) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &host, 800));
  struct Case {
    BOOL futures, variant;
    std::vector<std::pair<UINT, int>> entries;
  };
  const Case cases[] = {
      {TRUE, FALSE, {{37293, 4}, {37287, 0}, {37289, 2}, {37288, 1}}},
      {FALSE, FALSE, {{37293, 7}, {37290, 5}, {37370, 10}, {37291, 6}, {37292, 8}}},
      {FALSE, TRUE, {{37293, 7}, {59595, 5}, {37370, 10}, {59596, 6}, {37292, 8}}},
  };
  for (const Case& c : cases) {
    // Forgets the messages of the previous row, so the WM_COMMAND found below must come from this
    // fill.
    host.Clear();
    FillTradeTypeCombo(&combo, c.futures, c.variant);
    ASSERT_EQ(combo.GetCount(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < combo.GetCount(); ++i) {
      std::string text;
      combo.GetLBText(i, text);
      EXPECT_EQ(text, win::LoadStringText(c.entries[static_cast<size_t>(i)].first));
      EXPECT_EQ(combo.GetItemData(i),
                static_cast<DWORD_PTR>(c.entries[static_cast<size_t>(i)].second));
    }
    EXPECT_EQ(combo.GetCurSel(), 0);
    // The notification is posted, so it reaches the host only once the queue is pumped. Setting a
    // combo's selection from code sends no CBN_SELCHANGE by itself, hence the announcement by the
    // fill.
    PumpPosted();
    const RecordedMsg* command = host.Last(WM_COMMAND);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->wParam, MAKEWPARAM(800, CBN_SELCHANGE));
  }
}

// Decimals come from the service's market when one is found and from the deal kind otherwise;
// values already set are kept.
TEST_F(ViewDatesTest, OrdersTakeTheirMarketFromTheServiceAndTheDealKindsDecimals) {
  struct Decimals {
    int deal;
    int decimals;
  };
  for (const Decimals d :
       {Decimals{DEAL_STOCK, 2}, Decimals{DEAL_FOREIGN, 2}, Decimals{DEAL_FUTURE, 4},
        Decimals{DEAL_FUT_SPREAD, 4}, Decimals{DEAL_HK, 3}}) {
    COrder order;
    order.m_nDealType = d.deal;
    order.m_nAvgPriceDecimals = 5;  // set already: kept
    SetDefaultDecimals(&order);
    EXPECT_EQ(order.m_nPriceDecimals, d.decimals) << d.deal;
    EXPECT_EQ(order.m_nAvgPriceDecimals, 5);
  }
  CTradeSvcSetting* setting = settings.Get(CViewTradeService::kService);
  CMarketInfo hk;
  hk.code = "HK";
  hk.name = "Hong Kong";
  hk.priceDecimals = 3;
  // Differs from the 3 that the deal kind gives for both counts, so an average of 4 below proves
  // that the market was used.
  hk.avgPriceDecimals = 4;
  hk.tradeType = NX_TT_FOREIGN;
  setting->SetSupportMarkets({hk});
  setting->SetExchanges({{"HKEX", "Exchange of Hong Kong"}});
  setting->SetCurrencies({{"HKD", "Hong Kong dollar"}});
  // Hong Kong orders take their market from their own exchange code, with its trade type.
  COrder order;
  order.m_strServiceID = CViewTradeService::kService;
  order.m_nDealType = DEAL_HK;
  order.m_strSymbol = "0700.HK";
  order.m_strExchange = "HK";
  order.m_strCurrency = "HKD";
  PrepareOrderMarket(&order);
  EXPECT_EQ(order.m_nPriceDecimals, 3);
  EXPECT_EQ(order.m_nAvgPriceDecimals, 4);
  EXPECT_EQ(order.m_nTradeType, NX_TT_FOREIGN);
  EXPECT_EQ(order.m_strMarketName, "Hong Kong");
  EXPECT_EQ(order.m_strCurrencyName, "Hong Kong dollar");
  order.m_strExchange = "HKEX";
  // Looks the code up in the exchange list rather than the markets, and replaces the market name
  // set before.
  MapOrderExchange(&order);
  EXPECT_EQ(order.m_strMarketName, "Exchange of Hong Kong");
  // Without its own exchange code a Hong Kong order finds no market: the deal kind's decimals.
  COrder bare = order;
  // The symbol still ends in .HK, but that does not stand in for the missing exchange code.
  bare.m_strExchange.clear();
  // -1 marks decimals as not set; the copied 3 and 4 would otherwise be kept and hide the
  // defaults.
  bare.m_nPriceDecimals = bare.m_nAvgPriceDecimals = -1;
  PrepareOrderMarket(&bare);
  EXPECT_EQ(bare.m_nPriceDecimals, 3);
  EXPECT_EQ(bare.m_nAvgPriceDecimals, 3);
  COrder other;
  other.m_strServiceID = CViewTradeService::kService;
  // No exchange is given here, and the market name expected below is the part of the symbol after
  // the dot.
  other.m_strSymbol = "2330.TW";  // no market of the service: only the defaults
  other.m_strCurrency = "TWD";
  PrepareOrderMarket(&other);
  EXPECT_EQ(other.m_nPriceDecimals, 2);
  EXPECT_EQ(other.m_strMarketName, "TW");
  EXPECT_EQ(other.m_strCurrencyName, "TWD");  // unknown currency: its code
  MapOrderExchange(&other);
  EXPECT_EQ(other.m_strMarketName, "TW");  // not listed: the exchange code itself
}

}  // namespace
