#pragma once
// The auto-play list editor (page 215, shown alone in a property sheet by the list manager): the
// user picks pages from a source tree (the user's page or favourite folders, or a top menu of the
// rights with its symbol groups expanded), orders them, sets one display time for the list and,
// for a new list, its name. A chosen page leaves the tree and comes back when it is removed.
// The manager reads the results after OK. UI thread only.

#include <string>
#include <vector>

#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "toolkit/TreeCtrl.h"
#include "win/Controls.h"
#include "win/PropertySheet.h"

class CAutoPlayList;
class CAutoPlayListSet;
class CMenuRightsItem;

// The source tree's double click to its parent (no parameters).
constexpr UINT kAutoPlayTreeDblClk = WM_USER + 501;  // 1525

class CAutoPlayTreeCtrl : public CTreeCtrl {
 public:
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
};

class CAutoPlayEditPage : public CPropertyPage {
 public:
  static constexpr UINT kTemplateId = 215;
  static constexpr UINT kNewTitle = 47380;
  static constexpr UINT kModifyTitle = 47381;
  static constexpr int kSourceCombo = 1290;
  static constexpr int kSourceTree = 1240;
  static constexpr int kChosenList = 1241;
  static constexpr int kNameEdit = 1122;
  static constexpr int kTimeSpin = 1121;
  static constexpr int kAdd = 1101;
  static constexpr int kRemove = 1102;
  static constexpr int kUp = 1103;
  static constexpr int kDown = 1104;
  static constexpr int kSeparator = 1151;
  static constexpr int kMinTime = 5;
  static constexpr int kMaxTime = 120;
  enum Mode { kNewList = 0, kEditList = 1 };

  // pList: the edited list (mode 1); pSet: the lists whose names a new list may not take.
  CAutoPlayEditPage(int nMode, CAutoPlayList* pList, CAutoPlayListSet* pSet);

  // ---- Results, after OK ----
  const std::string& GetName() const { return m_strName; }
  const std::vector<std::string>& GetChosenNames() const { return m_chosenNames; }
  const std::vector<std::string>& GetChosenUrls() const { return m_chosenUrls; }
  int GetTime() const { return m_nTime; }

  CAutoPlayTreeCtrl& GetSourceTree() { return m_tree; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnPaint() override;

 private:
  void OnSourceChanged();
  void AddFolderPages(const std::string& folder, HTREEITEM hParent);
  void AddMenuPages(const CMenuRightsItem& menu, HTREEITEM hParent);
  HTREEITEM AddPage(const std::string& text, const std::string& url, HTREEITEM hParent);
  void RemoveChosenFromTree(HTREEITEM hParent);
  void LoadItems();
  void LoadTime();
  void OnAddItem();
  void OnRemoveItem();
  void SwapItems(int nIndex, int nStep);
  void UpdateAddRemove();
  void UpdateMoveButtons(int nSelected);
  // A folder item left without children goes, and so do its parents then.
  void PruneEmptyFolders(HTREEITEM hFolder);
  BOOL IsPage(HTREEITEM hItem) const;

  int m_nMode;
  CAutoPlayList* m_pList;                 // not owned
  CAutoPlayListSet* m_pSet;               // not owned
  std::vector<std::string> m_sourceUrls;  // a page item's data is its index here
  std::vector<std::string> m_chosenNames;
  std::vector<std::string> m_chosenUrls;
  std::string m_strName;
  int m_nTime = kMinTime;

  CComboBox m_source;
  CAutoPlayTreeCtrl m_tree;
  CListBox m_chosen;
  CEdit m_name;
  CQOSpinBox m_time;
  CButton m_btnAdd;
  CButton m_btnRemove;
  CQOIconButton m_btnUp;
  CQOIconButton m_btnDown;
  CStatic m_separator;
  CStatic m_nameLabel;
  CStatic m_timeLabel;
  CToolTipCtrl m_tooltip;
};
