#pragma once
// CHtmlMessageWnd: a bordered window holding a browser view, made as a child over a placeholder
// of a dialog; it shows an HTML text or a page address (the broker's messages of the trade login,
// the trade notices, the start message). Made by class name by the session dialogs
// (qo/session/HtmlMessageView.h).

#include <memory>
#include <string>

#include "qo/session/HtmlMessageView.h"
#include "win/Wnd.h"

namespace web {
class CWebView;
}

class CHtmlMessageWnd : public CWnd, public IHtmlMessageView {
  DECLARE_DYNCREATE(CHtmlMessageWnd)

 public:
  CHtmlMessageWnd();
  ~CHtmlMessageWnd() override;

  BOOL CreateView(CWnd* pParent, const RECT& rect, UINT nID) override;
  BOOL SetHTML(const std::string& html) override;
  BOOL Navigate(const std::string& url) override;
  CWnd* GetViewWnd() override { return this; }
  // What the window shows: the last HTML text or address given.
  const std::string& GetShownHtml() const { return m_strHtml; }
  const std::string& GetShownUrl() const { return m_strUrl; }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<web::CWebView> m_pView;
  std::string m_strHtml;
  std::string m_strUrl;
};
