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
  static constexpr int kHtmlView = 236;

  CStartMessageDlg();
  ~CStartMessageDlg() override;

  // What the dialog shows: a page address, else an HTML text; and its size (0: its own).
  void SetMessage(const std::string& url, const std::string& html, int nWidth, int nHeight);
  const std::string& GetUrl() const { return m_strUrl; }
  const std::string& GetHtml() const { return m_strHtml; }

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void ShowMessage();

  std::string m_strUrl, m_strHtml;
  int m_nWidth = 0, m_nHeight = 0;
  CStatic m_place;
  std::unique_ptr<IHtmlMessageView> m_pView;
};
