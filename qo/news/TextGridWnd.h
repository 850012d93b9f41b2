#pragma once
// The character grid of the tele pages: rows of fixed columns, each line either text (whole,
// or only its coloured runs) or a horizontal rule. A line holds the page's own bytes (Big5, as
// the data service sends them), so columns count bytes; drawing decodes them.

#include <memory>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Gdi.h"

class CDC;

// One coloured piece of a line: columns [start, start + length).
struct CTextGridRun {
  int m_nStart = 0;
  int m_nLength = 0;
  int m_nTextColor = 21;
  int m_nBackColor = 20;
};

struct CTextGridLine {
  static constexpr int kDefaultRuleColor = 70;
  std::string m_strText;  // exactly the grid's column count of bytes after a reset
  int m_nRuleHeight = 0;  // 0: a text line
  int m_nRuleColor = kDefaultRuleColor;
  std::vector<CTextGridRun> m_runs;

  void Reset(int nColumns);
};

class CTextGridWnd : public CStatic {
 public:
  static constexpr int kBackColor = 20;
  static constexpr int kTextColor = 21;

  CTextGridWnd();
  ~CTextGridWnd() override;

  // Only once the window exists: the font of that face at its default height.
  void SetFontFace(const std::string& face);
  // Only once the window exists: sizes the window to the grid and resets the lines.
  void SetGridSize(int nRows, int nColumns);
  BOOL ResetLines();
  BOOL IsValidCell(int nRow, int nColumn) const;
  // Bytes of text over the line from the column, cut at the line's end.
  BOOL PutText(int nRow, int nColumn, const std::string& text, BOOL bRedraw);
  BOOL PutColorText(int nRow, int nColumn, const std::string& text, int nTextColor, int nBackColor);
  BOOL SetLineStyle(int nRow, int nColorSlot, int nRuleHeight);
  BOOL ClearLine(int nRow);
  BOOL ClearRange(int nRow, int nColumn, int nCount);
  virtual void DrawLines(CDC* pDC);

  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }
  int GetCharWidth() const { return m_nCharWidth; }
  int GetLineHeight() const { return m_nLineHeight; }
  CFont* GetGridFont() const { return m_pFont.get(); }
  const CTextGridLine* GetLine(int nRow) const;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;

 private:
  COLORREF SlotColor(int nSlot);
  // The bytes that fit from the column: min(length, columns - column).
  int FitCount(int nColumn, int nLength) const;

  std::unique_ptr<CFont> m_pFont;
  int m_nCharWidth = 0;
  int m_nLineHeight = 0;
  int m_nRows = 0;
  int m_nColumns = 0;
  std::vector<std::unique_ptr<CTextGridLine>> m_lines;
};
