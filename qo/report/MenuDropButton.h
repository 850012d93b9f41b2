#pragma once
// A push button of the account pages that opens a popup menu under itself and reports the
// chosen command: drawn like the toolkit's button, its text centred left of a small drop-down
// glyph. Items go straight into its menu; commands with a handler in the command map run it on
// the owner object.

#include <functional>
#include <initializer_list>
#include <map>

#include "toolkit/Button.h"
#include "win/Menu.h"

class CCmdTarget;
class CDC;
class CXTPCommandBars;
struct DRAWITEMSTRUCT;

class CMenuDropButton : public CXTButton {
 public:
  // The room between the button's edge and its text and glyph.
  static constexpr int kBorderGap = 3;
  // The width of the glyph's zone.
  static constexpr int kGlyphZone = 10;

  using CommandHandler = std::function<void(CCmdTarget* pOwner)>;

  CMenuDropButton();
  ~CMenuDropButton() override;

  CMenu& GetMenu() { return m_menu; }
  // Deletes every item, last first, and empties the command map.
  void ClearMenu();
  // The menu anew (cleared, command map too): one item a string id from nFirst to nLast, its
  // text the string's.
  void FillMenu(UINT nFirst, UINT nLast);
  // Moves the button onto anchor's place in pParent's client area, nWidth wide.
  void PlaceOver(CWnd* pParent, const CWnd& anchor, int nWidth);
  // Made as pParent's owner-drawn child nId, its caption string nCaption and its font anchor's,
  // on anchor's place (PlaceOver).
  BOOL CreateOver(CWnd* pParent, CWnd& anchor, UINT nCaption, UINT nId, int nWidth);
  // A handler of a command: a member of the owner's class without arguments.
  template <class T>
  void SetCommandHandler(UINT nCommand, void (T::*pfn)()) {
    m_commands[nCommand] = [pfn](CCmdTarget* pOwner) { (static_cast<T*>(pOwner)->*pfn)(); };
  }
  size_t GetHandlerCount() const { return m_commands.size(); }
  // The menu anew (FillMenu) from nFirst on, one item a handler, in order.
  template <class T>
  void FillMenu(UINT nFirst, std::initializer_list<void (T::*)()> handlers) {
    FillMenu(nFirst, nFirst + static_cast<UINT>(handlers.size()) - 1);
    UINT nCommand = nFirst;
    for (void (T::*pfn)() : handlers) SetCommandHandler(nCommand++, pfn);
  }

  // Tracks the menu (TPM_RETURNCMD among the flags returns the choice); the chosen command (0
  // when dismissed), after its handler ran on pOwner when the map holds one.
  UINT ShowMenu(CCmdTarget* pOwner, UINT nFlags, int x, int y, CWnd* pWnd,
                LPCRECT rcExclude = nullptr, CWnd* pWndOwner = nullptr,
                CXTPCommandBars* pCommandBars = nullptr);
  // ShowMenu at the button's lower left corner.
  UINT ShowMenuBelow(CCmdTarget* pOwner, UINT nFlags, CWnd* pWnd);

  // The owner-drawn look: the face, the text centred in the part left of the glyph zone, the
  // glyph in it.
  void DrawItem(DRAWITEMSTRUCT* lpDIS);
  // The zones of an item rectangle: the text's and the glyph's.
  static CRect GetGlyphZone(const CRect& rcItem);
  static CRect GetTextZone(const CRect& rcItem);
  // The glyph (a bar over a down-pointing triangle, five one-pixel lines) around the middle of
  // the zone; nothing when the zone is narrower than the glyph's zone.
  static void DrawGlyph(CDC* pDC, const CRect& rcZone);

 private:
  CMenu m_menu;
  std::map<UINT, CommandHandler> m_commands;
};
