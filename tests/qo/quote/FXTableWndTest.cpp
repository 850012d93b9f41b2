// The foreign-exchange table on the simulated market: its currencies' keys and cross rates, a
// symbol the hub does not know, scrolling in a small window and back, and the keys released
// while its view is hidden.

#include "qo/quote/FXTableWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/Print.h"
#include "win/Surface.h"

namespace {

// The table with the currencies a test gives instead of a menu group.
class CFXTestTable : public CFXTableWnd {
 public:
  void LoadConfig(std::vector<std::string>& names, std::vector<std::string>& flags) const override {
    names = m_names;
    flags = m_flags;
  }
  std::vector<std::string> m_names;
  std::vector<std::string> m_flags;
};

const std::vector<std::string> kFive = {"USDTWD.TW", "JPYTWD.TW", "EURTWD.TW", "HKDTWD.TW",
                                        "CNYTWD.TW"};

class FXTableWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_base = PrepareSimMarket(1);
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_notify.GetSafeHwnd()));
    ASSERT_TRUE(m_hub.Start("fxtable"));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 1200, 800, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    if (m_table && m_table->GetSafeHwnd()) m_table->DestroyWindow();
    m_table.reset();
    m_parent.DestroyWindow();
    m_hub.Stop();
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    UiTest::TearDown();
  }
  void Create(const std::vector<std::string>& names, int cx, int cy) {
    m_table = std::make_unique<CFXTestTable>();
    m_table->m_names = names;
    m_table->m_flags.assign(names.size(), "f");
    ASSERT_TRUE(m_table->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_parent,
                                CFXTableViewWnd::kTableId));
    m_table->SendMessage(WM_SIZE, 0, MAKELPARAM(cx, cy));
  }
  double Cell(int row, int col) {
    std::string text;
    m_table->GetMatrix()->GetCell(row, col, text);
    return text == "--" ? -1 : std::atof(text.c_str());
  }

  std::filesystem::path m_base;
  CRecordingWnd m_notify{"engine"};
  CScratchHub m_hub;
  CRecordingWnd m_parent{"view"};
  std::unique_ptr<CFXTestTable> m_table;
};

TEST_F(FXTableWndTest, TheCurrenciesGiveCrossRatesAgainstTheBase) {
  ASSERT_NO_FATAL_FAILURE(Create({"USDTWD.TW", "JPYTWD.TW"}, 900, 400));
  EXPECT_EQ(m_table->GetSymbolCount(), 2);
  ASSERT_EQ(m_table->GetKeys().size(), 2u);
  ASSERT_NE(m_table->GetMatrix(), nullptr);
  EXPECT_EQ(m_table->GetMatrix()->GetSize(), 3);
  const double usd = Cell(1, 0);
  const double jpy = Cell(2, 0);
  // The dollars a unit costs, near the market's levels; the base row holds the reciprocals.
  EXPECT_NEAR(usd, 32.1, 3.0);
  EXPECT_NEAR(jpy, 0.215, 0.03);
  EXPECT_NEAR(Cell(0, 1), 1 / usd, 0.0002);
  // One dollar in yen, and back.
  EXPECT_NEAR(Cell(1, 2), usd / jpy, 0.01 * usd / jpy);
  EXPECT_NEAR(Cell(2, 1), jpy / usd, 0.0002);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Cell(i, i), 1.0);
  // The column width is the digit font's ten zeros.
  EXPECT_GT(m_table->GetColumnWidth(), 0);
}

TEST_F(FXTableWndTest, ASymbolTheHubDoesNotKnowIsSkipped) {
  ASSERT_NO_FATAL_FAILURE(Create({"USDTWD.TW", "NOSUCH.TW", "JPYTWD.TW"}, 900, 400));
  EXPECT_EQ(m_table->GetSymbolCount(), 3);
  EXPECT_EQ(m_table->GetKeys().size(), 2u);
  // No currencies: the base alone.
  ASSERT_NO_FATAL_FAILURE(Create({}, 900, 400));
  EXPECT_EQ(m_table->GetSymbolCount(), 0);
  EXPECT_EQ(m_table->GetMatrix()->GetSize(), 1);
}

TEST_F(FXTableWndTest, ASmallWindowScrollsAndAnEnlargedOneGoesBackToTheStart) {
  ASSERT_NO_FATAL_FAILURE(Create(kFive, 260, 120));
  ASSERT_TRUE(fxtable::VerticalNeed(m_table->GetMetrics()).needed);
  ASSERT_TRUE(fxtable::HorizontalNeed(m_table->GetMetrics()).needed);
  // The bottom bar lies flat, the right one upright.
  EXPECT_TRUE(m_table->GetVScroll().IsVertical());
  EXPECT_FALSE(m_table->GetHScroll().IsVertical());
  m_table->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(m_table->GetFirstRow(), 1);
  // Codes 0 and 1 leave the columns; 7 moves one column on.
  m_table->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
  EXPECT_EQ(m_table->GetFirstCol(), 0);
  m_table->SendMessage(WM_HSCROLL, MAKEWPARAM(7, 0), 0);
  EXPECT_EQ(m_table->GetFirstCol(), 1);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(m_table->GetVScroll().GetScrollInfo(&info, SIF_ALL));
  EXPECT_EQ(info.nMax, 5);
  EXPECT_GE(info.nPage, 1u);
  m_table->MoveWindow(0, 0, 1100, 700);
  EXPECT_EQ(m_table->GetFirstRow(), 0);
  EXPECT_EQ(m_table->GetFirstCol(), 0);
}

TEST_F(FXTableWndTest, AHiddenViewHoldsNoKeys) {
  ASSERT_NO_FATAL_FAILURE(Create({"USDTWD.TW", "JPYTWD.TW"}, 900, 400));
  m_table->OnShowView(FALSE);
  EXPECT_TRUE(m_table->GetKeys().empty());
  m_table->OnShowView(TRUE);
  EXPECT_EQ(m_table->GetKeys().size(), 2u);
  EXPECT_FALSE(m_table->IsReloadPending());
}

TEST_F(FXTableWndTest, AQuoteNoticeRecomputesItsSymbolsRowAndColumnOnlyForTrades) {
  ASSERT_NO_FATAL_FAILURE(Create({"USDTWD.TW", "JPYTWD.TW"}, 900, 400));
  struct Case {
    const char* what;
    int type;
    const char* id;
    std::vector<int16_t> fields;  // empty: a change of every field
    bool updates;
  };
  const Case cases[] = {
      {"the trades of the symbol", MVS_SymbolTick, "USDTWD.TW", {6, 1}, true},
      {"every field, the id in other letters", MVS_SymbolTick, "usdtwd.tw", {}, true},
      {"fields without the trades", MVS_SymbolTick, "USDTWD.TW", {6, 7}, false},
      {"another symbol's trades", MVS_SymbolTick, "2330.TW", {1}, false},
      {"the symbol's new day", MVS_Sunrise, "USDTWD.TW", {}, true},
  };
  for (const Case& c : cases) {
    // Every cell back to "--": what the notice recomputes shows again, the rest stays blank.
    auto* matrix = const_cast<CFXRateMatrix*>(m_table->GetMatrix());
    matrix->ResetAll();
    NotifySymbolQuote quote{};
    std::strncpy(quote.szID, c.id, sizeof quote.szID - 1);
    quote.nCount = static_cast<int32_t>(c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) quote.anFieldID[i] = c.fields[i];
    unsigned char record[MV_NOTIFY_DATA_SIZE] = {};
    std::memcpy(record, &quote, sizeof quote);
    m_table->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(c.type),
                         reinterpret_cast<LPARAM>(record));
    // Symbol 1 is the dollar: its cells against the base, not the yen's.
    EXPECT_EQ(Cell(1, 0) > 0, c.updates) << c.what;
    EXPECT_EQ(Cell(0, 1) > 0, c.updates) << c.what;
    EXPECT_EQ(matrix->IsChanged(1, 0) != 0, c.updates) << c.what;
    EXPECT_EQ(Cell(2, 0), -1) << c.what;
    EXPECT_EQ(Cell(0, 2), -1) << c.what;
  }
}

TEST_F(FXTableWndTest, ThePrintedPageCarriesTheScrollBarsScaled) {
  ASSERT_NO_FATAL_FAILURE(Create(kFive, 260, 120));
  ASSERT_TRUE(fxtable::VerticalNeed(m_table->GetMetrics()).needed);
  win::CPrintJob job;
  ASSERT_TRUE(job.Open(DEVMODE(), TRUE));
  ASSERT_TRUE(job.StartDoc(""));
  ASSERT_TRUE(job.StartPage());
  // No orientation: the table at the page's corner, scale as the page and the window give.
  m_table->PrintTable(job.GetDC(), 0, 1, 0);
  ASSERT_TRUE(job.EndPage());
  const win::CSurface* page = job.GetLastPage();
  ASSERT_NE(page, nullptr);
  const int w = 260, h = 120, hres = page->Width(), vres = page->Height();
  const int d = std::max(1, hres / w <= vres / h ? (hres - 300) / w : (vres - 400) / h);
  const COLORREF paper = RGB(255, 255, 255);
  // Where each bar sits, scaled: drawn, not left as blank paper.
  const CRect strips[] = {{(w - 16) * d, 0, w * d, (h - 16) * d},
                          {0, (h - 16) * d, (w - 16) * d, h * d}};
  for (const CRect& strip : strips) {
    int drawn = 0, all = 0;
    for (int y = strip.top; y < strip.bottom; y += 2)
      for (int x = strip.left; x < strip.right; x += 2, ++all)
        drawn += page->GetPixel(x, y) != paper;
    EXPECT_GT(drawn, all / 4) << strip.left << "," << strip.top;
  }
}

}  // namespace
