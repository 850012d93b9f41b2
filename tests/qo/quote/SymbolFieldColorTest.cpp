// The colour of one quote field of a symbol as the quote cells show it, for other modules: the
// engine's quote of the simulated market read at once, and slot 25 for a symbol it does not know.

#include <gtest/gtest.h>

#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteCellColor.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Messages.h"

namespace {

class SymbolFieldColorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // Fast enough for the price to leave its reference soon.
    m_base = PrepareSimMarket(600);
    m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_notify.GetSafeHwnd()));
    ASSERT_TRUE(m_hub.Start("fieldcolor"));
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "frame", WS_POPUP));
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_scheme.SelectStyle(0);
    m_scheme.SetFieldColorList({});
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_hub.Stop();
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    m_resources.Unload();
    UiTest::TearDown();
  }

  CResourceLibrary m_resources;
  std::filesystem::path m_base;
  CRecordingWnd m_notify{"engine"};
  CScratchHub m_hub;
  CTestMainFrameHost* m_frame = nullptr;  // deletes itself with its window
  CColorScheme m_scheme;
};

TEST_F(SymbolFieldColorTest, APriceFieldTakesItsColourAgainstTheReferenceOfTheEnginesQuote) {
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  ASSERT_TRUE(PumpUntil([&] {
    key.UpdateQuote();
    const int price = key.GetField(FIELD_LAST_PRICE);
    return price != FIELD_NO_VALUE && price != key.GetField(FIELD_REF_PRICE);
  }));
  // The installed colour set tells these apart.
  ASSERT_NE(m_scheme.GetColor(21), m_scheme.GetColor(28));
  ASSERT_NE(m_scheme.GetColor(21), m_scheme.GetColor(29));
  ASSERT_NE(m_scheme.GetColor(28), m_scheme.GetColor(29));
  // The quote may move while the colour is looked up, or stand at its reference a while: the
  // look counts when the price stood off its reference through it (the market runs meanwhile).
  bool compared = false;
  EXPECT_TRUE(PumpUntil([&] {
    key.UpdateQuote();
    const int last = key.GetField(FIELD_LAST_PRICE), ref = key.GetField(FIELD_REF_PRICE);
    const int up = key.GetField(FIELD_UPPER_LIMIT), down = key.GetField(FIELD_LOWER_LIMIT);
    const COLORREF colour = GetSymbolFieldColor(m_frame, "2330.TW", FIELD_LAST_PRICE, &m_scheme);
    key.UpdateQuote();
    if (key.GetField(FIELD_LAST_PRICE) != last || last == ref) return false;
    const int slot = last == up ? 347 : last == down ? 348 : last > ref ? 28 : 29;
    EXPECT_EQ(colour, m_scheme.GetColor(slot)) << "last " << last << ", reference " << ref;
    compared = true;
    return true;
  }));
  EXPECT_TRUE(compared);
  // The reference price is never above or below itself.
  EXPECT_EQ(GetSymbolFieldColor(m_frame, "2330.TW", FIELD_REF_PRICE, &m_scheme),
            m_scheme.GetColor(21));
}

TEST_F(SymbolFieldColorTest, ASymbolTheEngineDoesNotKnowTakesTheUnknownSymbolsColour) {
  ASSERT_NE(m_scheme.GetColor(25), m_scheme.GetColor(21));
  for (const char* symbol : {"NOSUCH.TW", ""})
    EXPECT_EQ(GetSymbolFieldColor(m_frame, symbol, FIELD_LAST_PRICE, &m_scheme),
              m_scheme.GetColor(25))
        << symbol;
  EXPECT_EQ(GetSymbolFieldColor(m_frame, "2330.TW", FIELD_LAST_PRICE, nullptr), 0u);
}

}  // namespace
