#pragma once
// The option board's product groups as plain data: the option products of the information
// records of kind 17 (fields: exchange name, first-level group key, second-level group key,
// display name, product id, "1" hides), the three-level group path the settings keep
// ("first,second,product"), the board's title and the arbitrage future derived from the related
// future. Pure functions, so the board's choices can be checked against a table.

#include <string>
#include <vector>

namespace optiongroups {

using InfoRecord = std::vector<std::string>;
using InfoRecords = std::vector<InfoRecord>;

// One entry per distinct exchange name (field 0) with its first-level key (field 1), table
// order.
struct FirstLevelGroups {
  std::vector<std::string> exchanges;
  std::vector<std::string> keys;
};

// The products of one pair of group keys, parallel lists, and the one chosen (-1 none).
struct ProductChoice {
  std::vector<std::string> names;
  std::vector<std::string> ids;
  int selected = -1;
};

// The record whose field 4 equals the id (records of five fields or more); null when none.
const InfoRecord* FindProductRecord(const InfoRecords& records, const std::string& id);
FirstLevelGroups GetFirstLevelGroups(const InfoRecords& records);
// The distinct field-2 values of the records whose field 1 is the key.
std::vector<std::string> GetSecondLevelGroups(const InfoRecords& records, const std::string& key);
// The shown products (field 3 names, field 4 ids) of the records with both keys.
void GetGroupProducts(const InfoRecords& records, const std::string& first,
                      const std::string& second, std::vector<std::string>& names,
                      std::vector<std::string>& ids);
// Drops, from the last entry to the first, every exchange the login may not use.
void FilterEntitledExchanges(FirstLevelGroups& groups, const std::vector<std::string>& entitled);

// The product combo's content for a product: the products of its record's group (the matching
// first-level entry, else the first; the matching second-level group, else the first) with the
// product chosen (else the first). FALSE (and nothing) without a record or products.
bool ChooseGroupProducts(const InfoRecords& records, const std::string& productId,
                         ProductChoice& out);

// The first entitled key, its first second-level group and that pair's first product; empty
// when any level is empty.
std::string DefaultGroupPath(const InfoRecords& records, const FirstLevelGroups& entitled);
// A path of three parts checked against the entitled groups (below); the corrected path, which
// is the path itself when nothing needed changing.
std::string ValidateGroupPath(const InfoRecords& records, const FirstLevelGroups& entitled,
                              const std::string& path);
// The path with its product replaced; the path unchanged unless it has exactly two commas or
// when the id is empty.
std::string ReplaceGroupPathProduct(const std::string& path, const std::string& productId);
// The text after the last comma (the whole text without one).
std::string GroupPathProduct(const std::string& path);

// The board's title: the product's display name, a blank and the base text, or the base text
// when the product is not found among its group's shown products.
std::string PaneTitle(const InfoRecords& records, const std::string& productId,
                      const std::string& baseText);

// The related future moved to the series month: the two characters before the first "." become
// the month text; empty for an empty month, or a related id whose first "." is before position 2.
std::string DeriveArbitrageFutureId(const std::string& relatedId, const std::string& monthText);

// The futures an information record of kind 21 offers (every entry after the first a
// comma-separated list; the last non-empty list wins, as each replaces the one before).
std::vector<std::string> ArbitrageFutures(const InfoRecord& record);

}  // namespace optiongroups
