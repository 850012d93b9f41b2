#pragma once
// The tick pane's RS information window ("CTickRSInfoWnd", child kind 6): the price levels of
// the symbol's RS list (database kind 2: a name and a price each), at most 30, merged with one
// entry for the current price (the last price, else the reference), highest price first; beside
// each price the text of its name in the information data of the same kind. A button (7608)
// beside the scroll bar (7607) keeps the current price's row in the middle while it is pushed;
// any scrolling lets it go.

#include <array>
#include <string>

#include "qo/tick/TickChildWnd.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/ToolTips.h"

class CStockKey;

// One entry of the list: a price in the symbol's integer units and its name.
class CRSInfoItem {
 public:
  virtual ~CRSInfoItem() = default;
  void Clear() {
    nValue = 0;
    strName.clear();
  }
  void Set(int value, const std::string& name) {
    nValue = value;
    strName = name;
  }
  void SetValue(int value) { nValue = value; }
  int GetValue() const { return nValue; }
  std::string GetName() const { return strName; }

 private:
  int nValue = 0;
  std::string strName;
};

class CTickRSInfoWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickRSInfoWnd)

 public:
  static constexpr UINT kScrollBarId = 7607;
  static constexpr UINT kButtonId = 7608;
  static constexpr int kMaxItems = 30;

  CTickRSInfoWnd();
  ~CTickRSInfoWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override { return -1; }
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nScale) override;

  virtual void GetTableRect(CRect* pRect, CDC* pDC, BOOL bWhole);
  virtual void GetSideColumnRect(CRect* pRect);

  // ---- Entries ----
  int GetCurrentPriceItem(CStockKey* pKey, std::string& name);
  void ClearItems();
  void LoadItems();
  BOOL UpdateCurrentItem();
  // Higher value first; equal values: the greater name (byte order) first; never equal.
  static bool CompareItems(const CRSInfoItem& a, const CRSInfoItem& b);
  void SortItems();
  int FindItem(const std::string& name) const;
  void CalcColumns();
  BOOL UpdateScroll(int nReason);
  int GetRowHeight(CDC* pDC);
  void LayoutSideColumn();
  void DrawTable(CDC* pDC, const RECT& clip);
  void DrawItemRow(CDC* pDC, const CRect& row, int nIndex, int nPrevValue, int nRef);
  std::string PriceText(CStockKey* pKey, int nValue);
  std::string InfoText(const CRSInfoItem& item);

  int GetLastItem() const { return nLastItem; }
  const CRSInfoItem& GetItem(int i) const { return aryItem[static_cast<size_t>(i)]; }
  BOOL IsFollowingCurrent() const { return bFollowCurrent; }
  int GetPriceColWidth() const { return nPriceColWidth; }
  CFlatScrollbar* GetScrollBar() { return &wndScrollBar; }
  CQOIconButton* GetButton() { return &btnCurrent; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void OnFollowCurrent();
  void ResetScrollBar();
  void SetButtonPushed(BOOL bPushed);
  // Repaints by the pane while its page defers updates, else invalidates (null: all).
  void RepaintRect(const CRect* pRect);
  BOOL IsNoticeForSymbol(const void* pRecord);
  // The settings' font (0 text, 1 digit) of the window right below the pane.
  CFont* TableFont(int nIndex);
  CTickChildWnd* ChildBelowPane() const;

  CFlatScrollbar wndScrollBar;
  CToolTipCtrl ctlToolTip;
  BOOL bFollowCurrent = FALSE;
  CQOIconButton btnCurrent;
  std::array<CRSInfoItem, kMaxItems> aryItem;
  int nLastItem = -1;
  int nPriceColWidth = 0;
  int nInfoColLeft = 0;
};
