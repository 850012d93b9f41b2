// The rise and fall colour dialog: the colour texts both ways, the three modes and what OK makes
// of them, the custom pair kept across a mode change, and a palette chosen from a colour box
// (its popup, the chosen colour and the parent's notice).

#include <gtest/gtest.h>

#include "qo/tick/RiseFallColorDlg.h"
#include "qoUI/MyXTColorPopup3.h"
#include "support/UiTest.h"
#include "win/Messages.h"

namespace {

class RiseFallColorDlgTest : public UiTest {};

TEST_F(RiseFallColorDlgTest, ColourTextsAreRedGreenBlueInUpperCaseHex) {
  struct Case {
    const char* text;
    COLORREF color;
  } cases[] = {
      {"FF0000", RGB(255, 0, 0)},
      {"00FF00", RGB(0, 255, 0)},
      {"12AB9C", RGB(0x12, 0xAB, 0x9C)},
      {"12ab9c", RGB(0x12, 0x00, 0x90)},  // lower case reads 0
      {"0000FF00", RGB(0, 0, 0xFF)},      // only the first six count
      {"FFFFF", CRiseFallColorDlg::kBadColor},
      {"", CRiseFallColorDlg::kBadColor},
  };
  for (const Case& c : cases) EXPECT_EQ(CRiseFallColorDlg::TextToColor(c.text), c.color) << c.text;
  EXPECT_EQ(CRiseFallColorDlg::ColorToText(RGB(0x12, 0xAB, 0x9C)), "12AB9C");
  EXPECT_EQ(CRiseFallColorDlg::ColorToText(255), "FF0000");
}

TEST_F(RiseFallColorDlgTest, OkTurnsTheModeIntoTheRisingAndFallingColours) {
  CRiseFallColorDlg dlg;
  std::string rise, fall;
  dlg.SetCustomColors("123456", "");  // one text missing: nothing read
  EXPECT_EQ(dlg.GetCustomRise(), CRiseFallColorDlg::kRed);
  ASSERT_TRUE(dlg.Create(CRiseFallColorDlg::IDD));
  EXPECT_EQ(dlg.GetCheckedRadioButton(1178, 1180), 1178);
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  dlg.GetColors(&rise, &fall);
  EXPECT_EQ(rise, "FF0000");
  EXPECT_EQ(fall, "00FF00");

  // Green rising swaps the custom pair; the custom mode then keeps the swapped pair.
  dlg.ChooseMode(1179);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1180, BN_CLICKED), 0);
  EXPECT_EQ(dlg.GetMode(), 2);
  EXPECT_EQ(dlg.GetCustomRise(), CRiseFallColorDlg::kGreen);
  EXPECT_EQ(dlg.GetCustomFall(), CRiseFallColorDlg::kRed);
  dlg.SetCustomColors("0000FF", "FFFF00");
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  dlg.GetColors(&rise, &fall);
  EXPECT_EQ(rise, "0000FF");
  EXPECT_EQ(fall, "FFFF00");
  dlg.DestroyWindow();
}

TEST_F(RiseFallColorDlgTest, RecordsAndTablesRefuseEmptyInput) {
  CRiseFallColorDlg dlg;
  CRiseFallColorDlg::FieldRecord records[2] = {{"成交", {1, 2, 3}}, {"漲跌", {4, 5, -3}}};
  EXPECT_FALSE(dlg.SetFieldRecords(0, records));
  EXPECT_FALSE(dlg.SetFieldRecords(2, nullptr));
  EXPECT_TRUE(dlg.SetFieldRecords(2, records));
  ASSERT_EQ(dlg.GetFieldRecords().size(), 2u);
  EXPECT_EQ(dlg.GetFieldRecords()[1].values[2], -3);
  const COLORREF colors[3] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
  EXPECT_FALSE(dlg.SetColorTable(3, 3, colors, 0));
  EXPECT_FALSE(dlg.SetColorTable(-1, 3, colors, 0));
  EXPECT_FALSE(dlg.SetColorTable(0, 0, colors, 0));
  EXPECT_TRUE(dlg.SetColorTable(2, 3, colors, RGB(9, 9, 9)));
  EXPECT_EQ(dlg.GetColorTable(2).colors.size(), 3u);
  EXPECT_EQ(dlg.GetColorTable(2).crDefault, RGB(9, 9, 9));
}

TEST_F(RiseFallColorDlgTest, APaletteChosenFromABoxSetsItsColourAndTellsTheParent) {
  CRecordingWnd parent{"frame"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 600, 400));
  CRiseFallColorDlg dlg(&parent);
  const COLORREF colors[4] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 128, 0), RGB(1, 1, 1)};
  ASSERT_TRUE(dlg.SetColorTable(0, 4, colors, RGB(0, 0, 255)));
  ASSERT_TRUE(dlg.Create(CRiseFallColorDlg::IDD, &parent));
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1291, CBN_DROPDOWN), 0);
  EXPECT_EQ(dlg.GetPopupCombo(), 1291);
  auto* popup = dynamic_cast<CMyXTColorPopup3*>(CWnd::GetFocus());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetColorCount(), 4);
  EXPECT_EQ(popup->GetDefaultColor(), RGB(0, 0, 255));
  popup->EndSelection(2);  // the third cell
  PumpPosted();
  EXPECT_EQ(dlg.GetCustomFall(), RGB(0, 128, 0));
  EXPECT_EQ(dlg.GetFallColor(), RGB(0, 128, 0));
  EXPECT_EQ(dlg.GetCustomRise(), CRiseFallColorDlg::kRed);
  const RecordedMsg* notice = parent.Last(WM_COMMAND);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(HIWORD(notice->wParam), 10028u);
  EXPECT_EQ(notice->lParam, reinterpret_cast<LPARAM>(dlg.GetSafeHwnd()));

  dlg.SendMessage(WM_QO_COLOR_SELENDCANCEL, 0, 0);
  EXPECT_EQ(HIWORD(parent.Last(WM_COMMAND)->wParam), 10029u);
  EXPECT_EQ(dlg.GetFallColor(), RGB(0, 128, 0));
  dlg.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
