#pragma once
// CHtmlMessageDlg (template 242): one message as HTML, an HTML text or a web page, in an HTML
// message window (child 235) over OK alone (button mode 0) or OK and Cancel (mode 1). The
// trading utility's help and notice texts come with the size the trading library wants.

#include <string>

#include "qo/news/HtmlMessageWnd.h"
#include "toolkit/ResizeDialog.h"
#include "win/Controls.h"

// Where the buttons and the HTML window go in a client area of W x H. A missing button has
// no size; `moved` is false when nothing is placed.
struct HtmlMessageLayout {
  bool moved = false;
  bool hideCancel = false;
  CRect ok, cancel, html;
};
HtmlMessageLayout LayoutHtmlMessage(int nButtonMode, int cx, int cy, const CSize* pOk,
                                    const CSize* pCancel);

class CHtmlMessageDlg : public CXTResizeDialog {
 public:
  static constexpr UINT IDD = 242;
  static constexpr UINT kHtmlWndId = 235;
  // The OK button's text in button mode 0.
  static constexpr UINT kSingleOkText = 43703;

  // A width or height of 0 keeps the template's size.
  CHtmlMessageDlg(CWnd* pParent, int nWidth, int nHeight);

  void SetCaption(const std::string& text) { m_strCaption = text; }
  void SetHtml(const std::string& text) { m_strHtml = text; }
  // Opened only when no HTML text is set.
  void SetUrl(const std::string& text) { m_strUrl = text; }
  void SetButtonMode(int nMode) { m_nButtonMode = nMode; }

  CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  virtual void LayoutControls();

 private:
  std::string m_strCaption, m_strHtml, m_strUrl;
  int m_nWidth, m_nHeight;
  CHtmlMessageWnd m_wndHtml;
  int m_nButtonMode = 1;
  CButton m_btnOk, m_btnCancel;
};
