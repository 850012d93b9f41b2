#include "qo/dockpane/NewsModeSheet.h"

#include "qo/base/AppWnd.h"
#include "qo/dockpane/DockSheetCopy.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModePageControls.h"
#include "qo/mode/SymbolListName.h"
#include "qo/news/NewsFilterTrees.h"
#include "qo/pane/PaneShared.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CNewsModeSheet, CModePropertySheet)

namespace {

using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::kChild;
using pane::shared::kPageStyle;

constexpr UINT kNwFirstSpeedText = 44002;
constexpr UINT kNwNoProvider = 43513;
constexpr UINT kNwNoCategory = 43514;
constexpr int kNwFilterPage = 1;

enum : UINT {
  IDC_NW_TYPE_3 = 1178,
  IDC_NW_TYPE_1 = 1179,
  IDC_NW_TYPE_2 = 1180,
  IDC_NW_SPEED = 1292,
  IDC_NW_FONT_SIZE = 1291,
  IDC_NW_TEXT_FACE = 1290,
  IDC_NW_TITLE = 1209,
  IDC_NW_FIRST_SEPARATOR = 1151,
};

enum : UINT {
  IDC_NF_SYMBOL = 1210,
  IDC_NF_LIST_NAME = 1122,
  IDC_NF_CHOOSE_LIST = 1102,
  IDC_NF_PROVIDERS = 1240,
  IDC_NF_PROVIDER = 1208,
  IDC_NF_CATEGORIES = 1241,
  IDC_NF_CATEGORY = 1209,
};

CNewsModeData& NwDataOf(CModePropertyPage* pPage) {
  auto* sheet = DYNAMIC_DOWNCAST(CNewsModeSheet, pPage->GetParentWnd());
  static CNewsModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

}  // namespace

// ---- CNewsDisplayPage ----

CNewsDisplayPage::CNewsDisplayPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 240, 110, "顯示");
}

CNewsModeData& CNewsDisplayPage::Data() { return NwDataOf(this); }

BOOL CNewsDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_radType1.Create("標題", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 8, 80, 20), this, IDC_NW_TYPE_1);
  m_radType2.Create("標題與內文", radio, Dlu(84, 8, 160, 20), this, IDC_NW_TYPE_2);
  m_radType3.Create("跑馬燈", radio, Dlu(8, 24, 80, 36), this, IDC_NW_TYPE_3);
  m_cboSpeed.Create(combo | WS_GROUP, Dlu(84, 24, 160, 90), this, IDC_NW_SPEED);
  m_seps[0].Create("", kChild, Dlu(8, 42, 232, 44), this, IDC_NW_FIRST_SEPARATOR);
  m_labels[0].Create("字型", kChild, Dlu(8, 52, 40, 62), this);
  m_cboSize.Create(combo, Dlu(42, 50, 90, 130), this, IDC_NW_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(94, 50, 200, 130), this, IDC_NW_TEXT_FACE);
  m_seps[1].Create("", kChild, Dlu(8, 68, 232, 70), this, IDC_NW_FIRST_SEPARATOR + 1);
  m_chkTitle.Create("顯示標題", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, Dlu(8, 76, 90, 88), this,
                    IDC_NW_TITLE);
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  LoadFromModeData();
  return TRUE;
}

void CNewsDisplayPage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 2; ++i) DrawSeparator(&dc, this, IDC_NW_FIRST_SEPARATOR + i);
}

void CNewsDisplayPage::UpdateSpeed() {
  if (IsButtonChecked(m_radType3))
    m_cboSpeed.EnableWindow(TRUE);
  else if (IsButtonChecked(m_radType1) || IsButtonChecked(m_radType2))
    m_cboSpeed.EnableWindow(FALSE);
}

void CNewsDisplayPage::LoadFromModeData() {
  CNewsModeData& data = Data();
  m_cboTextFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) m_cboTextFace.AddString(face.c_str());
  for (CButton* radio : {&m_radType1, &m_radType2, &m_radType3}) SetButtonCheck(*radio, FALSE);
  const int type = data.GetDisplayMode();
  if (type == 1) SetButtonCheck(m_radType1, TRUE);
  if (type == 2) SetButtonCheck(m_radType2, TRUE);
  if (type == 3) SetButtonCheck(m_radType3, TRUE);
  m_cboSpeed.ResetContent();
  for (UINT i = 0; i < 3; ++i)
    m_cboSpeed.AddString(win::LoadStringText(kNwFirstSpeedText + i).c_str());
  const int speed = data.GetSpeed();
  m_cboSpeed.SetCurSel(speed == 1 ? 0 : speed == 3 ? 2 : 1);
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  const std::string face = data.GetTextFontFace();
  int index = face.empty() ? -1 : m_cboTextFace.FindStringExact(-1, face.c_str());
  if (index < 0)
    index = m_cboTextFace.FindStringExact(-1, win::LoadStringText(IDS_DEFAULT_TEXT_FACE).c_str());
  m_cboTextFace.SetCurSel(index);
  SetButtonCheck(m_chkTitle, data.GetShowTitle());
  UpdateSpeed();
}

BOOL CNewsDisplayPage::SaveToModeData() {
  CNewsModeData& data = Data();
  if (IsButtonChecked(m_radType1)) {
    data.SetDisplayMode(1);
    data.SetShowDetailWnd(0);
  } else if (IsButtonChecked(m_radType2)) {
    data.SetDisplayMode(2);
    data.SetShowDetailWnd(1);
  } else if (IsButtonChecked(m_radType3)) {
    data.SetDisplayMode(3);
    data.SetShowDetailWnd(0);
  }
  const int sel = m_cboSpeed.GetCurSel();
  data.SetSpeed(sel == 0 ? 1 : sel == 1 ? 2 : 3);
  data.SetFontSize(m_cboSize.GetSelSize());
  std::string face;
  if (m_cboTextFace.GetCurSel() >= 0) m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
  data.SetTextFontFace(face);
  data.SetShowTitle(IsButtonChecked(m_chkTitle) ? 1 : 0);
  return TRUE;
}

BOOL CNewsDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id >= IDC_NW_TYPE_3 && id <= IDC_NW_TYPE_2) {
    UpdateSpeed();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CNewsFilterPage ----

CNewsFilterPage::CNewsFilterPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 240, 200, "過濾");
}

CNewsModeData& CNewsFilterPage::Data() { return NwDataOf(this); }

BOOL CNewsFilterPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  m_chkSymbol.Create("依清單", check, Dlu(8, 8, 60, 20), this, IDC_NF_SYMBOL);
  m_edtList.Create(kChild | WS_BORDER | ES_READONLY, Dlu(64, 8, 180, 20), this, IDC_NF_LIST_NAME);
  m_btnList.Create("...", kChild | WS_TABSTOP, Dlu(184, 8, 212, 20), this, IDC_NF_CHOOSE_LIST);
  m_chkProvider.Create("依來源", check, Dlu(8, 26, 110, 38), this, IDC_NF_PROVIDER);
  m_treeProviders.Create(kChild | WS_BORDER | WS_TABSTOP, Dlu(8, 40, 116, 192), this,
                         IDC_NF_PROVIDERS);
  m_chkCategory.Create("依類別", check, Dlu(124, 26, 232, 38), this, IDC_NF_CATEGORY);
  m_treeCategories.Create(kChild | WS_BORDER | WS_TABSTOP, Dlu(124, 40, 232, 192), this,
                          IDC_NF_CATEGORIES);
  if (CFont* font = GetFont()) {
    m_treeProviders.SetFont(font);
    m_treeCategories.SetFont(font);
  }
  LoadFromModeData();
  return TRUE;
}

std::string CNewsFilterPage::ListNameOf(const CListID& list) {
  std::string name;
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  const int type = list.GetType();
  if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE) {
    if (mgr) mgr->GetQOSymbolListName(list.GetID(), type, name);
  } else if (type == LIST_TYPE_GROUP) {
    if (mgr) mgr->GetGroupName(1, list.GetID(), name, 0);
  } else if (type != LIST_TYPE_DEFAULT) {
    const std::string text = list.GetText();
    name = text.size() > 2 ? text.substr(2) : std::string();
  } else {
    name = DefaultSymbolListName(mgr);
  }
  return name;
}

void CNewsFilterPage::LoadProviders() {
  news_trees::CopyProviders(m_directory, m_providers);
  news_trees::FillProviderTree(m_treeProviders, m_providers, Data().GetProviders());
}

void CNewsFilterPage::LoadCategories() {
  news_trees::CopyCategories(m_directory, m_categories);
  news_trees::FillCategoryTree(m_treeCategories, m_categories, Data().GetCategories(),
                               news_trees::PartlyRule::AnyUnchecked);
}

void CNewsFilterPage::LoadFromModeData() {
  CNewsModeData& data = Data();
  SetButtonCheck(m_chkSymbol, data.GetFilterSymbol());
  m_list = data.GetList();
  m_edtList.SetWindowText(ListNameOf(m_list).c_str());
  FillNewsDirectory(&m_directory);
  SetButtonCheck(m_chkProvider, data.GetFilterProvider());
  LoadProviders();
  SetButtonCheck(m_chkCategory, data.GetFilterCat());
  LoadCategories();
  m_treeProviders.Invalidate(FALSE);
  m_treeCategories.Invalidate(FALSE);
}

void CNewsFilterPage::ChooseList() {
  IStockMgrService* service = pane::shared::Service();
  CQOSymbolListMgr* mgr = pane::shared::ListMgr();
  if (!service || !mgr) return;
  int type = m_list.GetType();
  std::string id = m_list.GetID();
  if (!mgr->DoSelectUI(service->GetSymbolTableMgr(), this, &type, &id, 0, FALSE)) return;
  m_list.SetData(type, id, 1);
  m_edtList.SetWindowText(ListNameOf(m_list).c_str());
  SetButtonCheck(m_chkSymbol, TRUE);
}

BOOL CNewsFilterPage::SaveToModeData() {
  const BOOL providersValid = !IsButtonChecked(m_chkProvider) || m_treeProviders.AnyRootChecked();
  const BOOL categoriesValid = !IsButtonChecked(m_chkCategory) || m_treeCategories.AnyRootChecked();
  if (!providersValid || !categoriesValid) {
    ShowMessageBoxId(this, providersValid ? kNwNoCategory : kNwNoProvider, 0);
    if (auto* sheet = DYNAMIC_DOWNCAST(CPropertySheet, GetParentWnd()))
      sheet->SetActivePage(kNwFilterPage);
    return FALSE;
  }
  CNewsModeData& data = Data();
  data.SetFilterSymbol(IsButtonChecked(m_chkSymbol) ? 1 : 0);
  CListID list = m_list;
  data.SetListID(&list);
  data.SetFilterProvider(IsButtonChecked(m_chkProvider) ? 1 : 0);
  data.SetProviders(news_trees::CheckedProviderIds(m_treeProviders));
  data.SetFilterCat(IsButtonChecked(m_chkCategory) ? 1 : 0);
  data.SetCategories(news_trees::CheckedCategoryCodes(m_treeCategories, true));
  return TRUE;
}

void CNewsFilterPage::ReleaseRecords() {
  m_treeProviders.DeleteAllItems();
  m_treeCategories.DeleteAllItems();
  m_providers.clear();
  m_categories.clear();
}

BOOL CNewsFilterPage::OnApply() {
  if (!SaveToModeData()) return FALSE;
  ReleaseRecords();
  return TRUE;
}

void CNewsFilterPage::OnCancel() {
  ReleaseRecords();
  CModePropertyPage::OnCancel();
}

LRESULT CNewsFilterPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The trees tell of each change with this number; a mouse press never carries their ids.
  if (message == CCheckTreeCtrl::kCheckChangedMessage &&
      (wParam == IDC_NF_PROVIDERS || wParam == IDC_NF_CATEGORIES)) {
    if (lParam == 0 || lParam == 1)
      SetButtonCheck(wParam == IDC_NF_PROVIDERS ? m_chkProvider : m_chkCategory, lParam == 1);
    return 0;
  }
  return CModePropertyPage::WindowProc(message, wParam, lParam);
}

BOOL CNewsFilterPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_NF_PROVIDER) {
      if (!IsButtonChecked(m_chkProvider)) m_treeProviders.SetAllChecks(0);
      return TRUE;
    }
    if (id == IDC_NF_CATEGORY) {
      if (!IsButtonChecked(m_chkCategory)) m_treeCategories.SetAllChecks(0);
      return TRUE;
    }
    if (id == IDC_NF_CHOOSE_LIST) {
      ChooseList();
      return TRUE;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CNewsModeSheet ----

CNewsModeSheet::CNewsModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CNewsModeData::kModeId) {
  AddPage(&m_display);
  AddPage(&m_filter);
}

BOOL CNewsModeSheet::OnInitDialog() {
  CModePropertySheet::OnInitDialog();
  static const char* const kCaptions[2] = {"(&G)", "(&R)"};
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i)
    m_btnJumps[i].Create(kCaptions[i], WS_CHILD | WS_VISIBLE, none, this,
                         kFirstJumpId + static_cast<UINT>(i));
  return TRUE;
}

BOOL CNewsModeSheet::RestoreDefaults() {
  return RestoreDefaultsInto(m_data, &dock_sheet::CopyFontAndOwnFields);
}

BOOL CNewsModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, &dock_sheet::CopyFontAndOwnFields);
}
