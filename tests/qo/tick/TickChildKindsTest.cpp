// The tick pane's list, table and chart children made the way the pane makes them: by the class
// name of their kind, created, sized, given the symbol and shown; their first paint shows the
// symbol's data (or the notice of a symbol they do not serve).
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

int32_t KindsNoonOf(int ymd) {
  std::tm tm{};
  tm.tm_year = ymd / 10000 - 1900;
  tm.tm_mon = ymd / 100 % 100 - 1;
  tm.tm_mday = ymd % 100;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&tm));
}

class TickChildKindsTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    CStockKey* key = m_pane.m_pKey.get();
    key->SetDecimalPt(2);
    key->SetTradeTimes({9001330});
    key->SetOddTradeTimes({9001330});
    for (auto [field, value] : std::vector<std::pair<int, int>>{
             {FIELD_REF_PRICE, 5000}, {FIELD_UPPER_LIMIT, 5500}, {FIELD_LOWER_LIMIT, 4500},
             {FIELD_LAST_PRICE, 5100}, {FIELD_LOT_SIZE, 1000}, {FIELD_ODD_REF_PRICE, 5000},
             {FIELD_ODD_UPPER_LIMIT, 5500}, {FIELD_ODD_LOWER_LIMIT, 4500},
             {FIELD_QUOTE_DATE, KindsNoonOf(20261231)}})
      key->SetField(field, value);
    // Board-lot trades (1), the price-volume trades (54), the trial matches (49) and the odd-lot
    // trades (58), each at a price of its own.
    key->SetTickList(1, {47, 48, 49, 50, 51, 52, 53},
                     {32400, 5100, 5095, 5105, 3, 3, '1', 32401, 5110, 5105, 5115, 2, 5, '2'});
    key->SetTickList(54, {FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, {5120, 4, 5130, 6});
    key->SetTickList(49, {47, 48, 49, 50, 51}, {30600, 5140, 5135, 5145, 7});
    key->SetTickList(58, {47, 48, 49, 50, 51, 52, 53},
                     {33000, 5150, 5145, 5155, 1234, 1234, '1'});
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  // The child of a kind as the pane makes it; null (with a failure) when that fails.
  CTickChildWnd* Make(int nKind) {
    const char* name = CTickPaneWnd::GetChildClassName(nKind);
    CRuntimeClass* cls = name ? CRuntimeClass::FromName(name) : nullptr;
    EXPECT_NE(cls, nullptr) << nKind;
    if (!cls) return nullptr;
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* child = dynamic_cast<CTickChildWnd*>(object.get());
    EXPECT_NE(child, nullptr) << name;
    if (!child) return nullptr;
    object.release();
    m_wnd.reset(child);
    m_wnd->SetParentPane(&m_pane);
    EXPECT_TRUE(m_wnd->CreateChild(&m_pane, nKind - 1)) << name;
    if (!m_wnd->GetSafeHwnd()) return nullptr;
    m_wnd->MoveWindow(CRect(0, 0, 380, 260), FALSE);
    m_wnd->OnSymbolChanged();
    m_wnd->OnActivate(TRUE);
    return m_wnd.get();
  }
  static std::vector<std::string> Texts(const std::vector<win::DrawRecord>& recs) {
    std::vector<std::string> out;
    for (const auto& r : recs)
      if ((r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) || r.op == "ExtTextOut")
        out.push_back(r.text);
    return out;
  }
  static std::string Join(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += "[" + t + "]";
    return out;
  }

  std::unique_ptr<CTickChildWnd> m_wnd;
};

TEST_F(TickChildKindsTest, EachKindIsMadeByItsClassNameAndItsFirstPaintShowsItsData) {
  const std::string notApplicable = win::LoadStringText(62907);
  std::string pmsNotice = notApplicable;
  const size_t at = pmsNotice.find("%s");
  if (at != std::string::npos) pmsNotice.replace(at, 2, win::LoadStringText(39091));
  struct Kind {
    int kind;
    const char* className;
    std::vector<std::string> shown;  // texts the first paint draws
  } kinds[] = {
      {3, "CTickTSWnd", {"51.00", "51.10"}},
      {4, "CTickPVHTableWnd", {"51.20", "51.30"}},
      {5, "CTickPVHChartWnd", {"51.30"}},
      {6, "CTickRSInfoWnd", {"51.00", win::LoadStringText(39276)}},
      {21, "CTickPVHTableWnd1", {"51.20", "51.30"}},
      {41, "CTickPreMarketSimWnd", {pmsNotice}},
      {43, "CTickStockSimulate", {"51.40"}},
      {45, "CHistTickChartWnd", {"2026/12/30"}},
      {46, "COddTickChart", {win::LoadStringText(39096)}},
      {47, "CTickTSOddWnd", {"51.50"}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.className);
    EXPECT_STREQ(CTickPaneWnd::GetChildClassName(k.kind), k.className);
    CTickChildWnd* child = Make(k.kind);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetDlgCtrlID(), k.kind);
    EXPECT_EQ(child->GetParentPane(), &m_pane);
    const auto recs = tick_test::PaintRecords(*child);
    ASSERT_FALSE(recs.empty());
    const std::vector<std::string> texts = Texts(recs);
    for (const std::string& t : k.shown)
      EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t << " in " << Join(texts);
    m_wnd->DestroyWindow();
    m_wnd.reset();
  }
}

}  // namespace
