#pragma once
// The base of every analysis chart window a K-line pane creates by chart type. The pane drives
// its chart through the virtual operations below, each with a harmless default; the accessors
// reach the pane's settings, key and frequency. The one rule all chart windows share lives here
// too: an end-of-day-only exchange has no intraday data, so at a tick or minute frequency the
// tools are refused and a notice is painted in place of the chart.

#include <string>

#include "qo/chart/ToolPaneBase.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CColorScheme;
class CDC;
class CKChartModeData;
class CKChartPaneWnd;
class CStockKey;
struct MSG;

class CTABaseWnd : public CToolPaneBase {
  DECLARE_DYNCREATE(CTABaseWnd)

 public:
  // Commands on the object selected with the modify tool.
  static constexpr UINT ID_TOOL_OBJECT_COLOR = 25153;
  static constexpr UINT ID_TOOL_OBJECT_LINE = 25154;
  // Frequency code answered without a K-line pane.
  static constexpr int kDefaultFreq = 8;

  CTABaseWnd() = default;
  ~CTABaseWnd() override = default;

  // ---- Operations the K-line pane drives ----
  virtual void InitChart() { m_bInitialised = true; }
  virtual void OnDataNotify(int nType, const char* pRecord, int nAccepted) {}
  virtual void OnSymbolChanged() {}
  virtual void OnListChanged() {}
  virtual void OnDataReload() {}
  // The login service's result code (QOV_LOGIN_OK: logged in).
  virtual void OnLoginNotify(int nState) {}
  virtual void OnFontChanged() {}
  virtual void OnShowTitleChanged() {}
  virtual void OnFreqChanged() {}
  virtual void OnChartSettingChanged() {}
  virtual void ApplyModeData(CKChartModeData* pNewData, CKChartModeData* pOldData, int nReserved) {}
  virtual void OnHScroll(int nCode, int nPos, CWnd* pBar) {}
  virtual void OnVScroll(int nCode, int nPos, CWnd* pBar) {}
  // True when the key was handled.
  virtual bool OnKeyDown(int nKey, int nRepeat, int nFlags) { return false; }
  virtual int OnColorChanged();
  virtual int OnZoom(int nCommandId) { return 0; }
  virtual void ShowInspectorCursor(bool bShow) {}
  virtual void HideBalloonTip() {}
  virtual bool IsPassThroughKey(const MSG* pMsg) { return true; }
  // The pane keeps 16 pixels at the right for a vertical scroll bar when true.
  virtual bool HasVScrollBar() { return true; }
  virtual void PrintChart(CDC* pDC, int nScale) {}
  virtual bool CalcKChartInfo(bool bFull, int* pChanged) { return true; }
  using CToolPaneBase::GetAreaRect;
  virtual void GetAreaRect(int nArea, RECT* pOut) {}
  virtual void TrackHover(int x, int y) {}
  virtual bool OnStockKeyUpdated(CStockKey* pKey) { return true; }
  virtual void GetSymbolRect(RECT* pOut);
  virtual CStockKey* GetSecondStockKey() { return nullptr; }
  // The title line of the second symbol (client coordinates); empty without one.
  virtual RECT GetSecondTitleRect() const { return RECT{}; }
  virtual int QueryChartState() { return 1; }
  virtual void ScrollBars(int nCount) {}
  virtual void ToggleMaximizeArea() {}
  virtual void SelectNextArea(bool bForward) {}
  virtual void UpdateTickNow() {}
  virtual void OnReloadNotice() {}
  virtual void NotifyChartState(int nState) {}
  // Paints the end-of-day notice over the area; true when painted.
  virtual bool DrawFreqNotSupported(CDC* pDC, RECT rcArea);
  // False for an end-of-day-only exchange at a tick or minute frequency.
  virtual bool IsFreqSupported();

  // No tool is used while the frequency is refused.
  BOOL CanUseTool(int nToolId) override;
  CToolMgr* GetToolMgr() const override;

  // ---- The pane ----
  CKChartPaneWnd* GetKChartPane() const;
  CKChartModeData* GetModeData() const;
  // The pane's key; null without a pane or key.
  virtual CStockKey* GetStockKey() const;
  int GetFreq(CStockKey* pKey, CKChartModeData* pData) const;
  // The colour table of the owning main frame; null when none.
  virtual CColorScheme* GetFrameColorTable();

  // ---- State ----
  bool IsUpdatePending() const { return m_bInitialised; }
  bool IsRedrawDeferred() const { return m_bRedrawDeferred; }
  void SetRedrawDeferred(bool b) { m_bRedrawDeferred = b; }
  RECT GetChartRect() const { return m_rcTitle; }
  void SetChartRect(const RECT& rc) { m_rcTitle = rc; }
  CSize GetLastSize() const { return CSize(m_cxLast, m_cyLast); }
  void SetLastSize(int cx, int cy) {
    m_cxLast = cx;
    m_cyLast = cy;
  }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CToolPaneBase::PreCreateWindow(cs); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }
  // The two commands on the selected drawn object.
  void OnToolObjectColor();
  void OnToolObjectLine();
  bool HasSelectedToolObject() const;
  // True when the selection tool is current and a placed comment lies under the point: the
  // double click there edits the comment instead of switching the crosshair.
  bool DoubleClickEditsComment(CPoint point);

  // The placed tools on the one area of a chart with a single area, in two layers: the
  // rectangles and ellipses, which lie under the chart's boxes, and every other tool over them.
  void DrawSingleAreaBackItems(CDC* pDC, const CRect& rcArea);
  void DrawSingleAreaFrontItems(CDC* pDC, const CRect& rcArea);

  // The tool font and the inspector rule of the point-and-figure and three-line-break charts:
  // the tools' texts run up to four sizes smaller than the chart's, and the inspector asks for a
  // frequency the chart supports and none shown already.
  void GetSmallerToolFont(CFontSizeSetting* pFont);
  BOOL IsInspectAllowedAtFreq() const;

 private:
  int m_nReserved = 0;
  bool m_bInitialised = false;
  bool m_bRedrawDeferred = false;
  CRect m_rcTitle;
  int m_cxLast = 0;
  int m_cyLast = 0;
};
