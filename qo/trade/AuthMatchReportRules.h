#pragma once
// The rules of the match, position and financing report rows over explicit inputs: the labels
// of the order's codes, the colour indices of a cell (column rules, sides, conditions, the
// price change, limit marks), quantities in lots, the remaining quantity, the record values of
// the holding block and the maintenance ratio of financing rows. The rows
// (AuthMatchReportRec.h) feed them from their order and symbol key.

#include <cstdint>
#include <vector>

class COrder;

// ---- Texts of the codes (string ids; 0: no text) ----
inline constexpr int kReportOddLotPrefixText = 47099;  // in front of quantities of trade type 1
inline constexpr int kReportMarketPriceText = 37229;   // price type 4 of futures and options
inline constexpr int kReportCondROD = 500;
inline constexpr int kReportCondIOC = 501;
inline constexpr int kReportCondFOK = 502;

// The order's condition as the report rows code it (500 ROD, 501 IOC, 502 FOK): the model's
// letters 'R', 'I', 'F' map to them, any other value stands as it is.
int GetReportCondCode(int nCond);
// Order type 0 37203, 5 37204, 6 37205.
int GetReportOrderTypeTextId(int nOrderType);
// 'B' 37201, 'S' 37202.
int GetReportSideTextId(int nSide);
// 500 50350, 501 50351, 502 50352 (other conditions show one blank).
int GetReportCondTextId(int nCond);
// Order flag 1 50354, 2 50353.
int GetReportOrderFlagTextId(int nFlag);
// Open/close 0 50355, 1 50356, 3 50361.
int GetReportOpenCloseTextId(int nOffset);
// Financing kinds: order type 5 37158, 6 37159.
int GetReportFinanceTypeTextId(int nOrderType);

// ---- Colours ----
// How a column colours its text: a fixed index, by side and condition (buy 500, buy 501/502,
// sell 500, sell 501/502 in a, b, c, d), by side (buy a, sell b), by condition (34 for 0 or 500,
// 35 for 501/502), by the price change (up a, flat b, down c). bLimit: a price column whose
// number cell takes the limit marks.
struct ReportColorRule {
  enum Kind { Fixed, SideCond, Side, Cond, Change };
  Kind kind = Fixed;
  int a = 1, b = 1, c = 1, d = 1;
  bool bLimit = false;
};

enum class ReportLimitMark { None, Up, Down };

// The inputs a cell's colours depend on besides its column's rule.
struct ReportCellColorInput {
  int nSide = 0;
  int nCond = 0;                // the report code (GetReportCondCode)
  int32_t nChange = INT32_MIN;  // quote field 78; INT32_MIN without a key or value
  ReportLimitMark limit = ReportLimitMark::None;  // of a number cell of a limit column
};

// The text index: the rule's, but 1 for a cell that carries a limit mark.
int GetReportTextColorIndex(const ReportColorRule& rule, const ReportCellColorInput& in);
// The back index of a limit mark (3 up, 4 down); 0 when the cell keeps the row background.
int GetReportLimitBackIndex(const ReportColorRule& rule, ReportLimitMark limit);

int GetReportSideColorIndex(int nSide, int nBuy, int nSell);
int GetReportCondColorIndex(int nCond);
int GetReportChangeColorIndex(int32_t nChange, int nUp, int nFlat, int nDown);

// The column rules of each row kind, in cell order; a cell beyond its table keeps the default
// colours.
const std::vector<ReportColorRule>& GetMatchSortColorRules();
const std::vector<ReportColorRule>& GetMatchQueryColorRules();
const std::vector<ReportColorRule>& GetMatchTradeMergerColorRules();
const std::vector<ReportColorRule>& GetMatchFutOptColorRules();
const std::vector<ReportColorRule>& GetStoreQueryColorRules();

// Row backgrounds (even, odd) of each row kind.
struct ReportRowBack {
  int nEven;
  int nOdd;
};
inline constexpr ReportRowBack kMatchSortRowBack{19, 20};
inline constexpr ReportRowBack kMatchQueryRowBack{56, 57};
inline constexpr ReportRowBack kMatchTradeMergerRowBack{77, 78};
inline constexpr ReportRowBack kMatchFutOptRowBack{176, 177};
inline constexpr ReportRowBack kStoreQueryRowBack{142, 143};
inline constexpr ReportRowBack kFinanceRowBack{163, 164};
// Every cell of a financing row: order type 5 165, 6 166, other 1.
int GetFinanceTextColorIndex(int nOrderType);

// ---- Quantities and values ----
// Shares in lots of nUnit shares (integer division; a unit below 1 counts as 1).
int GetReportLots(int nShares, int nUnit);
// Market type 3 or 6: an order of two legs.
bool IsReportCombination(int nDealType);
// Record values: slot n (from 1) is word n - 1 of the holding block; a real takes two slots.
// Slots outside the block read 0.
int32_t GetReportRecordInt(const COrder& order, int nSlot);
double GetReportRecordReal(const COrder& order, int nSlot);
void SetReportRecordInt(COrder& order, int nSlot, int32_t nValue);
void SetReportRecordReal(COrder& order, int nSlot, double dValue);
// The maintenance ratio of a financing row in percent: market value = last price x matched
// shares; order type 5: value / slot 4 x 100 (0 when slot 4 is 0); 6: (slot 7 + slot 4) / value
// x 100 (0 when the value is 0); other types 0.
double CalcMaintenanceRatio(int nOrderType, double dLastPrice, int nMatchedShares, int32_t nSlot4,
                            int32_t nSlot7);
