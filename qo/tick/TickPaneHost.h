#pragma once
// What a tick-pane child window asks of the tick pane that holds it. The pane (CTickPaneWnd,
// qo/pane) implements it; the children of qo/tick find it by walking up their parent windows,
// so they need no header of the pane framework.

#include <string>

#include "win/Types.h"

class CColorScheme;
class CDC;
class CStockKey;
class CTickModeData;
class CToolMgr;
class CWnd;

class ITickPaneHost {
 public:
  // The pane window itself.
  virtual CWnd* GetHostWnd() = 0;
  // The key of the current symbol; null when the pane has none.
  virtual CStockKey* GetStockKey() const = 0;
  // The page's settings; null when the pane has none.
  virtual CTickModeData* GetTickModeData() const = 0;
  // A memory DC at least cx by cy shared by all tick panes; null when none can be made.
  virtual CDC* GetPaneBufferDC(int cx, int cy, BOOL bForce) = 0;
  // Non-zero once the pane was marked updated; 0 while it holds its updates.
  virtual int GetUpdateFlag() const = 0;
  // The pane's state (1 asks for a full refresh).
  virtual void SetPaneState(int nState) = 0;
  // The split record of the page view; 0 when none.
  virtual int GetPageSplitInfo() const = 0;
  // Non-zero while a split bar of the pane's page is dragged.
  virtual int IsPageTracking() const = 0;
  // The class the pane shows for a configured sub-chart in a layout.
  virtual int ResolveSubchart(int nSubchart, int nLayout) = 0;
  // A key a child passes on; TRUE when the pane handled it.
  virtual BOOL HandleChildKey(int nVirtKey) = 0;
  // The cursor of the page view's colour style; FALSE when the view gives none.
  virtual BOOL GetStyleCursor(HCURSOR* pCursor) = 0;
  // The child that hosts the pane's drawing tools; null when none.
  virtual CWnd* GetToolChild() const = 0;
  // The colour table of the main frame that holds the pane; null outside one.
  virtual CColorScheme* GetPaneColorScheme() const = 0;
  // The drawing-tool manager of the pane's main frame; null when none.
  virtual CToolMgr* GetPaneToolMgr() const = 0;
  // Hands a symbol to the page's symbol synchronisation (CPaneWnd::BroadcastSymbol's
  // arguments); 0 when it did not get there.
  virtual int BroadcastPaneSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                                  const std::string& text, int nBoxValue) = 0;

  // ---- For the tab bar (panes without one keep the defaults) ----
  // The classes allowed in the selectable slot, in tab order.
  virtual int GetAllowedClassCount() const { return 0; }
  // The class at a position; the position itself when it is not below the count.
  virtual int GetAllowedClass(int nIndex) const { return nIndex; }
  // Shows the class in the selectable slot without storing it as the page's choice.
  virtual void ShowTabChild(int nClassIndex) {}
  // The sub-chart a page type shows when its "Subchart" is not offered.
  virtual int GetDefaultSubchart(int nPageType) const { return 3; }

  // ---- Symbols of the children's lists ----
  // The symbol's own menu of the main frame for a symbol of a child's list, opened at the
  // screen point (x, y); FALSE when none opened.
  virtual BOOL TrackListSymbolMenu(CStockKey* pKey, int x, int y) { return FALSE; }
  // A double-clicked symbol of a child's list goes to the page and the main frame's symbol box.
  virtual BOOL OpenListSymbol(const std::string& id) {
    return BroadcastPaneSymbol(id, TRUE, TRUE, std::string(), -1) ? TRUE : FALSE;
  }
  // A page of its own takes a symbol of a child's list (bSecond: a double click); FALSE when it
  // does not.
  virtual BOOL TakeListSymbol(const std::string& id, BOOL bSecond) { return FALSE; }

  // ---- Drawing-tool host ----
  // The child that hosts the pane's drawing tools from now on (null: none).
  virtual void SetActiveToolChild(CWnd* pChild) {}
  // A child that may host the tools was shown or hidden.
  virtual void OnToolChildShown(CWnd* pChild, BOOL bShow) {}
  // The tick the chart's inspector points at, for the other children to show.
  virtual void BroadcastScrollToTick(int nTickRef) {}

 protected:
  ~ITickPaneHost() = default;
};
