#pragma once
// The page document's print preview: the framework's preview with the program's tool bar (a
// zoom list of ten levels, icon buttons for Print, Close, Print setup and the mark button),
// zooming by clicks along that list, paging in the overview and a print setup that opens the
// program's print dialog and shows its choice. The zoom arithmetic is in PreviewZoom.h.

#include <memory>

#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/PreviewView.h"

class CqoView;

// The preview's tool bar resource and its controls.
constexpr UINT kPreviewToolBarId = 8436;
constexpr UINT kPreviewZoomListId = 8434;
constexpr UINT kPreviewSetupId = 8435;
constexpr UINT kPreviewMarkId = 8437;
// Bitmap strip of the buttons' images (16 x 16, light grey see-through).
constexpr UINT kPreviewButtonBitmap = 1006;
// Texts: zoom captions by list position, the button captions.
constexpr UINT kZoomTextFirst = 47001;
constexpr UINT kPrintText = 47050;
constexpr UINT kCloseText = 47051;
constexpr UINT kSetupText = 47052;

class CQOPreviewView : public CPreviewView {
  DECLARE_DYNCREATE(CQOPreviewView)

 public:
  CQOPreviewView();
  ~CQOPreviewView() override;

  std::vector<PreviewToolItem> GetToolBarItems(UINT nIDResource) const override;
  void GetZoomScale(UINT nZoomState, int* pNum, int* pDen) const override;
  BOOL IsOverviewState(UINT nZoomState) const override { return nZoomState == 0; }
  void SetZoomState(UINT nNewState, UINT nPage, CPoint point) override;

  // The commands and the zoom list's choice.
  void OnPreviewPrint();
  void OnPrintSetup();
  void OnZoomListChosen();
  CComboBox* GetZoomList() const { return m_pZoomList.get(); }
  CQOIconButton* GetButton(UINT nID) const;
  // The cursor id the client area shows at a point: the magnifier (30978) or the arrow.
  UINT CursorIdAt(CPoint point) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PositionPage(UINT nIndex) override;
  CSize CalcPageDisplaySize() override;

  // Replaces a placeholder of the tool bar by an icon button; FALSE on failure.
  BOOL ReplaceButton(UINT nID, UINT nTextId, std::unique_ptr<CQOIconButton>& button);
  // The zoom after a click: the new state shown in the list.
  void ZoomByClick(CPoint point, BOOL bIn);
  // Starts the preview again for the same view (new settings).
  void RestartPreview();
  CqoView* GetQoView() const;

  std::unique_ptr<CComboBox> m_pZoomList;
  std::unique_ptr<CQOIconButton> m_btnPrint;
  std::unique_ptr<CQOIconButton> m_btnClose;
  std::unique_ptr<CQOIconButton> m_btnSetup;
  std::unique_ptr<CQOIconButton> m_btnMark;
  CFont m_font;
};
