// The signal sheet's pages over the quote engine on the simulated market: the conditions a login
// grants by exchange, and the exchange filter's items and what ticking them saves.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QOVObj/QOVObj.h"
#include "qo/alert/SignalModeSheet.h"
#include "qoStock/StockKey.h"
#include "support/ResourceLibrary.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// The cast is unchecked, so T has to be the class of the control behind the id; a wrong T is
// undefined behaviour, not a null.
template <typename T = CWnd>
T* EngItem(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

class SignalSheetEngineTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    m_base = PrepareSimMarket();
    m_wnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    // The window comes before the engine, which is started with its handle.
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_wnd.GetSafeHwnd()));
    ASSERT_TRUE(CStockKey::SetExchInfo());
  }
  void TearDown() override {
    // The login's exchanges are set by a free function and not held in the fixture, so a case's
    // grant would outlast its test without this.
    QOVSetLoginInfo(QOV_INFO_EXCH, "");
    CStockKey::FreeExchInfo();
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    m_resources.Unload();
  }

  // DoModal returns only once the sheet closes, so act runs from inside the modal hook, whose IDOK
  // then ends the dialog. Callers check the saved data after Run returns.
  INT_PTR Run(CSignalModeSheet& sheet, int nPage, const std::function<void(CWnd& page)>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      // An MFC property page gets its window when first activated, so its controls cannot be
      // looked up before this.
      EXPECT_TRUE(sheet.SetActivePage(nPage));
      act(*sheet.GetPage(nPage));
      return IDOK;
    });
    return sheet.DoModal();
  }

  CResourceLibrary m_resources;
  std::filesystem::path m_base;
  CRecordingWnd m_wnd{"signal-engine"};
};

TEST_F(SignalSheetEngineTest, ConditionsOfMarketsTheLoginDoesNotGrantCannotBeSwitched) {
  // The flags are the expected enabled states: with "1,7", exchange 1 enables 1208 and 1209,
  // exchange 7 enables 1210, and 1213 stays disabled.
  struct Case {
    const char* granted;
    bool taiwan, hongKong, mainland;
  } const cases[] = {
      {"", false, false, false},
      {"1,7", true, true, false},
      {"7,8", false, true, true},   // the engine's exchange 8 (Shanghai)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.granted);
    ASSERT_TRUE(QOVSetLoginInfo(QOV_INFO_EXCH, c.granted));
    CSignalModeSheet sheet;
    CSignalModeData& data = sheet.GetWorkingData();
    data.SetConditions({{1, 0, 1, {250}, -1}});
    EXPECT_EQ(Run(sheet, 2,
                  [&](CWnd& page) {
                    EXPECT_EQ(EngItem(page, 1208)->IsWindowEnabled() != FALSE, c.taiwan);
                    EXPECT_EQ(EngItem(page, 1209)->IsWindowEnabled() != FALSE, c.taiwan);
                    EXPECT_EQ(EngItem(page, 1210)->IsWindowEnabled() != FALSE, c.hongKong);
                    EXPECT_EQ(EngItem(page, 1213)->IsWindowEnabled() != FALSE, c.mainland);
                    // The stored switch still shows; its parameter only with its switch usable.
                    EXPECT_EQ(EngItem<CButton>(page, 1208)->GetCheck(), BST_CHECKED);
                    EXPECT_EQ(EngItem(page, 1121)->IsWindowEnabled() != FALSE, c.taiwan);
                  }),
              IDOK);
    // OK must not lose a condition whose controls were disabled: without exchange 1 the switch
    // 1208 is unusable, yet the condition and its 250 come back unchanged.
    EXPECT_EQ(CSignalModeData::FormatCondition(data.GetConditions()), "1,0,1,250");
  }
}

TEST_F(SignalSheetEngineTest, ExchangeItemsSplitTaiwanAndHongKongAndSaveTheirFlags) {
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  data.SetExchID({7});
  data.SetHKSTOCK(0);
  data.SetHKFUTOPT(1);
  // The filter starts on because the first click on 1210 is meant to clear it. On this page 1210
  // is the filter's switch; on page 2 the same id is a condition's.
  data.SetFilterByExch(1);
  const std::string otc = win::LoadStringText(43201);
  EXPECT_EQ(Run(sheet, 3,
                [&](CWnd& page) {
                  auto* list = EngItem<CCheckListBox>(page, 1240);
                  int otcItem = -1, futOptItem = -1, hkStockItem = -1;
                  for (int i = 0; i < list->GetCount(); ++i) {
                    std::string text;
                    list->GetText(i, text);
                    if (text == otc) otcItem = i;
                    if (text == win::LoadStringText(43203)) futOptItem = i;
                    if (text == win::LoadStringText(43202)) hkStockItem = i;
                  }
                  // A text that was not found leaves its index at -1. The assertion then leaves
                  // only the lambda, so the sheet still closes with IDOK and the checks after Run
                  // still execute.
                  ASSERT_GE(otcItem, 0);
                  ASSERT_GE(futOptItem, 0);
                  ASSERT_GE(hkStockItem, 0);
                  EXPECT_EQ(list->GetItemData(otcItem), 1u);
                  EXPECT_EQ(list->GetItemData(futOptItem), 7u);
                  EXPECT_EQ(list->GetCheck(futOptItem), BST_CHECKED);
                  EXPECT_EQ(list->GetCheck(hkStockItem), BST_UNCHECKED);
                  // Unticking the switch unticks every item; ticking one ticks the switch.
                  EngItem<CButton>(page, 1210)->Click();
                  EXPECT_EQ(list->GetCheck(futOptItem), BST_UNCHECKED);
                  list->ClickCheck(otcItem);
                  EXPECT_EQ(EngItem<CButton>(page, 1210)->GetCheck(), BST_CHECKED);
                }),
            IDOK);
  // Clearing the switch dropped the stored 7, and the one item ticked afterwards carries 1. That
  // id alone does not name the Taiwan market, so the TSE and OTC flags are checked too.
  EXPECT_EQ(data.GetExchID(), (std::vector<UINT>{1}));
  EXPECT_EQ(data.GetTSE(), 0);
  EXPECT_EQ(data.GetOTC(), 1);
  EXPECT_EQ(data.GetHKFUTOPT(), 0);
  EXPECT_EQ(data.GetFilterByExch(), 1);
}

}  // namespace
