// The arrange dialog: moving and renaming entries, what OK and Cancel give back, the ends of the
// list, the rename rules, and the page view's arrange command through it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PageWindowFixture.h"
#include "qo/pane/PageArrangeDlg.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneShared.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

using ArrangeNames = std::vector<std::string>;
using ArrangeOrder = std::vector<int>;

// The dialog while the script holds it: the user's actions on its controls.
struct CArrangeUser {
  // Held by reference: a user object is good only while the dialog it was made for exists.
  CPageArrangeDlg& dlg;

  // The command goes to the dialog directly, so a disabled button does not stop it. The test for
  // the ends of the list uses this to show that the handlers check for themselves, apart from the
  // button state.
  void Click(int id) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dlg.GetSafeHwnd(), id)));
  }
  // A click on a line: the selection moves and the list tells the dialog.
  void Select(int row) {
    // Setting the selection from code raises no LBN_SELCHANGE, so the notice is sent by hand;
    // without it the up and down buttons would still be enabled for the former row.
    dlg.GetList().SetCurSel(row);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CPageArrangeDlg::kIdList, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg.GetList().GetSafeHwnd()));
  }
  void Key(UINT vk) {
    // The key takes the route of a message loop: the dialog sees it first, and the edit gets only
    // what the dialog leaves. Return and Escape act on the renaming this way.
    MSG msg{};
    msg.hwnd = dlg.GetNameEdit().GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    if (!dlg.PreTranslateMessage(&msg)) dlg.GetNameEdit().SendMessage(WM_KEYDOWN, vk, 0);
  }
  // Rename the selected line: the rename button, the text typed, Enter.
  void Rename(const std::string& text) {
    Click(CPageArrangeDlg::kIdRename);
    // A failed ASSERT leaves Rename only, not the script that called it; the failure is recorded
    // and the caller goes on with the unrenamed list.
    ASSERT_TRUE(dlg.IsRenaming());
    dlg.GetNameEdit().SetWindowText(text.c_str());
    Key(VK_RETURN);
  }
  ArrangeNames Lines() {
    ArrangeNames lines;
    for (int i = 0; i < dlg.GetList().GetCount(); ++i) {
      std::string text;
      dlg.GetList().GetText(i, text);
      lines.push_back(text);
    }
    return lines;
  }
  bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), id)) != FALSE; }
};

class PageArrangeDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Dialog templates and the string texts compared below come from this library, so a failed
    // load ends the setup before a dialog is tried.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  // Runs the dialog over the names with the shown index; act plays the user, then the script
  // answers with its result. Message boxes are answered OK and their texts kept.
  INT_PTR Run(CPageArrangeDlg& dlg, const std::function<int(CArrangeUser&)>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) {
      // A box raised while act is running comes back into this same handler, so boxes are answered
      // before the template id is checked.
      if (r.kind == win::ModalKind::MessageBox) {
        m_messages.push_back(r.text);
        return IDOK;
      }
      EXPECT_EQ(r.resourceId, CPageArrangeDlg::kTemplateId);
      CArrangeUser user{dlg};
      return act(user);
    });
    const INT_PTR result = dlg.DoModal();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    return result;
  }

  CResourceLibrary m_resources;
  ArrangeNames m_messages;
};

TEST_F(PageArrangeDlgTest, MovedAndRenamedEntriesComeBackByPositionOnOk) {
  const ArrangeNames names = {"A", "B", "C", "D"};
  CPageArrangeDlg dlg(names, {0, 1, 2, 3}, nullptr);
  dlg.SetShownIndex(2);
  const INT_PTR result = Run(dlg, [](CArrangeUser& u) {
    EXPECT_EQ(u.Lines(), (ArrangeNames{"A", "B", "C", "D"}));
    EXPECT_EQ(u.dlg.GetList().GetCurSel(), 2) << "the shown entry is selected";
    // Order by former index: 0 1 2 3 becomes 0 1 3 2 here, and 1 0 3 2 after the second move. The
    // up and down at the end cancel out.
    u.Click(CPageArrangeDlg::kIdDown);  // A B D C
    EXPECT_EQ(u.dlg.GetList().GetCurSel(), 3) << "the moved entry stays selected";
    u.Select(0);
    u.Click(CPageArrangeDlg::kIdDown);  // B A D C
    u.Rename("  Morning\t");
    EXPECT_EQ(u.Lines(), (ArrangeNames{"B", "Morning", "D", "C"}));
    EXPECT_EQ(u.dlg.GetList().GetCurSel(), 1) << "the renamed entry stays selected";
    u.Click(CPageArrangeDlg::kIdUp);  // Morning B D C
    u.Click(CPageArrangeDlg::kIdDown);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // Each position holds the index its entry had before, so 1 in front says that the former second
  // entry now leads.
  EXPECT_EQ(dlg.GetOrder(), (ArrangeOrder{1, 0, 3, 2}));
  EXPECT_EQ(dlg.GetNames(), (ArrangeNames{"B", "Morning", "D", "C"}));
  EXPECT_TRUE(m_messages.empty());
}

// The former indices travel with their entries whatever order they came in.
TEST_F(PageArrangeDlgTest, TheGivenOrderIsCarriedAlong) {
  // X carries 2, Y carries 0 and Z carries 1. Moving X below Y swaps the pairs, giving 0, 2, 1:
  // the carried numbers, not the rows the entries started in.
  CPageArrangeDlg dlg({"X", "Y", "Z"}, {2, 0, 1}, nullptr);
  dlg.SetShownIndex(7);  // not an entry: the first is selected
  EXPECT_EQ(Run(dlg,
                [](CArrangeUser& u) {
                  EXPECT_EQ(u.dlg.GetList().GetCurSel(), 0);
                  u.Click(CPageArrangeDlg::kIdDown);
                  return IDOK;
                }),
            IDOK);
  EXPECT_EQ(dlg.GetOrder(), (ArrangeOrder{0, 2, 1}));
  EXPECT_EQ(dlg.GetNames(), (ArrangeNames{"Y", "X", "Z"}));
}

TEST_F(PageArrangeDlgTest, CancelAnswersTwoAndGivesBackWhatCameIn) {
  const ArrangeNames names = {"A", "B", "C"};
  const ArrangeOrder order = {0, 1, 2};
  CPageArrangeDlg dlg(names, order, nullptr);
  dlg.SetShownIndex(0);
  const INT_PTR result = Run(dlg, [](CArrangeUser& u) {
    // Both edits show in the list, so the unchanged results afterwards prove that Cancel drops
    // work that was really done.
    u.Click(CPageArrangeDlg::kIdDown);
    u.Rename("Other");
    EXPECT_EQ(u.Lines(), (ArrangeNames{"B", "Other", "C"}));
    return IDCANCEL;
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(dlg.GetOrder(), order);
  EXPECT_EQ(dlg.GetNames(), names);
}

TEST_F(PageArrangeDlgTest, TheFirstGoesNoHigherAndTheLastNoLower) {
  CPageArrangeDlg dlg({"A", "B", "C"}, {0, 1, 2}, nullptr);
  dlg.SetShownIndex(0);
  Run(dlg, [](CArrangeUser& u) {
    EXPECT_FALSE(u.Enabled(CPageArrangeDlg::kIdUp));
    EXPECT_TRUE(u.Enabled(CPageArrangeDlg::kIdDown));
    u.Click(CPageArrangeDlg::kIdUp);  // a click that reaches the dialog anyway
    EXPECT_EQ(u.Lines(), (ArrangeNames{"A", "B", "C"}));
    EXPECT_EQ(u.dlg.GetList().GetCurSel(), 0);
    u.Select(2);
    EXPECT_TRUE(u.Enabled(CPageArrangeDlg::kIdUp));
    EXPECT_FALSE(u.Enabled(CPageArrangeDlg::kIdDown));
    u.Click(CPageArrangeDlg::kIdDown);
    EXPECT_EQ(u.Lines(), (ArrangeNames{"A", "B", "C"}));
    EXPECT_EQ(u.dlg.GetList().GetCurSel(), 2);
    return IDOK;
  });
  EXPECT_EQ(dlg.GetOrder(), (ArrangeOrder{0, 1, 2}));

  // One entry moves nowhere; none leaves nothing to move or rename.
  CPageArrangeDlg one({"Only"}, {0}, nullptr);
  Run(one, [](CArrangeUser& u) {
    EXPECT_FALSE(u.Enabled(CPageArrangeDlg::kIdUp));
    EXPECT_FALSE(u.Enabled(CPageArrangeDlg::kIdDown));
    return IDOK;
  });
  EXPECT_EQ(one.GetOrder(), (ArrangeOrder{0}));
  CPageArrangeDlg none({}, {}, nullptr);
  Run(none, [](CArrangeUser& u) {
    EXPECT_FALSE(u.Enabled(CPageArrangeDlg::kIdRename));
    // The click gets past the disabled button, so the rename handler itself has to cope with a
    // list that has no selected row.
    u.Click(CPageArrangeDlg::kIdRename);
    EXPECT_FALSE(u.dlg.IsRenaming());
    return IDOK;
  });
  EXPECT_TRUE(none.GetOrder().empty());
}

TEST_F(PageArrangeDlgTest, ANameMustNotBeEmptyNorAnotherEntrysName) {
  const std::string empty = win::LoadStringText(CPageArrangeDlg::kMsgEmptyName);
  const std::string taken = win::LoadStringText(pane::shared::kNameTakenText);
  // A blank message in the table below means acceptance, so a missing string resource must stop
  // the test here and not pass a refusal off as accepted.
  ASSERT_FALSE(empty.empty());
  ASSERT_FALSE(taken.empty());
  struct Case {
    const char* typed;
    const char* name;     // the first entry's name afterwards
    std::string message;  // the refusal shown; empty when taken
  } cases[] = {{" \t ", "A", empty},      {"", "A", empty}, {"B", "A", taken},
               {" B ", "A", taken},       {"b", "b", ""},   {" A ", "A", ""},
               {"  New A  ", "New A", ""}};
  // Trimming comes before the comparison, so " B " is taken. The comparison heeds case, so "b"
  // passes beside "B", and an entry may keep its own name.
  for (const Case& c : cases) {
    m_messages.clear();
    CPageArrangeDlg dlg({"A", "B"}, {0, 1}, nullptr);
    Run(dlg, [&](CArrangeUser& u) {
      u.Rename(c.typed);
      EXPECT_EQ(u.dlg.IsRenaming(), !c.message.empty()) << "a refused name is edited further";
      // Escape drops what the edit still holds.
      if (u.dlg.IsRenaming()) u.Key(VK_ESCAPE);
      EXPECT_FALSE(u.dlg.IsRenaming());
      return IDOK;
    });
    EXPECT_EQ(dlg.GetNames(), (ArrangeNames{c.name, "B"})) << "[" << c.typed << "]";
    EXPECT_EQ(m_messages, c.message.empty() ? ArrangeNames{} : ArrangeNames{c.message})
        << "[" << c.typed << "]";
  }
}

// A name still in the edit: OK takes it, another control drops it, a refused one keeps the
// dialog open.
TEST_F(PageArrangeDlgTest, ANameBeingEditedEndsWithTheNextAction) {
  CPageArrangeDlg ok({"A", "B"}, {0, 1}, nullptr);
  EXPECT_EQ(Run(ok,
                [](CArrangeUser& u) {
                  u.Click(CPageArrangeDlg::kIdRename);
                  u.dlg.GetNameEdit().SetWindowText("Typed");
                  // Ending with IDOK while the edit is open commits the typed text first.
                  return IDOK;
                }),
            IDOK);
  EXPECT_EQ(ok.GetNames(), (ArrangeNames{"Typed", "B"}));

  CPageArrangeDlg moved({"A", "B"}, {0, 1}, nullptr);
  Run(moved, [](CArrangeUser& u) {
    u.Click(CPageArrangeDlg::kIdRename);
    u.dlg.GetNameEdit().SetWindowText("Lost");
    // The move is carried out although it ends the renaming: the text is lost, the entry is not.
    u.Click(CPageArrangeDlg::kIdDown);
    EXPECT_FALSE(u.dlg.IsRenaming());
    return IDOK;
  });
  EXPECT_EQ(moved.GetNames(), (ArrangeNames{"B", "A"}));
  EXPECT_EQ(moved.GetOrder(), (ArrangeOrder{1, 0}));

  CPageArrangeDlg refused({"A", "B"}, {0, 1}, nullptr);
  Run(refused, [](CArrangeUser& u) {
    u.Click(CPageArrangeDlg::kIdRename);
    u.dlg.GetNameEdit().SetWindowText("B");
    // The refusal leaves the edit open with the taken name, so typing over it and pressing OK
    // again both commits C and closes the dialog.
    u.Click(IDOK);
    EXPECT_FALSE(u.dlg.IsEnded()) << "a taken name keeps the dialog open";
    u.dlg.GetNameEdit().SetWindowText("C");
    u.Click(IDOK);
    EXPECT_TRUE(u.dlg.IsEnded());
    return IDOK;
  });
  EXPECT_EQ(refused.GetNames(), (ArrangeNames{"C", "B"}));
  // The messages gather over all three dialogs, so one in total also shows that the first two
  // raised none.
  EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(PageArrangeDlgTest, TheButtonsSayWhatTheyDo) {
  CPageArrangeDlg dlg({"A"}, {0}, nullptr);
  Run(dlg, [](CArrangeUser& u) {
    const struct {
      int id;
      UINT tip;
    } buttons[] = {{CPageArrangeDlg::kIdUp, 43615},
                   {CPageArrangeDlg::kIdDown, 43616},
                   {CPageArrangeDlg::kIdRename, 43617}};
    for (const auto& b : buttons) {
      CWnd* button = CWnd::FromHandle(::GetDlgItem(u.dlg.GetSafeHwnd(), b.id));
      EXPECT_NE(button, nullptr) << b.id;
      // ASSERT macros return no value and cannot be used in a script that returns an int, hence
      // the check and continue.
      if (!button) continue;
      std::string tip;
      u.dlg.GetToolTip().GetText(tip, button);
      EXPECT_EQ(tip, win::LoadStringText(b.tip)) << b.id;
    }
    return IDCANCEL;
  });
}

// ---- Through the page view's arrange command ----

class PageArrangeCommandTest : public pagewnd_test::PageWindowTest {};

TEST_F(PageArrangeCommandTest, TheCommandReordersAndRenamesThePagesAndTheirTabs) {
  auto set = pagewnd_test::MakeSet(3, TRUE);
  CqoDoc* doc = OpenPage(*set);
  ASSERT_NE(doc, nullptr);
  CPageViewWnd* view = PageViewOf(doc);
  ASSERT_NE(view, nullptr);
  // Page 1 is shown before the command, so the dialog must open with row 1 selected and the shown
  // index must follow that page later.
  ASSERT_TRUE(view->GetTabBar()->SetActiveTab(1, TRUE));
  // The window pointers are kept to prove that the split windows change places and are not created
  // afresh.
  const std::vector<CPageSplitWnd*> windows = {view->GetSplitWnd(0), view->GetSplitWnd(1),
                                               view->GetSplitWnd(2)};
  // Cleared first, so that the level 2 read at the end comes from the command.
  doc->SetPageModified(0);

  ArrangeNames seen;
  win::CModalScript script([&](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CPageArrangeDlg*>(CWnd::FromHandle(r.window));
    if (!dlg) return IDCANCEL;
    CArrangeUser u{*dlg};
    seen = u.Lines();
    EXPECT_EQ(dlg->GetList().GetCurSel(), 1);
    u.Click(CPageArrangeDlg::kIdUp);  // P1 P0 P2
    u.Select(2);
    u.Rename("Last");
    return IDOK;
  });
  view->SendMessage(WM_COMMAND, ID_PAGE_ARRANGE, 0);
  ASSERT_TRUE(script.Errors().empty()) << script.Errors().front();
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(seen, (ArrangeNames{"P0", "P1", "P2"}));

  CPageSet* now = view->GetPageSet();
  ArrangeNames pages, tabs;
  for (int i = 0; i < now->GetPageCount(); ++i) {
    pages.push_back(now->GetPage(i)->GetName());
    std::string tab;
    view->GetTabBar()->GetTabName(i, tab);
    tabs.push_back(tab);
  }
  EXPECT_EQ(pages, (ArrangeNames{"P1", "P0", "Last"}));
  EXPECT_EQ(tabs, pages);
  EXPECT_EQ(view->GetSplitWnd(0), windows[1]);
  EXPECT_EQ(view->GetSplitWnd(1), windows[0]);
  EXPECT_EQ(view->GetSplitWnd(2), windows[2]);
  EXPECT_EQ(view->GetActivePageIndex(), 0) << "the shown page moved with its entry";
  EXPECT_EQ(now->m_nActive, 0);
  EXPECT_EQ(view->GetTabBar()->GetActiveTab(), 0);
  EXPECT_TRUE(view->GetSplitWnd(0)->IsWindowVisible());
  EXPECT_EQ(doc->GetModifiedLevel(), 2);

  // Cancel leaves pages, tabs and the shown page alone.
  win::CModalScript cancel([](const win::ModalRequest& r) {
    if (auto* dlg = dynamic_cast<CPageArrangeDlg*>(CWnd::FromHandle(r.window))) {
      CArrangeUser u{*dlg};
      u.Click(CPageArrangeDlg::kIdDown);
    }
    return IDCANCEL;
  });
  view->SendMessage(WM_COMMAND, ID_PAGE_ARRANGE, 0);
  // One request here shows that the newer script answered, although the first is still in scope
  // with its own count.
  EXPECT_EQ(cancel.Requests().size(), 1u);
  EXPECT_EQ(now->GetPage(0)->GetName(), "P1");
  EXPECT_EQ(now->GetPage(2)->GetName(), "Last");
  EXPECT_EQ(view->GetActivePageIndex(), 0);
}

}  // namespace
