#pragma once
// CStartMessageDlg (template 234): the start message of a trading service, an HTML page or text
// of the broker in an HTML message window, shown modeless after the first main frame and after a
// trade login.

#include <memory>
#include <string>

#include "qo/session/HtmlMessageView.h"
#include "win/Dialog.h"

class CStartMessageDlg : public CDialog {
 public:
  static constexpr UINT IDD = 234;
  static constexpr int kHtmlPlace = 1122;
  static constexpr int kHtmlView = 235;

  CStartMessageDlg();
  ~CStartMessageDlg() override;

  // What the dialog shows: an HTML text, else a page address; and its size (0: its own).
  void SetMessage(const std::string& url, const std::string& html, int nWidth, int nHeight);
  // The caption; empty keeps the program's title.
  void SetTitle(const std::string& title) { m_strTitle = title; }
  const std::string& GetUrl() const { return m_strUrl; }
  const std::string& GetHtml() const { return m_strHtml; }

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void ShowMessage();
  // The HTML window over the client less 7 pixels, the close button right-aligned under it.
  void LayoutControls();

  std::string m_strTitle, m_strUrl, m_strHtml;
  int m_nWidth = 0, m_nHeight = 0;
  CStatic m_place;
  CButton m_btnClose;
  std::unique_ptr<IHtmlMessageView> m_pView;
};
