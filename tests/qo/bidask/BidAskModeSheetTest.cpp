/*
 * Opens the settings sheet of the bid/ask pane as a modal dialog, drives its controls by id and
 * checks the working data it fills. Run installs a modal script: message boxes are answered with
 * OK and their texts collected, while the sheet's own request runs the test's body, whose return
 * value is the button that ends the sheet. Inside the body, PressButton tries an OK that the sheet
 * may refuse. The expected messages come from the string table, so the resources are loaded in
 * SetUp.
 */
#include "qo/bidask/BidAskModeSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoUI/QOSpinBox.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

class BidAskModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion inside Load would only leave Load itself; the macro makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  // Runs the sheet; body drives it while it is open (message boxes are answered OK and their
  // texts kept) and gives the button that ends it.
  INT_PTR Run(CBidAskModeSheet& sheet, const std::function<int()>& body) {
    // The script has to exist before DoModal, which does not return until the body has given its
    // button.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        messages.push_back(r.text);
        // A message box can open while the body is still running, for example from PressButton, so
        // this branch is entered from within the other one.
        return IDOK;
      }
      return body();
    });
    const INT_PTR result = sheet.DoModal();
    EXPECT_TRUE(script.Errors().empty());
    return result;
  }

  std::vector<std::string> messages;
  CResourceLibrary m_resources;
};

// The cast is unchecked: the id must belong to a button on the given page.
CButton* Button(CWnd& page, int id) { return static_cast<CButton*>(page.GetDlgItem(id)); }

TEST_F(BidAskModeSheetTest, RefusalsKeepTheSheetOpenWithTheirMessage) {
  CBidAskModeSheet sheet(nullptr);
  // Hides columns 0 to 11. Column 12 is not touched, and it does not keep the first OK from being
  // refused.
  for (int i = 0; i < 12; ++i) sheet.GetWorkingData().ShowColumn(i, 0);
  bool open = false;
  EXPECT_EQ(Run(sheet,
                [&] {
                  CWnd& page = sheet.GetDisplayPage();
                  // No table column: refused even with the table shown.
                  sheet.PressButton(IDOK);
                  // This click removes the cause of the first refusal: the next OK gets another
                  // message. 1209 and 1210 then switch the chart and the table off, which causes
                  // the second one.
                  Button(page, 1213)->Click();
                  Button(page, 1209)->Click();
                  Button(page, 1210)->Click();
                  sheet.PressButton(IDOK);
                  Button(page, 1210)->Click();
                  Button(page, 1186)->Click();
                  // SetCheck sends no click notification, so the page does not hear of these
                  // changes. The two clicks on 1225 that follow leave the box unchecked again but
                  // let the page handle them.
                  for (int id = 1225; id <= 1228; ++id) Button(page, id)->SetCheck(BST_UNCHECKED);
                  Button(page, 1225)->Click();
                  Button(page, 1225)->Click();
                  sheet.PressButton(IDOK);
                  // Read inside the body after three refusals, because the window is gone once
                  // DoModal has returned.
                  open = ::IsWindow(sheet.GetSafeHwnd());
                  return IDCANCEL;
                }),
            IDCANCEL);
  EXPECT_TRUE(open);
  EXPECT_EQ(messages,
            (std::vector<std::string>{win::LoadStringText(43524), win::LoadStringText(43504),
                                      win::LoadStringText(43533)}));
}

// A period out of range is refused, with the range message, only while rotation uses it; the
// refused period is never written.
TEST_F(BidAskModeSheetTest, RotationPeriodOutOfRangeKeepsThePageOpen) {
  // The same bad period is tried with rotation on and then with it off.
  for (int rotate : {1, 0}) {
    SCOPED_TRACE(rotate);
    CBidAskModeSheet sheet(nullptr);
    CBidAskModeData& data = sheet.GetWorkingData();
    data.SetRotate(rotate);
    data.SetCycleTime(10);
    data.SetLineWidth(1);
    messages.clear();
    bool open = false;
    const INT_PTR result = Run(sheet, [&] {
      CWnd& page = sheet.GetDisplayPage();
      // The text goes into the edit part of the spin box, as if typed, so that 200 is left for the
      // OK to judge.
      static_cast<CQOSpinBox*>(page.GetDlgItem(1121))->GetEditCtrl().SetWindowText("200");
      static_cast<CComboBox*>(page.GetDlgItem(1293))->SetCurSel(2);
      sheet.PressButton(IDOK);
      // A refusal shows only as a message. Without one the OK has been accepted, and the body ends
      // the sheet with the same button.
      open = !messages.empty();
      return open ? IDCANCEL : IDOK;
    });
    EXPECT_EQ(open, rotate == 1);
    EXPECT_EQ(messages.size(), rotate == 1 ? 1u : 0u);
    EXPECT_EQ(data.GetCycleTime(), 10) << "the refused period is not taken";
    EXPECT_EQ(result, rotate == 1 ? IDCANCEL : IDOK);
    // The list starts at width 1, so index 2 stands for 3.
    if (!rotate) EXPECT_EQ(data.GetLineWidth(), 3) << "the page's values are written";
  }
}

TEST_F(BidAskModeSheetTest, MarketSetBuildsTheDataTypeAndTheAllChoiceKeepsTheFlags) {
  CBidAskModeSheet sheet(nullptr);
  CBidAskModeData& data = sheet.GetWorkingData();
  data.SetDataType(1010);
  // Flags 0 and 2 match the two digits 1 in 1010, and ticking the other two boxes later gives
  // 1111.
  data.SetBidAskSet(0, 1);
  data.SetBidAskSet(2, 1);
  data.ShowColumn(12, 0);
  EXPECT_EQ(Run(sheet,
                [&] {
                  auto& page = sheet.GetDisplayPage();
                  EXPECT_EQ(Button(page, 1186)->GetCheck(), BST_CHECKED);
                  EXPECT_EQ(Button(page, 1225)->GetCheck(), BST_CHECKED);
                  EXPECT_EQ(Button(page, 1226)->GetCheck(), BST_UNCHECKED);
                  EXPECT_TRUE(page.GetDlgItem(1227)->IsWindowEnabled());
                  // Two clicks cancel each other, so the type built from the boxes is 1010 again.
                  Button(page, 1226)->Click();
                  Button(page, 1226)->Click();
                  EXPECT_EQ(page.GetPageDataType(), 1010);
                  Button(page, 1226)->Click();
                  Button(page, 1228)->Click();
                  EXPECT_EQ(page.GetPageDataType(), 1111);
                  // The "all" choice gives type 0 and greys the boxes but leaves their ticks. That
                  // is why the four flags are 1 after OK although the type is 0.
                  Button(page, 1185)->Click();
                  EXPECT_EQ(page.GetPageDataType(), 0);
                  EXPECT_FALSE(page.GetDlgItem(1225)->IsWindowEnabled());
                  return IDOK;
                }),
            IDOK);
  EXPECT_EQ(data.GetDataType(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(data.GetBidAskSet(i), 1) << i;
  EXPECT_EQ(data.IsColumnShown(12), 0) << "the thirteenth column is not the page's";
}

TEST_F(BidAskModeSheetTest, LoadingAndEnablingOfChartTableFrequencyAndRotation) {
  // 3 is not a frequency the page offers; it shows as button 1179, the one for 105.
  const struct {
    int freq;
    int checked;
  } cases[] = {{101, 1180}, {105, 1179}, {115, 1187}, {3, 1179}};
  for (const auto& c : cases) {
    CBidAskModeSheet sheet(nullptr);
    sheet.GetWorkingData().SetFreq(c.freq);
    sheet.GetWorkingData().SetRotate(1);
    Run(sheet, [&] {
      auto& page = sheet.GetDisplayPage();
      for (int id : {1179, 1180, 1187})
        EXPECT_EQ(Button(page, id)->GetCheck(), id == c.checked ? BST_CHECKED : BST_UNCHECKED)
            << c.freq << " " << id;
      // Just the last case goes on to the enabling checks; the others end after the three buttons.
      if (c.freq != 3) return IDCANCEL;
      // Rotation follows the chart switch.
      EXPECT_TRUE(page.GetDlgItem(1121)->IsWindowEnabled());
      Button(page, 1209)->Click();
      EXPECT_FALSE(page.GetDlgItem(1121)->IsWindowEnabled());
      EXPECT_FALSE(page.GetDlgItem(1291)->IsWindowEnabled());
      EXPECT_EQ(Button(page, 1212)->GetCheck(), BST_CHECKED);
      Button(page, 1209)->Click();
      EXPECT_TRUE(page.GetDlgItem(1121)->IsWindowEnabled());
      // Frequency and chart kind go into the working data at once, without waiting for OK.
      Button(page, 1187)->Click();
      EXPECT_EQ(sheet.GetWorkingData().GetFreq(), 115);
      auto* chart = static_cast<CComboBox*>(page.GetDlgItem(1291));
      chart->SetCurSel(8);
      // SetCurSel sends no notification, so the change is reported by hand. Index 8 gives type 9,
      // since types count from 1.
      chart->NotifyParent(CBN_SELCHANGE);
      EXPECT_EQ(sheet.GetWorkingData().GetType(), 9);
      return IDCANCEL;
    });
  }
}

TEST_F(BidAskModeSheetTest, ChartPagePicksOrdersAndTicksCharts) {
  CBidAskModeSheet sheet(nullptr);
  CBidAskModeData& data = sheet.GetWorkingData();
  data.SetChartIDs({2, 4});
  data.SetSelectChartIDs({4});
  EXPECT_EQ(Run(sheet,
                [&] {
                  EXPECT_TRUE(sheet.SetActivePage(1));
                  CWnd& page = sheet.GetChartPage();
                  auto* avail = static_cast<CListBox*>(page.GetDlgItem(1240));
                  auto* chosen = static_cast<CCheckListBox*>(page.GetDlgItem(1241));
                  // Two of the ten charts are chosen, which leaves eight available.
                  EXPECT_EQ(avail->GetCount(), 8);
                  EXPECT_EQ(chosen->GetCount(), 2);
                  EXPECT_EQ(chosen->GetCheck(0), BST_UNCHECKED);
                  EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED);
                  EXPECT_EQ(chosen->GetCurSel(), 1);
                  // Chart 0 goes after the selected last row, checked.
                  avail->SetCurSel(0);
                  Button(page, 1101)->Click();
                  EXPECT_EQ(chosen->GetItemData(2), 0u);
                  EXPECT_EQ(avail->GetCount(), 7);
                  // Up twice: to the top, then nothing more.
                  page.GetDlgItem(1103)->SendMessage(BM_CLICK, 0, 0);
                  page.GetDlgItem(1103)->SendMessage(BM_CLICK, 0, 0);
                  EXPECT_EQ(chosen->GetCurSel(), 0);
                  page.GetDlgItem(1103)->SendMessage(BM_CLICK, 0, 0);
                  EXPECT_EQ(chosen->GetItemData(0), 0u);
                  // Remove chart 4 (now last); the available list gets it back.
                  chosen->SetCurSel(2);
                  Button(page, 1102)->Click();
                  EXPECT_EQ(avail->GetCount(), 8);
                  // With no row selected, the remove button takes nothing and shows message 43500.
                  chosen->SetCurSel(-1);
                  Button(page, 1102)->Click();
                  return IDOK;
                }),
            IDOK);
  // The chosen list went from 2,4 to 2,4,0, then by two moves to 0,2,4, and lost 4 at the end.
  // Chart 2 was never ticked, so the selection is just 0.
  EXPECT_EQ(data.GetChartIDs(), (std::vector<UINT>{0, 2}));
  EXPECT_EQ(data.GetSelectChartIDs(), (std::vector<UINT>{0}));
  EXPECT_EQ(messages, (std::vector<std::string>{win::LoadStringText(43500)}));
}

}  // namespace
