#pragma once
// The news article popup of a main frame: a floating bar that shows one article. Its browser,
// buttons and article loading come with the news views; until then it is the hidden bar.

#include "qo/news/QoDialogBar.h"

class CNewsPopupWnd : public CQoDialogBar {
  DECLARE_DYNAMIC(CNewsPopupWnd)

 public:
  static constexpr UINT kBarId = 59429;
  static constexpr UINT kCaptionId = 44301;

  CNewsPopupWnd() = default;
  // Floating in a CQoDockFrame owned by pFrame, hidden.
  BOOL Create(CFrameWnd* pFrame);
  // Closes the popup before the frame deletes it.
  void Close();
  BOOL IsBusy() const { return FALSE; }
};
