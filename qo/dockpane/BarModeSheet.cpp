#include "qo/dockpane/BarModeSheet.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/dockpane/DockSheetCopy.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModePageControls.h"
#include "qo/pane/PaneShared.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CBarModeSheet, CModePropertySheet)

namespace {

using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::IDS_MOVE_DOWN;
using pane::shared::IDS_MOVE_UP;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;

constexpr int kBmUpImage = 3;
constexpr int kBmDownImage = 4;
constexpr UINT kBmNothingChosen = 43502;
constexpr UINT kBmNothingShown = 43503;

enum : UINT {
  IDC_BM_GROUP = 1290,
  IDC_BM_AVAILABLE = 1240,
  IDC_BM_CHOSEN = 1241,
  IDC_BM_ADD = 1101,
  IDC_BM_REMOVE = 1102,
  IDC_BM_UP = 1103,
  IDC_BM_DOWN = 1104,
  IDC_BM_TITLE = 1209,
  IDC_BM_FONT_SIZE = 1291,
  IDC_BM_TEXT_FACE = 1292,
  IDC_BM_DIGIT_FACE = 1294,
  IDC_BM_SEPARATOR = 1151,
};

std::string BmText(const CListBox& box, int nIndex) {
  std::string text;
  box.GetText(nIndex, text);
  return text;
}

}  // namespace

std::string bar_sheet::ItemText(int nCode) {
  for (const BarItemGroup& group : BarItemGroupTable)
    if (nCode >= group.nFirst && nCode < group.nEnd)
      return win::LoadStringText(group.nFirstText + static_cast<UINT>(nCode - group.nFirst));
  return std::string();
}

// ---- CBarModePage ----

CBarModePage::CBarModePage()
    : CModePropertyPage(kTemplateId),
      m_checkList({this, &m_lstAvail, &m_lstChosen, &m_btnAdd, &m_btnRemove, &m_btnUp, &m_btnDown},
                  {/*bPrefixMatch=*/true, /*bFocusFollows=*/true}) {
  SetTemplate(kPageStyle, 260, 200, "指數列");
  m_checkList.SetActions({[this] { Add(); }, [this] { Remove(); }, [this](int d) { Move(d); },
                          [this] { OnAvailableChanged(); },
                          [this] { UpdateMoveButtons(m_lstChosen.GetCurSel()); }});
}

CBarModeData& CBarModePage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CBarModeSheet, GetParentWnd());
  static CBarModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CBarModePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD list = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  m_labels[0].Create("市場", kChild, Dlu(8, 8, 40, 18), this);
  m_cboGroup.Create(combo, Dlu(42, 6, 120, 120), this, IDC_BM_GROUP);
  m_lstAvail.Create(list, Dlu(8, 24, 104, 140), this, IDC_BM_AVAILABLE);
  m_btnAdd.Create("->", kChild | WS_TABSTOP, Dlu(110, 60, 140, 74), this, IDC_BM_ADD);
  m_btnRemove.Create("<-", kChild | WS_TABSTOP, Dlu(110, 80, 140, 94), this, IDC_BM_REMOVE);
  m_lstChosen.Create(list, Dlu(146, 24, 230, 140), this, IDC_BM_CHOSEN);
  m_btnUp.Create("", kChild, Dlu(234, 60, 252, 74), this, IDC_BM_UP);
  m_btnDown.Create("", kChild, Dlu(234, 80, 252, 94), this, IDC_BM_DOWN);
  m_sep.Create("", kChild, Dlu(8, 146, 252, 148), this, IDC_BM_SEPARATOR);
  m_chkTitle.Create("顯示標題", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, Dlu(8, 154, 80, 166), this,
                    IDC_BM_TITLE);
  m_labels[1].Create("字型", kChild, Dlu(8, 174, 40, 184), this);
  m_cboSize.Create(combo, Dlu(42, 172, 90, 260), this, IDC_BM_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(94, 172, 172, 260), this, IDC_BM_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(176, 172, 252, 260), this, IDC_BM_DIGIT_FACE);
  m_sep.ShowWindow(SW_HIDE);
  if (m_toolTip.Create(this)) {
    ToolTipAddWindowTool(&m_toolTip, &m_btnUp, win::LoadStringText(IDS_MOVE_UP));
    ToolTipAddWindowTool(&m_toolTip, &m_btnDown, win::LoadStringText(IDS_MOVE_DOWN));
  }
  m_btnUp.SetBitmap(kIconBitmap, 16, 16, kBmUpImage, kIconMask);
  m_btnDown.SetBitmap(kIconBitmap, 16, 16, kBmDownImage, kIconMask);
  LoadFromModeData();
  return TRUE;
}

void CBarModePage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(&dc, this, IDC_BM_SEPARATOR);
}

void CBarModePage::FillAvailable(int nRow) {
  m_lstAvail.ResetContent();
  if (nRow < 0 || nRow >= bar_sheet::kGroupCount) return;
  const bar_sheet::BarItemGroup& group = bar_sheet::BarItemGroupTable[nRow];
  for (int code = group.nFirst; code < group.nEnd; ++code) {
    const int index = m_lstAvail.AddString(bar_sheet::ItemText(code).c_str());
    m_lstAvail.SetItemData(index, static_cast<DWORD_PTR>(code));
  }
}

BOOL CBarModePage::IsChosen(const std::string& text) const { return m_checkList.IsChosen(text); }

void CBarModePage::RemoveChosenFromAvailable() {
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    const int found = m_lstAvail.FindString(-1, BmText(m_lstChosen, i).c_str());
    if (found >= 0) m_lstAvail.DeleteString(static_cast<UINT>(found));
  }
  m_lstAvail.SetCurSel(0);
  if (m_lstChosen.GetCount() > 0 && m_lstChosen.GetCurSel() < 0) m_lstChosen.SetCurSel(0);
}

void CBarModePage::UpdateMoveButtons(int nSel) {
  ::UpdateMoveButtons(m_lstChosen, nSel, m_btnUp, m_btnDown, m_btnAdd, m_btnRemove);
}

void CBarModePage::UpdateAddRemove() {
  UpdateTransferButtons(m_lstAvail, m_lstChosen, m_btnAdd, m_btnRemove);
}

void CBarModePage::OnAvailableChanged() {
  const int sel = m_lstAvail.GetCurSel();
  if (sel >= 0 && IsChosen(BmText(m_lstAvail, sel))) {
    m_btnAdd.EnableWindow(FALSE);
    m_btnRemove.SetFocus();
  } else {
    m_btnAdd.EnableWindow(TRUE);
  }
}

void CBarModePage::LoadFromModeData() {
  CBarModeData& data = Data();
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
  m_cboGroup.ResetContent();
  for (int row = 0; row < bar_sheet::kGroupCount; ++row)
    m_cboGroup.AddString(
        win::LoadStringText(bar_sheet::kFirstGroupName + static_cast<UINT>(row)).c_str());
  m_cboGroup.SetCurSel(0);
  FillAvailable(0);

  m_barIDs = data.GetBarIDs();
  m_selected = data.GetSelectedBars();
  m_lstChosen.ResetContent();
  for (int code : m_barIDs) {
    const std::string text = bar_sheet::ItemText(code);
    if (text.empty()) continue;
    m_checkList.Append(text, static_cast<DWORD_PTR>(code),
                       std::find(m_selected.begin(), m_selected.end(), code) != m_selected.end());
  }
  m_lstChosen.SetCurSel(m_lstChosen.GetCount() - 1);
  UpdateMoveButtons(m_lstChosen.GetCurSel());

  m_chkTitle.SetCheck(data.GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFaceOrDefault(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  SelectFaceOrDefault(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);
  RemoveChosenFromAvailable();
  UpdateAddRemove();
}

void CBarModePage::OnGroupChosen() {
  FillAvailable(m_cboGroup.GetCurSel());
  RemoveChosenFromAvailable();
  UpdateAddRemove();
}

void CBarModePage::Add() {
  if (!m_checkList.Add()) return;
  UpdateMoveButtons(m_lstChosen.GetCurSel());
  const int next = m_lstAvail.GetCurSel();
  if (next >= 0 && IsChosen(BmText(m_lstAvail, next))) {
    m_btnRemove.SetFocus();
    m_btnAdd.EnableWindow(FALSE);
  } else {
    m_btnAdd.EnableWindow(TRUE);
  }
  UpdateAddRemove();
}

void CBarModePage::Remove() {
  std::string text;
  if (m_checkList.RemoveSelected(&text) < 0) return;
  UpdateMoveButtons(m_lstChosen.GetCurSel());
  const int row = m_cboGroup.GetCurSel();
  if (row >= 0 && row < bar_sheet::kGroupCount) {
    const bar_sheet::BarItemGroup& group = bar_sheet::BarItemGroupTable[row];
    bool inGroup = false;
    for (int code = group.nFirst; code < group.nEnd && !inGroup; ++code)
      inGroup = bar_sheet::ItemText(code) == text;
    if (inGroup) {
      FillAvailable(row);
      RemoveChosenFromAvailable();
    }
  }
  UpdateAddRemove();
}

void CBarModePage::Move(int nDelta) {
  const int moved = m_checkList.MoveSelected(nDelta);
  if (moved >= 0) UpdateMoveButtons(moved);
}

BOOL CBarModePage::SaveToModeData() {
  CBarModeData& data = Data();
  const int count = m_lstChosen.GetCount();
  if (count <= 0) {
    ShowMessageBoxId(this, kBmNothingChosen, 0);
    return FALSE;
  }
  m_checkList.Read(m_barIDs, m_selected, [](DWORD_PTR data) { return static_cast<int>(data); });
  data.SetBarIDs(m_barIDs);
  if (m_selected.empty()) {
    ShowMessageBoxId(this, kBmNothingShown, 0);
    return FALSE;
  }
  data.SetSelectedBars(m_selected);
  data.SetShowTitle(m_chkTitle.GetCheck() == BST_CHECKED ? 1 : 0);
  data.SetFontSize(m_cboSize.GetSelSize());
  std::string face;
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    data.SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    data.SetDigitFontFace(face);
  }
  return TRUE;
}

BOOL CBarModePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_checkList.OnCommand(wParam)) return TRUE;
  if (LOWORD(wParam) == IDC_BM_GROUP && HIWORD(wParam) == CBN_SELENDOK) {
    OnGroupChosen();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CBarModeSheet ----

CBarModeSheet::CBarModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CBarModeData::kModeId) {
  AddPage(&m_page);
}

BOOL CBarModeSheet::RestoreDefaults() {
  return RestoreDefaultsInto(m_data, &dock_sheet::CopyFontAndOwnFields);
}

BOOL CBarModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, &dock_sheet::CopyFontAndOwnFields);
}
