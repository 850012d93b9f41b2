#pragma once
// The block of caption-and-value pairs above a query report: eight items in three columns (0-2,
// 3-4, 5-7), each "caption : value" in the item's colour. The report sets the values when its
// data change and calls Draw from its own painting; the captions are string resources read at
// every Draw. Columns 2 and 3 are pulled left when the panel is narrow, never over the values
// of the column before.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CDC;
class CFont;

class CReportSummaryPanel : public CObject {
 public:
  static constexpr COLORREF kDefaultColor = 0xff0000;
  static constexpr COLORREF kAlertValueColor = 0x0000ff;
  // Item 5's value is drawn in kAlertValueColor for this value flag.
  static constexpr int kAlertValueItem = 5;

  CReportSummaryPanel() = default;
  ~CReportSummaryPanel() override = default;

  BOOL SetLayout(int nColumns, int nItems, int nFlag);
  // Item count texts and colours, either may be null (no colours: every item kDefaultColor).
  // FALSE, with the previous values kept, when memory runs out.
  BOOL SetValues(const std::string* pValues, const COLORREF* pColors);
  // Captions are the strings nFirstId, nFirstId + 1, ...; nValueFlag 0 draws item 5's value in
  // red. Restores the font, text colour and background mode it changes.
  virtual BOOL Draw(const CRect& rcPanel, CDC* pDC, CFont* pCaptionFont, CFont* pValueFont,
                    UINT nFirstId, int nValueFlag);

  BOOL IsEmpty() const { return m_bEmpty; }
  int GetFlag() const { return m_nFlag; }
  int GetColumnOffset(int nColumn) const { return nColumn == 2 ? m_nOffset2 : m_nOffset3; }
  const std::vector<std::string>& GetCaptions() const { return m_captions; }
  const std::vector<std::string>& GetValues() const { return m_values; }
  const std::vector<COLORREF>& GetColors() const { return m_colors; }

 private:
  struct CLayout;
  void PlaceColumn(CLayout& l, int k);
  void ComputeOffsets(const CLayout& l, int k);
  void DrawItem(CDC* pDC, const CLayout& l, int nItem, CFont* pCaptionFont, CFont* pValueFont,
                int nValueFlag);

  std::vector<std::string> m_captions;
  std::vector<std::string> m_values;
  std::vector<CRect> m_captionExtents;
  std::vector<CRect> m_valueExtents;
  std::vector<COLORREF> m_colors;
  int m_nFlag = 0;
  int m_nColumns = 3;
  int m_nItems = 8;
  int m_nOffset2 = 0;
  int m_nOffset3 = 0;
  BOOL m_bEmpty = TRUE;
};
