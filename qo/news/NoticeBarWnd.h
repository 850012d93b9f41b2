#pragma once
// The login notice window of a main frame: a floating bar that shows the notice page. Its page
// and the "do not show again" box come with the HTML views; until then it is the hidden bar.

#include "qo/news/QoDialogBar.h"

class CNoticeBarWnd : public CQoDialogBar {
  DECLARE_DYNAMIC(CNoticeBarWnd)

 public:
  static constexpr UINT kBarId = 59430;
  static constexpr UINT kCaptionId = 44302;

  CNoticeBarWnd() = default;
  BOOL Create(CFrameWnd* pFrame);
};
