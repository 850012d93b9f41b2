// What the command bars do for their frame: menus that open through the scripted hook and send
// their command to the frame, control states from the frame's update handlers, shortcuts,
// loading toolbars with the frame's say over each control, themes and drawing.

#include <gtest/gtest.h>

#include <algorithm>

#include "CommandBarsTestUtil.h"
#include "toolkit/Control.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Office2007Theme.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/DrawRecorder.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

namespace {

// Menu 1 in the text form that the scratch library loads. The order matters to the tests: View
// holds two items, a separator and the nested popup More, so More is entry 3 of the opened menu.
const char* const kMenus =
    "MENU\t1\n"
    "POPUP\tFile\n"
    "  ITEM\t57665\tExit\n"
    "END\n"
    "POPUP\tView\n"
    "  ITEM\t6211\tBar one\n"
    "  ITEM\t6212\tBar two\n"
    "  SEPARATOR\n"
    "  POPUP\tMore\n"
    "    ITEM\t6207\tFull screen\n"
    "  END\n"
    "END\n"
    "END\n";

// Opens up the command map of an MDI child so that a test can register handlers on it directly.
class CTestChildFrame : public CMDIChildWnd {
 public:
  win::CCommandMap& Commands() { return m_commands; }
};

// Gives each test its own resource library and a visible frame with command bars. The library is a
// member, so its destructor takes the resources away only after TearDown has destroyed the frame.
class CommandBarsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    res.Write("menus.txt", kMenus);
    // A 0 in a toolbar line is a separator. It makes no control of its own but starts a group at
    // the next one, so toolbar 800 yields three controls and 502 begins a group.
    res.Write("toolbars.txt", "800\t500 501 0 502\n801\t600 601\n");
    // The doubled backslash puts a backslash and an n into the file as two characters; a real
    // newline there would end the entry of string 500 early.
    res.Write("strings.txt", "500\tOpen a page\\nOpen\n501\tSave\n");
    res.Write("accelerators.txt",
              "15\tVIRTKEY\tF5\t6203\n"
              "15\tVIRTKEY+CONTROL\tS\t6204\n"
              "16\tVIRTKEY\tF6\t6205\n");
    // Loading has to follow the writes above and come before the frame is made.
    ASSERT_NE(res.Load(), nullptr);
    frame = CreateTestFrame(400, 300);
    ASSERT_NE(frame, nullptr);
    // The handle is kept beside the pointer because the frame object is deleted along with its
    // window. TearDown can then ask whether the window still exists without touching the object.
    hFrame = frame->m_hWnd;
    bars = frame->GetCommandBars();
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  CPoint CentreOf(CXTPControl* c) { return c->GetRect().CenterPoint(); }

  CScratchResources res;
  CTestMDIFrame* frame = nullptr;
  HWND hFrame = nullptr;
  CXTPCommandBars* bars = nullptr;
};

TEST_F(CommandBarsTest, MenuBarPopupShowsTheMenuAndTheChoiceReachesTheFrame) {
  CXTPMenuBar* menu = bars->SetMenu("Menu", 1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetMenuID(), 1u);
  ASSERT_EQ(menu->GetControls()->GetCount(), 2);
  auto* view = dynamic_cast<CXTPControlPopup*>(menu->GetControls()->GetAt(1));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCaption(), "View");
  EXPECT_EQ(view->GetCommandBar()->GetTitle(), "View");
  // Every item was offered to the frame as it was made, submenus included.
  EXPECT_EQ(frame->m_created, (std::vector<UINT>{0, 57665, 0, 6211, 6212, 0, 6207}));
  EXPECT_EQ(frame->m_afterCreated.size(), 7u);

  int ran6212 = 0;
  frame->Commands().OnCommand(6212, [&] { ++ran6212; });
  frame->Commands().OnUpdate(6211, [](CCmdUI* ui) { ui->Enable(FALSE); });
  frame->Commands().OnUpdate(6212, [](CCmdUI* ui) { ui->SetCheck(1); });
  {
    // The menu is modal, so its answer must be queued before the click. The script stands in for
    // the user and also records what the menu looked like when it opened.
    win::CModalScript script;
    script.Push(6212);
    ClickAt(menu, CentreOf(view));
    ASSERT_EQ(script.Requests().size(), 1u);
    const win::ModalRequest& request = script.Requests()[0];
    EXPECT_EQ(request.kind, win::ModalKind::PopupMenu);
    EXPECT_EQ(request.owner, hFrame);
    // Under the control, in screen coordinates.
    CPoint below(view->GetRect().left, view->GetRect().bottom);
    // The recorded position is in screen coordinates while GetRect is relative to the bar, so the
    // corner is converted before comparing.
    menu->ClientToScreen(&below);
    EXPECT_EQ(CPoint(request.x, request.y), below);
    ASSERT_EQ(request.items.size(), 4u);
    EXPECT_EQ(request.items[0].id, 6211u);
    EXPECT_FALSE(request.items[0].enabled) << "the frame's update handler disabled it";
    EXPECT_TRUE(request.items[1].checked);
    EXPECT_TRUE(request.items[2].separator);
    ASSERT_TRUE(request.items[3].popup);
    EXPECT_EQ(request.items[3].subItems[0].id, 6207u);
  }
  // The site heard that the popup opens, then the execute notification, then the command.
  EXPECT_EQ(frame->m_popupsInitialised, std::vector<CXTPCommandBar*>{view->GetCommandBar()});
  // This holds before any messages are pumped, so the notification is delivered during the click,
  // while the command itself is waited for below.
  EXPECT_EQ(frame->m_executed, std::vector<UINT>{6212});
  PumpUntil([&] { return ran6212 == 1; });
  EXPECT_EQ(ran6212, 1);
  EXPECT_FALSE(view->GetPressed());

  // A disabled item cannot be chosen; dismissing sends nothing.
  frame->m_ran.clear();
  {
    // One answer is queued for each of the two clicks: first the disabled item, then 0 for a menu
    // dismissed without a choice.
    win::CModalScript script;
    script.Push(6211);
    script.Push(0);
    ClickAt(menu, CentreOf(view));
    ClickAt(menu, CentreOf(view));
    EXPECT_EQ(script.Requests().size(), 2u);
  }
  win::ClearModalErrors();
  PumpPosted();
  // The frame records every command id that arrives, handled or not, so an empty list proves that
  // nothing was sent and not merely that no handler ran.
  EXPECT_TRUE(frame->m_ran.empty());

  // A site that takes the execute notification gets no WM_COMMAND.
  frame->m_executeAnswer = 1;
  {
    win::CModalScript script;
    script.Push(6207);
    ClickAt(menu, CentreOf(view));
  }
  PumpPosted();
  EXPECT_EQ(frame->m_executed.back(), 6207u);
  EXPECT_TRUE(frame->m_ran.empty());

  // Loading again replaces the controls.
  EXPECT_NE(bars->SetMenu("Menu", 1), nullptr);
  // The pointer from the first load is still used here: the same bar is filled again, and its
  // count stays at 2 instead of growing to 4.
  EXPECT_EQ(menu->GetControls()->GetCount(), 2);
  EXPECT_EQ(bars->SetMenu("Menu", 99), nullptr) << "no such menu";
}

TEST_F(CommandBarsTest, APopupOfEightItemsIsNoSeparator) {
  // A submenu's state carries its item count in the high byte; 8 to 15 items set the bit that
  // a separator's flag uses.
  CMenu menu;
  menu.CreateMenu();
  CMenu popup;
  popup.CreatePopupMenu();
  // Ids 6201 to 6208 make eight items. A count of 8 in the high byte reads as 0x800, which is
  // exactly MF_SEPARATOR, so a test of that bit alone would take the submenu for a separator.
  for (UINT id = 6201; id < 6209; ++id) popup.AppendMenu(MF_STRING, id, "x");
  // Detach hands the popup to the parent menu, which destroys it with itself. Without it the local
  // object would still hold the handle and destroy it a second time.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Eight");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 6210, "After");
  CXTPMenuBar* bar = bars->SetMenu("Menu", menu.GetSafeHmenu());
  ASSERT_NE(bar, nullptr);
  // Three entries give two controls, as the separator only survives as the group flag of the
  // control after it.
  ASSERT_EQ(bar->GetControls()->GetCount(), 2);
  auto* eight = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->GetAt(0));
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->GetCommandBar()->GetControls()->GetCount(), 8);
  EXPECT_TRUE(bar->GetControls()->GetAt(1)->GetBeginGroup()) << "the real separator";
}

TEST_F(CommandBarsTest, ControlsFollowTheUpdateHandlersOfTheFrameRoute) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  ASSERT_TRUE(bar->LoadToolBar(800));
  CXTPControls* controls = bar->GetControls();
  ASSERT_EQ(controls->GetCount(), 3);
  // No handler is ever registered for 503 on the frame, which is what should leave this button
  // disabled after an update.
  controls->Add(xtpControlButton, 503)->SetCaption("None");
  CXTPControl* manual = controls->Add(xtpControlButton, 504);
  manual->SetCaption("Manual");
  manual->SetFlags(xtpFlagManualUpdate);
  manual->SetEnabled(FALSE);

  frame->Commands().OnUpdate(500, [](CCmdUI* ui) { ui->Enable(FALSE); });
  frame->Commands().OnUpdate(501, [](CCmdUI* ui) {
    ui->SetCheck(1);
    ui->SetText("Saved");
  });
  // An empty handler is enough: the mere presence of a command handler enables a control that has
  // no update handler.
  frame->Commands().OnCommand(502, [] {});

  // Sending the idle message directly runs one update pass at once, so the states can be checked
  // without waiting for the message loop to go idle.
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(controls->FindControl(500)->GetEnabled());
  EXPECT_TRUE(controls->FindControl(501)->GetChecked());
  EXPECT_EQ(controls->FindControl(501)->GetCaption(), "Saved");
  EXPECT_TRUE(controls->FindControl(502)->GetEnabled()) << "the frame handles it";
  EXPECT_FALSE(controls->FindControl(503)->GetEnabled()) << "nobody handles it";
  EXPECT_FALSE(manual->GetEnabled()) << "manual controls keep their state";

  // The texts of the toolbar resource: caption and tooltip from "prompt\ntip".
  EXPECT_EQ(controls->FindControl(500)->GetCaption(), "Open");
  EXPECT_EQ(controls->FindControl(500)->GetDescription(), "Open a page");
  EXPECT_TRUE(controls->FindControl(502)->GetBeginGroup());

  // The route goes through the active MDI child first.
  auto* child = new CTestChildFrame;
  ASSERT_TRUE(child->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CMDIChildWnd::rectDefault, frame));
  // Only the child knows 503. The button was disabled by the previous pass, so finding it enabled
  // now shows that the child was asked.
  child->Commands().OnUpdate(503, [](CCmdUI* ui) { ui->Enable(TRUE); });
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(controls->FindControl(503)->GetEnabled());

  // A click runs enabled buttons only.
  frame->m_ran.clear();
  // The disabled button is clicked first. If it did send a command, 500 would stand ahead of 502
  // in the recorded list.
  ClickAt(bar, controls->FindControl(500)->GetRect().CenterPoint());
  ClickAt(bar, controls->FindControl(502)->GetRect().CenterPoint());
  PumpUntil([&] { return !frame->m_ran.empty(); });
  // Draining the queue after the awaited command gives any further posted command the chance to
  // show up before the exact comparison.
  PumpPosted();
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{502});
  child->DestroyWindow();
}

TEST_F(CommandBarsTest, StatesAreDrawnWithTheThemesColours) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  ASSERT_TRUE(bar->LoadToolBar(800));
  CXTPControls* controls = bar->GetControls();
  // The three buttons are put into three different states: 500 disabled, 501 checked and 502
  // enabled, the last to be hovered below.
  frame->Commands().OnUpdate(500, [](CCmdUI* ui) { ui->Enable(FALSE); });
  frame->Commands().OnUpdate(501, [](CCmdUI* ui) { ui->SetCheck(1); });
  frame->Commands().OnCommand(501, [] {});
  frame->Commands().OnCommand(502, [] {});
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  // Moving the mouse over the third button makes it the selected one, so its fill differs from
  // that of the checked button.
  bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOf(controls->GetAt(2)).x, 5));
  EXPECT_TRUE(controls->GetAt(2)->GetSelected());

  CXTPPaintManager* pm = bar->GetPaintManager();
  win::CDrawRecorder rec;
  // The recorder must listen before the redraw, since it sees just the calls made while it is
  // attached to the bar's surface.
  rec.Listen(&bar->GetSurface());
  bar->RedrawWindow();
  auto fills = rec.Find("FillSolidRect");
  // Both the rectangle and the colour must match, so a right colour painted in a wrong place does
  // not count.
  auto hasFill = [&](const CRect& rc, COLORREF clr) {
    return std::any_of(fills.begin(), fills.end(),
                       [&](const win::DrawRecord& r) { return r.rc == rc && r.colour == clr; });
  };
  CRect client;
  bar->GetClientRect(&client);
  EXPECT_TRUE(hasFill(client, pm->m_clrBarFace)) << rec.Dump();
  EXPECT_TRUE(hasFill(controls->GetAt(1)->GetRect(), pm->m_clrChecked)) << rec.Dump();
  EXPECT_TRUE(hasFill(controls->GetAt(2)->GetRect(), pm->m_clrSelected)) << rec.Dump();
  auto texts = rec.Find("DrawText");
  // Takes the colour of the first drawing of that text. Text that was never drawn gives
  // CLR_INVALID, which makes the comparison with a theme colour fail too.
  auto colourOf = [&](const std::string& text) {
    for (const auto& r : texts)
      if (r.text == text) return r.colour;
    return CLR_INVALID;
  };
  EXPECT_EQ(colourOf("Open"), pm->m_clrBarTextDisabled);
  EXPECT_EQ(colourOf("Save"), pm->m_clrBarText);
  // The group separator is drawn in front of the third control.
  const int sepX = controls->GetAt(2)->GetRect().left - 4;
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const win::DrawRecord& r) {
    return r.rc.left == sepX && r.rc.Width() == 1 && r.colour == pm->m_clrBarShadow;
  })) << rec.Dump();
}

TEST_F(CommandBarsTest, ShortcutsBecomeCommandsOfTheFrame) {
  CXTPShortcutManager* keys = bars->GetShortcutManager();
  EXPECT_FALSE(keys->HasAccelerators());
  // An unknown table is refused, and the load that follows still works.
  EXPECT_FALSE(keys->SetAccelerators(99));
  ASSERT_TRUE(keys->SetAccelerators(15));
  EXPECT_EQ(keys->GetDefaultAccelerator().size(), 2u);
  EXPECT_EQ(keys->FindShortcutText(6204), "Ctrl+S");

  // A key sent to the frame.
  frame->SendMessage(WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{6203});
  // A key of a window inside the frame, before it is translated.
  MSG msg{frame->m_hWndMDIClient, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
  EXPECT_FALSE(frame->PreTranslateMessage(&msg)) << "S without Ctrl";
  // The table entry asks for Control, and that is read from the keyboard state, not from the
  // message, so the key has to be held down around the call. It is let go again because the later
  // keys are meant without it.
  keybd_event(VK_CONTROL, 0, 0, 0);
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(frame->m_ran, (std::vector<UINT>{6203, 6204}));
  // A window elsewhere is none of the frame's business.
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(0, 0, 20, 20));
  MSG outside{other.m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_FALSE(frame->PreTranslateMessage(&outside));

  // A command its update handler disables is eaten without running.
  frame->Commands().OnUpdate(6203, [](CCmdUI* ui) { ui->Enable(FALSE); });
  msg.wParam = VK_F5;
  // TRUE tells the caller that the key is used up, although the command count stays at 2.
  EXPECT_TRUE(frame->PreTranslateMessage(&msg));
  EXPECT_EQ(frame->m_ran.size(), 2u);

  // The user's table wins over the defaults; another default table keeps it.
  keys->SetCustomAccelerators({ACCEL{FVIRTKEY, VK_F9, 6210}});
  ASSERT_TRUE(keys->SetAccelerators(16));
  frame->SendMessage(WM_KEYDOWN, VK_F6, 0);
  frame->SendMessage(WM_KEYDOWN, VK_F9, 0);
  EXPECT_EQ(frame->m_ran, (std::vector<UINT>{6203, 6204, 6210}));
  // Reset drops the custom table. Table 16, set while that was in force, now takes effect, so F6
  // runs 6205.
  keys->Reset();
  frame->SendMessage(WM_KEYDOWN, VK_F6, 0);
  EXPECT_EQ(frame->m_ran.back(), 6205u);
  other.DestroyWindow();
}

// Sets its shortcuts while the frame is created, as the program's frame does.
class CShortcutFrame : public CXTPFrameWnd {
 public:
  // Read during window creation, so it has to be set before LoadFrame is called.
  bool m_bShortcuts = true;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override {
    // The base class goes first, and the command bars must exist before their shortcut manager can
    // be asked for. Returning -1 makes the window creation fail.
    if (CXTPFrameWnd::OnCreate(lpcs) == -1 || !InitCommandBars()) return -1;
    if (m_bShortcuts) GetCommandBars()->GetShortcutManager()->SetAccelerators(16);
    return 0;
  }
};

TEST_F(CommandBarsTest, LoadFrameDropsItsTableWhenTheShortcutsHaveTheirs) {
  // Both frames load table 15. One has also given its shortcut manager table 16 by then, the other
  // has no shortcuts at all.
  for (bool shortcuts : {true, false}) {
    SCOPED_TRACE(shortcuts);
    auto* f = new CShortcutFrame;
    f->m_bShortcuts = shortcuts;
    ASSERT_TRUE(f->LoadFrame(15));
    ASSERT_NE(f->GetCommandBars(), nullptr);
    // The frame keeps a table of its own exactly when the shortcuts have none, so a key is never
    // looked up in two tables.
    EXPECT_EQ(f->GetDefaultAccelerators() != nullptr, !shortcuts);
    MSG msg{f->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    // F5 is in the frame's table 15 only.
    EXPECT_EQ(f->PreTranslateMessage(&msg), shortcuts ? FALSE : TRUE);
    f->DestroyWindow();
  }
}

TEST_F(CommandBarsTest, ToolbarLoadingLetsTheFrameShapeEachControl) {
  // The hook answers the record that the bar offers for each button and may change it before the
  // control is made.
  frame->onCreateControl = [this](XTP_COMMANDBARS_CREATECONTROL* cs) -> LRESULT {
    EXPECT_TRUE(cs->bToolBar);
    EXPECT_NE(cs->pCommandBar, nullptr);
    if (cs->nID == 600) {
      // A placeholder: the frame adds its own controls and lets the button be made as well.
      cs->pCommandBar->GetControls()->Add(xtpControlComboBox, 650);
      return 1;
    }
    if (cs->nID == 601) {
      // Changes written into the record are what the loader builds from: 601 becomes a captioned
      // split button instead of a plain one.
      cs->controlType = xtpControlSplitButtonPopup;
      cs->buttonStyle = xtpButtonCaption;
      return 1;
    }
    return 0;
  };
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  // This control is there to be lost. It survives the failed load of 999 but is gone after 801,
  // whose result is three controls and not four.
  bar->GetControls()->Add(xtpControlButton, 1);
  EXPECT_FALSE(bar->LoadToolBar(999));
  EXPECT_EQ(bar->GetControls()->GetCount(), 1) << "a missing resource changes nothing";
  EXPECT_FALSE(bar->IsBuiltIn());
  ASSERT_TRUE(bar->LoadToolBar(801));
  // A successful load also gives the bar the id of its resource and marks it as built in; the
  // failed one above did neither.
  EXPECT_EQ(bar->GetBarID(), 801u);
  EXPECT_TRUE(bar->IsBuiltIn());
  EXPECT_EQ(frame->m_created, (std::vector<UINT>{600, 601}));
  EXPECT_EQ(frame->m_afterCreated, (std::vector<UINT>{600, 601}));
  CXTPControls* controls = bar->GetControls();
  ASSERT_EQ(controls->GetCount(), 3);
  EXPECT_EQ(controls->GetAt(0)->GetType(), xtpControlComboBox);
  EXPECT_EQ(controls->GetAt(1)->GetID(), 600);
  EXPECT_EQ(controls->GetAt(2)->GetType(), xtpControlSplitButtonPopup);
  EXPECT_EQ(controls->GetAt(2)->GetStyle(), xtpButtonCaption);

  // The split button runs its command from its face and opens its bar from the arrow.
  auto* split = static_cast<CXTPControlPopup*>(controls->GetAt(2));
  split->GetCommandBar()->GetControls()->Add(xtpControlButton, 610)->SetCaption("Sub");
  frame->Commands().OnCommand(601, [] {});
  frame->Commands().OnCommand(610, [] {});
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  // Three pixels from the left edge lies on the face, three from the right edge on the arrow. The
  // face click is made without a script because it opens no menu.
  ClickAt(bar, CPoint(split->GetRect().left + 3, 10));
  PumpUntil([&] { return !frame->m_ran.empty(); });
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{601});
  {
    win::CModalScript script;
    script.Push(610);
    ClickAt(bar, CPoint(split->GetRect().right - 3, 10));
    ASSERT_EQ(script.Requests().size(), 1u);
  }
  PumpUntil([&] { return frame->m_ran.size() == 2; });
  EXPECT_EQ(frame->m_ran.back(), 610u);
}

TEST_F(CommandBarsTest, ComboBoxListsItsItemsAndExecutesOnANewSelection) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  auto* combo = static_cast<CXTPControlComboBox*>(bar->GetControls()->Add(xtpControlComboBox, 700));
  combo->AddString("One");
  combo->AddString("Two");
  // Inserting at 0 moves the others up, so the list is Zero, One, Two. The item data is set
  // afterwards and index 2 therefore means Two.
  combo->InsertString(0, "Zero");
  combo->SetItemData(2, 42);
  // A start of -1 searches from the first item, and the comparison ignores case.
  EXPECT_EQ(combo->FindStringExact(-1, "two"), 2);
  // An index past the end is refused with -1 and leaves nothing selected.
  EXPECT_EQ(combo->SetCurSel(5), -1);
  EXPECT_EQ(combo->GetCurSel(), -1);
  {
    win::CModalScript script;
    // The drop-down numbers its entries from 1, as 0 means dismissed. The answer 3 thus becomes
    // selection 2.
    script.Push(3);  // the third item
    ClickAt(bar, combo->GetRect().CenterPoint());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].items.size(), 3u);
    EXPECT_EQ(script.Requests()[0].items[2].text, "Two");
  }
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(combo->GetEditText(), "Two");
  EXPECT_EQ(combo->GetItemData(combo->GetCurSel()), 42u);
  EXPECT_EQ(frame->m_popupsInitialised, std::vector<CXTPCommandBar*>{combo->GetCommandBar()});
  PumpUntil([&] { return !frame->m_ran.empty(); });
  // The command carries the id of the combo, not that of the chosen entry; a handler has to ask
  // the combo for its selection.
  EXPECT_EQ(frame->m_ran, std::vector<UINT>{700});
  // The same item again changes nothing and runs nothing.
  {
    win::CModalScript script;
    script.Push(3);
    ClickAt(bar, combo->GetRect().CenterPoint());
  }
  PumpPosted();
  EXPECT_EQ(frame->m_ran.size(), 1u);
  // Deleting the selected item leaves no selection instead of moving it to a neighbour.
  EXPECT_TRUE(combo->DeleteItem(2));
  EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(CommandBarsTest, EditableComboKeepsItsOwnTextApartFromTyping) {
  CXTPToolBar* bar = bars->Add("Tools", xtpBarTop);
  auto* combo = static_cast<CXTPControlComboBox*>(bar->GetControls()->Add(xtpControlComboBox, 700));
  combo->SetDropDownListStyle(FALSE);
  // Nothing handles 700 here, and an update pass disables such controls. The manual flag keeps the
  // combo out of that pass, and so usable.
  combo->SetFlags(xtpFlagManualUpdate);
  combo->AddString("One");
  combo->AddString("Two");
  // The edit is looked up only after a layout and a round of posted messages, so that its window
  // has been made.
  frame->RecalcLayout();
  PumpPosted();
  CXTPEdit* edit = combo->GetEditCtrl();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->GetSafeHwnd(), nullptr);
  // A selection puts its text into the edit and stays selected.
  EXPECT_EQ(combo->SetCurSel(1), 1);
  EXPECT_EQ(combo->GetCurSel(), 1);
  std::string shown;
  edit->GetWindowText(shown);
  EXPECT_EQ(shown, "Two");
  // The edit's keys are the control's first; typing is no selection any more.
  edit->SetFocus();
  EXPECT_TRUE(combo->IsFocused());
  // The focused values describe the state when the focus came in, so they are read before the
  // typing changes the selection and the text.
  EXPECT_EQ(combo->GetFocusedSel(), 1);
  EXPECT_EQ(combo->GetFocusedText(), "Two");
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  // With KEYEVENTF_UNICODE the character travels in wScan and no virtual key is given. The pair is
  // one press and one release of x.
  in[0].ki.wScan = in[1].ki.wScan = 'x';
  in[0].ki.dwFlags = KEYEVENTF_UNICODE;
  in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
  EXPECT_EQ(combo->GetCurSel(), -1);
  // The new character lands behind the selected text, so Two turns into Twox, which matches no
  // item.
  EXPECT_EQ(combo->GetEditText(), "Twox");
  frame->SetFocus();
  EXPECT_FALSE(combo->IsFocused());
}

TEST_F(CommandBarsTest, ThemesAndTheOffice2007ColourStyles) {
  EXPECT_EQ(bars->GetPaintManager()->BaseTheme(), xtpThemeClassic);
  bars->SetTheme(xtpThemeRibbon);
  EXPECT_EQ(bars->GetPaintManager()->BaseTheme(), xtpThemeRibbon);
  bars->SetTheme(xtpThemeOffice2007);
  auto* theme = dynamic_cast<CXTPOffice2007Theme*>(bars->GetPaintManager());
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->BaseTheme(), 5);
  EXPECT_EQ(theme->GetIniFileName(), "OFFICE2007BLUE.INI");
  // Remembered so that the colours can be compared after the theme has gone through other styles
  // and come back.
  const COLORREF blue = theme->m_clrBarFace;

  // The cases build on each other, as the theme keeps its state between them. A refused name must
  // leave the style of the case before, which is why the failing rows expect Aqua. The lower-case
  // row shows that case is ignored.
  struct Case {
    const char* name;
    BOOL ok;
    CXTPOffice2007Theme::ColorStyle style;
  } cases[] = {
      {"OFFICE2007BLACK.INI", TRUE, CXTPOffice2007Theme::styleBlack},
      {"office2007aqua.ini", TRUE, CXTPOffice2007Theme::styleAqua},
      {"OFFICE2007SILVER.INI", FALSE, CXTPOffice2007Theme::styleAqua},
      {"", FALSE, CXTPOffice2007Theme::styleAqua},
      {nullptr, FALSE, CXTPOffice2007Theme::styleAqua},
      {"OFFICE2007BLUE.INI", TRUE, CXTPOffice2007Theme::styleBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    EXPECT_EQ(theme->SetImageHandle(AfxGetResourceHandle(), c.name), c.ok);
    EXPECT_EQ(theme->GetColorStyle(), c.style);
  }
  // The last case went back to blue, so the colour must be the one from the start. The next call
  // then shows that a null module with a known name still switches the colours.
  EXPECT_EQ(theme->m_clrBarFace, blue);
  theme->SetImageHandle(nullptr, "OFFICE2007BLACK.INI");
  EXPECT_NE(theme->m_clrBarFace, blue);

  // The ribbon theme is of the same family.
  CXTPRibbonTheme ribbon;
  EXPECT_TRUE(ribbon.IsKindOf(RUNTIME_CLASS(CXTPOffice2007Theme)));
  EXPECT_TRUE(ribbon.SetImageHandle(nullptr, "OFFICE2007AQUA.INI"));
}

TEST_F(CommandBarsTest, PreviewHidesTheBarsAndBringsBackThoseThatWereShown) {
  CXTPToolBar* a = bars->Add("A", xtpBarTop);
  a->GetControls()->Add(xtpControlButton, 1)->SetCaption("A");
  CXTPToolBar* b = bars->Add("B", xtpBarTop);
  b->GetControls()->Add(xtpControlButton, 2)->SetCaption("B");
  // Hidden before the preview starts, so that leaving it can tell bars that were shown from those
  // that were not.
  b->SetVisible(FALSE);
  frame->OnSetPreviewMode(TRUE, nullptr);
  EXPECT_FALSE(a->IsVisible());
  // With no bar left on show, the MDI client starts at the very top of the frame.
  EXPECT_EQ(ClientAreaOf(frame).top, 0);
  frame->OnSetPreviewMode(FALSE, nullptr);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  // The space is that of bar A alone, since B stays hidden and takes up no row.
  EXPECT_EQ(ClientAreaOf(frame).top, 26);
}

TEST_F(CommandBarsTest, ContextMenuListsTheClosableBarsAndTogglesTheChosenOne) {
  ASSERT_NE(bars->SetMenu("Menu", 1), nullptr);
  CXTPToolBar* a = bars->Add("Alpha", xtpBarTop);
  CXTPToolBar* b = bars->Add("Beta", xtpBarTop);
  b->SetVisible(FALSE);
  win::CModalScript script;
  // Entries are numbered from 1 in the order listed: Alpha is 1 and Beta 2. Choosing the hidden
  // Beta shows it.
  script.Push(2);
  a->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(3, 3));
  ASSERT_EQ(script.Requests().size(), 1u);
  const auto& items = script.Requests()[0].items;
  ASSERT_EQ(items.size(), 2u) << "the menu bar cannot be closed";
  EXPECT_EQ(items[0].text, "Alpha");
  EXPECT_TRUE(items[0].checked);
  EXPECT_FALSE(items[1].checked);
  EXPECT_TRUE(b->IsVisible());
}

TEST_F(CommandBarsTest, CommandBarsAreMadeByRunTimeClassAndFramesOfferThemEveryMessage) {
  // The class must be a kind of command bars; any other gives null, and no object is made.
  EXPECT_EQ(CXTPCommandBars::CreateCommandBars(RUNTIME_CLASS(CXTPToolBar)), nullptr);
  auto* f = new CXTPFrameWnd;
  ASSERT_TRUE(f->Create(nullptr, "Plain"));
  // A failed attempt leaves the frame without command bars, so a later call with a proper class
  // still succeeds.
  EXPECT_FALSE(f->InitCommandBars(RUNTIME_CLASS(CXTPMenuBar)));
  EXPECT_EQ(f->GetCommandBars(), nullptr);
  ASSERT_TRUE(f->InitCommandBars());
  CXTPCommandBars* first = f->GetCommandBars();
  // A second call reports success but keeps the existing object, so pointers taken earlier stay
  // valid.
  EXPECT_TRUE(f->InitCommandBars()) << "once only";
  EXPECT_EQ(f->GetCommandBars(), first);
  EXPECT_EQ(first->GetSite(), f);
  EXPECT_NE(first->GetDockBar(xtpBarTop), nullptr);
  f->DestroyWindow();

  // Popup menus of other windows go through the command bars' tracking.
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 77, "Item");
  win::CModalScript script;
  script.Push(77);
  // TPM_RETURNCMD makes the chosen id the return value. Without a menu the result is 0, the same
  // as for a dismissed one.
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD, 5, 6, frame), 77u);
  EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(nullptr, TPM_RETURNCMD, 5, 6, frame), 0u);
}

}  // namespace
