/*
 * Runs the settings dialog of the quote list pane, whose display page builds its controls in code
 * and fills them from the sheet's working copy of the settings. Changes return by two routes:
 * OnCommand stores some of them as soon as a control is used, and SaveToModeData collects the rest
 * when the page is saved. Title sets, symbol lists and their editors are reached through the stock
 * manager service, which may be absent. The sheet adds a second page for groups and alerts, and
 * copies settings to and from the defaults without their column widths.
 */
#include "qo/quotelist/QuoteModeSheet.h"

#include <memory>

#include "QOVProxy/QOVProxy.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModePageControls.h"
#include "qo/mode/SymbolListName.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Dc.h"
#include "win/Module.h"

// Data() recognises its parent window as this sheet through the runtime class data defined here.
IMPLEMENT_DYNCREATE(CQuoteModeSheet, CModePropertySheet)

namespace {

constexpr UINT kQdIconBitmap = 55;
constexpr COLORREF kQdIconMask = RGB(192, 192, 192);
constexpr int kQdNewImage = 5;
constexpr int kQdEditImage = 6;
constexpr UINT kQdDefaultTextFace = 36021;
constexpr UINT kQdDefaultDigitFace = 36022;
// One range serves both rows and columns, so the largest grid matrix is 5 by 5, or 25 sub-grids.
// SaveToModeData checks against the same limits.
constexpr int kQdMinCount = 1;
constexpr int kQdMaxCount = 5;
// The paging interval in seconds. The lower limit equals the initial cycle time of the settings.
constexpr int kQdMinCycle = 3;
constexpr int kQdMaxCycle = 180;
// The group editor's change notice to the login service.
constexpr int kQdGroupsChangedCommand = 4;

enum : UINT {
  IDC_QD_TITLE = 1290,
  IDC_QD_NEW_TITLE = 1102,
  IDC_QD_EDIT_TITLE = 1103,
  IDC_QD_FIELDS = 1123,
  IDC_QD_LIST_NAME = 1121,
  IDC_QD_CHOOSE_LIST = 1101,
  IDC_QD_GROUPS = 1104,
  IDC_QD_FONT_SIZE = 1293,
  IDC_QD_TEXT_FACE = 1291,
  IDC_QD_DIGIT_FACE = 1294,
  IDC_QD_ROW = 1124,
  IDC_QD_COLUMN = 1125,
  IDC_QD_CYCLE_MODE = 1212,
  IDC_QD_CYCLE_TIME = 1122,
  IDC_QD_LOCK_SYMBOL = 1208,
  IDC_QD_LOCK_GROUP = 1215,
  IDC_QD_TITLE_SHOWN = 1209,
  IDC_QD_SUB_TITLE = 1216,
  IDC_QD_SORT_ALL = 1178,
  IDC_QD_SORT_PARTIAL = 1179,
  IDC_QD_HEADER = 1210,
  IDC_QD_UP_DOWN = 1211,
  IDC_QD_SUTTLE = 1213,
  IDC_QD_BK_CUE = 1217,
  IDC_QD_CURSOR = 1214,
  // The second separator uses this id plus one, so 1157 must stay free as well. OnPaint counts up
  // from here in the same way.
  IDC_QD_FIRST_SEPARATOR = 1156,
};

// Gives null while the global manager or its service does not exist. The two helpers below pass
// that null on, so callers test the result before use.
IStockMgrService* QdService() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }
CQOSymbolListMgr* QdListMgr() { return QdService() ? QdService()->GetSymbolListMgr() : nullptr; }
CQOTitleMgr* QdTitleMgr() { return QdService() ? QdService()->GetTitleMgr() : nullptr; }

// The column set the selection refers to: the settings' when the hub knows it, else the
// default set's.
std::string QdReferenceTitleID(const CQuoteModeData& data) {
  std::string id = data.GetTitleListID();
  IStockMgrService* service = QdService();
  if (service && !service->HasTitle(id)) {
    std::string def;
    // When there is no default either, the unknown id is returned unchanged and FillTitles finds
    // no entry to select.
    if (service->GetDefaultTitleID(def)) id = def;
  }
  return id;
}

}  // namespace

// ---- CQuoteDisplayPage ----

CQuoteDisplayPage::CQuoteDisplayPage() : CModePropertyPage(kTemplateId) {
  // The template carries only style, size and caption; the controls are created in OnInitDialog.
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "顯示");
}

// Finds the working copy through the parent window, so the page must sit in a CQuoteModeSheet to
// edit real settings. Under another parent, or none, a static spare object is returned. That gives
// callers a valid reference in either case, but what they write to it reaches no pane.
CQuoteModeData& CQuoteDisplayPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CQuoteModeSheet, GetParentWnd());
  static CQuoteModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CQuoteDisplayPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD radio = child | BS_AUTORADIOBUTTON;
  // The style has no CBS_SORT, so entries keep the order in which they are added. The title combo
  // depends on this: its entry numbers are used as indexes into the title manager.
  const DWORD combo = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_labels[0].Create("欄位", child, Dlu(8, 8, 40, 18), this);
  // The height given for a combo box includes its drop-down list, which is why this rectangle
  // reaches far below the row of controls.
  m_cboTitle.Create(combo, Dlu(42, 6, 180, 160), this, IDC_QD_TITLE);
  m_btnNewTitle.Create("", child | WS_TABSTOP, Dlu(184, 5, 198, 19), this, IDC_QD_NEW_TITLE);
  m_btnEditTitle.Create("", child | WS_TABSTOP, Dlu(200, 5, 214, 19), this, IDC_QD_EDIT_TITLE);
  m_edtFields.Create(child | WS_BORDER | ES_MULTILINE, Dlu(42, 22, 252, 46), this, IDC_QD_FIELDS);
  m_labels[1].Create("清單", child, Dlu(8, 52, 40, 62), this);
  // Disabled because it only displays the list's name; the list itself is changed through the
  // button beside it.
  m_edtList.Create(child | WS_BORDER | WS_DISABLED, Dlu(42, 50, 150, 62), this, IDC_QD_LIST_NAME);
  m_btnList.Create("...", child | WS_TABSTOP, Dlu(152, 50, 180, 62), this, IDC_QD_CHOOSE_LIST);
  m_btnGroups.Create("群組", child | WS_TABSTOP, Dlu(184, 50, 220, 62), this, IDC_QD_GROUPS);
  m_seps[0].Create("", child, Dlu(8, 66, 252, 68), this, IDC_QD_FIRST_SEPARATOR);
  m_cboSize.Create(combo, Dlu(8, 72, 60, 160), this, IDC_QD_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(64, 72, 156, 160), this, IDC_QD_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(160, 72, 252, 160), this, IDC_QD_DIGIT_FACE);
  m_labels[2].Create("列", child, Dlu(8, 90, 20, 100), this);
  m_spinRow.Create(child | WS_TABSTOP, Dlu(22, 88, 56, 100), this, IDC_QD_ROW);
  m_labels[3].Create("欄", child, Dlu(62, 90, 74, 100), this);
  m_spinColumn.Create(child | WS_TABSTOP, Dlu(76, 88, 110, 100), this, IDC_QD_COLUMN);
  m_chkCycle.Create("自動換頁", check, Dlu(120, 88, 176, 100), this, IDC_QD_CYCLE_MODE);
  m_spinCycle.Create(child | WS_TABSTOP, Dlu(178, 88, 214, 100), this, IDC_QD_CYCLE_TIME);
  m_labels[4].Create("秒", child, Dlu(216, 90, 230, 100), this);
  m_seps[1].Create("", child, Dlu(8, 104, 252, 106), this, IDC_QD_FIRST_SEPARATOR + 1);
  m_chkLockSymbol.Create("鎖定商品", check, Dlu(8, 110, 80, 122), this, IDC_QD_LOCK_SYMBOL);
  m_chkLockGroup.Create("鎖定群組", check, Dlu(84, 110, 160, 122), this, IDC_QD_LOCK_GROUP);
  m_chkTitle.Create("標題", check, Dlu(164, 110, 252, 122), this, IDC_QD_TITLE_SHOWN);
  m_chkSubTitle.Create("子標題", check, Dlu(8, 124, 80, 136), this, IDC_QD_SUB_TITLE);
  // WS_GROUP starts the radio group here, and the partial sort button joins it by lacking the
  // style. The header check box carries WS_GROUP again to close the group.
  m_radSortAll.Create("全部排序", radio | WS_GROUP | WS_TABSTOP, Dlu(84, 124, 160, 136), this,
                      IDC_QD_SORT_ALL);
  m_radSortPartial.Create("部分排序", radio, Dlu(164, 124, 252, 136), this, IDC_QD_SORT_PARTIAL);
  m_chkHeader.Create("欄位標題", check | WS_GROUP, Dlu(8, 140, 80, 152), this, IDC_QD_HEADER);
  m_chkUpDown.Create("漲跌符號", check, Dlu(84, 140, 160, 152), this, IDC_QD_UP_DOWN);
  m_chkSuttle.Create("成交明細", check, Dlu(164, 140, 252, 152), this, IDC_QD_SUTTLE);
  m_chkBkCue.Create("背景提示", check, Dlu(8, 154, 80, 166), this, IDC_QD_BK_CUE);
  m_chkCursor.Create("游標", check, Dlu(84, 154, 160, 166), this, IDC_QD_CURSOR);
  // The separator controls stay hidden and serve only as position marks; OnPaint draws the lines
  // by their ids.
  for (CStatic& sep : m_seps) sep.ShowWindow(SW_HIDE);
  m_btnNewTitle.SetBitmap(kQdIconBitmap, 16, 16, kQdNewImage, kQdIconMask);
  m_btnEditTitle.SetBitmap(kQdIconBitmap, 16, 16, kQdEditImage, kQdIconMask);
  m_edtFields.SetReadOnly(TRUE);
  // Comes last because it fills controls that must already have their windows.
  LoadFromModeData();
  return TRUE;
}

void CQuoteDisplayPage::OnPaint() {
  CPaintDC dc(this);
  for (UINT i = 0; i < 2; ++i) DrawSeparator(&dc, this, IDC_QD_FIRST_SEPARATOR + i);
}

void CQuoteDisplayPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // The exchange can be asked for before the controls exist. The cycle box is created after the
  // row and column boxes, so its window shows that the other two are there as well.
  if (!::IsWindow(m_spinCycle.GetSafeHwnd())) return;
  DDX_SpinBox(pDX, IDC_QD_CYCLE_TIME, m_spinCycle, kQdMinCycle, kQdMaxCycle, 0, m_nCycleTime);
  // The time is validated only while automatic paging is on, so a value in the disabled box cannot
  // block saving. The mode is read from the settings, which OnCommand keeps in step with the check
  // box.
  if (Data().GetCycleMode())
    DDV_MinMaxSpinBox(pDX, IDC_QD_CYCLE_TIME, m_spinCycle, kQdMinCycle, kQdMaxCycle, 0,
                      m_nCycleTime);
  DDX_SpinBox(pDX, IDC_QD_ROW, m_spinRow, kQdMinCount, kQdMaxCount, 0, m_nRow);
  DDV_MinMaxSpinBox(pDX, IDC_QD_ROW, m_spinRow, kQdMinCount, kQdMaxCount, 0, m_nRow);
  DDX_SpinBox(pDX, IDC_QD_COLUMN, m_spinColumn, kQdMinCount, kQdMaxCount, 0, m_nColumn);
  DDV_MinMaxSpinBox(pDX, IDC_QD_COLUMN, m_spinColumn, kQdMinCount, kQdMaxCount, 0, m_nColumn);
}

// Takes the list text apart by position: "1,ABC" gives type 1 from the first character and id
// "ABC" from the third onward. Empty text gives type -1, and text of two characters or fewer gives
// an empty id.
std::string CQuoteDisplayPage::ListNameOf(const std::string& listText, bool* pKeep) {
  const int type = listText.empty() ? -1 : listText[0] - '0';
  const std::string id = listText.size() > 2 ? listText.substr(2) : std::string();
  return SymbolListShownName(QdListMgr(), type, id, pKeep);
}

void CQuoteDisplayPage::ShowListName() {
  CListID* list = Data().GetListID(TRUE);
  const std::string text = list ? list->GetText() : std::string();
  bool keep = false;
  const std::string name = ListNameOf(text, &keep);
  // When the name lookup asks to keep the present text, the box is left as it is.
  if (!keep) m_edtList.SetWindowText(name.c_str());
  // Group editing is offered for user lists only, the same condition EditGroups checks before it
  // opens the editor.
  m_btnGroups.EnableWindow(list && list->GetType() == LIST_TYPE_USER);
}

void CQuoteDisplayPage::FillFaces() {
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  // Both combos get the same faces. The text shown is also what SaveToModeData stores as the face
  // name.
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
}

void CQuoteDisplayPage::FillTitles() {
  m_cboTitle.ResetContent();
  CQOTitleMgr* mgr = QdTitleMgr();
  if (mgr) {
    const std::string reference = QdReferenceTitleID(Data());
    int selected = -1;
    for (int i = 0; i < mgr->GetCount(); ++i) {
      const CQOTitle* title = mgr->GetTitle(i);
      if (!title) {
        // A gap in the manager's titles ends the filling and drops a selection already found,
        // leaving the combo with no current entry.
        selected = -1;
        break;
      }
      const int index = m_cboTitle.AddString(title->GetDispName().c_str());
      if (title->GetID() == reference) selected = index;
    }
    m_cboTitle.SetCurSel(selected);
  }
  // Runs without a manager too; the emptied combo then has no selection and the edit button is
  // disabled.
  m_btnEditTitle.EnableWindow(m_cboTitle.GetCurSel() >= 0);
}

// Maps the combo position directly to the manager's title index, so both must stay in the same
// order. Also called by NewTitle, because selecting an entry from code sends no CBN_SELCHANGE.
void CQuoteDisplayPage::OnTitleChanged() {
  CQOTitleMgr* mgr = QdTitleMgr();
  const CQOTitle* title = mgr ? mgr->GetTitle(m_cboTitle.GetCurSel()) : nullptr;
  if (title) Data().SetTitleListID(title->GetID());
  m_btnEditTitle.EnableWindow(m_cboTitle.GetCurSel() >= 0);
  ShowFieldNames();
}

void CQuoteDisplayPage::NewTitle() {
  CQOTitleMgr* mgr = QdTitleMgr();
  if (mgr && mgr->DoTitleNewUI(this)) {
    FillTitles();
    // The last entry is taken to be the new title set, and OnTitleChanged then stores its id in
    // the settings.
    m_cboTitle.SetCurSel(m_cboTitle.GetCount() - 1);
    OnTitleChanged();
  }
  ShowFieldNames();
}

void CQuoteDisplayPage::EditTitle() {
  CQOTitleMgr* mgr = QdTitleMgr();
  // A false answer from the editor leaves the combo and the field names untouched.
  if (!mgr || !mgr->DoTitleEditUI(QdReferenceTitleID(Data()), this)) return;
  const int sel = m_cboTitle.GetCurSel();
  CQOTitle* copy = nullptr;
  if (!mgr->GetTitle(sel, &copy) || !copy) return;
  // The title set fetched through the pointer argument is the caller's to delete, unlike the one
  // returned by the single-argument GetTitle, which is only read.
  std::unique_ptr<CQOTitle> owned(copy);
  // A combo box cannot rename an entry, so it is removed and inserted at the same position. That
  // keeps positions matched with the manager's indexes. Deleting the selected entry also clears
  // the selection, which is why it is set again.
  m_cboTitle.DeleteString(sel);
  m_cboTitle.InsertString(sel, owned->GetDispName().c_str());
  m_cboTitle.SetCurSel(sel);
  ShowFieldNames();
}

// Joins the names of the title set's columns into one text, breaking lines by measured width. The
// width measured is that of the whole text so far, so the limit grows by one line width at each
// break. With a line width of 200, a text of 180 and a name of 30 make 210: the name goes to a new
// line and the limit becomes 400.
void CQuoteDisplayPage::ShowFieldNames() {
  CQOTitleMgr* mgr = QdTitleMgr();
  CQOTitle* copy = nullptr;
  std::string text;
  if (mgr && m_cboTitle.GetCurSel() >= 0 && mgr->GetTitle(m_cboTitle.GetCurSel(), &copy) && copy) {
    std::unique_ptr<CQOTitle> owned(copy);
    CClientDC dc(this);
    int limit = kFieldLineWidth;
    for (int i = 0; i < owned->GetCount(); ++i) {
      int fields[3] = {-1, -1, -1};
      char name[260] = {};
      // Only the first field of a column supplies the name. A column whose field or name cannot be
      // read is skipped.
      if (!owned->GetTitleField(i, fields) || !mgr->GetFieldName(fields[0], name)) continue;
      if (text.empty()) {
        text = name;
      } else if (dc.GetTextExtent(text).cx + dc.GetTextExtent(std::string(name)).cx > limit) {
        text += "\r\n";
        text += name;
        limit += kFieldLineWidth;
      } else {
        text += " ";
        text += name;
      }
    }
  }
  // Set outside the condition, so the box is emptied when no title set is selected.
  m_edtFields.SetWindowText(text.c_str());
}

void CQuoteDisplayPage::ChooseList() {
  IStockMgrService* service = QdService();
  CQOSymbolListMgr* mgr = QdListMgr();
  // The list manager comes from the service, so testing it also covers the service used below.
  if (!mgr) return;
  CListID* list = Data().GetListID(TRUE);
  // Type and id go into the dialog as the starting choice and come back as the result. With no
  // current list the dialog starts on user lists.
  int type = list ? list->GetType() : LIST_TYPE_USER;
  std::string id = list ? list->GetID() : std::string();
  if (!mgr->DoSelectUI(service->GetSymbolTableMgr(), this, &type, &id, 1, FALSE)) return;
  CListID chosen;
  // The result is put into the "type,id" text form and stored only if it parses; otherwise the
  // previous list remains and its name is shown again.
  if (chosen.FromString(std::to_string(type) + "," + id)) Data().SetListID(&chosen);
  ShowListName();
}

void CQuoteDisplayPage::EditGroups() {
  IStockMgrService* service = QdService();
  CQOSymbolListMgr* mgr = QdListMgr();
  CSymbolTableMgr* table = service ? service->GetSymbolTableMgr() : nullptr;
  CListID* current = Data().GetListID(TRUE);
  if (!mgr || !table || !current || current->GetType() != LIST_TYPE_USER) return;
  // The editor works on a list fetched by id, not on the list id in the working settings, which
  // stays unchanged here.
  CListID list;
  if (!mgr->GetSymbolList(current->GetID(), &list, LIST_TYPE_USER)) return;
  // The notice goes out only when the group editor returns a true result.
  if (mgr->DoGroupListUI(mgr, table, &list, 0, this, 1))
    QOVCall("", -1, kQdGroupsChangedCommand, "");
}

void CQuoteDisplayPage::UpdateSortRadios() {
  // The sort choice matters only with sub-titles shown, so the radios need the box to be both
  // available and checked. LoadFromModeData derives the same state from the settings.
  const BOOL enable = m_chkSubTitle.IsWindowEnabled() && IsButtonChecked(m_chkSubTitle);
  m_radSortAll.EnableWindow(enable);
  m_radSortPartial.EnableWindow(enable);
}

// Copies the settings into the controls. Filling a combo comes before selecting in it, and
// ShowFieldNames runs last because it reads the selection made by FillTitles.
void CQuoteDisplayPage::LoadFromModeData() {
  CQuoteModeData& data = Data();
  FillFaces();
  ShowListName();
  FillTitles();
  for (CQOSpinBox* box : {&m_spinRow, &m_spinColumn}) {
    box->SetRange(kQdMinCount, kQdMaxCount);
    box->SetDP(0);
    box->SetUseInnerMinMax(TRUE);
  }
  m_spinRow.SetValue(data.GetRow());
  m_spinColumn.SetValue(data.GetColumn());
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFaceOrDefault(m_cboTextFace, data.GetTextFontFace(), kQdDefaultTextFace);
  SelectFaceOrDefault(m_cboDigitFace, data.GetDigitFontFace(), kQdDefaultDigitFace);
  SetButtonCheck(m_chkTitle, data.GetShowTitle());
  SetButtonCheck(m_chkSubTitle, data.GetShowSubTitle());
  CListID* list = data.GetListID(FALSE);
  const int listType = list ? list->GetType() : 0;
  // Sub-titles need a count of at least 1 and a list of type 0 or 1; a missing list counts as type
  // 0. With count 2, type 1 and ShowSubTitle on, the box and both radios are enabled. With type 2
  // they are disabled, though the check marks still show the stored values.
  const BOOL subTitles = data.GetSubTitleCnt() >= 1 && (listType == 0 || listType == 1);
  m_chkSubTitle.EnableWindow(subTitles);
  SetButtonCheck(m_radSortPartial, data.GetPartialSort());
  // Both radios are set explicitly, because checking one from code does not clear its partner.
  SetButtonCheck(m_radSortAll, !data.GetPartialSort());
  const BOOL sort = subTitles && data.GetShowSubTitle() && data.GetSubTitleCnt() > 0;
  m_radSortAll.EnableWindow(sort);
  m_radSortPartial.EnableWindow(sort);
  SetButtonCheck(m_chkCycle, data.GetCycleMode());
  SetButtonCheck(m_chkLockSymbol, data.GetLockSymbol());
  SetButtonCheck(m_chkLockGroup, data.GetLockGroup());
  m_spinCycle.SetRange(kQdMinCycle, kQdMaxCycle);
  m_spinCycle.SetDP(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(data.GetCycleTime());
  // The interval can be edited only while paging is on; OnCommand updates this when the box is
  // clicked.
  m_spinCycle.EnableWindow(data.GetCycleMode() != 0);
  SetButtonCheck(m_chkHeader, data.GetShowHeader());
  SetButtonCheck(m_chkUpDown, data.GetShowUpDownSymbol());
  SetButtonCheck(m_chkSuttle, data.GetShowSuttle());
  SetButtonCheck(m_chkBkCue, data.GetBkCue());
  SetButtonCheck(m_chkCursor, data.GetShowCursor());
  ShowFieldNames();
}

// Collects the controls that OnCommand does not store: header, up-down sign, detail, cursor, font
// faces, grid size and cycle time. A failed validation makes the result FALSE, but the remaining
// values are still stored in the working copy.
BOOL CQuoteDisplayPage::SaveToModeData() {
  CQuoteModeData& data = Data();
  m_nCycleTime = m_spinCycle.GetValue();
  const BOOL exchanged = UpdateData(TRUE);
  // With paging off or the exchange failed, the earlier cycle time is kept.
  if (data.GetCycleMode() && exchanged) data.SetCycleTime(m_nCycleTime);
  data.SetShowHeader(IsButtonChecked(m_chkHeader) ? 1 : 0);
  data.SetShowUpDownSymbol(IsButtonChecked(m_chkUpDown) ? 1 : 0);
  data.SetShowSuttle(IsButtonChecked(m_chkSuttle) ? 1 : 0);
  std::string face;
  // Without a selected face the stored one stays, so a font that is not installed is not replaced
  // by an empty name.
  if (m_cboTextFace.GetCurSel() >= 0) {
    m_cboTextFace.GetLBText(m_cboTextFace.GetCurSel(), face);
    data.SetTextFontFace(face);
  }
  if (m_cboDigitFace.GetCurSel() >= 0) {
    m_cboDigitFace.GetLBText(m_cboDigitFace.GetCurSel(), face);
    data.SetDigitFontFace(face);
  }
  data.SetShowCursor(IsButtonChecked(m_chkCursor) ? 1 : 0);
  const int row = m_spinRow.GetValue();
  const int column = m_spinColumn.GetValue();
  auto inRange = [](int v) { return v >= kQdMinCount && v <= kQdMaxCount; };
  // A value outside 1 to 5 is passed over in favour of the stored one: entering 7 rows when 2 are
  // stored keeps 2.
  data.SetRow(inRange(row) ? row : data.GetRow());
  data.SetColumn(inRange(column) ? column : data.GetColumn());
  return exchanged;
}

// Writes clicks and selections into the working settings at once, so code that runs later, such as
// the check in DoDataExchange, sees the current choice.
BOOL CQuoteDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CQuoteModeData& data = Data();
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_QD_CYCLE_MODE:
        data.SetCycleMode(IsButtonChecked(m_chkCycle) ? 1 : 0);
        m_spinCycle.EnableWindow(IsButtonChecked(m_chkCycle));
        return TRUE;
      case IDC_QD_LOCK_SYMBOL:
        data.SetLockSymbol(IsButtonChecked(m_chkLockSymbol) ? 1 : 0);
        return TRUE;
      case IDC_QD_LOCK_GROUP:
        data.SetLockGroup(IsButtonChecked(m_chkLockGroup) != FALSE);
        return TRUE;
      case IDC_QD_TITLE_SHOWN:
        data.SetShowTitle(IsButtonChecked(m_chkTitle) ? 1 : 0);
        return TRUE;
      case IDC_QD_SUB_TITLE:
        data.SetShowSubTitle(IsButtonChecked(m_chkSubTitle) ? 1 : 0);
        // The sort radios depend on this check box and must follow each click.
        UpdateSortRadios();
        return TRUE;
      case IDC_QD_SORT_ALL:
      case IDC_QD_SORT_PARTIAL:
        // An automatic radio button has already switched the pair when the click arrives, so the
        // partial button alone answers for both ids.
        data.SetPartialSort(IsButtonChecked(m_radSortPartial) != FALSE);
        return TRUE;
      case IDC_QD_BK_CUE:
        data.SetBkCue(IsButtonChecked(m_chkBkCue) ? 1 : 0);
        return TRUE;
      case IDC_QD_CHOOSE_LIST:
        ChooseList();
        return TRUE;
      case IDC_QD_GROUPS:
        EditGroups();
        return TRUE;
      case IDC_QD_NEW_TITLE:
        NewTitle();
        return TRUE;
      case IDC_QD_EDIT_TITLE:
        EditTitle();
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE && id == IDC_QD_FONT_SIZE) {
    data.SetFontSize(m_cboSize.GetSelSize());
    return TRUE;
  } else if (code == CBN_SELCHANGE && id == IDC_QD_TITLE) {
    OnTitleChanged();
    return TRUE;
  }
  // Messages not handled above go to the base class, including clicks on check boxes that are read
  // only in SaveToModeData.
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CQuoteModeSheet ----

CQuoteModeSheet::CQuoteModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CQuoteModeData::kModeId) {
  // The pages are members of the sheet, so they live as long as the sheet that refers to them.
  AddPage(&m_display);
  AddPage(&m_groupAlert);
}

BOOL CQuoteModeSheet::OnInitDialog() {
  CModePropertySheet::OnInitDialog();
  return TRUE;
}

BOOL CQuoteModeSheet::RestoreDefaults() {
  // The callback receives base class references, so both sides are cast before Copy can run; if
  // either is not quote settings, nothing is copied.
  return RestoreDefaultsInto(m_data, [](CModeData& dst, const CModeData& src) {
    auto* to = DYNAMIC_DOWNCAST(CQuoteModeData, &dst);
    const auto* from = DYNAMIC_DOWNCAST(CQuoteModeData, &src);
    if (!to || !from) return;
    to->Copy(*from);
    // Must follow Copy, which brings the source's widths along. An empty array leaves no stored
    // widths in the working settings.
    to->ResetColumnWidths(0);
  });
}

BOOL CQuoteModeSheet::SaveAsDefaults() {
  // The reverse direction: the working settings are the source and the defaults the target.
  return SaveDefaultsFrom(m_data, [](CModeData& dst, const CModeData& src) {
    auto* to = DYNAMIC_DOWNCAST(CQuoteModeData, &dst);
    const auto* from = DYNAMIC_DOWNCAST(CQuoteModeData, &src);
    if (!to || !from) return;
    to->Copy(*from);
    to->ResetColumnWidths(0);
    // Like the widths, the first column is reset after Copy, so the defaults do not take over the
    // value this pane happened to have.
    to->SetFirstCol(0);
  });
}
