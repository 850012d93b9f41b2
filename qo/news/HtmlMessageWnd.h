#pragma once
// A small framed child window that shows an HTML text or a web address in an embedded browser
// control: the footer bars of the trading views, message dialogs and popups embed it by value.
// The browser control is the UI library's (child id 6933), 3 pixels inside the window's frame.

#include <string>

#include "qoUI/QOHtmlCtrl.h"
#include "win/Wnd.h"

class CHtmlMessageWnd : public CWnd {
  DECLARE_DYNCREATE(CHtmlMessageWnd)

 public:
  static constexpr UINT kHtmlCtrlId = 6933;
  static constexpr int kFrameWidth = 3;

  CHtmlMessageWnd();
  ~CHtmlMessageWnd() override;

  // The text becomes the control's document (nothing without the control window).
  void SetHTML(const std::string& html);
  // Non-empty headers become the control's default extra headers, kept for later navigations;
  // then the control goes to the address (nothing without the control window).
  void Navigate(const std::string& url, const std::string& headers);
  void SetScroll(BOOL bScroll);

  CQOHtmlCtrl& GetHtmlCtrl() { return m_html; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

 private:
  CQOHtmlCtrl m_html;
};
