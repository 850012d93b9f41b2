#pragma once
// The base of every child window of a tick pane. A child owns no symbol and no settings: it asks
// its pane for the current stock key, the tick settings and a shared off-screen drawing buffer.
// The pane drives it through the virtual operations below (symbol, data, font and colour
// notices, activation, printing, layout sizes); the base supplies their defaults, the three-step
// paint, the cached colour scheme and fonts, text measuring and the no-data and market-closed
// notices. Every child can host drawing tools (CToolPaneBase).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qo/chart/ToolPaneBase.h"
#include "qo/tick/InOutVolume.h"
#include "win/Geometry.h"

class CColorScheme;
class CDC;
class CFont;
class CFontRef;
class CStockKey;
class CTickModeData;
class ITickPaneHost;

class CTickChildWnd : public CToolPaneBase {
  DECLARE_DYNAMIC(CTickChildWnd)

 public:
  static constexpr int kToolKindMask = 0x1008;
  // The control id of the market-closed notice's link label (its clicks come as the label's
  // CLinkLabel::kClickMessage).
  static constexpr UINT kLinkLabelId = 1139;

  CTickChildWnd();
  ~CTickChildWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int GetToolKindMask() const override { return kToolKindMask; }
  CToolMgr* GetToolMgr() const override;

  // ---- The tick-child protocol ----
  virtual int GetPaneHost();
  virtual void OnPrePaint(CDC* pDC) {}
  virtual void OnPostPaint(CDC* pDC) {}
  virtual void OnDraw(CDC* pDC) {}
  virtual void OnSymbolChanged();
  virtual void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent);
  virtual void OnFontChanged();
  virtual void OnColorChanged();
  using CWnd::OnActivate;
  virtual void OnActivate(BOOL bShown);
  virtual void OnDataReload();
  virtual BOOL IsMouseOver() { return FALSE; }
  virtual void FillBackground(CDC* pDC, int nOffsetFactor);
  virtual BOOL CanRotate() { return TRUE; }
  // kRefreshScaleCommand: the pane changed the settings a child's price scale follows.
  static constexpr int kRefreshScaleCommand = 1;
  virtual void OnPaneCommand(int nCommand) {}
  virtual void Redraw();
  virtual void OnPaneShown();
  virtual void NotifyPane(int nState);
  // The pane's page-split record; 0 when the parent is not a tick pane.
  virtual int GetPageSplitInfo();
  virtual void SetParentPane(CWnd* pPane) { m_pPendingPane = pPane; }
  virtual CWnd* GetParentPane() const;
  virtual void SetPaneContext(void* pContext) {}
  virtual BOOL DrawNoDataNotice(CDC* pDC);
  virtual void Activate(BOOL bShown) { OnActivate(bShown); }
  virtual BOOL DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey);
  virtual int CalcPreferredHeight(CDC* pDC);
  virtual BOOL IsDrawToolTarget() { return FALSE; }
  virtual void OnSelect(BOOL bSelect) {}
  // The tick the intraday chart's inspector points at (the pane passes it on); none by default.
  virtual void ScrollToTick(int nTickRef) {}
  virtual CStockKey* GetStockKey() const;
  virtual CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce);
  virtual CTickModeData* GetModeData() const;
  virtual CWnd* FindParentPane(CWnd** ppChildBelow) const;
  // Non-zero while a split bar of the pane's page is dragged; 0 without a tick pane.
  virtual int IsPageTracking();

  // ---- Helpers ----
  CColorScheme* GetScheme() const { return m_pScheme; }
  // -1 without settings.
  int CalcTextHeight(CDC* pDC, BOOL bDigit, BOOL bSmaller, BOOL bAddOne);
  // 10 without settings; 0 when the font is missing or the text empty.
  int CalcTextWidth(CDC* pDC, int nFontIndex, const std::string& text, BOOL bSmaller);
  void DrawColorText(CDC* pDC, const std::string& text, int x, int y, const RECT& clip,
                     CFont* pFont, COLORREF crText, COLORREF crBack, UINT nOptions);
  // A paint through the pane's shared buffer when it has one: the clip box is filled with the
  // back colour, the window's content drawn (while it has its pane) and the buffer copied on.
  void PaintBuffered(CDC* pDC, COLORREF crBack,
                     const std::function<void(CDC* pTarget, const CRect& client)>& draw);
  static int ScaleRowHeight(int nHeight) { return nHeight * 108 / 100; }
  // Creates the window once; TRUE when it exists.
  BOOL CreateChild(CWnd* pParent, int nIndex);
  BOOL IsDataAllowed();
  // The "V1" value of an extended attribute; -1 when missing. The attribute text goes to text.
  static int GetExtAttrV1(int nAttr, CStockKey* pKey, std::string& text);
  BOOL IsMarketClosed();
  int ForwardKeyToPane(int nVirtKey);
  static int CalcHalfWidth(const RECT& rect) { return (rect.right - rect.left) / 2; }
  int CalcQuoteTextWidth(CDC* pDC);
  int CalcQuoteTableWidth(CDC* pDC);
  int CalcQuoteTitleHeight(CDC* pDC);

  // The tick pane above the window, as the pane offers itself to its children; null when none.
  ITickPaneHost* FindPaneHost(CWnd** ppChildBelow = nullptr) const;
  // The colour scheme of the main frame that holds the window; null outside one.
  CColorScheme* GetFrameColorTable();
  CWnd* GetLinkLabel() const { return m_pLinkLabel.get(); }

  // The inner and outer volume statistics of the pane's symbol (minute records and the
  // 16-minute ring); the quote tables fold the trades into it.
  CInOutVolume& GetInOutVolume() { return m_inOutVolume; }

 protected:
  CInOutVolume m_inOutVolume;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  // Double clicks are the window's own, never a drawing tool's.
  void OnLButtonDblClk(UINT nFlags, CPoint point) override { CWnd::OnLButtonDblClk(nFlags, point); }
  void OnSysColorChange() override { Invalidate(); }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Clicked label of the end-of-day notice: the symbol goes to the companion program.
  LRESULT OnLinkClicked();
  void DestroyLinkLabel();
  // The notice text at the top half of the client area and the label below it.
  void ShowLinkLabel(CDC* pDC, const CRect& client, int nTextHeight);

  // The page of the first view at or above pFrom is marked changed (it is saved with the page).
  static void MarkPageModifiedFrom(CWnd* pFrom);
  // Repaint through the pane while it defers, else invalidate.
  void RequestRepaint();
  // A notice across the whole client area: the text centred on one line in the window's first
  // font, on the scheme's notice colours.
  void DrawNoticeText(CDC* pDC, const std::string& text);

 private:
  // The pending or real parent when it is a tick pane.
  ITickPaneHost* ParentHost() const;

  CWnd* m_pPendingPane = nullptr;  // not owned
  std::unique_ptr<CWnd> m_pLinkLabel;
  CColorScheme* m_pScheme = nullptr;  // not owned
  std::unique_ptr<CFontRef> m_pTextFont;
  std::unique_ptr<CFontRef> m_pDigitFont;
};
