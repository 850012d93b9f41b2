#pragma once
// Ex-rights and dividend marks on a K-line series: a small mark above each bar that carries
// events of the key's database items (DB_EX_RIGHTS), and a balloon that explains the events
// while the mouse rests on a mark. One layer serves one series; the chart window owns it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qoStock/HistData.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CBalloonHelp;
class CColorScheme;
class CDC;
class CKChartModeData;
class CStockKey;
class CTAObj;
class CWnd;

struct DRTextRow {
  std::string date;  // yyyymmdd
  std::string text;
  std::string kind;  // "1" ex-rights, "2" ex-dividend, "3" both
};

struct DRMark {
  CRect rc;  // (x, y, x, y) of the anchor while building, then the drawn image
  std::vector<DRTextRow> rows;
};

class CDRMarkArray {
 public:
  explicit CDRMarkArray(bool bSortedInsert) : m_bSorted(bSortedInsert) {}
  void RemoveAll() { m_marks.clear(); }
  int GetCount() const { return static_cast<int>(m_marks.size()); }
  int Add(const CRect& rc) {
    m_marks.push_back({rc, {}});
    return GetCount() - 1;
  }
  const CRect& GetRect(int i) const { return m_marks[static_cast<size_t>(i)].rc; }
  void SetRect(int i, const CRect& rc) { m_marks[static_cast<size_t>(i)].rc = rc; }
  // With sorted insert the row goes before the first row of a later date.
  void AddTextRow(int i, const DRTextRow& row);
  int GetRowCount(int i) const { return static_cast<int>(m_marks[static_cast<size_t>(i)].rows.size()); }
  const DRTextRow& GetRow(int i, int r) const {
    return m_marks[static_cast<size_t>(i)].rows[static_cast<size_t>(r)];
  }

 private:
  std::vector<DRMark> m_marks;
  bool m_bSorted;
};

// A bar that may carry marks: the slot it is drawn at, its record and where its mark is anchored.
struct DRBar {
  int slot = 0;
  QOHistData bar{};
  CPoint anchor;
};

class CDRMarkLayer {
 public:
  // Side of the mark image.
  static constexpr int kMarkSize = 9;

  CDRMarkLayer();
  ~CDRMarkLayer();
  CDRMarkLayer(const CDRMarkLayer&) = delete;
  CDRMarkLayer& operator=(const CDRMarkLayer&) = delete;

  // The window that parents the balloon; null leaves it.
  void SetOwner(CWnd* pOwner) {
    if (pOwner) m_pOwner = pOwner;
  }
  void PrepareForSeries(int nBarCount) {
    m_bSingleSeries = TRUE;
    m_nSeriesBars = nBarCount;
  }
  // The single-series analysis chart: the model's visible bars over the main area's plot.
  BOOL LayoutAndDrawChart(CDC* pDC, CStockKey* pKey, CKChartModeData* pData, CTAObj* pModel,
                          CColorScheme* pColors, const RECT& rcArea, int nMargin, bool bLog,
                          bool bByBarIndex);
  // The marks of the chosen bars (oldest first) for the events of the key up to today.
  void BuildMarks(CStockKey* pKey, int nFreq, const std::vector<DRBar>& bars, int32_t today);
  // Draws each mark whose anchor lies in the area, its image's bottom above the anchor.
  void DrawMarks(CDC* pDC, CColorScheme* pColors, const CRect& rcArea);
  // Opens, keeps or closes the balloon; FALSE when nothing changed (ShowDR off or the same mark).
  BOOL OnMouseMove(CPoint point, bool bShowDR);
  void CloseBalloon();

  const CDRMarkArray& GetMarks() const { return m_marks; }
  int GetHoveredMark() const { return m_nHovered; }
  CBalloonHelp* GetBalloon() const { return m_pBalloon.get(); }

  // Whether an event of date E belongs to the bar of date D, N the next bar's date.
  static bool EventBelongs(int nFreq, int32_t E, int32_t D, int32_t N, bool bLast);
  // The balloon's title and body for a mark's rows.
  static void BalloonTexts(const std::vector<DRTextRow>& rows, std::string* pTitle,
                           std::string* pBody);
  static int32_t LocalToday();

 private:
  std::unique_ptr<CBalloonHelp> m_pBalloon;
  CWnd* m_pOwner = nullptr;
  CDRMarkArray m_marks{true};
  int m_nHovered = -1;
  BOOL m_bSingleSeries = FALSE;
  int m_nSeriesBars = 0;
};
