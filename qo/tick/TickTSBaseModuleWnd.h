#pragma once
// The time-and-sales module view (fixed view 19 of a module document): it holds the module's
// tick pane by value, hands it its size, keys, wheel, scheme and font messages, prints it, and
// gives the page history the list's filter state ("mask&side") as the address's extra text.
//
// UI thread only.

#include <string>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/ModuleStateView.h"
#include "qo/tick/TickPaneTSModuleWnd.h"

class CColorScheme;

// Where the pane goes on a printed page: scale and offset in device units.
struct CTSModulePrintPlace {
  int nScale = 1;
  int x = 0;
  int y = 0;
};
CTSModulePrintPlace TSModulePrintPlace(int nHorzRes, int nVertRes, int w, int h, int nOrientation);
// The printed page's header and footer rectangles, in units of two device units.
struct CTSModulePageBands {
  CRect header;
  CRect footer;
};
CTSModulePageBands TSModulePageBands(int nHorzRes, int nVertRes);
// The footer's time: year/month/day hour (of 12, no AM/PM mark):minute:second.
std::string TSModulePrintTime(int year, int month, int day, int hour, int minute, int second);
// The printed page's header (the frame's title left, "page n of m" right) and footer (the time),
// in colour 46 on white, when the print job has pages; for the module views that print a pane.
void PrintModulePageBands(CDC* pDC, CPrintInfo* pInfo, int w, int h, CWnd* pFrame,
                          CColorScheme* pColors);

class CTickTSBaseModuleWnd : public CChildViewWnd, public IModuleStateView {
  DECLARE_DYNCREATE(CTickTSBaseModuleWnd)

 public:
  static constexpr UINT kPaneId = 9290;

  CTickTSBaseModuleWnd();
  ~CTickTSBaseModuleWnd() override;

  void InitView() override;
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  void BeginPrint(CDC* pDC, CPrintInfo* pInfo) override {}
  void EndPrint() override {}

  // The first module list's state, empty without one.
  std::string GetFilterStateText();
  int GetStateKind() const override { return kStateInExtra; }
  void GetStateText(std::string& text) override { text = GetFilterStateText(); }
  BOOL GetStateSymbol(std::string& symbol) override { return FALSE; }

  CTickPaneTSModuleWnd& GetPane() { return wndPane; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void PrintPageBands(CDC* pDC, CPrintInfo* pInfo, int w, int h);

  CTickPaneTSModuleWnd wndPane;
  BOOL m_bRegistered = FALSE;
};
