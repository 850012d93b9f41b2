/*
 * Adapts the order basket to rows whose cells lie in other places: it supplies the column table,
 * builds the row records and turns events on a cell into changes of the row's COrder. Columns are
 * made once while the window is created, rows as orders come in, and the OnRowCell overrides then
 * work on one row at a time. The cell numbers tie this together: one index picks the column spec,
 * the record item and the cell the quotes are written to. Moving a column therefore means changing
 * the table, the enum and the record class alike.
 */
#include "qo/order/ViewWIKTradeM.h"

#include <memory>

#include "qo/order/OrderBasketRules.h"
#include "qo/order/ViewHKTradeM.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemCombo.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/QotPicker.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNCREATE(CViewWIKTradeM, CViezOvudoM)

namespace {

// The cells of a broker basket row (CStockWIKTradeRec).
enum WIKBasketCell : int {
  kWIKCheck = 0,
  kWIKCredit = 3,
  kWIKSide = 4,
  kWIKSymbol = 6,
  kWIKQuote = 7,
  kWIKVolume = 8,
  kWIKPrice = 9,
  kWIKPriceType5 = 11,
};

// The position in this table is the cell number: the entry at index 8 is the volume column,
// matching kWIKVolume, and the one at index 9 the price column.
constexpr BasketColumnSpec kWIKColumns[CViewWIKTradeM::kColumnCount] = {
    {"CQotRepColCheck", 37500, 36, 0, TRUE, 1, TRUE, FALSE},
    {"CQotReportCol", 37508, 76, -1, FALSE, 1, FALSE, FALSE},
    {"CQotReportCol", 37502, 170, -1, TRUE, 0, FALSE, TRUE},
    {"CQotRepColOT", 37503, 80, -1, TRUE, 0, TRUE, FALSE},
    {"CQotRepColBS", 37504, 100, -1, TRUE, 0, TRUE, FALSE},
    {"CQotReportCol", 37510, 96, -1, TRUE, 0, FALSE, TRUE},
    {"CQotReportCol", 37505, 180, -1, TRUE, 0, FALSE, TRUE},
    {"CQotReportCol", 37509, 64, -1, TRUE, 2, FALSE, TRUE},
    {"CQotRepColVol", 37506, 110, 10, TRUE, 0, TRUE, FALSE},
    {"CQotRepColPriceMK", 37507, 100, 10, TRUE, 0, TRUE, FALSE},
    {"CQotReportCol", 37511, 64, -1, TRUE, 0, FALSE, TRUE},
    {"CQotRepColCheck", 37516, 80, -1, TRUE, 0, TRUE, TRUE},
};
constexpr int kWIKMarket = 6;
constexpr int kWIKBoardMarket = 4;
constexpr int kWIKRowDelete = 6905;
constexpr int kWIKRowSend = 6907;
constexpr int kWIKGlyphDelete = 5;
constexpr int kWIKGlyphSend = 7;
constexpr int kWIKSpecialPriceType = 5;

// The trading defaults' enabling flag (their second field).
bool WIKMarketPriceEnabled() {
  TradeDefaultSetting setting;
  setting.Prepare();
  CDealMgr* deals = DealMgr();
  // Without a deal manager, or when the defaults cannot be read, the answer is false and the check
  // box then changes no order.
  return deals && deals->GetTradeDefault(&setting) && setting.nChangePwd != 0;
}

}  // namespace

CViewWIKTradeM::CViewWIKTradeM() {
  m_wndTradeBar.SetTrade(kWIKMarket);
  // UpdateQuotes writes prices through this index, so it must name a number cell of the row
  // record; on a cell of another class its cast gives null and the row is passed over.
  m_nQuoteCell = kWIKQuote;
}

int CViewWIKTradeM::CreateColumns() {
  // Both pickers get the same kind, 6 when the bar trades market 4 and 0 otherwise, so a bar still
  // at the constructor's market 6 gives 0.
  const int kind = m_wndTradeBar.GetTrade() == kWIKBoardMarket ? 6 : 0;
  return AddBasketColumns(kWIKColumns, kColumnCount, [this, kind](int item, CQotReportCol* c) {
    if (item == kWIKVolume) c->SetPicker(new CQotVolPicker(&m_wndGrid, kind), TRUE);
    if (item == kWIKPrice) c->SetPicker(new CQotPricePicker2(&m_wndGrid, kind), TRUE);
  });
}

void CViewWIKTradeM::OnInitialUpdate() {
  CViezOvudoM::OnInitialUpdate();
  // Comes after the base's layout, because closing the gap shifts the neighbours from where they
  // stand at that moment.
  if (!CViewHKTradeM::IsMarketPriceSwitchOn()) HideMarketPriceButton();
}

void CViewWIKTradeM::SetViewType(int nViewType) {
  // The domestic basket's columns are not these: its step hides none of them.
  CViezOvudoM::SetViewType(nViewType);
  CDealMgr* deals = DealMgr();
  m_wndTradeBar.SetupMarketInfo(deals, deals ? deals->GetActServiceTSID() : std::string());
  if (CTradeBarCtxInterface* form = m_wndTradeBar.GetActiveTradeDlgInterface()) form->Reload();
}

BOOL CViewWIKTradeM::AddOrderRow(COrder* pOrder) {
  if (!pOrder || !m_wndGrid.GetRecords()) return FALSE;
  CStockTradeRec* row = nullptr;
  try {
    auto buttons = std::make_unique<CQuickButtonArray>();
    buttons->Add(kWIKRowDelete, kWIKGlyphDelete);
    buttons->Add(kWIKRowSend, kWIKGlyphSend);
    row = new CStockWIKTradeRec(1, buttons.release(), pOrder);
  } catch (...) {
    row = nullptr;
  }
  // On FALSE the order stays with the caller, which gives up its copy only after TRUE.
  return PlaceOrderRow(pOrder, row, FALSE, kWIKSymbol);
}

BOOL CViewWIKTradeM::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Answering TRUE without acting keeps the command from the base's handler.
  if (LOWORD(wParam) == IDC_BASKET_MARKET_PRICE) return TRUE;
  return CViezOvudoM::OnCommand(wParam, lParam);
}

// The basket's own steps go by the domestic rows' cells: these rows' credit kind, side, volume
// and price sit elsewhere.
void CViewWIKTradeM::OnRowCellClick(CStockTradeRec* row, COrder* order, CQotReportCol* column) {
  const int item = column->GetItemIndex();
  if (item == kWIKCheck) {
    TakeCheckCell(row, kWIKCheck);
  } else if (item == kWIKCredit) {
    RebuildCreditList(column, *order);
  } else if (item == kWIKVolume) {
    // A picker belongs to the column, not to the row, so each click fits it again to the order of
    // the clicked row.
    FitColumnPicker(column, BasketVolumePickerType(*order), TRUE);
  } else if (item == kWIKPrice) {
    FitColumnPicker(column, BasketPricePickerType(*order), FALSE);
  }
}

LRESULT CViewWIKTradeM::OnRowCellChosen(CStockTradeRec* row, COrder* order, int item) {
  if (item == kWIKPriceType5) {
    if (!WIKMarketPriceEnabled()) return 0;
    if (CXTPReportRecordItem* check = row->GetItem(kWIKPriceType5))
      order->m_nPriceType = check->IsChecked() ? kWIKSpecialPriceType : NX_PT_LIMIT;
    return 1;
  }
  if (item != kWIKSide) return 0;
  TakeSideCell(row, kWIKSide);
  return 1;
}

void CViewWIKTradeM::OnRowCellEdited(CStockTradeRec* row, COrder* order, int item) {
  if (item == kWIKPrice) {
    if (auto* cell = dynamic_cast<CQotRecItemComboSpin*>(row->GetItem(kWIKPrice)))
      order->m_dPrice = cell->GetValue();
  } else if (item == kWIKCredit) {
    if (auto* credit = dynamic_cast<CQotRecItemCombo*>(row->GetItem(kWIKCredit)))
      order->m_nOrderType = credit->GetValue();
  } else if (item == kWIKVolume) {
    // The row counts Hong Kong orders and odd lots in shares, others in the order's unit.
    const int unit =
        order->m_nDealType == DEAL_HK || order->m_nTradeType == NX_TT_ODD ? 1 : order->GetVolUnit();
    // A unit of 0 or less from the order is passed on as 1, while one of 1000 goes through
    // unchanged.
    EditVolumeCell(row, kWIKVolume, unit > 0 ? unit : 1);
  }
}
