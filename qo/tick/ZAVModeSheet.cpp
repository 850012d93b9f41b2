/*
 * Builds the controls of two settings pages by hand and moves values between them and one
 * ZAVModeData that the sheet owns. Both pages reach that object through GetWorkingData, so a UI
 * type picked on the general page decides which column lists the field page shows when it is next
 * activated. The general page stores most choices in its OnCommand as they happen and leaves the
 * two font faces to SaveToModeData. The field page works on list boxes and copies them back with
 * WriteLists when a column is added or removed, when the page is left and when it is saved. On
 * both pages the controls must exist before LoadFromModeData runs.
 */
#include "qo/tick/ZAVModeSheet.h"

#include <algorithm>
#include <cstdlib>

#include "qo/base/AppWnd.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using pane::shared::IDC_ADD;
using pane::shared::IDC_AVAILABLE;
using pane::shared::IDC_CHOSEN;
using pane::shared::IDC_DOWN;
using pane::shared::IDC_REMOVE;
using pane::shared::IDC_UP;
using pane::shared::IDS_DEFAULT_DIGIT_FACE;
using pane::shared::IDS_DEFAULT_TEXT_FACE;
using pane::shared::IDS_MOVE_DOWN;
using pane::shared::IDS_MOVE_UP;
using pane::shared::kChild;
using pane::shared::kIconBitmap;
using pane::shared::kIconMask;
using pane::shared::kPageStyle;
using pane::shared::ListMgr;

constexpr int kZAVModeId = 5;

// General page.
enum : UINT {
  IDC_LOCK = 1208,
  IDC_TITLE = 1209,
  IDC_HEADER = 1210,
  IDC_UPDOWN = 1211,
  IDC_FILTER = 1212,
  IDC_TYPE2 = 1178,
  IDC_TYPE1 = 1179,
  IDC_SORT_TIME = 1180,
  IDC_SORT_SYMBOL = 1181,
  IDC_GENERAL_TEXT_FACE = 1290,
  IDC_MARQUEE = 1291,
  IDC_SIZE = 1292,
  IDC_COLUMN = 1293,
  IDC_GENERAL_DIGIT_FACE = 1294,
  IDC_UITYPE = 1295,
  IDC_LIST_NAME1 = 1121,
  IDC_LIST_NAME2 = 1122,
  IDC_LIST_BUTTON1 = 1101,
  IDC_LIST_BUTTON2 = 1102,
  IDC_LABEL_COLUMN = 1151,
  IDC_LABEL_MARQUEE = 1152,
  IDC_LABEL_LIST = 1153,
  IDC_GENERAL_SEPARATOR1 = 1156,
  IDC_GENERAL_SEPARATOR2 = 1157,
};

// Field page (and the column chooser's controls, PaneDetail.h).
enum : UINT {
  // 1208, 1209 and 1290 are also control numbers on the general page. That works because each page
  // is a window of its own and GetDlgItem searches the children of one parent.
  IDC_SHOW_ID = 1208,
  IDC_SHOW_NAME = 1209,
  IDC_NAME_FIELD = 1290,
};

enum : UINT {
  IDS_NEED_ID_OR_NAME = 43521,
  IDS_DEFAULT_LIST = 44001,
  IDS_MARQUEE_FIRST = 44002,
  IDS_ALL_SYMBOLS = 46003,
  IDS_FIELD_BASE = 42002,
  IDS_NAME_PLAIN = 42003,
  IDS_NAME_FIRST_KIND = 42014,
  // A base that is itself no field title: FieldName subtracts the negative field number, so field
  // -1 reads 63856. The text at 63855 belongs to UI type 1.
  IDS_EXTRA_BASE = 63855,
  IDS_UITYPE_ALERT = 63855,
};

// Controls hidden for UI type 1 and shown for type 0, and the other way round.
constexpr UINT kTypeZeroControls[] = {IDC_LABEL_COLUMN, IDC_LABEL_MARQUEE, IDC_LABEL_LIST,
                                      IDC_LIST_BUTTON1, IDC_COLUMN,        IDC_MARQUEE,
                                      IDC_HEADER,       IDC_UPDOWN,        IDC_LOCK,
                                      IDC_TYPE2,        IDC_TYPE1,         IDC_LIST_NAME1};
// Controls named in neither table, such as the title switch, the size box and the face boxes, stay
// visible for both UI types. A new control for one type must be added to its table, or it will
// show through the other type's layout.
constexpr UINT kTypeOneControls[] = {IDC_SORT_TIME, IDC_SORT_SYMBOL, IDC_FILTER, IDC_LIST_NAME2,
                                     IDC_LIST_BUTTON2};

void Show(CWnd* pParent, UINT nID, BOOL bShow) {
  if (CWnd* pItem = pParent->GetDlgItem(static_cast<int>(nID)))
    pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Text that is not a number gives 0, as atoi does, so a damaged entry becomes field 0 and raises
// no error.
int FieldNumber(const std::string& text) { return std::atoi(text.c_str()); }

// Extra fields -k travel in the list boxes as item data 11 + k.
DWORD_PTR FieldToItemData(int nField) {
  // Field -1 becomes 12 and field -9 becomes 20. Regular codes end at 11, so the two ranges cannot
  // meet and the stored value is not negative.
  return static_cast<DWORD_PTR>(nField < 0 ? 11 - nField : nField);
}

int ItemDataToField(DWORD_PTR data) {
  const int value = static_cast<int>(data);
  // Exact inverse of FieldToItemData: 12 gives -1, 20 gives -9, and 11 or less comes back
  // unchanged. Both functions have to change together.
  return value > 11 ? 11 - value : value;
}

// Compares numbers and not text, so "7" and "07" count as the same field.
bool ContainsField(const std::vector<std::string>& fields, int nField) {
  return std::any_of(fields.begin(), fields.end(),
                     [&](const std::string& f) { return FieldNumber(f) == nField; });
}

}  // namespace

// ---- ZAVGeneralPage ----

ZAVGeneralPage::ZAVGeneralPage(ZAVModeSheet* pSheet)
    : CModePropertyPage(kTemplateId), m_pSheet(pSheet) {
  SetTemplate(kPageStyle, 250, 160, "一般");
}

ZAVModeData& ZAVGeneralPage::Data() { return m_pSheet->GetWorkingData(); }

BOOL ZAVGeneralPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_cboUIType.Create(combo, Dlu(8, 6, 120, 80), this, IDC_UITYPE);
  // The two radio pairs share the same two rectangles, and ShowControlGroups shows one pair at a
  // time. WS_GROUP on the first button of a pair starts a new group, so that choosing a sort order
  // does not clear the view type.
  m_radType1.Create("逐筆", kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, Dlu(8, 24, 60, 36),
                    this, IDC_TYPE1);
  m_radType2.Create("跑馬燈", kChild | BS_AUTORADIOBUTTON, Dlu(64, 24, 120, 36), this, IDC_TYPE2);
  m_radSortTime.Create("依時間", kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
                       Dlu(8, 24, 60, 36), this, IDC_SORT_TIME);
  m_radSortSymbol.Create("依商品", kChild | BS_AUTORADIOBUTTON, Dlu(64, 24, 120, 36), this,
                         IDC_SORT_SYMBOL);
  m_lblColumn.Create("欄數", kChild, Dlu(130, 24, 160, 36), this, IDC_LABEL_COLUMN);
  m_cboColumn.Create(combo | WS_GROUP, Dlu(162, 22, 200, 90), this, IDC_COLUMN);
  m_lblMarquee.Create("樣式", kChild, Dlu(130, 40, 160, 52), this, IDC_LABEL_MARQUEE);
  m_cboMarquee.Create(combo, Dlu(162, 38, 242, 100), this, IDC_MARQUEE);
  m_sep1.Create("", kChild, Dlu(8, 56, 242, 57), this, IDC_GENERAL_SEPARATOR1);
  m_chkHeader.Create("顯示表頭", check | WS_GROUP, Dlu(8, 62, 80, 74), this, IDC_HEADER);
  m_chkUpDown.Create("漲跌符號", check, Dlu(84, 62, 160, 74), this, IDC_UPDOWN);
  m_chkTitle.Create("顯示標題", check, Dlu(164, 62, 242, 74), this, IDC_TITLE);
  m_chkLock.Create("鎖定清單", check, Dlu(8, 78, 80, 90), this, IDC_LOCK);
  m_chkFilter.Create("過濾商品", check, Dlu(84, 78, 160, 90), this, IDC_FILTER);
  m_lblList.Create("清單", kChild, Dlu(8, 96, 40, 108), this, IDC_LABEL_LIST);
  // Both name boxes and both list buttons also share their places. Each belongs to one UI type,
  // and ShowListName keeps the two boxes' text equal.
  m_edtList1.Create(kChild | WS_BORDER | ES_READONLY, Dlu(42, 94, 190, 106), this, IDC_LIST_NAME1);
  m_edtList2.Create(kChild | WS_BORDER | ES_READONLY, Dlu(42, 94, 190, 106), this, IDC_LIST_NAME2);
  m_btnList1.Create("...", kChild | WS_TABSTOP, Dlu(194, 94, 242, 106), this, IDC_LIST_BUTTON1);
  m_btnList2.Create("...", kChild | WS_TABSTOP, Dlu(194, 94, 242, 106), this, IDC_LIST_BUTTON2);
  m_sep2.Create("", kChild, Dlu(8, 112, 242, 113), this, IDC_GENERAL_SEPARATOR2);
  m_cboSize.Create(combo, Dlu(8, 118, 60, 200), this, IDC_SIZE);
  m_cboTextFace.Create(combo, Dlu(64, 118, 150, 200), this, IDC_GENERAL_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(156, 118, 242, 200), this, IDC_GENERAL_DIGIT_FACE);
  // The separator statics stay hidden because OnPaint draws the lines itself, through
  // DrawSeparator and these two ids.
  m_sep1.ShowWindow(SW_HIDE);
  m_sep2.ShowWindow(SW_HIDE);
  // Comes last, since it fills and selects in controls that must already have windows.
  LoadFromModeData();
  return TRUE;
}

void ZAVGeneralPage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(&dc, this, IDC_GENERAL_SEPARATOR1);
  DrawSeparator(&dc, this, IDC_GENERAL_SEPARATOR2);
}

// Selects a face in a box that the caller has already filled. An empty face means the default, and
// a face that is not installed falls back to the default too. If the default is missing as well,
// the index is -1 and the box is left without a selection, which SaveToModeData takes as "keep the
// stored face".
void ZAVGeneralPage::FillFaces(CComboBox& box, const std::string& face, UINT nDefaultFaceId) {
  const std::string wanted = face.empty() ? win::LoadStringText(nDefaultFaceId) : face;
  int index = box.FindStringExact(-1, wanted.c_str());
  if (index < 0) index = box.FindStringExact(-1, win::LoadStringText(nDefaultFaceId).c_str());
  box.SetCurSel(index);
}

// Copies the settings into the controls. It can run again on a live page, because the boxes filled
// with AddString are emptied first. SetCheck and SetCurSel send no click or selection notice, so
// loading does not run the handlers in OnCommand and write the values back.
void ZAVGeneralPage::LoadFromModeData() {
  ZAVModeData& data = Data();
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }

  m_edtList1.EnableWindow(FALSE);
  m_edtList2.EnableWindow(FALSE);
  if (CListID* pList = data.GetListID(TRUE)) ShowListName(pList->GetType(), pList->GetID());

  m_cboColumn.ResetContent();
  for (int i = 1; i <= 5; ++i) m_cboColumn.AddString(std::to_string(i).c_str());
  const int column = data.GetColumn();
  // The box lists 1 to 5, so column 3 is index 2. A stored value outside that range clears the
  // selection and does not pick a wrong number.
  m_cboColumn.SetCurSel(column >= 1 && column <= 5 ? column - 1 : -1);

  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  FillFaces(m_cboTextFace, data.GetTextFontFace(), IDS_DEFAULT_TEXT_FACE);
  FillFaces(m_cboDigitFace, data.GetDigitFontFace(), IDS_DEFAULT_DIGIT_FACE);

  m_chkTitle.SetCheck(data.GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
  m_chkLock.SetCheck(data.GetLockSymbol() ? BST_CHECKED : BST_UNCHECKED);

  m_cboMarquee.ResetContent();
  for (UINT i = 0; i < 3; ++i)
    m_cboMarquee.AddString(win::LoadStringText(IDS_MARQUEE_FIRST + i).c_str());
  // The setting holds three times the box index: 0, 3 or 6. Integer division brings it back, and
  // OnCommand multiplies by 3 when storing.
  m_cboMarquee.SetCurSel(data.GetMarqueeData() / 3);

  const int type = data.GetType();
  m_radType1.SetCheck(type == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_radType2.SetCheck(type == 2 ? BST_CHECKED : BST_UNCHECKED);
  EnableByType(type);

  m_chkHeader.SetCheck(data.GetShowHeader() ? BST_CHECKED : BST_UNCHECKED);
  m_chkUpDown.SetCheck(data.GetShowUpDownSymbol() ? BST_CHECKED : BST_UNCHECKED);

  m_cboUIType.ResetContent();
  // A type that is invalid or unavailable is left out, so a box index need not equal a UI type.
  // The type therefore travels as item data, and OnCommand reads it from there.
  for (int ui = 0; ui <= 1; ++ui) {
    if (!ZAVModeData::IsValidUIType(ui)) continue;
    if (ui == 1 && !ZAVModeData::IsUIType1Available()) continue;
    // Type 0 reads text 63854 and type 1 reads 63855.
    const int index = m_cboUIType.AddString(win::LoadStringText(IDS_UITYPE_ALERT - 1 + ui).c_str());
    m_cboUIType.SetItemData(index, static_cast<DWORD_PTR>(ui));
  }
  // Index 0 stays selected when the stored type is not among the entries. The visible control
  // group follows the stored type, not the box.
  int selected = 0;
  for (int i = 0; i < m_cboUIType.GetCount(); ++i) {
    if (static_cast<int>(m_cboUIType.GetItemData(i)) == data.GetUIType()) selected = i;
  }
  m_cboUIType.SetCurSel(selected);
  ShowControlGroups(data.GetUIType());

  // A sort field of 0 means by time; a nonzero value means by symbol.
  m_radSortTime.SetCheck(data.GetSortField() ? BST_UNCHECKED : BST_CHECKED);
  m_radSortSymbol.SetCheck(data.GetSortField() ? BST_CHECKED : BST_UNCHECKED);
  m_chkFilter.SetCheck(data.GetFilterProd() ? BST_CHECKED : BST_UNCHECKED);
}

// A box without a selection is skipped, so its stored face survives. Nothing here can fail, and
// the result is TRUE in each case.
BOOL ZAVGeneralPage::SaveToModeData() {
  std::string face;
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    Data().SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    Data().SetDigitFontFace(face);
  }
  return TRUE;
}

// Type 1 enables the header, up/down and column controls, and type 2 the marquee style. Another
// value leaves the controls as they were.
void ZAVGeneralPage::EnableByType(int nType) {
  const BOOL list = nType == 1;
  const BOOL ticker = nType == 2;
  if (!list && !ticker) return;
  m_chkHeader.EnableWindow(list);
  m_chkUpDown.EnableWindow(list);
  m_cboColumn.EnableWindow(list);
  m_cboMarquee.EnableWindow(ticker);
}

// Treats a nonzero UI type as the alert kind. One table is hidden as the other is shown, so
// controls that share a rectangle never appear together.
void ZAVGeneralPage::ShowControlGroups(int nUIType) {
  const BOOL alert = nUIType != 0;
  for (UINT id : kTypeZeroControls) Show(this, id, !alert);
  for (UINT id : kTypeOneControls) Show(this, id, alert);
}

// Finds the display name by list type. The all-symbols list needs no manager, so it is answered
// before the manager is asked for. Known types go to the matching lookup and return its result;
// types left over end at the default list's text.
BOOL ZAVGeneralPage::GetListName(int nType, const std::string& id, std::string& name) {
  if (nType == LIST_TYPE_ALL) {
    name = win::LoadStringText(IDS_ALL_SYMBOLS);
    return TRUE;
  }
  CQOSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return FALSE;
  switch (nType) {
    case LIST_TYPE_USER:
    case LIST_TYPE_TRADE:
      return pMgr->GetQOSymbolListName(id, nType, name);
    case LIST_TYPE_GROUP:
      return pMgr->GetGroupName(1, id, name, 0);
    case LIST_TYPE_SPECIAL:
      return pMgr->GetGroupName(3, id, name, 0);
    default:
      break;
  }
  // From 103 upwards the list type itself is passed as the group kind, where the cases above pass
  // 1 or 3.
  if (nType >= 103) return pMgr->GetGroupName(nType, id, name, 0);
  name = win::LoadStringText(IDS_DEFAULT_LIST);
  const int index = pMgr->GetDefaultListIdx();
  QOSymbolListInfo info{};
  // A negative index means there is no default list. The plain default text is then returned
  // without a name in brackets, and the result is still TRUE.
  if (index >= 0 && pMgr->GetQOSymbolListInfo(index, &info, LIST_TYPE_USER)) {
    std::string defaultName;
    if (pMgr->GetQOSymbolListName(info.szID, LIST_TYPE_USER, defaultName))
      name += "(" + defaultName + ")";
  }
  return TRUE;
}

// When the lookup fails, both boxes keep their previous text. Both are written because the user
// may switch the UI type later, which shows the other box.
void ZAVGeneralPage::ShowListName(int nType, const std::string& id) {
  std::string name;
  if (!GetListName(nType, id, name)) return;
  m_edtList1.SetWindowText(name.c_str());
  m_edtList2.SetWindowText(name.c_str());
}

void ZAVGeneralPage::ChooseList() {
  CQOSymbolListMgr* pMgr = ListMgr();
  if (!pMgr) return;
  CListID* pList = Data().GetListID(FALSE);
  // type and id are passed by address: they carry the current list into the chooser and the picked
  // list out of it. Without a current list the chooser starts at the user type with an empty id. A
  // zero result leaves the settings and the name boxes untouched.
  int type = pList ? pList->GetType() : LIST_TYPE_USER;
  std::string id = pList ? pList->GetID() : std::string();
  if (!pMgr->DoSelectUI(pMgr->GetSymbolTableMgr(), this, &type, &id, 0, 0)) return;
  ShowListName(type, id);
  CListID chosen;
  chosen.SetData(type, id, 1);
  chosen.SetNameAndList(pMgr);
  Data().SetListID(&chosen);
}

// Stores each handled change in the working data at once. The two face boxes have no case here
// because SaveToModeData reads them. What is not handled goes on to the base class.
BOOL ZAVGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  ZAVModeData& data = Data();
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_TYPE1:
      case IDC_TYPE2: {
        const int type = id == IDC_TYPE1 ? 1 : 2;
        data.SetType(type);
        EnableByType(type);
        return TRUE;
      }
      case IDC_HEADER:
        data.SetShowHeader(m_chkHeader.GetCheck() == BST_CHECKED);
        return TRUE;
      case IDC_UPDOWN:
        data.SetShowUpDownSymbol(m_chkUpDown.GetCheck() == BST_CHECKED);
        return TRUE;
      case IDC_TITLE:
        data.SetShowTitle(m_chkTitle.GetCheck() == BST_CHECKED);
        return TRUE;
      case IDC_LOCK:
        data.SetLockSymbol(m_chkLock.GetCheck() == BST_CHECKED);
        return TRUE;
      case IDC_FILTER:
        data.SetFilterProd(m_chkFilter.GetCheck() == BST_CHECKED);
        return TRUE;
      case IDC_SORT_TIME:
      case IDC_SORT_SYMBOL:
        // Matches the loading code: 0 for time, 1 for symbol.
        data.SetSortField(id == IDC_SORT_SYMBOL ? 1 : 0);
        return TRUE;
      case IDC_LIST_BUTTON1:
      case IDC_LIST_BUTTON2:
        ChooseList();
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_MARQUEE:
        // Index 2 is stored as 6, which LoadFromModeData divides by 3 again.
        if (m_cboMarquee.GetCurSel() >= 0) data.SetMarqueeData(m_cboMarquee.GetCurSel() * 3);
        return TRUE;
      case IDC_COLUMN:
        if (m_cboColumn.GetCurSel() >= 0) {
          std::string text;
          m_cboColumn.GetLBText(m_cboColumn.GetCurSel(), text);
          // Reads the number from the entry's text, so the stored value does not depend on where
          // the entry stands in the box.
          data.SetColumn(std::atoi(text.c_str()));
        }
        return TRUE;
      case IDC_UITYPE:
        if (m_cboUIType.GetCurSel() >= 0) {
          data.SetUIType(static_cast<int>(m_cboUIType.GetItemData(m_cboUIType.GetCurSel())));
          // The visible group has to follow at once. The field page needs no call from here, since
          // its OnSetActive rebuilds the lists for the new type.
          ShowControlGroups(data.GetUIType());
        }
        return TRUE;
      case IDC_SIZE:
        data.SetFontSize(m_cboSize.GetSelSize());
        return TRUE;
      default:
        break;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- ZAVFieldPage ----

ZAVFieldPage::ZAVFieldPage(ZAVModeSheet* pSheet)
    : CModePropertyPage(kTemplateId),
      m_pSheet(pSheet),
      m_checkList(
          {this, &m_lstAvail, &m_lstChosen, &m_btnAdd, &m_btnRemove, &m_btnUp, &m_btnDown}) {
  // m_checkList is declared after the controls in the class, so the addresses it received above
  // belong to constructed members. Their windows are created later, in OnInitDialog.
  SetTemplate(kPageStyle, 250, 160, "欄位");
  // The actions lead back into this page, which keeps the storing of settings here and out of the
  // shared list helper.
  m_checkList.SetActions({[this] { AddField(); }, [this] { RemoveField(); },
                          [this](int d) { MoveField(d); }, nullptr, [this] { UpdateButtons(); }});
}

ZAVModeData& ZAVFieldPage::Data() { return m_pSheet->GetWorkingData(); }

std::string ZAVFieldPage::FieldName(int nField) {
  // Field -1 reads text 63856, field -9 reads 63864 and field 5 reads 42007. Percent signs are
  // removed. BuildChosen finds entries by this text, so both boxes must take their names from
  // here.
  std::string name = nField < 0 ? win::LoadStringText(static_cast<UINT>(IDS_EXTRA_BASE - nField))
                                : win::LoadStringText(static_cast<UINT>(IDS_FIELD_BASE + nField));
  name.erase(std::remove(name.begin(), name.end(), '%'), name.end());
  return name;
}

bool ZAVFieldPage::IsAlertFields() const { return m_pSheet->GetWorkingData().GetUIType() != 0; }

// Returns a reference to one of two vectors, chosen by the UI type at the moment of the call.
// WriteLists assigns through it, so the result should not be kept across a change of UI type.
std::vector<std::string>& ZAVFieldPage::SelectCopy() {
  return IsAlertFields() ? m_alertSelectField : m_selectField;
}

std::vector<std::string>& ZAVFieldPage::CheckCopy() {
  return IsAlertFields() ? m_alertCheckField : m_checkField;
}

BOOL ZAVFieldPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  // A failure here ends the set-up before the lists and buttons are created.
  if (!m_toolTip.Create(this)) return FALSE;
  const DWORD list = kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  m_lstAvail.Create(list, Dlu(8, 8, 100, 120), this, IDC_AVAILABLE);
  m_btnAdd.Create("->", kChild | WS_TABSTOP, Dlu(106, 40, 136, 54), this, IDC_ADD);
  m_btnRemove.Create("<-", kChild | WS_TABSTOP, Dlu(106, 60, 136, 74), this, IDC_REMOVE);
  m_lstChosen.Create(list, Dlu(142, 8, 220, 120), this, IDC_CHOSEN);
  m_btnUp.Create("", kChild, Dlu(224, 40, 242, 54), this, IDC_UP);
  m_btnDown.Create("", kChild, Dlu(224, 60, 242, 74), this, IDC_DOWN);
  m_btnUp.SetBitmap(kIconBitmap, 16, 16, 3, kIconMask);
  m_btnDown.SetBitmap(kIconBitmap, 16, 16, 4, kIconMask);
  // The tips are attached after the buttons have been created, because a tool is identified by its
  // window.
  m_toolTip.AddTool(&m_btnUp, win::LoadStringText(IDS_MOVE_UP).c_str());
  m_toolTip.AddTool(&m_btnDown, win::LoadStringText(IDS_MOVE_DOWN).c_str());
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  m_chkSymbolID.Create("顯示代碼", check, Dlu(8, 128, 80, 140), this, IDC_SHOW_ID);
  m_chkName.Create("顯示名稱", check, Dlu(84, 128, 156, 140), this, IDC_SHOW_NAME);
  m_cboNameField.Create(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                        Dlu(160, 126, 242, 200), this, IDC_NAME_FIELD);
  LoadFromModeData();
  return TRUE;
}

void ZAVFieldPage::LoadFromModeData() {
  ZAVModeData& data = Data();
  m_chkSymbolID.SetCheck(data.GetShowSymbolIDField() ? BST_CHECKED : BST_UNCHECKED);
  m_chkName.SetCheck(data.GetShowSymbolnNameField() ? BST_CHECKED : BST_UNCHECKED);
  m_cboNameField.ResetContent();
  for (int item = 0; item <= 4; ++item) {
    const UINT text =
        item == 0 ? IDS_NAME_PLAIN : IDS_NAME_FIRST_KIND + static_cast<UINT>(item - 1);
    const int index = m_cboNameField.AddString(win::LoadStringText(text).c_str());
    m_cboNameField.SetItemData(index, static_cast<DWORD_PTR>(item));
  }
  // A stored value that matches no item leaves the box without a selection, and SaveToModeData
  // then keeps that value.
  int selected = -1;
  for (int i = 0; i < m_cboNameField.GetCount(); ++i) {
    if (static_cast<int>(m_cboNameField.GetItemData(i)) == data.GetNameField()) selected = i;
  }
  m_cboNameField.SetCurSel(selected);
  m_cboNameField.EnableWindow(m_chkName.GetCheck() == BST_CHECKED);
  // The order matters: BuildChosen takes entries out of the available box and then sets the
  // selection in both, so that box must be filled first.
  BuildAvailable();
  BuildChosen();
  UpdateButtons();
}

// Offers the columns that the settings do not list as selected. It reads the settings and not the
// page's copies, so changes in the boxes must have gone through WriteLists before this runs.
void ZAVFieldPage::BuildAvailable() {
  ZAVModeData& data = Data();
  const std::vector<std::string>& current =
      IsAlertFields() ? data.GetAlertSelectField() : data.GetSelectField();
  m_lstAvail.ResetContent();
  // The page's codes are the time-and-sales columns' own (2 to 11, extras -1 to -9), not quote
  // field ids; code 10 is never offered.
  for (int code = 2; code <= 11; ++code) {
    if (code == 10 || ContainsField(current, code)) continue;
    const int index = m_lstAvail.AddString(FieldName(code).c_str());
    m_lstAvail.SetItemData(index, FieldToItemData(code));
  }
  // The extra columns are offered for the alert UI type alone.
  if (!IsAlertFields()) return;
  for (int code = -1; code >= -9; --code) {
    const std::string name = FieldName(code);
    // An extra whose title text is empty is passed over, as the user would see a blank entry.
    if (name.empty() || ContainsField(current, code)) continue;
    const int index = m_lstAvail.AddString(name.c_str());
    m_lstAvail.SetItemData(index, FieldToItemData(code));
  }
}

// Refreshes the four copies from the settings, then fills the chosen box in stored order, with
// ticks from the check list. Changes in the box that were not written back are lost here.
void ZAVFieldPage::BuildChosen() {
  ZAVModeData& data = Data();
  m_selectField = data.GetSelectField();
  m_checkField = data.GetCheckField();
  m_alertSelectField = data.GetAlertSelectField();
  m_alertCheckField = data.GetAlertCheckField();
  m_lstChosen.ResetContent();
  for (const std::string& text : SelectCopy()) {
    const int code = FieldNumber(text);
    // Mirrors BuildAvailable, which does not offer this code either.
    if (code == 10) continue;
    const std::string name = FieldName(code);
    m_checkList.Append(name, FieldToItemData(code), ContainsField(CheckCopy(), code));
    // Removal goes by name, so an available entry with the same text as a chosen one leaves the
    // box as well.
    const int avail = m_lstAvail.FindStringExact(-1, name.c_str());
    if (avail >= 0) m_lstAvail.DeleteString(static_cast<UINT>(avail));
  }
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() > 0 ? 0 : -1);
  // Selects the last entry. With an empty box the index is -1, which means no selection.
  m_lstChosen.SetCurSel(m_lstChosen.GetCount() - 1);
}

// Turns the chosen box into two lists of number texts, one for the entries and one for the ticked
// entries, and stores them in the page's copies and the settings together. Item data 12 is written
// as "-1". The pair that belongs to the other UI type is left alone.
void ZAVFieldPage::WriteLists() {
  std::vector<std::string> select;
  std::vector<std::string> checked;
  m_checkList.Read(select, checked,
                   [](DWORD_PTR data) { return std::to_string(ItemDataToField(data)); });
  SelectCopy() = select;
  CheckCopy() = checked;
  ZAVModeData& data = Data();
  if (IsAlertFields()) {
    data.SetAlertSelectField(select);
    data.SetAlertCheckField(checked);
  } else {
    data.SetSelectField(select);
    data.SetCheckField(checked);
  }
}

void ZAVFieldPage::AddField() {
  if (!m_checkList.Add()) return;
  WriteLists();
  UpdateButtons();
}

void ZAVFieldPage::RemoveField() {
  if (m_checkList.RemoveSelected() < 0) return;
  // Must come before the two rebuilds. They read the settings, and without this step the removed
  // column would return to the chosen box.
  WriteLists();
  BuildAvailable();
  BuildChosen();
  UpdateButtons();
}

// Changes the box alone. The new order reaches the settings with the next WriteLists, at the
// latest when the page is left or saved.
void ZAVFieldPage::MoveField(int nDelta) {
  if (m_checkList.MoveSelected(nDelta) >= 0) UpdateButtons();
}

void ZAVFieldPage::UpdateButtons() { m_checkList.UpdateButtons(); }

// Rebuilds on each activation because the UI type may have changed on the general page, and with
// it the pair of lists to show.
BOOL ZAVFieldPage::OnSetActive() {
  BuildAvailable();
  BuildChosen();
  UpdateButtons();
  return CModePropertyPage::OnSetActive();
}

BOOL ZAVFieldPage::OnKillActive() {
  WriteLists();
  return CModePropertyPage::OnKillActive();
}

BOOL ZAVFieldPage::SaveToModeData() {
  ZAVModeData& data = Data();
  const BOOL showID = m_chkSymbolID.GetCheck() == BST_CHECKED;
  const BOOL showName = m_chkName.GetCheck() == BST_CHECKED;
  data.SetShowSymbolIDField(showID);
  data.SetShowSymbolnNameField(showName);
  // The name kind is stored only while the name column is on, so switching the column off keeps
  // the last choice for later.
  if (showName && m_cboNameField.GetCurSel() >= 0)
    data.SetNameField(static_cast<int>(m_cboNameField.GetItemData(m_cboNameField.GetCurSel())));
  // At least one of the two columns has to stay on. The refusal returns before WriteLists, so the
  // column lists are not written in that case.
  if (!showID && !showName) {
    ShowMessageBoxId(this, IDS_NEED_ID_OR_NAME, 0);
    return FALSE;
  }
  WriteLists();
  return TRUE;
}

BOOL ZAVFieldPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The list helper sees the command first and takes what belongs to its lists and buttons; the
  // name switch is tested after it.
  if (m_checkList.OnCommand(wParam)) return TRUE;
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SHOW_NAME) {
    m_cboNameField.EnableWindow(m_chkName.GetCheck() == BST_CHECKED);
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- ZAVModeSheet ----

ZAVModeSheet::ZAVModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, kZAVModeId), m_general(this), m_field(this) {
  // The page order here matches the order of the jump ids in OnInitDialog: the general page first,
  // the field page second.
  AddPage(&m_general);
  AddPage(&m_field);
}

BOOL ZAVModeSheet::OnInitDialog() {
  const BOOL result = CModePropertySheet::OnInitDialog();
  // The jump buttons get an empty rectangle, so they take no room on the sheet. Their letters G
  // and Q serve as access keys, and the click arrives in OnCommand.
  const CRect none(0, 0, 0, 0);
  m_btnJumpGeneral.Create("(&G)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId);
  m_btnJumpField.Create("(&Q)", WS_CHILD | WS_VISIBLE, none, this, kFirstJumpId + 1);
  return result;
}

BOOL ZAVModeSheet::RestoreDefaults() { return RestoreDefaultsInto(m_data); }

BOOL ZAVModeSheet::SaveAsDefaults() { return SaveDefaultsFrom(m_data); }

BOOL ZAVModeSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && OnJumpToPage(LOWORD(wParam))) return TRUE;
  return CModePropertySheet::OnCommand(wParam, lParam);
}
