#pragma once
// Dialogs built in code: the dialog window is made from its style, size (dialog units) and
// caption, its controls are created in OnInitDialog with their ids; Enter presses the default
// button, Escape cancels, Tab walks the controls in creation order. DoModal asks the modal hook
// first so tests can script a dialog.

#include <string>

#include "win/Controls.h"
#include "win/MessageBox.h"
#include "win/Wnd.h"

constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// Dialog base units of the dialog font (9 points, a 12-pixel cell): 4 horizontal and 8
// vertical dialog units.
constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 12;

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  UINT m_nIDHelp = 0;  // the template id
  CWnd* m_pParentWnd = nullptr;  // not owned

  // The dialog window's look, used when it is created: style, size in dialog units, caption.
  void SetTemplate(DWORD dwStyle, int cxDlu, int cyDlu, const std::string& caption);

  // Modeless.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // Modal: IDOK, IDCANCEL, the EndDialog code, or -1 when the window could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);
  // EndDialog was called since the dialog was made.
  bool IsEnded() const { return m_bEnded; }

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Moves data between controls and members (FALSE: members to controls).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // ---- Items ----
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, std::string& rString) const;
  void SetDlgItemText(int nID, LPCSTR lpszString);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  // Focus to the next (previous) tab stop, in creation order, wrapping.
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  DWORD GetDefID() const;
  void SetDefID(UINT nID);
  // Dialog units to pixels with the dialog font's base units.
  void MapDialogRect(LPRECT lpRect) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;

 private:
  BOOL CreateDialogWindow(CWnd* pParentWnd);
  CWnd* FindTabStop(CWnd* from, bool forward) const;

  DWORD m_dwStyle;
  int m_cxDlu = 200;
  int m_cyDlu = 120;
  std::string m_strCaption;
  UINT m_nDefID = IDOK;
  bool m_bModal = false;
  bool m_bEnded = false;
};

// One pass of data exchange; a failed check leaves m_bFail set and the focus on the control.
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;  // not owned
  bool m_bFail = false;
  // The control the last DDX call used (for the focus after a failed check).
  HWND PrepareCtrl(int nIDC);
  void Fail();

 private:
  HWND m_hWndLastControl = nullptr;
};

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked button of the group that starts at nIDC (-1: none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// The control object must be the dialog's item nIDC (controls are created in code).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
