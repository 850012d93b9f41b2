// The tick pane's settings command: its sheet edits a working copy, which the pane takes over
// only when the sheet ends with OK.

#include <gtest/gtest.h>

#include "qo/document/FontMgr2.h"
#include "qo/pane/PaneRecord.h"
#include "qo/tick/TickModeSheet.h"
#include "qo/tick/TickPaneWnd.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class CSettingsTickPane : public CTickPaneWnd {
 public:
  CSettingsTickPane() { m_record.SetModeData(new CTickModeData, kModeId); }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  mutable CPaneRecord m_record;
};

class TickPaneSettingsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    m_pane = new CSettingsTickPane;
    m_pane->GetTickModeData()->ApplyDefaults();
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "tick", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400),
                                 nullptr, 0));
  }
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  CResourceLibrary m_resources;
  CSettingsTickPane* m_pane = nullptr;  // deletes itself with its window
};

TEST_F(TickPaneSettingsTest, SheetResultIsTakenOverOnlyOnOk) {
  CTickModeData* settings = m_pane->GetTickModeData();
  settings->SetLayout(4);
  for (int answer : {IDCANCEL, IDOK}) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      auto* sheet = dynamic_cast<CTickModeSheet*>(CWnd::FromHandlePermanent(r.window));
      if (!sheet) return IDCANCEL;
      EXPECT_EQ(sheet->GetWorkingData().GetLayout(), 4) << "the sheet starts from the pane's";
      sheet->GetGeneralPage().GetDlgItem(1104)->SendMessage(BM_CLICK);  // layout 2
      EXPECT_EQ(settings->GetLayout(), 4) << "never edited in place";
      return answer;
    });
    // The command as the pane frame hands it on.
    EXPECT_TRUE(m_pane->OnCmdMsg(6115, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(settings->GetLayout(), answer == IDOK ? 2 : 4) << answer;
  }
}

// Edited settings are taken over key by key.
TEST_F(TickPaneSettingsTest, AppliedSettingsTakeEachChangedKey) {
  CTickModeData* settings = m_pane->GetTickModeData();
  settings->SetYScale(3);
  CTickModeData edited;
  edited.Assign(*settings);
  edited.CopyFrom(*settings);
  edited.SetPercent(settings->GetPercent() + 3);
  edited.SetLineWidth(settings->GetLineWidth() + 1);
  edited.SetShowTitle(settings->GetShowTitle() ? 0 : 1);
  edited.SetRotate(1);
  edited.SetCycleTime(9);
  edited.SetLockSymbol(1);
  edited.SetSymbolID("2317.TW", TRUE, FALSE);
  edited.SetHTType(2);
  EXPECT_TRUE(m_pane->ApplySettings(settings, &edited));
  EXPECT_EQ(settings->GetHTType(), 2) << "the HT table's list";
  EXPECT_EQ(settings->GetPercent(), edited.GetPercent()) << "stored also off the percent scale";
  EXPECT_EQ(settings->GetLineWidth(), edited.GetLineWidth());
  EXPECT_EQ(settings->GetShowTitle(), edited.GetShowTitle());
  EXPECT_EQ(settings->GetCycleTime(), 9);
  EXPECT_TRUE(m_pane->IsRotateOn());
  EXPECT_TRUE(settings->IsSymbolLocked());
  // Without a symbol table the edited symbol is not taken (it is looked up), nor loaded.
  std::string symbol;
  settings->GetSymbolID(symbol);
  EXPECT_NE(symbol, "2317.TW");
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);

  // Rotation off keeps the period it had.
  edited.SetRotate(0);
  edited.SetCycleTime(4);
  m_pane->ApplySettings(settings, &edited);
  EXPECT_FALSE(m_pane->IsRotateOn());
  EXPECT_EQ(settings->GetCycleTime(), 9);
}

}  // namespace
