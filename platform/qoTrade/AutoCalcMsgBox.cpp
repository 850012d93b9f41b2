/*
 * Collects lines of text and, when the dialog opens, measures them with the window's device
 * context to work out how tall the box must be. OnInitDialog passes the measured widths to
 * CalcTextHeight, places text and button by the result and then resizes the window around them.
 * Lines must therefore be added before the dialog is shown.
 */
#include "qoTrade/AutoCalcMsgBox.h"

#include <algorithm>

#include "win/ButtonTexts.h"
#include "win/Dc.h"

namespace {
constexpr int kMargin = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
}  // namespace

// The width is at least 2 * 12 + 80 = 104 pixels, so the button fits and the text width stays
// positive.
CAutoCalcMsgBox::CAutoCalcMsgBox(const std::string& caption, int nWidth, CWnd* pParent)
    : CDialog(0, pParent), m_nWidth(std::max(nWidth, 2 * kMargin + kButtonWidth)) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 80, caption);
}

std::string CAutoCalcMsgBox::GetText() const {
  std::string text;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (i) text += "\n";
    text += m_lines[i];
  }
  return text;
}

// The division rounds up: a line of 250 pixels at a text width of 100 takes (250 + 99) / 100 = 3
// rows, 48 pixels at a line height of 16.
int CAutoCalcMsgBox::CalcTextHeight(const std::vector<int>& lineWidths, int textWidth,
                                    int lineHeight) {
  if (textWidth <= 0 || lineHeight <= 0) return 0;
  int rows = 0;
  // A line longer than the width wraps onto as many rows as it needs; an empty line is a row.
  for (int width : lineWidths) rows += std::max(1, (width + textWidth - 1) / textWidth);
  return rows * lineHeight;
}

BOOL CAutoCalcMsgBox::OnInitDialog() {
  CDialog::OnInitDialog();
  const int textWidth = m_nWidth - 2 * kMargin;
  std::vector<int> widths;
  int lineHeight = 16;
  {
    CClientDC dc(this);
    TEXTMETRIC tm{};
    if (dc.GetTextMetrics(&tm) && tm.tmHeight > 0) lineHeight = tm.tmHeight;
    for (const std::string& line : m_lines) widths.push_back(dc.GetTextExtent(line).cx);
  }
  const int textHeight = CalcTextHeight(widths, textWidth, lineHeight);
  // With a text height of 48 this gives 12 + 48 + 12 + 26 + 12 = 110 pixels of client area.
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  m_text.Create(GetText().c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                CRect(kMargin, kMargin, kMargin + textWidth, kMargin + textHeight), this, kTextId);
  const int buttonTop = height - kMargin - kButtonHeight;
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect((m_nWidth - kButtonWidth) / 2, buttonTop, (m_nWidth + kButtonWidth) / 2,
                       buttonTop + kButtonHeight),
                 this, IDOK);
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  // The frame around the client area stays as it was.
  SetWindowPos(nullptr, 0, 0, m_nWidth + window.Width() - client.Width(),
               height + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
  CenterWindow();
  return TRUE;
}
