#pragma once
// The static text labels of the title views and of several dialogs: a label with its own bold,
// italic, underline or strike-out font and height, drawn in a chosen text colour on a
// transparent background. The labels in use are label kinds, which fix the styles and the height
// and carry the colours; the owner may change the colours afterwards.

#include <string>

#include "win/Controls.h"
#include "win/Gdi.h"

class CTitleLabel : public CStatic {
 public:
  // Style bits of the masks.
  static constexpr int kBold = 1;
  static constexpr int kItalic = 2;
  static constexpr int kUnderline = 4;
  static constexpr int kStrikeOut = 8;

  CTitleLabel();
  ~CTitleLabel() override;

  // Builds the label's font from its own font (deleted first) or, without one, from the font the
  // window reports, with the styles of the masks and the height, and gives it to the window.
  // With no masks and no height the window keeps its font (or gets the label's own again).
  void ApplyFont(BOOL bRedraw);
  // The binding of a label to its window once the window has its font (the form's font): the
  // font is applied again.
  void PreSubclassWindow() { ApplyFont(FALSE); }

  // The label's own font; null until ApplyFont made one.
  CFont* GetLabelFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }
  int GetSetStyleMask() const { return m_nSetStyle; }
  int GetClearStyleMask() const { return m_nClearStyle; }
  int GetFontHeight() const { return m_nFontHeight; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

  CFont m_font;
  int m_nSetStyle = 0;
  int m_nClearStyle = 0;
  int m_nFontHeight = 0;  // 0 keeps the height of the base font
};

// A label kind: fixed styles and height, a text colour and a background colour (the system's
// button-text and button-face colours until the owner sets others). It answers its reflected
// control-colour message with those colours, a transparent background and the null brush.
class CTitleLabelKind : public CTitleLabel {
 public:
  CTitleLabelKind(int nSetStyle, int nFontHeight);

  // Sets the text and repaints the label and the part of the parent under it at once; the
  // parent's repaint result, or 0 when the label or its parent has no window.
  int SetLabelText(const std::string& text);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  COLORREF m_clrText;
  COLORREF m_clrBack;
};

// The first label of a title view (the view's title).
class CTitleCaptionLabel : public CTitleLabelKind {
 public:
  CTitleCaptionLabel() : CTitleLabelKind(kBold, 20) {}
};
// The second label of a title view (the account description).
class CTitleAccountLabel : public CTitleLabelKind {
 public:
  CTitleAccountLabel() : CTitleLabelKind(kBold, 18) {}
};
// The third and fourth labels of a title view; the trade login dialog, the message history, the
// trade password dialog and an account view of the trade pane.
class CTitleDetailLabel : public CTitleLabelKind {
 public:
  CTitleDetailLabel() : CTitleLabelKind(kBold, 12) {}
};
// A plain label of 15 pixels (an edition futures and options view).
class CPlainLabel15 : public CTitleLabelKind {
 public:
  CPlainLabel15() : CTitleLabelKind(0, 15) {}
};
// A plain label of 12 pixels (an edition Hong Kong view).
class CPlainLabel12 : public CTitleLabelKind {
 public:
  CPlainLabel12() : CTitleLabelKind(0, 12) {}
};
// The trade service notices.
class CNoticeLabel : public CTitleLabelKind {
 public:
  CNoticeLabel() : CTitleLabelKind(kBold, 14) {}
};
// The user pane.
class CUserPaneLabel : public CTitleLabelKind {
 public:
  CUserPaneLabel() : CTitleLabelKind(kBold, 13) {}
};
