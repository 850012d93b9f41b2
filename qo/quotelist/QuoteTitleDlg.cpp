/*
 * Lets the user pick one title set from the title manager's list. SetModeData takes a private copy
 * of the settings and the starting id and has to run before the window opens, because OnInitDialog
 * builds the controls and selects the row of that id. A selection change moves m_strTitleID and
 * rebuilds the field text; the copy receives the id in OnOK, so Cancel leaves it as taken. Combo
 * rows double as manager indexes, so the two orders must match.
 */
#include "qo/quotelist/QuoteTitleDlg.h"

#include <initializer_list>

#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneShared.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/session/ShellUtil.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CQuoteTitleDlg, CDialog)

namespace {

constexpr char kQtCaption[] = "欄位組合";
constexpr char kQtLabel[] = "欄位組合";
constexpr char kQtOKText[] = "確定";
constexpr char kQtCancelText[] = "取消";
constexpr COLORREF kQtIconMask = RGB(192, 192, 192);
constexpr int kQtIconSize = 16;
constexpr int kQtSeparatorRightMargin = 7;

}  // namespace

CQuoteTitleDlg::CQuoteTitleDlg() : CDialog(kTemplateId, nullptr) {
  SetTemplate(pane::shared::kDialogStyle, 214, 112, kQtCaption);
}

CQuoteTitleDlg::CQuoteTitleDlg(CWnd* pParent, const CQuoteModeData* pData) : CQuoteTitleDlg() {
  // A virtual call during construction runs this class's own SetModeData, not an override in a
  // derived class.
  SetModeData(pParent, pData);
}

CQuoteTitleDlg::~CQuoteTitleDlg() {
  // Destroys the child windows while their member objects still exist; controls that were never
  // created, as when the dialog was not shown, are skipped.
  for (CWnd* control : std::initializer_list<CWnd*>{&m_btnNew, &m_btnEdit, &m_cboTitle,
                                                    &m_edtFields, &m_stcSeparator, &m_stcLabel,
                                                    &m_btnOK, &m_btnCancel})
    if (control->GetSafeHwnd()) control->DestroyWindow();
}

void CQuoteTitleDlg::SetModeData(CWnd* pParent, const CModeData* pData) {
  m_pParentWnd = pParent;
  // Cleared before the type test, so null or settings of another kind leave no copy and an empty
  // id.
  m_pData.reset();
  m_strTitleID.clear();
  const auto* quote = dynamic_cast<const CQuoteModeData*>(pData);
  if (!quote) return;
  m_pData = std::make_unique<CQuoteModeData>();
  m_pData->Assign(*quote);
  m_pData->CopyFrom(*quote);
  m_strTitleID = quote->GetTitleListID();
}

// The dialog keeps ownership; the pointer is null without quote settings and ends with the next
// SetModeData.
CModeData* CQuoteTitleDlg::GetModeData() { return m_pData.get(); }

CQOTitleMgr* CQuoteTitleDlg::TitleMgr() const {
  IStockMgrService* service = pane::shared::Service();
  return service ? service->GetTitleMgr() : nullptr;
}

void CQuoteTitleDlg::MakeTitleIDValid() {
  IStockMgrService* service = pane::shared::Service();
  // Without a service or a default set the old id stays, even if it names nothing.
  if (!service || service->HasTitle(m_strTitleID)) return;
  std::string def;
  if (service->GetDefaultTitleID(def)) m_strTitleID = def;
}

BOOL CQuoteTitleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Turns dialog units into pixels, which needs the dialog window to exist already.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_stcLabel.Create(kQtLabel, child, rc(7, 9, 45, 19), this);
  m_cboTitle.Create(child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, rc(48, 7, 168, 120), this,
                    kTitlesId);
  m_btnNew.Create("", child | WS_TABSTOP, rc(172, 6, 188, 20), this, kNewTitleId);
  m_btnEdit.Create("", child | WS_TABSTOP, rc(191, 6, 207, 20), this, kEditTitleId);
  m_edtFields.Create(child | WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                     rc(7, 26, 207, 78), this, kFieldsId);
  m_stcSeparator.Create("", child, rc(7, 83, 207, 85), this, kSeparatorId);
  m_btnOK.Create(kQtOKText, child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(103, 91, 153, 105), this, IDOK);
  m_btnCancel.Create(kQtCancelText, child | WS_TABSTOP | BS_PUSHBUTTON, rc(157, 91, 207, 105), this,
                     IDCANCEL);
  // Stays hidden: it marks the place, and OnPaint draws the line by its id.
  m_stcSeparator.ShowWindow(SW_HIDE);
  m_btnNew.SetBitmap(kIconBitmap, kQtIconSize, kQtIconSize, kNewImage, kQtIconMask);
  m_btnEdit.SetBitmap(kIconBitmap, kQtIconSize, kQtIconSize, kEditImage, kQtIconMask);
  // The list comes first, since ShowFields reads the selected row.
  FillTitles();
  ShowFields();
  m_cboTitle.SetFocus();
  // FALSE keeps the focus just set; TRUE would let the dialog manager choose a control.
  return FALSE;
}

void CQuoteTitleDlg::UpdateEditButton() { m_btnEdit.EnableWindow(m_cboTitle.GetCurSel() >= 0); }

void CQuoteTitleDlg::FillTitles() {
  MakeTitleIDValid();
  m_cboTitle.ResetContent();
  if (CQOTitleMgr* mgr = TitleMgr()) {
    int selected = -1;
    for (int i = 0; i < mgr->GetCount(); ++i) {
      const CQOTitle* title = mgr->GetTitle(i);
      // A missing title ends the fill and drops a match already found; the names added so far
      // stay, with none selected.
      if (!title) {
        selected = -1;
        break;
      }
      const int index = m_cboTitle.AddString(title->GetDispName().c_str());
      if (title->GetID() == m_strTitleID) selected = index;
    }
    m_cboTitle.SetCurSel(selected);
  }
  UpdateEditButton();
}

void CQuoteTitleDlg::OnTitleChanged() {
  CQOTitleMgr* mgr = TitleMgr();
  const CQOTitle* title = mgr ? mgr->GetTitle(m_cboTitle.GetCurSel()) : nullptr;
  if (title) m_strTitleID = title->GetID();
  UpdateEditButton();
  ShowFields();
}

void CQuoteTitleDlg::OnNewTitle() {
  CQOTitleMgr* mgr = TitleMgr();
  if (!mgr || !mgr->DoTitleNewUI(this)) return;
  FillTitles();
  // Takes the new set to be the last row. SetCurSel sends no CBN_SELCHANGE, so OnTitleChanged is
  // called by hand.
  m_cboTitle.SetCurSel(m_cboTitle.GetCount() - 1);
  OnTitleChanged();
}

void CQuoteTitleDlg::OnEditTitle() {
  MakeTitleIDValid();
  CQOTitleMgr* mgr = TitleMgr();
  if (!mgr || !mgr->DoTitleEditUI(m_strTitleID, this)) return;
  const CQOTitle* edited = mgr->GetTitle(m_strTitleID);
  const int sel = m_cboTitle.GetCurSel();
  if (edited && sel >= 0) {
    // A combo box cannot rename a row, so it is replaced at the same index and selected again.
    m_cboTitle.DeleteString(sel);
    m_cboTitle.InsertString(sel, edited->GetName().c_str());
    m_cboTitle.SetCurSel(sel);
  }
  ShowFields();
}

void CQuoteTitleDlg::ShowFields() {
  m_edtFields.SetWindowText("");
  CQOTitleMgr* mgr = TitleMgr();
  const CQOTitle* title = mgr ? mgr->GetTitle(m_cboTitle.GetCurSel()) : nullptr;
  if (!title) return;
  CRect box;
  m_edtFields.GetClientRect(&box);
  CClientDC dc(&m_edtFields);
  // Without the box's own font the widths would be measured in the DC's default font and lines
  // would break in the wrong places.
  CFont* old = m_edtFields.GetFont() ? dc.SelectObject(m_edtFields.GetFont()) : nullptr;
  auto append = [this](const std::string& line) {
    const int end = m_edtFields.GetWindowTextLength();
    m_edtFields.SetSel(0, -1);
    m_edtFields.SetSel(end, end);
    m_edtFields.ReplaceSel((line + "\n").c_str());
  };
  std::string line;
  for (int i = 0; i < title->GetCount(); ++i) {
    int fields[3] = {-1, -1, -1};
    char name[260] = {};
    if (!title->GetTitleField(i, fields) || !mgr->GetFieldName(fields[0], name)) continue;
    const std::string next = line.empty() ? std::string(name) : line + " " + name;
    // If "A B C" is too wide, "A B" is written out and C starts the next line. A single name wider
    // than the box still gets its own line.
    if (!line.empty() && dc.GetTextExtent(next).cx > box.Width()) {
      append(line);
      line = name;
    } else {
      line = next;
    }
  }
  // The last line never met a name that overflowed it, so it is written here.
  if (!line.empty()) append(line);
  if (old) dc.SelectObject(old);
}

void CQuoteTitleDlg::OnOK() {
  if (m_pData) m_pData->SetTitleListID(m_strTitleID);
  EndDialog(IDOK);
}

void CQuoteTitleDlg::OnPaint() {
  CPaintDC dc(this);
  DrawDialogSeparator(&dc, this, kSeparatorId, kQtSeparatorRightMargin);
}

BOOL CQuoteTitleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == kNewTitleId) {
    OnNewTitle();
    return TRUE;
  }
  if (code == BN_CLICKED && id == kEditTitleId) {
    OnEditTitle();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kTitlesId) {
    OnTitleChanged();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
