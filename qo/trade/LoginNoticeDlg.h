#pragma once
// The login notice: a small modal dialog showing the first trading service's notice
// ("LoginDBMessage": an address or an HTML text) in the program's HTML message window, which
// takes the place of the dialog's placeholder. It has no result of its own.

#include "qo/news/HtmlMessageWnd.h"
#include "win/Dialog.h"

class CLoginNoticeDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25196;
  static constexpr int kPlaceholderId = 1121;
  static constexpr UINT kHtmlId = 236;

  explicit CLoginNoticeDlg(CWnd* pParent = nullptr);
  ~CLoginNoticeDlg() override;

  BOOL OnInitDialog() override;

  CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }

 private:
  CHtmlMessageWnd m_wndHtml;
  CStatic m_place;
  CButton m_btnOk;
};
