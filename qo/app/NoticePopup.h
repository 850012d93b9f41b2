#pragma once
// The frame manager's popups as records: the style record its producers fill before a popup is
// shown, and the read-only text box of the notice and message popups.

#include <memory>
#include <string>

#include "toolkit/PopupControl.h"
#include "win/Controls.h"
#include "win/Gdi.h"

// One popup family's settings and contents. The frame manager keeps three: the notice popup's,
// the stacked text popups', the message popups'. A producer overwrites the fields it needs; the
// others keep what the last producer left.
struct PopupStyle {
  // The notice kinds.
  enum { kConfig = 0, kUpgrade = 1, kSystemMessage = 2, kLogout = 3 };

  int nAnimation = 2;         // the toolkit's animation (the frame manager's popups use none)
  UINT nDisplayTime = 15000;  // ms the popup stays; 0 until closed
  UINT nAnimationTime = 256;  // ms
  int nTransparency = 238;    // 0 to 255
  int nKind = kConfig;
  std::string text;  // the body
  // Kinds 1 and 3: the link's caption. Kind 2: the message reference "<time>,<message id>".
  std::string linkText;
  // Kind 1: the version offered. Kind 2: the message page's address ("@TSID" is replaced).
  std::string versionText;
  int nLinkCommand = 3069;  // the link item's id
  int nTheme = 2;           // the toolkit's popup theme
};

// The body of a notice or message popup: an edit box with colours and a font of its own.
class CNoticeEdit : public CEdit {
 public:
  CNoticeEdit() = default;
  ~CNoticeEdit() override;
  using CEdit::SetFont;

  // The colour of the box and its text; the brush follows the background.
  void SetBkColor(COLORREF clr);
  COLORREF GetBkColor() const { return m_clrBackground; }
  void SetTextColor(COLORREF clr);
  COLORREF GetTextColor() const { return m_clrText; }
  // A font of its own made from the record (null only drops the old one).
  void SetFont(const LOGFONT* pLogFont);
  const LOGFONT& GetLogFont() const { return m_lf; }

 private:
  void ApplyColors();

  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrBackground = RGB(255, 255, 255);
  CBrush m_brush;
  CFont m_font;
  LOGFONT m_lf{};
};

// The text of a quote-engine warning of a type (1 to 4; empty for others) and its parameter,
// without its time: the resource texts with the parameter, the application title and folder.
std::string FormatWarningText(int nType, int nParam, const std::string& appTitle,
                              const std::string& rootFolder);

// The message id of a system-message reference "<time>,<id>": its second non-empty piece read as
// a whole decimal number; 0 when there is none or it is no number.
int SystemMessageIdOf(const std::string& reference);

// The popup control of the notice popup and the stacked text and message popups. It owns the
// text box over it: the box goes when DeleteTextBox is called or the control goes, whatever way
// the popup closed.
class CNoticePopupControl : public CXTPPopupControl {
 public:
  ~CNoticePopupControl() override;
  // Takes the box (a child of the popup's window); with bUserData its address is also kept in
  // the window's user data, as the popup's object.
  void SetTextBox(std::unique_ptr<CWnd> pBox, BOOL bUserData);
  CWnd* GetTextBox() const { return m_pTextBox.get(); }
  // Its window first, then the object; the user data is cleared.
  void DeleteTextBox();

 private:
  std::unique_ptr<CWnd> m_pTextBox;
};

// The popup of the message banner: no collapsing time, it hides at once when it goes.
class CMsgPopupControl : public CNoticePopupControl {
 protected:
  BOOL Create(CWnd* pParent) override;
  void OnShow() override;
  void OnExpanding(BOOL bUpdateCurrent) override;
  void OnCollapsing() override;
};
