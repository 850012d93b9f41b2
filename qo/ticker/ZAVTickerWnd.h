#pragma once
// The trade ticker of the time-and-sales pane (its view for "Type" other than 1): the latest
// trade of each symbol of the list as a scrolling line. Its ticker window comes with the ticker
// subsystem; until then Create refuses and the pane shows no view.

#include <string>

#include "qo/tick/TSPaneView.h"
#include "win/Wnd.h"

class ZAVTickerWnd : public CWnd, public ITSPaneView {
  DECLARE_DYNCREATE(ZAVTickerWnd)

 public:
  ZAVTickerWnd() = default;

  // FALSE: this view is not available yet (logged).
  BOOL Create(CWnd* pPane, const CRect& rcClient, const CRect& rcTitle, int nColumns) override;
  void DestroyView() override;
  void SetList(CListID* /*pList*/) override {}
  void OnFontChanged() override {}
  void Refresh(int /*nValue*/) override {}
  void OnColorChanged() override {}
  void OnResize(const CRect& /*rcClient*/, const CRect& /*rcTitle*/) override {}
  void Print(CDC* /*pDC*/, int /*nScale*/) override {}
  void Move(const CRect& /*rcClient*/, const CRect& /*rcTitle*/, int /*nFlag*/) override {}
  void DrawTitle(CDC* /*pDC*/, const CRect& /*rect*/, CFont* /*pFont*/) override {}
  void SetMarqueeData(int /*nValue*/) override {}
  int Suspend(int nSuspend) override;
  int GetSymbolsText(std::string* pText) override;
  int OnDataNotify(int /*nType*/, const void* /*pRecord*/) override { return 0; }
  int OnListNotice(WPARAM /*wParam*/, LPARAM /*lParam*/) override { return 0; }
  // A window: the pane deletes it, so this answers FALSE.
  BOOL Release(int /*nFlag*/) override { return FALSE; }

 private:
  int m_nSuspend = 0;
};
