#pragma once
// The text dialog of the charts' comment tool: an edit box for the comment, a size list, a row
// of style buttons (bold, italic, underline), a row of alignment buttons and a colour swatch with
// a palette of the frame's colours. While the user types or changes a setting the edit box shows
// the text in the chosen font and colour and the tool previews the comment on its chart. UI
// thread.

#include <memory>
#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Gdi.h"
#include "win/ToolTips.h"

// Refresh of the edit font (wParam 1: with a preview), posted to the dialog.
constexpr UINT QOM_COMMENT_REFRESH = 1668;
// From the swatch to its parent: wParam the colour picked.
constexpr UINT QOM_SWATCH_COLOR = 1223;

// Style flags of a comment.
constexpr int kCommentBold = 1;
constexpr int kCommentItalic = 2;
constexpr int kCommentUnderline = 4;

// The flags after style command 25006 (bold), 25007 (italic) or 25008 (underline); others leave
// them.
int ToggleCommentStyle(int nFlags, UINT nCommand);
// The alignment after command 25010 to 25012: the command's (0 to 2), or 0 when it is the
// current one again.
int ChooseCommentAlignment(int nCurrent, UINT nCommand);
// The edit font of a comment: height -MulDiv(size, dpi, 72), bold, italic and underline by flags.
LOGFONT MakeCommentLogFont(int nSize, int nFlags, int nDpi);
// The tip of a button: its string resource after the first line feed (the whole string without
// one), at most 80 bytes, cut on a character boundary.
std::string CommentToolTipText(UINT nId);

// What the dialog asks of the comment tool while the user edits (index -1: the last comment).
class ICommentPreview {
 public:
  virtual void PreviewComment(CWnd* pOwner, const std::string& text, int nSize, int nAlign,
                              COLORREF clr, int nStyle, int nIndex) = 0;

 protected:
  ~ICommentPreview() = default;
};

// The colour swatch: a framed colour that opens the palette when pressed.
class CColorSwatchWnd : public CWnd {
 public:
  static constexpr int kId = 5824;
  static constexpr int kPaletteSize = 64;

  COLORREF GetColor() const { return m_clr; }

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  COLORREF m_clr = 255;
};

class CCommentTextDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25004;
  static constexpr int kEditId = 25016;
  static constexpr int kSizeId = 1290;
  static constexpr UINT kBold = 25006;
  static constexpr UINT kItalic = 25007;
  static constexpr UINT kUnderline = 25008;
  static constexpr UINT kAlignFirst = 25010;
  static constexpr UINT kAlignLast = 25012;
  static constexpr UINT kPreviewCmd = 25013;
  static constexpr UINT kHintText = 60325;
  static constexpr UINT kEmptyTextMessage = 35088;
  static constexpr int kMaxChars = 512;

  explicit CCommentTextDlg(CWnd* pParent = nullptr);
  ~CCommentTextDlg() override;

  // ---- Set by the tool before the dialog shows ----
  void SetText(const std::string& text) { m_strText = text; }
  void SetSizeValue(int nSize);
  void SetColor(COLORREF clr) { m_clr = clr; }
  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  void SetAlign(int nAlign) { m_nAlign = nAlign; }
  void SetOwner(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
  void SetPreviewTarget(ICommentPreview* pTarget) { m_pPreview = pTarget; }
  void SetIndex(int nIndex) { m_nIndex = nIndex; }
  void SetHintFlag(int bHint) { m_bHint = bHint; }

  // ---- Read by the tool after OK ----
  const std::string& GetText() const { return m_strText; }
  int GetSizeValue() const;
  COLORREF GetColor() const { return m_clr; }
  int GetStyle() const { return m_nStyle; }
  int GetAlign() const { return m_nAlign; }
  int GetHintFlag() const { return m_bHint; }
  CFont& GetEditFont() { return m_font; }
  CColorSwatchWnd& GetSwatch() { return m_swatch; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // Rebuilds the edit font, reads the controls, and previews when asked (and allowed).
  void RefreshFont(bool bPreview);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnDestroy() override;

 private:
  void ReadControls();
  void SendPreview();
  void ShowButtonStates();

  std::string m_strText;
  std::string m_strSize = "12";
  CButton m_styleButtons[3];
  CButton m_alignButtons[3];
  int m_nStyle = 0;
  int m_nAlign = 0;
  CColorSwatchWnd m_swatch;
  CWnd* m_pOwnerWnd = nullptr;            // not owned
  ICommentPreview* m_pPreview = nullptr;  // not owned
  int m_bHint = 1;
  int m_nIndex = -1;
  COLORREF m_clr = 255;
  int m_nSize = 12;
  CFont m_font;
  CEdit m_edit;
  CComboBox m_sizeBox;
  CButton m_btnOk;
  CButton m_btnCancel;
  CToolTipCtrl m_tips;
};
