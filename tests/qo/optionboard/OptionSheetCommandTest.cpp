// The pane frame's option settings command opens this program's option sheet on a copy of the
// pane's settings and hands the result to the pane.

#include <gtest/gtest.h>

#include <vector>

#include "../pane/PaneFrameFixture.h"
#include "qo/optionboard/OptionModeSheet.h"
#include "qoStock/StockKey.h"
#include "win/ModalHook.h"

using namespace pagewnd_test;

namespace {

constexpr UINT kOptionSettingsCommand = 7107;

// Stands in for the real pane and keeps only the type number of each option settings object handed
// to it; the base ApplyModeData is not called.
class COptionRecorderPane : public CPaneWnd {
 public:
  void ApplyModeData(CModeData* pSettings) override {
    if (auto* option = DYNAMIC_DOWNCAST(COptionModeData, pSettings))
      types.push_back(option->GetType());
  }
  std::vector<int> types;
};

class OptionSheetCommandTest : public PaneFrameTest {
 protected:
  void TearDown() override {
    // The info records are set through a static call and so are not tied to the fixture; freeing
    // them here keeps them out of later tests.
    CStockKey::FreeInfoData();
    PaneFrameTest::TearDown();
  }
};

TEST_F(OptionSheetCommandTest, TheCommandRunsTheOptionSheetOnAWorkingCopy) {
  CStockKey::SetInfoRecords(17, {{"臺指選擇權", "TXO", "TXO", "202601", "TXO202601"}});
  Open({{6}});
  CPaneRecord* record = m_pPane->GetRecord();
  ASSERT_NE(record, nullptr);
  if (!record->GetCurrentModeData()) record->CreateModeData(6);
  auto* current = DYNAMIC_DOWNCAST(COptionModeData, record->GetCurrentModeData());
  ASSERT_NE(current, nullptr) << "the pane type's own settings class";
  // Starts at 1 so that the 2 set in the sheet can be told apart from the pane's own value at the
  // end.
  current->SetType(1);
  auto* pane = PutPaneInFrame<COptionRecorderPane>(m_pPane);
  ASSERT_NE(pane, nullptr);
  bool opened = false;
  // The script must exist before the command is sent, since it answers the modal sheet while the
  // command is still running.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    auto* sheet = dynamic_cast<COptionModeSheet*>(CWnd::FromHandlePermanent(r.window));
    // Any other modal request is cancelled and leaves opened false, so the test fails at the check
    // below.
    if (r.kind != win::ModalKind::Dialog || !sheet) return IDCANCEL;
    opened = true;
    EXPECT_EQ(sheet->GetShowDefaultButtons(), 0);
    sheet->GetWorkingData().SetType(2);
    return IDOK;
  });
  Command(kOptionSettingsCommand);
  EXPECT_TRUE(opened);
  // Comparing the whole list also proves that the settings were applied exactly once.
  EXPECT_EQ(pane->types, std::vector<int>{2});
  EXPECT_EQ(current->GetType(), 1) << "the pane's own settings are not edited";
}

}  // namespace
