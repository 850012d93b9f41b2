#pragma once
// The tick pane's quick-watch windows. CQuickWatchWnd hosts the symbol attribute page in its
// tick form (CTickBaseAttrHtmlWnd: symbol and font size from the pane above it, clicks handed to
// the pane) and passes the child protocol on to it. CF10QuickWatchWnd (child class 27) would
// host the company profile view, which the program does not have yet: it says so.

#include "qo/news/BaseAttrHtmlWnd.h"
#include "qo/tick/TickChildWnd.h"

class CTickBaseAttrHtmlWnd : public CBaseAttrHtmlWnd {
  DECLARE_DYNCREATE(CTickBaseAttrHtmlWnd)

 public:
  CTickBaseAttrHtmlWnd() = default;
  ~CTickBaseAttrHtmlWnd() override = default;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  CStockKey* GetStockKey() override;
  int GetFontSize() override;
  CColorScheme* GetPageColors() override;
  void OnPageClicked() override;

  // Control options, then the page.
  BOOL InitControl();
  void LoadPage();
  std::string BuildStyle() { return BuildStyleText(); }
  // The page's body for the pane's symbol; FALSE without a symbol, for a symbol without the
  // page (the notice body) and while the block is empty.
  BOOL GetPageBody(std::string& body);
  void ReleasePageData();
  // The block dropped, the empty page shown.
  void Reload();

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;

 private:
  CTickChildWnd* HostChild() const;
};

class CQuickWatchWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CQuickWatchWnd)

 public:
  static constexpr UINT kHostedId = 7542;

  CQuickWatchWnd() = default;
  ~CQuickWatchWnd() override = default;

  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void OnDraw(CDC* pDC) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  CTickBaseAttrHtmlWnd& GetAttrPage() { return m_wndAttr; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  CTickBaseAttrHtmlWnd m_wndAttr;
};

class CF10QuickWatchWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CF10QuickWatchWnd)

 public:
  CF10QuickWatchWnd() = default;
  ~CF10QuickWatchWnd() override = default;

  // The profile view is not part of the program: the window shows the not-available notice,
  // and the pane never puts it in another child's place by itself (a delayed or unauthorised
  // symbol keeps the pane's own choice rather than a window with nothing to show).
  BOOL CanRotate() override { return FALSE; }
  void OnDraw(CDC* pDC) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override { OnDraw(pDC); }
};
