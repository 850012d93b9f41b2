#include "qo/tick/ZAVModeSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

using SheetFields = std::vector<std::string>;

class ZAVModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  CResourceLibrary m_resources;
};

template <typename T>
T* Item(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

void Choose(CComboBox* box, int index) {
  box->SetCurSel(index);
  box->NotifyParent(CBN_SELCHANGE);
}

std::vector<std::string> Texts(CListBox* box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->GetCount(); ++i) {
    std::string text;
    box->GetText(i, text);
    texts.push_back(text);
  }
  return texts;
}

TEST_F(ZAVModeSheetTest, GeneralPageWritesSwitchesAtOnceAndEnablesByType) {
  ZAVModeSheet sheet(nullptr);
  sheet.GetWorkingData().SetUIType(0);
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CWnd& page = sheet.GetGeneralPage();
    ZAVModeData& data = sheet.GetWorkingData();
    EXPECT_EQ(Item<CButton>(page, 1179)->GetCheck(), BST_CHECKED);
    EXPECT_FALSE(Item<CWnd>(page, 1291)->IsWindowEnabled());

    Item<CButton>(page, 1178)->Click();
    EXPECT_EQ(data.GetType(), 2);
    for (int id : {1210, 1211, 1293}) EXPECT_FALSE(Item<CWnd>(page, id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(Item<CWnd>(page, 1291)->IsWindowEnabled());
    Choose(Item<CComboBox>(page, 1291), 1);
    EXPECT_EQ(data.GetMarqueeData(), 3);
    Choose(Item<CComboBox>(page, 1293), 3);
    EXPECT_EQ(data.GetColumn(), 4);
    Item<CButton>(page, 1209)->Click();
    EXPECT_EQ(data.GetShowTitle(), 0);

    // UI type 0 shows its controls while the combo offers only the alert grid; the setting
    // changes only with the combo.
    auto* uiType = Item<CComboBox>(page, 1295);
    EXPECT_EQ(uiType->GetCount(), 1);
    EXPECT_EQ(uiType->GetCurSel(), 0);
    EXPECT_EQ(uiType->GetItemData(0), 1u);
    EXPECT_TRUE(Item<CWnd>(page, 1293)->IsWindowVisible());
    EXPECT_FALSE(Item<CWnd>(page, 1180)->IsWindowVisible());
    EXPECT_EQ(data.GetUIType(), 0);
    Choose(uiType, 0);
    EXPECT_EQ(data.GetUIType(), 1);
    EXPECT_FALSE(Item<CWnd>(page, 1293)->IsWindowVisible());
    EXPECT_TRUE(Item<CWnd>(page, 1180)->IsWindowVisible());
    Item<CButton>(page, 1181)->Click();
    EXPECT_EQ(data.GetSortField(), 1);

    // The hidden placeholders carry the etched separators up to the page's right margin.
    EXPECT_FALSE(Item<CWnd>(page, 1156)->IsWindowVisible());
    CRect item, client, margin(0, 0, 7, 0);
    Item<CWnd>(page, 1156)->GetWindowRect(&item);
    page.ScreenToClient(&item);
    page.GetClientRect(&client);
    sheet.GetGeneralPage().MapDialogRect(&margin);
    win::CDrawRecorder recorder;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&recorder, client.Width(), client.Height()));
    CModePropertyPage::DrawSeparator(&dc, &sheet.GetGeneralPage(), 1156);
    CModePropertyPage::DrawSeparator(&dc, &sheet.GetGeneralPage(), 4242);
    const auto lines = recorder.Find("FillSolidRect");
    EXPECT_EQ(lines.size(), 2u);
    if (lines.size() == 2) {
      const int y = item.top + item.Height() / 2;
      EXPECT_EQ(lines[0].rc, CRect(item.left, y, client.right - margin.right, y + 1));
      EXPECT_EQ(lines[0].colour, GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(lines[1].rc.top, y + 1);
      EXPECT_EQ(lines[1].colour, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(ZAVModeSheetTest, FieldPageListsExtraFieldsForAlertsAndStoresThemNegative) {
  ZAVModeSheet sheet(nullptr);
  ZAVModeData& data = sheet.GetWorkingData();
  data.SetAlertSelectField({"2", "10", "-1"});
  data.SetAlertCheckField({"-1"});
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    EXPECT_TRUE(sheet.SetActivePage(1));
    CWnd& page = sheet.GetFieldPage();
    auto* avail = Item<CListBox>(page, 1240);
    auto* chosen = Item<CCheckListBox>(page, 1241);
    const std::string field10 = ZAVFieldPage::FieldName(10);
    EXPECT_EQ(Texts(chosen),
              (SheetFields{ZAVFieldPage::FieldName(2), ZAVFieldPage::FieldName(-1)}));
    EXPECT_EQ(chosen->GetCheck(0), BST_UNCHECKED);
    EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED);
    const SheetFields available = Texts(avail);
    EXPECT_EQ(available.size(), 8u + 8u) << "3 to 9 and 11, then -2 to -9";
    for (const auto& text : available) EXPECT_NE(text, field10) << "field 10 is never listed";
    EXPECT_EQ(available[8], ZAVFieldPage::FieldName(-2));

    // Add the first extra field after the selected (last) entry.
    avail->SetCurSel(8);
    Item<CButton>(page, 1101)->Click();
    EXPECT_EQ(data.GetAlertSelectField(), (SheetFields{"2", "-1", "-2"}));
    EXPECT_EQ(data.GetAlertCheckField(), (SheetFields{"-1", "-2"}));
    EXPECT_EQ(avail->GetCount(), 15);

    // Move it up, then remove the entry above it.
    Item<CWnd>(page, 1103)->SendMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(chosen->GetCurSel(), 1);
    Item<CButton>(page, 1102)->Click();
    EXPECT_EQ(data.GetAlertSelectField(), (SheetFields{"2", "-1"}));
    EXPECT_EQ(data.GetAlertCheckField(), (SheetFields{"-1"}));
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(ZAVModeSheetTest, FieldPageRefusalsShowTheirMessageAndKeepTheSheetOpen) {
  ZAVModeSheet sheet(nullptr);
  sheet.GetWorkingData().SetUIType(0);
  sheet.GetWorkingData().SetSelectField({"2", "3"});
  std::vector<std::string> messages;
  bool stayedOpen = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      messages.push_back(r.text);
      return IDOK;
    }
    EXPECT_TRUE(sheet.SetActivePage(1));
    CWnd& page = sheet.GetFieldPage();
    // Regular fields only for UI type 0.
    for (const auto& text : Texts(Item<CListBox>(page, 1240)))
      EXPECT_NE(text, ZAVFieldPage::FieldName(-2));
    Item<CListBox>(page, 1241)->SetCurSel(-1);
    Item<CButton>(page, 1102)->Click();
    Item<CButton>(page, 1208)->Click();
    Item<CButton>(page, 1209)->Click();
    sheet.PressButton(IDOK);
    stayedOpen = ::IsWindow(r.window) && sheet.GetActiveIndex() == 1;
    Item<CButton>(page, 1209)->Click();
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(messages,
            (std::vector<std::string>{win::LoadStringText(43500), win::LoadStringText(43521)}));
  EXPECT_EQ(sheet.GetWorkingData().GetShowSymbolIDField(), 0);
  EXPECT_EQ(sheet.GetWorkingData().GetShowSymbolnNameField(), 1);
}

}  // namespace
