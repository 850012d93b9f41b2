#pragma once
// A balloon of help text: a title and a body shown at a screen point over an owner window until
// it is destroyed (or its time-out runs out). Shown through a tracked tip of the owner.

#include <memory>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CToolTipCtrl;
class CWnd;

class CBalloonHelp {
 public:
  // Options of Create.
  static constexpr UINT unCLOSE_ON_MOUSE_MOVE = 0x0100;

  CBalloonHelp();
  ~CBalloonHelp();
  CBalloonHelp(const CBalloonHelp&) = delete;
  CBalloonHelp& operator=(const CBalloonHelp&) = delete;

  void SetBackgroundColor(COLORREF cr) { m_crBack = cr; }
  void SetForegroundColor(COLORREF cr) { m_crText = cr; }
  // Milliseconds it stays; -1 (or 0) until it is destroyed.
  void SetTimeout(int nMs) { m_nTimeout = nMs; }
  // Pixels the mouse may move before a balloon with unCLOSE_ON_MOUSE_MOVE closes (its owner
  // tells it of the moves).
  void SetMouseMoveTolerance(int n) { m_nTolerance = n; }
  // Shows the balloon; FALSE when the owner has no window or the tip cannot be made.
  BOOL Create(const std::string& title, const std::string& content, CPoint ptScreen,
              UINT nOptions, CWnd* pParent, const std::string& url = std::string(),
              int nIcon = -1);
  // True (and the balloon hidden) when the point lies beyond the tolerance of where it opened.
  BOOL OnOwnerMouseMove(CPoint ptScreen);
  void DestroyWindow();
  BOOL IsShown() const { return m_bShown; }
  // "title\nbody".
  std::string GetText() const { return m_strTitle + "\n" + m_strContent; }

 private:
  std::unique_ptr<CToolTipCtrl> m_tip;
  CWnd* m_pOwner = nullptr;
  std::string m_strTitle, m_strContent;
  CPoint m_ptAnchor;
  COLORREF m_crBack = 0, m_crText = 0;
  int m_nTimeout = -1;
  int m_nTolerance = 0;
  UINT m_nOptions = 0;
  BOOL m_bShown = FALSE;
};
