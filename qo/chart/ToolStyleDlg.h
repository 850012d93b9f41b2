#pragma once
// The two dialogs that edit the pen of the item the selection tool holds: the line style dialog
// (pen style and width) and the colour dialog (line colour and, for rectangles and circles, fill
// colour), and the colour button the colour dialog uses, whose drop-down offers the colours of
// the main frame's colour scheme.

#include "qo/ta/ToolItem.h"
#include "qoUI/QoLineStyleComboBox.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Wnd.h"

// The colour button: shows its colour; a click or Space opens the colour popup under it.
// A choice is told to the parent as WM_COMMAND with code kSelEndOk.
class CQoColorPicker : public CWnd {
  DECLARE_DYNCREATE(CQoColorPicker)

 public:
  static constexpr UINT kShowPopup = 10053;
  static constexpr UINT kSelEndOk = 10028;
  static constexpr int kPaletteSize = 64;

  COLORREF GetColor() const { return m_clr; }
  void SetColor(COLORREF clr);
  COLORREF GetDefaultColor() const { return m_clrDefault; }
  void SetDefaultColor(COLORREF clr) { m_clrDefault = clr; }
  DWORD GetCPStyle() const { return m_dwStyle; }
  void ModifyCPStyle(DWORD dwRemove, DWORD dwAdd) { m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd; }

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  UINT OnGetDlgCode() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ShowPopup();

  COLORREF m_clr = 0;
  COLORREF m_clrDefault = 0;
  DWORD m_dwStyle = 0;
};

class CToolLineStyleDlg : public CDialog {
 public:
  static constexpr UINT IDD = 11065;
  static constexpr int kStyleCombo = 1291;
  static constexpr int kWidthCombo = 1290;

  explicit CToolLineStyleDlg(CWnd* pParent = nullptr);

  void SetStyle(const ToolLineStyle& s);
  void GetStyle(ToolLineStyle* pOut) const;
  int GetPenStyle() const { return m_nPenStyle; }
  int GetPenWidth() const { return m_nPenWidth; }
  CQoLineStyleComboBox& GetStyleCombo() { return m_styleCombo; }
  CQoLineWidthComboBox& GetWidthCombo() { return m_widthCombo; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nPenStyle = 0;
  int m_nPenWidth = 1;
  CQoLineStyleComboBox m_styleCombo;
  CQoLineWidthComboBox m_widthCombo;
  CStatic m_styleLabel, m_widthLabel;
  CButton m_btnOk, m_btnCancel;
};

class CToolColorDlg : public CDialog {
 public:
  static constexpr UINT IDD = 11066;
  static constexpr int kLinePicker = 1101;
  static constexpr int kFillPicker = 1102;
  static constexpr int kFillLabel = 1152;
  static constexpr int kLineLabel = 1151;

  explicit CToolColorDlg(CWnd* pParent = nullptr);

  void SetColours(const ToolLineStyle& s);
  void SetDefaults(COLORREF line, COLORREF fill);
  void GetColours(ToolLineStyle* pOut) const;
  void SetFillEnabled(bool bEnabled) { m_bFillEnabled = bEnabled; }
  COLORREF GetLineColour() const { return m_lineColour; }
  COLORREF GetFillColour() const { return m_fillColour; }
  CQoColorPicker& GetLinePicker() { return m_linePicker; }
  CQoColorPicker& GetFillPicker() { return m_fillPicker; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadPickers();

  CQoColorPicker m_linePicker;
  CQoColorPicker m_fillPicker;
  CStatic m_lineLabel, m_fillLabel;
  CButton m_btnOk, m_btnCancel;
  COLORREF m_lineColour = 255;
  COLORREF m_fillColour = 65280;
  COLORREF m_defaultLine = 255;
  COLORREF m_defaultFill = 65280;
  bool m_bFillEnabled = true;
};
