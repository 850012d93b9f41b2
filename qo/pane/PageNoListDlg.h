#pragma once
// The page number list (template 209): the function keys and every page number 0 to 999 with
// its page name, as an HTML table in the dialog's HTML control, which it can print. Opened
// modally by the main frame (command 6437).

#include <memory>
#include <string>

#include "toolkit/ResizeDialog.h"
#include "win/Controls.h"

class CPageNoTable;
class CQOHtmlCtrl;

// The list's document: the style block of the font (empty without a face), then the table.
// Names are HTML-escaped; numbers without an entry, and reserved ones unless bShowReserved, show
// "&nbsp;".
std::string BuildPageNoListHtml(const CPageNoTable& table, const std::string& face, int nPoints,
                                BOOL bShowReserved);
// '&', '"', '<' and '>' as entities.
std::string EscapePageName(const std::string& name);

class CPageNoListDlg : public CXTResizeDialog {
 public:
  static constexpr UINT kTemplateId = 209;
  static constexpr UINT kPrintButton = 1101;
  static constexpr UINT kCloseButton = 1102;
  static constexpr UINT kHtmlPlace = 1152;

  explicit CPageNoListDlg(CWnd* pParent);
  ~CPageNoListDlg() override;

  // The document the control was given.
  const std::string& GetHtml() const { return m_strHtml; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Print();

  CButton m_btnPrint;
  CButton m_btnClose;
  CStatic m_place;
  std::unique_ptr<CQOHtmlCtrl> m_pHtml;
  std::string m_strHtml;
};
