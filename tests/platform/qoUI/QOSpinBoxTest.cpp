/*
 * Checks a spin box that keeps its value as an integer scaled by its number of decimals, so 123.45
 * with two decimals is 12345. The first test covers the static text conversions and needs no
 * window. The others share a fixture with a real box in a recording parent, put text into its edit
 * field, and look at the value, the parent's messages or the data exchange result. Failed
 * validation opens a modal notice, which a script answers.
 */
#include "qoUI/QOSpinBox.h"

#include <gtest/gtest.h>

#include <string>

#include "support/UiTest.h"
#include "win/Dialog.h"
#include "win/ModalHook.h"

namespace {

// The box is declared after its parent, so it is destroyed first. A failed ASSERT in SetUp keeps
// the test body from running on a missing window.
class QOSpinBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 200));
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 32), &parent, 1121));
  }
  // Replaces the whole text of the inner edit, which also raises EN_CHANGE.
  void Type(const char* text) { box.GetEditCtrl().SetWindowText(text); }

  CRecordingWnd parent{"parent"};
  CQOSpinBox box;
};

TEST(QOSpinBoxText, FormatAndParseTable) {
  struct Case {
    const char* text;
    int dp;
    bool ok;
    int value;
  };
  // Digits beyond the kept decimals are rounded half away from zero: "1.005" with two decimals is
  // 100.5 and gives 101, and "-1.005" gives -101. Text whose value does not fit an int fails
  // instead of wrapping.
  const Case cases[] = {
      {"42", 0, true, 42},
      {" -7 ", 0, true, -7},
      {"+3", 0, true, 3},
      {"1.5", 0, true, 2},
      {"1.49", 0, true, 1},
      {"123.45", 2, true, 12345},
      {"1", 2, true, 100},
      {"1.005", 2, true, 101},
      {"-1.005", 2, true, -101},
      {".5", 1, true, 5},
      {"", 0, false, 0},
      {"-", 0, false, 0},
      {"1.2.3", 2, false, 0},
      {"12a", 0, false, 0},
      {"99999999999", 0, false, 0},
      {"2147483647", 0, true, 2147483647},
  };
  for (const Case& c : cases) {
    int v = -999;
    EXPECT_EQ(CQOSpinBox::ParseValue(c.text, c.dp, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_EQ(CQOSpinBox::FormatValue(12345, 2), "123.45");
  EXPECT_EQ(CQOSpinBox::FormatValue(-105, 2), "-1.05");
  EXPECT_EQ(CQOSpinBox::FormatValue(7, 3), "0.007");
  EXPECT_EQ(CQOSpinBox::FormatValue(-7, 0), "-7");
  EXPECT_EQ(CQOSpinBox::GetDpBase(0), 1);
  EXPECT_EQ(CQOSpinBox::GetDpBase(2), 100);
  // Ten to the tenth does not fit a 32-bit int, so 9 is the largest usable count; 0 marks a count
  // out of range.
  EXPECT_EQ(CQOSpinBox::GetDpBase(-1), 0);
  EXPECT_EQ(CQOSpinBox::GetDpBase(10), 0);
}

TEST_F(QOSpinBoxTest, ValueShowsWithItsDecimalsAndArrowsStayInTheActiveRange) {
  box.SetRange(3, 180);
  box.SetValue(179);
  std::string text;
  box.GetEditCtrl().GetWindowText(text);
  EXPECT_EQ(text, "179");
  box.GetSpinCtrl().Press(1);
  EXPECT_EQ(box.GetValue(), 180);
  box.GetSpinCtrl().Press(1);
  EXPECT_EQ(box.GetValue(), 180);  // held at the top
  box.SetValue(3);
  box.GetSpinCtrl().Press(-1);
  EXPECT_EQ(box.GetValue(), 3);

  // With decimals an arrow steps a whole unit, or the last decimal with the precision on.
  box.SetRange(100, 99999900);
  // Range and value are in scaled units: the lower limit 100 now reads 1.00, and 150 reads 1.50. A
  // whole-unit step therefore adds 100, giving 250, and a precision step takes off 1, giving 249.
  box.SetDP(2);
  box.SetValue(150);
  box.GetEditCtrl().GetWindowText(text);
  EXPECT_EQ(text, "1.50");
  box.Step(1);
  EXPECT_EQ(box.GetValue(), 250);
  box.SetUsePrecision(TRUE);
  box.Step(-1);
  EXPECT_EQ(box.GetValue(), 249);

  // Text that is no number leaves the last value.
  Type("abc");
  EXPECT_EQ(box.GetValue(), 249);
}

TEST_F(QOSpinBoxTest, EditNotificationsCarryTheBoxId) {
  // Drops what creating the box sent, so the last WM_COMMAND comes from the typing.
  parent.Clear();
  Type("12");
  const RecordedMsg* cmd = parent.Last(WM_COMMAND);
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(LOWORD(cmd->wParam), 1121);
  EXPECT_EQ(HIWORD(cmd->wParam), EN_CHANGE);
  EXPECT_EQ(reinterpret_cast<HWND>(cmd->lParam), box.m_hWnd);
}

TEST_F(QOSpinBoxTest, DataExchangeLoadsAndSavesWithTheExchangeDecimals) {
  int value = 12345;
  CDataExchange load(&parent, FALSE);
  DDX_SpinBox(&load, 1121, box, 100, 99999900, 2, value);
  std::string text;
  box.GetEditCtrl().GetWindowText(text);
  EXPECT_EQ(text, "123.45");
  Type("7.5");
  CDataExchange save(&parent, TRUE);
  DDX_SpinBox(&save, 1121, box, 100, 99999900, 2, value);
  EXPECT_FALSE(save.m_bFail);
  EXPECT_EQ(value, 750);
  // Another id is not this box: nothing moves.
  int other = 1;
  // The exchange runs in the saving direction, so a match on the id would have overwritten the 1.
  DDX_SpinBox(&save, 1122, box, 0, 10, 0, other);
  EXPECT_EQ(other, 1);
}

TEST_F(QOSpinBoxTest, DdvLimitsTable) {
  struct Case {
    const char* what;
    bool inner;
    int dp;
    const char* text;
    int lo, hi;  // the bounds passed
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"below the bounds", false, 0, "2", 3, 180, false, 0},
      {"the lowest", false, 0, "3", 3, 180, true, 3},
      {"the highest", false, 0, "180", 3, 180, true, 180},
      {"above the bounds", false, 0, "181", 3, 180, false, 0},
      {"not a number", false, 0, "x1", 3, 180, false, 0},
      {"empty", false, 0, "", 3, 180, false, 0},
      {"own range wins over the bounds", true, 0, "6", 1, 90, false, 0},
      {"inside the own range", true, 0, "5", 1, 90, true, 5},
      {"decimals below the bounds", false, 2, "0.99", 100, 99999900, false, 0},
      {"decimals rounded into the bounds", false, 2, "0.995", 100, 99999900, true, 100},
  };
  for (const Case& c : cases) {
    // The own range 1 to 5 differs from the bounds passed, so the outcome shows which pair was
    // used: "6" fits 1 to 90 but fails once the own range is on.
    box.SetRange(1, 5);
    box.SetUseInnerMinMax(c.inner ? TRUE : FALSE);
    box.SetDP(c.dp);
    Type(c.text);
    // Must exist before the validation, because a refusal opens a message box that waits for an
    // answer. A fresh script for each case also starts the request count at zero.
    win::CModalScript script;
    script.Push(IDOK);
    // No accepted case yields -1, so finding it afterwards shows that a refused text was not
    // stored.
    int value = -1;
    CDataExchange save(&parent, TRUE);
    DDV_MinMaxSpinBox(&save, 1121, box, c.lo, c.hi, c.dp, value);
    EXPECT_EQ(save.m_bFail, !c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.what;
      EXPECT_TRUE(script.Requests().empty()) << c.what;
    } else {
      EXPECT_EQ(value, -1) << c.what;
      ASSERT_EQ(script.Requests().size(), 1u) << c.what;
      const std::string& notice = script.Requests()[0].text;
      // The notice has to name the limits in force, written with the decimals: 100 with two
      // decimals appears as 1.00.
      const std::string lo = CQOSpinBox::FormatValue(c.inner ? 1 : c.lo, c.dp);
      const std::string hi = CQOSpinBox::FormatValue(c.inner ? 5 : c.hi, c.dp);
      EXPECT_NE(notice.find(lo), std::string::npos) << notice;
      EXPECT_NE(notice.find(hi), std::string::npos) << notice;
      EXPECT_TRUE(script.Requests()[0].flags & MB_ICONEXCLAMATION);
    }
  }
  // Loading validates nothing.
  Type("999");
  win::CModalScript script;
  int value = -1;
  CDataExchange load(&parent, FALSE);
  DDV_MinMaxSpinBox(&load, 1121, box, 1, 5, 0, value);
  EXPECT_FALSE(load.m_bFail);
  EXPECT_TRUE(script.Requests().empty());
}

}  // namespace
