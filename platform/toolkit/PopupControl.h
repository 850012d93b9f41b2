#pragma once
// The toolkit's popup control: a small topmost window (a toast) built from items at fixed
// rectangles (captions, links, buttons, icons, filled frames), anchored by its bottom-right
// corner (by default the bottom right of the work area), shown for a display time and closed by
// itself or on request. The parent hears of clicks and state changes through
// XTPWM_POPUPCONTROL_NOTIFY.
//
// The control is an object first: its window exists only from Show until it closes. The parent
// may delete the control while it is told of a state change or a click (the control touches
// nothing of itself afterwards). Items and the paint manager belong to the control.

#include <memory>
#include <string>
#include <vector>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CDC;
class CXTPPopupControl;

// To the parent: wParam XTP_PCN_ITEMCLICK with lParam the item clicked, or
// XTP_PCN_STATECHANGED with lParam the control (its new state from GetPopupState).
constexpr UINT XTPWM_POPUPCONTROL_NOTIFY = 10061;
constexpr WPARAM XTP_PCN_ITEMCLICK = 1;
constexpr WPARAM XTP_PCN_STATECHANGED = 2;

enum XTPPopupState {
  xtpPopupStateClosed = 0,
  xtpPopupStateExpanding = 1,
  xtpPopupStateShow = 2,
  xtpPopupStateCollapsing = 3,
};

// The ways a popup comes and goes. Only the timing is kept: expanding and collapsing last the
// animation time, and the window simply appears and goes.
enum XTPPopupAnimation {
  xtpPopupAnimationNone = 0,
  xtpPopupAnimationFade = 1,
  xtpPopupAnimationSlide = 2,
  xtpPopupAnimationUnfold = 3,
};

// The looks a popup can take; they differ in the colours of the frame and the text.
enum XTPPopupPaintTheme {
  xtpPopupThemeOffice2000 = 0,
  xtpPopupThemeOffice2003 = 1,
  xtpPopupThemeMSN = 2,
  xtpPopupThemeOffice2007 = 3,
  xtpPopupThemeCustom = 4,
};

// A colour of an item that is not set.
constexpr COLORREF XTP_POPUP_NOCOLOR = static_cast<COLORREF>(-1);

class CXTPPopupItem {
 public:
  // Rectangle in popup coordinates; colours XTP_POPUP_NOCOLOR for none.
  explicit CXTPPopupItem(LPCRECT lpRect = nullptr, LPCSTR lpszCaption = nullptr,
                         COLORREF clrBackground = XTP_POPUP_NOCOLOR,
                         COLORREF clrBorder = XTP_POPUP_NOCOLOR);
  virtual ~CXTPPopupItem();
  CXTPPopupItem(const CXTPPopupItem&) = delete;
  CXTPPopupItem& operator=(const CXTPPopupItem&) = delete;

  CRect GetRect() const { return m_rcItem; }
  void SetRect(const CRect& rc) { m_rcItem = rc; }
  const std::string& GetCaption() const { return m_strCaption; }
  void SetCaption(const std::string& caption);
  int GetID() const { return m_nID; }
  void SetID(int nID) { m_nID = nID; }

  COLORREF GetTextColor() const { return m_clrText; }
  void SetTextColor(COLORREF clr) { m_clrText = clr; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  COLORREF GetBorderColor() const { return m_clrBorder; }
  void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
  void SetBorderColor(COLORREF clr) { m_clrBorder = clr; }
  // DrawText format of the caption (DT_WORDBREAK ... ; DT_NOPREFIX is always added).
  UINT GetTextAlignment() const { return m_nAlign; }
  void SetTextAlignment(UINT nAlign) { m_nAlign = nAlign; }
  BOOL IsBold() const { return m_bBold; }
  void SetBold(BOOL bBold) { m_bBold = bBold; }
  // The caption's font; none given: the paint manager's text font. Bold comes on top.
  void SetFont(const LOGFONT* pLogFont);
  BOOL HasFont() const { return m_bFont; }
  const LOGFONT& GetLogFont() const { return m_lf; }
  // A link shows underlined in the link colour while the pointer is over it and is clickable.
  BOOL IsHyperLink() const { return m_bHyperLink; }
  void SetHyperLink(BOOL bHyperLink) { m_bHyperLink = bHyperLink; }
  // A button is clickable and shows pressed and hot states.
  BOOL IsButton() const { return m_bButton; }
  void SetButton(BOOL bButton) { m_bButton = bButton; }
  // The icon resource drawn in the item (centred when the item is larger); 0 for none. Without
  // images in the installation an icon shows as its number's coloured square.
  void SetIcon(UINT nIconId, CSize size);
  UINT GetIcon() const { return m_nIconId; }
  CSize GetIconSize() const { return m_szIcon; }
  // Clickable: a link or a button.
  BOOL IsClickable() const { return m_bHyperLink || m_bButton; }

  // The height the caption needs wrapped at the item's width in its font; the item's bottom
  // moves to fit. Needs the item in a control (for the paint manager's font).
  int CalculateHeight();

  CXTPPopupControl* GetPopupControl() const { return m_pControl; }
  BOOL IsSelected() const;
  BOOL IsPressed() const;
  void RedrawControl();

 private:
  friend class CXTPPopupControl;
  CXTPPopupControl* m_pControl = nullptr;
  CRect m_rcItem;
  std::string m_strCaption;
  int m_nID = 0;
  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrBackground;
  COLORREF m_clrBorder;
  UINT m_nAlign = DT_WORDBREAK;
  BOOL m_bBold = FALSE;
  BOOL m_bFont = FALSE;
  LOGFONT m_lf{};
  BOOL m_bHyperLink = FALSE;
  BOOL m_bButton = FALSE;
  UINT m_nIconId = 0;
  CSize m_szIcon;
};

class CXTPPopupPaintManager {
 public:
  CXTPPopupPaintManager();
  virtual ~CXTPPopupPaintManager();
  CXTPPopupPaintManager(const CXTPPopupPaintManager&) = delete;
  CXTPPopupPaintManager& operator=(const CXTPPopupPaintManager&) = delete;

  virtual void RefreshMetrics();
  void SetTheme(XTPPopupPaintTheme theme);
  XTPPopupPaintTheme GetTheme() const { return m_theme; }

  // The default font of the captions.
  const LOGFONT& GetTextLogFont() const { return m_lfText; }
  CFont* GetTextFont() { return &m_fntText; }

  COLORREF m_clrBackground = 0;  // the popup's face
  COLORREF m_clrFrame = 0;       // its outline
  COLORREF m_clrText = 0;
  COLORREF m_clrLink = 0;  // a link the pointer is over
  COLORREF m_clrButtonSelected = 0;
  COLORREF m_clrButtonPressed = 0;
  COLORREF m_clrButtonBorder = 0;

  // The face and outline, then every item in order.
  virtual void DrawControl(CDC* pDC, CXTPPopupControl* pControl);
  virtual void DrawBackground(CDC* pDC, CXTPPopupControl* pControl, const CRect& rcClient);
  virtual void DrawItem(CDC* pDC, CXTPPopupItem* pItem);

 protected:
  XTPPopupPaintTheme m_theme = xtpPopupThemeOffice2000;
  LOGFONT m_lfText{};
  CFont m_fntText;
};

class CXTPPopupControl : public CWnd {
 public:
  static constexpr UINT_PTR kAnimationTimer = 1;
  static constexpr UINT_PTR kDisplayTimer = 2;

  CXTPPopupControl();
  ~CXTPPopupControl() override;

  // ---- Items (owned) ----
  CXTPPopupItem* AddItem(CXTPPopupItem* pItem);
  void RemoveItem(int nIndex);
  void RemoveAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CXTPPopupItem* GetItem(int nIndex) const;
  // The topmost item at a point of the popup that can be clicked; null when none.
  CXTPPopupItem* HitTest(CPoint point) const;

  // ---- Look and behaviour ----
  void SetPopupSize(CSize size) { m_szPopup = size; }
  CSize GetPopupSize() const { return m_szPopup; }
  // The bottom-right corner in screen coordinates; until set (or (-1, -1)), the bottom right of
  // the work area of the primary monitor.
  void SetPopupPos(CPoint pt) { m_ptPopup = pt; }
  CPoint GetPopupPos() const;
  void SetPopupAnimation(XTPPopupAnimation animation) { m_animation = animation; }
  XTPPopupAnimation GetPopupAnimation() const { return m_animation; }
  // Milliseconds of expanding and of collapsing (with an animation).
  void SetAnimateDelay(UINT nDelay) { m_nAnimateDelay = nDelay; }
  UINT GetAnimateDelay() const { return m_nAnimateDelay; }
  // Milliseconds the popup stays shown; 0: until closed. The time waits while the pointer is
  // over the popup.
  void SetShowDelay(UINT nDelay) { m_nShowDelay = nDelay; }
  UINT GetShowDelay() const { return m_nShowDelay; }
  // 255 opaque.
  void SetTransparency(BYTE nTransparency) { m_nTransparency = nTransparency; }
  BYTE GetTransparency() const { return m_nTransparency; }
  // The user may drag the popup by a place without a clickable item.
  void AllowMove(BOOL bAllow) { m_bAllowMove = bAllow; }
  BOOL IsMoveAllowed() const { return m_bAllowMove; }
  void SetTheme(XTPPopupPaintTheme theme);
  // Takes ownership; null keeps the current one.
  void SetPaintManager(CXTPPopupPaintManager* pPaintManager);
  CXTPPopupPaintManager* GetPaintManager() const { return m_pPaintManager.get(); }

  // ---- Showing and closing ----
  // Creates the window over the parent (which gets the notifications) and shows it; FALSE when
  // a window exists already or cannot be made.
  virtual BOOL Show(CWnd* pParent);
  // Collapsing, then closed: the window goes. Nothing when closed.
  virtual void Close();
  int GetPopupState() const { return m_nState; }
  // Sets the state without telling anyone (UpdateState tells).
  void SetPopupState(int nState) { m_nState = nState; }
  // Tells the parent the current state (XTP_PCN_STATECHANGED).
  void UpdateState(BOOL bInit = FALSE);

 protected:
  // The window, hidden, at the popup's rectangle.
  virtual BOOL Create(CWnd* pParent);
  virtual void OnExpanding(BOOL bUpdateCurrent);
  virtual void OnShow();
  virtual void OnCollapsing();
  // Closed: the parent is told and the window goes (unless the parent deleted the control).
  void OnClosed();
  void Notify(WPARAM wParam, LPARAM lParam);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void PostNcDestroy() override;

  // Alive while the control is: a handler that told the parent checks it before going on.
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

 private:
  friend class CXTPPopupItem;
  CRect PopupRect() const;
  void SetHot(CXTPPopupItem* pItem);

  std::vector<std::unique_ptr<CXTPPopupItem>> m_items;
  std::unique_ptr<CXTPPopupPaintManager> m_pPaintManager;
  HWND m_hParent = nullptr;
  int m_nState = xtpPopupStateClosed;
  CSize m_szPopup{170, 130};
  CPoint m_ptPopup{-1, -1};
  XTPPopupAnimation m_animation = xtpPopupAnimationNone;
  UINT m_nAnimateDelay = 256;
  UINT m_nShowDelay = 5000;
  BYTE m_nTransparency = 255;
  BOOL m_bAllowMove = FALSE;
  CXTPPopupItem* m_pHot = nullptr;
  CXTPPopupItem* m_pPressed = nullptr;
  BOOL m_bDragging = FALSE;
  CPoint m_ptDragStart;
};
