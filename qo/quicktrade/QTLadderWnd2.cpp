/*
 * Fits the shared ladder host to the second-generation window by overriding its hooks for buttons,
 * typed orders, colours and the view. The base's owner is the bridge from construction on, and
 * SetOwner2 only changes the window behind it. The window's settings are turned into a view and a
 * bar state before the base applies them.
 */
#include "qo/quicktrade/QTLadderWnd2.h"

#include "qo/quicktrade/EarlierLadderCells.h"
#include "qo/quicktrade/LadderCentring1.h"
#include "qo/quicktrade/QTQotReportCtrl2.h"

CQTLadderWnd2::CQTLadderWnd2() : CQTLadderWnd3(std::make_unique<CQTQotReportCtrl2>(), true) {
  SetOwner(&m_bridge);
}

CQTLadderWnd2::~CQTLadderWnd2() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CQTLadderWnd2::SetOwner2(IQuickTradeHost2* pOwner) { m_bridge.SetOwner(pOwner); }

void CQTLadderWnd2::ApplySettings(const CQTSettingBase* pSettings) {
  if (!pSettings) return;
  const CQTSetting3 view = LadderSettingsOf(*pSettings);
  const CQTBarState centring = LadderCentringOf(*pSettings);
  CQTLadderWnd3::ApplySettings(&view, &centring);
}

void CQTLadderWnd2::OnLadderButton(int buttonId) {
  if (buttonId == kLadderBtnUp5 || buttonId == kLadderBtnDown5) EndLadderCentring(m_bridge);
  CQTLadderWnd3::OnLadderButton(buttonId);
}

void CQTLadderWnd2::OnLadderOrder(const LadderPriceOrder& order) {
  if (ConfirmUncheckedLadderPrice(this, GetKey())) CQTLadderWnd3::OnLadderOrder(order);
}

void CQTLadderWnd2::AdjustRowView(const LadderRowInput& in, LadderRowView& view) {
  ColourEarlierLadderRow(in, true, view);
}

void CQTLadderWnd2::AdjustSummaryView(LadderRowView& view) { ColourEarlierLadderSummary(view); }

void CQTLadderWnd2::ViewAfterRebuild() {
  CQTQotReportCtrl3* ctrl = GetLadderCtrl();
  const int count = GetRowPrices().RowCount();
  if (!ctrl || !ctrl->GetSafeHwnd() || count == 0) return;
  // Row indices end at count - 1, so that is the bottom of the range whose middle is taken.
  ctrl->SetTopRow(LadderMiddleTop(count - 1, ctrl->GetPageRowCount()));
}
