/*
 * Lets the user limit signals by price, average volume, exchange and watch list, with two small
 * modal dialogs for the per-market numbers. The page loads from the sheet's working data and
 * writes back on save, after its checks have passed. Two paths write earlier: accepting a dialog,
 * and unticking the price or volume box. The markets offered in the dialogs come from the names of
 * the alert groups, gathered at each load. Exchange rows carry their exchange code as item data,
 * while a small index table finds the rows that also have a flag of their own.
 */
#include "qo/alert/SignalFilterPage.h"

#include "qo/alert/SignalAlertCatalog.h"
#include "qo/alert/SignalModeSheet.h"
#include "qo/alert/SignalSheetDetail.h"
#include "qo/base/AppWnd.h"
#include "qo/mode/SymbolListName.h"
#include "qoCommon/QoModal.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Module.h"

using namespace signal_sheet;

namespace {

constexpr UINT IDS_TSE = 43200;
constexpr UINT IDS_OTC = 43201;
constexpr UINT IDS_HK_STOCK = 43202;
constexpr UINT IDS_HK_FUT_OPT = 43203;
constexpr UINT IDS_NO_EXCHANGE = 43512;
constexpr UINT IDS_NO_PRICE_FILTER = 43527;
constexpr UINT IDS_NO_AVG_VOL_FILTER = 43528;
// Exchanges with their own flags in the settings. Taiwan and Hong Kong each stand for two rows in
// the exchange list, so their code alone does not say which row is meant.
constexpr int kTaiwanExch = 1;
constexpr int kHongKongExch = 7;
constexpr int kShanghaiExch = 8;
constexpr int kShenzhenExch = 9;

// The page and the dialogs use some equal numbers, such as 1208 and 1121, which do not clash
// because the controls have different parent windows. The IDC_MF values are the first of six
// consecutive IDs, one per market: check boxes 1208 to 1213, spin boxes 1121 to 1126.
enum : UINT {
  IDC_SF_PRICE = 1208,
  IDC_SF_PRICE_EDIT = 1101,
  IDC_SF_AVG_VOL = 1209,
  IDC_SF_AVG_VOL_EDIT = 1102,
  IDC_SF_BY_EXCH = 1210,
  IDC_SF_EXCHANGES = 1240,
  IDC_SF_SYMBOL_LIST = 1211,
  IDC_SF_LIST_NAME = 1121,
  IDC_SF_CHOOSE_LIST = 1103,
  IDC_MF_FIRST_LABEL = 1151,
  IDC_MF_FIRST_CHECK = 1208,
  IDC_MF_FIRST_SPIN = 1121,
};

}  // namespace

// ---- CSignalMarketFilterDlg ----

CSignalMarketFilterDlg::CSignalMarketFilterDlg(UINT nIDTemplate, int nMin, int nMax, int nDecimals,
                                               BOOL bDeltaSpins, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nMin(nMin), m_nMax(nMax), m_nDecimals(nDecimals) {
  // The spin boxes must exist as objects from here on, since OnInitDialog and DoDataExchange
  // dereference them without a test. Their windows are created later.
  for (auto& spin : m_spins) spin.reset(bDeltaSpins ? new CDeltaSpinBox : new CQOSpinBox);
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 180, 150,
              nIDTemplate == CSignalPriceFilterDlg::kTemplateId ? "價格篩選" : "均量篩選");
}

CSignalMarketFilterDlg::~CSignalMarketFilterDlg() = default;

// The four mainland entries share one bit. With nMarkets 5, which is Taiwan plus mainland, entries
// 0 to 3 and 5 are available and entry 4, Hong Kong, is not. An index outside 0 to 5 gives false.
bool CSignalMarketFilterDlg::IsMarketAvailable(int nMarkets, int i) {
  if (i >= 0 && i <= 3) return nMarkets & kSignalMarketMainland;
  if (i == 4) return nMarkets & kSignalMarketHongKong;
  if (i == 5) return nMarkets & kSignalMarketTaiwan;
  return false;
}

BOOL CSignalMarketFilterDlg::OnInitDialog() {
  static constexpr const char* kNames[kMarkets] = {"滬A", "滬B", "深A", "深B", "港股", "台股"};
  auto dlu = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    // Positions are given in dialog units and converted to pixels here, so the layout follows the
    // dialog's font.
    MapDialogRect(&rect);
    return rect;
  };
  // The controls are created before the base class call below, because that call runs the first
  // data exchange, which looks them up by ID.
  for (int i = 0; i < kMarkets; ++i) {
    const int top = 8 + i * 18;
    m_labels[i].Create(kNames[i], kChild, dlu(8, top + 2, 40, top + 12), this,
                       IDC_MF_FIRST_LABEL + i);
    m_checks[i].Create("", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, dlu(44, top, 56, top + 12), this,
                       IDC_MF_FIRST_CHECK + i);
    m_spins[i]->Create(kChild | WS_TABSTOP, dlu(60, top, 130, top + 12), this,
                       IDC_MF_FIRST_SPIN + i);
    m_spins[i]->SetRange(m_nMin, m_nMax);
    m_spins[i]->SetDP(m_nDecimals);
  }
  m_btnOK.Create("確定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, dlu(40, 124, 86, 140), this, IDOK);
  m_btnCancel.Create("取消", kChild | WS_TABSTOP, dlu(94, 124, 140, 140), this, IDCANCEL);
  // Every switch and value is put into its control, available or not.
  CDialog::OnInitDialog();
  // Availability affects only whether the controls can be used. A spin box also needs its market
  // switched on, the same state OnCommand keeps up afterwards.
  for (int i = 0; i < kMarkets; ++i) {
    const bool available = IsMarketAvailable(m_nMarkets, i);
    m_labels[i].EnableWindow(available);
    m_checks[i].EnableWindow(available);
    m_spins[i]->EnableWindow(available && m_switches[i]);
  }
  return TRUE;
}

// In both directions the switches and numbers move first. When saving, only ticked markets are
// range checked, and an unticked one has its value set to 0, so a number of 1500 left behind an
// unticked box is returned as 0.
void CSignalMarketFilterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kMarkets; ++i) {
    DDX_Check(pDX, IDC_MF_FIRST_CHECK + i, m_switches[i]);
    DDX_SpinBox(pDX, IDC_MF_FIRST_SPIN + i, *m_spins[i], m_nMin, m_nMax, m_nDecimals, m_values[i]);
  }
  // Filling the controls ends here; the checks and the zeroing below apply only when reading them
  // back.
  if (!pDX->m_bSaveAndValidate) return;
  for (int i = 0; i < kMarkets; ++i) {
    if (Checked(m_checks[i]))
      DDV_MinMaxSpinBox(pDX, IDC_MF_FIRST_SPIN + i, *m_spins[i], m_nMin, m_nMax, m_nDecimals,
                        m_values[i]);
    else
      m_values[i] = 0;
  }
}

BOOL CSignalMarketFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id >= IDC_MF_FIRST_CHECK &&
      id < IDC_MF_FIRST_CHECK + kMarkets) {
    // The distance from the first ID is the market index: 1212 - 1208 = 4 is Hong Kong.
    const int i = static_cast<int>(id - IDC_MF_FIRST_CHECK);
    m_spins[i]->EnableWindow(Checked(m_checks[i]));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// ---- CSignalFilterPage ----

CSignalFilterPage::CSignalFilterPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "篩選");
}

// Outside a signal sheet this yields a shared dummy object, so the handlers can read and write
// without a null test.
CSignalModeData& CSignalFilterPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CSignalModeSheet, GetParentWnd());
  static CSignalModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CSignalFilterPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  const DWORD push = kChild | WS_TABSTOP;
  m_chkPrice.Create("價格篩選", check, Dlu(8, 8, 100, 20), this, IDC_SF_PRICE);
  m_btnPrice.Create("設定...", push, Dlu(104, 7, 150, 21), this, IDC_SF_PRICE_EDIT);
  m_chkAvgVol.Create("均量篩選", check, Dlu(8, 26, 100, 38), this, IDC_SF_AVG_VOL);
  m_btnAvgVol.Create("設定...", push, Dlu(104, 25, 150, 39), this, IDC_SF_AVG_VOL_EDIT);
  m_chkExch.Create("依交易所篩選", check, Dlu(8, 44, 120, 56), this, IDC_SF_BY_EXCH);
  m_lstExch.Create(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, Dlu(20, 58, 150, 140),
                   this, IDC_SF_EXCHANGES);
  m_chkSymbolList.Create("自選清單", check, Dlu(8, 148, 80, 160), this, IDC_SF_SYMBOL_LIST);
  m_edtWatchList.Create(kChild | WS_BORDER | ES_READONLY, Dlu(84, 148, 200, 160), this,
                        IDC_SF_LIST_NAME);
  m_btnWatchList.Create("...", push, Dlu(204, 147, 230, 161), this, IDC_SF_CHOOSE_LIST);
  // Loading comes after the controls have been created, since it fills the list, ticks the boxes
  // and sets the watch list's name.
  LoadFromModeData();
  return TRUE;
}

// Several groups of one market set the same bit once, and names of unknown markets add nothing.
// Without a list manager the result is 0, which leaves every market in the dialogs disabled.
int CSignalFilterPage::MarketsOfAlertGroups() {
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  if (!mgr) return 0;
  int markets = 0;
  const int count = mgr->GetGroupCount(signalalert::kAlertGroupKind, nullptr);
  for (int g = 0; g < count; ++g) {
    GroupInfo info{};
    if (!mgr->GetGroupInfo(signalalert::kAlertGroupKind, nullptr, g, &info)) continue;
    switch (signalalert::MarketOfGroupName(info.szName)) {
      case signalalert::kTaiwanMarket:
        markets |= kSignalMarketTaiwan;
        break;
      case signalalert::kHongKongMarket:
        markets |= kSignalMarketHongKong;
        break;
      case signalalert::kMainlandMarket:
        markets |= kSignalMarketMainland;
        break;
      default:
        break;
    }
  }
  return markets;
}

void CSignalFilterPage::FillExchanges() {
  m_lstExch.ResetContent();
  // The indexes refer to rows just removed, so they are reset first. An exchange that is not
  // listed keeps -1, which the load and save code take as having no row.
  for (int& index : m_special) index = -1;
  auto add = [this](const std::string& text, int code) {
    const int at = m_lstExch.AddString(text.c_str());
    // The item data ties a row back to its exchange. The returned index stays right only while
    // rows keep the order in which they were added, so the list must not sort itself.
    m_lstExch.SetItemData(at, static_cast<DWORD_PTR>(code));
    return at;
  };
  for (const StockExchInfo& exch : CStockKey::GetExchInfo()) {
    if (!exch.nListed) continue;
    switch (exch.nID) {
      case kTaiwanExch:
        // Two rows share one exchange code here and for Hong Kong, so they can be told apart only
        // through m_special.
        m_special[kTSE] = add(win::LoadStringText(IDS_TSE), exch.nID);
        m_special[kOTC] = add(win::LoadStringText(IDS_OTC), exch.nID);
        break;
      case kHongKongExch:
        m_special[kHKStock] = add(win::LoadStringText(IDS_HK_STOCK), exch.nID);
        m_special[kHKFutOpt] = add(win::LoadStringText(IDS_HK_FUT_OPT), exch.nID);
        break;
      case kShanghaiExch:
        m_special[kShanghai] = add(exch.strName, exch.nID);
        break;
      case kShenzhenExch:
        m_special[kShenzhen] = add(exch.strName, exch.nID);
        break;
      default:
        add(exch.strName, exch.nID);
        break;
    }
  }
}

std::string CSignalFilterPage::WatchListName(const CListID& list) {
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  std::string name;
  if (!mgr) return name;
  switch (list.GetType()) {
    case LIST_TYPE_USER:
    case LIST_TYPE_TRADE:
      mgr->GetQOSymbolListName(list.GetID(), list.GetType(), name);
      return name;
    case LIST_TYPE_GROUP:
      mgr->GetGroupName(1, list.GetID(), name, 1);
      return name;
    default: {
      // Other types show their text from the third character on, past a one-digit type and comma:
      // "5,ABC" shows "ABC". Texts of two characters or fewer show nothing.
      const std::string text = list.GetText();
      return text.size() > 2 ? text.substr(2) : std::string();
    }
  }
}

void CSignalFilterPage::ShowWatchListName() {
  std::string name;
  // Type 0 stands for no chosen list. The default list's name is then only displayed; m_watchList
  // stays unset and is saved that way.
  if (m_watchList.GetType() != 0) {
    name = WatchListName(m_watchList);
  } else {
    name = DefaultSymbolListName(signalalert::ListMgr());
  }
  m_edtWatchList.SetWindowText(name.c_str());
}

void CSignalFilterPage::LoadFromModeData() {
  CSignalModeData& data = Data();
  // Kept for the two dialogs, which use it to decide which markets can be edited.
  m_markets = MarketsOfAlertGroups();
  bool any = false;
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) any = any || data.GetFilterByAvgVol(i);
  Check(m_chkAvgVol, any);
  // Remembers whether at least one market is switched on, for the test in SaveToModeData; the
  // price flag below works the same way.
  m_avgVolSet = any ? 1 : 0;
  any = false;
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) any = any || data.GetFilterByPrice(i);
  Check(m_chkPrice, any);
  m_priceSet = any ? 1 : 0;

  // The rows must be rebuilt before ticking, because tick relies on fresh indexes in m_special.
  FillExchanges();
  Check(m_chkExch, data.GetFilterByExch());
  auto tick = [this](int special, int on) {
    if (on && m_special[special] >= 0) m_lstExch.SetCheck(m_special[special], BST_CHECKED);
  };
  // A row is ticked only if its exchange code is stored, and for the exchanges with flags also
  // only if the flag is on. With code 1 stored, TSE 1 and OTC 0, just the TSE row is ticked. A
  // flag whose code is absent ticks nothing. Taiwan's and Hong Kong's codes match two rows, so
  // their ticks are set twice with the same result.
  for (UINT code : data.GetExchID()) {
    for (int i = 0; i < m_lstExch.GetCount(); ++i) {
      if (m_lstExch.GetItemData(i) != code) continue;
      switch (code) {
        case kTaiwanExch:
          tick(kTSE, data.GetTSE());
          tick(kOTC, data.GetOTC());
          break;
        case kHongKongExch:
          tick(kHKStock, data.GetHKSTOCK());
          tick(kHKFutOpt, data.GetHKFUTOPT());
          break;
        case kShanghaiExch:
          tick(kShanghai, data.GetSHSHANGHAI());
          break;
        case kShenzhenExch:
          tick(kShenzhen, data.GetSHSHENZHEN());
          break;
        default:
          m_lstExch.SetCheck(i, BST_CHECKED);
          break;
      }
    }
  }
  Check(m_chkSymbolList, data.GetSymbolList());
  m_watchList = data.GetWatchListID();
  ShowWatchListName();
}

void CSignalFilterPage::EditPrices() {
  CSignalModeData& data = Data();
  CSignalPriceFilterDlg dlg(this);
  // The dialog's switches, values and market bits must be set before it is shown, since its
  // OnInitDialog reads them.
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
    dlg.m_switches[i] = data.GetFilterByPrice(i) ? 1 : 0;
    dlg.m_values[i] = data.GetPrice(i);
  }
  dlg.m_nMarkets = m_markets;
  // Cancelling leaves the working data and the tick untouched. After OK the values go into the
  // working data at once, without waiting for the page to be saved.
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return;
  bool any = false;
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
    data.SetFilterByPrice(i, dlg.m_switches[i]);
    data.SetPrice(i, dlg.m_values[i]);
    any = any || dlg.m_switches[i];
  }
  // The page's box follows the dialog: it is ticked if at least one market was left switched on
  // and unticked otherwise.
  Check(m_chkPrice, any);
  m_priceSet = any ? 1 : 0;
}

// Works like EditPrices, with the average volume switches and values and their own remembered
// flag.
void CSignalFilterPage::EditAvgVolumes() {
  CSignalModeData& data = Data();
  CSignalAvgVolFilterDlg dlg(this);
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
    dlg.m_switches[i] = data.GetFilterByAvgVol(i) ? 1 : 0;
    dlg.m_values[i] = data.GetAvgVol(i);
  }
  dlg.m_nMarkets = m_markets;
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return;
  bool any = false;
  for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
    data.SetFilterByAvgVol(i, dlg.m_switches[i]);
    data.SetAvgVol(i, dlg.m_values[i]);
    any = any || dlg.m_switches[i];
  }
  Check(m_chkAvgVol, any);
  m_avgVolSet = any ? 1 : 0;
}

void CSignalFilterPage::ChooseWatchList() {
  CQOSymbolListMgr* mgr = signalalert::ListMgr();
  if (!mgr) return;
  // The current choice is passed in as the starting selection, and the same two variables are read
  // back as the result.
  int type = m_watchList.GetType();
  std::string id = m_watchList.GetID();
  if (!mgr->DoSelectUI(signalalert::TableMgr(), this, &type, &id, 0, 0)) return;
  CListID chosen;
  // The picked list takes over only if its "type,id" text can be parsed; otherwise the earlier
  // choice stays. Choosing a list also ticks its box, but nothing reaches the working data until
  // the page is saved.
  if (!chosen.FromString(std::to_string(type) + "," + id)) return;
  m_watchList = chosen;
  ShowWatchListName();
  Check(m_chkSymbolList, TRUE);
}

// The tests and the exchange come before the first write, so a refused save changes nothing in the
// working data. FALSE tells the caller that the page was not saved.
BOOL CSignalFilterPage::SaveToModeData() {
  bool anyTicked = false;
  for (int i = 0; i < m_lstExch.GetCount(); ++i)
    anyTicked = anyTicked || m_lstExch.GetCheck(i) == BST_CHECKED;
  // Stops the save when the box is ticked although the last load or accepted dialog found no
  // market switched on. The volume test below follows the same rule.
  if (!m_priceSet && Checked(m_chkPrice)) {
    ShowMessageBoxId(this, IDS_NO_PRICE_FILTER, 0);
    return FALSE;
  }
  if (!m_avgVolSet && Checked(m_chkAvgVol)) {
    ShowMessageBoxId(this, IDS_NO_AVG_VOL_FILTER, 0);
    return FALSE;
  }
  if (Checked(m_chkExch) && !anyTicked) {
    ShowMessageBoxId(this, IDS_NO_EXCHANGE, 0);
    return FALSE;
  }
  if (!UpdateData(TRUE)) return FALSE;
  CSignalModeData& data = Data();
  data.SetFilterByExch(Checked(m_chkExch) ? 1 : 0);
  // Codes are collected per ticked row, so with both Taiwan rows ticked the list holds 1 twice.
  // Loading copes with that, as the repeat only sets the same ticks again.
  std::vector<UINT> codes;
  for (int i = 0; i < m_lstExch.GetCount(); ++i)
    if (m_lstExch.GetCheck(i) == BST_CHECKED)
      codes.push_back(static_cast<UINT>(m_lstExch.GetItemData(i)));
  data.SetExchID(codes);
  auto ticked = [this](int special) {
    // An exchange without a row is stored as 0, because its index of -1 must not be passed to
    // GetCheck.
    return m_special[special] >= 0 && m_lstExch.GetCheck(m_special[special]) == BST_CHECKED ? 1 : 0;
  };
  data.SetTSE(ticked(kTSE));
  data.SetOTC(ticked(kOTC));
  data.SetHKSTOCK(ticked(kHKStock));
  data.SetHKFUTOPT(ticked(kHKFutOpt));
  data.SetSHSHANGHAI(ticked(kShanghai));
  data.SetSHSHENZHEN(ticked(kShenzhen));
  data.SetSymbolList(Checked(m_chkSymbolList) ? 1 : 0);
  data.SetWatchListID(m_watchList);
  return TRUE;
}

BOOL CSignalFilterPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CSignalModeData& data = Data();
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_SF_PRICE:
        // Unticking clears the switches of all six markets in the working data straight away but
        // keeps their numbers, so the dialog can show them again. Ticking writes nothing.
        if (!Checked(m_chkPrice))
          for (int i = 0; i < CSignalModeData::kMarketCount; ++i) data.SetFilterByPrice(i, 0);
        return TRUE;
      case IDC_SF_AVG_VOL:
        if (!Checked(m_chkAvgVol))
          for (int i = 0; i < CSignalModeData::kMarketCount; ++i) data.SetFilterByAvgVol(i, 0);
        return TRUE;
      case IDC_SF_BY_EXCH:
        // The exchange box and the rows are kept in step from both sides: unticking the box clears
        // the rows, and the row handler below sets the box. Setting ticks from code sends no click
        // notification, so the two handlers do not trigger each other.
        if (!Checked(m_chkExch))
          for (int i = 0; i < m_lstExch.GetCount(); ++i) m_lstExch.SetCheck(i, BST_UNCHECKED);
        return TRUE;
      case IDC_SF_PRICE_EDIT:
        EditPrices();
        return TRUE;
      case IDC_SF_AVG_VOL_EDIT:
        EditAvgVolumes();
        return TRUE;
      case IDC_SF_CHOOSE_LIST:
        ChooseWatchList();
        return TRUE;
      default:
        break;
    }
  } else if (id == IDC_SF_EXCHANGES && code == CLBN_CHKCHANGE) {
    // Unticking the last row also unticks the box, and ticking the first one ticks it.
    bool any = false;
    for (int i = 0; i < m_lstExch.GetCount(); ++i)
      any = any || m_lstExch.GetCheck(i) == BST_CHECKED;
    Check(m_chkExch, any);
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}
