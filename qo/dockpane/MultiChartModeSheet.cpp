#include "qo/dockpane/MultiChartModeSheet.h"

#include "qo/base/AppWnd.h"
#include "qo/dockpane/DockSheetCopy.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModePageControls.h"
#include "qo/mode/SymbolListName.h"
#include "qo/pane/PaneShared.h"
#include "qo/session/SymbolSearch.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CMultiChartModeSheet, CModePropertySheet)

namespace {

using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;

constexpr int kMcSearchImage = 2;
constexpr int kMcMinCount = 1;
constexpr int kMcMaxCount = 5;
constexpr int kMcMinCycle = 3;
constexpr int kMcMaxCycle = 180;
constexpr UINT kMcNoMarkText = 43519;
// The list chooser's flag: the multi-chart pane offers every kind of list.
constexpr int kMcChooserFlag = 1;

enum : UINT {
  IDC_MC_FONT_SIZE = 1293,
  IDC_MC_TEXT_FACE = 1291,
  IDC_MC_DIGIT_FACE = 1292,
  IDC_MC_LIST_NAME = 1121,
  IDC_MC_CHOOSE_LIST = 1101,
  IDC_MC_CYCLE_MODE = 1212,
  IDC_MC_CYCLE_TIME = 1122,
  IDC_MC_LOCK_SYMBOL = 1208,
  IDC_MC_ROW = 1123,
  IDC_MC_COL = 1124,
  IDC_MC_MARK = 1209,
  IDC_MC_MARK_ID = 1125,
  IDC_MC_MARK_SEARCH = 1102,
  IDC_MC_VOL_CHART = 1210,
  IDC_MC_LINE_WIDTH = 1290,
  IDC_MC_SHOW_SYMBOL_ID = 1211,
  IDC_MC_FIRST_SEPARATOR = 1156,
};

}  // namespace

// ---- CMultiChartModePage ----

CMultiChartModePage::CMultiChartModePage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 260, 176, "多圖");
}

CMultiChartModeData& CMultiChartModePage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CMultiChartModeSheet, GetParentWnd());
  static CMultiChartModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CMultiChartModePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_labels[0].Create("字型", kChild, Dlu(8, 8, 40, 18), this);
  m_cboSize.Create(combo, Dlu(42, 6, 90, 120), this, IDC_MC_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(94, 6, 172, 120), this, IDC_MC_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(176, 6, 252, 120), this, IDC_MC_DIGIT_FACE);
  m_seps[0].Create("", kChild, Dlu(8, 24, 252, 26), this, IDC_MC_FIRST_SEPARATOR);
  m_labels[1].Create("清單", kChild, Dlu(8, 32, 40, 42), this);
  m_edtList.Create(kChild | WS_BORDER | WS_DISABLED, Dlu(42, 30, 180, 42), this, IDC_MC_LIST_NAME);
  m_btnList.Create("...", kChild | WS_TABSTOP, Dlu(184, 30, 212, 42), this, IDC_MC_CHOOSE_LIST);
  m_chkCycle.Create("自動換頁", check, Dlu(8, 48, 80, 60), this, IDC_MC_CYCLE_MODE);
  m_spinCycle.Create(kChild | WS_TABSTOP, Dlu(84, 48, 124, 60), this, IDC_MC_CYCLE_TIME);
  m_labels[2].Create("秒", kChild, Dlu(126, 50, 140, 60), this);
  m_chkLock.Create("鎖定商品", check, Dlu(150, 48, 252, 60), this, IDC_MC_LOCK_SYMBOL);
  m_labels[3].Create("列", kChild, Dlu(8, 68, 20, 78), this);
  m_spinRow.Create(kChild | WS_TABSTOP, Dlu(22, 66, 60, 78), this, IDC_MC_ROW);
  m_labels[4].Create("欄", kChild, Dlu(70, 68, 82, 78), this);
  m_spinCol.Create(kChild | WS_TABSTOP, Dlu(84, 66, 124, 78), this, IDC_MC_COL);
  m_seps[1].Create("", kChild, Dlu(8, 84, 252, 86), this, IDC_MC_FIRST_SEPARATOR + 1);
  m_chkMark.Create("參考商品", check, Dlu(8, 92, 80, 104), this, IDC_MC_MARK);
  m_edtMark.Create(kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, Dlu(84, 92, 200, 104), this,
                   IDC_MC_MARK_ID);
  m_btnMark.Create("", kChild | WS_TABSTOP, Dlu(204, 91, 218, 105), this, IDC_MC_MARK_SEARCH);
  m_chkVolChart.Create("成交量圖", check, Dlu(8, 110, 80, 122), this, IDC_MC_VOL_CHART);
  m_labels[5].Create("線寬", kChild, Dlu(84, 112, 110, 122), this);
  m_cboLineWidth.Create(combo, Dlu(112, 110, 150, 180), this, IDC_MC_LINE_WIDTH);
  m_chkShowSymbolID.Create("顯示代碼", check, Dlu(8, 128, 80, 140), this, IDC_MC_SHOW_SYMBOL_ID);
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  m_btnMark.SetBitmap(kIconBitmap, 16, 16, kMcSearchImage, kIconMask);
  LoadFromModeData();
  return TRUE;
}

void CMultiChartModePage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 2; ++i) DrawSeparator(&dc, this, IDC_MC_FIRST_SEPARATOR + i);
}

void CMultiChartModePage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  if (!::IsWindow(m_spinRow.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_MC_ROW, m_spinRow, kMcMinCount, kMcMaxCount, 0, m_nRow);
  DDV_MinMaxSpinBox(pDX, IDC_MC_ROW, m_spinRow, kMcMinCount, kMcMaxCount, 0, m_nRow);
  DDX_SpinBox(pDX, IDC_MC_COL, m_spinCol, kMcMinCount, kMcMaxCount, 0, m_nCol);
  DDV_MinMaxSpinBox(pDX, IDC_MC_COL, m_spinCol, kMcMinCount, kMcMaxCount, 0, m_nCol);
  DDX_SpinBox(pDX, IDC_MC_CYCLE_TIME, m_spinCycle, kMcMinCycle, kMcMaxCycle, 0, m_nCycleTime);
  if (Data().GetCycleMode())
    DDV_MinMaxSpinBox(pDX, IDC_MC_CYCLE_TIME, m_spinCycle, kMcMinCycle, kMcMaxCycle, 0,
                      m_nCycleTime);
}

std::string CMultiChartModePage::ListNameOf(int nType, const std::string& id, bool* pKeep) {
  return SymbolListShownName(pane::shared::ListMgr(), nType, id, pKeep);
}

void CMultiChartModePage::ShowListName(int nType, const std::string& id) {
  bool keep = false;
  const std::string name = ListNameOf(nType, id, &keep);
  if (!keep) m_edtList.SetWindowText(name.c_str());
}

void CMultiChartModePage::ChooseList() {
  IStockMgrService* service = pane::shared::Service();
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  if (!service || !mgr) return;
  CListID* list = Data().GetListID(FALSE);
  int type = list ? list->GetType() : LIST_TYPE_USER;
  std::string id = list ? list->GetID() : std::string();
  if (!mgr->DoSelectUI(service->GetSymbolTableMgr(), this, &type, &id, kMcChooserFlag, FALSE))
    return;
  ShowListName(type, id);
  CListID chosen;
  if (chosen.FromString(std::to_string(type) + "," + id)) Data().SetListID(&chosen);
}

void CMultiChartModePage::LoadMark() {
  const std::string& id = Data().GetMarkID();
  std::string text;
  if (!id.empty() && GetSymbolInfoText(id, text)) {
    m_strMarkID = id;
    m_strMarkText = text;
  } else {
    m_strMarkID.clear();
    m_strMarkText.clear();
  }
  m_edtMark.SetWindowText(m_strMarkText.c_str());
}

std::string CMultiChartModePage::MarkText() const {
  std::string text;
  m_edtMark.GetWindowText(text);
  return text;
}

BOOL CMultiChartModePage::ResolveMark(const std::string& text) {
  std::string symbol;
  std::string info;
  m_bBusy = TRUE;
  const BOOL found = ResolveSymbolText(this, text, symbol, info);
  m_bBusy = FALSE;
  if (!found) return FALSE;
  m_strMarkID = symbol;
  m_strMarkText = info;
  m_edtMark.SetWindowText(info.c_str());
  return TRUE;
}

void CMultiChartModePage::MarkNotFound() {
  // A search cancelled or finding nothing leaves no stale text to be taken for the symbol.
  m_edtMark.SetWindowText("");
  m_edtMark.SetFocus();
}

void CMultiChartModePage::OnMarkButton() {
  const std::string text = MarkText();
  // The symbol as shown opens a fresh search.
  if (!ResolveMark(win::EqualNoCase(text, m_strMarkText) ? std::string() : text)) MarkNotFound();
}

void CMultiChartModePage::OnMarkKillFocus() {
  if (m_bBusy) return;
  CWnd* focus = CWnd::GetFocus();
  CWnd* sheet = GetParentWnd();
  CWnd* cancel = sheet ? sheet->GetDlgItem(IDCANCEL) : nullptr;
  if (focus && cancel && focus->m_hWnd == cancel->m_hWnd) return;
  const std::string text = MarkText();
  if (text.empty()) {
    m_strMarkID.clear();
    m_strMarkText.clear();
    return;
  }
  if (!ResolveMark(text)) MarkNotFound();
}

void CMultiChartModePage::OnCancel() {
  // Leaving through Cancel starts no search on the way out.
  m_bBusy = TRUE;
  CModePropertyPage::OnCancel();
}

BOOL CMultiChartModePage::OnKillActive() {
  const std::string text = MarkText();
  if (text.empty()) {
    LoadMark();
  } else if (!ResolveMark(text)) {
    m_edtMark.SetFocus();
    return FALSE;
  }
  return CModePropertyPage::OnKillActive();
}

BOOL CMultiChartModePage::PreTranslateMessage(MSG* pMsg) {
  // Key codes of letters are the capitals.
  if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && m_btnMark.IsWindowEnabled()) {
    OnMarkButton();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      pMsg->hwnd == m_edtMark.GetSafeHwnd()) {
    if (!ResolveMark(MarkText())) MarkNotFound();
    return TRUE;
  }
  return CModePropertyPage::PreTranslateMessage(pMsg);
}

void CMultiChartModePage::LoadFromModeData() {
  CMultiChartModeData& data = Data();
  m_bBusy = FALSE;
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  m_edtList.EnableWindow(FALSE);
  const CListID* list = data.GetListID(FALSE);
  ShowListName(list ? list->GetType() : LIST_TYPE_DEFAULT, list ? list->GetID() : std::string());
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFaceOrDefault(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFaceOrDefault(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);
  SetButtonCheck(m_chkCycle, data.GetCycleMode());
  SetButtonCheck(m_chkLock, data.GetLockSymbol());
  m_spinCycle.SetRange(kMcMinCycle, kMcMaxCycle);
  m_spinCycle.SetDP(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(data.GetCycleTime());
  m_spinCycle.EnableWindow(data.GetCycleMode() != 0);
  for (CQOSpinBox* box : {&m_spinRow, &m_spinCol}) {
    box->SetRange(kMcMinCount, kMcMaxCount);
    box->SetDP(0);
    box->SetUseInnerMinMax(TRUE);
  }
  m_spinRow.SetValue(data.GetRow());
  m_spinCol.SetValue(data.GetCol());
  SetButtonCheck(m_chkMark, data.GetMark());
  LoadMark();
  SetButtonCheck(m_chkVolChart, data.GetVolChart());
  if (m_cboLineWidth.GetCount() == 0)
    for (int i = 1; i <= 5; ++i) m_cboLineWidth.AddString(std::to_string(i).c_str());
  m_cboLineWidth.SetCurSel(data.GetLineWidth() - 1);
  m_cboLineWidth.SetItemHeight(0, m_cboLineWidth.GetTextHeight("1"));
  SetButtonCheck(m_chkShowSymbolID, data.GetShowSymbolID());
}

BOOL CMultiChartModePage::SaveToModeData() {
  CMultiChartModeData& data = Data();
  if (!UpdateData(TRUE)) return FALSE;
  data.SetRow(m_nRow);
  data.SetCol(m_nCol);
  if (data.GetCycleMode()) data.SetCycleTime(m_nCycleTime);
  data.SetTextFontFace(SelectedComboText(m_cboTextFace));
  data.SetDigitFontFace(SelectedComboText(m_cboDigitFace));
  if (!IsButtonChecked(m_chkMark)) return TRUE;
  const std::string text = MarkText();
  if (text.empty()) {
    ShowMessageBoxId(this, kMcNoMarkText, 0);
    return FALSE;
  }
  if (!ResolveMark(text)) {
    m_edtMark.SetFocus();
    return FALSE;
  }
  data.SetMarkID(m_strMarkID);
  return TRUE;
}

BOOL CMultiChartModePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CMultiChartModeData& data = Data();
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_MC_CYCLE_MODE:
        data.SetCycleMode(IsButtonChecked(m_chkCycle) ? 1 : 0);
        m_spinCycle.EnableWindow(IsButtonChecked(m_chkCycle));
        return TRUE;
      case IDC_MC_LOCK_SYMBOL:
        data.SetLockSymbol(IsButtonChecked(m_chkLock) ? 1 : 0);
        return TRUE;
      case IDC_MC_MARK:
        data.SetMark(IsButtonChecked(m_chkMark) ? 1 : 0);
        return TRUE;
      case IDC_MC_VOL_CHART:
        data.SetVolChart(IsButtonChecked(m_chkVolChart) ? 1 : 0);
        return TRUE;
      case IDC_MC_SHOW_SYMBOL_ID:
        data.SetShowSymbolID(IsButtonChecked(m_chkShowSymbolID) ? 1 : 0);
        return TRUE;
      case IDC_MC_CHOOSE_LIST:
        ChooseList();
        return TRUE;
      case IDC_MC_MARK_SEARCH:
        OnMarkButton();
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE && id == IDC_MC_FONT_SIZE) {
    data.SetFontSize(m_cboSize.GetSelSize());
    return TRUE;
  } else if (code == CBN_SELCHANGE && id == IDC_MC_LINE_WIDTH) {
    data.SetLineWidth(m_cboLineWidth.GetCurSel() + 1);
    return TRUE;
  } else if (code == EN_KILLFOCUS && id == IDC_MC_MARK_ID) {
    OnMarkKillFocus();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CMultiChartModeSheet ----

CMultiChartModeSheet::CMultiChartModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CMultiChartModeData::kModeId) {
  AddPage(&m_page);
}

BOOL CMultiChartModeSheet::RestoreDefaults() {
  return RestoreDefaultsInto(m_data, &dock_sheet::CopyFontAndOwnFields);
}

BOOL CMultiChartModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, &dock_sheet::CopyFontAndOwnFields);
}
