#pragma once
// CQTLadderWnd2: the price ladder host of the second-generation quick-trade window. It is the
// third generation's host over the second-generation grid (CQTQotReportCtrl2), and reaches its
// window through IQuickTradeHost2; its settings are the window's CQTSetting2, whose centring
// lock is the centring.

#include <memory>

#include "qo/quicktrade/LadderOwnerBridge.h"
#include "qo/quicktrade/QTLadderWnd3.h"

class CQTSettingBase;
class IQuickTradeHost2;

class CQTLadderWnd2 : public CQTLadderWnd3 {
 public:
  CQTLadderWnd2();
  ~CQTLadderWnd2() override;

  void SetOwner2(IQuickTradeHost2* pOwner);  // not owned
  void ApplySettings(const CQTSettingBase* pSettings);
  // 25102 and 25103 also end the centring (slots 5 and 6, spread to the other frames).
  void OnLadderButton(int buttonId) override;
  // A typed price of a symbol without limits is asked about (60519) before it goes.
  void OnLadderOrder(const LadderPriceOrder& order) override;
  // The earlier colours (EarlierLadderCells.h).
  void AdjustRowView(const LadderRowInput& in, LadderRowView& view) override;
  void AdjustSummaryView(LadderRowView& view) override;
  // Records made anew: the view in the middle of the scroll range.
  void ViewAfterRebuild() override;

 private:
  CLadderHost2Bridge m_bridge{nullptr};
};
