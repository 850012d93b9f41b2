#pragma once
// One item of a command bar: a button, a popup, a combo box, an edit, a label or a hosted
// window. It carries a command id, texts, a style, its state (enabled, checked, hidden) and the
// rectangle its bar gave it. Executing it tells the site frame: first the execute notification
// (WM_NOTIFY CBN_XTP_EXECUTE), and when nobody takes that, WM_COMMAND with the id.

#include <set>
#include <string>

#include "toolkit/CommandBarsDefines.h"
#include "win/CmdTarget.h"
#include "win/Geometry.h"

class CDC;
class CFrameWnd;
class CXTPCommandBars;
class CXTPControls;
class CXTPPaintManager;

class CXTPControl : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPControl)

 public:
  CXTPControl();
  ~CXTPControl() override;
  CXTPControl(const CXTPControl&) = delete;
  CXTPControl& operator=(const CXTPControl&) = delete;

  virtual XTPControlType GetType() const { return m_controlType; }

  // ---- Identity and texts ----
  int GetID() const { return m_nId; }
  void SetID(int nId);
  std::string GetCaption() const { return m_strCaption; }
  void SetCaption(LPCSTR lpszCaption);
  std::string GetTooltip() const { return m_strTooltip; }
  void SetTooltip(LPCSTR lpszTooltip);
  // The longer text of status lines and tooltip descriptions.
  std::string GetDescription() const { return m_strDescription; }
  void SetDescription(LPCSTR lpszDescription);
  // "description\ntooltip": both at once (a text without a line break is both).
  void SetPrompt(LPCSTR lpszPrompt);
  std::string GetParameter() const { return m_strParameter; }
  void SetParameter(LPCSTR lpszParameter);
  DWORD_PTR GetTag() const { return m_nTag; }
  void SetTag(DWORD_PTR nTag) { m_nTag = nTag; }
  // The image the control stands for (the command id unless set); no images are drawn.
  int GetIconId() const { return m_nIconId > 0 ? m_nIconId : m_nId; }
  void SetIconId(int nId) { m_nIconId = nId; }

  // ---- Look ----
  XTPButtonStyle GetStyle() const { return m_buttonStyle; }
  void SetStyle(XTPButtonStyle style);
  DWORD GetFlags() const { return m_dwFlags; }
  void SetFlags(DWORD dwFlags);
  BOOL GetBeginGroup() const { return m_bBeginGroup; }
  // Starts a group: a separator goes in front of the control.
  virtual void SetBeginGroup(BOOL bBeginGroup);
  // A fixed width (0: from the caption).
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int nWidth);

  // ---- State ----
  BOOL GetEnabled() const { return m_bEnabled; }
  virtual void SetEnabled(BOOL bEnabled);
  BOOL GetChecked() const { return m_bChecked; }
  virtual void SetChecked(BOOL bChecked);
  // Not hidden for any reason.
  BOOL IsVisible() const { return m_dwHideFlags == xtpNoHide; }
  void SetVisible(BOOL bVisible) { SetHideFlag(xtpHideGeneric, !bVisible); }
  DWORD GetHideFlags() const { return m_dwHideFlags; }
  void SetHideFlag(DWORD dwFlag, BOOL bSet);
  // The hot (mouse-over) state; pressed while the left button is down on it.
  BOOL GetSelected() const { return m_bSelected; }
  virtual void OnSetSelected(int bSelected);
  BOOL GetPressed() const { return m_bPressed; }
  void SetPressed(BOOL bPressed);

  // ---- Document templates ----
  // Shown only while the active document comes from one of these templates (none: always).
  void AssignDocTemplate(UINT nIDResource) { m_docTemplates.insert(nIDResource); }
  void RemoveDocTemplate(UINT nIDResource) { m_docTemplates.erase(nIDResource); }
  const std::set<UINT>& GetDocTemplates() const { return m_docTemplates; }

  // ---- Place ----
  CXTPCommandBar* GetParent() const { return m_pParent; }
  CXTPControls* GetControls() const { return m_pControls; }
  int GetIndex() const;
  CXTPCommandBars* GetCommandBars() const;
  // The frame that gets the control's commands.
  CFrameWnd* GetSite() const;
  // Bar client coordinates; empty while the control is not laid out.
  CRect GetRect() const { return m_rcControl; }
  virtual void SetRect(const CRect& rcControl);
  virtual void SetParent(CXTPCommandBar* pParent);

  // ---- Behaviour ----
  // Size on a bar laid out horizontally (bHorz) or vertically.
  virtual CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz);
  // The bar's rule: the font height + 10 high (or the bar's button size), the caption + 12 wide
  // (square without a caption), at least the bar's button width.
  CSize GetDefaultSize(CXTPPaintManager* pPaintManager) const;
  // A plain button on a toolbar (not a menu bar or popup): themes may draw and measure it.
  BOOL IsToolBarButton() const;
  virtual void Draw(CDC* pDC);
  // A click (or Enter) on the control; pt in bar client coordinates.
  virtual void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0));
  // Runs the control's command (see the header comment).
  virtual void OnExecute();
  // The mouse moved over the control (bar client coordinates): controls with parts of their own
  // (galleries) follow it.
  virtual void OnMouseMove(CPoint point) {}
  // A key pressed while the control's edit window has the keyboard: 0 not handled (the
  // toolkit's own handling follows), 1 handled, 2 the bar stops tracking the keyboard and the
  // key goes on to the application.
  virtual int OnHookKeyDown(UINT nChar, LPARAM lParam);
  // The control's edit window gained or lost the keyboard.
  virtual void OnSetFocus(HWND hWndOld);
  virtual void OnKillFocus(HWND hWndNew);
  BOOL IsFocused() const { return m_bFocused; }
  // Sends WM_NOTIFY with code to the site; its answer.
  LRESULT NotifySite(UINT code);
  // Whether the command-update handlers set its state.
  virtual BOOL IsUpdatable() const;
  // Shown on a bar horizontal or not (the caption is always shown when there is no image).
  BOOL IsCaptionVisible() const;
  void RedrawParent();

 protected:
  friend class CXTPControls;

  XTPControlType m_controlType = xtpControlButton;
  int m_nId = 0;
  int m_nIconId = 0;
  std::string m_strCaption;
  std::string m_strTooltip;
  std::string m_strDescription;
  std::string m_strParameter;
  DWORD_PTR m_nTag = 0;
  XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
  DWORD m_dwFlags = 0;
  DWORD m_dwHideFlags = xtpNoHide;
  BOOL m_bBeginGroup = FALSE;
  BOOL m_bEnabled = TRUE;
  BOOL m_bChecked = FALSE;
  BOOL m_bSelected = FALSE;
  BOOL m_bPressed = FALSE;
  BOOL m_bFocused = FALSE;
  int m_nWidth = 0;
  std::set<UINT> m_docTemplates;
  CRect m_rcControl;
  CXTPCommandBar* m_pParent = nullptr;  // not owned
  CXTPControls* m_pControls = nullptr;  // not owned
};
