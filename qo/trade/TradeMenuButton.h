#pragma once
// CTradeMenuButton: the trade-menu button the main frame puts on its command bar; a click asks
// the owner window (else the parent) to open the trade menu (command 6799).

#include "toolkit/Button.h"

class CTradeMenuButton : public CXTButton {
  DECLARE_DYNCREATE(CTradeMenuButton)

 public:
  static constexpr UINT kOpenTradeMenu = 6799;
  static constexpr UINT kBitmapId = 10053;
  static constexpr UINT kCaptionId = 10052;

  CTradeMenuButton();

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
