// The typed columns of the trading grids.

#include "qo/report/QotReportCol.h"

#include "qoTrade/DealMgr.h"
#include "qoTrade/QotPicker.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportRecordItem.h"

// Builds grid columns ready for order entry: the base Setup stores the column definition and
// creates fresh edit options, and each derived Setup calls it first, then adjusts those options to
// its kind. That order matters, because the base overwrites the edit options and the
// fit-to-content flag. Price columns also hold a list of choices that can be rebuilt later, since
// its length depends on whether trading is simulated. Columns can be made from their run-time
// class without arguments, so the definition arrives through Setup and not through a constructor.
IMPLEMENT_DYNCREATE(CQotReportCol, CXTPReportColumn)
IMPLEMENT_DYNCREATE(CQotRepColCheck, CQotReportCol)
IMPLEMENT_DYNCREATE(CQotRepColOT, CQotReportCol)
IMPLEMENT_DYNCREATE(CQotRepColBS, CQotReportCol)
IMPLEMENT_DYNCREATE(CQotRepColVol, CQotReportCol)
IMPLEMENT_DYNCREATE(CQotRepColPrice, CQotReportCol)
IMPLEMENT_DYNCREATE(CQotRepColPriceMK, CQotReportCol)

namespace {

// Captions of the buy and sell choices, the market price and the first price kind.
constexpr UINT kBuyText = 37143;
constexpr UINT kSellText = 37144;
constexpr UINT kMarketPriceText = 37229;
// Captions of successive price kinds have successive ids: kind k uses 59340 + k, so kind 3 uses
// 59343.
constexpr UINT kFirstPriceKindText = 59340;
// Doubles as the number of kinds below the market price: a loop that stops at 4 covers kinds 0 to
// 3 and leaves this one out.
constexpr int kMarketPriceKind = 4;
constexpr DWORD_PTR kBuy = 'B';
constexpr DWORD_PTR kSell = 'S';

// The column's edit options: what may be typed, and whether only the listed choices count.
CXTPReportRecordItemEditOptions* Options(CXTPReportColumn* pColumn, BOOL bAllowEdit,
                                         BOOL bConstraintEdit) {
  // Changes the column's own options in place, so the base Setup must have installed them before
  // this runs.
  CXTPReportRecordItemEditOptions* p = pColumn->GetEditOptions();
  p->m_bAllowEdit = bAllowEdit;
  p->m_bConstraintEdit = bConstraintEdit;
  return p;
}

}  // namespace

CQotReportCol::CQotReportCol() = default;
// Defined here, where QotPicker.h is included, because deleting the owned picker needs its
// complete type; the header only forward-declares it.
CQotReportCol::~CQotReportCol() = default;

int CQotReportCol::SetPicker(CQotPicker* pPicker, BOOL bForce) {
  // A null picker leaves the present one in place unless bForce is set, in which case the column
  // ends up without a picker.
  if (!pPicker && !bForce) return 0;
  m_pPicker.reset(pPicker);
  return 1;
}

int CQotReportCol::Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize,
                         int nIconID, BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
                         BOOL bFitToContent) {
  m_nItemIndex = nItemIndex;
  m_strCaption = strCaption;
  m_nColumnStaticWidth = m_nColumnAutoWidth = m_nColumnWidth = nWidth;
  m_bAutoSize = bAutoSize;
  m_nIconID = nIconID;
  m_bSortable = bSortable;
  m_nAlignment = nAlignment;
  m_bVisible = bVisible;
  m_bFitToContent = bFitToContent;

  m_bSortIncreasing = TRUE;
  m_rcColumn.SetRectEmpty();
  m_nHeaderAlignment = -1;
  m_nFooterAlignment = -1;
  m_nIndent = 0;
  m_bGroupable = FALSE;
  m_bTreeColumn = FALSE;
  m_nMinWidth = 10;

  m_bEditable = bEditable;
  // With new options on each Setup, choices and buttons added by an earlier Setup are not carried
  // over.
  auto* pOptions = new CXTPReportRecordItemEditOptions;
  pOptions->m_bAllowEdit = bEditable;
  SetEditOptions(pOptions);
  return 1;
}

int CQotRepColCheck::Setup(int nItemIndex, const std::string& strCaption, int nWidth,
                           BOOL bAutoSize, int nIconID, BOOL bSortable, int nAlignment,
                           BOOL bEditable, BOOL bVisible, BOOL bFitToContent) {
  if (!CQotReportCol::Setup(nItemIndex, strCaption, nWidth, bAutoSize, nIconID, bSortable,
                            nAlignment, bEditable, bVisible, bFitToContent))
    return 0;
  // Overrides what the base derived from bEditable, while m_bEditable keeps the caller's value:
  // text entry is off, yet the column can still be marked editable.
  GetEditOptions()->m_bAllowEdit = FALSE;
  m_bFitToContent = FALSE;
  return 1;
}

int CQotRepColOT::Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize,
                        int nIconID, BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
                        BOOL bFitToContent) {
  if (!CQotReportCol::Setup(nItemIndex, strCaption, nWidth, bAutoSize, nIconID, bSortable,
                            nAlignment, bEditable, bVisible, bFitToContent))
    return 0;
  // The order-type cells bring their own lists.
  Options(this, FALSE, TRUE)->AddComboButton();
  return 1;
}

int CQotRepColBS::Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize,
                        int nIconID, BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
                        BOOL bFitToContent) {
  if (!CQotReportCol::Setup(nItemIndex, strCaption, nWidth, bAutoSize, nIconID, bSortable,
                            nAlignment, bEditable, bVisible, bFitToContent))
    return 0;
  // Typing is off whatever bEditable says; the value comes from the two choices below, whose data
  // are the character codes of B and S.
  CXTPReportRecordItemEditOptions* pOptions = Options(this, FALSE, TRUE);
  pOptions->AddConstraint(CStrUtil::LoadResourceString(kBuyText), kBuy);
  pOptions->AddConstraint(CStrUtil::LoadResourceString(kSellText), kSell);
  m_bFitToContent = FALSE;
  return 1;
}

int CQotRepColVol::Setup(int nItemIndex, const std::string& strCaption, int nWidth, BOOL bAutoSize,
                         int nIconID, BOOL bSortable, int nAlignment, BOOL bEditable, BOOL bVisible,
                         BOOL bFitToContent) {
  if (!CQotReportCol::Setup(nItemIndex, strCaption, nWidth, bAutoSize, nIconID, bSortable,
                            nAlignment, bEditable, bVisible, bFitToContent))
    return 0;
  Options(this, bEditable, FALSE)->AddComboButton();
  m_bFitToContent = FALSE;
  return 1;
}

int CQotRepColPrice::Setup(int nItemIndex, const std::string& strCaption, int nWidth,
                           BOOL bAutoSize, int nIconID, BOOL bSortable, int nAlignment,
                           BOOL bEditable, BOOL bVisible, BOOL bFitToContent) {
  if (!CQotReportCol::Setup(nItemIndex, strCaption, nWidth, bAutoSize, nIconID, bSortable,
                            nAlignment, bEditable, bVisible, bFitToContent))
    return 0;
  Options(this, bEditable, FALSE)->AddComboButton();
  // Fills the options the base has just created, and sets m_bPriceKindsShown back to TRUE, so a
  // repeated Setup ends a market-price-only state.
  SetPriceKinds(TRUE);
  m_bFitToContent = FALSE;
  return 1;
}

int CQotRepColPrice::SetPriceKinds(BOOL bShow) {
  CXTPReportRecordItemEditOptions* pOptions = GetEditOptions();
  // Emptied first because the code below appends; without this a second call would list the
  // choices twice.
  pOptions->GetConstraints()->RemoveAll();
  m_bPriceKindsShown = bShow;
  if (bShow) {
    // Simulated trading has no market price.
    const int nKinds = DealMgr()->IsTradeSimType(0) ? kMarketPriceKind : kMarketPriceKind + 1;
    // In simulation nKinds is 4, giving kinds 0 to 3 with captions 59340 to 59343; otherwise it is
    // 5 and kind 4, caption 59344, joins them.
    for (int k = 0; k < nKinds; ++k)
      pOptions->AddConstraint(
          CStrUtil::LoadResourceString(kFirstPriceKindText + static_cast<UINT>(k)),
          static_cast<DWORD_PTR>(k));
  } else {
    pOptions->AddConstraint(CStrUtil::LoadResourceString(kMarketPriceText), kMarketPriceKind);
  }
  return 1;
}

int CQotRepColPrice::RefreshPriceKinds(BOOL bOn) {
  // Goes through SetPriceKinds so that the simulation state is read anew. Switching off leaves
  // m_bPriceKindsShown alone, which is how a later call with bOn knows which list to restore.
  if (bOn) return SetPriceKinds(m_bPriceKindsShown);
  GetEditOptions()->GetConstraints()->RemoveAll();
  return 1;
}

int CQotRepColPriceMK::Setup(int nItemIndex, const std::string& strCaption, int nWidth,
                             BOOL bAutoSize, int nIconID, BOOL bSortable, int nAlignment,
                             BOOL bEditable, BOOL bVisible, BOOL bFitToContent) {
  if (!CQotReportCol::Setup(nItemIndex, strCaption, nWidth, bAutoSize, nIconID, bSortable,
                            nAlignment, bEditable, bVisible, bFitToContent))
    return 0;
  // Adds the button but no constraints, so this column's options hold no price kinds to choose
  // from.
  Options(this, bEditable, FALSE)->AddComboButton();
  m_bFitToContent = FALSE;
  return 1;
}
