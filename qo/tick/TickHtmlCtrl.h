#pragma once
// A browser control in the tick colours for the windows that show one page of their own: its
// empty area in the background colour, the focus handed to its parent, and a click in the page
// making the frame of the tick pane above it the active one.

#include "qoUI/QOHtmlCtrl.h"

class CTickHtmlCtrl : public CQOHtmlCtrl {
 public:
  CTickHtmlCtrl() = default;
  ~CTickHtmlCtrl() override = default;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnPaint() override;
};
