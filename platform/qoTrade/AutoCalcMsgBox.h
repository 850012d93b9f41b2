#pragma once
// CAutoCalcMsgBox: the trading model's message box for notices of several lines: a fixed width,
// a height that follows the lines (wrapped at the width), the text and an OK button.

#include <string>
#include <vector>

#include "win/Dialog.h"

class CAutoCalcMsgBox : public CDialog {
 public:
  static constexpr int kTextId = 1001;

  // The caption and the width of the box in pixels.
  CAutoCalcMsgBox(const std::string& caption, int nWidth, CWnd* pParent = nullptr);

  void AddLine(const std::string& line) { m_lines.push_back(line); }
  const std::vector<std::string>& GetLines() const { return m_lines; }
  // The lines joined by line breaks.
  std::string GetText() const;
  // The text area's height for lines of the given height, wrapped at the text width.
  static int CalcTextHeight(const std::vector<int>& lineWidths, int textWidth, int lineHeight);

  BOOL OnInitDialog() override;

 private:
  std::vector<std::string> m_lines;
  int m_nWidth;
  CStatic m_text;
  CButton m_btnOk;
};
