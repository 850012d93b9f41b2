#pragma once
// ActReportMenuButton: the notice menu button of the account-notice dialog: a toolkit button
// that owns a popup menu and a handler per menu command, run on the owner window when that
// command is chosen. Its look (DrawItem) is the caption centred left of a drop-down arrow.

#include <functional>
#include <map>

#include "toolkit/Button.h"
#include "win/Menu.h"

class CDC;
struct DRAWITEMSTRUCT;

class ActReportMenuButton : public CXTButton {
 public:
  // The width of the arrow's area at the right edge.
  static constexpr int kArrowArea = 10;

  using Handler = std::function<void(CWnd* pOwner)>;

  ActReportMenuButton();
  ~ActReportMenuButton() override;

  CMenu& GetMenu() { return m_menu; }
  // Deletes every item and every handler.
  void ClearMenu();
  void SetHandler(UINT nCommand, Handler handler) { m_handlers[nCommand] = std::move(handler); }
  size_t GetHandlerCount() const { return m_handlers.size(); }

  // Tracks the menu owned by pOwner (TPM_RETURNCMD among the flags gives the choice); the
  // chosen command (0 when cancelled), after its handler ran on pOwner.
  UINT ShowMenu(CWnd* pOwner, UINT nFlags, int x, int y);

  // The owner-drawn look: the face, the caption centred between nImageMargin and the arrow's
  // area, the arrow.
  void DrawItem(DRAWITEMSTRUCT* lpDIS);
  // The arrow in the area (its left edge, its vertical middle): black one-pixel lines.
  static void DrawArrow(CDC* pDC, const CRect& rcArea);

  // The room the caption leaves at the left for an image.
  int m_nImageMargin = 0;

 private:
  CMenu m_menu;
  std::map<UINT, Handler> m_handlers;
};
