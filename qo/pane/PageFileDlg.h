#pragma once
// The page file dialogs: open a page (template 202), save a page under a name (203), save the
// page's layout (204), add a favourite (205) and organise the favourites (211). Each shows one
// folder of the user's Page, Favorite, Recent or Layout folder in a folder list and only picks or
// names a file there (a typed name never leaves the folder shown); the callers read, write and
// copy the files. They share one base, which runs the parts that differ by its kind.

#include <memory>
#include <string>

#include "qo/pane/DlgAnchors.h"
#include "qo/pane/DropDownIconButton.h"
#include "qoUI/QOFolderListCtrl.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "toolkit/ResizeDialog.h"
#include "win/Dialog.h"

class CPageFileDlg : public CXTResizeDialog {
 public:
  enum Kind { kOpenPage, kSavePage, kSaveLayout, kAddFavorite, kOrganizeFavorite };

  // Controls.
  static constexpr int kIdList = 1240;
  static constexpr int kIdUp = 1101;
  static constexpr int kIdDelete = 1102;
  static constexpr int kIdNewFolder = 1103;
  static constexpr int kIdRename = 1104;
  static constexpr int kIdSource0 = 1105;  // large source buttons 1105 to 1107
  static constexpr int kIdName = 1121;
  static constexpr int kIdNameLabel = 1151;
  static constexpr int kIdPageNoCheck = 1208;
  static constexpr int kIdPageNoSpin = 1122;
  static constexpr int kIdPageNoLabel = 1260;
  static constexpr int kIdSystemCheck = 1209;
  static constexpr int kIdOpenPrompt = 5952;
  static constexpr int kIdSavePrompt = 5953;
  // The view-style menu.
  static constexpr UINT kCmdStyleList = 10000;
  static constexpr UINT kCmdStyleDetail = 10001;
  // Messages and texts of the resource library.
  static constexpr UINT kMsgBadName = 35071;
  static constexpr UINT kMsgReplace = 35072;
  static constexpr UINT kMsgPageNoTaken = 43507;
  static constexpr UINT kStrOpenFolder = 43700;
  // Bitmaps of the icon buttons (16 x 16 and 32 x 32).
  static constexpr UINT kSmallBitmap = 51;
  static constexpr UINT kLargeBitmap = 52;

  ~CPageFileDlg() override;

  // The chosen or built path after OK.
  const std::string& GetPath() const { return m_strPath; }
  // 0 list view, 1 detail view: "DisplayStyle" of section "Settings".
  int GetDisplayStyle() const { return m_nDisplayStyle; }
  CQOFolderListCtrl* GetList() const { return m_pList.get(); }
  // The view-style button's id (it differs by dialog).
  int GetViewStyleId() const { return m_nViewStyleId; }

  static int ReadDisplayStyle();
  static void WriteDisplayStyle(int nStyle);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnPaint() override;

 protected:
  CPageFileDlg(Kind kind, UINT nTemplate, CWnd* pParent);

  // The list's root, extension and start folder for the current state; the remembered folder
  // (when the dialog keeps one) becomes the start folder.
  void FillList();
  void UpdateButtons();
  void OnListNotify(int nCode);
  // The naming steps of OK; false keeps the dialog open.
  bool CheckAndBuildPath();
  // Books the page number of the favourite; false keeps the dialog open (No at message 43507).
  bool BookPageNo(bool& bClose);
  void ShowViewStyleMenu();
  void SetViewStyle(int nStyle);
  // The remembered folder this dialog starts from (null when it starts at the root).
  virtual std::string* RememberedFolder() { return nullptr; }
  virtual CDlgAnchors::CLastSize& LastSize() = 0;
  virtual void SwitchSource(int) {}
  virtual void SwitchToPageSource() {}
  virtual int CurrentSource() const { return 0; }

  bool IsNamingDialog() const {
    return m_kind == kSavePage || m_kind == kSaveLayout || m_kind == kAddFavorite;
  }
  bool HasLargeButtons() const {
    return m_kind == kOpenPage || m_kind == kSavePage || m_kind == kSaveLayout;
  }
  bool ShowsPageNo() const { return m_kind == kAddFavorite; }

  Kind m_kind;
  std::string m_strPath;
  std::string m_strCaption;
  std::string m_strOkCaption;  // the dialog's own OK caption
  std::string m_strOkFolder;   // while a folder is selected
  std::string m_strInitialName;
  int m_nDisplayStyle = 0;
  int m_nPageNo = 0;
  int m_nViewStyleId = 0;
  int m_nListOption = 0;
  BOOL m_bPageFolderOnly = FALSE;
  BOOL m_bSystemPage = FALSE;
  std::unique_ptr<CQOFolderListCtrl> m_pList;
  CQOIconButton m_btnSmall[4];
  CQOIconButton m_btnLarge[3];
  CDropDownIconButton m_btnViewStyle;
  CEdit m_editName;
  CStatic m_labelName;
  CStatic m_prompt;
  CButton m_checkPageNo;
  CEdit m_editPageNo;
  CSpinButtonCtrl m_spinPageNo;
  CStatic m_labelPageNo;
  CButton m_checkSystem;
  CButton m_btnOk;
  CButton m_btnCancel;

 private:
  static int NotifyThunk(int nCode, LPARAM lParam, LPARAM lUser);
  void CreateControls();
};

// Opens a page, a recent entry or a favourite. Sources: 0 Recent, 1 Page, 2 Favorite.
class COpenPageDlg : public CPageFileDlg {
 public:
  static constexpr UINT kTemplateId = 202;
  static constexpr int kIdViewStyle = 1108;
  COpenPageDlg(CWnd* pParent, BOOL bPageFolderOnly);
  // An option word for the folder list, set before the dialog runs.
  void SetListOption(int nOption) { m_nListOption = nOption; }
  // The process-wide state: the source and one remembered folder per source.
  static int GetSource() { return s_nSource; }
  static void SetSource(int nSource);
  static std::string& SourceFolder(int nSource) { return s_strFolder[nSource]; }

 protected:
  std::string* RememberedFolder() override { return &s_strFolder[s_nSource]; }
  CDlgAnchors::CLastSize& LastSize() override { return s_size; }
  void SwitchSource(int nSource) override;
  void SwitchToPageSource() override;
  int CurrentSource() const override { return s_nSource; }

 private:
  static int s_nSource;
  static std::string s_strFolder[3];
  static CDlgAnchors::CLastSize s_size;
};

// Names a page file in the user's Page folder; the system-page flag when system pages may be
// edited.
class CSavePageDlg : public CPageFileDlg {
 public:
  static constexpr UINT kTemplateId = 203;
  static constexpr int kIdViewStyle = 1106;
  CSavePageDlg(CWnd* pParent, const std::string& strInitialPath);
  BOOL IsSystemPage() const { return m_bSystemPage; }
  static std::string& Folder() { return s_strFolder; }

 protected:
  std::string* RememberedFolder() override { return &s_strFolder; }
  CDlgAnchors::CLastSize& LastSize() override { return s_size; }

 private:
  static std::string s_strFolder;
  static CDlgAnchors::CLastSize s_size;
};

// Names a layout file in the user's Layout folder.
class CSaveLayoutDlg : public CPageFileDlg {
 public:
  static constexpr UINT kTemplateId = 204;
  explicit CSaveLayoutDlg(CWnd* pParent);

 protected:
  CDlgAnchors::CLastSize& LastSize() override { return s_size; }

 private:
  static CDlgAnchors::CLastSize s_size;
};

// Names a link file in the Favorite folder and may book a user page number (500-999) for it.
class CAddFavoriteDlg : public CPageFileDlg {
 public:
  static constexpr UINT kTemplateId = 205;
  static constexpr int kIdViewStyle = 1105;
  CAddFavoriteDlg(const std::string& strInitialName, CWnd* pParent);
  int GetPageNo() const { return m_nPageNo; }

 protected:
  CDlgAnchors::CLastSize& LastSize() override { return s_size; }

 private:
  static CDlgAnchors::CLastSize s_size;
};

// Renames, deletes and orders the favourites in place; button 1106 runs the page list dialog.
class COrganizeFavoriteDlg : public CPageFileDlg {
 public:
  static constexpr UINT kTemplateId = 211;
  static constexpr int kIdViewStyle = 1105;
  static constexpr int kIdPageList = 1106;
  explicit COrganizeFavoriteDlg(CWnd* pParent);

 protected:
  CDlgAnchors::CLastSize& LastSize() override { return s_size; }

 private:
  static CDlgAnchors::CLastSize s_size;
};
