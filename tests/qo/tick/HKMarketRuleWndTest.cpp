// The Hong Kong market-rule window: the two titled tables of a Hong Kong stock, the value
// colours against the reference price, the side code's words, and the notice for other symbols.
#include "qo/tick/HKMarketRuleWnd.h"

#include <gtest/gtest.h>

#include <string>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/TickHKWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;

// Cells are drawn with ExtTextOut, headings and the notice with DrawText.
const win::DrawRecord* HkrFindText(const std::vector<win::DrawRecord>& recs,
                                   const std::string& text) {
  for (const auto& r : recs)
    if ((r.op == "ExtTextOut" || (r.op == "DrawText" && !(r.flags & DT_CALCRECT))) &&
        r.text == text)
      return &r;
  return nullptr;
}

size_t HkrCount(const std::vector<win::DrawRecord>& recs, const std::string& text) {
  size_t n = 0;
  for (const auto& r : recs)
    if (r.op == "ExtTextOut" && r.text == text) ++n;
  return n;
}

TEST(HKMarketRuleRulesTest, TitlesSideCodesAndValueColours) {
  EXPECT_EQ(CHKMarketRuleWnd::TitleIdOf(529), 64592u);
  EXPECT_EQ(CHKMarketRuleWnd::TitleIdOf(524), 64600u);
  EXPECT_EQ(CHKMarketRuleWnd::TitleIdOf(47), 0u);
  EXPECT_EQ(CHKMarketRuleWnd::SideCodeText('B'), win::LoadStringText(64605));
  EXPECT_EQ(CHKMarketRuleWnd::SideCodeText('N'), win::LoadStringText(64604));
  EXPECT_EQ(CHKMarketRuleWnd::SideCodeText('S'), win::LoadStringText(64606));
  EXPECT_EQ(CHKMarketRuleWnd::SideCodeText('X'), "--");
  struct Case {
    int field, value, reference, slot;
  } cases[] = {
      {520, 3900, 3800, 28}, {529, 3700, 3800, 29}, {531, 3800, 3800, 27},  // a rule price
      {521, 0, 3800, 27},    {522, FIELD_NO_VALUE, 3800, 27},
      {78, 5, 0, 28},        {79, -5, 0, 29},         {79, 0, 0, 27},
      {524, 3900, 3800, 27},  // not a price rule
  };
  for (const Case& c : cases)
    EXPECT_EQ(CHKMarketRuleWnd::ValueSlot(c.field, c.value, c.reference), c.slot)
        << c.field << " " << c.value;
  // The tick pane makes it as child class 44.
  CTickPaneWnd pane;
  EXPECT_EQ(pane.GetChildClass(44), RUNTIME_CLASS(CHKMarketRuleWnd));
}

class HKMarketRuleWndTest : public ChildWndFixture<CHKMarketRuleWnd> {
 protected:
  void UseHongKongSymbol(int nType) {
    m_pane.m_pKey = std::make_unique<CStockKey>("0700.HK", nType, 0);
    m_pane.m_pKey->SetExchID(7);
    m_pane.m_pKey->SetDecimalPt(1);
  }
  void Create() {
    ASSERT_TRUE(MakeChild(400, 260));
    m_wnd->OnActivate(TRUE);
  }
};

TEST_F(HKMarketRuleWndTest, StockShowsBothTablesWithRuleColours) {
  UseHongKongSymbol(16);
  CStockKey* key = Key();
  key->SetField(FIELD_REF_PRICE, 3800);
  key->SetField(529, 3800);  // equal to the reference
  key->SetField(520, 3990);  // above it
  key->SetField(522, 3610);  // below it
  key->SetField(521, 0);     // none
  key->SetField(526, 'X');
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  const auto texts = Texts(recs);
  EXPECT_TRUE(Has(texts, win::LoadStringText(64590)));
  EXPECT_TRUE(Has(texts, win::LoadStringText(64591)));
  EXPECT_FALSE(Has(texts, win::LoadStringText(64589)));
  std::string text;
  key->GetFieldString(529, text);
  const win::DrawRecord* equal = HkrFindText(recs, text);
  ASSERT_NE(equal, nullptr);
  EXPECT_EQ(equal->colour, Slot(27));
  key->GetFieldString(520, text);
  const win::DrawRecord* above = HkrFindText(recs, text);
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(above->colour, Slot(28));
  key->GetFieldString(522, text);
  const win::DrawRecord* below = HkrFindText(recs, text);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->colour, Slot(29));
  // The unknown side letter and the missing rule price both show "--".
  EXPECT_GE(HkrCount(recs, "--"), 2u);
  EXPECT_NE(HkrFindText(recs, win::LoadStringText(64603)), nullptr);
  // Heading 1 above table 1, heading 2 below table 1's three rows.
  const win::DrawRecord* h1 = FindText(recs, win::LoadStringText(64590));
  const win::DrawRecord* h2 = FindText(recs, win::LoadStringText(64591));
  ASSERT_TRUE(h1 && h2);
  EXPECT_LT(h1->rc.bottom, equal->rc.top);
  EXPECT_GT(h2->rc.top, equal->rc.bottom);
  EXPECT_GT(above->rc.top, h2->rc.bottom);
}

// The values a feed serves: prices in the symbol's decimals, the auction's times of day, the
// cooling minutes and the trigger count as the numbers they are (no lot size scales them) and
// the side code's word.
TEST_F(HKMarketRuleWndTest, ServedRulesShowAsPricesTimesCountsAndWords) {
  UseHongKongSymbol(16);
  CStockKey* key = Key();
  key->SetField(FIELD_REF_PRICE, 4800);
  key->SetField(FIELD_LOT_SIZE, 100);
  key->SetField(FIELD_HK_VCM_REF_PRICE, 4812);
  key->SetField(FIELD_HK_VCM_UPPER, 5292);
  key->SetField(FIELD_HK_CAS_START, 16 * 3600);
  key->SetField(FIELD_HK_CAS_END, 16 * 3600 + 10 * 60);
  key->SetField(FIELD_HK_VCM_COOLING_MINUTES, 5);
  key->SetField(FIELD_HK_VCM_TRIGGERS, 2);
  key->SetField(FIELD_HK_VCM_SIDE, 'N');
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto recs = Paint();
  for (const std::string& text : {std::string("481.2"), std::string("529.2"),
                                  std::string("16:00:00"), std::string("16:10:00"),
                                  std::string("5"), std::string("2"), win::LoadStringText(64604)})
    EXPECT_NE(HkrFindText(recs, text), nullptr) << text;
  for (const char* text : {"4812", "500", "200"}) EXPECT_EQ(HkrFindText(recs, text), nullptr) << text;
}

TEST_F(HKMarketRuleWndTest, OtherSymbolsShowTheNotice) {
  struct Case {
    const char* name;
    int exchange, type;
  } cases[] = {{"Hong Kong index", 7, 7}, {"Taiwan stock", 1, 1}};
  for (const Case& c : cases) {
    DestroyChild();
    UseHongKongSymbol(c.type);
    Key()->SetExchID(c.exchange);
    ASSERT_NO_FATAL_FAILURE(Create());
    const auto recs = Paint();
    const win::DrawRecord* notice = FindText(recs, win::LoadStringText(64589));
    ASSERT_NE(notice, nullptr) << c.name;
    EXPECT_EQ(notice->colour, Slot(21)) << c.name;
    EXPECT_FALSE(Has(Texts(recs), win::LoadStringText(64590))) << c.name;
  }
  // No buttons of the quote table.
  EXPECT_EQ(m_wnd->GetViewButton(1), nullptr);
}

}  // namespace

namespace {

class TickHKWndTest : public tick_test::ChildWndFixture<CTickHKWnd> {};

TEST_F(TickHKWndTest, MakesTheViewOnlyWhenShownAndSaysWhenItIsMissing) {
  ASSERT_TRUE(MakeChild(300, 200));
  // Never shown: no view, and keys go nowhere.
  EXPECT_FALSE(m_wnd->IsViewCreated());
  m_wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetView(), nullptr);
  auto texts = Texts(Paint());
  EXPECT_FALSE(Has(texts, win::LoadStringText(43695)));
  // Shown: the Hong Kong module view is not part of the program, which the window says.
  m_wnd->OnActivate(TRUE);
  EXPECT_FALSE(m_wnd->IsViewCreated());
  EXPECT_EQ(m_wnd->GetView(), nullptr);
  texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, win::LoadStringText(43695)));
  m_wnd->OnActivate(FALSE);
  m_wnd->OnSelect(TRUE);
  EXPECT_EQ(m_wnd->SendMessage(1539, 0, 1), 0);
}

}  // namespace
