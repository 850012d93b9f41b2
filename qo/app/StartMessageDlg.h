#pragma once
// CStartMessageDlg (template 234): the start message of a trading service, an HTML page or text
// of the broker in an HTML message window, shown modeless after the first main frame and after a
// trade login.

#include <string>

#include "qo/news/HtmlMessageWnd.h"
#include "toolkit/ResizeDialog.h"

class CStartMessageDlg : public CXTResizeDialog {
 public:
  static constexpr UINT IDD = 234;
  static constexpr int kHtmlView = 235;

  // A size of 0 by 0 keeps the template's.
  explicit CStartMessageDlg(CWnd* pParent = nullptr, int nWidth = 0, int nHeight = 0);
  ~CStartMessageDlg() override;

  void SetSize(int nWidth, int nHeight);
  // The caption; empty keeps the program's title.
  void SetTitle(const std::string& title) { m_strTitle = title; }
  // The HTML text is shown before the address.
  void SetHtml(const std::string& html) { m_strHtml = html; }
  void SetUrl(const std::string& url) { m_strUrl = url; }
  const std::string& GetUrl() const { return m_strUrl; }
  const std::string& GetHtml() const { return m_strHtml; }
  // Shows the HTML text, else the address, in an open dialog (the dialog shows them when made).
  void ShowMessage();

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  // The HTML window over the client less 7 pixels, the close button right-aligned under it.
  void LayoutControls();

  std::string m_strTitle, m_strUrl, m_strHtml;
  int m_nWidth = 0, m_nHeight = 0;
  CButton m_btnClose;
  CHtmlMessageWnd m_wndHtml;
};
