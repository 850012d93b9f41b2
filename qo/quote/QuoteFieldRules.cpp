#include "qo/quote/QuoteFieldRules.h"

#include <array>
#include <string>

#include "feed/Fields.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"

namespace {

using L = QuoteListPrint;
using C = QuoteCellPrint;
using P = QuoteCellPaint;
using D = QuoteDetailPrint;
using K = QuoteCellColour;
using DK = QuoteDetailColour;
using SR = QuoteSortRead;
using SV = QuoteSortValue;
using T = QuoteTradeStart;

constexpr int kExchTaiwan = 1;

// One row per field, or per run of ids that share every rule, in id order. Ids without a name
// are fields only this table knows what to do with.
// clang-format off
constexpr QuoteFieldRule kRules[] = {
    {.first = FIELD_SYMBOL_ID, .last = FIELD_SYMBOL_NAME, .cell = C::Symbol, .traits = kNotMarket | kNoHighlight | kStatusB | kPlainColour | kSortText | kSortUncached | kNameField},
    {.first = FIELD_QUOTE_DATE, .last = FIELD_QUOTE_DATE, .sortValue = SV::Raw, .traits = kPlainColour},
    {.first = FIELD_REF_PRICE, .last = FIELD_LOW_PRICE, .detail = D::Price, .colour = K::Price, .detailColour = DK::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::BuyByMarket},
    {.first = FIELD_UPPER_LIMIT, .last = FIELD_LOWER_LIMIT, .colour = K::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::Plain},
    {.first = FIELD_PREV_VOLUME, .last = FIELD_PREV_VOLUME, .list = L::LotVolume, .detail = D::LotVolume, .sortValue = SV::Lots, .traits = kKeyFormatted | kScaledValue | kSortUncached | kDigitPadded},
    {.first = FIELD_INNER_VOLUME, .last = FIELD_INNER_VOLUME, .list = L::KeyVolume, .detail = D::ScaledVolume, .colour = K::Down, .detailColour = DK::Down, .sortValue = SV::Scaled, .traits = kKeyFormatted | kSortUncached | kDigitPadded},
    {.first = FIELD_OUTER_VOLUME, .last = FIELD_OUTER_VOLUME, .list = L::KeyVolume, .detail = D::ScaledVolume, .colour = K::Up, .detailColour = DK::Up, .sortValue = SV::Scaled, .traits = kKeyFormatted | kSortUncached | kDigitPadded},
    {.first = 16, .last = 16, .sortValue = SV::Scaled, .traits = kScaledValue | kSortUncached | kDigitPadded},
    {.first = FIELD_BID_PRICE1, .last = FIELD_BID_PRICE1, .detail = D::Price, .colour = K::PriceBest, .detailColour = DK::PriceBest, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::BuyByMarket},
    {.first = 18, .last = 21, .detail = D::Price, .colour = K::Price, .detailColour = DK::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::BuyByMarket},
    {.first = FIELD_BID_VOLUME1, .last = 26, .list = L::DepthVolume, .cell = C::Volume, .detail = D::Depth, .sortValue = SV::BidVolume, .traits = kSortUncached | kDigitPadded},
    {.first = FIELD_ASK_PRICE1, .last = FIELD_ASK_PRICE1, .detail = D::Price, .colour = K::PriceBest, .detailColour = DK::PriceBest, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::SellByMarket},
    {.first = 28, .last = 31, .detail = D::Price, .colour = K::Price, .detailColour = DK::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::SellByMarket},
    {.first = FIELD_ASK_VOLUME1, .last = 36, .list = L::DepthVolume, .cell = C::Volume, .detail = D::Depth, .sortValue = SV::AskVolume, .traits = kSortUncached | kDigitPadded},
    {.first = FIELD_SIGNED_FIGURE_A, .last = FIELD_SIGNED_FIGURE_A, .detail = D::Text, .traits = kDigitPadded},
    {.first = FIELD_SIGNED_FIGURE_B, .last = FIELD_SIGNED_FIGURE_B, .traits = kSignColour},
    {.first = FIELD_ALT_REF_PRICE, .last = FIELD_ALT_REF_PRICE, .colour = K::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell},
    {.first = FIELD_BID_ORDERS, .last = FIELD_BID_ORDERS, .list = L::KeyVolume, .detail = D::Orders, .colour = K::Up, .detailColour = DK::Up, .traits = kKeyFormatted | kOrderStats | kDigitPadded},
    {.first = FIELD_BID_ORDER_VOL, .last = FIELD_BID_ORDER_VOL, .list = L::KeyVolume, .detail = D::Text, .colour = K::Up, .detailColour = DK::Up, .traits = kKeyFormatted | kOrderStats | kDigitPadded},
    {.first = FIELD_ASK_ORDERS, .last = FIELD_ASK_ORDERS, .list = L::KeyVolume, .detail = D::Orders, .colour = K::Down, .detailColour = DK::Down, .traits = kKeyFormatted | kOrderStats | kDigitPadded},
    {.first = FIELD_ASK_ORDER_VOL, .last = FIELD_ASK_ORDER_VOL, .list = L::KeyVolume, .detail = D::Text, .colour = K::Down, .detailColour = DK::Down, .traits = kKeyFormatted | kOrderStats | kDigitPadded},
    {.first = 44, .last = 44, .trade = T::Plain},
    {.first = FIELD_TIME, .last = FIELD_TIME, .alternate = FIELD_TRIAL_TIME, .detail = D::Time, .sortRead = SR::Alternate, .sortValue = SV::Raw, .traits = kNoHighlight | kStatusB | kPlainColour},
    {.first = FIELD_LAST_PRICE, .last = FIELD_LAST_PRICE, .alternate = FIELD_TRIAL_LAST, .detail = D::Last, .colour = K::Price, .detailColour = DK::Price, .sortRead = SR::Alternate, .traits = kPriceCompanion | kPriceCompare | kPriceCell | kPrefixRoom, .trade = T::BuyByMarket},
    {.first = FIELD_BEST_BID, .last = FIELD_BEST_BID, .list = L::BestQuote, .detail = D::Price, .colour = K::PriceBest, .detailColour = DK::PriceBest, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::BuyByMarket},
    {.first = FIELD_BEST_ASK, .last = FIELD_BEST_ASK, .list = L::BestQuote, .detail = D::Price, .colour = K::PriceBest, .detailColour = DK::PriceBest, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::SellByMarket},
    {.first = FIELD_TICK_VOLUME, .last = FIELD_TICK_VOLUME, .alternate = FIELD_TRIAL_TICK_VOLUME, .list = L::LotVolume, .detail = D::LotVolume, .colour = K::TickSide, .detailColour = DK::TickSide, .sortRead = SR::Alternate, .sortValue = SV::Lots, .traits = kKeyFormatted | kScaledValue | kDigitPadded},
    {.first = FIELD_TOTAL_VOLUME, .last = FIELD_TOTAL_VOLUME, .alternate = FIELD_TRIAL_TOTAL_VOLUME, .list = L::LotVolume, .detail = D::LotVolume, .sortRead = SR::Alternate, .sortValue = SV::Lots, .traits = kKeyFormatted | kScaledValue | kDigitPadded},
    {.first = FIELD_TRADE_SIDE, .last = FIELD_TRADE_SIDE, .alternate = FIELD_TRIAL_TRADE_SIDE},
    {.first = 54, .last = 54, .detail = D::Text, .colour = K::Down, .detailColour = DK::Down, .traits = kDigitPadded},
    {.first = 55, .last = 55, .detail = D::Text, .colour = K::Up, .detailColour = DK::Up, .traits = kDigitPadded},
    {.first = FIELD_TICK45_A, .last = FIELD_TICK45_A, .detail = D::Pair, .colour = K::Up, .detailColour = DK::Up, .traits = kDigitPadded},
    {.first = FIELD_TICK45_B, .last = FIELD_TICK45_B, .detail = D::Pair, .colour = K::Down, .detailColour = DK::Down, .traits = kDigitPadded},
    {.first = FIELD_TICK45_LAST, .last = FIELD_TICK45_LAST, .detail = D::Tick45Last, .traits = kDigitPadded},
    {.first = FIELD_TICK45_A2, .last = FIELD_TICK45_A2, .detail = D::Text, .colour = K::Up, .detailColour = DK::Up, .traits = kDigitPadded},
    {.first = FIELD_TICK45_B2, .last = FIELD_TICK45_B2, .detail = D::Text, .colour = K::Down, .detailColour = DK::Down, .traits = kDigitPadded},
    {.first = 61, .last = 61, .list = L::KeyVolume, .detail = D::ScaledVolume, .colour = K::Up, .detailColour = DK::Up, .traits = kKeyFormatted | kScaledValue | kDigitPadded},
    {.first = 62, .last = 62, .list = L::KeyVolume, .detail = D::ScaledVolume, .colour = K::Down, .detailColour = DK::Down, .traits = kKeyFormatted | kScaledValue | kDigitPadded},
    {.first = 63, .last = 64, .list = L::KeyVolume, .sortValue = SV::Scaled, .traits = kKeyFormatted | kScaledValue | kSortUncached},
    {.first = 65, .last = 65, .list = L::KeyVolume, .detail = D::ScaledVolume, .sortValue = SV::Scaled, .traits = kKeyFormatted | kScaledValue | kSortUncached | kDigitPadded},
    {.first = FIELD_ODD_PRICE_DIFF, .last = FIELD_ODD_PRICE_DIFF, .list = L::DoubleText, .detail = D::Double, .sortRead = SR::TableText, .traits = kSignColour | kSortUncached},
    {.first = FIELD_BROKER_CODE, .last = FIELD_BROKER_CODE, .traits = kNoHighlight},
    {.first = FIELD_LARGE_UP_VOLUME, .last = FIELD_LARGE_UP_VOLUME, .list = L::LargeVolume, .cell = C::LargeVolume, .detail = D::Text, .detailColour = DK::Up, .sortValue = SV::LargeVolume, .traits = kKeyFormatted | kSortUncached | kDigitPadded},
    {.first = 73, .last = 73, .detail = D::KeyNumber},
    {.first = FIELD_LARGE_DOWN_VOLUME, .last = FIELD_LARGE_DOWN_VOLUME, .list = L::LargeVolume, .cell = C::LargeVolume, .detail = D::Text, .detailColour = DK::Down, .sortValue = SV::LargeVolume, .traits = kKeyFormatted | kSortUncached | kDigitPadded},
    {.first = 75, .last = 75, .detail = D::KeyNumber},
    {.first = FIELD_AVG_PRICE, .last = FIELD_AVG_PRICE, .detail = D::Price, .colour = K::Price, .detailColour = DK::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell},
    {.first = FIELD_CHANGE, .last = FIELD_CHANGE, .alternate = FIELD_TRIAL_CHANGE, .variant = 1, .cell = C::Change, .detail = D::Text, .colour = K::Sign, .detailColour = DK::Sign, .sortRead = SR::Alternate, .traits = kPriceCompare},
    {.first = FIELD_CHANGE_RATIO, .last = FIELD_CHANGE_RATIO, .alternate = FIELD_TRIAL_CHANGE_RATIO, .variant = 2, .cell = C::ChangeRatio, .detail = D::Text, .colour = K::Change, .detailColour = DK::Change, .sortRead = SR::Alternate, .traits = kPriceCompare},
    {.first = FIELD_BUY_RATIO, .last = FIELD_BUY_RATIO, .list = L::BuySellRatio, .cell = C::BuySellRatio, .paint = P::BuySellBar, .sortRead = SR::BuySellRatio, .sortValue = SV::Raw, .traits = kNoHighlight | kPlainColour | kSortUncached},
    {.first = FIELD_CURRENCY, .last = FIELD_CURRENCY, .list = L::Currency, .traits = kNotMarket | kNoHighlight | kPlainColour | kSortText | kSortUncached | kDigitPadded},
    {.first = FIELD_PREV_PRICE, .last = 85, .colour = K::Price, .traits = kPriceCompanion | kPriceCompare | kPriceCell, .trade = T::Plain},
    {.first = 96, .last = 96, .detail = D::FuturesText, .traits = kScaledValue},
    {.first = FIELD_TRADES, .last = FIELD_TRADES, .list = L::KeyVolume, .detail = D::Orders, .traits = kKeyFormatted | kOrderStats | kDigitPadded},
    {.first = FIELD_TRADE_VOL, .last = FIELD_TRADE_VOL, .list = L::KeyVolume, .traits = kKeyFormatted | kDigitPadded},
    {.first = FIELD_TEXT, .last = FIELD_TEXT, .detail = D::Raw, .traits = kNoHighlight | kPlainColour | kSortText | kSortUncached | kDigitPadded},
    {.first = FIELD_TEXT_B, .last = FIELD_TEXT_B, .traits = kNoHighlight | kPlainColour | kSortText | kSortUncached | kDigitPadded},
    {.first = FIELD_BID_TOTAL, .last = FIELD_BID_TOTAL, .list = L::SideTotal, .cell = C::SideVolume, .sortValue = SV::BidVolume, .traits = kSortUncached | kDigitPadded},
    {.first = FIELD_ASK_TOTAL, .last = FIELD_ASK_TOTAL, .list = L::SideTotal, .cell = C::SideVolume, .sortValue = SV::AskVolume, .traits = kSortUncached | kDigitPadded},
    {.first = FIELD_PRICE_PAIR, .last = FIELD_PRICE_PAIR, .cell = C::RefPrice, .colour = K::RefPrice, .sortRead = SR::Type17, .traits = kPriceCompanion | kPriceCompare | kPriceCell | kPrefixRoom | kLeadingEllipsis | kSortUncached},
    {.first = FIELD_PREV_PRICE_PAIR, .last = FIELD_PREV_PRICE_PAIR, .cell = C::RefPrice, .detail = D::Price, .colour = K::RefPrice, .detailColour = DK::PrevPrice, .sortRead = SR::Type17, .traits = kPriceCompanion | kLeadingEllipsis | kSortUncached},
    {.first = FIELD_BID_SIDE_TOTAL, .last = FIELD_ASK_SIDE_TOTAL, .detail = D::SideTotal, .detailColour = DK::SideTotal},
    {.first = FIELD_BOARD_VALUE_A, .last = FIELD_BOARD_VALUE_A, .list = L::OptWarrantText, .detail = D::Raw, .traits = kCallerValue | kSignColour},
    {.first = 115, .last = 115, .detail = D::OrderDiff, .detailColour = DK::Sign},
    {.first = FIELD_BID_AVG_ORDER, .last = FIELD_BID_AVG_ORDER, .cell = C::OrderFigure, .detail = D::OrderAverage, .colour = K::OrderUp, .detailColour = DK::Up, .traits = kDigitPadded},
    {.first = FIELD_ASK_AVG_ORDER, .last = FIELD_ASK_AVG_ORDER, .cell = C::OrderFigure, .detail = D::OrderAverage, .colour = K::OrderDown, .detailColour = DK::Down, .traits = kDigitPadded},
    {.first = 119, .last = 119, .cell = C::OrderFigure, .colour = K::OrderNormal, .traits = kDigitPadded},
    {.first = 121, .last = 121, .cell = C::Blank},
    {.first = 122, .last = 122, .colour = K::OrderUp},
    {.first = 123, .last = 123, .colour = K::OrderDown},
    {.first = FIELD_TREND_MARKS, .last = FIELD_TREND_MARKS, .paint = P::TrendMarks, .traits = kNoHighlight | kPlainColour},
    {.first = FIELD_TRADE_COUNT, .last = FIELD_TRADE_COUNT, .list = L::Entitled, .traits = kNotMarket | kPlainColour | kDigitPadded},
    {.first = 130, .last = 130, .list = L::Entitled, .cell = C::OrderFigure, .detail = D::Raw, .colour = K::Negative, .traits = kNotMarket | kSignColour | kDigitPadded},
    {.first = 131, .last = 131, .traits = kNotMarket},
    {.first = 132, .last = 132, .traits = kPlainColour | kDigitPadded},
    {.first = FIELD_ENTITLED_TEXT_A, .last = FIELD_ENTITLED_TEXT_A, .list = L::EntitledText, .traits = kNotMarket | kNoHighlight | kPlainColour | kSortText | kSortUncached | kDigitPadded},
    {.first = FIELD_ENTITLED_TEXT_B, .last = FIELD_ENTITLED_TEXT_B, .list = L::EntitledText, .traits = kNotMarket | kPlainColour | kSortText | kSortUncached | kDigitPadded},
    {.first = FIELD_AREA, .last = FIELD_AREA, .traits = kNotMarket},
    {.first = FIELD_OPT_FIGURE_A, .last = FIELD_OPT_FIGURE_D, .list = L::Special, .sortRead = SR::OptWarrant, .sortValue = SV::Raw, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kOptionFine | kSortUncached},
    {.first = FIELD_WARRANT_SPOT_PRICE, .last = FIELD_WARRANT_SPOT_PRICE, .list = L::Special, .sortRead = SR::OptWarrant, .sortValue = SV::Raw, .traits = kFillSpecial | kListSpecial | kListAlways | kWarrantReader | kOptionUpdate | kSortUncached},
    {.first = FIGURE_STRIKE, .last = FIGURE_STRIKE, .list = L::Special, .sortRead = SR::OptWarrant, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kSortUncached},
    {.first = FIGURE_MONEYNESS, .last = FIGURE_MONEYNESS, .list = L::Special, .sortRead = SR::OptWarrant, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kSortUncached, .trade = T::Plain},
    {.first = FIELD_OPT_FIGURE_E, .last = FIELD_OPT_FIGURE_E, .list = L::Special, .sortRead = SR::OptWarrant, .sortValue = SV::Raw, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kOptionFine | kSortUncached | kWideHeader},
    {.first = FIELD_BOARD_VALUE_B, .last = FIELD_BOARD_VALUE_B, .list = L::OptWarrantText, .traits = kCallerValue | kSignColour},
    {.first = 152, .last = 152, .traits = kPlainColour},
    {.first = 153, .last = 153, .traits = kPlainColour | kDigitPadded},
    {.first = 154, .last = 154, .colour = K::Negative, .traits = kSignColour | kDigitPadded},
    {.first = FIELD_RANK_TIME, .last = FIELD_ENGLISH_SHORT_NAME, .cell = C::SymbolColour, .traits = kNotMarket | kNoHighlight | kStatusB | kPlainColour | kSortText | kSortUncached | kDigitPadded | kNameField},
    {.first = FIELD_STOCK_VALUE, .last = FIELD_STOCK_VALUE, .list = L::StockValue, .cell = C::StockValue, .detail = D::StockValue, .detailColour = DK::FieldValue, .sortRead = SR::Empty, .sortValue = SV::StockValue, .traits = kKeyFormatted | kSortUncached},
    {.first = FIELD_RELATED_SYMBOL, .last = FIELD_RELATED_SYMBOL, .list = L::RatioText, .sortRead = SR::Ratio, .traits = kSortUncached},
    {.first = FIELD_UNDERLYING_RATIO, .last = FIELD_UNDERLYING_RATIO, .list = L::RatioText, .paint = P::UnderlyingBar, .sortRead = SR::Ratio, .traits = kNotMarket | kNoHighlight | kPlainColour | kSortUncached},
    {.first = FIELD_RATIO_BAR, .last = FIELD_RATIO_BAR, .reads = FIELD_CHANGE_RATIO, .paint = P::RatioBar, .sortRead = SR::Reads, .traits = kNoHighlight | kPlainColour | kSortUncached},
    {.first = 162, .last = 162, .colour = K::Negative, .traits = kSignColour | kDigitPadded},
    {.first = FIELD_UNIT_AMOUNT, .last = FIELD_UNIT_AMOUNT, .list = L::UnitValue, .cell = C::UnitValue, .colour = K::Sign, .sortValue = SV::UnitValue, .traits = kSortUncached | kDigitPadded},
    {.first = FIELD_SHORT_NAME, .last = FIELD_SHORT_NAME, .cell = C::SymbolColour, .traits = kNotMarket | kNoHighlight | kStatusB | kPlainColour | kSortText | kSortUncached | kNameField},
    {.first = 167, .last = 167, .cell = C::Read, .colour = K::Sign},
    {.first = FIELD_TREND_MARKS_B, .last = FIELD_TREND_MARKS_B, .paint = P::TrendMarks, .traits = kNoHighlight | kPlainColour},
    {.first = 170, .last = 171, .trade = T::Plain},
    {.first = FIELD_EMG_TWO_DECIMAL_A, .last = FIELD_EMG_TWO_DECIMAL_A, .colour = K::Sign},
    {.first = FIELD_LOT_TEXT, .last = FIELD_LOT_TEXT, .list = L::LotText, .detail = D::Lot},
    {.first = 188, .last = 188, .colour = K::Negative},
    {.first = FIELD_DERIVED_BID_PRICE, .last = FIELD_DERIVED_BID_PRICE, .traits = kPriceCompanion},
    {.first = FIELD_BID_DEPTH_VOLUME, .last = FIELD_BID_DEPTH_VOLUME, .detail = D::Depth},
    {.first = FIELD_DERIVED_ASK_PRICE, .last = FIELD_DERIVED_ASK_PRICE, .traits = kPriceCompanion},
    {.first = FIELD_ASK_DEPTH_VOLUME, .last = FIELD_ASK_DEPTH_VOLUME, .detail = D::Depth},
    {.first = 199, .last = 204, .variant = 2, .colour = K::Sign},
    {.first = 206, .last = 206, .detail = D::Raw, .colour = K::Negative},
    {.first = FIELD_CALL_PUT, .last = FIELD_CALL_PUT, .list = L::CallPut, .traits = kNotMarket | kNoHighlight | kSortText | kSortUncached},
    {.first = FIELD_UNDERLYING, .last = FIELD_UNDERLYING, .list = L::Underlying, .traits = kNotMarket | kNoHighlight | kSortText | kSortUncached},
    {.first = 209, .last = FIELD_STRIKE, .traits = kNotMarket},
    {.first = 211, .last = 212, .traits = kNotMarket | kNoHighlight | kSortText | kSortUncached},
    {.first = FIELD_SPOT_TITLE, .last = FIELD_SPOT_TITLE, .list = L::Special, .traits = kFillSpecial | kListSpecial},
    {.first = FIELD_QUOTE_PRICE_DIFF, .last = FIELD_QUOTE_PRICE_DIFF, .list = L::DoubleText, .detail = D::Double, .sortRead = SR::TableText, .traits = kSortUncached},
    {.first = 225, .last = 225, .detail = D::Raw, .detailColour = DK::FieldValue},
    {.first = FIELD_ODD_BID, .last = FIELD_ODD_BID, .list = L::OddQuote, .paint = P::PriceMarks, .colour = K::PriceOdd, .detailColour = DK::Price, .traits = kRangeCompanion | kPriceCompare | kRowBUpdate, .trade = T::BuyOdd},
    {.first = FIELD_ODD_ASK, .last = FIELD_ODD_ASK, .list = L::OddQuote, .paint = P::PriceMarks, .colour = K::PriceOdd, .detailColour = DK::Price, .traits = kRangeCompanion | kPriceCompare | kRowBUpdate, .trade = T::SellOdd},
    {.first = FIELD_ODD_LAST, .last = FIELD_ODD_LAST, .paint = P::PriceMarks, .colour = K::Price, .detailColour = DK::Price, .traits = kRangeCompanion | kPriceCompare | kPrefixRoom | kRowBUpdate, .trade = T::BuyOdd},
    {.first = FIELD_ODD_VOLUME, .last = FIELD_ODD_VOLUME, .list = L::LotVolume, .colour = K::OddSide, .traits = kRowBUpdate},
    {.first = FIELD_KBAR, .last = FIELD_KBAR, .sortRead = SR::KBar, .traits = kPriceCompanion | kPlainColour | kSortUncached},
    {.first = 261, .last = 264, .traits = kListSpecial | kListAlways},
    {.first = FIELD_OPT_FIGURE_F, .last = FIELD_OPT_FIGURE_H, .list = L::Special, .sortRead = SR::OptWarrant, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kSortUncached},
    {.first = FIELD_SPOT_LAST, .last = FIELD_SPOT_LAST, .list = L::Special, .colour = K::Price, .sortRead = SR::OptWarrant, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kOptionRaw | kUnderlyingStatus | kPriceCompare | kPriceCell | kPrefixRoom | kSortUncached},
    {.first = FIELD_SPOT_CHANGE, .last = FIELD_SPOT_CHANGE, .reads = FIELD_CHANGE, .list = L::Special, .cell = C::Change, .colour = K::Sign, .sortRead = SR::OptWarrant, .sortValue = SV::Raw, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kOptionRaw | kUnderlyingStatus | kPriceCompare | kSortUncached},
    {.first = FIELD_SPOT_CHANGE_RATIO, .last = FIELD_SPOT_CHANGE_RATIO, .reads = FIELD_CHANGE_RATIO, .list = L::Special, .cell = C::ChangeRatio, .colour = K::Change, .sortRead = SR::OptWarrant, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kUnderlyingStatus | kPriceCompare | kSortUncached},
    {.first = FIELD_OPT_FIGURE_I, .last = FIELD_OPT_FIGURE_I, .list = L::Special, .sortRead = SR::OptWarrant, .traits = kFillSpecial | kListSpecial | kOptionUpdate | kSortUncached | kOwnHeaderTip},
    {.first = FIELD_OPT_WHOLE_A, .last = FIELD_OPT_WHOLE_B, .list = L::DoubleText, .traits = kFillSpecial | kOptionUpdate},
    {.first = 275, .last = 277, .colour = K::Negative},
    {.first = 279, .last = 283, .colour = K::Negative},
    {.first = 287, .last = 287, .colour = K::Negative},
    {.first = 297, .last = 297, .colour = K::Negative},
    {.first = 299, .last = 299, .sortValue = SV::Raw},
    {.first = 301, .last = 301, .colour = K::Negative},
    {.first = 302, .last = 302, .list = L::NoIndexValue, .sortRead = SR::NoIndexValue, .traits = kSortUncached},
    {.first = 303, .last = 304, .colour = K::Negative},
    {.first = 320, .last = 321, .traits = kListSpecial},
    {.first = 358, .last = 360, .sortValue = SV::Raw},
    {.first = 373, .last = 373, .traits = kListSpecial},
    {.first = 389, .last = 390, .sortValue = SV::Raw},
    {.first = FIELD_SIM_MATCH_TEXT, .last = FIELD_SIM_MATCH_TEXT, .list = L::SimMatch, .traits = kNotMarket | kNoHighlight | kSortText | kSortUncached},
    {.first = 433, .last = 434, .list = L::KeyVolume},
    {.first = 436, .last = 437, .list = L::KeyVolume},
    {.first = 439, .last = 440, .list = L::KeyVolume},
    {.first = 449, .last = 451, .list = L::KeyVolume},
    {.first = FIELD_TRIAL_TIME, .last = FIELD_TRIAL_TIME, .sortValue = SV::Raw},
    {.first = FIELD_TRIAL_LAST, .last = FIELD_TRIAL_LAST, .colour = K::Price, .traits = kPriceCompare},
    {.first = FIELD_TRIAL_TICK_VOLUME, .last = FIELD_TRIAL_TICK_VOLUME, .list = L::KeyVolumeSide, .colour = K::ListedSide, .traits = kKeyFormatted},
    {.first = FIELD_TRIAL_TOTAL_VOLUME, .last = FIELD_TRIAL_TOTAL_VOLUME, .list = L::KeyVolumeSide, .traits = kKeyFormatted},
    {.first = 476, .last = 476, .list = L::OptWarrantText},
    {.first = FIELD_ODD_BID_PRICE1, .last = 831, .trade = T::BuyOdd},
    {.first = FIELD_ODD_BID_VOLUME1, .last = FIELD_ODD_BID_VOLUME1, .list = L::KeyQuote, .traits = kRowBUpdate},
    {.first = FIELD_ODD_ASK_PRICE1, .last = 841, .trade = T::SellOdd},
    {.first = FIELD_ODD_ASK_VOLUME1, .last = FIELD_ODD_ASK_VOLUME1, .list = L::KeyQuote, .traits = kRowBUpdate},
    {.first = 847, .last = 847, .sortValue = SV::Raw, .traits = kNoHighlight | kRowBUpdate},
    {.first = FIELD_ODD_MATCH_PRICE, .last = FIELD_ODD_MATCH_PRICE, .paint = P::PriceMarks, .colour = K::Price, .traits = kPriceCompare | kPrefixRoom | kRowBUpdate, .trade = T::BuyOdd},
    {.first = FIELD_ODD_TICK_VOLUME, .last = FIELD_ODD_TICK_VOLUME, .list = L::LotVolume, .colour = K::OddSide, .traits = kRowBUpdate},
    {.first = FIELD_ODD_REF_PRICE, .last = FIELD_ODD_REF_PRICE, .trade = T::BuyOdd},
    {.first = 851, .last = 852, .paint = P::PriceMarks, .colour = K::Price, .traits = kRangeCompanion | kPriceCompare | kRowBUpdate, .trade = T::BuyOdd},
    {.first = FIELD_ODD_UPPER_LIMIT, .last = FIELD_ODD_LOWER_LIMIT, .trade = T::BuyOdd},
    {.first = 857, .last = 857, .list = L::StockValueField, .traits = kRowBUpdate},
    {.first = 860, .last = 860, .list = L::LotVolume, .traits = kRowBUpdate},
    {.first = 861, .last = 861, .list = L::Signed, .traits = kRowBUpdate},
    {.first = 862, .last = 862, .sortValue = SV::Raw, .traits = kNoHighlight | kRowBUpdate},
    {.first = FIELD_ODD_CHANGE, .last = FIELD_ODD_CHANGE, .variant = 1, .cell = C::Change, .colour = K::Sign, .traits = kPriceCompare | kRowBUpdate},
    {.first = FIELD_ODD_CHANGE_RATIO, .last = FIELD_ODD_CHANGE_RATIO, .variant = 2, .cell = C::ChangeRatio, .colour = K::OddChange, .traits = kRowBUpdate},
    {.first = 866, .last = 866, .trade = T::BuyOdd},
    {.first = 873, .last = 873, .traits = kRowBUpdate},
    {.first = FIELD_MESSAGE, .last = FIELD_MESSAGE, .sortRead = SR::Message, .traits = kSortText | kSortUncached},
    {.first = FIELD_TOTAL_VOLUME_FRACTION, .last = FIELD_TOTAL_VOLUME_FRACTION, .trade = T::Plain},
    {.first = FIELD_ASK_VOLUME_FRACTION, .last = FIELD_ASK_VOLUME_FRACTION, .trade = T::Plain},
};
// clang-format on

constexpr QuoteFieldRule kDefaultRule{};

// The rows stand in id order without overlapping: the index below relies on it.
constexpr bool RowsInOrder() {
  int next = 0;
  for (const QuoteFieldRule& rule : kRules) {
    if (rule.first < next || rule.last < rule.first) return false;
    next = rule.last + 1;
  }
  return true;
}
static_assert(RowsInOrder(), "field rule rows out of order or overlapping");

// Row of each id up to the largest one with a row (0 none, else the row + 1).
constexpr size_t kIndexSize = static_cast<size_t>(std::end(kRules)[-1].last) + 1;
constexpr std::array<uint16_t, kIndexSize> kRowIndex = [] {
  std::array<uint16_t, kIndexSize> index{};
  for (size_t i = 0; i < std::size(kRules); ++i)
    for (int f = kRules[i].first; f <= kRules[i].last; ++f)
      index[static_cast<size_t>(f)] = static_cast<uint16_t>(i + 1);
  return index;
}();

bool SimQuotesShown() {
  CSysParam* params = GetSysParam();
  return params && params->IsShowSimQuote();
}

}  // namespace

const QuoteFieldRule& GetQuoteFieldRule(int nField) {
  if (nField < 0 || static_cast<size_t>(nField) >= kIndexSize) return kDefaultRule;
  const uint16_t row = kRowIndex[static_cast<size_t>(nField)];
  return row ? kRules[row - 1] : kDefaultRule;
}

int GetFieldSource(int nField, bool bListed) {
  const QuoteFieldRule& rule = GetQuoteFieldRule(nField);
  const int source = rule.reads ? rule.reads : nField;
  return bListed ? MapFieldCode(source) : source;
}

bool IsListedStockState(int nExch, int nSymbolType, int nSubType, int32_t nStatus,
                        bool bShowSimQuote, bool bAlternateTimeSet) {
  if (nExch != kExchTaiwan || nSymbolType != 1 || nSubType < 0 || nSubType > 7) return false;
  const bool state = nStatus == 52 || nStatus == 55 || nStatus == 56 || nStatus == 57 ||
                     ((nStatus == 51 || nStatus == 54) && bShowSimQuote);
  return state && bAlternateTimeSet;
}

bool IsListedStockOfKind(const CStockKey* pKey) {
  if (!pKey) return false;
  std::string text;
  pKey->GetFieldString(FIELD_TRIAL_TIME, text);
  return IsListedStockState(pKey->GetExchID(), pKey->GetSymbolType(), pKey->GetSubType(),
                            pKey->GetField(FIELD_STATUS), SimQuotesShown(), text != "--");
}

int MapFieldCode(int nField) {
  const int alternate = GetQuoteFieldRule(nField).alternate;
  return alternate ? alternate : nField;
}
