/*
 * Reaches everything a chart window needs through its parent: settings, stock key, frequency and
 * tool manager are looked up from the parent pane at each call and not cached, so a window whose
 * parent is another kind of window gets null or a default. On these lookups rest the refusal of
 * tools and the painted notice at an unsupported frequency, the colour and line dialogs for the
 * selected drawn object, and the drawing of placed tools on charts with one area.
 */
#include "qo/chart/TABaseWnd.h"

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/ChartToolPaint.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/chart/ModifyTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolStyleDlg.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneRecord.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTABaseWnd, CToolPaneBase)

namespace {

constexpr UINT kNoticeFormatText = 62916;  // one %s
constexpr UINT kNoticeSubjectText = 36011;
using chart::detail::kSlotBackground;
constexpr int kTextSlot = 21;
constexpr UINT kModifyToolId = 0;

// The format's first "%s" replaced by the subject; the format is never handed to printf.
std::string FormatOne(const std::string& format, const std::string& subject) {
  const size_t at = format.find("%s");
  // Without a marker the format comes back unchanged and the subject is dropped. Later markers
  // stay as text: "%s or %s" with "A" gives "A or %s".
  if (at == std::string::npos) return format;
  return format.substr(0, at) + subject + format.substr(at + 2);
}

}  // namespace

// ---- Defaults ----

int CTABaseWnd::OnColorChanged() {
  Invalidate(TRUE);
  return 0;
}

void CTABaseWnd::GetSymbolRect(RECT* pOut) {
  if (pOut) *pOut = CRect();
}

// ---- The pane ----

CKChartPaneWnd* CTABaseWnd::GetKChartPane() const {
  // The cast gives null both for no parent and for a parent of another class; the accessors below
  // turn that null into their own default.
  return dynamic_cast<CKChartPaneWnd*>(GetParent());
}

CKChartModeData* CTABaseWnd::GetModeData() const {
  CKChartPaneWnd* pane = GetKChartPane();
  return pane ? pane->GetModeData() : nullptr;
}

CStockKey* CTABaseWnd::GetStockKey() const {
  CKChartPaneWnd* pane = GetKChartPane();
  return pane ? pane->GetStockKey() : nullptr;
}

int CTABaseWnd::GetFreq(CStockKey* pKey, CKChartModeData* pData) const {
  CKChartPaneWnd* pane = GetKChartPane();
  return pane ? pane->GetEffectiveFreq(pKey, pData) : kDefaultFreq;
}

CToolMgr* CTABaseWnd::GetToolMgr() const {
  CKChartPaneWnd* pane = GetKChartPane();
  return pane ? pane->GetChartToolMgr() : nullptr;
}

CColorScheme* CTABaseWnd::GetFrameColorTable() {
  // A main frame of another class also ends as null here, so callers must test the result before
  // asking for a colour.
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame ? frame->GetColorTable() : nullptr;
}

// ---- End-of-day exchanges ----

bool CTABaseWnd::IsFreqSupported() {
  CKChartPaneWnd* pane = GetKChartPane();
  // Without a pane there is no exchange to refuse, so tools stay allowed and no notice is painted.
  if (!pane) return true;
  return !pane->IsEODIntradayFreq();
}

BOOL CTABaseWnd::CanUseTool(int nToolId) {
  return IsFreqSupported() ? CToolPaneBase::CanUseTool(nToolId) : FALSE;
}

bool CTABaseWnd::DrawFreqNotSupported(CDC* pDC, RECT rcArea) {
  // Each false return comes before the first drawing call, so false tells the caller that the
  // device context is untouched and the chart itself can be painted.
  if (!pDC || IsFreqSupported()) return false;
  CColorScheme* colors = GetFrameColorTable();
  if (!colors) return false;
  CRect rc(rcArea);
  pDC->FillSolidRect(&rc, colors->GetColor(kSlotBackground));
  // Stays null when the settings, the font reference or the font is missing; the notice is then
  // drawn in the font already selected and nothing is put back at the end.
  CFont* oldFont = nullptr;
  if (CKChartModeData* data = GetModeData())
    if (CFontRef* ref = data->GetFont(0))
      if (CFont* font = ref->GetFont()) oldFont = pDC->SelectObject(font);
  const std::string text =
      FormatOne(win::LoadStringText(kNoticeFormatText), win::LoadStringText(kNoticeSubjectText));
  pDC->SetTextColor(colors->GetColor(kTextSlot));
  // A transparent background lets the fill painted above show between the letters.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
  return true;
}

// ---- Commands on the selected object ----

BOOL CTABaseWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The command id is in the low word; the high word can carry a notification code and must not
  // take part in the comparison.
  switch (LOWORD(wParam)) {
    case ID_TOOL_OBJECT_COLOR:
      OnToolObjectColor();
      return TRUE;
    case ID_TOOL_OBJECT_LINE:
      OnToolObjectLine();
      return TRUE;
    default:
      return CToolPaneBase::OnCommand(wParam, lParam);
  }
}

// Both dialogs edit the item the selection tool (id 0) holds selected, under the dialog nest
// guard; the answer is written back only on OK.
bool CTABaseWnd::HasSelectedToolObject() const {
  CToolMgr* mgr = GetToolMgr();
  // This test also covers a missing manager; the cast below then turns away a null tool or one of
  // another class.
  if (!mgr || mgr->GetCurrentToolId() != kModifyToolId) return false;
  auto* tool = dynamic_cast<CModifyTool*>(mgr->GetCurrentTool().get());
  return tool && tool->HasSelection();
}

bool CTABaseWnd::DoubleClickEditsComment(CPoint point) {
  CToolMgr* mgr = GetToolMgr();
  CPaneRecord* record = GetPaneRecord();
  if (!mgr || !record || mgr->GetCurrentToolId() != kModifyToolId) return false;
  auto* tool = dynamic_cast<CModifyTool*>(mgr->GetCurrentTool().get());
  if (!tool || !tool->FindItemAt(this, point.x, point.y)) return false;
  // The item's kind comes from the pane record by the tool's selected index, so the index is
  // checked against the record's list: a negative one or one past the end counts as no comment.
  const int at = tool->GetSelectedIndex();
  const ToolDataList& items = record->GetToolData();
  return at >= 0 && at < static_cast<int>(items.size()) &&
         items[static_cast<size_t>(at)].nKind == ToolItem::kCommentTool;
}

void CTABaseWnd::OnToolObjectColor() {
  // This check has already proved the manager, the tool's class and the selection, which is why
  // the pointers below are used without a test.
  if (!HasSelectedToolObject()) return;
  auto* tool = dynamic_cast<CModifyTool*>(GetToolMgr()->GetCurrentTool().get());
  ToolLineStyle style;
  int kind = 0;
  if (!tool->GetSelectedItemStyle(this, &style, &kind)) return;
  // The guard lives until the method returns, so it covers the whole modal loop and the
  // write-back.
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CToolColorDlg dlg(this);
  dlg.SetColours(style);
  dlg.SetDefaults(static_cast<COLORREF>(tool->GetDefaultLineColour(this, kind)),
                  static_cast<COLORREF>(tool->GetDefaultFillColour(this, kind)));
  // Only kinds 17 and 18 let the fill colour be edited.
  dlg.SetFillEnabled(kind == 17 || kind == 18);
  if (dlg.DoModal() != IDOK) return;
  // The answer is written into the style read before the dialog, so any field GetColours leaves
  // alone keeps the item's value.
  dlg.GetColours(&style);
  tool->SetSelectedItemStyle(this, style);
}

void CTABaseWnd::OnToolObjectLine() {
  if (!HasSelectedToolObject()) return;
  auto* tool = dynamic_cast<CModifyTool*>(GetToolMgr()->GetCurrentTool().get());
  ToolLineStyle style;
  int kind = 0;
  if (!tool->GetSelectedItemStyle(this, &style, &kind)) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CToolLineStyleDlg dlg(this);
  dlg.SetStyle(style);
  if (dlg.DoModal() != IDOK) return;
  dlg.GetStyle(&style);
  tool->SetSelectedItemStyle(this, style);
}

void CTABaseWnd::DrawSingleAreaBackItems(CDC* pDC, const CRect& rcArea) {
  std::string key;
  AreaInfo info;
  // Area 0 is the chart's single area; nothing is drawn unless both its key and its info are
  // found.
  if (!pDC || !GetAreaKey(0, &key) || !GetAreaInfo(0, &info)) return;
  DrawTimeChartTools(this, pDC, info.nFreqCode, key, &rcArea);
}

void CTABaseWnd::GetSmallerToolFont(CFontSizeSetting* pFont) {
  CKChartModeData* data = GetModeData();
  if (!pFont) return;
  if (!data || data->GetFontSize() <= 0) {
    // The qualified call bypasses virtual dispatch, so an override of GetToolFont can call this
    // method without being entered again.
    CTABaseWnd::GetToolFont(pFont);
    return;
  }
  pFont->SetSize(data->GetFontSize());
  // Stops early at the smallest size, so a small chart font is reduced by fewer than four steps.
  for (int i = 0; i < 4 && pFont->CanSizeDown(); ++i) pFont->SizeDown();
}

BOOL CTABaseWnd::IsInspectAllowedAtFreq() const {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return TRUE;
  // The cast is needed because IsFreqSupported is not const; the call stays virtual, so a derived
  // chart's own rule counts.
  return const_cast<CTABaseWnd*>(this)->IsFreqSupported() && !pane->IsInspectorShown() ? TRUE
                                                                                       : FALSE;
}

void CTABaseWnd::DrawSingleAreaFrontItems(CDC* pDC, const CRect& rcArea) {
  std::string key;
  AreaInfo info;
  if (!pDC || !GetAreaKey(0, &key) || !GetAreaInfo(0, &info)) return;
  // The shared tools are drawn second and so lie on top where the two sets overlap.
  DrawChartTools(this, pDC, info.nFreqCode, key, &rcArea);
  DrawSharedChartTools(this, pDC, info.nFreqCode, key, &rcArea);
}
