// The quote settings sheet's display page: what it loads, what it writes at once and on OK, the
// ranges it holds only while they matter, and the sub-title switches it offers.

#include "qo/quotelist/QuoteModeSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace fs = std::filesystem;

namespace {

// Gives each test the dialog resources and a way to run the modal sheet without a user.
class QuoteModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside Load would only leave Load itself; this wrapper makes it end SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  // Runs the sheet with a script that answers its modal requests. Message boxes are counted and
  // answered with OK, so they cannot block the test, and the dialog itself is passed to act with
  // the display page. The value act returns closes the sheet and becomes the result of DoModal.
  INT_PTR Run(CQuoteModeSheet& sheet, const std::function<int(CWnd& page)>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        ++m_messages;
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      return act(sheet.GetDisplayPage());
    });
    return sheet.DoModal();
  }

  CResourceLibrary m_resources;
  // Counts over the whole test, not per Run; it starts at 0 again because the framework builds a
  // new fixture for each test.
  int m_messages = 0;
};

template <typename T = CWnd>
T* Qd(CWnd& page, int id) {
  // The cast is unchecked, so the caller must name the class that really belongs to the control
  // id.
  return static_cast<T*>(page.GetDlgItem(id));
}

bool Enabled(CWnd& page, int id) { return Qd(page, id)->IsWindowEnabled() != FALSE; }

TEST_F(QuoteModeSheetTest, SwitchesWriteAtOnceAndCountsOnOk) {
  CQuoteModeSheet sheet;
  // A reference to the sheet's own working copy, so the checks inside the script see a write as
  // soon as the page makes it.
  CQuoteModeData& data = sheet.GetWorkingData();
  data.SetRow(2);
  data.SetColumn(3);
  data.SetCycleTime(10);
  data.SetShowHeader(1);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    EXPECT_EQ(Qd<CQOSpinBox>(page, 1124)->GetValue(), 2);
    EXPECT_EQ(Qd<CQOSpinBox>(page, 1125)->GetValue(), 3);
    EXPECT_FALSE(Enabled(page, 1122)) << "no rotation";
    // Turning rotation on is written immediately and also enables the cycle time box, which is
    // needed before the range check below can apply.
    Qd<CButton>(page, 1212)->Click();
    EXPECT_EQ(data.GetCycleMode(), 1);
    EXPECT_TRUE(Enabled(page, 1122));
    Qd<CButton>(page, 1208)->Click();
    EXPECT_EQ(data.GetLockSymbol(), TRUE);
    Qd<CButton>(page, 1215)->Click();
    EXPECT_TRUE(data.GetLockGroup());
    Qd<CButton>(page, 1217)->Click();
    EXPECT_EQ(data.GetBkCue(), 1);
    // Written only on OK.
    Qd<CButton>(page, 1210)->Click();
    EXPECT_EQ(data.GetShowHeader(), 1);
    Qd<CQOSpinBox>(page, 1124)->SetValue(4);
    Qd<CQOSpinBox>(page, 1122)->SetValue(200);  // while rotating: refused
    // OK is pressed from inside the script with 200 as the cycle time. One message appears, the
    // window stays open and the stored time is still 10, so the user can correct the value.
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    EXPECT_EQ(data.GetCycleTime(), 10);
    Qd<CQOSpinBox>(page, 1122)->SetValue(30);
    // Closing with OK now passes the checks and writes the counts, the cycle time and the header
    // switch that was clicked earlier.
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetCycleTime(), 30);
  EXPECT_EQ(data.GetRow(), 4);
  EXPECT_EQ(data.GetColumn(), 3);
  EXPECT_EQ(data.GetShowHeader(), 0);
}

// The cycle time is checked only while rotation is on, but the row count is checked in either
// case.
TEST_F(QuoteModeSheetTest, RangesHoldOnlyWhileTheyMatter) {
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  data.SetCycleMode(0);
  data.SetCycleTime(10);
  data.SetRow(2);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    Qd<CQOSpinBox>(page, 1122)->SetValue(500);  // not rotating: accepted, not written
    Qd<CQOSpinBox>(page, 1124)->SetValue(9);    // never accepted
    sheet.PressButton(IDOK);
    // The 500 in the cycle time box would be out of range too, yet the row count alone causes the
    // message.
    EXPECT_EQ(m_messages, 1);
    EXPECT_EQ(data.GetRow(), 2) << "an out-of-range count is never written";
    Qd<CQOSpinBox>(page, 1124)->SetValue(5);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // Even after a successful OK the 500 is discarded, because the cycle time is not stored while
  // rotation is off.
  EXPECT_EQ(data.GetCycleTime(), 10);
  EXPECT_EQ(data.GetRow(), 5);
}

// The sub-title switch needs at least one sub-title. The two sort buttons also need the sub-titles
// to be shown, so a count of 2 with showing off enables the switch but not the sort buttons.
TEST_F(QuoteModeSheetTest, SubTitlesAreOfferedOnlyWithSubTitlesToShow) {
  struct Case {
    const char* name;
    int count;
    int shown;
    bool subTitle;
    bool sort;
  } const cases[] = {
      {"no sub-titles, shown", 0, 1, false, false},
      {"sub-titles shown", 2, 1, true, true},
      {"sub-titles hidden", 2, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQuoteModeSheet sheet;
    CQuoteModeData& data = sheet.GetWorkingData();
    data.SetSubTitleCnt(c.count);
    data.SetShowSubTitle(c.shown);
    // Set in each case so that button 1179 is checked even where it is disabled: the page shows
    // the stored choice whether or not it can be changed.
    data.SetPartialSort(true);
    Run(sheet, [&](CWnd& page) {
      EXPECT_EQ(Enabled(page, 1216), c.subTitle);
      EXPECT_EQ(Enabled(page, 1178), c.sort);
      EXPECT_EQ(Enabled(page, 1179), c.sort);
      EXPECT_EQ(Qd<CButton>(page, 1179)->GetCheck(), BST_CHECKED);
      // The click is made only where sub-titles start out shown, since there it turns them off.
      if (c.sort) {
        Qd<CButton>(page, 1216)->Click();
        EXPECT_EQ(data.GetShowSubTitle(), 0);
        EXPECT_FALSE(Enabled(page, 1178)) << "unticking disables both at once";
        EXPECT_FALSE(Enabled(page, 1179));
      }
      return IDCANCEL;
    });
  }
}

// The text is a list type, a comma and an id. An id is looked up only under its own type, so
// "ID_2" is found as type 1 but falls back to the default name as type 4.
TEST_F(QuoteModeSheetTest, ListNamesByTypeAndAnUnknownGroupKeepsTheName) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("quotesheet"));
  CQOSymbolListMgr* lists = hub->GetSymbolListMgr();
  ASSERT_TRUE(lists->AddSymbolList("ID_2", LIST_TYPE_USER, "Mine", "2330.TW", 0));
  QOSymbolListInfo info{};
  ASSERT_TRUE(lists->GetQOSymbolListInfo(lists->GetDefaultListIdx(), &info, LIST_TYPE_USER));
  const std::string defaultName = info.szName;
  ASSERT_FALSE(defaultName.empty());
  // If the default list had the same name, the cases could not tell a found list from the
  // fallback.
  ASSERT_NE(defaultName, "Mine");
  struct Case {
    const char* text;
    std::string name;
    bool keep;
  } const cases[] = {
      {"1,ID_2", "Mine", false},      {"1,NO_SUCH_LIST", defaultName, false},
      {"4,ID_2", defaultName, false}, {"5,whatever", defaultName, false},
      {"2,NO_SUCH_GROUP", "", true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a call that fails to set the flag is caught
    // in both directions.
    bool keep = !c.keep;
    EXPECT_EQ(CQuoteDisplayPage::ListNameOf(c.text, &keep), c.name) << c.text;
    EXPECT_EQ(keep, c.keep) << c.text;
  }
  // A user list offers its groups; another type does not.
  for (const char* text : {"1,ID_2", "4,ID_2"}) {
    CQuoteModeSheet sheet;
    CListID list;
    ASSERT_TRUE(list.FromString(text));
    sheet.GetWorkingData().SetListID(&list);
    Run(sheet, [&](CWnd& page) {
      std::string shown;
      Qd(page, 1121)->GetWindowText(shown);
      EXPECT_EQ(shown, text[0] == '1' ? "Mine" : defaultName) << text;
      EXPECT_EQ(Enabled(page, 1104), text[0] == '1') << text;
      return IDCANCEL;
    });
  }
  hub.Stop();
}

TEST_F(QuoteModeSheetTest, AnUnknownColumnSetShowsTheDefaultSetUntilOneIsChosen) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("quotesheet"));
  CQOTitleMgr* titles = hub->GetTitleMgr();
  CQOTitle* def = nullptr;
  ASSERT_TRUE(titles->GetDefault(&def));
  // The caller owns the set returned by GetDefault; holding it here frees it even if a later
  // assertion leaves the test.
  const std::unique_ptr<CQOTitle> owned(def);
  // A second set is needed for the selection change at the end.
  ASSERT_GE(titles->GetCount(), 2);
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  data.SetTitleListID("no such set");
  Run(sheet, [&](CWnd& page) {
    auto* box = Qd<CComboBox>(page, 1290);
    EXPECT_GE(box->GetCurSel(), 0);
    // EXPECT does not stop the script, so this leaves before a negative index reaches GetTitle.
    if (box->GetCurSel() < 0) return IDCANCEL;
    EXPECT_EQ(titles->GetTitle(box->GetCurSel())->GetID(), def->GetID());
    EXPECT_EQ(data.GetTitleListID(), "no such set") << "kept until the user picks a set";
    EXPECT_TRUE(Enabled(page, 1103));
    std::string fields;
    Qd(page, 1123)->GetWindowText(fields);
    EXPECT_FALSE(fields.empty());
    // Names wider than a line in total go on several lines.
    std::string joined = fields;
    // Line breaks are replaced by spaces to measure the names as one line. Unless that line is
    // wider than the limit, the break checked afterwards would prove nothing about wrapping.
    for (size_t at = joined.find("\r\n"); at != std::string::npos; at = joined.find("\r\n"))
      joined.replace(at, 2, " ");
    CClientDC dc(&page);
    EXPECT_GT(dc.GetTextExtent(joined).cx, CQuoteDisplayPage::kFieldLineWidth) << joined;
    EXPECT_NE(fields.find("\r\n"), std::string::npos) << fields;
    const int other = box->GetCurSel() == 0 ? 1 : 0;
    box->SetCurSel(other);
    // Selecting an entry from code sends no notification, so the test sends the one a user's
    // choice would cause. The stored id changes in response to it.
    box->NotifyParent(CBN_SELCHANGE);
    EXPECT_EQ(data.GetTitleListID(), titles->GetTitle(other)->GetID());
    return IDCANCEL;
  });
  hub.Stop();
}

TEST_F(QuoteModeSheetTest, DefaultsKeepNoColumnWidthsAndStartAtTheFirstColumn) {
  const fs::path root = QoTestScratch() / "quotesheet";
  fs::remove_all(root);
  fs::create_directories(root / "User" / "Data");
  // The override must come before the user folders are set from the module, so that def.xml is
  // written under the scratch folder and not in a real user's data.
  SetModuleFolderOverride(root.string());
  ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
  // The default record is global; it is emptied so that the values found later can only come from
  // this test's save.
  g_DefaultPaneRecord.Reset();
  {
    CQuoteModeSheet sheet;
    CQuoteModeData& data = sheet.GetWorkingData();
    data.ResetColumnWidths(2);
    data.SetColumnWidth(0, 80, true);
    data.SetColumnWidth(1, 60, true);
    data.SetFirstCol(3);
    data.SetRow(4);
    Run(sheet, [&](CWnd&) {
      // A second script, in force while it is in scope, answers yes to the confirmation; the outer
      // one would answer OK.
      win::CModalScript yes([](const win::ModalRequest&) { return IDYES; });
      EXPECT_TRUE(sheet.SaveAsDefaults());
      return IDCANCEL;
    });
    auto* defaults = DYNAMIC_DOWNCAST(CQuoteModeData, g_DefaultPaneRecord.GetModeData(4));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetRow(), 4);
    EXPECT_EQ(defaults->GetColumnWidthCount(), 0);
    EXPECT_EQ(defaults->GetFirstCol(), 0);
    EXPECT_TRUE(defaults->HasPaneSettings());
    EXPECT_EQ(data.GetColumnWidthCount(), 2) << "the working copy keeps its widths";
    EXPECT_TRUE(fs::exists(root / "User" / "Data" / "def.xml"));
  }
  {
    // Restoring fills a shown page with the defaults at once.
    CQuoteModeSheet sheet;
    // Differs from the saved default of 4, so the value seen in the box must come from the
    // restore.
    sheet.GetWorkingData().SetRow(1);
    Run(sheet, [&](CWnd& page) {
      win::CModalScript yes([](const win::ModalRequest&) { return IDYES; });
      sheet.RestoreDefaults();
      EXPECT_EQ(Qd<CQOSpinBox>(page, 1124)->GetValue(), 4);
      return IDCANCEL;
    });
    // Restoring changes the working copy directly, and closing with Cancel does not take that
    // back.
    EXPECT_EQ(sheet.GetWorkingData().GetRow(), 4);
  }
  // The default record and the folder settings are shared by the whole process and are put back
  // for the tests that follow. The override is cleared before the root is worked out again.
  g_DefaultPaneRecord.DeleteAllModeData();
  SetModuleFolderOverride("");
  GetUserFolders()->SetRootFromModule(nullptr);
}

}  // namespace
