#pragma once
// The request factories: a command (market type and command number) becomes the request objects
// that carry it out, one per broker page, in posting order. The table of pages per command is
// fixed here; the page classes register their makers (RegisterTradeSrvRequestMaker, from their
// own .cpp), and a command whose page class is not registered is not made: the factory answers
// 0 and the trading-server object reports the command as not supported.
//
// Market flags gate markets 2 and 3 (bit 1), 4 (any of bits 2, 4, 8) and 5 (bit 16); markets 1
// and 6 need none.

#include <string>
#include <vector>

class CTradeSrvRequest;

// The caller owns what the factories append and frees it through the virtual destructor.
using TradeSrvRequestList = std::vector<CTradeSrvRequest*>;

// Which class of a page: several classes post one page and read its answer differently.
enum TradeSrvPageVariant : int {
  kTradeSrvFirstClass = 1,
  kTradeSrvSecondClass = 2,
  kTradeSrvThirdClass = 3,
  kTradeSrvFuturesClass = 4,  // the futures class of a page that stocks post too
};

// One page of a command. page is the page text the class posts ("eOrder.aspx"); the Hong Kong
// bank-balance classes name none (empty page, variant 1 to 4) and the multi-market pages named
// by the caller at run time are "%s.aspx". flag is the constructor flag of the position classes
// (-1 for none); withU5 tells the class that takes the object's u5 list.
struct TradeSrvPageEntry {
  std::string page;
  int variant = kTradeSrvFirstClass;
  int flag = -1;
  bool withU5 = false;

  bool operator==(const TradeSrvPageEntry&) const = default;
};

// Makes one request object; flag and u5 as the page entry says (ignored by classes that take
// none). May throw (an allocation that fails).
using PFN_TRADESRVREQUESTMAKER = CTradeSrvRequest* (*)(int flag,
                                                      const std::vector<std::string>& u5);

// Called once per page class at library load; a later registration of the same page and
// variant replaces the earlier one.
void RegisterTradeSrvRequestMaker(const std::string& page, int variant,
                                  PFN_TRADESRVREQUESTMAKER maker);
// The maker of a page and variant; null when none is registered.
PFN_TRADESRVREQUESTMAKER FindTradeSrvRequestMaker(const std::string& page, int variant);
// Registers a maker for as long as the object lives (page classes keep a static one) and puts
// back the one it replaced when it goes.
class CTradeSrvRequestMakerRegistration {
 public:
  CTradeSrvRequestMakerRegistration(const char* page, int variant,
                                    PFN_TRADESRVREQUESTMAKER maker);
  ~CTradeSrvRequestMakerRegistration();
  CTradeSrvRequestMakerRegistration(const CTradeSrvRequestMakerRegistration&) = delete;
  CTradeSrvRequestMakerRegistration& operator=(const CTradeSrvRequestMakerRegistration&) = delete;

 private:
  std::string m_page;
  int m_variant;
  PFN_TRADESRVREQUESTMAKER m_previous;
};

// The pages of a command in posting order, whatever the market flags; empty when the market
// does not serve the command.
std::vector<TradeSrvPageEntry> GetTradeSrvPages(int market, int command);

// Appends the request objects of the command; 1 when it did, 0 when the command is not
// supported, the market is gated off, a page class is not built, or making one failed (the
// list then keeps the objects made before, for the caller to free).
int CreateTradeSrvRequests(int marketFlags, int market, int command, TradeSrvRequestList& list,
                           const std::vector<std::string>& u5);
int CreateAccountRequests(int command, TradeSrvRequestList& list,
                          const std::vector<std::string>& u5);
int CreateStockRequests(int command, TradeSrvRequestList& list);
int CreateUnderwritingRequests(int command, TradeSrvRequestList& list);
int CreateFutOptRequests(int command, TradeSrvRequestList& list);
int CreateHKRequests(int command, TradeSrvRequestList& list);
int CreateMultiMarketRequests(int command, TradeSrvRequestList& list);
