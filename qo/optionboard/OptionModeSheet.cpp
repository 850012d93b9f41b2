/*
 * Runs the two-page settings dialog of an option quote board. Both pages edit one COptionModeData
 * held by the sheet and reach it through their Data(), which looks up the parent window. On the
 * board page, clicks on the radio buttons and check boxes and a new font size are written at once,
 * while the series, the faces and the rotation period wait for SaveToModeData. The column page
 * keeps its edits in the rows of its right-hand list box until it saves. Exchange, product and
 * series are filled as a chain, each list rebuilt from the choice before it, with vectors that run
 * parallel to the combo boxes.
 */
#include "qo/optionboard/OptionModeSheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "QOVObj/QOVObj.h"
#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModePageControls.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"

// Supplies the run-time class record that DYNAMIC_DOWNCAST in both Data() methods tests. Creation
// through that record calls the constructor without arguments, so the parent parameter must keep
// its default.
IMPLEMENT_DYNCREATE(COptionModeSheet, CModePropertySheet)

namespace {

constexpr UINT kObIconBitmap = 55;
constexpr COLORREF kObIconMask = RGB(192, 192, 192);
constexpr int kObUpImage = 3;
constexpr int kObDownImage = 4;
constexpr UINT kObDefaultTextFace = 36021;
constexpr UINT kObDefaultDigitFace = 36022;
constexpr UINT IDS_OB_SELECT_FIRST = 43500;
constexpr UINT IDS_OB_NO_COLUMN = 43524;
constexpr UINT IDS_OB_MOVE_UP = 43615;
constexpr UINT IDS_OB_MOVE_DOWN = 43616;
constexpr int kObOptionInfoKind = 17;
// Item data of the blank last row in the list of chosen columns. It marks the place after the last
// column and must never equal a field id, because the code tells the row apart by this value
// alone.
constexpr DWORD_PTR kObEndRow = static_cast<DWORD_PTR>(-1);

// Ids with IDC_OB_ belong to the board page and those with IDC_OC_ to the column page. OnCommand
// of each page switches on them, so they must stay distinct within a page.
enum : UINT {
  IDC_OB_MARKET = 1294,
  IDC_OB_PRODUCT = 1295,
  IDC_OB_SERIES = 1290,
  IDC_OB_TYPE_1 = 1178,
  IDC_OB_TYPE_2 = 1179,
  IDC_OB_SHOW_1 = 1180,
  IDC_OB_SHOW_2 = 1181,
  IDC_OB_SHOW_3 = 1182,
  IDC_OB_SHOW_4 = 1187,
  IDC_OB_SORT_1 = 1183,
  IDC_OB_SORT_2 = 1184,
  IDC_OB_FIELD_1 = 1185,
  IDC_OB_FIELD_2 = 1186,
  IDC_OB_QUOTE = 1208,
  IDC_OB_ARBITRAGE = 1209,
  IDC_OB_CYCLE_MODE = 1212,
  IDC_OB_CYCLE_SEC = 1121,
  IDC_OB_FONT_SIZE = 1291,
  IDC_OB_TEXT_FACE = 1292,
  IDC_OB_DIGIT_FACE = 1293,
  IDC_OB_SEPARATOR = 1151,
  IDC_OC_AVAILABLE = 1240,
  IDC_OC_CHOSEN = 1241,
  IDC_OC_ADD = 1101,
  IDC_OC_REMOVE = 1102,
  IDC_OC_UP = 1103,
  IDC_OC_DOWN = 1104,
};

// Null until both the stock manager and its service exist, so callers have to test the result.
CQOTitleMgr* ObTitleMgr() {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  return service ? service->GetTitleMgr() : nullptr;
}

// An empty result covers both a missing title manager and an id without a name; the list-filling
// code takes it as a sign to leave that field out. The length is bounded by the buffer, so a name
// that fills it entirely is still read within its limits.
std::string ObFieldName(int id) {
  char name[260] = {};
  CQOTitleMgr* mgr = ObTitleMgr();
  if (!mgr || !mgr->GetFieldName(id, name)) return std::string();
  return std::string(name, strnlen(name, sizeof name));
}

// The face of the settings, or the default face when it is empty or the list lacks it.
std::vector<std::string> ObReadAuthorizedNames() {
  // Copies ids and names out of the engine's block before the block is released, as the strings
  // must outlive it. The names sit in fixed-size fields, hence strnlen instead of reading up to a
  // terminator.
  std::vector<std::pair<int, std::string>> exchanges;
  void* block = nullptr;
  int count = 0;
  if (MVGetExch(&block, &count, 1) && block) {
    const auto* records = static_cast<const MVExchRecord*>(block);
    for (int i = 0; i < count; ++i)
      exchanges.emplace_back(
          records[i].nExchID,
          std::string(records[i].szName, strnlen(records[i].szName, sizeof records[i].szName)));
  }
  // Freed on both paths: the pointer starts as null and std::free ignores null, so a failed call
  // needs no branch of its own. The same holds for the authorisation block below.
  std::free(block);
  std::vector<std::string> numbers;
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  if (QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &authCount) && auth)
    for (int i = 0; i < authCount; ++i)
      numbers.emplace_back(auth[i].szId, strnlen(auth[i].szId, sizeof auth[i].szId));
  std::free(auth);
  // If either table could not be read, its vector is empty and the match yields no names, which
  // leaves the exchange list of the page empty.
  return COptionBoardPage::MatchAuthorizedNames(exchanges, numbers);
}

}  // namespace

// ---- COptionBoardPage ----

COptionBoardPage::COptionBoardPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "報價板");
}

// Returns a reference to the one shared source, so assigning through it changes where every board
// page gets its names from. An empty function is allowed; FillMarkets then treats no exchange as
// permitted.
COptionBoardPage::ExchangeNamesFn& COptionBoardPage::AuthorizedExchangeNames() {
  static ExchangeNamesFn s_source = &ObReadAuthorizedNames;
  return s_source;
}

std::vector<std::string> COptionBoardPage::MatchAuthorizedNames(
    const std::vector<std::pair<int, std::string>>& exchanges,
    const std::vector<std::string>& authNumbers) {
  // The result keeps the order of the exchange table. Ids are compared as signed 16-bit numbers:
  // an id of 65538 narrows to 2 and matches the text "2" or "002". Empty texts are skipped because
  // atoi would turn them into 0 and match an exchange with id 0.
  std::vector<std::string> names;
  for (const auto& [id, name] : exchanges)
    for (const std::string& number : authNumbers)
      if (!number.empty() && std::atoi(number.c_str()) == static_cast<int16_t>(id)) {
        names.push_back(name);
        // Stops at the first match, so repeated authorisation records do not list an exchange
        // twice.
        break;
      }
  return names;
}

// Looks up the sheet on each call instead of storing a pointer. Without a COptionModeSheet as
// parent the page works on a static object shared by all such pages, so the callers never need a
// null test, but what they write reaches no sheet.
COptionModeData& COptionBoardPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(COptionModeSheet, GetParentWnd());
  static COptionModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL COptionBoardPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  // The first button of each radio set adds WS_GROUP. Windows clears the other automatic radio
  // buttons only within a group, so without it a click on a sort order would also clear the chosen
  // type.
  const DWORD radio = child | BS_AUTORADIOBUTTON;
  const DWORD combo = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  m_labels[0].Create("商品", child, Dlu(8, 8, 36, 18), this);
  m_cboMarket.Create(combo, Dlu(38, 6, 100, 120), this, IDC_OB_MARKET);
  m_cboProduct.Create(combo, Dlu(104, 6, 170, 120), this, IDC_OB_PRODUCT);
  m_cboSeries.Create(combo, Dlu(174, 6, 252, 120), this, IDC_OB_SERIES);
  m_labels[1].Create("類型", child, Dlu(8, 26, 36, 36), this);
  m_radType[0].Create("T字報價", radio | WS_GROUP | WS_TABSTOP, Dlu(38, 24, 100, 36), this,
                      IDC_OB_TYPE_1);
  m_radType[1].Create("分列報價", radio, Dlu(104, 24, 170, 36), this, IDC_OB_TYPE_2);
  m_labels[2].Create("顯示", child, Dlu(8, 42, 36, 52), this);
  const char* const shows[4] = {"買權賣權", "買權", "賣權", "價差"};
  const UINT showIds[4] = {IDC_OB_SHOW_1, IDC_OB_SHOW_2, IDC_OB_SHOW_3, IDC_OB_SHOW_4};
  for (int i = 0; i < 4; ++i)
    m_radShow[i].Create(shows[i], radio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                        Dlu(38 + i * 54, 40, 90 + i * 54, 52), this, showIds[i]);
  m_labels[3].Create("排序", child, Dlu(8, 58, 36, 68), this);
  m_radSort[0].Create("履約價由小到大", radio | WS_GROUP | WS_TABSTOP, Dlu(38, 56, 130, 68), this,
                      IDC_OB_SORT_1);
  m_radSort[1].Create("履約價由大到小", radio, Dlu(134, 56, 230, 68), this, IDC_OB_SORT_2);
  m_labels[4].Create("欄位", child, Dlu(8, 74, 36, 84), this);
  m_radField[0].Create("報價欄位", radio | WS_GROUP | WS_TABSTOP, Dlu(38, 72, 130, 84), this,
                       IDC_OB_FIELD_1);
  m_radField[1].Create("分析欄位", radio, Dlu(134, 72, 230, 84), this, IDC_OB_FIELD_2);
  // WS_GROUP here closes the group of the field radio buttons above.
  m_chkQuote.Create("顯示標的報價", check | WS_GROUP, Dlu(8, 90, 100, 102), this, IDC_OB_QUOTE);
  m_chkArbitrage.Create("顯示套利", check, Dlu(104, 90, 200, 102), this, IDC_OB_ARBITRAGE);
  m_sep.Create("", child, Dlu(8, 108, 252, 110), this, IDC_OB_SEPARATOR);
  m_chkCycle.Create("自動換頁", check, Dlu(8, 116, 70, 128), this, IDC_OB_CYCLE_MODE);
  m_spinCycle.Create(child | WS_TABSTOP, Dlu(72, 115, 110, 128), this, IDC_OB_CYCLE_SEC);
  m_labels[5].Create("秒", child, Dlu(112, 118, 126, 128), this);
  m_labels[6].Create("字型", child, Dlu(8, 138, 36, 148), this);
  m_cboSize.Create(combo, Dlu(38, 136, 90, 220), this, IDC_OB_FONT_SIZE);
  m_cboTextFace.Create(combo, Dlu(94, 136, 172, 220), this, IDC_OB_TEXT_FACE);
  m_cboDigitFace.Create(combo, Dlu(176, 136, 252, 220), this, IDC_OB_DIGIT_FACE);
  // The static control only marks a position: it stays hidden, and OnPaint passes its id to
  // DrawSeparator.
  m_sep.ShowWindow(SW_HIDE);
  // Has to come last, since it fills and checks the controls created above.
  LoadFromModeData();
  return TRUE;
}

void COptionBoardPage::OnPaint() {
  CPaintDC dc(this);
  DrawSeparator(&dc, this, IDC_OB_SEPARATOR);
}

void COptionBoardPage::DoDataExchange(CDataExchange* pDX) {
  CModePropertyPage::DoDataExchange(pDX);
  // The spin box is created after the base OnInitDialog has run, so an exchange that comes earlier
  // must leave before touching it.
  if (!::IsWindow(m_spinCycle.GetSafeHwnd())) return;
  const int lo = COptionModeData::kMinCycleSec, hi = COptionModeData::kMaxCycleSec;
  DDX_SpinBox(pDX, IDC_OB_CYCLE_SEC, m_spinCycle, lo, hi, 0, m_nCycleSec);
  // The range validation is added only while rotation is on; with rotation off the period is not
  // stored either.
  if (Data().GetCycleMode())
    DDV_MinMaxSpinBox(pDX, IDC_OB_CYCLE_SEC, m_spinCycle, lo, hi, 0, m_nCycleSec);
}

void COptionBoardPage::FillFaces() {
  m_cboTextFace.ResetContent();
  m_cboDigitFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) {
    m_cboTextFace.AddString(face.c_str());
    m_cboDigitFace.AddString(face.c_str());
  }
}

void COptionBoardPage::FillMarkets() {
  m_cboMarket.ResetContent();
  m_ids.clear();
  // Calls the function held by the shared source, hence the second pair of parentheses.
  const std::vector<std::string> allowed =
      AuthorizedExchangeNames() ? AuthorizedExchangeNames()() : std::vector<std::string>();
  int selected = 0;
  for (const auto& [text, id] : CStockMgr::ListOptionMarkets()) {
    // Permission is decided by the exchange's displayed name, which must equal an authorised name
    // exactly.
    if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) continue;
    const int index = m_cboMarket.AddString(text.c_str());
    // m_ids runs parallel to the combo box: the entry at index 2 has its id in m_ids[2]. This
    // relies on the combo having no sort style. The products and series below follow the same
    // rule.
    m_ids.push_back(id);
    // m_record describes the stored series: exchange name and id at 0 and 1, product at 2, series
    // name and id at 3 and 4. The size tests let a short or empty record fall back to the first
    // entry.
    if (m_record.size() >= 2 && text == m_record[0] && id == m_record[1]) selected = index;
  }
  m_cboMarket.SetCurSel(m_ids.empty() ? -1 : selected);
  // Setting a selection from code sends no CBN_SELCHANGE, so the next list in the chain has to be
  // refilled by an explicit call.
  FillProducts();
}

// m_record is not changed by the user's choices, so going to another exchange and back selects the
// stored product and series again.
void COptionBoardPage::FillProducts() {
  m_cboProduct.ResetContent();
  m_products.clear();
  const int market = m_cboMarket.GetCurSel();
  if (market >= 0 && market < static_cast<int>(m_ids.size())) {
    int selected = 0;
    for (const std::string& product : CStockMgr::ListOptionProducts(m_ids[market])) {
      const int index = m_cboProduct.AddString(product.c_str());
      m_products.push_back(product);
      if (m_record.size() >= 3 && product == m_record[2]) selected = index;
    }
    m_cboProduct.SetCurSel(m_products.empty() ? -1 : selected);
  }
  // Also runs when no exchange is selected, so that the series of an earlier choice do not remain
  // in the list.
  FillSeries();
}

void COptionBoardPage::FillSeries() {
  m_cboSeries.ResetContent();
  m_seriesIds.clear();
  const int market = m_cboMarket.GetCurSel();
  const int product = m_cboProduct.GetCurSel();
  // The old series were cleared before this test, so an incomplete choice leaves an empty list and
  // SaveToModeData refuses to save.
  if (market < 0 || market >= static_cast<int>(m_ids.size()) || product < 0 ||
      product >= static_cast<int>(m_products.size()))
    return;
  int selected = 0;
  for (const auto& [name, id] : CStockMgr::ListOptionSeries(m_ids[market], m_products[product])) {
    const int index = m_cboSeries.AddString(name.c_str());
    m_seriesIds.push_back(id);
    if (m_record.size() >= 5 && name == m_record[3] && id == m_record[4]) selected = index;
  }
  m_cboSeries.SetCurSel(m_seriesIds.empty() ? -1 : selected);
}

// Writes the three current choices as one text joined by commas, for example "E,P,S" for exchange
// id E, product P and series id S. When one of the three is missing, the text already stored stays
// as it is.
void COptionBoardPage::StoreGroupInfo() {
  const int market = m_cboMarket.GetCurSel();
  const int product = m_cboProduct.GetCurSel();
  const int series = m_cboSeries.GetCurSel();
  if (market < 0 || market >= static_cast<int>(m_ids.size()) || product < 0 ||
      product >= static_cast<int>(m_products.size()) || series < 0 ||
      series >= static_cast<int>(m_seriesIds.size()))
    return;
  const std::string info = m_ids[market] + "," + m_products[product] + "," + m_seriesIds[series];
  if (!info.empty()) Data().SetSymbolGroupInfo(info);
}

void COptionBoardPage::ApplyShowTypeRule() {
  // Reads the spread choice from the radio button but the arbitrage condition from m_nShowType.
  // Both must be up to date before the call, which is why OnCommand stores the type first and
  // LoadFromModeData checks the buttons first. The arbitrage box is available only for type 1,
  // calls and puts together.
  const BOOL spread = IsButtonChecked(m_radShow[3]);
  for (CButton* b : {&m_radType[0], &m_radType[1], &m_radSort[0], &m_radSort[1], &m_radField[0],
                     &m_radField[1], &m_chkQuote})
    b->EnableWindow(!spread);
  m_chkArbitrage.EnableWindow(!spread && Data().m_nShowType == 1);
}

void COptionBoardPage::LoadFromModeData() {
  COptionModeData& data = Data();
  FillFaces();
  std::string symbol;
  data.GetSymbolID(symbol);
  // Cleared first, so that a symbol without a record cannot pick up the selection of an earlier
  // load.
  m_record.clear();
  CStockMgr::FindInfoRecords(kObOptionInfoKind, 4, symbol, m_record);
  FillMarkets();
  // Loading already writes the group text. If the stored series is not listed, the text then names
  // the preselected entries, while the symbol id itself changes only in SaveToModeData.
  StoreGroupInfo();
  SetButtonCheck(m_radType[0], data.GetType() == 1);
  SetButtonCheck(m_radType[1], data.GetType() == 2);
  m_cboSize.Fill();
  m_cboSize.SelectSize(data.GetFontSize());
  SelectFaceOrDefault(m_cboTextFace, data.GetTextFontFace(), kObDefaultTextFace);
  SelectFaceOrDefault(m_cboDigitFace, data.GetDigitFontFace(), kObDefaultDigitFace);
  SetButtonCheck(m_chkCycle, data.GetCycleMode());
  m_spinCycle.SetRange(COptionModeData::kMinCycleSec, COptionModeData::kMaxCycleSec);
  m_spinCycle.SetDP(0);
  m_spinCycle.SetUseInnerMinMax(TRUE);
  m_spinCycle.SetValue(data.GetCycleSec());
  m_spinCycle.EnableWindow(data.GetCycleMode() != 0);
  // The stored kinds count from 1 and the buttons from 0: m_nShowType 3 checks m_radShow[2].
  for (int i = 0; i < 4; ++i) SetButtonCheck(m_radShow[i], data.m_nShowType == i + 1);
  ApplyShowTypeRule();
  SetButtonCheck(m_radSort[0], data.m_nPriceSortType == 1);
  SetButtonCheck(m_radSort[1], data.m_nPriceSortType == 2);
  SetButtonCheck(m_radField[0], data.m_nFieldType == 1);
  SetButtonCheck(m_radField[1], data.m_nFieldType == 2);
  SetButtonCheck(m_chkQuote, data.m_nShowQuote);
  SetButtonCheck(m_chkArbitrage, data.m_nShowArbitrage);
}

BOOL COptionBoardPage::SaveToModeData() {
  COptionModeData& data = Data();
  const int series = m_cboSeries.GetCurSel();
  // Leaves before anything is stored, so a page without a series changes nothing in the working
  // copy.
  if (series < 0 || series >= static_cast<int>(m_seriesIds.size())) return FALSE;
  // Takes the current value of the spin box into the member before UpdateData runs DoDataExchange
  // on it.
  m_nCycleSec = m_spinCycle.GetValue();
  const BOOL exchanged = UpdateData(TRUE);
  if (data.GetCycleMode() && exchanged) data.SetCycleSec(m_nCycleSec);
  // Decides the result together with the exchange. The faces below are stored even when the series
  // is refused, as there is no early return here.
  const BOOL known = data.SetSymbolID(m_seriesIds[series], 1, 0);
  // The selectors' text follows the stored series, also when only the third one changed.
  if (known) StoreGroupInfo();
  const std::string text = SelectedComboText(m_cboTextFace);
  if (!text.empty()) data.SetTextFontFace(text);
  const std::string digit = SelectedComboText(m_cboDigitFace);
  if (!digit.empty()) data.SetDigitFontFace(digit);
  // A refused period keeps the page open: the sheet would otherwise close right after the
  // range message and drop the period without a word.
  return known && exchanged;
}

BOOL COptionBoardPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The automatic buttons have already changed their state when BN_CLICKED arrives, so the cases
  // below read the new state directly.
  COptionModeData& data = Data();
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_OB_TYPE_1:
      case IDC_OB_TYPE_2:
        data.SetType(IsButtonChecked(m_radType[1]) ? 2 : 1);
        return TRUE;
      case IDC_OB_SHOW_1:
      case IDC_OB_SHOW_2:
      case IDC_OB_SHOW_3:
      case IDC_OB_SHOW_4:
        // Tested from the last button down, with 1 as the result when none of the other three is
        // checked.
        data.m_nShowType = IsButtonChecked(m_radShow[3])   ? 4
                           : IsButtonChecked(m_radShow[2]) ? 3
                           : IsButtonChecked(m_radShow[1]) ? 2
                                                           : 1;
        ApplyShowTypeRule();
        return TRUE;
      case IDC_OB_SORT_1:
      case IDC_OB_SORT_2:
        if (IsButtonChecked(m_radSort[1]))
          data.m_nPriceSortType = 2;
        else if (IsButtonChecked(m_radSort[0]))
          data.m_nPriceSortType = 1;
        return TRUE;
      case IDC_OB_FIELD_1:
      case IDC_OB_FIELD_2:
        data.m_nFieldType = IsButtonChecked(m_radField[1]) ? 2 : 1;
        return TRUE;
      case IDC_OB_QUOTE:
        data.m_nShowQuote = IsButtonChecked(m_chkQuote) ? 1 : 0;
        return TRUE;
      case IDC_OB_ARBITRAGE:
        data.m_nShowArbitrage = IsButtonChecked(m_chkArbitrage) ? 1 : 0;
        return TRUE;
      case IDC_OB_CYCLE_MODE:
        data.SetCycleMode(IsButtonChecked(m_chkCycle) ? 1 : 0);
        m_spinCycle.EnableWindow(IsButtonChecked(m_chkCycle));
        return TRUE;
      default:
        break;
    }
  } else if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_OB_FONT_SIZE:
        data.SetFontSize(m_cboSize.GetSelSize());
        return TRUE;
      case IDC_OB_MARKET:
        // Refills the products and, through them, the series, so the group text must be stored
        // afterwards to name the new selection. A change of the series alone is not handled here;
        // SaveToModeData reads it.
        FillProducts();
        StoreGroupInfo();
        return TRUE;
      case IDC_OB_PRODUCT:
        FillSeries();
        StoreGroupInfo();
        return TRUE;
      default:
        break;
    }
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- COptionColumnPage ----

COptionColumnPage::COptionColumnPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(WS_CHILD | DS_SETFONT, 260, 200, "欄位");
}

// Built once on first use. The order matters: FillAvailable walks the table from front to back,
// and the left list shows the fields that way.
const std::vector<int>& COptionColumnPage::ColumnTable() {
  static const std::vector<int> table = {
      FIELD_BEST_BID,           FIELD_BEST_ASK,        FIELD_LAST_PRICE,
      FIELD_CHANGE,             FIELD_CHANGE_RATIO,    FIELD_TICK_VOLUME,
      FIELD_TOTAL_VOLUME,       FIELD_BID_TOTAL,       FIELD_ASK_TOTAL,
      FIELD_HIGH_PRICE,         FIELD_LOW_PRICE,       FIELD_OPEN_PRICE,
      FIELD_REF_PRICE,          FIELD_AVG_PRICE,       FIELD_BUY_RATIO,
      FIELD_SIGNED_FIGURE_A,    FIELD_SIGNED_FIGURE_B, FIELD_ALT_REF_PRICE,
      FIELD_BOARD_VALUE_A,      FIELD_BOARD_VALUE_B,   FIELD_WARRANT_SPOT_PRICE,
      FIELD_OPT_FIGURE_L,       FIGURE_MONEYNESS,      FIELD_OPT_FIGURE_A,
      FIELD_OPT_FIGURE_B,       FIELD_OPT_FIGURE_C,    FIELD_OPT_FIGURE_D,
      FIELD_OPT_FIGURE_E,       FIGURE_STRIKE,         FIELD_OPT_FIGURE_M,
      FIELD_OPT_FIGURE_J,       FIELD_OPT_FIGURE_K,    FIELD_OPT_WHOLE_A,
      FIELD_OPT_WHOLE_B};
  return table;
}

COptionModeData& COptionColumnPage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(COptionModeSheet, GetParentWnd());
  static COptionModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL COptionColumnPage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  const DWORD child = WS_CHILD | WS_VISIBLE;
  // LBS_SORT is left out on purpose of order: the rows of the chosen list are the column order
  // that gets saved, and AddColumn and MoveColumn place rows by index.
  const DWORD list = child | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  m_lstAvail.Create(list, Dlu(8, 8, 104, 190), this, IDC_OC_AVAILABLE);
  m_btnAdd.Create("加入 >", child | WS_TABSTOP, Dlu(110, 60, 150, 72), this, IDC_OC_ADD);
  m_btnRemove.Create("< 移除", child | WS_TABSTOP, Dlu(110, 80, 150, 92), this, IDC_OC_REMOVE);
  m_lstChosen.Create(list, Dlu(156, 8, 234, 190), this, IDC_OC_CHOSEN);
  m_btnUp.Create("", child | WS_TABSTOP, Dlu(238, 60, 252, 74), this, IDC_OC_UP);
  m_btnDown.Create("", child | WS_TABSTOP, Dlu(238, 80, 252, 94), this, IDC_OC_DOWN);
  m_tips.Create(this);
  // The two arrow buttons have no caption, so these tips carry their only text.
  ToolTipAddWindowTool(&m_tips, &m_btnUp, win::LoadStringText(IDS_OB_MOVE_UP));
  ToolTipAddWindowTool(&m_tips, &m_btnDown, win::LoadStringText(IDS_OB_MOVE_DOWN));
  m_btnUp.SetBitmap(kObIconBitmap, 16, 16, kObUpImage, kObIconMask);
  m_btnDown.SetBitmap(kObIconBitmap, 16, 16, kObDownImage, kObIconMask);
  LoadFromModeData();
  return TRUE;
}

// Constructing CPaintDC validates the update region; without it Windows would keep sending
// WM_PAINT.
void COptionColumnPage::OnPaint() { CPaintDC dc(this); }

// Rebuilds the whole list, including fields already chosen, so callers follow it with
// RemoveChosenFromAvailable. The field id travels as item data beside the shown name.
void COptionColumnPage::FillAvailable() {
  m_lstAvail.ResetContent();
  for (int id : ColumnTable()) {
    const std::string name = ObFieldName(id);
    if (name.empty()) continue;
    const int row = m_lstAvail.AddString(name.c_str());
    m_lstAvail.SetItemData(row, static_cast<DWORD_PTR>(id));
  }
}

void COptionColumnPage::RemoveChosenFromAvailable() {
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    if (m_lstChosen.GetItemData(i) == kObEndRow) continue;
    std::string text;
    m_lstChosen.GetText(i, text);
    // The two lists are matched by displayed name, not by id, so fields that share a name count as
    // the same one here.
    const int found = m_lstAvail.FindStringExact(-1, text.c_str());
    if (found >= 0) m_lstAvail.DeleteString(static_cast<UINT>(found));
  }
}

void COptionColumnPage::LoadFromModeData() {
  FillAvailable();
  m_titleID = Data().GetTitleIDs();
  m_lstChosen.ResetContent();
  for (int id : m_titleID) {
    const std::string name = ObFieldName(id);
    if (name.empty()) continue;
    const int row = m_lstChosen.AddString(name.c_str());
    m_lstChosen.SetItemData(row, static_cast<DWORD_PTR>(id));
  }
  // The end row is added after the columns and stays last: AddColumn inserts at or before the
  // selected row, and MoveColumn refuses to swap with it. Selecting it makes the first added
  // column go to the end.
  const int end = m_lstChosen.AddString(" ");
  m_lstChosen.SetItemData(end, kObEndRow);
  m_lstChosen.SetCurSel(end);
  UpdateButtons();
  RemoveChosenFromAvailable();
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() > 0 ? 0 : -1);
  if (m_lstChosen.GetCount() > 0 && m_lstChosen.GetCurSel() < 0) m_lstChosen.SetCurSel(0);
  // Needed again because the state of the add button depends on the left list, which has been
  // shortened and given a selection since the first call.
  UpdateButtons();
}

void COptionColumnPage::AddColumn() {
  const int sel = m_lstAvail.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_OB_SELECT_FIRST, 0);
    return;
  }
  std::string text;
  m_lstAvail.GetText(sel, text);
  if (m_lstChosen.FindStringExact(-1, text.c_str()) >= 0) {
    // Focus moves away before the add button is disabled, as a disabled button that keeps the
    // focus would take no keys.
    m_btnRemove.SetFocus();
    m_btnAdd.EnableWindow(FALSE);
    return;
  }
  const DWORD_PTR id = m_lstAvail.GetItemData(sel);
  // The new column goes before the selected row, or to the top when nothing is selected. With rows
  // A, B, end and the end row selected, at is 2 and the list becomes A, B, new, end, with the
  // selection on row 3, the end row again.
  const int at = std::max(0, m_lstChosen.GetCurSel());
  const int row = m_lstChosen.InsertString(at, text.c_str());
  m_lstChosen.SetItemData(row, id);
  // The end row stays selected, so the next column goes before it too.
  m_lstChosen.SetCurSel(row + 1 < m_lstChosen.GetCount() ? row + 1 : row);
  // Counted before the deletion to tell whether a row followed. With 5 rows, removing row 2 keeps
  // index 2, now the former row 3; removing row 4 gives 5 < 5, false, and the selection goes back
  // to row 0.
  const int count = m_lstAvail.GetCount();
  m_lstAvail.DeleteString(static_cast<UINT>(sel));
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() == 0 ? -1 : (sel + 1 < count ? sel : 0));
  // With nothing left to add, the selection steps from the end row to the last real column, so
  // that UpdateButtons enables the remove button.
  if (m_lstAvail.GetCount() == 0 && m_lstChosen.GetItemData(m_lstChosen.GetCurSel()) == kObEndRow &&
      m_lstChosen.GetCurSel() > 0)
    m_lstChosen.SetCurSel(m_lstChosen.GetCurSel() - 1);
  UpdateButtons();
  const int next = m_lstAvail.GetCurSel();
  std::string nextText;
  if (next >= 0) m_lstAvail.GetText(next, nextText);
  if (next >= 0 && m_lstChosen.FindStringExact(-1, nextText.c_str()) >= 0) {
    m_btnRemove.SetFocus();
    m_btnAdd.EnableWindow(FALSE);
  } else if (m_lstAvail.GetCount() > 0) {
    m_btnAdd.EnableWindow(TRUE);
  }
}

void COptionColumnPage::RemoveColumn() {
  const int sel = m_lstChosen.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_OB_SELECT_FIRST, 0);
    return;
  }
  if (m_lstChosen.GetItemData(sel) == kObEndRow) return;
  m_lstChosen.DeleteString(static_cast<UINT>(sel));
  // The end row is not counted. From A, B, C, end, removing C at row 2 leaves 2 columns, and
  // min(2, 1) selects B. After the last column is gone nothing is selected, and AddColumn then
  // inserts at row 0, before the end row.
  const int columns = m_lstChosen.GetCount() - 1;
  m_lstChosen.SetCurSel(columns == 0 ? -1 : std::min(sel, columns - 1));
  // A full rebuild puts the removed field back at its place in the table instead of at the bottom
  // of the list.
  FillAvailable();
  RemoveChosenFromAvailable();
  m_lstAvail.SetCurSel(m_lstAvail.GetCount() > 0 ? 0 : -1);
  UpdateButtons();
}

void COptionColumnPage::MoveColumn(int nDelta) {
  const int sel = m_lstChosen.GetCurSel();
  if (sel < 0) {
    ShowMessageBoxId(this, IDS_OB_SELECT_FIRST, 0);
    return;
  }
  const int other = sel + nDelta;
  if (other < 0 || other >= m_lstChosen.GetCount()) return;
  // Neither side of the swap may be the end row, which keeps it last.
  if (m_lstChosen.GetItemData(sel) == kObEndRow || m_lstChosen.GetItemData(other) == kObEndRow)
    return;
  std::string a, b;
  m_lstChosen.GetText(sel, a);
  m_lstChosen.GetText(other, b);
  const DWORD_PTR da = m_lstChosen.GetItemData(sel), db = m_lstChosen.GetItemData(other);
  // The higher row goes first, so the index of the lower one is still valid for the second
  // deletion.
  m_lstChosen.DeleteString(static_cast<UINT>(std::max(sel, other)));
  m_lstChosen.DeleteString(static_cast<UINT>(std::min(sel, other)));
  const int low = std::min(sel, other);
  // The lower index gets the text that was above: the pair swaps.
  const std::string& first = nDelta < 0 ? a : b;
  const std::string& second = nDelta < 0 ? b : a;
  // Moving row 2 up gives low 1: its text a goes to row 1 and b to row 2. Moving row 1 down also
  // gives low 1, but b goes first. The ids follow the texts in the same way, and the selection
  // stays with the moved column.
  m_lstChosen.InsertString(low, first.c_str());
  m_lstChosen.SetItemData(low, nDelta < 0 ? da : db);
  m_lstChosen.InsertString(low + 1, second.c_str());
  m_lstChosen.SetItemData(low + 1, nDelta < 0 ? db : da);
  m_lstChosen.SetCurSel(other);
  UpdateButtons();
}

// Works out the button states from both lists. Selecting or changing rows from code sends no
// notification, so each method that does so calls this itself.
void COptionColumnPage::UpdateButtons() {
  const int sel = m_lstChosen.GetCurSel();
  const int n = m_lstChosen.GetCount();
  const bool valid = sel >= 0 && sel < n;
  const bool endRow = valid && m_lstChosen.GetItemData(sel) == kObEndRow;
  m_btnUp.EnableWindow(valid && sel != 0 && !endRow);
  // The end row is at n - 1 and the last column at n - 2. With A, B, C, end, n is 4, so only rows
  // 0 and 1 can move down.
  m_btnDown.EnableWindow(valid && sel < n - 2);
  m_btnRemove.EnableWindow(valid && !endRow);
  if (!valid || endRow) m_btnAdd.SetFocus();
  m_btnAdd.EnableWindow(m_lstAvail.GetCount() > 0);
  if (m_lstAvail.GetCount() == 0) m_btnRemove.SetFocus();
  const int avail = m_lstAvail.GetCurSel();
  if (avail >= 0) {
    std::string text;
    m_lstAvail.GetText(avail, text);
    // A field whose name is already among the chosen ones cannot be added again, so the earlier
    // decision to enable the add button is taken back.
    if (m_lstChosen.FindStringExact(-1, text.c_str()) >= 0) {
      m_btnAdd.EnableWindow(FALSE);
      m_btnRemove.SetFocus();
    }
  }
}

BOOL COptionColumnPage::SaveToModeData() {
  COptionModeData& data = Data();
  // The row order becomes the column order, and the end row is left out.
  std::vector<int> ids;
  for (int i = 0; i < m_lstChosen.GetCount(); ++i) {
    const DWORD_PTR id = m_lstChosen.GetItemData(i);
    if (id != kObEndRow) ids.push_back(static_cast<int>(id));
  }
  if (ids.empty()) {
    ShowMessageBoxId(this, IDS_OB_NO_COLUMN, 0);
    return FALSE;
  }
  data.SetTitleIDs(ids);
  // The stored column widths are dropped with the old column list, even when the saved list comes
  // out the same.
  data.SetCallGridColWidth({});
  data.SetPutGridColWidth({});
  return TRUE;
}

BOOL COptionColumnPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_OC_ADD:
        AddColumn();
        return TRUE;
      case IDC_OC_REMOVE:
        RemoveColumn();
        return TRUE;
      case IDC_OC_UP:
        MoveColumn(-1);
        return TRUE;
      case IDC_OC_DOWN:
        MoveColumn(1);
        return TRUE;
      default:
        break;
    }
  } else if (code == LBN_SELCHANGE && (id == IDC_OC_AVAILABLE || id == IDC_OC_CHOSEN)) {
    // Reached only for the two list boxes: notification codes are numbered separately for each
    // control class, so the code alone would not identify the sender.
    UpdateButtons();
    return TRUE;
  } else if (code == LBN_DBLCLK && id == IDC_OC_AVAILABLE) {
    AddColumn();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- COptionModeSheet ----

COptionModeSheet::COptionModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, COptionModeData::kModeId) {
  // The pages are members of the sheet and are passed by address, so they live exactly as long as
  // the sheet and its working copy.
  AddPage(&m_board);
  AddPage(&m_columns);
}

BOOL COptionModeSheet::OnInitDialog() {
  CModePropertySheet::OnInitDialog();
  static const char* const kCaptions[2] = {"(&D)", "(&Q)"};
  // The buttons have an empty rectangle and cannot be seen. They serve the access keys Alt+D and
  // Alt+Q, and their clicks carry the ids kFirstJumpId and kFirstJumpId + 1.
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i)
    m_btnJump[i].Create(kCaptions[i], WS_CHILD | WS_VISIBLE, none, this,
                        kFirstJumpId + static_cast<UINT>(i));
  return TRUE;
}

BOOL COptionModeSheet::RestoreDefaults() {
  // Only the board's own fields come back; the working copy keeps its font and flags.
  return RestoreDefaultsInto(m_data, [](CModeData& dst, const CModeData& src) {
    // DYNAMIC_DOWNCAST gives null for an object of another class, and then nothing is copied. It
    // takes a pointer to non-const, hence the const_cast; the source is only read.
    auto* to = DYNAMIC_DOWNCAST(COptionModeData, &dst);
    const auto* from = DYNAMIC_DOWNCAST(COptionModeData, const_cast<CModeData*>(&src));
    if (to && from) to->Copy(*from);
  });
}

BOOL COptionModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, [](CModeData& dst, const CModeData& src) {
    auto* to = DYNAMIC_DOWNCAST(COptionModeData, &dst);
    const auto* from = DYNAMIC_DOWNCAST(COptionModeData, const_cast<CModeData*>(&src));
    if (!to || !from) return;
    // Unlike RestoreDefaults, this takes over Assign as well as Copy. The resets below must come
    // after both, or the copied values could replace them.
    to->Assign(*from);
    to->Copy(*from);
    to->SetCallGridColWidth({});
    to->SetPutGridColWidth({});
    to->SetSpreadQuoteGridColWidth({});
    to->SetFirstCol(0);
    // Keeps the symbol but sets the position to the start: a symbol id text of "S" gives "S,0".
    to->SetScrollPosInfo(from->GetSymbolIDText() + ",0");
  });
}
