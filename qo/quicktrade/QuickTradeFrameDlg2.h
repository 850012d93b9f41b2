#pragma once
// CQuickTradeFrameDlg2: the frame of the second-generation quick-trade window (template 243).
// Settings handed to the frame go to its window (ApplyFrameSettings); a log-out brings its
// generation's quick-trade notice back.

#include "qo/quicktrade/QuickTradeFrameBase.h"
#include "qo/quicktrade/QuickTradeWnd2.h"

class CQuickTradeFrameDlg2 : public CQuickTradeFrameOf<CQuickTradeWnd2> {
 public:
  static constexpr UINT IDD = 243;

  explicit CQuickTradeFrameDlg2(CWnd* pParent);

  static int ShowQuickTradeNotice(CWnd* pParent, int nFlag);
  static void SetNoticePending(int bLoggedIn);
  static int IsNoticePending();

 protected:
  int& NoticeFlag() override;
};
