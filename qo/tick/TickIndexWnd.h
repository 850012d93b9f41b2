#pragma once
// One-line tick-pane children that show the quote of one index related to the pane's symbol:
// name, price, change and percentage change after a small icon button. Three candidate lists
// are kept while the window is shown (a fixed group list, the symbols of a second group whose
// name holds a filter text, the symbol's related symbols) and are numbered across in that order.
// CTickIndustryWnd adds a menu on the button that picks the entry, starting at entry 19.

#include <memory>
#include <string>
#include <vector>

#include "qoUI/QOIconButton.h"
#include "qo/tick/TickNoToolChildWnd.h"
#include "win/Gdi.h"
#include "win/Types.h"

class CStockKey;
class CStockList;

// The entries of the three lists, numbered across: group, filtered, related.
struct TickIndexEntries {
  int nGroup = 0;
  int nFiltered = 0;
  int nRelated = 0;

  int Total() const { return nGroup + nFiltered + nRelated; }
  // Which list an entry falls in (0 group, 1 filtered, 2 related) and its index there; -1 when
  // the entry does not exist.
  int Locate(int nEntry, int* pIndex) const;
};

// Which of the quote line's texts fit: the name, price and change always are drawn; from the
// percentage change on, a text ending right of the area ends the line. widths: the texts'
// widths in order; answers how many are drawn.
int FitQuoteLine(const std::vector<int>& widths, int nLeft, int nRight, int nGap,
                 int nFirstChecked);

class CTickIndexWnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickIndexWnd)

 public:
  static constexpr UINT kButtonId = 8998;
  static constexpr UINT kButtonBitmap = 9564;
  static constexpr UINT kFilterTextId = 42157;
  static constexpr int kTextIndent = 24;
  static constexpr int kTextGap = 15;
  // The commands of the menu at the button, one per entry from the first.
  static constexpr UINT kFirstEntryCommand = 11001;
  static constexpr int kEntryCommands = 30;

  CTickIndexWnd();
  ~CTickIndexWnd() override;

  // ---- The tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  // ---- Entries ----
  BOOL ReloadLists();
  // The key of an entry; resets the selection to 0 (and answers null) past the last entry.
  CStockKey* GetSelectedKey(int nIndex);
  TickIndexEntries GetEntries() const { return {m_nGroupCount, m_nFilteredCount, m_nRelatedCount}; }
  int GetSelected() const { return m_nSelected; }
  void SetSelected(int nIndex) { m_nSelected = nIndex; }
  const CRect& GetButtonRect() const { return m_rcButton; }
  void DrawSelected(CDC* pDC);
  void DrawQuoteLine(CDC* pDC, CStockKey* pKey);

 protected:
  struct ListDeleter {
    void operator()(CStockList* p) const;
  };
  using ListPtr = std::unique_ptr<CStockList, ListDeleter>;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

  BOOL BuildGroupList();
  BOOL BuildRelatedList();
  BOOL BuildFilteredList();
  void DeleteLists();
  // Whether the notice concerns the list (and the window was reloaded or a quote taken).
  BOOL HandleListNotify(CStockList* pList, int nType, const void* pRecord);
  // Each symbol of the three lists, in entry order (null where a list has no key).
  std::vector<CStockKey*> AllKeys() const;
  // The menu at the button: each entry's symbol by name, the selected one checked (the first
  // when none is); no menu when an entry lacks its key. nFlags: the menu's tracking flags.
  void TrackEntryMenu(const std::vector<CStockKey*>& keys, UINT nFlags);
  // A command of that menu selects its entry; false for another command.
  BOOL SelectEntryCommand(UINT nId);
  // The entries' keys as the menu lists them: group, filtered, related.
  std::vector<CStockKey*> EntryKeys() const;

  ListPtr m_pRelatedList;
  int m_nSelected = 0;
  CQOIconButton m_btnMenu;
  CRect m_rcButton;
  ListPtr m_pGroupList;
  int m_nGroupCount = 0;
  int m_nRelatedCount = 0;
  CStockKey* m_pRelatedKey = nullptr;  // the pane's
  ListPtr m_pFilterList;
  int m_nFilteredCount = 0;
  std::vector<CStockKey*> m_arrFiltered;  // keys of m_pFilterList
};

class CTickIndustryWnd : public CTickIndexWnd {
  DECLARE_DYNCREATE(CTickIndustryWnd)

 public:
  static constexpr int kFirstEntry = 19;

  CTickIndustryWnd() { m_nSelected = kFirstEntry; }

  void OnSymbolChanged() override;
  // The entry menu at the button; the chosen entry is shown.
  void ShowEntryMenu();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
