#include "qo/dockpane/AdvModeSheet.h"

#include <string>

#include "qo/dockpane/DockSheetCopy.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModePageControls.h"
#include "qo/pane/PaneShared.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CAdvModeSheet, CModePropertySheet)

namespace {

using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::kChild;
using pane::shared::kPageStyle;

constexpr UINT kAdFirstMarketText = 44005;
// Markets that only draw kind 2, without overlap.
constexpr bool AdKindTwoOnly(int nMarket) { return nMarket == 11 || nMarket == 12; }
// Only the whole market overlaps its curves.
constexpr int kAdOverlapMarket = 1;

enum : UINT {
  IDC_AD_MARKET = 1290,
  IDC_AD_KIND_1 = 1178,
  IDC_AD_KIND_2 = 1179,
  IDC_AD_TITLE = 1209,
  IDC_AD_OVERLAP = 1210,
  IDC_AD_FONT_SIZE = 1291,
  IDC_AD_TEXT_FACE = 1293,
  IDC_AD_DIGIT_FACE = 1294,
  IDC_AD_LINE_WIDTH = 1292,
  IDC_AD_SEPARATOR = 1151,
};

}  // namespace

// ---- CAdvModePage ----

CAdvModePage::CAdvModePage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 260, 120, "漲跌家數");
}

CAdvModeData& CAdvModePage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CAdvModeSheet, GetParentWnd());
  static CAdvModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CAdvModePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_labels[0].Create("市場", kChild, Dlu(8, 8, 40, 18), this);
  m_cboMarket.Create(combo, Dlu(42, 6, 150, 160), this, IDC_AD_MARKET);
  m_radKind1.Create("樣式一", radio | WS_GROUP | WS_TABSTOP, Dlu(42, 24, 100, 36), this,
                    IDC_AD_KIND_1);
  m_radKind2.Create("樣式二", radio, Dlu(104, 24, 162, 36), this, IDC_AD_KIND_2);
  m_chkTitle.Create("顯示標題", check | WS_GROUP, Dlu(42, 40, 120, 52), this, IDC_AD_TITLE);
  m_chkOverlap.Create("曲線重疊", check, Dlu(124, 40, 200, 52), this, IDC_AD_OVERLAP);
  m_sep.Create("", kChild, Dlu(8, 58, 252, 60), this, IDC_AD_SEPARATOR);
  m_labels[1].Create("字型", kChild, Dlu(8, 68, 40, 78), this);
  m_cboSize.Create(combo, Dlu(42, 66, 90, 160), this, IDC_AD_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(94, 66, 172, 160), this, IDC_AD_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(176, 66, 252, 160), this, IDC_AD_DIGIT_FACE);
  m_labels[2].Create("線寬", kChild, Dlu(8, 86, 40, 96), this);
  m_cboLineWidth.Create(combo, Dlu(42, 84, 80, 160), this, IDC_AD_LINE_WIDTH);
  m_sep.ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CAdvModePage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(&dc, this, IDC_AD_SEPARATOR);
}

int CAdvModePage::SelectedMarket() const {
  const int sel = m_cboMarket.GetCurSel();
  return sel < 0 ? 0 : static_cast<int>(m_cboMarket.GetItemData(sel));
}

void CAdvModePage::LoadFromModeData() {
  CAdvModeData& data = Data();
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  m_cboMarket.ResetContent();
  int selected = 0;
  for (int market = 1; market <= kOfferedMarkets; ++market) {
    const int index =
        m_cboMarket.AddString(win::LoadStringText(kAdFirstMarketText + market - 1).c_str());
    m_cboMarket.SetItemData(index, static_cast<DWORD_PTR>(market));
    if (market == data.GetAdvID()) selected = index;
  }
  m_cboMarket.SetCurSel(selected);
  m_chkOverlap.EnableWindow(SelectedMarket() == kAdOverlapMarket);

  int kind = data.GetType();
  if (AdKindTwoOnly(data.GetAdvID())) {
    m_radKind1.EnableWindow(FALSE);
    m_radKind2.EnableWindow(FALSE);
    data.SetOverlap(0);
    kind = 2;
  } else {
    m_radKind1.EnableWindow(TRUE);
    m_radKind2.EnableWindow(TRUE);
  }
  SetButtonCheck(m_radKind1, kind == 1);
  SetButtonCheck(m_radKind2, kind == 2);
  SetButtonCheck(m_chkTitle, data.GetShowTitle());
  SetButtonCheck(m_chkOverlap, data.GetOverlap());

  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFaceOrDefault(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFaceOrDefault(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);
  if (m_cboLineWidth.GetCount() == 0)
    for (int i = 1; i <= 5; ++i) m_cboLineWidth.AddString(std::to_string(i).c_str());
  m_cboLineWidth.SetCurSel(data.GetLineWidth() - 1);
  m_cboLineWidth.SetItemHeight(0, m_cboLineWidth.GetTextHeight("1"));
}

void CAdvModePage::OnMarketChanged() {
  CAdvModeData& data = Data();
  const int market = SelectedMarket();
  if (market <= 0) return;
  data.SetAdvID(market);
  const BOOL free = !AdKindTwoOnly(market);
  m_radKind1.EnableWindow(free);
  m_radKind2.EnableWindow(free);
  m_chkOverlap.EnableWindow(free);
  if (!free) {
    if (!IsButtonChecked(m_radKind2)) {
      SetButtonCheck(m_radKind1, FALSE);
      SetButtonCheck(m_radKind2, TRUE);
      data.SetType(2);
    }
    SetButtonCheck(m_chkOverlap, FALSE);
    data.SetOverlap(0);
  }
  m_chkOverlap.EnableWindow(market == kAdOverlapMarket);
}

void CAdvModePage::OnOK() {
  CAdvModeData& data = Data();
  data.SetLineWidth(m_cboLineWidth.GetCurSel() + 1);
  std::string face;
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    data.SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    data.SetDigitFontFace(face);
  }
}

BOOL CAdvModePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CAdvModeData& data = Data();
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_AD_KIND_1:
      case IDC_AD_KIND_2:
        if (IsButtonChecked(m_radKind2))
          data.SetType(2);
        else if (IsButtonChecked(m_radKind1))
          data.SetType(1);
        return TRUE;
      case IDC_AD_TITLE:
        data.SetShowTitle(IsButtonChecked(m_chkTitle) ? 1 : 0);
        return TRUE;
      case IDC_AD_OVERLAP:
        data.SetOverlap(IsButtonChecked(m_chkOverlap) ? 1 : 0);
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE && id == IDC_AD_MARKET) {
    OnMarketChanged();
    return TRUE;
  } else if (code == CBN_SELCHANGE && id == IDC_AD_FONT_SIZE) {
    data.SetFontSize(m_cboSize.GetSelSize());
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CAdvModeSheet ----

CAdvModeSheet::CAdvModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CAdvModeData::kModeId) {
  AddPage(&m_page);
}

BOOL CAdvModeSheet::RestoreDefaults() {
  return RestoreDefaultsInto(m_data, &dock_sheet::CopyFontAndOwnFields);
}

BOOL CAdvModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, &dock_sheet::CopyFontAndOwnFields);
}
