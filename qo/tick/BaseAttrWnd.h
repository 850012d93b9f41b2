#pragma once
// The one-line symbol title strip at the top of the symbol attribute views: the symbol's display
// name (a click sends it to the main frame's symbol box, a right click opens its symbol menu),
// the quote time and labelled values of price, change, change ratio, tick and total volume.
// Its symbol and fonts are the parent view's (IBaseAttrHost).

#include <string>

#include "qo/base/MemDCBuffer.h"
#include "win/Wnd.h"

class CColorScheme;
class CStockAttr;
class CStockKey;
class IBaseAttrHost;

class CBaseAttrWnd : public CWnd {
  DECLARE_DYNCREATE(CBaseAttrWnd)

 public:
  static constexpr int kCellCount = 12;
  static constexpr int kMargin = 3;
  static constexpr int kCellGap = 10;
  static constexpr UINT kAddToListCommand = 6118;
  static constexpr UINT kAddToListText = 40031;
  static constexpr UINT kFirstLabelText = 42061;

  CBaseAttrWnd() = default;
  ~CBaseAttrWnd() override = default;

  virtual void CalcCellRects(CDC* pDC, RECT cells[kCellCount]);
  virtual void GetTitleText(std::string* pText);
  virtual CStockAttr* GetStockAttr();
  virtual void GetTitleRect(RECT* pRect, CDC* pDC);

  // The strip as WM_PAINT draws it, through the window's buffer, into another DC (printing,
  // pictures of the view).
  void PaintTo(CDC* pDC);
  // The parent view's command 6118: the symbol-list manager's add dialog for the symbol.
  void AddSymbolToList();

  // The text of a cell and its colours (background slot 20 unless a limit price).
  struct CellLook {
    std::string text;
    COLORREF crText = 0;
    COLORREF crBack = 0;
  };
  CellLook GetCellLook(int nCell);
  BOOL IsHover() const { return m_nHover; }

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  IBaseAttrHost* GetHost() const;
  CStockKey* GetSymbolKey() const;
  CColorScheme* GetColors() const;
  BOOL IsPrinting() const;
  // Selects the view's font 0 into the DC; the font it replaced.
  CFont* SelectTitleFont(CDC* pDC);
  void DrawAll(CDC* pDC, const CRect& rcClient);
  void DrawCells(CDC* pDC);
  void DrawTitleCell(CDC* pDC, const CRect& rc);
  void DrawValueCell(CDC* pDC, int nCell, const CRect& rc);
  CRect TitleCellRect();
  std::string SymbolID();

  int m_nHover = 0;
  CMemDCBuffer m_buffer;
};
