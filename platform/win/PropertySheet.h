#pragma once
// Property sheets: a dialog with a tab control, one page per tab, and the OK, Cancel, Apply and
// Help buttons below. Pages are dialogs made in code (child windows) created the first time
// they are shown; the sheet is as large as its largest page template.
//
// OK: the active page's OnKillActive, then OnApply of every page created so far, in page order;
// a page answering FALSE is made active and the sheet stays open, else the sheet ends with
// IDOK. Apply does the same without ending. Cancel: OnQueryCancel, then OnReset of every
// created page, then IDCANCEL. DoModal goes through the modal hook as CDialog's does.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

constexpr int IDHELP = 9;
constexpr int ID_APPLY_NOW = 0x3021;  // 12321

constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_APPLY = WM_USER + 110;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;  // 1140
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;

// Sheet flags (m_psh.dwFlags).
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;

// Control id of the sheet's tab control.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  // nIDCaption: string id of the tab text (0: the template's caption).
  explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  // The page's look: size in dialog units and the tab text. Pages are always child windows.
  void SetTemplate(DWORD dwStyle, int cxDlu, int cyDlu, const std::string& caption);
  const std::string& GetCaption() const { return m_strCaption; }
  // The template size in pixels.
  CSize GetTemplateSize() const;

  // ---- Sheet notifications ----
  // The page is about to be shown; FALSE is ignored here.
  virtual BOOL OnSetActive();
  // The page is about to be left (or the sheet applied): FALSE keeps it. Base: UpdateData(TRUE).
  virtual BOOL OnKillActive();
  // OK or Apply: FALSE keeps the sheet open on this page. Base: OnOK, TRUE.
  virtual BOOL OnApply();
  // Cancel: base calls OnCancel.
  virtual void OnReset();
  // A Cancel is asked for; FALSE refuses it.
  virtual BOOL OnQueryCancel();
  // Called by OnApply and OnReset; neither closes anything.
  void OnOK() override;
  void OnCancel() override;

  // Marks the page changed: the sheet's Apply button follows the pages' marks.
  void SetModified(BOOL bChanged = TRUE);
  BOOL IsModified() const { return m_bModified; }

  // Enter and Escape belong to the sheet.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  friend class CPropertySheet;
  std::string m_strCaption;
  int m_cxDlu = 200;
  int m_cyDlu = 120;
  BOOL m_bModified = FALSE;
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  struct Header {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
  };

  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  Header m_psh;

  // Pages are not owned; add them before the sheet is created.
  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Before the window exists: the start page. Afterwards the active page must let go
  // (OnKillActive) unless the switch is forced. FALSE when it did not happen.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  // The caption; nStyle is accepted and ignored.
  void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
  std::string GetTitle() const { return m_strTitle; }
  CTabCtrl* GetTabControl() const;
  // Presses one of the sheet's buttons (IDOK, IDCANCEL, ID_APPLY_NOW) as the user would.
  void PressButton(int nButton);

  INT_PTR DoModal() override;
  BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = 0);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // OnKillActive of the active page and OnApply of every created page; FALSE when one refused
  // (that page is active then).
  BOOL ApplyPages();
  // Creates the page window on first use, places it in the display area and shows it.
  BOOL ShowPage(int nPage, BOOL bForce);
  // Apply follows whether any page is marked changed.
  void UpdateApplyButton();

 private:
  friend class CPropertyPage;
  void PrepareTemplate();
  BOOL BuildSheet();

  std::vector<CPropertyPage*> m_pages;
  std::string m_strTitle;
  CTabCtrl m_tab;
  CButton m_btnOK, m_btnCancel, m_btnApply, m_btnHelp;
  int m_nActive = -1;
};
