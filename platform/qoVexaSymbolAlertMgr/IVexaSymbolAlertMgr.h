#pragma once
// The symbol-alert manager of the maker's alert library: it keeps the alert marks that chart
// and quote windows show after a symbol's name. Windows reach it through
// GetIVexaSymbolAlertMgr(), which is null while the library is not loaded; every caller then
// works without marks.

#include <string>
#include <vector>

#include "win/Geometry.h"

class CDC;
class CFont;
class CWnd;
class CToolTipCtrl;

// The alert record a window registers: the symbol and where its mark sits (client pixels).
struct SymbolAlertInfo {
  std::string strSymbol;
  CRect rcMark;
};

class IVexaSymbolAlertMgr {
 public:
  virtual ~IVexaSymbolAlertMgr() = default;
  virtual void SetFont(CWnd* pWnd, CFont* pFont) = 0;
  // pBar is the main frame's extra bar; pTip the window's tooltip control.
  virtual void Register(CWnd* pWnd, SymbolAlertInfo* pInfo, CWnd* pBar, CToolTipCtrl* pTip) = 0;
  virtual void Update(CWnd* pWnd, SymbolAlertInfo* pInfo) = 0;
  virtual void Unregister(CWnd* pWnd, const char* pszSymbol) = 0;
  virtual void Draw(CWnd* pWnd, CDC* pDC) = 0;
  // nKind 0 a mouse move, 1 a left click at the point.
  virtual void OnMouse(CWnd* pWnd, int nKind, POINT pt) = 0;
  virtual void OnMouseLeave(CWnd* pWnd) = 0;

  // ---- The list windows' calls: marks by symbol in a window, squares in client pixels ----
  // The manager without a list of its own leaves these out; a window then draws no marks.
  // pBarObject: the main frame's extra bar; pTip: the window's tooltip control.
  virtual void RegisterSymbols(CWnd* /*pWnd*/, const std::vector<SymbolAlertInfo>& /*symbols*/,
                               int /*nFlag*/, CWnd* /*pBarObject*/, CToolTipCtrl* /*pTip*/) {}
  virtual void HideSymbols(CWnd* /*pWnd*/, const std::vector<SymbolAlertInfo>& /*symbols*/,
                           int /*nFlag*/, int /*nReserved*/) {}
  // nFlag 1: one mark moved; 0: every square was emptied.
  virtual void MoveSymbols(CWnd* /*pWnd*/, const std::vector<SymbolAlertInfo>& /*symbols*/,
                           int /*nFlag*/, int /*nReserved*/) {}
  // Draws the marks of the symbols that have alerts; TRUE when it drew.
  virtual BOOL DrawSymbols(CWnd* /*pWnd*/, CDC* /*pDC*/,
                           const std::vector<SymbolAlertInfo>& /*symbols*/, int /*nReserved*/) {
    return FALSE;
  }
  // Forgets every mark of the window.
  virtual void ResetWindow(CWnd* /*pWnd*/, const std::string& /*text*/) {}
  // nKind 0 a mouse move, 1 a click at the client point.
  virtual void OnMouseEvent(int /*nKind*/, CWnd* /*pWnd*/, POINT /*pt*/, int /*nReserved*/) {}
  virtual void OnWindowMouseLeave(CWnd* /*pWnd*/) {}
  virtual BOOL HasAlert(const std::string& /*symbol*/) { return FALSE; }
};

namespace vexa::detail {
// The loaded library's manager; the loader (or a test) sets it.
inline IVexaSymbolAlertMgr*& SymbolAlertMgrSlot() {
  static IVexaSymbolAlertMgr* s_pMgr = nullptr;
  return s_pMgr;
}
}  // namespace vexa::detail

inline IVexaSymbolAlertMgr* GetIVexaSymbolAlertMgr() { return vexa::detail::SymbolAlertMgrSlot(); }
