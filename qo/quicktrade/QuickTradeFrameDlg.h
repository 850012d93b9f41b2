#pragma once
// CQuickTradeFrameDlg: the frame of the first-generation quick-trade window (template 240).
// Settings handed to the frame go to its window (ApplyFrameSettings); a log-out brings its
// generation's quick-trade notice back.

#include "qo/quicktrade/QuickTradeFrameBase.h"
#include "qo/quicktrade/QuickTradeWnd.h"

class CQuickTradeFrameDlg : public CQuickTradeFrameOf<CQuickTradeWnd> {
 public:
  static constexpr UINT IDD = 240;

  explicit CQuickTradeFrameDlg(CWnd* pParent);

  static int ShowQuickTradeNotice(CWnd* pParent, int nFlag);
  static void SetNoticePending(int bLoggedIn);
  static int IsNoticePending();

 protected:
  int& NoticeFlag() override;
};
