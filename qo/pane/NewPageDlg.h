#pragma once
// The new-page dialog (template 201): a new page starts from a built-in page kind (source 0),
// a layout the user saved (1), a system layout (2) or a blank page. A built-in kind closes the
// dialog as cancelled and asks the parent for that kind's wizard (message 1224); the other
// choices end with OK and the result "Blank" or the layout's path.

#include <string>

#include "qo/pane/DlgAnchors.h"
#include "qo/pane/LayoutListCtrl.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "toolkit/ResizeDialog.h"
#include "win/Dialog.h"

class CNewPageDlg : public CXTResizeDialog {
 public:
  static constexpr UINT kTemplateId = 201;
  static constexpr int kIdList = 1240;
  static constexpr int kIdUp = 1101;
  static constexpr int kIdDelete = 1102;
  static constexpr int kIdNewFolder = 1103;
  static constexpr int kIdRename = 1104;
  static constexpr int kIdSource0 = 1105;  // 1105 built-in, 1106 user, 1107 system
  static constexpr int kIdBlank = 1109;
  static constexpr int kIdPrompt = 5951;
  // The parent opens the new-page wizard of a built-in kind (wParam 1 to 16).
  static constexpr UINT kMsgNewPageKind = WM_USER + 200;
  static constexpr char kBlank[] = "Blank";

  explicit CNewPageDlg(CWnd* pParent);

  const std::string& GetResult() const { return m_strResult; }
  BOOL IsBlankPage() const { return m_bBlank; }
  CLayoutListCtrl& GetList() { return m_list; }
  // The process-wide state: the source (initially 2) and the remembered choice.
  static int GetSource() { return s_nSource; }
  static void SetSource(int nSource) { s_nSource = nSource >= 0 && nSource <= 2 ? nSource : 2; }
  static std::string& RememberedChoice() { return s_strChoice; }
  // The built-in kinds offered for a product mode: 1 to 15 without 14 unless the mode is 1 or 2.
  static bool IsKindOffered(int nKind, int nProductMode);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnPaint() override;

 private:
  static int NotifyThunk(int nCode, LPARAM lParam, LPARAM lUser);
  void FillList();
  void UpdateButtons();
  void SwitchSource(int nSource);

  std::string m_strResult;
  BOOL m_bBlank = FALSE;
  CLayoutListCtrl m_list;
  CQOIconButton m_btnSmall[4];
  CQOIconButton m_btnLarge[3];
  CButton m_btnBlank;
  CStatic m_prompt;
  CButton m_btnOk;
  CButton m_btnCancel;

  static int s_nSource;
  static std::string s_strChoice;
  static CDlgAnchors::CLastSize s_size;
};
