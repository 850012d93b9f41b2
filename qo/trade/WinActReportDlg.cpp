#include "qo/trade/WinActReportDlg.h"

#include <algorithm>

#include "qo/base/AppLog.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/ActReportControl.h"
#include "qo/trade/ActReportPaintManager.h"
#include "qo/trade/ActReportRecord.h"
#include "qo/trade/ActReportRules.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace {

// Texts of the resource library: the filter captions, the menu items, the delete-all question
// and its caption; the template's title and menu button caption.
enum : UINT {
  kTextAll = 64650,
  kTextOrders = 64651,
  kTextDeals = 64652,
  kTextDeleteAll = 64655,
  kTextDeleteAllCaption = 64656,
  kTextTitle = 64657,
  kTextMenuButton = 64658,
};

// The icon table: the close icon (also the card icon of other notices), buy and sell order
// reports, buy and sell deals, reports of another side, marked reports.
constexpr UINT kIconIds[] = {26252, 26253, 26254, 26255, 26256, 26260, 26259};

// "ActReportAuto" and "ActReportWarn": notices on; order reports, deals.
constexpr int kAutoNoticesOn = 0x2;
constexpr int kWarnOrders = 0x1;
constexpr int kWarnDeals = 0x2;

constexpr DWORD kNoticeGridStyle = 0x50810115;
constexpr DWORD kToolkitFilterStyle = 1;
constexpr DWORD kToolkitIconStyle = 0x1001;
constexpr UINT kNoticeMenuFlags = 0x182;  // return the command, no notices, right button
// The sizing edges of WM_SIZING whose top moves.
constexpr UINT kSizingTop = 3, kSizingTopLeft = 4, kSizingTopRight = 5;
// The filter buttons measure this text and this character.
constexpr char kSampleText[] = "國國國 ";
constexpr char kSampleChar[] = "國";

std::string DropFirst(const std::string& text) { return text.empty() ? text : text.substr(1); }

COLORREF LookColor(int nIndex, COLORREF clrDefault) {
  return nIndex < 0 ? clrDefault : GetColor(nIndex);
}

// The report's account (its subscription's), symbols, order key, number and flags.
void LogNotice(const char* prefix, const COrder& o) {
  QoLog().Write(QOLOG_INFO, "%s data=[%s,%s,%s,%s,%s,%d]", prefix, o.m_strAccountID.c_str(),
                o.m_strSymbol.c_str(), o.m_strLeg2Symbol.c_str(), o.m_strOID.c_str(),
                o.m_strOrderNo.c_str(), o.m_nReportFlags);
}

}  // namespace

CWinActReportDlg::CWinActReportDlg() : CDialog(IDD, nullptr) {
  // The width is fixed; the height may grow from the template's.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 240, 220,
              win::LoadStringText(kTextTitle));
  m_pGrid = std::make_unique<ActReportControl>();
}

CWinActReportDlg::~CWinActReportDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

// ---- Creation ----

int CWinActReportDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_pGrid) m_pGrid = std::make_unique<ActReportControl>();
  if (!m_pGrid->CreateReport(this, kGridId, CRect(0, 0, 0, 0), 0, 0, 0, kNoticeGridStyle))
    return -1;
  // The cards' paint manager takes over the text font of the one the grid came with.
  LOGFONT lf = m_pGrid->GetPaintManager()->GetTextLogFont();
  auto* pPaintManager = new ActReportPaintManager;
  pPaintManager->SetTextFont(lf);
  m_pGrid->SetPaintManager(pPaintManager);
  return 0;
}

void CWinActReportDlg::CreateTemplateControls() {
  CRect client;
  GetClientRect(&client);
  m_btnMenu.Create(win::LoadStringText(kTextMenuButton).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                   CRect(5, 5, 55, 29), this, kBtnMenu);
  m_btnDeleteAll.Create(win::LoadStringText(kTextDeleteAllCaption).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                        CRect(client.right - 75, 5, client.right - 5, 29), this, kBtnDeleteAll);
  const DWORD filterStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX | BS_PUSHLIKE;
  m_btnAll.Create(win::LoadStringText(kTextAll).c_str(), filterStyle, CRect(60, 5, 100, 29), this,
                  kBtnAll);
  m_btnOrders.Create(win::LoadStringText(kTextOrders).c_str(), filterStyle, CRect(105, 5, 145, 29),
                     this, kBtnOrders);
  m_btnDeals.Create(win::LoadStringText(kTextDeals).c_str(), filterStyle, CRect(150, 5, 190, 29),
                    this, kBtnDeals);
  m_placeholder.Create("", WS_CHILD | WS_VISIBLE,
                       CRect(5, 34, client.right - 5, std::max(35L, client.bottom - 10L)), this,
                       kPlaceholder);
}

BOOL CWinActReportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateTemplateControls();
  m_bInitialized = TRUE;
  m_btnAll.SetCheck(BST_CHECKED);
  if (m_font.GetSafeHandle()) {
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow())
      child->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
  }
  SetupButtons();
  SetupGrid();
  PlaceFilterButtons();
  SetTimer(kRefreshTimer, kRefreshPeriod, nullptr);
  return TRUE;
}

void CWinActReportDlg::SetupButtons() {
  for (CXTButton* button : {&m_btnAll, &m_btnOrders, &m_btnDeals})
    button->SetXButtonStyle(button->GetXButtonStyle() | kToolkitFilterStyle);
  // The buttons' images (bitmap 26251) have no pictures here; the buttons keep their captions.
  m_btnDeleteAll.SetXButtonStyle(kToolkitIconStyle);
  m_btnMenu.SetXButtonStyle(kToolkitIconStyle);
  m_btnMenu.ClearMenu();
  m_btnMenu.GetMenu().AppendMenu(MF_STRING, kMenuOrders, win::LoadStringText(kMenuOrders).c_str());
  m_btnMenu.GetMenu().AppendMenu(MF_STRING, kMenuDeals, win::LoadStringText(kMenuDeals).c_str());
  m_btnMenu.SetHandler(kMenuOrders, [](CWnd* pOwner) {
    if (auto* dlg = dynamic_cast<CWinActReportDlg*>(pOwner)) dlg->ToggleNoticeKind(0);
  });
  m_btnMenu.SetHandler(kMenuDeals, [](CWnd* pOwner) {
    if (auto* dlg = dynamic_cast<CWinActReportDlg*>(pOwner)) dlg->ToggleNoticeKind(1);
  });
}

void CWinActReportDlg::SetupGrid() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  if (auto* pPaintManager = dynamic_cast<ActReportPaintManager*>(m_pGrid->GetPaintManager()))
    pPaintManager->SetRowHeight(ScaleByDpi(kCardHeight));
  m_arrIcons.assign(std::begin(kIconIds), std::end(kIconIds));
  m_pGrid->ShowHeader(FALSE);
  // Cards are clicked, never edited.
  m_pGrid->AllowEdit(FALSE);
  CRect rc;
  m_placeholder.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_placeholder.ShowWindow(SW_HIDE);
  m_pGrid->MoveWindow(&rc);
  auto* column = new CXTPReportColumn(0, "xxx", 30, TRUE);
  column->SetSortable(FALSE);
  m_pGrid->AddColumn(column);
}

void CWinActReportDlg::PlaceFilterButtons() {
  CSize sample, character;
  {
    CClientDC dc(&m_btnAll);
    CFont* pOld = dc.SelectObject(m_btnAll.GetFont());
    sample = dc.GetTextExtent(kSampleText);
    character = dc.GetTextExtent(kSampleChar);
    if (pOld) dc.SelectObject(pOld);
  }
  const CSize size = FilterButtonSize(sample, character);
  CRect menu;
  m_btnMenu.GetWindowRect(&menu);
  ScreenToClient(&menu);
  int x = menu.right + 5;
  for (CXTButton* button : {&m_btnAll, &m_btnOrders, &m_btnDeals}) {
    button->MoveWindow(x, menu.top, size.cx, size.cy);
    x += size.cx + 5;
  }
  PlaceGrid();
}

void CWinActReportDlg::PlaceGrid() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !m_btnAll.GetSafeHwnd()) return;
  CRect grid, button, client;
  m_pGrid->GetWindowRect(&grid);
  ScreenToClient(&grid);
  m_btnAll.GetWindowRect(&button);
  ScreenToClient(&button);
  GetClientRect(&client);
  const int top = button.bottom + 5;
  m_pGrid->MoveWindow(grid.left, top, grid.Width(), std::max(0, client.bottom - 10 - top));
  FitColumn();
}

void CWinActReportDlg::FitColumn() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->FitColumns(TRUE, 0, 10);
}

int CWinActReportDlg::ScaleByDpi(int n) {
  CClientDC dc(nullptr);
  return ScaleByDpiValue(n, dc.GetDeviceCaps(LOGPIXELSY));
}

void CWinActReportDlg::SetBoldFont(CFont* pFont) {
  m_font.DeleteObject();
  if (!pFont || !pFont->GetSafeHandle()) return;
  LOGFONT lf{};
  pFont->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  m_font.CreateFontIndirect(&lf);
}

// ---- The cards ----

int CWinActReportDlg::AddNotice(const COrder& order, const std::string& title,
                                const std::string& text2, const std::string& text3,
                                const std::string& time) {
  auto notice = std::make_unique<ActReportNotice>();
  notice->m_strTitle = title;
  // The frame manager's texts begin with a line break; a spread's second text keeps it.
  notice->m_strText2 = order.m_nTradeType == NX_TT_FUT_SPREAD ? text2 : DropFirst(text2);
  notice->m_strText3 = DropFirst(text3);
  notice->m_strTime = time;
  notice->m_order = order;
  notice->m_clrTime = GetColor(QOT_CLR_NOTICE_TIME);
  const ActReportLook look = ClassifyActReport(order.m_nReportFlags, order.m_nSide);
  notice->m_nGroup = look.nGroup;
  notice->m_nIconIndex = look.nIcon;
  notice->m_clrText = LookColor(look.nTextColor, RGB(0, 0, 0));
  notice->m_clrBack = LookColor(look.nBackColor, RGB(255, 255, 255));
  if (look.nGroup == ActReportNotice::kGroupOther && order.m_strSymbol.empty())
    notice->m_strText3 = DropFirst(notice->m_strText3);
  ActReportNotice* shown = notice.get();
  m_arrNotices.insert(m_arrNotices.begin(), std::move(notice));
  if (m_nFilter == 0 || m_nFilter == shown->m_nGroup) m_arrView.insert(m_arrView.begin(), shown);
  m_bDirty = TRUE;
  return 0;
}

void CWinActReportDlg::ResetData(BOOL bAll) {
  m_arrView.clear();
  if (bAll) {
    m_arrNotices.clear();
    return;
  }
  for (std::size_t i = m_arrNotices.size(); i-- > 0;) {
    if (!m_arrNotices[i]->m_bDeleted) continue;
    LogNotice("[CWinActReportDlg::ResetData] RealDelete", m_arrNotices[i]->m_order);
    m_arrNotices.erase(m_arrNotices.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const auto& notice : m_arrNotices)
    if (m_nFilter == 0 || notice->m_nGroup == m_nFilter) m_arrView.push_back(notice.get());
}

void CWinActReportDlg::ClearAll() {
  ResetData(TRUE);
  RefreshView();
}

void CWinActReportDlg::RefreshView() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) {
    if (!m_arrView.empty())
      m_pGrid->SetVirtualMode(new ActReportRecord, static_cast<int>(m_arrView.size()));
    else
      m_pGrid->SetVirtualMode(nullptr, 0);
    m_pGrid->Populate();
    FitColumn();
  }
  UpdateFilterCaptions();
}

void CWinActReportDlg::UpdateFilterCaptions() {
  int all = 0, orders = 0, deals = 0;
  for (const auto& notice : m_arrNotices) {
    if (notice->m_bDeleted) continue;
    ++all;
    if (notice->m_nGroup == ActReportNotice::kGroupOrder) ++orders;
    if (notice->m_nGroup == ActReportNotice::kGroupDeal) ++deals;
  }
  const struct {
    CXTButton* button;
    UINT text;
    int count;
  } captions[] = {{&m_btnAll, kTextAll, all},
                  {&m_btnOrders, kTextOrders, orders},
                  {&m_btnDeals, kTextDeals, deals}};
  for (const auto& c : captions)
    if (c.button->GetSafeHwnd())
      c.button->SetWindowText(FilterCaption(win::LoadStringText(c.text), c.count).c_str());
}

const ActReportNotice* CWinActReportDlg::GetNotice(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetNoticeCount()) return nullptr;
  return m_arrNotices[static_cast<std::size_t>(nIndex)].get();
}

ActReportNotice* CWinActReportDlg::GetViewNotice(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetViewCount()) return nullptr;
  return m_arrView[static_cast<std::size_t>(nIndex)];
}

const ActReportNotice* CWinActReportDlg::FindNotice(LPARAM lParam) const {
  const auto* wanted = reinterpret_cast<const ActReportNotice*>(lParam);
  for (const auto& notice : m_arrNotices)
    if (notice.get() == wanted) return wanted;
  return nullptr;
}

UINT CWinActReportDlg::GetIconId(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_arrIcons.size())) return 0;
  return m_arrIcons[static_cast<std::size_t>(nIndex)];
}

// ---- The user's actions ----

void CWinActReportDlg::OnFilterButton(int nFilter) {
  const struct {
    CXTButton* button;
    int filter;
  } buttons[] = {{&m_btnAll, 0}, {&m_btnOrders, 1}, {&m_btnDeals, 2}};
  for (const auto& b : buttons)
    if (b.button->GetSafeHwnd())
      b.button->SetCheck(b.filter == nFilter ? BST_CHECKED : BST_UNCHECKED);
  m_nFilter = nFilter;
  ResetData(FALSE);
  RefreshView();
}

void CWinActReportDlg::OnCardClick(int nRow, CPoint point) {
  ActReportNotice* notice = GetViewNotice(nRow);
  if (!notice) return;
  if (!notice->m_rcClose.PtInRect(point)) {
    // The notice stays the dialog's: the owner asks FindNotice before it reads it.
    if (CWnd* owner = GetOwner())
      owner->PostMessage(kOpenNoticeMessage, 1, reinterpret_cast<LPARAM>(notice));
    return;
  }
  const int top = m_pGrid ? m_pGrid->GetTopRowIndex() : 0;
  notice->m_bDeleted = 1;
  m_arrView.erase(m_arrView.begin() + nRow);
  LogNotice("[CWinActReportDlg::OnReportItemClick] deleteFlag=On", notice->m_order);
  RefreshView();
  const int newTop = TopRowAfterRemoval(top, nRow);
  if (newTop >= 0 && m_pGrid) m_pGrid->SetTopRow(newTop);
}

void CWinActReportDlg::OnDeleteAll() {
  if (MessageBox(win::LoadStringText(kTextDeleteAll).c_str(),
                 win::LoadStringText(kTextDeleteAllCaption).c_str(), MB_OKCANCEL) != IDOK)
    return;
  QoLog().Write(QOLOG_INFO, "CWinActReportDlg::OnBtnDeteteAll()");
  ResetData(TRUE);
  RefreshView();
}

void CWinActReportDlg::OnMenuButton() {
  CMenu& menu = m_btnMenu.GetMenu();
  int automatic = 0, warn = 0;
  if (CLoginInfo* login = GetLoginInfo()) {
    automatic = login->GetLoginInfoInt19();
    warn = login->GetLoginInfoInt20();
  }
  const BOOL on = (automatic & kAutoNoticesOn) != 0;
  menu.CheckMenuItem(kMenuOrders, on && (warn & kWarnOrders) ? MF_CHECKED : MF_UNCHECKED);
  menu.CheckMenuItem(kMenuDeals, on && (warn & kWarnDeals) ? MF_CHECKED : MF_UNCHECKED);
  CRect rc;
  m_btnMenu.GetWindowRect(&rc);
  m_btnMenu.ShowMenu(this, kNoticeMenuFlags, rc.left, rc.bottom);
}

void CWinActReportDlg::ToggleNoticeKind(int nKind) {
  CLoginInfo* login = GetLoginInfo();
  if (!login) return;
  int automatic = login->GetLoginInfoInt19();
  int warn = login->GetLoginInfoInt20();
  ToggleNoticeKindValues(nKind, automatic, warn);
  login->SetLoginInfoInt19(automatic);
  login->SetLoginInfoInt20(warn);
  // A failed write is not reported: the login record writes both again when it saves.
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt("Settings", "ActReportAuto", automatic);
    app->WriteProfileInt("Settings", "ActReportWarn", warn);
  }
}

// ---- Messages ----

BOOL CWinActReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kBtnAll:
        OnFilterButton(0);
        return TRUE;
      case kBtnOrders:
        OnFilterButton(1);
        return TRUE;
      case kBtnDeals:
        OnFilterButton(2);
        return TRUE;
      case kBtnMenu:
        OnMenuButton();
        return TRUE;
      case kBtnDeleteAll:
        OnDeleteAll();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CWinActReportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == static_cast<UINT_PTR>(kGridId) && hdr->code == NM_CLICK) {
    const auto* item = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (item->pRow && item->pItem && item->pColumn)
      OnCardClick(item->pRow->GetIndex(), CPoint(item->pt.x, item->pt.y));
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CWinActReportDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRefreshTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  if (!m_bDirty) return;
  m_bDirty = FALSE;
  RefreshView();
}

void CWinActReportDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_bInitialized && cx != 0 && cy != 0) PlaceGrid();
}

void CWinActReportDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CDialog::OnGetMinMaxInfo(lpMMI);
  if (!lpMMI || !GetSafeHwnd()) return;
  CRect rc;
  GetWindowRect(&rc);
  lpMMI->ptMinTrackSize.x = rc.Width();
  lpMMI->ptMaxTrackSize.x = rc.Width();
}

void CWinActReportDlg::KeepMinHeight(UINT nEdge, RECT* pRect) const {
  if (!pRect || pRect->bottom - pRect->top >= kMinHeight) return;
  if (nEdge == kSizingTop || nEdge == kSizingTopLeft || nEdge == kSizingTopRight)
    pRect->top = pRect->bottom - kMinHeight;
  else
    pRect->bottom = pRect->top + kMinHeight;
}

BOOL CWinActReportDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_SIZING) {
    KeepMinHeight(static_cast<UINT>(wParam), reinterpret_cast<RECT*>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CWinActReportDlg::OnCancel() { ShowWindow(SW_HIDE); }

void CWinActReportDlg::OnDestroy() {
  KillTimer(kRefreshTimer);
  ResetData(TRUE);
  if (m_pGrid) {
    if (m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
    m_pGrid.reset();
  }
  CDialog::OnDestroy();
}
