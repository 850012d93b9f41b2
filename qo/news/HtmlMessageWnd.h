#pragma once
// A small framed child window that shows an HTML text or a web address in an embedded browser
// control: the footer bars of the trading views, message dialogs and popups embed it by value.
// The browser control is the UI library's (child id 6933), 3 pixels inside the window's frame.
// The session's dialogs make it by class name over a placeholder (qo/session/HtmlMessageView.h)
// for the broker's messages of the trade login, the trade notices and the start message.

#include <string>

#include "qo/session/HtmlMessageView.h"
#include "qoUI/QOHtmlCtrl.h"
#include "win/Wnd.h"

class CHtmlMessageWnd : public CWnd, public IHtmlMessageView {
  DECLARE_DYNCREATE(CHtmlMessageWnd)

 public:
  static constexpr UINT kHtmlCtrlId = 6933;
  static constexpr int kFrameWidth = 3;

  CHtmlMessageWnd();
  ~CHtmlMessageWnd() override;

  // The text becomes the control's document (nothing without the control window: FALSE).
  BOOL SetHTML(const std::string& html) override;
  // Non-empty headers become the control's default extra headers, kept for later navigations;
  // then the control goes to the address (nothing without the control window: FALSE).
  BOOL Navigate(const std::string& url, const std::string& headers);
  BOOL Navigate(const std::string& url) override { return Navigate(url, std::string()); }
  // A visible child of the parent with the rectangle and id.
  BOOL CreateView(CWnd* pParent, const RECT& rect, UINT nID) override;
  CWnd* GetViewWnd() override { return this; }
  // What the window was last given: an HTML text or an address (the other one empty).
  const std::string& GetShownHtml() const { return m_strHtml; }
  const std::string& GetShownUrl() const { return m_strUrl; }
  void SetScroll(BOOL bScroll);

  CQOHtmlCtrl& GetHtmlCtrl() { return m_html; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

 private:
  CQOHtmlCtrl m_html;
  std::string m_strHtml;
  std::string m_strUrl;
};
