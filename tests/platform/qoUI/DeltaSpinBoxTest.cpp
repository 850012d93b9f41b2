/*
 * Drives a spin box whose arrows step by a settable delta, and passes its value through dialog
 * data exchange. The fixture puts the box on a recording parent window; the tests press the arrows
 * through the inner spin control and type through the inner edit. Range, decimals and delta are
 * state of the box, so each table row sets them all before it presses.
 */
#include "qoUI/DeltaSpinBox.h"

#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "win/Dialog.h"
#include "win/ModalHook.h"

namespace {

class DeltaSpinBoxTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(10, 10, 300, 200));
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 32), &parent, 1121));
  }

  // Declared before the box so that it is destroyed after it, members going in reverse order.
  CRecordingWnd parent{"parent"};
  CDeltaSpinBox box;
};

TEST_F(DeltaSpinBoxTest, ArrowsStepByTheDeltaAndStopAtTheRange) {
  struct Case {
    const char* what;
    int dp;
    BOOL precision;
    int delta;
    int lo, hi, start, direction, expected;
  };
  // Without precision the delta counts whole units: with two decimals a delta of 5 adds 500, so
  // 150 becomes 650. With precision it counts last decimals and gives 155. A step past a bound
  // ends on it, as 120 - 50 does at 100.
  const Case cases[] = {
      {"a plain step", 0, FALSE, 50, 100, 999999, 100, 1, 150},
      {"down to the bottom", 0, FALSE, 50, 100, 999999, 120, -1, 100},
      {"up to the top", 0, FALSE, 500, 1, 1000, 800, 1, 1000},
      {"the default step is one unit", 0, FALSE, 1, 0, 10, 4, 1, 5},
      {"a step below one is one", 0, FALSE, 0, 0, 10, 4, -1, 3},
      {"whole units with decimals", 2, FALSE, 5, 100, 99999900, 150, 1, 650},
      {"last decimals with the precision", 2, TRUE, 5, 100, 99999900, 150, 1, 155},
  };
  for (const Case& c : cases) {
    box.SetRange(c.lo, c.hi);
    box.SetUseInnerMinMax(TRUE);
    box.SetDP(c.dp);
    box.SetUsePrecision(c.precision);
    box.SetDelta(c.delta);
    box.SetValue(c.start);
    box.GetSpinCtrl().Press(c.direction);
    EXPECT_EQ(box.GetValue(), c.expected) << c.what;
  }
  // The delta is handed back as set in the last row, not scaled by the decimals.
  EXPECT_EQ(box.GetDelta(), 5);
}

TEST_F(DeltaSpinBoxTest, DataExchangeChecksTheRangeLikeTheSpinBox) {
  box.SetDelta(50);
  int value = 300;
  CDataExchange load(&parent, FALSE);
  DDX_DeltaSpinBox(&load, 1121, box, 100, 999999, 0, value);
  EXPECT_EQ(box.GetValue(), 300);
  // The arrows keep to the exchange bounds when the box has no range of its own.
  box.SetValue(120);
  box.GetSpinCtrl().Press(-1);
  EXPECT_EQ(box.GetValue(), 100);

  box.GetEditCtrl().SetWindowText("99");
  win::CModalScript script;
  // The failed check asks through a modal box; the answer has to be queued beforehand for the test
  // to go on.
  script.Push(IDOK);
  CDataExchange save(&parent, TRUE);
  DDX_DeltaSpinBox(&save, 1121, box, 100, 999999, 0, value);
  DDV_MinMaxDeltaSpinBox(&save, 1121, box, 100, 999999, 0, value);
  EXPECT_TRUE(save.m_bFail);
  EXPECT_EQ(script.Requests().size(), 1u);

  box.GetEditCtrl().SetWindowText("650");
  // A fresh exchange, since the failure flag belongs to the object.
  CDataExchange again(&parent, TRUE);
  DDX_DeltaSpinBox(&again, 1121, box, 100, 999999, 0, value);
  DDV_MinMaxDeltaSpinBox(&again, 1121, box, 100, 999999, 0, value);
  EXPECT_FALSE(again.m_bFail);
  EXPECT_EQ(value, 650);
}

}  // namespace
