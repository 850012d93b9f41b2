#pragma once
// The colours of the account report windows and their rows: a colour index in one of two
// compiled-in palettes, the light one (every style but 0) and the dark one (style 0). A report
// window makes one table and hands a shared handle to every row it adds, so that one SetStyle
// changes what the window and all its rows paint with. UI thread only.

#include <memory>
#include <utility>

#include "win/Types.h"

class CReportColorTable {
 public:
  // Indices shared by all reports.
  static constexpr int kText = 1;
  static constexpr int kBackground = 2;
  static constexpr int kLimitUp = 3;
  static constexpr int kLimitDown = 4;
  // Style 0: the dark palette.
  static constexpr int kStyleDark = 0;
  static constexpr int kStyleLight = 1;

  CReportColorTable() = default;
  CReportColorTable(const CReportColorTable& other) = default;
  CReportColorTable& operator=(const CReportColorTable& other) {
    CReportColorTable copy(other);
    swap(copy);
    return *this;
  }
  ~CReportColorTable() = default;
  void swap(CReportColorTable& other) noexcept { std::swap(m_nStyle, other.m_nStyle); }

  void SetStyle(int nStyle) { m_nStyle = nStyle; }
  int GetStyle() const { return m_nStyle; }
  // The index's colour in the style's palette; an index outside every report's group gives
  // black on the light palette and white on the dark one.
  COLORREF GetColor(int nIndex) const;
  // The same; the rows ask it for cell backgrounds.
  COLORREF GetColor2(int nIndex) const { return GetColor(nIndex); }

 private:
  int32_t m_nStyle = kStyleLight;
};

using ReportColorTablePtr = std::shared_ptr<CReportColorTable>;
