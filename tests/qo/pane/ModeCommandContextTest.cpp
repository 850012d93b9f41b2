// The pane frame's mode-setting commands: working copies handed to the pane, the column counts,
// the sheets made by class name and when their result counts, and the nest guard.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PaneFrameFixture.h"
#include "PaneTestSupport.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/chart/KChartModeSheet.h"
#include "qo/mode/KeptModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/tick/ZAVModeData.h"
#include "support/AttrElement.h"
#include "win/ModalHook.h"

using namespace pagewnd_test;

namespace {

// A pane that keeps what it was handed.
class CApplyRecorderPane : public CPaneWnd {
 public:
  // Notes the values during the call, so that a test can check them without relying on the
  // settings object outliving the command. A null pointer is noted as -1.
  void ApplyModeData(CModeData* pSettings) override {
    handed.push_back(pSettings);
    modes.push_back(pSettings ? pSettings->GetModeId() : -1);
    fontSizes.push_back(pSettings ? pSettings->GetFontSize() : -1);
    // Only time-and-sales settings have a column count, so this list can be shorter than the
    // others: the quote pane's case expects one object handed over and no columns.
    if (auto* zav = DYNAMIC_DOWNCAST(ZAVModeData, pSettings)) columns.push_back(zav->GetColumn());
  }
  // Addresses for comparison only; they are never dereferenced.
  std::vector<const void*> handed;
  std::vector<int> modes, fontSizes, columns;
};

// A sheet registered under the name of a sheet the program does not have yet: one page, its
// working settings, and what the command set up on it.
class CStandInSheet : public CModePropertySheet {
 public:
  // The command makes the sheet itself, by class name, so the test gets no pointer from it; s_last
  // is the way to reach the sheet. The page is added in the body because the base class is built
  // before m_page exists.
  CStandInSheet() : CModePropertySheet("7F0C1B22-test-stand-in-sheet", nullptr, 0), m_page(999) {
    m_page.SetTemplate(WS_CHILD, 100, 60, "page");
    AddPage(&m_page);
    s_last = this;
  }
  // Cleared so that a script callback finds null instead of a destroyed sheet when a later command
  // makes none.
  ~CStandInSheet() override { s_last = nullptr; }
  CModeData* GetModeData() override { return &m_data; }
  void SelectPages(int nKind) override { pageKind = nKind; }

  static CStandInSheet* s_last;
  // Stays -1 if the command never calls SelectPages, which is what the 7107 cases expect; 7105
  // must pass 0 and 7106 must pass 1.
  int pageKind = -1;

 private:
  CModeData m_data;
  CModePropertyPage m_page;
};
CStandInSheet* CStandInSheet::s_last = nullptr;

CObject* MakeStandInSheet() { return new CStandInSheet; }

class CSheetStandIn {
 public:
  explicit CSheetStandIn(const char* pName)
      : m_class{pName,
                static_cast<int>(sizeof(CStandInSheet)),
                0xFFFF,
                &MakeStandInSheet,
                RUNTIME_CLASS(CModePropertySheet),
                nullptr},
        m_registration(&m_class) {}

 private:
  // Has to stay declared before m_registration, which holds on to its address: members are
  // destroyed in reverse order, so the registration ends while the class record still exists.
  CRuntimeClass m_class;
  win::detail::CClassRegistration m_registration;
};

class ModeCommandContextTest : public PaneFrameTest {
 protected:
  // Opens a frame with one pane of the given mode, makes sure its record has settings, and then
  // puts the recorder in the pane, so that a command's result lands in the recorder's lists.
  CApplyRecorderPane* OpenWith(int nMode) {
    Open({{nMode}});
    // The record's settings, as a page loaded with them has.
    CPaneRecord* record = m_pPane->GetRecord();
    // Settings that the record already has are kept; new ones are made and given their defaults
    // only when there are none.
    if (record && !record->GetCurrentModeData())
      if (CModeData* fresh = record->CreateModeData(nMode)) fresh->ApplyDefaults();
    return PutPaneInFrame<CApplyRecorderPane>(m_pPane);
  }
  // Call it only after OpenWith has succeeded, since neither the pane nor its record is checked
  // for null. The object belongs to the record.
  CModeData* Current() const { return m_pPane->GetRecord()->GetCurrentModeData(); }
};

TEST_F(ModeCommandContextTest, ColumnCountsGoToTheQuoteAndTimeAndSalesPanesOnly) {
  // The quote settings class is not part of this program: its pane still gets a copy.
  struct Case {
    int mode;
    UINT command;
    size_t handed;
    std::vector<int> columns;
  };
  // 9663 asks for three columns and 9665 for five. Mode 10 takes neither command, so nothing may
  // be handed over.
  const Case cases[] = {{5, 9663, 1, {3}}, {5, 9665, 1, {5}}, {4, 9665, 1, {}}, {10, 9663, 0, {}}};
  for (const Case& c : cases) {
    CApplyRecorderPane* pane = OpenWith(c.mode);
    ASSERT_NE(pane, nullptr) << c.mode;
    // Fetched before the command, to compare its address with what is handed over and to check
    // afterwards that it was not edited.
    CModeData* before = Current();
    ASSERT_NE(before, nullptr) << c.mode;
    Command(c.command);
    EXPECT_EQ(pane->handed.size(), c.handed) << c.mode << " " << c.command;
    EXPECT_EQ(pane->columns, c.columns) << c.mode << " " << c.command;
    for (int mode : pane->modes) EXPECT_EQ(mode, c.mode);
    // A working copy, never the pane's own settings.
    for (const void* handed : pane->handed) EXPECT_NE(handed, before);
    // With 9663 the copy says 3 columns while the pane's own settings must still say 1.
    if (auto* zav = DYNAMIC_DOWNCAST(ZAVModeData, before)) EXPECT_EQ(zav->GetColumn(), 1);
  }
}

TEST_F(ModeCommandContextTest, OptionSheetHandsItsCopyOverOnCancelTooTheKLineSheetOnlyOnOk) {
  struct Case {
    int mode;
    UINT command;
    const char* sheet;
    int answer;
    bool applied;
    int pageKind;
  };
  const Case cases[] = {
      {6, 7107, "COptionModeSheet", IDCANCEL, true, -1},
      {6, 7107, "COptionModeSheet", IDOK, true, -1},
      {10, 7105, "CKChartModeSheet", IDCANCEL, false, 0},
      {10, 7106, "CKChartModeSheet", IDOK, true, 1},
  };
  for (const Case& c : cases) {
    CApplyRecorderPane* pane = OpenWith(c.mode);
    ASSERT_NE(pane, nullptr);
    // 12 marks the pane's own settings and 16 the edit made in the sheet: the sheet must start
    // with 12, an applied copy must carry 16, and the record must still hold 12 at the end.
    Current()->SetFontSize(12);
    CSheetStandIn standIn(c.sheet);
    int defaultButtons = -1;
    win::CModalScript script([&](const win::ModalRequest& r) {
      CStandInSheet* sheet = CStandInSheet::s_last;
      if (r.kind != win::ModalKind::Dialog || !sheet) return IDCANCEL;
      defaultButtons = sheet->GetShowDefaultButtons();
      EXPECT_EQ(sheet->pageKind, c.pageKind) << c.command;
      EXPECT_EQ(sheet->GetModeData()->GetFontSize(), 12) << "the working copy went in";
      EXPECT_EQ(sheet->m_pParentWnd, m_pPane);
      sheet->GetModeData()->SetFontSize(16);
      return c.answer;
    });
    Command(c.command);
    EXPECT_EQ(defaultButtons, 0) << c.command;
    // Must stop the test on a wrong count, because the lines below read element 0.
    ASSERT_EQ(pane->handed.size(), c.applied ? 1u : 0u) << c.command << " " << c.answer;
    if (c.applied) {
      EXPECT_EQ(pane->fontSizes[0], 16);
      EXPECT_EQ(pane->modes[0], c.mode);
    }
    EXPECT_EQ(Current()->GetFontSize(), 12) << "the pane's own settings are not edited";
  }
}

TEST_F(ModeCommandContextTest, KLineCommandsOpenTheProgramsSheetOnTheirPages) {
  for (UINT command : {7105u, 7106u}) {
    CApplyRecorderPane* pane = OpenWith(10);
    ASSERT_NE(pane, nullptr);
    int pages = -1;
    bool expected = false;
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      auto* sheet = dynamic_cast<CKChartModeSheet*>(CWnd::FromHandlePermanent(r.window));
      if (!sheet) return IDCANCEL;
      pages = sheet->GetPageCount();
      CPropertyPage* page = sheet->GetActivePage();
      // The page objects are compared by address, so a second page of the same class would not
      // pass.
      expected =
          command == 7105 ? page == &sheet->GetTypePage() : page == &sheet->GetMainChartPage();
      return IDOK;
    });
    Command(command);
    // 7105: the chart-type page; 7106: the main-chart and sub-chart pages.
    EXPECT_EQ(pages, command == 7105 ? 1 : 2) << command;
    EXPECT_TRUE(expected) << command;
    ASSERT_EQ(pane->handed.size(), 1u) << command;
    EXPECT_EQ(pane->modes[0], 10);
  }
}

TEST_F(ModeCommandContextTest, SignalSheetOpensOnlyWhileTheSettingsShowTheDatabase) {
  for (const char* showDB : {"0", "1"}) {
    CApplyRecorderPane* pane = OpenWith(8);
    ASSERT_NE(pane, nullptr);
    CElement element(std::string("<Mode ShowDB=\"") + showDB + "\"/>");
    // Loaded into the record's own settings before the command, which decides from them whether
    // the sheet opens.
    ASSERT_TRUE(Current()->LoadAttrs(element.set.get(), 0));
    CSheetStandIn standIn("CSignalModeSheet");
    win::CModalScript script;
    script.Push(IDOK);
    Command(7108);
    // With "0" no dialog may be requested and nothing handed over; the scripted IDOK then stays
    // unused.
    EXPECT_EQ(script.Requests().size(), showDB[0] == '1' ? 1u : 0u) << showDB;
    EXPECT_EQ(pane->handed.size(), showDB[0] == '1' ? 1u : 0u) << showDB;
  }
}

TEST_F(ModeCommandContextTest, ARefusedGuardChangesNothing) {
  CApplyRecorderPane* pane = OpenWith(6);
  ASSERT_NE(pane, nullptr);
  CSheetStandIn standIn("COptionModeSheet");
  win::CModalScript script;
  script.Push(IDOK);
  // Lives until the end of the test, so the guard is already held when 7107 asks for it.
  CDialogNestGuard outer;  // another guarded command is running
  Command(7107);
  // The one request must be the message box. The scripted IDOK answers that box, and even so no
  // settings may reach the pane.
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
  EXPECT_TRUE(pane->handed.empty());
}

}  // namespace
