#pragma once
// A list of the documents and sub-folders of one folder below a root folder, drawn by the
// window itself: the page dialogs let the user pick, name, rename, delete and move files with
// it. Paths are kept in the program's form (folder + "\\" + name); every operation on the disk
// stays inside the root.
//
// Entries: with the browse flag the sub-folders come first (the user may enter them and go back
// up to the root, never above it); files match the pattern ("*.qpg", ".qpg" or "qpg" all mean
// the extension; a pattern with wildcards is matched as it stands) and show their name without
// that extension.
//
// The owner hears through the notify callback (SendNotify): codes below. Display style 3 asks
// the owner to draw every item (code 5) into a preview cell.

#include <memory>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Wnd.h"

class CDC;

// Notification codes.
constexpr int QOFL_NOTIFY_FOLDER = 1;     // another folder is shown
constexpr int QOFL_NOTIFY_SELCHANGE = 2;  // the selection changed
constexpr int QOFL_NOTIFY_OPEN = 3;       // an entry was double-clicked (or Enter)
constexpr int QOFL_NOTIFY_CHANGED = 4;    // entries changed on the disk (rename, delete, ...)
constexpr int QOFL_NOTIFY_DRAWITEM = 5;   // lParam: QOFolderListDrawItem*; non-zero: drawn
constexpr int QOFL_NOTIFY_REFILLED = 6;   // the list was filled again

// Operations the user may perform (SetOp); 0 none, 255 all.
constexpr int QOFL_OP_RENAME = 0x01;
constexpr int QOFL_OP_DELETE = 0x02;
constexpr int QOFL_OP_NEWFOLDER = 0x04;
constexpr int QOFL_OP_CUT = 0x10;
constexpr int QOFL_OP_PASTE = 0x20;

// Sort styles.
constexpr int QOFL_SORT_NAME = 1;    // by name
constexpr int QOFL_SORT_RECENT = 2;  // newest first
// Display styles.
constexpr int QOFL_DISP_LIST = 1;
constexpr int QOFL_DISP_PREVIEW = 3;  // large cells drawn by the owner
constexpr int QOFL_DISP_DETAIL = 4;   // rows with a header and columns

// One entry. The list owns its records; a subclass may list records of its own kind.
class CQOFolderListItem {
 public:
  virtual ~CQOFolderListItem();
  std::string m_strPath;  // full path of the entry (or the subclass's full text)
  std::string m_strName;  // the name shown
  int m_bFolder = 0;
  int m_nType = 0;
  int m_nImage = -1;
  int m_nState = 0;
  long long m_tModified = 0;  // nanoseconds since the epoch; 0 unknown
};

// The request of code 5: draw item nItem into rc of pDC.
struct QOFolderListDrawItem {
  int nItem;
  CDC* pDC;
  RECT rc;
};

class CQOFolderListCtrl : public CWnd {
  DECLARE_DYNAMIC(CQOFolderListCtrl)

 public:
  // Called with the code, its parameter and the value given with the callback.
  using NotifyProc = int (*)(int nCode, LPARAM lParam, LPARAM lUser);

  CQOFolderListCtrl();
  ~CQOFolderListCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Shows the folder start (the root when empty or outside the root). With a caption the
  // parent's title becomes the caption, followed by " - " and the folder below the root when
  // it is not the root itself. FALSE when the root is no folder.
  BOOL Show(LPCSTR lpszRoot, LPCSTR lpszStart, LPCSTR lpszPattern, int bBrowse, LPCSTR lpszCaption);

  // ---- Settings ----
  void SetOp(int nMask) { m_nOp = nMask; }
  int GetOp() const { return m_nOp; }
  void SetSortStyle(int nStyle);
  int GetSortStyle() const { return m_nSortStyle; }
  void SetDispStyle(int nStyle);
  int GetDispStyle() const { return m_nDispStyle; }
  void SetMultiStyle(BOOL bMulti);
  BOOL GetMultiStyle() const { return m_bMulti; }
  // An option word of the owner's, kept for it.
  void SetOption(int nOption) { m_nOption = nOption; }
  int GetOption() const { return m_nOption; }
  void SetNotifyProc(NotifyProc pfn, LPARAM lUser);

  // ---- Entries ----
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CQOFolderListItem* GetItemRecord(int i) const;
  // The selected entry with the focus (the first selected one), -1 when none.
  int GetSelectedIndex() const;
  std::vector<int> GetSelectedIndices() const;
  // Selects one entry alone (-1: none); with bNotify the owner hears code 2 on a change.
  void SetSelectedIndex(int i, BOOL bNotify = FALSE);
  // Index of the entry shown as that name (without regard to case), -1 when none.
  int GetSpecifiedIndex(LPCSTR lpszName) const;
  BOOL GetCurSelInfo(std::string& path, std::string& name, BOOL& bFolder) const;
  BOOL GetItemInfo(int i, std::string& path, std::string& name, BOOL& bFolder) const;
  std::string GetCurrentFolderName() const { return m_strFolder; }
  std::string GetRootFolder() const { return m_strRoot; }

  // ---- Moving between folders ----
  BOOL MoveTo(LPCSTR lpszName);
  BOOL CanMoveUp() const;
  BOOL MoveUp();

  // ---- Virtual operations ----
  virtual int SendNotify(int nCode, LPARAM lParam);
  // Fills the list again from the folder; selects nFocusIndex (clamped) when it is 0 or more.
  virtual void Refresh(int nFocusIndex = -1);
  // Deletes entry i on the disk (a folder with what it holds). FALSE when not allowed.
  virtual BOOL DoDeleteItem(int i);
  // Starts editing the name of entry i in place (Enter or leaving the field renames, Escape
  // cancels). FALSE when not allowed.
  virtual BOOL DoUIRenameItem(int i);
  // Makes a new folder in the shown folder and starts editing its name.
  virtual BOOL DoUINewFolder();

  // Renames entry i on the disk; a file keeps its extension. FALSE when the name is empty, has
  // a path character, or is taken.
  BOOL RenameItem(int i, LPCSTR lpszNewName);
  // The cut-and-paste buffer: selected entries are cut, and pasted into the shown folder.
  BOOL CutSelected();
  BOOL Paste();
  void ClearCB() { m_clipboard.clear(); }
  int GetClipboardCount() const { return static_cast<int>(m_clipboard.size()); }
  BOOL IsEditingName() const { return m_edit.m_hWnd != nullptr; }

  // ---- The list, for subclasses that fill it themselves ----
  void DeleteAllItems();
  // Takes the record; a negative index appends. Returns the index.
  int InsertItem(int nIndex, CQOFolderListItem* pItem);
  // Columns of the detail view (name, then the modification time when none are given).
  int InsertColumn(int nCol, LPCSTR lpszHeading, int nWidth = 160);
  void DeleteAllColumns() { m_columns.clear(); }
  BOOL SetColumnWidth(int nCol, int nWidth);

  // ---- Geometry (client coordinates) ----
  CRect GetItemRect(int i) const;
  int HitTest(CPoint pt) const;
  int GetTopIndex() const { return m_nTop; }
  void EnsureVisible(int i);

  // ---- Handlers ----
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  UINT OnGetDlgCode() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  struct Column {
    std::string strHeading;
    int nWidth;
  };
  virtual void DrawItem(CDC* pDC, int i, const CRect& rc);
  int RowHeight() const;
  int HeaderHeight() const;
  // Cells per row and visible rows for the display style.
  int PerRow() const;
  int VisibleRows() const;
  std::string FileNameFor(const std::string& shownName, bool folder) const;
  bool Matches(const std::string& fileName) const;
  void UpdateCaption();
  void EndNameEdit(bool bCommit);
  void SelectRange(int from, int to);
  bool InsideRoot(const std::string& path) const;

  std::vector<std::unique_ptr<CQOFolderListItem>> m_items;
  std::vector<bool> m_selected;
  std::vector<Column> m_columns;
  std::vector<std::string> m_clipboard;
  int m_nFocus = -1;
  int m_nAnchor = -1;
  int m_nTop = 0;
  std::string m_strRoot;
  std::string m_strFolder;
  std::string m_strPattern;
  std::string m_strCaption;
  BOOL m_bBrowse = FALSE;
  int m_nOp = 0;
  int m_nSortStyle = QOFL_SORT_NAME;
  int m_nDispStyle = QOFL_DISP_LIST;
  BOOL m_bMulti = FALSE;
  int m_nOption = 0;
  NotifyProc m_pfnNotify = nullptr;
  LPARAM m_lNotifyUser = 0;
  CEdit m_edit;
  int m_nEditItem = -1;
  bool m_bEnding = false;
};
