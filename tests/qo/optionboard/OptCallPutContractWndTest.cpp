// The contract window on the simulated market: the contract ids fill their side with the option
// calculation's figures (checked against our option values on the market's own numbers), a
// repeated or unknown id, the pool switched off and on, the layouts it draws and its table's
// column widths.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/optionboard/OptCallPutContractWnd.h"
#include "qo/optionboard/OptionValues.h"
#include "qoStock/OptionCalc.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

constexpr char kCallID[] = "TXO22400A7.TF";  // January 2027, ends 20 January
constexpr char kPutID[] = "TXO22400M7.TF";
// The market's day is 16 December 2026: 35 days and the half day of the expiry.
constexpr double kJanuaryYears = 35.5 / 365;

double Number(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  EXPECT_TRUE(end && *end == '\0' && end != text.c_str()) << "'" << text << "'";
  return v;
}

class ContractWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), m_engineWnd.GetSafeHwnd()));
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_wnd = std::make_unique<COptCallPutContractWnd>();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 600, 300, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(0, 0, 0, 0), &m_parent, COptCallPutContractWnd::kCtrlID));
    m_wnd->MoveWindow(0, 0, 600, 300);
    m_wnd->Initialise();
  }
  void TearDown() override {
    if (m_wnd) m_wnd->DestroyWindow();
    m_wnd.reset();
    m_resources.Unload();
    m_parent.DestroyWindow();
    StopSimEngine();
  }
  LRESULT Send(UINT msg, const char* id) {
    return m_wnd->SendMessage(msg, reinterpret_cast<WPARAM>(id), 0);
  }
  // Side 0 call, 1 put: the ten value texts of layout 1.
  std::vector<std::string> Values(int side) const {
    const auto& t = m_wnd->GetTextsThree();
    const auto first = t.begin() + (side == 0 ? 0 : 20);
    return {first, first + 10};
  }

  CRecordingWnd m_engineWnd{"engine"};
  CRecordingWnd m_parent{"board"};
  CResourceLibrary m_resources;
  std::unique_ptr<COptCallPutContractWnd> m_wnd;
};

TEST_F(ContractWndTest, ContractIdsFillTheirSideWithTheOptionFigures) {
  // Before any id every value is "--" and the labels come from the resource library.
  EXPECT_EQ(Values(0), std::vector<std::string>(10, "--"));
  EXPECT_EQ(m_wnd->GetTextsThree()[10], win::LoadStringText(39257));
  EXPECT_EQ(m_wnd->GetTextsThree()[17], win::LoadStringText(39270));
  EXPECT_FALSE(m_wnd->GetTextsThree()[17].empty());

  ASSERT_EQ(Send(QOM_CONTRACT_CALL_ID, kCallID), 1);
  CStockKey* call = m_wnd->GetCallKey();
  ASSERT_NE(call, nullptr);
  CStockKey* future = call->GetRelatedStockKey();
  ASSERT_NE(future, nullptr);

  // Our option values on the market's numbers: the future's price, the call's last price and
  // the future's daily closes (Black's model, the rate of the calculation).
  double spot = 0;
  ASSERT_TRUE(future->GetStockValue(spot));
  std::vector<QOHistData> days;
  ASSERT_GT(future->GetNewHistData(8, -1, 0, optcalc::kHistoryCloses, 0, days, 1, 1), 2);
  std::vector<double> closes;
  for (const QOHistData& d : days)
    closes.push_back(d.nClose / std::pow(10, future->GetDecimalPt()));
  double hist = 0;
  ASSERT_TRUE(optval::HistoricalVolatility(closes, 252, hist));
  const optval::OptionInputs terms{
      optval::OptionSide::Call, spot, 22400, kJanuaryYears, optcalc::kRiskFreeRate,
      optcalc::kRiskFreeRate,   hist};
  optval::OptionValue atHist;
  ASSERT_TRUE(optval::Value(terms, atHist));
  double last = 0;
  ASSERT_TRUE(call->GetStockValue(last));

  const std::vector<std::string> v = Values(0);
  EXPECT_NEAR(Number(v[3]), hist * 100, 0.005);
  EXPECT_NEAR(Number(v[5]), atHist.gamma * spot, 0.005);
  EXPECT_NEAR(Number(v[6]), atHist.price, 0.005);
  if (call->GetField(FIELD_LAST_PRICE) != FIELD_NO_VALUE) {
    double implied = 0;
    if (optval::ImpliedVolatility(terms, last, implied)) {
      EXPECT_NEAR(Number(v[2]), implied * 100, 0.005);
    }
    EXPECT_NEAR(Number(v[7]), last - Number(v[6]), 0.0051);
  }
  std::string t114, t151;
  call->GetFieldString(FIELD_BOARD_VALUE_A, t114);
  call->GetFieldString(FIELD_BOARD_VALUE_B, t151);
  EXPECT_EQ(v[8], t114);
  EXPECT_EQ(v[9], t151);
  // The call-only layout holds the same values after its labels; the put side is untouched.
  EXPECT_EQ(
      std::vector<std::string>(m_wnd->GetTextsCall().begin() + 10, m_wnd->GetTextsCall().end()), v);
  EXPECT_EQ(Values(1), std::vector<std::string>(10, "--"));

  // The same id again changes nothing; the put id fills the put side.
  EXPECT_EQ(Send(QOM_CONTRACT_CALL_ID, kCallID), 0);
  EXPECT_EQ(m_wnd->GetCallKey(), call);
  ASSERT_EQ(Send(QOM_CONTRACT_PUT_ID, kPutID), 1);
  ASSERT_NE(m_wnd->GetPutKey(), nullptr);
  EXPECT_NE(Values(1)[6], "--");
  EXPECT_EQ(std::vector<std::string>(m_wnd->GetTextsPut().begin() + 10, m_wnd->GetTextsPut().end()),
            Values(1));
}

TEST_F(ContractWndTest, UnknownIdsAndContractsWithoutUnderlying) {
  ASSERT_EQ(Send(QOM_CONTRACT_PUT_ID, kPutID), 1);
  const std::vector<std::string> before = Values(1);
  // An unknown contract keeps what the side showed; so does an empty id.
  EXPECT_EQ(Send(QOM_CONTRACT_PUT_ID, "TXO99900M7.TF"), 0);
  EXPECT_EQ(m_wnd->GetPutKey(), nullptr);
  EXPECT_EQ(Values(1), before);
  EXPECT_EQ(Send(QOM_CONTRACT_PUT_ID, nullptr), 0);
  EXPECT_EQ(Values(1), before);

  // A symbol without an underlying: no figure, but its two quote fields.
  ASSERT_EQ(Send(QOM_CONTRACT_CALL_ID, "2330.TW"), 1);
  const std::vector<std::string> v = Values(0);
  EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + 8), std::vector<std::string>(8, "--"));
  std::string t114, t151;
  m_wnd->GetCallKey()->GetFieldString(FIELD_BOARD_VALUE_A, t114);
  m_wnd->GetCallKey()->GetFieldString(FIELD_BOARD_VALUE_B, t151);
  EXPECT_EQ(v[8], t114);
  EXPECT_EQ(v[9], t151);
}

TEST_F(ContractWndTest, PoolSwitchedOffAndOnAgain) {
  ASSERT_EQ(Send(QOM_CONTRACT_CALL_ID, kCallID), 1);
  ASSERT_EQ(Send(QOM_CONTRACT_PUT_ID, kPutID), 1);
  m_wnd->SetPoolActive(false);
  EXPECT_EQ(m_wnd->GetCallKey(), nullptr);
  EXPECT_EQ(m_wnd->GetPutKey(), nullptr);
  m_wnd->SetPoolActive(true);
  ASSERT_NE(m_wnd->GetCallKey(), nullptr);
  ASSERT_NE(m_wnd->GetPutKey(), nullptr);
  EXPECT_TRUE(m_wnd->GetCallKey()->IsMyID(kCallID));
  EXPECT_TRUE(m_wnd->GetPutKey()->IsMyID(kPutID));
  EXPECT_NE(Values(0)[6], "--");
  // Reloading reads both again and keeps them.
  m_wnd->SendMessage(QOM_RELOAD_DATA, 0, 0);
  EXPECT_TRUE(m_wnd->GetCallKey()->IsMyID(kCallID));
  EXPECT_NE(Values(1)[6], "--");
}

// An information notice of the option kinds (14, 15) recomputes the shown sides, and none
// while the window is hidden.
TEST_F(ContractWndTest, OptionInfoNoticesRecomputeOnlyWhileShown) {
  ASSERT_EQ(Send(QOM_CONTRACT_CALL_ID, kCallID), 1);
  CStockKey* call = m_wnd->GetCallKey();
  ASSERT_NE(call, nullptr);
  std::string now;
  for (short kind : {short{14}, short{15}}) {
    SCOPED_TRACE(kind);
    const int32_t old = call->GetField(FIELD_BOARD_VALUE_A);
    call->SetField(FIELD_BOARD_VALUE_A, old == FIELD_NO_VALUE ? 7 : old + 1);
    call->GetFieldString(FIELD_BOARD_VALUE_A, now);
    const std::string shown = Values(0)[8];
    ASSERT_NE(now, shown);
    short record[64] = {kind};
    m_wnd->ShowWindow(SW_HIDE);
    m_wnd->SendMessage(WM_MV_NOTIFY, MVS_InfoDataChange, reinterpret_cast<LPARAM>(record));
    EXPECT_EQ(Values(0)[8], shown) << "hidden: nothing";
    m_wnd->ShowWindow(SW_SHOW);
    m_wnd->SendMessage(WM_MV_NOTIFY, MVS_InfoDataChange, reinterpret_cast<LPARAM>(record));
    EXPECT_EQ(Values(0)[8], now);
    EXPECT_EQ(m_wnd->GetTextsCall()[18], now);
    EXPECT_EQ(Values(1), std::vector<std::string>(10, "--")) << "no put contract";
  }
}

// The texts one drawing painted, left to right and top to bottom.
std::vector<win::DrawRecord> Painted(COptCallPutContractWnd& wnd) {
  win::CDrawRecorder rec;
  CDC dc;
  EXPECT_TRUE(dc.CreateRecordingDC(&rec, 600, 300));
  wnd.DrawInto(&dc);
  std::vector<win::DrawRecord> out;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (!(r.flags & DT_CALCRECT)) out.push_back(r);
  return out;
}

TEST_F(ContractWndTest, LayoutsDrawTheirColumns) {
  ASSERT_EQ(Send(QOM_CONTRACT_CALL_ID, kCallID), 1);
  ASSERT_EQ(Send(QOM_CONTRACT_PUT_ID, kPutID), 1);
  const std::string label0 = win::LoadStringText(39257);
  const std::string callTheory = Values(0)[6], putTheory = Values(1)[6];
  ASSERT_NE(callTheory, putTheory);
  auto leftOf = [](const std::vector<win::DrawRecord>& rs, const std::string& text) {
    for (const win::DrawRecord& r : rs)
      if (r.text == text) return r.rc.left;
    return -1;
  };
  // Three columns: call values, labels, put values.
  std::vector<win::DrawRecord> three = Painted(*m_wnd);
  ASSERT_EQ(three.size(), 30u);
  EXPECT_LT(leftOf(three, callTheory), leftOf(three, label0));
  EXPECT_LT(leftOf(three, label0), leftOf(three, putTheory));
  // Calls only: labels left, call values right, the put values not drawn.
  m_wnd->SetLayout(COptCallPutContractWnd::kLayoutCall);
  std::vector<win::DrawRecord> calls = Painted(*m_wnd);
  ASSERT_EQ(calls.size(), 20u);
  EXPECT_EQ(leftOf(calls, label0), 0);
  EXPECT_GT(leftOf(calls, callTheory), 0);
  EXPECT_EQ(leftOf(calls, putTheory), -1);
  m_wnd->SetLayout(COptCallPutContractWnd::kLayoutPut);
  std::vector<win::DrawRecord> puts = Painted(*m_wnd);
  EXPECT_EQ(leftOf(puts, callTheory), -1);
  EXPECT_GT(leftOf(puts, putTheory), 0);
  // The board's fonts replace the window's own: labels in the first, values in the second.
  CFont label, value;
  label.CreateFont(14, 7, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  value.CreateFont(16, 8, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Courier");
  m_wnd->SetFonts(&label, &value);
  m_wnd->SetFonts(nullptr, &label);  // no label font: nothing changes
  for (const win::DrawRecord& r : Painted(*m_wnd))
    EXPECT_EQ(r.face, r.text == label0 ? "Arial" : r.text == putTheory ? "Courier" : r.face);
}

TEST(ContractTableTest, TheLabelColumnKeepsItsWidthAndGivesUpTheExcess) {
  CFont font;  // test font: a narrow character 6 wide, "國" 12
  font.CreateFont(12, 6, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  std::vector<CFont*> fonts(3, &font);
  // Column by column: values "1234.56" (7 narrow), labels of 4 wide characters, values.
  std::vector<std::string> texts(30, "1234.56");
  for (int r = 10; r < 20; ++r) texts[static_cast<size_t>(r)] = "買價波動";
  const struct {
    int width;
    int label;  // the label column's width
    int value;  // each value column's
  } cases[] = {
      // natural widths: values 7*6 + 12 = 54, labels 4*12 + 12 = 60; 168 in all
      {400, 60, 170},  // room: the values share the rest
      {160, 52, 54},   // 8 too wide: the label gives up 8 (4 a column, twice)
      {150, 42, 54},   // 18 too wide: 18 / 2 * 2
      {100, 36, 32},   // not below three "國"
      {30, 36, 0},     // no room left for the values
  };
  for (const auto& c : cases) {
    COptContractTextTable table;
    table.SetSize(10, 3);
    table.SetBaseFonts(&font, &font);
    table.SetFonts(&fonts, TRUE);
    table.SetTexts(texts);
    table.SetColors(nullptr, FALSE);
    table.SetFormats(nullptr, FALSE);
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    table.Draw(&dc, CRect(0, 0, c.width, 300));
    const std::vector<CRect>& cells = table.GetCellBoxes();
    ASSERT_EQ(cells.size(), 3u) << c.width;
    EXPECT_EQ(cells[1].Width(), c.label) << c.width;
    EXPECT_EQ(cells[0].Width(), c.value) << c.width;
    EXPECT_EQ(cells[2].Width(), c.value) << c.width;
    EXPECT_EQ(cells[1].left, cells[0].right) << c.width;
  }
}

}  // namespace
