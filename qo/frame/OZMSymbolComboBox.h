#pragma once
// The edition's symbol box, the one every application toolbar places in its symbol group: a
// symbol combo box that also searches as the user types. One second after the typing stops
// the text goes to a search on the task-queue pool (CSymbolSearchTask); the drop-down then
// lists the recent symbols that match first (sorted by where the text stands in them), a
// separator "-", and up to 50 symbols found, with the typed text in bold, and a ">" entry for
// more when the search found more. A result for a text the user has typed on from is dropped.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "qo/frame/SymbolComboBox.h"

class CSymbolSearchResult;
class CSymbolSearchTask;

// The edit window of the edition's box: it keeps the searches in flight and the text last
// searched.
class COZMSymbolEdit : public CSymbolComboEdit {
 public:
  // The typing pause before a search.
  static constexpr UINT kSearchTimer = 1001;
  static constexpr UINT kSearchDelayMs = 1000;
  // The most symbols a search asks for; one more than are shown, to know there are more.
  static constexpr int kSearchLimit = 51;
  static constexpr size_t kShownFound = 50;

  explicit COZMSymbolEdit(CXTPControl* pControl) : CSymbolComboEdit(pControl) {}
  ~COZMSymbolEdit() override;

  // Fills the drop-down with the sorted recent matches of the text, then queues a search of it.
  void StartSearch(const std::string& text);
  // The drop-down: the recent symbols that match the text, by where the text (exactly as
  // typed) first stands in their match keys, then by the keys.
  void FillSortedRecent(const std::string& text);
  // The sorted recent matches, "-" when there were any and something was found, then the found
  // symbols as they came, at most 50 of them and ">" when there were more.
  void FillSearchResult(const std::string& text, const std::vector<std::string>& found);

  const std::string& GetLastSearched() const { return m_strLastSearched; }
  size_t GetPendingCount() const { return m_pending.size(); }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnDestroy() override;

 private:
  LRESULT OnSearchResult(CSymbolSearchResult* pResult);
  // No search answers after this: the tasks in flight free their results, and the results
  // already posted are taken from the queue and freed.
  void DropPendingSearches();

  std::list<std::shared_ptr<CSymbolSearchTask>> m_pending;
  std::string m_strLastSearched;
};

// The drop-down of the edition's box: the rows' highlight text (the text of the last fill),
// the separator and the more entry.
class COZMSymbolComboBoxList : public CSymbolComboBoxList {
  DECLARE_DYNCREATE(COZMSymbolComboBoxList)

 public:
  static constexpr char kSeparator[] = "-";
  static constexpr char kMore[] = ">";
  // The text of the more entry.
  static constexpr UINT kMoreTextId = 60560;

  explicit COZMSymbolComboBoxList(CWnd* pParent = nullptr) : CSymbolComboBoxList(pParent) {}

  const std::string& GetHighlightText() const { return m_strHighlight; }
  void SetHighlightText(const std::string& text) { m_strHighlight = text; }

  int OnListKeyDown(UINT nChar) override;
  void DrawItem(CDC* pDC, int nIndex, const CRect& rcItem, BOOL bSelected) override;
  void OnListLButtonUp(int nIndex) override;
  void OnListShow(BOOL bShow) override;

 private:
  // The main frame's next typed symbol goes to the search dialog.
  void SetFrameSearchNext();

  std::string m_strHighlight;
};

class COZMSymbolComboBox : public CSymbolComboBox {
  DECLARE_DYNCREATE(COZMSymbolComboBox)

 public:
  // pParent: the main frame that holds the toolbar; the drop-down belongs to it.
  explicit COZMSymbolComboBox(CWnd* pParent = nullptr);

  COZMSymbolComboBoxList* GetOZMList() const;
  COZMSymbolEdit* GetOZMEdit() const;

  void OnEditChanged() override;

 protected:
  CXTPEdit* CreateEditWindow() override;
  // A click's last step: a search of the box's text, then the drop-down.
  void OpenFromClick() override;
};
