#pragma once
// The base of the tick pane's HTML information windows. A window of this kind renders nothing
// itself: while shown it borrows the pane's one HTML sink (CTickHtmlSink, the pane's context),
// puts it inside itself with its own page kind and passes the child protocol on to it as
// window messages. Only the window shown last holds the sink.

#include "qo/tick/TickChildWnd.h"

class CTickHtmlSink;

class CTickHtmlSinkBaseWnd : public CTickChildWnd {
  DECLARE_DYNAMIC(CTickHtmlSinkBaseWnd)

 public:
  CTickHtmlSinkBaseWnd() = default;
  ~CTickHtmlSinkBaseWnd() override = default;

  void SetPaneContext(void* pContext) override;
  void OnActivate(BOOL bShown) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnDataReload() override;
  void OnColorChanged() override;
  void OnFontChanged() override;
  void OnDraw(CDC* pDC) override;
  // The print and copy path: the sink renders itself into the DC.
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  int GetPageKind() const { return PageId; }
  CTickHtmlSink* GetSink() const { return m_pSink; }
  // TRUE while the sink exists and sits in this window.
  BOOL HoldsSink() const;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The page's number in the address; the windows of the family set their own.
  int PageId = -1;

 private:
  BOOL SinkReady() const;

  CTickHtmlSink* m_pSink = nullptr;  // the pane's, not owned
  // The browser's no-focus setting from before the sink was lent to this window.
  BOOL m_bFocusFlag = TRUE;
};

// Makes the frame of the tick pane above pChild the active frame of its page view (a click in
// a page of the pane); FALSE outside a page.
BOOL TickActivateOwnFrame(const CTickChildWnd* pChild);
