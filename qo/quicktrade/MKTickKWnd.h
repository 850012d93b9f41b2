#pragma once
// The small K-line window of the mini quote windows: the tick pane's K-line window without
// drawing tools, finding its symbol, settings and buffer in a tick pane or in the mini windows'
// tab container (MiniQuoteBridge.h), with its own frequency commands (8602 to 8623: a new
// frequency goes into the settings and reloads the chart; the current one asks nothing).
// Created by class name.
//
// UI thread only.

#include "qo/tick/TickKLineWnd.h"

class CMKTickKWnd : public CTickKWnd {
  DECLARE_DYNCREATE(CMKTickKWnd)

 public:
  BOOL CanUseTool(int nToolId) override { return FALSE; }
  BOOL IsDrawToolTarget() override { return FALSE; }
  int GetPageSplitInfo() override { return 0; }
  void NotifyPane(int nState) override {}

  // ---- Bridged answers ----
  CStockKey* GetStockKey() const override;
  CTickModeData* GetModeData() const override;
  CDC* GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) override;

  // ---- Tick-child protocol ----
  void OnSymbolChanged() override;
  void OnDataReload() override;
  void OnFontChanged() override;
  void CalcLayout(const RECT& rcClient) override;

  // ---- New operation ----
  // Sets the arrow cursor and the frequency button's icons again; 0.
  virtual int ResetCursorAndIcons();

  // Frequency commands with a key and settings: a frequency other than the current one goes
  // into the settings, is requested and repainted.
  void OnMiniFrequencyCommand(UINT nId);
  // Left as it is without a key or settings.
  void OnUpdateMiniFrequencyCommand(CCmdUI* pCmdUI);

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override {}
  void OnMouseMove(UINT nFlags, CPoint point) override { CWnd::OnMouseMove(nFlags, point); }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override {
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  // The normal and active image of the frequency button, set again.
  void ResetFreqIcons();
};
