#pragma once
// The settings of a main frame's fill-report bar; the rows it shows ("MatchRows"). Loading and
// saving come with the fill-report bar.

class CMatchReportBarData {
 public:
  CMatchReportBarData() = default;
  int m_nMatchRows = 0;
};
