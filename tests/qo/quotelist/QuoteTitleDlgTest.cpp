/*
 * Runs the title-set dialog modally against a scratch hub and checks what it shows and which
 * settings it changes. SetUp registers the user set U1 with the hub's title manager, so each test
 * can name it in a settings object and build a dialog on that. Run opens the dialog and hands it
 * to the test's callback, which inspects the controls, picks a set and returns the closing
 * command. What the choice did is read afterwards from the dialog's own settings copy, which
 * outlives the modal loop.
 */
#include "qo/quotelist/QuoteTitleDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qo/quotelist/QuoteModeData.h"
#include "qoTitle/QOTitleMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

class QuoteTitleDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside Load would only leave Load, so the macro ends SetUp too; the test
    // body is then skipped, but TearDown still runs.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_hub.Start("qtitledlg"));
    m_titles = m_hub->GetTitleMgr();
    ASSERT_NE(m_titles, nullptr);
    ASSERT_TRUE(m_titles->SetUserTitle("U1", "mine", "1,2,48"));
  }
  void TearDown() override {
    m_hub.Stop();
    m_resources.Unload();
  }
  // The script has to exist before DoModal, which blocks until the dialog ends. Requests of
  // another kind are answered with IDCANCEL and never reach act.
  INT_PTR Run(CQuoteTitleDlg& dlg, const std::function<int(CQuoteTitleDlg&)>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind != win::ModalKind::Dialog) return IDCANCEL;
      return act(dlg);
    });
    return dlg.DoModal();
  }
  int IndexOf(const std::string& id) const {
    for (int i = 0; i < m_titles->GetCount(); ++i)
      if (m_titles->GetTitle(i)->GetID() == id) return i;
    return -1;
  }
  static std::string FieldText(CQuoteTitleDlg& dlg) {
    std::string text;
    dlg.GetFieldBox().GetWindowText(text);
    return text;
  }
  // SetCurSel sends no CBN_SELCHANGE, so the notification a user's pick would cause is sent by
  // hand, control id in the low word and code in the high word.
  static void Choose(CQuoteTitleDlg& dlg, int index) {
    dlg.GetTitleBox().SetCurSel(index);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CQuoteTitleDlg::kTitlesId, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg.GetTitleBox().GetSafeHwnd()));
  }

  CResourceLibrary m_resources;
  CScratchHub m_hub;
  // Borrowed from m_hub in SetUp, not owned.
  CQOTitleMgr* m_titles = nullptr;
};

TEST_F(QuoteTitleDlgTest, ChosenSetGoesIntoTheSettingsCopyOnOk) {
  CQuoteModeData settings;
  settings.SetTitleListID("U1");
  CQuoteTitleDlg dlg(nullptr, &settings);
  const INT_PTR result = Run(dlg, [&](CQuoteTitleDlg& d) {
    EXPECT_EQ(d.GetTitleBox().GetCount(), m_titles->GetCount());
    EXPECT_EQ(d.GetTitleBox().GetCurSel(), IndexOf("U1"));
    EXPECT_TRUE(d.GetDlgItem(CQuoteTitleDlg::kEditTitleId)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(CQuoteTitleDlg::kSeparatorId)->IsWindowVisible());
    char name[260];
    m_titles->GetFieldName(48, name);
    EXPECT_NE(FieldText(d).find(name), std::string::npos) << FieldText(d);
    const std::string mine = FieldText(d);
    Choose(d, IndexOf(CQOTitleMgr::kDefaultID));
    EXPECT_EQ(d.GetTitleID(), CQOTitleMgr::kDefaultID);
    EXPECT_NE(FieldText(d), mine) << "the chosen set's fields are shown";
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_NE(dlg.GetModeData(), nullptr);
  EXPECT_EQ(dlg.GetModeData()->GetTitleListID(), CQOTitleMgr::kDefaultID);
  EXPECT_EQ(settings.GetTitleListID(), "U1") << "the caller's settings are not touched";
}

TEST_F(QuoteTitleDlgTest, AnUnknownSetStartsFromTheDefaultAndCancelKeepsTheCopy) {
  CQuoteModeData settings;
  settings.SetTitleListID("gone");
  CQuoteTitleDlg dlg(nullptr, &settings);
  const INT_PTR result = Run(dlg, [&](CQuoteTitleDlg& d) {
    EXPECT_EQ(d.GetTitleBox().GetCurSel(), IndexOf(CQOTitleMgr::kDefaultID));
    EXPECT_FALSE(FieldText(d).empty());
    Choose(d, IndexOf("U1"));
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  // Neither the default shown at the start nor the pick of U1 reaches the copy without OK.
  EXPECT_EQ(dlg.GetModeData()->GetTitleListID(), "gone");
}

TEST_F(QuoteTitleDlgTest, LongSetsBreakTheirFieldNamesIntoLines) {
  std::string fields = "1,2";
  for (int field : {47, 48, 78, 79, 6, 10, 11, 51, 52, 161, 114, 151, 141, 142, 143, 208, 268,
                    269, 270, 159, 160, 66, 217})
    fields += "," + std::to_string(field);
  ASSERT_TRUE(m_titles->SetUserTitle("U2", "long", fields));
  CQuoteModeData settings;
  settings.SetTitleListID("U2");
  CQuoteTitleDlg dlg(nullptr, &settings);
  Run(dlg, [&](CQuoteTitleDlg& d) {
    const std::string text = FieldText(d);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    // The text ends in a line break, so a count of two or more proves a break between the 25
    // names.
    EXPECT_GT(lines, 1u) << text;
    EXPECT_EQ(text.back(), '\n');
    // Only the box's own lines: no line starts with the separating blank.
    EXPECT_EQ(text.find("\n "), std::string::npos);
    return IDCANCEL;
  });
}

}  // namespace
