// The mini quote strip on the simulated market: its children and settings, the symbol of an
// order (1624) through the symbol table, the pool's notices, the chart variant, the symbol box's
// field row, and the tick child windows living in a tab container under the strip.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProductListMarket.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/FontSizes.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/MarketTag.h"
#include "qo/quicktrade/MKTabContainerWnd.h"
#include "qo/quicktrade/MKTickChartWnd.h"
#include "qo/quicktrade/MKTickQuoteWnd.h"
#include "qo/quicktrade/MKTickTSWnd.h"
#include "qo/quicktrade/MiniQuoteBridge.h"
#include "qo/quicktrade/MiniQuoteSymbols.h"
#include "qo/quicktrade/MiniTradeQuoteWnd.h"
#include "qo/quicktrade/MiniVexaChartWnd.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickKLineWnd.h"
#include "qo/tick/TickQuoteWnd.h"
#include "qo/tick/TickTSWnd.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "qoUI/QOTabCtrl.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

// A tick child that keeps the notices that reach it.
class CNoticeChild : public CTickChildWnd {
  // The container is handed runtime classes, not objects, so a class it is to hold must be
  // creatable from its CRuntimeClass. This macro and IMPLEMENT_DYNCREATE below supply that, and
  // they need a default constructor.
  DECLARE_DYNCREATE(CNoticeChild)

 public:
  // The record is kept as a bare address for comparing with null. It belongs to the sender and may
  // be gone once the notice returns, so a test must not read through it.
  struct Notice {
    int type;
    const void* record;
    BOOL current;
  };
  // The base handler is not called, so a notice is recorded here and has no other effect on this
  // child.
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override {
    notices.push_back({nType, pRecord, bCurrent});
  }
  void OnSymbolChanged() override { ++symbols; }
  std::vector<Notice> notices;
  int symbols = 0;
};
IMPLEMENT_DYNCREATE(CNoticeChild, CTickChildWnd)

// A strip whose container holds a notice child and the program's quote table and trade list,
// as the mini windows' own children will stand there.
class CPlainStrip : public CMiniTradeQuoteWnd {
 public:
  int relayouts = 0;
  // The count goes up before the real relayout runs, so a test sees how often it was asked for
  // while the strip still behaves as usual.
  void Relayout() override {
    ++relayouts;
    CMiniTradeQuoteWnd::Relayout();
  }
  // The cast is unchecked. It holds because OnCreate below puts CNoticeChild in place 0, so the
  // two must change together.
  CNoticeChild* Notices() { return static_cast<CNoticeChild*>(GetTabContainer()->GetChild(0)); }

 protected:
  // This calls the OnCreate of CMiniTradeBaseWnd and passes over the one of CMiniTradeQuoteWnd,
  // which would make its own container. The container, the symbol box and the pool registration
  // therefore all have to be made here. Returning -1 makes the window's creation fail.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CMiniTradeBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRuntimeClass* const classes[4] = {RUNTIME_CLASS(CNoticeChild), RUNTIME_CLASS(CTickQuoteWnd),
                                       RUNTIME_CLASS(CTickTSWnd), nullptr};
    // Titles pair with classes by index; the -1 goes with the null class of the empty fourth
    // place.
    const int titles[4] = {39051, 39056, 39071, -1};
    if (!CreateTabContainer(classes, titles, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)) return -1;
    if (!m_searchWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            kSearchId))
      return -1;
    // Registration comes after every step that can return -1, so a creation that fails here leaves
    // no entry in the pool's notify list.
    StockMgr()->AddNotifyWnd(this, 1);
    return 0;
  }
};

// A strip whose container holds the program's intraday chart, quote table, small K-line and
// time-and-sales windows, one per tab.
class CTickWindowsStrip : public CMiniTradeQuoteWnd {
 protected:
  // Built in the same order as CPlainStrip and for the same reason: the direct base's OnCreate is
  // skipped, so each part it would make is made here.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CMiniTradeBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRuntimeClass* const classes[4] = {RUNTIME_CLASS(CTickChartWnd), RUNTIME_CLASS(CTickQuoteWnd),
                                       RUNTIME_CLASS(CTickKWnd), RUNTIME_CLASS(CTickTSWnd)};
    const int titles[4] = {39051, 39056, 39071, 39072};
    // All four places are filled, and the third argument is 1 where CPlainStrip passes 0. The test
    // of this strip works through the container's tab control and expects four tabs in it.
    if (!CreateTabContainer(classes, titles, 1, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)) return -1;
    if (!m_searchWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                            kSearchId))
      return -1;
    StockMgr()->AddNotifyWnd(this, 1);
    return 0;
  }
};

// Each test gets a running market, a hub, fresh fonts and a visible host window, then makes its
// strip with Make, which leaves it to the fixture to destroy. Follow and KeyId are the usual pair:
// send an order's symbol to the strip, then read back which symbol it shows.
class MiniTradeQuoteWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside a helper leaves only the helper, so the wrapper is what stops SetUp
    // when the market does not start. TearDown undoes these steps in reverse, with the market
    // stopped last.
    ASSERT_NO_FATAL_FAILURE(m_market.Start());
    ASSERT_TRUE(m_hub.Start("mini_quote"));
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    // The font manager is shared between tests, so it is ended first and Init starts afresh
    // whatever ran before.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    ASSERT_TRUE(m_host.CreateTop(0, 0, 400, 300, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    // The strip goes first, while its parent window, the fonts, the hub and the market it uses are
    // all still there.
    m_strip.reset();
    if (m_host.GetSafeHwnd()) m_host.DestroyWindow();
    GetFontMgr2()->Term();
    m_hub.Stop();
    m_market.Stop();
  }
  // The returned pointer is borrowed: m_strip owns the strip until TearDown or until the next call
  // of Make, which destroys the earlier one.
  template <class Strip = CMiniTradeQuoteWnd>
  Strip* Make(int cx = 300, int cy = 120) {
    auto strip = std::make_unique<Strip>();
    Strip* made = strip.get();
    // This is EXPECT and not ASSERT because fatal assertions need a function returning void. A
    // failed creation is thus reported, but the test still goes on with the pointer.
    EXPECT_TRUE(
        strip->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_host, 5));
    m_strip = std::move(strip);
    return made;
  }
  // The order lives on this stack frame. That works because SendMessage returns only after the
  // strip has handled it; a posted message would be left with a dangling pointer. The answer is
  // the strip's own, 1 or 0 in the tests below.
  static LRESULT Follow(CWnd* strip, const char* symbol, int dealType, const char* leg2 = "") {
    COrder order;
    order.m_strSymbol = symbol;
    order.m_strLeg2Symbol = leg2;
    order.m_nDealType = dealType;
    return strip->SendMessage(QOT_QUOTE_FOLLOW, 0, reinterpret_cast<LPARAM>(&order));
  }
  static std::string KeyId(CMiniTradeQuoteWnd* strip) {
    std::string id;
    // A strip without a symbol has no key and gives an empty text, so callers can compare without
    // a null check.
    if (strip->GetStockKey()) strip->GetStockKey()->GetID(id);
    return id;
  }

  CProductListMarket m_market;
  CScratchHub m_hub;
  CRecordingWnd m_host{"mini trade panel"};
  std::unique_ptr<CWnd> m_strip;
};

TEST_F(MiniTradeQuoteWndTest, TheStripMakesItsBoxAndContainerWithItsSettings) {
  CMiniTradeQuoteWnd* strip = Make();
  CMKTabContainerWnd* box = strip->GetTabContainer();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetDlgCtrlID(), 1001);
  EXPECT_EQ(strip->GetSearchWnd().GetDlgCtrlID(), 1002);
  // The plain strip has a container but no child class in any place, which is why tests that need
  // children use a strip class of their own.
  for (int i = 0; i < kMKTabPlaces; ++i) EXPECT_EQ(box->GetChildClass(i), nullptr) << i;
  CTickModeData* mode = strip->GetModeData();
  EXPECT_EQ(mode->GetPageType(), 1);
  EXPECT_EQ(mode->GetTabAlignType(), 2);
  EXPECT_EQ(mode->GetShowInd(), 0);
  EXPECT_EQ(mode->GetShowTab(), 1);
  EXPECT_EQ(mode->GetFontSize(), StepFontSize(GetDefaultFontSize(), -1));
  EXPECT_EQ(box->GetModeData(), mode) << "the container answers with the strip's settings";
  EXPECT_EQ(box->GetPaneColorScheme(), strip->GetColorTable());
  EXPECT_FALSE(box->IsInTickPane());
  EXPECT_EQ(box->GetPaneHost(), 1);

  CRect search, container;
  strip->GetSearchWnd().GetWindowRect(&search);
  box->GetWindowRect(&container);
  // Both rectangles come in screen coordinates and are turned into the strip's own, so the margins
  // below do not depend on where the host stands.
  strip->ScreenToClient(&search);
  strip->ScreenToClient(&container);
  EXPECT_EQ(search.left, 2);
  EXPECT_EQ(search.top, 3);
  // The strip is 300 by 120, so the box leaves 2 at the left and 300 - 298 = 2 at the right, and
  // the container below ends at 119, 1 above the strip's bottom edge.
  EXPECT_EQ(search.right, 298);
  EXPECT_EQ(container.top, search.bottom) << "the container below the box";
  EXPECT_EQ(container.bottom, 119);
  // The newest registration stands last, and this strip has just been made.
  EXPECT_EQ(StockMgr()->GetNotifyWnds().back(), strip->GetSafeHwnd())
      << "the strip follows the trading pool";
  // Only the window is destroyed. The object still belongs to m_strip, so it can be asked about
  // its container afterwards.
  strip->DestroyWindow();
  EXPECT_EQ(strip->GetTabContainer(), nullptr);
  for (HWND wnd : StockMgr()->GetNotifyWnds()) EXPECT_NE(wnd, strip->GetSafeHwnd());
}

TEST_F(MiniTradeQuoteWndTest, AnOrdersSymbolIsShownOnceItResolves) {
  CMiniTradeQuoteWnd* strip = Make();
  // For the pool's notices lParam is the symbol's text itself, unlike the hub's notices, which
  // carry a record.
  EXPECT_EQ(strip->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW")),
            0)
      << "no symbol yet";
  EXPECT_EQ(strip->SendMessage(QOT_QUOTE_FOLLOW, 0, 0), 0);
  EXPECT_EQ(Follow(strip, "NOSUCH.TW", DEAL_STOCK), 0) << "the symbol table does not know it";
  EXPECT_EQ(strip->GetStockKey(), nullptr);

  EXPECT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  ASSERT_NE(strip->GetStockKey(), nullptr);
  EXPECT_EQ(KeyId(strip), "2330.TW");
  std::string symbol;
  strip->GetModeData()->GetSymbolID(symbol);
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_NE(StockMgr()->GetPoolStockKey("2330.TW"), nullptr) << "the pool names it in notices";
  EXPECT_EQ(strip->GetTabContainer()->GetStockKey(), strip->GetStockKey());

  // The key's address is remembered because comparing ids would not tell a kept key from one that
  // was built again for the same symbol.
  CStockKey* shown = strip->GetStockKey();
  EXPECT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1) << "the symbol already shown";
  EXPECT_EQ(strip->GetStockKey(), shown) << "nothing changes";

  // An option order whose underlying is not found keeps the symbol shown.
  EXPECT_EQ(Follow(strip, "2317.TW", kMiniQuoteOptionDealType), 1);
  // The answer was 1 although the symbol did not change, so 1 does not prove a switch. The same
  // 2317.TW does get shown further down under DEAL_STOCK; here the deal type sends the lookup to
  // an underlying.
  EXPECT_EQ(KeyId(strip), "2330.TW");

  // A futures spread is looked up under the combined id of its legs, which the market here
  // does not list; its first leg alone would be known.
  EXPECT_EQ(Follow(strip, "FITX00.TF", DEAL_FUT_SPREAD, "FIMTX00.TF"), 0);
  // A failed lookup answers 0 and leaves the earlier symbol in place; the strip is not emptied.
  EXPECT_EQ(KeyId(strip), "2330.TW");
  EXPECT_EQ(Follow(strip, "FITX00.TF", DEAL_FUTURE), 1);
  EXPECT_EQ(KeyId(strip), "FITX00.TF");

  EXPECT_EQ(Follow(strip, "2317.TW", DEAL_STOCK), 1);
  EXPECT_EQ(KeyId(strip), "2317.TW");
  EXPECT_EQ(StockMgr()->GetPoolStockKey("FITX00.TF"), nullptr) << "the old symbol left the pool";
}

TEST_F(MiniTradeQuoteWndTest, PoolNoticesOfTheShownSymbolReachTheChildrenAsCurrent) {
  CPlainStrip* strip = Make<CPlainStrip>(300, 200);
  CNoticeChild* child = strip->Notices();
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(strip->GetTabContainer()->SelectTab(0));
  // The size message is sent by hand so that the container deals with its children at once; the
  // child's window has to exist before the symbol is followed.
  strip->GetTabContainer()->SendMessage(WM_SIZE, 0, 0);
  ASSERT_NE(child->GetSafeHwnd(), nullptr);
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  EXPECT_GE(child->symbols, 1) << "the container told its shown child of the symbol";
  // Anything the child heard while the symbol was being set is dropped, so the count of two below
  // covers just the notices sent here.
  child->notices.clear();
  const std::string other = "2317.TW";
  EXPECT_EQ(strip->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW")),
            1);
  EXPECT_EQ(
      strip->SendMessage(WM_MV_NOTIFY, QOT_POOL_TICK, reinterpret_cast<LPARAM>(other.c_str())), 1);
  // Both notices get through, in the order sent. The strip shows 2330.TW, so the first arrives as
  // current and the one for 2317.TW does not; a foreign symbol is marked, not filtered out.
  ASSERT_EQ(child->notices.size(), 2u);
  EXPECT_EQ(child->notices[0].type, 3);
  EXPECT_TRUE(child->notices[0].current);
  EXPECT_EQ(child->notices[0].record, nullptr) << "a pool text is no engine record";
  EXPECT_FALSE(child->notices[1].current);
}

TEST_F(MiniTradeQuoteWndTest, TheProgramsTickWindowsTakeTheStripsSymbolInItsContainer) {
  CPlainStrip* strip = Make<CPlainStrip>(300, 240);
  CMKTabContainerWnd* box = strip->GetTabContainer();
  // The symbol is set before the tab is selected, the reverse of the notice test, so the quote
  // table must find the strip's symbol when it is shown later.
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  ASSERT_TRUE(box->SelectTab(1));
  box->SendMessage(WM_SIZE, 0, 0);
  auto* quote = dynamic_cast<CTickQuoteWnd*>(box->GetChild(1));
  ASSERT_NE(quote, nullptr);
  ASSERT_NE(quote->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(quote->IsWindowVisible());
  EXPECT_FALSE(box->GetChild(0)->IsWindowVisible()) << "layout 1 shows one place";
  EXPECT_EQ(quote->GetStockKey(), strip->GetStockKey());
  EXPECT_EQ(quote->GetModeData(), strip->GetModeData());
  EXPECT_EQ(quote->GetScheme(), strip->GetColorTable()) << "colours through the container";
  EXPECT_EQ(quote->GetPaneHost(), 1);

  // The table draws the strip's symbol: its last price comes from the strip's key.
  win::CDrawRecorder rec;
  // Recording starts before the repaint is asked for. UpdateWindow paints before it returns, so
  // everything drawn is in the recorder when it stops listening.
  rec.ListenAll(true);
  quote->Invalidate();
  quote->UpdateWindow();
  rec.StopListening();
  std::string price;
  strip->GetStockKey()->GetFieldString(FIELD_LAST_PRICE, price);
  // An empty price would match any record without text and let the search below succeed for
  // nothing.
  ASSERT_FALSE(price.empty());
  bool drawnPrice = false;
  for (const win::DrawRecord& r : rec.Records())
    if (r.text == price) drawnPrice = true;
  EXPECT_TRUE(drawnPrice) << price << "\n" << rec.Dump();
}

TEST_F(MiniTradeQuoteWndTest, EachTickWindowShowsTheStripsSymbolBehindItsTab) {
  CTickWindowsStrip* strip = Make<CTickWindowsStrip>(360, 300);
  CMKTabContainerWnd* box = strip->GetTabContainer();
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  ASSERT_NE(box->GetTabCtrl().GetSafeHwnd(), nullptr);
  EXPECT_EQ(box->GetTabCtrl().GetTabCount(), 4);
  for (int tab = 0; tab < 4; ++tab) {
    box->GetTabCtrl().SetCurSel(tab, FALSE);
    // The container is told of the change by hand, with the message a tab control would send its
    // parent: the control's id in the low word and the notice code in the high word.
    box->SendMessage(WM_COMMAND, MAKEWPARAM(CMKTabContainerWnd::kTabCtrlId, QOTCN_SELCHANGE), 0);
    EXPECT_EQ(box->GetCurrentTab(), tab);
    CTickChildWnd* child = box->GetChild(tab);
    ASSERT_NE(child, nullptr) << tab;
    ASSERT_NE(child->GetSafeHwnd(), nullptr) << tab;
    EXPECT_TRUE(child->IsWindowVisible()) << tab;
    // The other children may not have a window yet, as on the first round, so visibility is
    // checked only for those that do.
    for (int other = 0; other < 4; ++other)
      if (other != tab && box->GetChild(other)->GetSafeHwnd())
        EXPECT_FALSE(box->GetChild(other)->IsWindowVisible()) << tab << " " << other;
    EXPECT_EQ(child->GetStockKey(), strip->GetStockKey()) << tab;
    EXPECT_EQ(child->GetModeData(), strip->GetModeData()) << tab;
    EXPECT_NE(child->GetScheme(), nullptr) << tab;
    // It draws (through the strips' shared buffer) without a notice of missing data.
    win::CDrawRecorder rec;
    rec.ListenAll(true);
    child->Invalidate();
    child->UpdateWindow();
    rec.StopListening();
    EXPECT_FALSE(rec.Records().empty()) << tab;
    // The placeholder would be replaced in a drawn notice, so only the fixed rest can be searched
    // for. A text shorter than two characters would make substr throw.
    const std::string noData = win::LoadStringText(62907).substr(2);  // after its "%s"
    for (const win::DrawRecord& r : rec.Records())
      EXPECT_EQ(r.text.find(noData), std::string::npos) << tab << " " << r.text;
  }
  // A notice of the symbol goes to the shown window only.
  EXPECT_EQ(strip->SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW")),
            1);
}

TEST_F(MiniTradeQuoteWndTest, TheSymbolBoxDrawsTheRowAndKeepsTheWidthsOfFieldsThatDoNotFit) {
  CMiniTradeQuoteWnd* strip = Make(600, 60);
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  CMiniQuoteSearchWnd& box = strip->GetSearchWnd();
  // The box is painted first, since its widths and badge rectangle are read as that paint left
  // them.
  box.Invalidate();
  box.UpdateWindow();
  // A copy is kept to compare with the widths after the strip has been narrowed from 600 to 90.
  const std::vector<int> wide = box.GetFieldWidths();
  // The badge is the tool tip's area: one tool there, none beside it.
  std::string tag;
  CStockKey* key = strip->GetStockKey();
  const bool tagged =
      GetMarketTagText(key->GetField(FIELD_MARKET_CODE), key->GetField(FIELD_BOARD), &tag);
  // Whether there is a badge depends on the market's fields for the symbol, so the test takes the
  // answer from GetMarketTagText and holds in either case.
  EXPECT_EQ(!box.GetBadgeRect().IsRectEmpty(), tagged);
  if (tagged) {
    TOOLINFO info;
    EXPECT_EQ(box.OnToolHitTest(box.GetBadgeRect().CenterPoint(), &info), 1);
    EXPECT_EQ(info.uId, CMiniQuoteSearchWnd::kBadgeToolId);
    EXPECT_EQ(CRect(info.rect), box.GetBadgeRect());
  }
  // The point is one pixel inside the right end of the text area, away from the badge. The null
  // pointer shows that a miss needs no place to write tool data.
  EXPECT_EQ(box.OnToolHitTest(CPoint(box.GetTextRect().right - 1, 1), nullptr), -1);
  ASSERT_EQ(wide.size(), 5u);
  for (int w : wide) EXPECT_GT(w, 0);
  std::string text;
  EXPECT_NE(box.GetFieldText(FIELD_LAST_PRICE, text), FIELD_NO_VALUE);
  EXPECT_FALSE(text.empty());

  // Narrow: the fields after the first are not drawn, their widths still add up.
  strip->MoveWindow(0, 0, 90, 60, TRUE);
  win::CDrawRecorder rec;
  rec.ListenAll(true);
  box.Invalidate();
  box.UpdateWindow();
  rec.StopListening();
  // Equal widths at 90 and at 600 show that fields are measured even when there is no room to draw
  // them.
  EXPECT_EQ(box.GetFieldWidths(), wide);
  for (const win::DrawRecord& r : rec.Records()) {
    // Only the left edge is checked: a field may be cut off at the right end of the text area but
    // must not start beyond it.
    if (r.op == "DrawText") EXPECT_LE(r.rc.left, box.GetTextRect().right) << r.text;
  }
}

TEST_F(MiniTradeQuoteWndTest, TheBadgesWidthSpacesEveryFieldWhileTheNameIsShown) {
  CMiniTradeQuoteWnd* strip = Make(600, 60);
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  // The market code is set on the strip's own key so that there is a badge to measure. It has to
  // follow the order, because the strip has no key before that.
  strip->GetStockKey()->SetField(FIELD_MARKET_CODE, '2');
  CMiniQuoteSearchWnd& box = strip->GetSearchWnd();
  box.Invalidate();
  box.UpdateWindow();
  const int badge = box.GetBadgeRect().Width();
  ASSERT_GT(badge, 0);
  const std::vector<int> shown = box.GetFieldWidths();
  ASSERT_EQ(shown.size(), 5u);
  // Without the name the badge stays empty and adds nothing to the other fields.
  box.SetHiddenFields({2});
  box.Invalidate();
  box.UpdateWindow();
  EXPECT_TRUE(box.GetBadgeRect().IsRectEmpty());
  const std::vector<int> hidden = box.GetFieldWidths();
  ASSERT_EQ(hidden.size(), 4u);
  // Price, change, change in percent and volume all have text here.
  for (std::size_t i = 0; i < hidden.size(); ++i) EXPECT_EQ(shown[i + 1], hidden[i] + badge) << i;
}

TEST_F(MiniTradeQuoteWndTest, AMissingVolumeShowsADash) {
  CMiniTradeQuoteWnd* strip = Make(600, 60);
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  // The value is changed directly on the key and no notice is sent; the forced repaint below is
  // what makes the box read it.
  strip->GetStockKey()->SetField(FIELD_TOTAL_VOLUME, FIELD_NO_VALUE);
  CMiniQuoteSearchWnd& box = strip->GetSearchWnd();
  win::CDrawRecorder rec;
  rec.ListenAll(true);
  box.Invalidate();
  box.UpdateWindow();
  rec.StopListening();
  ASSERT_EQ(box.GetFieldWidths().size(), 5u);
  // The volume is the last field, and its dash still takes up room in the row.
  EXPECT_GT(box.GetFieldWidths().back(), 0);
  int dashes = 0;
  for (const win::DrawRecord& r : rec.Records())
    if (r.op == "DrawText" && r.text == "--") ++dashes;
  // At least one is enough, so a dash drawn for another field does not fail the test.
  EXPECT_GE(dashes, 1);
}

TEST_F(MiniTradeQuoteWndTest, TheChartVariantHidesTheNameAndStartsOnTheChartPage) {
  CMiniVexaChartWnd* strip = Make<CMiniVexaChartWnd>(300, 200);
  EXPECT_EQ(strip->GetModeData()->GetPageType(), 2);
  EXPECT_EQ(strip->GetModeData()->GetVolume(), 3);
  EXPECT_EQ(strip->GetSearchWnd().GetHiddenFields(), std::vector<unsigned>{2});
  CMKTabContainerWnd* box = strip->GetTabContainer();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCurrentTab(), 0);
  EXPECT_FALSE(box->IsPlaceHidden(0));
  EXPECT_FALSE(box->IsPlaceHidden(1)) << "layout 2 stacks the quote page under the chart";
  // GetTabCtrl still returns an object here; it just has no window. Code that works on the tabs
  // has to check the handle first.
  EXPECT_EQ(box->GetTabCtrl().GetSafeHwnd(), nullptr) << "no tab strip";
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  strip->GetSearchWnd().Invalidate();
  strip->GetSearchWnd().UpdateWindow();
  EXPECT_TRUE(strip->GetSearchWnd().GetBadgeRect().IsRectEmpty());
  EXPECT_EQ(strip->GetSearchWnd().OnToolHitTest(CPoint(10, 5), nullptr), -1) << "no tool tip";
  EXPECT_EQ(strip->GetSearchWnd().GetFieldWidths().size(), 4u) << "no name field";
  EXPECT_EQ(StockMgr()->GetPoolStockKey("2330.TW"), nullptr) << "the hub feeds it, not the pool";

  // The hub's notices carry the engine's records: a symbol notice of the shown symbol counts.
  std::vector<char> record(MV_NOTIFY_DATA_SIZE, 0);
  // The symbol stands at the start of the record. Copying at most one byte less than the field's
  // size into the zeroed buffer keeps the text terminated.
  std::strncpy(record.data(), "2330.TW", MV_SYMBOL_ID_SIZE - 1);
  EXPECT_EQ(strip->SendMessage(WM_MV_NOTIFY, kMiniQuoteSymbolNotice,
                               reinterpret_cast<LPARAM>(record.data())),
            1);
}

TEST_F(MiniTradeQuoteWndTest, FontCommandsRelayOutTheStripOnlyWhenTheSizeChanged) {
  CPlainStrip* strip = Make<CPlainStrip>(300, 200);
  CMKTabContainerWnd* box = strip->GetTabContainer();
  // The command goes to the container while the count is kept by the strip, so the test also
  // covers the way from one to the other.
  box->SendMessage(WM_COMMAND, ID_FONT_SIZE_LARGER, 0);
  EXPECT_EQ(strip->relayouts, 1);
  // The size is raised directly in the settings, not by command, so these steps cause no relayout.
  // The loop ends when the largest size refuses another step.
  while (strip->GetModeData()->IncreaseFontSize()) {
  }
  const int before = strip->relayouts;
  box->SendMessage(WM_COMMAND, ID_FONT_SIZE_LARGER, 0);
  EXPECT_EQ(strip->relayouts, before) << "at the largest size nothing changes";
  box->SendMessage(WM_COMMAND, ID_FONT_SIZE_RESET, 0);
  // The reset starts from the largest size, so it does change something and adds exactly one
  // relayout.
  EXPECT_EQ(strip->relayouts, before + 1);
}

TEST_F(MiniTradeQuoteWndTest, TheSymbolBoxDrawsNothingUnderAnotherParent) {
  // The host window is no strip, so the box finds neither settings nor a symbol, and its painting
  // must cope with both being null.
  CMiniQuoteSearchWnd box;
  ASSERT_TRUE(
      box.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &m_host, 9));
  EXPECT_EQ(box.GetModeData(), nullptr);
  EXPECT_EQ(box.GetStockKey(), nullptr);
  box.Invalidate();
  box.UpdateWindow();
  EXPECT_TRUE(box.GetFieldWidths().empty());
  // The box is a local object, so its window is destroyed here, while the object that handles its
  // messages still exists.
  box.DestroyWindow();
}

}  // namespace

// This test stands after the unnamed namespace has closed. The fixture is still found, because
// names from an unnamed namespace stay visible for the rest of the source.
TEST_F(MiniTradeQuoteWndTest, TheChartVariantsPagesFindTheStripThatTakesTheirOrders) {
  CMiniVexaChartWnd* strip = Make<CMiniVexaChartWnd>(300, 200);
  CMKTabContainerWnd* box = strip->GetTabContainer();
  ASSERT_NE(box, nullptr);
  auto* chart = dynamic_cast<CMiniVexaTickChartWnd*>(box->GetChild(0));
  auto* table = dynamic_cast<CMiniVexaQuoteWnd*>(box->GetChild(1));
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(table, nullptr);
  // A price double clicked in the table goes to the strip's parent, in the strip's colours.
  IMiniQuoteHost* host = miniquote::FindMiniQuoteHost(table);
  // The table's parent is the container, so the search has to climb past it to reach the strip.
  // The cast compares both sides as the same interface type.
  ASSERT_EQ(host, static_cast<IMiniQuoteHost*>(strip));
  EXPECT_EQ(host->GetMiniQuoteWnd(), strip);
  EXPECT_EQ(host->GetMiniQuoteColorTable(), strip->GetColorTable());
}

TEST_F(MiniTradeQuoteWndTest, ATradeListRightInTheStripTakesTheStripsSymbolAndSettings) {
  CMiniTradeQuoteWnd* strip = Make();
  ASSERT_EQ(Follow(strip, "2330.TW", DEAL_STOCK), 1);
  ASSERT_NE(strip->GetStockKey(), nullptr);
  CMKTickTSWnd list;
  // The list is created directly under the strip with no container between them, so it has to take
  // the key, settings and colours from its parent itself.
  ASSERT_TRUE(list.CreateChild(strip, 5));
  EXPECT_EQ(list.GetStockKey(), strip->GetStockKey());
  EXPECT_EQ(list.GetModeData(), strip->GetModeData());
  EXPECT_EQ(list.GetHostColorTable(), strip->GetColorTable());
  // Nothing drawn is checked; the repaint only has to run through with the strip's symbol and
  // settings in use.
  list.Invalidate();
  list.UpdateWindow();
  list.DestroyWindow();
}
