// The report windows' shared helpers: header codes, tag stripping, page texts, the colour set
// handed to rows and cells, and the column menu of a grid (plain and tree headers).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cstring>

#include "KELProxy/KELProxy.h"
#include "KELProxy/ReportRecords.h"
#include "qo/alert/TextGridBox.h"
#include "qo/quote/LabelValueBox.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportLayout.h"
#include "qo/trade/ReportWndHelper.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "qoTrade/OrderHelper.h"
#include "qoTrade/ReportOrders.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// The lookup needs the exact text: "F022" gives 1, while a lower-case "f022", an empty string and
// the unlisted "F023" all give 0, the answer for no known header.
TEST(ReportWndHelperTextTest, HeaderCodesTagsAndPageTexts) {
  struct Kind {
    const char* text;
    int code;
  } kinds[] = {{"F022", 1}, {"F030", 2}, {"F031", 3}, {"F040", 4},
               {"Q011", 5}, {"F023", 0}, {"", 0},     {"f022", 0}};
  for (const Kind& k : kinds) EXPECT_EQ(GetTDFHeaderKind(k.text), k.code) << k.text;

  EXPECT_EQ(StripTagText("<b>1</b>"), "1");
  EXPECT_EQ(StripTagText("<x>12"), "12");
  EXPECT_EQ(StripTagText("7"), "7") << "no markup";
  // The cut runs through the first > wherever it stands, so text in front of a tag goes too:
  // "3<br>" leaves nothing, whereas "<x>12" keeps its 12.
  EXPECT_EQ(StripTagText("3<br>"), "") << "everything through the first > goes";

  // The page count is max / page + 1, so 25 rows at 10 a page give 3. The current page rounds up:
  // position 10 is page 2, and 15, the last full screen (25 - 10), already counts as page 3. A
  // page size of 0 must give "1/1" and not a division by zero.
  struct Page {
    int pos, page, max;
    const char* want;
  } pages[] = {{0, 0, 25, "1/1"},
               {0, 10, 25, "1/3"},
               {10, 10, 25, "2/3"},
               {15, 10, 25, "3/3"},
               {0, 10, 9, "1/1"}};
  for (const Page& p : pages)
    EXPECT_EQ(FormatPageText(p.pos, p.page, p.max), p.want) << p.pos << " " << p.page;
}

// A report row on an empty order that hands every item colour back as it came, so what a test sees
// change comes from the shared colour table. It holds one palette item and one plain item, to run
// the helper over both kinds.
class CPaletteRow : public CAuthMatchReportRec {
 public:
  explicit CPaletteRow(ReportColorTablePtr table) : CAuthMatchReportRec(COrder(), nullptr, table) {
    // Item 0 has to stay the palette kind: the colour test casts it back with dynamic_cast and
    // uses the result without a null check.
    AddItem(new CAuthMatchReportRecordItemText("a"));
    AddItem(new CXTPReportRecordItemText("plain"));
  }
  COLORREF GetItemBackColor(CXTPReportRecordItem*, COLORREF clr) override { return clr; }
  COLORREF GetItemTextColor(CXTPReportRecordItem*, CXTPReportRow*, COLORREF clr) override {
    return clr;
  }
  COLORREF GetRowBackColor(bool) override { return 0; }
};

// Builds a real grid inside a top-level window for each test, with four visible columns numbered 0
// to 3. Each test gets a new helper too, which matters because the helper keeps a credit ratio
// between calls.
class ReportWndHelperTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The resources are loaded before any window exists and released after the windows are gone.
    // The ASSERT wrapper stops the setup here if loading fails, since a fatal failure inside a
    // called function does not end its caller.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(wnd.CreateTop(0, 0, 500, 300));
    ASSERT_EQ(
        grid.CreateReport(&wnd, 9706, CRect(0, 0, 400, 200), 16, 16, 0, WS_CHILD | WS_VISIBLE), 1);
    ReportColumnDef cols[4];
    // The second value is the column number and the third the string id of the caption. With 0
    // there is no caption text from the resources, so the loop below sets "C0" to "C3" by hand.
    for (int i = 0; i < 4; ++i)
      cols[i] = {RUNTIME_CLASS(CQotReportCol), i, 0, 40, -1, 1, 0, 0, 1, 1};
    ASSERT_TRUE(BuildReportColumns(&grid, cols, 4));
    for (int i = 0; i < 4; ++i) grid.GetColumns()->GetAt(i)->SetCaption("C" + std::to_string(i));
    // Kept in the fixture because the tree header test passes the same definitions to
    // SetupTreeReportHeader.
    std::copy(cols, cols + 4, columns);
  }
  void TearDown() override {
    // The grid is a child of wnd, so it goes first, while its parent is still alive.
    grid.DestroyWindow();
    wnd.DestroyWindow();
    resources.Unload();
  }
  bool Visible(int i) { return grid.GetColumns()->GetAt(i)->IsVisible() != FALSE; }

  CResourceLibrary resources;
  CRecordingWnd wnd{"report"};
  CAuthMatchReportCtrl grid;
  CReportWndHelper helper;
  ReportColumnDef columns[4];
};

TEST_F(ReportWndHelperTest, TheColumnMenuTogglesListedColumnsAndReportsAChange) {
  // Answers the popup menu in place of a user: Push queues the command to return, and Requests
  // records the menus that were shown.
  win::CModalScript script;
  const std::set<int> leftOut{3};
  // Starts at -1, a value the helper does not report here, so that both 0 and 1 prove it was
  // written.
  LRESULT result = -1;
  grid.GetColumns()->GetAt(1)->SetVisible(FALSE);

  script.Push(499);  // one listed column hidden: show them all
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(Visible(0) && Visible(1) && Visible(2));
  ASSERT_EQ(script.Requests().size(), 1u);
  const std::vector<win::ModalMenuItem>& items = script.Requests()[0].items;
  std::vector<UINT> ids;
  // Separators become 1 so that the whole menu compares as one list. A column's command is 500
  // plus its number (column 2 is 502), 499 switches all listed columns, and 498 is the closing
  // item.
  for (const auto& it : items) ids.push_back(it.separator ? 1 : it.id);
  EXPECT_EQ(ids, (std::vector<UINT>{499, 1, 500, 501, 502, 1, 498})) << "column 3 left out";
  EXPECT_FALSE(items[0].checked);
  EXPECT_FALSE(items[3].checked) << "column 1 was hidden";
  EXPECT_EQ(items[2].text, "C0");
  EXPECT_EQ(items[0].text, win::LoadStringText(50001));

  script.Push(499);  // all listed shown: hide them all, the left-out one stays
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_FALSE(Visible(0) || Visible(1) || Visible(2));
  EXPECT_TRUE(Visible(3));
  EXPECT_TRUE(script.Requests()[1].items[0].checked);

  // Builds on the step before: column 2 was just hidden, so choosing 502 flips it back to visible,
  // while columns 0 and 1 stay hidden for the last check.
  script.Push(502);
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_TRUE(Visible(2));
  EXPECT_EQ(result, 1);

  script.Push(0);  // dismissed: nothing, result 0
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Visible(2));
  script.Push(498);
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_EQ(result, 1) << "the closing item still fits the columns";
  EXPECT_TRUE(Visible(2) && !Visible(0));
}

TEST_F(ReportWndHelperTest, ATreeHeaderGivesTheMenuItsJoinedCaptions) {
  // Each entry points to its parent in the same array, so the array must outlive the call that
  // reads it. Entries 100 and 101 are groups, and 0 to 3 are the columns below them. The root has
  // caption 0 and adds no text.
  const TreeReportGroupDef groups[] = {
      {{RUNTIME_CLASS(CQotReportCol), 100, 0, 0, -1, 1, 0, 0, 1, 0}, nullptr},
      {{RUNTIME_CLASS(CQotReportCol), 101, 50001, 0, -1, 1, 0, 0, 1, 0}, &groups[0]},
      {{RUNTIME_CLASS(CQotReportCol), 0, 50002, 0, -1, 1, 0, 0, 1, 0}, &groups[1]},
      {{RUNTIME_CLASS(CQotReportCol), 1, 50003, 0, -1, 1, 0, 0, 1, 0}, &groups[1]},
      {{RUNTIME_CLASS(CQotReportCol), 2, 50002, 0, -1, 1, 0, 0, 1, 0}, &groups[0]},
      {{RUNTIME_CLASS(CQotReportCol), 3, 50003, 0, -1, 1, 0, 0, 1, 0}, &groups[0]},
  };
  ASSERT_TRUE(SetupTreeReportHeader(&grid, groups, 6, columns, 4));
  win::CModalScript script;
  script.Push(0);
  LRESULT result = -1;
  helper.ShowColumnMenu(nullptr, &result, &grid, {});
  ASSERT_EQ(script.Requests().size(), 1u);
  const auto& items = script.Requests()[0].items;
  ASSERT_GE(items.size(), 4u);
  // Items 0 and 1 are the show-all entry and a separator, so column 0 is item 2. Its caption joins
  // group 101 (50001) and its own 50002. Column 2 hangs straight under the root, so item 4 shows
  // 50002 alone.
  EXPECT_EQ(items[2].text, win::LoadStringText(50001) + win::LoadStringText(50002));
  EXPECT_EQ(items[4].text, win::LoadStringText(50002));
}

TEST_F(ReportWndHelperTest, ColourSetReachesRowsAndPaletteCellsAndPageTextFollowsTheGrid) {
  // The test keeps its own share of the row's table, so it can read the style there after the
  // helper has applied a different table object.
  auto own = std::make_shared<CReportColorTable>();
  auto* row = new CPaletteRow(own);
  grid.AddRecord(row);
  grid.AddRecord(new CXTPReportRecord);  // not a report row: left alone
  CReportColorTable frame;
  frame.SetStyle(0);
  helper.ApplyColorTable(&grid, frame);
  EXPECT_EQ(own->GetStyle(), 0);
  EXPECT_EQ(dynamic_cast<CAuthMatchReportRecordItemText*>(row->GetItem(0))->GetPaletteIndex(), 0);
  frame.SetStyle(1);
  helper.ApplyColorTable(&grid, frame);
  EXPECT_EQ(dynamic_cast<CAuthMatchReportRecordItemText*>(row->GetItem(0))->GetPaletteIndex(), 1);

  EXPECT_EQ(helper.FormatPageText(&grid), "1/1") << "no scroll bar";
  for (int i = 0; i < 60; ++i) grid.AddRecord(new CXTPReportRecord);
  // Records become rows when the grid is populated, so the scroll bar and the page size are read
  // after this call.
  grid.Populate();
  ASSERT_TRUE(grid.IsVScrollShown());
  const int page = grid.GetPageRowCount();
  // The grid holds 2 + 60 = 62 records, so the last row index is 61. With 10 rows a page, for
  // example, that makes 61 / 10 + 1 = 7 pages.
  const int pages = 61 / page + 1;
  EXPECT_EQ(helper.FormatPageText(&grid), "1/" + std::to_string(pages));
  grid.SetTopRow(page);
  EXPECT_EQ(helper.FormatPageText(&grid), "2/" + std::to_string(pages));

  EXPECT_TRUE(helper.IsFutureFinShown(&wnd)) << "outside a main frame";
  CReportFontSetting fonts;
  // Font sizes differ between machines, so only the sign is checked; the empty text is the one
  // width with a fixed value, 0.
  EXPECT_GT(helper.GetTextLineHeight(&wnd, fonts), 0);
  EXPECT_EQ(helper.GetTextWidth(&wnd, "", fonts.GetTextFont()), 0);
  EXPECT_GT(helper.GetTextWidth(&wnd, "1234", fonts.GetTextFont()), 0);
}

TEST(ReportWndHelperSummaryTest, NetRuleOneTurnsTheLastTwoFiguresOfEachSide) {
  CAuthMatchSummary s;
  s.m_b1 = 1000, s.m_b2 = 52000, s.m_b3 = -52074, s.m_b4 = 2, s.m_b5 = 74, s.m_b6 = 1200;
  s.m_s1 = 500, s.m_s2 = 26500, s.m_s3 = 26400, s.m_s4 = 1, s.m_s5 = 100, s.m_s6 = 1200;
  std::vector<std::string> buy, sell;
  // Each call works on a copy because the function may write turned signs back into the summary it
  // is given.
  CAuthMatchSummary plain = s;
  ASSERT_TRUE(CReportWndHelper::FormatMatchSummaryByRule(&plain, 0, &buy, &sell));
  // The texts come out in the order 4, 1, 5, 2, 6, 3 of the fields, so the last two entries are
  // m_b6 and m_b3, the two that rule 1 negates.
  EXPECT_EQ(buy, (std::vector<std::string>{"2", "1000", "74", "52000", "1200", "-52074"}));
  EXPECT_EQ(sell, (std::vector<std::string>{"1", "500", "100", "26500", "1200", "26400"}));
  CAuthMatchSummary turned = s;
  ASSERT_TRUE(CReportWndHelper::FormatMatchSummaryByRule(&turned, 1, &buy, &sell));
  EXPECT_EQ(buy[4], "-1200");
  EXPECT_EQ(buy[5], "52074");
  EXPECT_EQ(sell[5], "-26400");
  EXPECT_EQ(turned.m_b6, -1200) << "written back, so the colours follow the shown sign";
  EXPECT_FALSE(CReportWndHelper::FormatMatchSummaryByRule(nullptr, 0, &buy, &sell));
  // Under the login service's rule (none here: 0).
  CAuthMatchSummary viaLogin = s;
  // The sell list may be null when the caller wants the buy side alone; a null summary, as above,
  // makes the call return false.
  ASSERT_TRUE(CReportWndHelper::FormatMatchSummary(&viaLogin, &buy, nullptr));
  EXPECT_EQ(buy[4], "1200");
}

// Makes one credit record. The record is zeroed first, so copying at most size - 1 characters
// leaves the symbol terminated even when it is too long.
KEL_F023_REC Credit(const char* symbol, int qty, int kind, double amount, double collateral) {
  KEL_F023_REC r{};
  std::strncpy(r.szSymbol, symbol, sizeof(r.szSymbol) - 1);
  r.nQty = qty;
  r.nKind = kind;
  r.dAmount = amount;
  r.dCollateral = collateral;
  r.nDate = 20270102;
  return r;
}

TEST_F(ReportWndHelperTest, CreditRatioKeepsItsValueWhenNothingIsOwedAndTheBoxSaysDashes) {
  COrderHelper orders;
  EXPECT_EQ(helper.UpdateCreditRatio(&orders, nullptr), 0) << "no credit records";
  // Without quotes the market values are 0: deposits and collateral over financing.
  const KEL_F023_REC mixed[] = {Credit("9999", 1000, 5, 40000, 0),
                                Credit("9998", 1000, 6, 30000, 10000)};
  ASSERT_TRUE(orders.SetRecordCreditTDF(mixed, 2, sizeof(KEL_F023_REC)));
  EXPECT_DOUBLE_EQ(helper.UpdateCreditRatio(&orders, nullptr), 1.0);
  // Drops the first batch, so the total owed is the single zero amount below. The ratio cannot be
  // worked out from that, and the 1.0 still returned is the one the helper kept from the call
  // before.
  orders.CleanCredit();
  const KEL_F023_REC none[] = {Credit("9999", 1000, 5, 0, 0)};
  ASSERT_TRUE(orders.SetRecordCreditTDF(none, 1, sizeof(KEL_F023_REC)));
  EXPECT_DOUBLE_EQ(helper.UpdateCreditRatio(&orders, nullptr), 1.0) << "a zero total keeps it";

  // No credit summary yet (category -1): the figures are dashes, the state empty.
  CLabelValueBox box;
  KELParamQueryTDF query{};
  std::strcpy(query.szServer, "KGI");
  std::strcpy(query.szAccount, "9801234");
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 400, 60);
  CBitmap* old = dc.SelectObject(&bmp);
  CReportFontSetting fonts;
  helper.DrawCreditSummary(&dc, nullptr, &box, &orders, CRect(0, 0, 400, 60), &query, nullptr,
                           RGB(0, 0, 255), fonts);
  ASSERT_EQ(box.GetTexts().size(), 8u);
  EXPECT_EQ(box.GetTexts()[0], "KGI - 9801234");
  EXPECT_EQ(box.GetTexts()[1], "0 (0)");
  EXPECT_EQ(box.GetTexts()[2], "--");
  EXPECT_EQ(box.GetTexts()[5], "");
  EXPECT_EQ(box.GetTexts()[7], "--");
  // The colour handed to DrawCreditSummary turns up on cell 3.
  EXPECT_EQ(box.GetColors()[3], RGB(0, 0, 255));
  EXPECT_FALSE(box.GetCellRect(0).IsRectEmpty()) << "drawn";
  // Puts the first bitmap back before bmp is destroyed, because GDI does not delete a bitmap that
  // is still selected into a DC.
  dc.SelectObject(old);
}

// A layout whose summary colours tell the id and the flag they were asked with.
class CColourLayout : public CReportLayout {
 public:
  using CReportLayout::CReportLayout;
  // The overrides other than GetSummaryColor do no work and return empty values or success, so no
  // saved layout or column setup affects the test.
  void SaveLayout() override {}
  std::string GetTitle() override { return ""; }
  void ApplyColors(ReportColorTablePtr) override {}
  COLORREF GetSummaryColor(int nId, ReportColorTablePtr, int nFlag) override {
    // RGB keeps one byte for each part, so 50000 is taken off first: id 50011 becomes red 11,
    // where the full id would be cut to 91. Green carries the flag.
    return RGB(nId - 50000, nFlag, 0);
  }
  std::vector<std::string> GetColumnKeys() override { return {}; }
  bool SetupColumns() override { return true; }
  bool FillRows(COrderHelper*, CStockkeyPoolMgr*, ReportColorTablePtr) override { return true; }
};

TEST_F(ReportWndHelperTest, TheMatchBoxTakesItsColumnColoursFromTheLayout) {
  CReportFontSetting fonts;
  CColourLayout layout(grid, fonts);
  COrderHelper orders;  // no fills: every figure 0
  CTextGridBox box;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 300, 60);
  CBitmap* old = dc.SelectObject(&bmp);
  helper.DrawMatchSummary(&dc, &layout, &box, &orders, CRect(0, 0, 300, 60), nullptr, fonts);
  ASSERT_EQ(box.GetColumnCount(), 6);
  EXPECT_EQ(box.GetTexts(), std::vector<std::string>(6, "0"));
  EXPECT_EQ(box.GetSecondTexts(), std::vector<std::string>(6, "0"));
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(box.GetColors()[static_cast<std::size_t>(i)], RGB(11 + i, 1, 0)) << i;
  // Six columns share 300 pixels, 50 each, and the 60 pixels of height split into bands of 20, so
  // row 1 runs from 20 to 40.
  EXPECT_EQ(box.GetCellRect(1, 0), CRect(0, 20, 50, 40));
  // A new box is used here because the first is already filled; without a DC the helper returns
  // before it sets any text.
  CTextGridBox untouched;
  helper.DrawMatchSummary(nullptr, &layout, &untouched, &orders, CRect(0, 0, 300, 60), nullptr,
                          fonts);
  EXPECT_TRUE(untouched.GetTexts().empty()) << "no DC: nothing";
  dc.SelectObject(old);
}

}  // namespace
