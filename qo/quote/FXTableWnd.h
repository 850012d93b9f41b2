#pragma once
// The foreign-exchange table: a square grid of cross rates between the currencies of a menu
// group and one base currency, kept live from the hub's data notices, a changed cell highlighted
// for about two seconds. The currencies come from the menu configuration's group whose id is the
// query of the document address ("module://6?<group>"): each entry's name is a symbol, its link
// the direction flag ("t" or "f"). CFXTableViewWnd is the document's child view that holds it.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/quote/FXRateMatrix.h"
#include "qo/quote/FXTableLayout.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Wnd.h"

class CDC;
class CStockKey;

// The square between the two scroll bars, in the window's background colour.
class CFXCornerWnd : public CWnd {
 protected:
  void OnPaint() override;
};

class CFXTableWnd : public CWnd, public IClockListener {
  DECLARE_DYNAMIC(CFXTableWnd)

 public:
  static constexpr UINT kVScrollId = 9575;
  static constexpr UINT kHScrollId = 9576;
  static constexpr UINT kCornerId = 9578;

  CFXTableWnd();
  ~CFXTableWnd() override;

  // The names (symbol ids) and flags of the group the document's query names; nothing without
  // a parent view, menu configuration, group or entries. (Tests give their own.)
  virtual void LoadConfig(std::vector<std::string>& names, std::vector<std::string>& flags) const;
  void LoadSymbols();
  void ReleaseKeys();
  void RebuildMatrix();
  void CalcColumnWidth();
  void RecalcLayout();
  void UpdateScrollBars();
  void OnShowView(BOOL bShow);
  void OnClockTick() override;
  // Draws the table into pDC where it meets rcClip.
  void DrawTable(CDC* pDC, const CRect& rcClip);
  // Prints as the view's PrintView asks (printer resolution from the context).
  void PrintTable(CDC* pDC, int nOrientation, UINT nCurPage, UINT nPageCount);

  // ---- State the tests read ----
  int GetSymbolCount() const { return m_nSymbolCount; }
  int GetFirstRow() const { return m_nFirstRow; }
  int GetFirstCol() const { return m_nFirstCol; }
  int GetColumnWidth() const { return m_nColumnWidth; }
  int GetRowHeight() const;
  BOOL IsReloadPending() const { return m_bReloadPending; }
  const CFXRateMatrix* GetMatrix() const { return m_pMatrix.get(); }
  const std::vector<std::unique_ptr<CStockKey>>& GetKeys() const { return m_keys; }
  CFlatScrollbar& GetVScroll() { return m_vScroll; }
  CFlatScrollbar& GetHScroll() { return m_hScroll; }
  fxtable::Metrics GetMetrics() const;
  CFontSizeSetting& GetFontSetting() { return m_font; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

 private:
  void OnDataNotice(int nType, const void* pRecord);
  void UpdateSymbol(int nIndex, const std::vector<std::string>& flags);
  void FitFont();
  void AfterFontChange();
  COLORREF Color(int nSlot) const;
  CFont* FontOf(int nKind, int nSteps = 0);
  std::string HeaderLabel(int nHeader) const;
  CFXRateMatrix::Keys KeyPointers() const;
  // The client less the two scroll-bar strips.
  CRect ContentRect() const;

  int m_nColumnWidth = 80;
  int m_nSymbolCount = 0;
  int m_nFirstRow = 0;
  int m_nFirstCol = 0;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  CFontSizeSetting m_font;
  // The size a font-fitting step settled on (kept, never drawn with).
  CFontSizeSetting m_fitFont;
  fxtable::Layout m_layout;
  std::vector<std::unique_ptr<CStockKey>> m_keys;
  std::unique_ptr<CFXRateMatrix> m_pMatrix;
  CFlatScrollbar m_vScroll;
  CFlatScrollbar m_hScroll;
  CFXCornerWnd m_corner;
  BOOL m_bReloadPending = FALSE;
  BOOL m_bNotifyRegistered = FALSE;
  BOOL m_bClockRegistered = FALSE;
};

class CFXTableViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CFXTableViewWnd)

 public:
  static constexpr UINT kTableId = 5000;

  CFXTableViewWnd();
  ~CFXTableViewWnd() override;

  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  int ActivateView(BOOL bActivate) override;
  CFXTableWnd* GetTable() const { return m_pTable.get(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<CFXTableWnd> m_pTable;
};
