#pragma once
// The program's shared vocabulary: keys of the page layout and configuration files, field names
// of order and trade records, strategy and trade-bar keys, and the names carrying the maker's
// prefix. Code that reads or writes layout XML, attribute sets and trade records names a key
// through these, so each one is written in one place only. Case matters, and so does the hyphen
// of "View-".
//
// Compile-time texts: they exist before any start-up code runs and never change.

// Layout and configuration keys (page layouts, menus, view settings).
inline constexpr char g_szZWConfig[] = "ZWConfig";
inline constexpr char g_sztype[] = "type";
inline constexpr char g_szViewUrl[] = "ViewUrl";
inline constexpr char g_szServiceType[] = "ServiceType";
inline constexpr char g_szGroupDocs[] = "GroupDocs";
inline constexpr char g_szMenu[] = "Menu";
inline constexpr char g_szTradeMenu[] = "TradeMenu";
inline constexpr char g_szTradeMenu2007[] = "TradeMenu2007";
inline constexpr char g_szParam[] = "Param";
inline constexpr char g_szPopupMenu[] = "PopupMenu";
inline constexpr char g_szTrade[] = "Trade";
inline constexpr char g_szQuery[] = "Query";
inline constexpr char g_szBook[] = "Book";
inline constexpr char g_szText[] = "Text";
inline constexpr char g_szUrl[] = "Url";
inline constexpr char g_szHtmlMode[] = "HtmlMode";
inline constexpr char g_szViewCount[] = "ViewCount";
inline constexpr char g_szDescription[] = "Description";
inline constexpr char g_szTips[] = "Tips";
inline constexpr char g_szInitDoc[] = "InitDoc";
inline constexpr char g_szDefaultHome[] = "DefaultHome";
inline constexpr char g_szDisableIndicator[] = "DisableIndicator";
inline constexpr char g_szGroupDoc[] = "GroupDoc";
// The prefix of a view's element name in a layout file.
inline constexpr char g_szViewPrefix[] = "View-";
inline constexpr char g_szClass[] = "Class";
inline constexpr char g_szInitView[] = "InitView";
inline constexpr char g_szOrderView[] = "OrderView";
inline constexpr char g_szQueryView[] = "QueryView";
inline constexpr char g_szMatchView[] = "MatchView";
inline constexpr char g_szPreOrderView[] = "PreOrderView";
inline constexpr char g_szOrderBucket[] = "OrderBucket";
inline constexpr char g_szIconIndex[] = "IconIndex";
inline constexpr char g_szNoTitle[] = "NoTitle";
inline constexpr char g_szViewData[] = "ViewData";
inline constexpr char g_szTradeBar[] = "TradeBar";
inline constexpr char g_szTradeStock[] = "TradeStock";
inline constexpr char g_szTradeOption[] = "TradeOption";
inline constexpr char g_szTradeOptionM[] = "TradeOptionM";
inline constexpr char g_szTradeFutures[] = "TradeFutures";
inline constexpr char g_szTradeHK[] = "TradeHK";
inline constexpr char g_szFooter[] = "Footer";
inline constexpr char g_szUserUI[] = "UserUI";
inline constexpr char g_szKeepOrder[] = "KeepOrder";

// Fields of order and trade records.
inline constexpr char g_szOrders[] = "Orders";
inline constexpr char g_szOrder[] = "Order";
inline constexpr char g_szID[] = "ID";
inline constexpr char g_szID2[] = "ID2";
inline constexpr char g_szTSID[] = "TSID";
inline constexpr char g_szDealAcc[] = "DealAcc";
inline constexpr char g_szCreatorAcc[] = "CreatorAcc";
inline constexpr char g_szDealAccUI[] = "DealAccUI";
inline constexpr char g_szDealTime[] = "DealTime";
inline constexpr char g_szDealType[] = "DealType";
inline constexpr char g_szOFT[] = "OFT";
inline constexpr char g_szOffset[] = "Offset";
inline constexpr char g_szFT[] = "FT";
inline constexpr char g_szPT[] = "PT";
inline constexpr char g_szOT[] = "OT";
inline constexpr char g_szTT[] = "TT";
inline constexpr char g_szCond[] = "Cond";
inline constexpr char g_szBS[] = "BS";
inline constexpr char g_szVol[] = "Vol";
inline constexpr char g_szDP[] = "DP";
inline constexpr char g_szVolMatch[] = "VolMatch";
inline constexpr char g_szVolCancel[] = "VolCancel";
inline constexpr char g_szPrice[] = "Price";
inline constexpr char g_szOrderNo[] = "OrderNo";
inline constexpr char g_szOID[] = "OID";
inline constexpr char g_szOMID[] = "OMID";
inline constexpr char g_szODID[] = "ODID";
inline constexpr char g_szOrderStatus[] = "OrderStatus";
inline constexpr char g_szStatusDesc[] = "StatusDesc";
inline constexpr char g_szOrderSource[] = "OrderSource";
inline constexpr char g_szCurrencyID[] = "CurrencyID";
inline constexpr char g_szCurrencyName[] = "CurrencyName";
inline constexpr char g_szMarketName[] = "MarketName";
inline constexpr char g_szExchCode[] = "ExchCode";
inline constexpr char g_szActionFlag[] = "ActionFlag";
inline constexpr char g_szOrderDateTime[] = "OrderDateTime";
inline constexpr char g_szConfirmDateTime[] = "ConfirmDateTime";
inline constexpr char g_szHolding[] = "Holding";

// Strategy, basket and trade-bar keys.
inline constexpr char g_szStrategy[] = "Strategy";
inline constexpr char g_szName[] = "Name";
inline constexpr char g_szClassRule[] = "ClassRule";
inline constexpr char g_szSupportGtC[] = "SupportGtC";
inline constexpr char g_szChkUI[] = "ChkUI";
inline constexpr char g_szSubMode[] = "SubMode";
inline constexpr char g_szSSID[] = "SSID";
inline constexpr char g_szAllCurrency[] = "AllCurrency";
inline constexpr char g_szActType[] = "ActType";
inline constexpr char g_szEmergeBroker[] = "EmergeBroker";
inline constexpr char g_szEmergeBrokerName[] = "EmergeBrokerName";
inline constexpr char g_szClassBarLayoutHandler[] = "ClassBarLayoutHandler";
inline constexpr char g_szTradeBarType[] = "TradeBarType";
inline constexpr char g_szStrategyButtons[] = "StrategyButtons";
inline constexpr char g_szStrategyButton[] = "StrategyButton";
inline constexpr char g_szRefView[] = "RefView";
inline constexpr char g_szVuvOrdersFile[] = "VuvOrdersFile";
inline constexpr char g_szFeeRate[] = "FeeRate";
inline constexpr char g_szTaxRate[] = "TaxRate";
inline constexpr char g_szSession[] = "Session";

// Names shared with the maker's other modules (windows, messages, services).
inline constexpr char g_szTOLVANE_Msg[] = "TOLVANE_Msg";
inline constexpr char g_szTOLVANE_PostMsg[] = "TOLVANE_PostMsg";
inline constexpr char g_szTOLVANE_AlertGrid[] = "TOLVANE_AlertGrid";
// 21 characters: the other modules know it without the last letter of "Group".
inline constexpr char g_szTOLVANE_AlertListGrou[] = "TOLVANE_AlertListGrou";
inline constexpr char g_szTOLVANE_AlertHistDlg[] = "TOLVANE_AlertHistDlg";
inline constexpr char g_szTOLVANE_SymbolAlertMgr[] = "TOLVANE_SymbolAlertMgr";
inline constexpr char g_szTOLVANE_TSMatchGrid[] = "TOLVANE_TSMatchGrid";
inline constexpr char g_szTOLVANE_SignalUI[] = "TOLVANE_SignalUI";
inline constexpr char g_szTOLVANE_DDE[] = "TOLVANE_DDE";
