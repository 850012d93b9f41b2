// The trading colours, the volume picker's lots and the spin controls stepped by a row.

#include <gtest/gtest.h>

#include <string>

#include "qoTrade/NumSpinCtrl.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderModify.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/TradeColor.h"
#include "support/FileText.h"
#include "support/UiTest.h"
#include "win/Codec.h"
#include "win/Geometry.h"
#include "win/ModalHook.h"

namespace {

TEST(TradeColorTest, TheConnectorsColourSetIsTheSchemeAndOverridesTake) {
  LoadTradeColorDefaults();
  // The model's own scheme is the set the connector ships.
  const std::string shipped = ReadAll(QO_SHIPPED_TS_COLORS);
  COLORREF before[46];
  for (int i = 0; i < 46; ++i) before[i] = GetColor(i);
  ASSERT_TRUE(LoadTradeColorSet(shipped));
  for (int i = 0; i < 46; ++i) EXPECT_EQ(GetColor(i), before[i]) << i;
  EXPECT_EQ(GetColor(QOT_CLR_BUY), RGB(0xDA, 0x20, 0x27));
  EXPECT_EQ(GetColor(QOT_CLR_BUY_BASE), RGB(0xFD, 0xE8, 0xE5));
  EXPECT_NE(GetColor(QOT_CLR_ROW_EVEN), GetColor(QOT_CLR_ROW_ODD));
  // A set names what it changes; a broken value or an index past the scheme is left out.
  ASSERT_TRUE(
      LoadTradeColorSet("<colorset><color ID='0' Value='1, 2, 3, 0'/>"
                        "<color ID='1' Value='999, 0, 0, 0'/>"
                        "<color ID='500' Value='1, 1, 1, 0'/></colorset>"));
  EXPECT_EQ(GetColor(0), RGB(1, 2, 3));
  EXPECT_EQ(GetColor(1), before[1]);
  EXPECT_EQ(GetColor(500), RGB(0, 0, 0));
  EXPECT_FALSE(LoadTradeColorSet("<other/>"));
  LoadTradeColorDefaults();
  EXPECT_EQ(GetColor(0), before[0]);
}

class OrderModifyTest : public UiTest {};

TEST_F(OrderModifyTest, ANewPriceBecomesTheChangePriceAndOneChangeGoesAtATime) {
  const struct {
    const char* price;
    const char* qty;
    int answer;     // the dialog's result
    double price2;  // the change price the model sends (0: a quantity change)
    int remain;
  } cases[] = {
      // A new price: the working price stays until the broker takes it.
      {"601", "3000", IDOK, 601, 3000},
      // A smaller quantity.
      {"600", "2000", IDOK, 0, 2000},
      // Both at once, or a quantity above the remaining one: the dialog stays open.
      {"601", "2000", IDCANCEL, 0, 3000},
      {"600", "4000", IDCANCEL, 0, 3000},
  };
  for (const auto& c : cases) {
    COrder order;
    order.m_dPrice = 600;
    order.m_nRemainVol = 3000;
    win::CModalScript script([&](const win::ModalRequest& r) {
      ::SetWindowText(::GetDlgItem(r.window, COrderModify::kPriceEdit), c.price);
      ::SetWindowText(::GetDlgItem(r.window, COrderModify::kQuantityEdit), c.qty);
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return IDCANCEL;
    });
    COrderModify dlg(&order);
    EXPECT_EQ(dlg.DoModal(), c.answer) << c.price << " " << c.qty;
    EXPECT_DOUBLE_EQ(order.m_dPrice, 600) << c.price;
    EXPECT_DOUBLE_EQ(order.m_dPrice2, c.price2) << c.price << " " << c.qty;
    EXPECT_EQ(order.m_nRemainVol, c.remain) << c.price << " " << c.qty;
  }
}

TEST(QotPickerTest, VolumePickerOffersStepsInSharesAboveTheMinimum) {
  CQotVolPicker picker(nullptr, 6);
  picker.SetLot(1000, 2000, 1000);
  ASSERT_EQ(picker.GetEntryCount(), 9);  // 1 lot is below the minimum: 2 to 10 lots
  EXPECT_DOUBLE_EQ(picker.GetEntry(0)->value, 2000);
  EXPECT_EQ(picker.GetEntry(0)->text, "2");
  EXPECT_DOUBLE_EQ(picker.GetEntry(8)->value, 10000);
  picker.SetLot(100, 0, 0);  // no step: one lot
  EXPECT_EQ(picker.GetEntryCount(), 10);
  EXPECT_DOUBLE_EQ(picker.GetEntry(2)->value, 300);
  EXPECT_EQ(picker.GetEntry(10), nullptr);
}

// A row that steps prices by ticks of 0.5 and refuses to go below 10.
class CTickRow : public CSpinTableProvider {
 public:
  int GetSpinValue(CNumSpinCtrl* spin, int steps, double& value) override {
    if (!spin || spin->GetSpinKind() != QOT_SPIN_PRICE) return 0;
    value += steps * 0.5;
    if (value < 10) value = 10;
    ++asked;
    return 1;
  }
  int asked = 0;
};

class SpinTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 200, 100));
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &m_parent, 10));
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  CRecordingWnd m_parent{"parent"};
  CEdit m_edit;
};

TEST_F(SpinTest, TableSpinStepsByTheRowAndTellsTheParent) {
  CTickRow row;
  CTableNumSpinCtrl spin(QOT_SPIN_PRICE);
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 96, 20), &m_parent, 11));
  spin.SetBuddy(&m_edit);
  spin.SetTableProvider(&row);
  spin.SetDecimals(2);
  spin.SetRangeAndDelta(0, 1000, 1);
  spin.SetValue(10.5);
  std::string text;
  m_edit.GetWindowText(text);
  EXPECT_EQ(text, "10.50");
  spin.Press(1);  // as the user's arrow: the row's tick, not the spin's delta
  EXPECT_DOUBLE_EQ(spin.GetValue(), 11);
  m_edit.GetWindowText(text);
  EXPECT_EQ(text, "11.00");
  spin.Press(-1);
  spin.Press(-1);
  spin.Press(-1);  // the row keeps it at 10: no change, nothing told
  EXPECT_DOUBLE_EQ(spin.GetValue(), 10);
  EXPECT_EQ(row.asked, 4);
  int told = 0;
  for (const RecordedMsg& m : m_parent.m_log)
    if (m.msg == WM_COMMAND && LOWORD(m.wParam) == 11 && HIWORD(m.wParam) == QOT_SPIN_CHANGED)
      ++told;
  EXPECT_EQ(told, 3);
  // What the user typed is where the next step starts.
  m_edit.SetWindowText("20");
  spin.Press(1);
  EXPECT_DOUBLE_EQ(spin.GetValue(), 20.5);
  // Without a row, the spin's own delta within its range.
  spin.SetTableProvider(nullptr);
  spin.SetRangeAndDelta(0, 21, 1);
  spin.Press(1);
  EXPECT_DOUBLE_EQ(spin.GetValue(), 21);
}

TEST_F(SpinTest, ASpinThatMayNotTakeZeroStepsOverIt) {
  CNumSpinCtrl spin(QOT_SPIN_PRICE);
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(80, 0, 96, 20), &m_parent, 11));
  spin.SetBuddy(&m_edit);
  spin.SetDecimals(0);
  spin.SetRangeAndDelta(-5, 5, 1);
  spin.SetValue(1);
  spin.SetCanZero(FALSE);
  spin.Press(-1);
  EXPECT_DOUBLE_EQ(spin.GetValue(), -1);
  spin.Press(1);
  EXPECT_DOUBLE_EQ(spin.GetValue(), 1);
  spin.SetCanZero(TRUE);
  spin.Press(-1);
  EXPECT_DOUBLE_EQ(spin.GetValue(), 0);
}

}  // namespace
