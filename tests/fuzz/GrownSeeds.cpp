/*
 * Builds oversized test inputs in memory for a fuzz target named by the caller. A fixed table maps
 * each target name to two functions, one for a large input and one for a deep one, and nothing is
 * generated until a lookup finds the name and calls both. Text formats are assembled from a head,
 * a numbered unit and a tail, either side by side or one inside another. Binary formats go through
 * small framing helpers that write lengths and fields byte by byte. The output holds no random or
 * time-based part, so a target gets the same bytes on each call.
 */
#include "fuzz/GrownSeeds.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>

namespace qo::fuzz {

namespace {

// Past what the fuzzers reached (36 KB) by some ten times, and deeper than a recursive walk of
// the nesting survives on a thread's stack under the sanitizers.
constexpr size_t kLargeBytes = 320 * 1024;
// The default depth of Nest and the number of keys in the registry path. The framed formats below
// use smaller counts of their own, 1000 or 2000, and each of their wraps copies everything built
// so far.
constexpr int kDepth = 5000;

// Puts i in place of each "%d" and copies the rest as it stands: "k%d=v%d&" with 3 gives "k3=v3&".
// This is plain text search, not printf, so any other percent sign passes through unchanged and a
// unit may hold as many marks as it likes, all getting the same number.
std::string Numbered(const std::string& unit, int i) {
  std::string out;
  const std::string n = std::to_string(i);
  for (size_t at = 0;;) {
    const size_t mark = unit.find("%d", at);
    // With no mark left the count is npos, which makes append take the rest of the unit. That has
    // to happen before the return below, or the text after the last mark would be lost.
    out.append(unit, at, mark == std::string::npos ? std::string::npos : mark - at);
    if (mark == std::string::npos) return out;
    out += n;
    // Steps over the two characters of the mark. The search goes on in the unit and not in the
    // output, so inserted digits are never scanned again.
    at = mark + 2;
  }
}

// head, then unit ("%d": its number) until the whole is past kLargeBytes (or count times), tail.
std::string Repeat(const std::string& head, const std::string& unit, const std::string& tail,
                   int count = 0) {
  // Only the unit is numbered. A "%d" in head or tail would come out literally.
  std::string out = head;
  // A count of 0 means "by size". The size is tested before each append, so the text ends less
  // than one unit past kLargeBytes, and the tail comes on top of that. The unit must not be empty
  // in this mode, as the text would then never grow and the loop never end. Numbers start at 0.
  for (int i = 0; count ? i < count : out.size() < kLargeBytes; ++i) out += Numbered(unit, i);
  return out + tail;
}

// Writes depth openings, the inner text once, then depth closings. Like the openings, the closings
// may carry "%d". With depth 3, "<n%d>" and "</n%d>" around "x" give <n0><n1><n2>x</n2></n1></n0>.
// It is a plain loop, so building the text takes no stack however deep the result is.
std::string Nest(const std::string& head, const std::string& open, const std::string& inner,
                 const std::string& close, const std::string& tail, int depth = kDepth) {
  std::string out = head;
  for (int i = 0; i < depth; ++i) out += Numbered(open, i);
  out += inner;
  // Counts down from depth - 1 to 0 so that the innermost element closes first. Counting up would
  // pair <n2> with </n0> and break the XML wherever the tag name itself is numbered.
  for (int i = depth; i-- > 0;) out += Numbered(close, i);
  return out + tail;
}

// Appends the value low byte first, by shifting, so the bytes are the same whatever the byte order
// of the machine: 0x4A becomes 4A 00 00 00.
void U32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Two bytes, low one first, as in U32. No mask is needed on the high byte because v has only 16
// bits.
void U16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
// The same order over eight bytes. The shift stays within range because v is 64 bits wide.
void U64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The window socket's request frame: a WM_COPYDATA send with the payload.
std::string IpcFrame(const std::string& payload) {
  std::string out;
  // Stored low byte first, so the bytes read 4F 51 57 4D, which are the letters in the order given
  // here.
  U32(out, 0x4D57514Fu);  // "OQWM"
  U16(out, 1);            // version
  U16(out, 2);            // send
  U32(out, 0x4A);         // WM_COPYDATA
  // Counts the payload alone, not the 48 bytes of header that the fields of this function add up
  // to. The order and width of these writes are the format, so a field added or resized here
  // shifts all that follow.
  U32(out, static_cast<uint32_t>(payload.size()));
  U64(out, 0);
  U64(out, 0);
  U64(out, 7);  // dwData
  U32(out, 0);  // title
  U32(out, 0);  // flags
  return out + payload;
}

// A package of the structured-storage file: "QOSSF1", the storage's name and its values.
std::string SSFile(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out = "QOSSF1\r\n";
  // The length of the name on the next line. The two have to change together, or the fields after
  // the name would be read from the wrong place.
  U32(out, 4);
  out += "Test";
  U32(out, static_cast<uint32_t>(values.size()));
  for (const auto& [key, data] : values) {
    // Keys and data both carry their length in front and have no terminator, so data may hold any
    // bytes, even another whole package.
    U32(out, static_cast<uint32_t>(key.size()));
    out += key;
    U32(out, static_cast<uint32_t>(data.size()));
    out += data;
  }
  return out;
}

// The message channel's frame: length (type and payload), type, payload.
std::string MsgFrame(uint8_t type, const std::string& payload) {
  std::string out;
  // The length includes the type byte but not its own four bytes. A frame of type 0x04 with no
  // payload is therefore 01 00 00 00 04, five bytes in all.
  U32(out, static_cast<uint32_t>(payload.size() + 1));
  out += static_cast<char>(type);
  return out + payload;
}

// Uses wrap it in std::string before adding a literal, since two character arrays cannot be joined
// with +.
const char kXml[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Holds functions rather than finished strings, so the table itself stays small and a seed takes
// memory only once it is asked for. The order of the fields matters: the table fills them by
// position, large first and deep second.
struct Recipe {
  std::function<std::string()> large, deep;
};

// Built once, on the first call, and shared by later ones; the reference stays valid until the
// program's static objects are destroyed. Keys are the names given to QO_FUZZ_TARGET, such as
// hkfundsrows, and a misspelt key simply would not be found. A key entered twice keeps just one of
// its recipes, without an error.
const std::map<std::string, Recipe>& Recipes() {
  // Some literals below are split, as in "\x06" "2". A hex escape takes in every hex digit after
  // it, so "\x062" would be the single character 0x62, the letter b. "\x06OR" needs no split
  // because O is not a hex digit.
  static const std::map<std::string, Recipe> recipes = {
      {"account",
       {[] {
          return Repeat("# Login accounts\n",
                        "user%d\tpbkdf2-sha256\t600000\td3297fc48f1f886358bac6c0da60bb08\t"
                        "262fbccb699d25f43eedfe7783505f0063d0bb91c004d06be6c8ef09404d4b97\t-\n",
                        "");
        },
        [] {
          return "# one account of a very long name\n" + std::string(kLargeBytes, 'n') +
                 "\tpbkdf2-sha256\t600000\td3297fc48f1f886358bac6c0da60bb08\t"
                 "262fbccb699d25f43eedfe7783505f0063d0bb91c004d06be6c8ef09404d4b97\t-\n";
        }}},
      {"actreport",
       {[] { return Repeat("1\x06" "2\x07" "3\x06OR\x07" "4\x06" "A1", "\x07" "9\x06" "2330", ""); },
        [] { return "1\x06" "2\x07" "3\x06OR\x07" "4\x06" + std::string(kLargeBytes, 'A'); }}},
      {"reportanswer",
       {[] {
          return Repeat("<Report Code=\"0\" Date=\"20270102\"><Block Kind=\"F011\">",
                        "<Row Symbol=\"S%d.TW\" Prev=\"0\" Buy=\"%d\" Sell=\"0\" Remain=\"1\" "
                        "Usable=\"1\" AvgPrice=\"1\"/>",
                        "</Block></Report>");
        },
        [] {
          return "<Report Code=\"0\"><Block Kind=\"Q040\" Text=\"" +
                 std::string(kLargeBytes, 'h') + "\"/></Report>";
        }}},
      {"codedtext",
       {[] { return Repeat("1\x06" "2\x07" "3\x06OR", "\x07" "%d\x06" "v%d", "\x05" "9\x06Z"); },
        [] { return "1\x06 " + std::string(kLargeBytes, 'A') + " \x05" "2\x06" "B"; }}},
      {"autoplay",
       {[] {
          return Repeat(std::string(kXml) + "<AutoPlayList>\n",
                        "<List Name='L%d' ID='%d'><Item Name='i%d' Url='page://a' Time='7'/></List>\n",
                        "</AutoPlayList>\n");
        },
        [] {
          // The head already opens one List, so the Item sits 5001 lists deep. The closing tag
          // needs no number because the levels share a tag name and differ only in an attribute.
          return Nest(std::string(kXml) + "<AutoPlayList><List Name='a' ID='1'>", "<List ID='%d'>",
                      "<Item Name='i' Url='page://a' Time='7'/>", "</List>",
                      "</List></AutoPlayList>\n");
        }}},
      {"blob",
       {[] { return Repeat(std::string(1, '\0'), "bytes %d \x01\x02\xff ", ""); },
        [] { return "\x01" + std::string(kLargeBytes, '\x01'); }}},
      {"bookmark",
       {[] {
          return Repeat(std::string(kXml) + "<BOOKMARK><CATEGORY Name=\"c\">\n",
                        "<ITEM Text=\"t%d\" Url=\"page://p%d\"/>\n", "</CATEGORY></BOOKMARK>\n");
        },
        [] {
          return Nest(std::string(kXml) + "<BOOKMARK><CATEGORY Name=\"c\">", "<FOLDER Name=\"f%d\">",
                      "<ITEM Text=\"t\" Url=\"page://p\"/>", "</FOLDER>", "</CATEGORY></BOOKMARK>\n");
        }}},
      {"codec",
       {[] { return Repeat(std::string(1, '\0'), "\xa5\x78\xbf\xe9 %d ", ""); },
        [] { return Repeat("\x03", "\xe5\x8f\xb0", "", static_cast<int>(kLargeBytes / 3)); }}},
      {"docurl",
       {[] { return Repeat("page://a?", "k%d=v%d&", ""); },
        [] { return Nest("page://a?u=", "http://h%d/?u=", "x", "", ""); }}},
      {"hotkey",
       {[] { return Repeat("<MiniMode>\n", "\t<Hotkey Index=\"%d\" Key=\"112\"/>\n", "</MiniMode>\n"); },
        [] {
          return Nest("<MiniMode>", "<Hotkey Index=\"%d\" Key=\"113\">", "", "</Hotkey>",
                      "</MiniMode>\n");
        }}},
      {"ini",
       {[] { return Repeat("; many sections\n", "[Section%d]\nKey%d = value %d\n", ""); },
        [] { return "[App]\nName=" + std::string(kLargeBytes, 'v') + "\n"; }}},
      {"ipcframe",
       {[] { return std::string(1, '\0') + IpcFrame(std::string(kLargeBytes, 'p')); },
        // Frames inside frames: the reader takes the outer one, the rest is its payload.
        [] {
          std::string frame = "x";
          // Wraps from the inside out, so the last pass makes the outermost frame. Each pass adds
          // 48 bytes: 1 + 2000 * 48 = 96001 bytes, with every length field matching what it
          // encloses.
          for (int i = 0; i < 2000; ++i) frame = IpcFrame(frame);
          // The count form is needed for the leading zero byte. A std::string made from the
          // literal "\0" would be empty, as the literal is read only up to its first zero.
          return std::string(1, '\0') + frame;
        }}},
      {"layout",
       {[] {
          return Repeat("<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"2\"/>",
                        "<Pane Index=\"%d\" Rect=\"1,1,499,599\"/>", "</Layout>");
        },
        [] {
          return Nest("<Layout Version=\"100\"><Param Size=\"1000,600\" PaneNo=\"1\"/>",
                      "<Pane Index=\"0\" Rect=\"1,1,499,599\">", "", "</Pane>", "</Layout>");
        }}},
      {"menudef",
       {[] {
          return Repeat(std::string(kXml) + "<Configuration>\n<TopMenu>\n",
                        "<Menu ID=\"%d\" name=\"M%d\" Text=\"M%d\"><MenuItem Text=\"i\" "
                        "Url=\"command://c%d\" Code=\"1\"/></Menu>\n",
                        "</TopMenu>\n</Configuration>\n");
        },
        [] {
          return Nest(std::string(kXml) + "<Configuration><TopMenu><Menu ID=\"0\" name=\"S\" Text=\"S\">",
                      "<PopupMenu Text=\"p%d\">", "<MenuItem Text=\"i\" Url=\"command://c\"/>",
                      "</PopupMenu>", "</Menu></TopMenu></Configuration>\n");
        }}},
      {"msgframe",
       // No read sizes; pings, then a frame of the largest payload taken.
       {[] {
          std::string out(1, '\0');
          for (int i = 0; i < 1000; ++i) out += MsgFrame(0x04, "");
          // Type, length and 1000 empty frames included, the input comes to 267150 bytes. It stays
          // below kLargeBytes because this payload is held to 256 KB.
          return out + MsgFrame(0x84, std::string(256 * 1024, 'r'));
        },
        [] {
          std::string frame = "r";
          // Five bytes a level, so 2000 levels around one byte make 10001 bytes.
          for (int i = 0; i < 2000; ++i) frame = MsgFrame(0x84, frame);
          return std::string(1, '\0') + frame;
        }}},
      {"nxpanswer",
       {[] {
          return Repeat("<Result Code=\"0\"><Data><Records>",
                        "<Record F0=\"0\" F1=\"L%d\" F2=\"20261216\" F3=\"7\" F4=\"1\" F5=\"1\" "
                        "F6=\"0\" F7=\"\"/>",
                        "</Records></Data></Result>");
        },
        [] {
          return Nest("<Result Code=\"0\"><Data><Records>", "<Record F0=\"0\" F1=\"L%d\">", "",
                      "</Record>", "</Records></Data></Result>");
        }}},
      {"hkpagerows",
       {[] {
          return Repeat("<Data>",
                        "<Row OMID=\"M%d\" OrderNo=\"L1\" BS=\"B\" Qmatched=\"100\" "
                        "Price=\"380.5\" ActType=\"1\" Market=\"HK\"/>",
                        "</Data>");
        },
        [] { return Nest("<Data>", "<Row OrderNo=\"L%d\">", "", "</Row>", "</Data>"); }}},
      {"futhistory",
       {[] {
          return Repeat("<Result Code=\"0\"><Data><Records>",
                        "<Record F0=\"F\" F1=\"20270102\" F3=\"FITX%d\" F4=\"2\" F5=\"1\" "
                        "F6=\"1\" F7=\"NTD\"/>",
                        "</Records></Data></Result>");
        },
        [] {
          return Nest("<Result Code=\"0\"><Data><Records>", "<Record F0=\"F\" F3=\"X%d\">", "",
                      "</Record>", "</Records></Data></Result>");
        }}},
      {"hkwithdraw",
       {[] {
          return Repeat("<Result Code=\"0\"><Data><Records>",
                        "<Record F0=\"A1-H\" F1=\"W%d\" F2=\"W\" F3=\"20270102\" F4=\"1\" "
                        "F5=\"HKD\" F6=\"1.5\" F7=\"\" F8=\"0\"/>",
                        "</Records></Data></Result>");
        },
        [] {
          return Nest("<Result Code=\"0\"><Data><Records>", "<Record F1=\"W%d\">", "",
                      "</Record>", "</Records></Data></Result>");
        }}},
      {"stockquota",
       {[] {
          return Repeat("<Result Code=\"0\"><Data><Info><Data>",
                        "<Row StockID=\"%d\" Q1=\"1\" Q2=\"2\" Q3=\"999999\" Q4=\"0\" "
                        "Kind=\"1\" Group=\"01\"/>",
                        "</Data></Info></Data></Result>");
        },
        [] {
          return Nest("<Result Code=\"0\"><Data><Info><Data>", "<Row StockID=\"X%d\">", "",
                      "</Row>", "</Data></Info></Data></Result>");
        }}},
      {"orderbasket",
       {[] {
          // The count of 4000 replaces the size limit and gives roughly 300 KB. The 1 before the
          // mark in Price belongs to the number: order 0 costs 10.5 and order 7 costs 17.5.
          return Repeat(std::string(kXml) + "<VuvOrdersFile><Orders>\n",
                        "<Order><ID>%d</ID><BS>B</BS><Vol>1000</Vol><Price>1%d.5</Price></Order>\n",
                        "</Orders></VuvOrdersFile>\n", 4000);
        },
        [] {
          // Here the number is part of the tag name, so the document is well formed only because
          // Nest numbers the closings backwards, from </n4999> to </n0>.
          return Nest(std::string(kXml) + "<VuvOrdersFile><Orders><Order><ID>2330</ID>", "<n%d>",
                      "x", "</n%d>", "</Order></Orders></VuvOrdersFile>\n");
        }}},
      {"strategyfile",
       {[] {
          // The number lands in the middle of the ID: order 0 gives TXO2000L6.TF and order 25
          // gives TXO22500L6.TF, the ID the deep seed uses. The ID thus grows longer as the count
          // gains digits.
          return Repeat(std::string(kXml) + "<VuvOrdersFile><Orders>\n",
                        "<Order><ID>TXO2%d00L6.TF</ID><BS>B</BS><Vol>1</Vol><DealType>2</DealType>"
                        "<Flags>1024</Flags></Order>\n",
                        "</Orders></VuvOrdersFile>\n", 900);
        },
        [] {
          return Nest(std::string(kXml) + "<VuvOrdersFile><Orders><Order><ID>TXO22500L6.TF</ID>",
                      "<n%d>", "x", "</n%d>", "</Order></Orders></VuvOrdersFile>\n");
        }}},
      {"page",
       {[] {
          return Repeat("<Page Version=\"111\" PageNo=\"1\" Active=\"0\">\n<Pages Index=\"0\">\n"
                        "<Param Size=\"1000,800\" Active=\"1\" PaneNo=\"1\" Name=\"N\"/>\n",
                        "<PageRule Content=\"SyncType:r%d\"/>\n", "</Pages>\n</Page>\n");
        },
        [] {
          return Nest("<Page Version=\"111\" PageNo=\"1\" Active=\"0\">", "<Pages Index=\"0\">", "",
                      "</Pages>", "</Page>\n");
        }}},
      {"panetool",
       {[] {
          // The unit has no line break, so the 2000 sections run on in one line, each "[T...]"
          // directly after the last value of the one before.
          return Repeat("", "[T%d]1:K:0:0:10#20#12.500000#0;30#40#13.250000#-1;0#0#0.000000#0:-1:0#1#-1#-1",
                        "", 2000);
        },
        [] {
          // One section whose entries are joined by "|" until the size is reached. The unit has no
          // mark, so the entries are all alike.
          return Repeat("[KLine]", "1:K:0:0:10#20#12.500000#0;30#40#13.250000#-1;0#0#0.000000#0:-1:0#1#-1#-1|",
                        "");
        }}},
      {"registry",
       {[] {
          return Repeat("; qozRuvo registry hive HKEY_CURRENT_USER (format 1).\n\n",
                        "[Software\\Co\\K%d]\n\"V\"=dword:%d\n\"S\"=sz:\"text %d\"\n\n", "");
        },
        [] {
          std::string path = "Software";
          // Depth here lies in the key path and not in nested elements: one section line of 8 +
          // 5000 * 2 = 10008 characters between its brackets, with nothing to close.
          for (int i = 0; i < kDepth; ++i) path += "\\K";
          return "; qozRuvo registry hive HKEY_CURRENT_USER (format 1).\n\n[" + path +
                 "]\n\"V\"=dword:1\n";
        }}},
      {"serverlist",
       {[] {
          return Repeat("<?xml version='1.0' encoding='big5' ?>\n<Config>\n<Server>\n",
                        "<Qov Name='s%d' IP='127.0.0.%d' Path='qovsvr' Backup='0' />\n",
                        "</Server>\n</Config>\n");
        },
        [] {
          return Nest("<?xml version='1.0' encoding='big5' ?>\n<Config><Server>", "<Qov Name='s%d' IP='h' Path='p' Backup='0'>",
                      "", "</Qov>", "</Server></Config>\n");
        }}},
      {"ssfile",
       {[] {
          std::vector<std::pair<std::string, std::string>> values;
          // With keys and length fields the package takes 330910 bytes, just past the 327680 of
          // kLargeBytes. Fewer or shorter values would drop it below.
          for (int i = 0; i < 1000; ++i)
            values.emplace_back("FileContentFileText_" + std::to_string(i), std::string(300, 'v'));
          return SSFile(values);
        },
        // A package in a package, as deep as it goes.
        [] {
          std::string inner = "<Page/>";
          // The old inner is copied into the argument before the result replaces it. Each level
          // adds 49 bytes, 20 for the package header and 29 for the key and the two lengths, so
          // the whole is 49007 bytes.
          for (int i = 0; i < 1000; ++i) inner = SSFile({{"FileContentFileText_0", inner}});
          return inner;
        }}},
      {"sysparam",
       {[] {
          // The settings are attributes of one element, so this input is large through a single
          // value of 320 KB and not through many elements.
          return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SysParam HomePageUrl='" +
                 std::string(kLargeBytes, 'u') + "' DefaultFont='14'/>";
        },
        [] {
          return Nest("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SysParam DefaultFont='14'>", "<x%d>",
                      "", "</x%d>", "</SysParam>");
        }}},
      {"tsanswer",
       {[] {
          return Repeat("<?xml version='1.0' encoding='utf-8'?><Result ServerTime='20261215 093015'><Data>",
                        "<Row OrderNo='A%d' Price='12.5' Qty='1000' D='20261215' T='93000'/>",
                        "</Data></Result>");
        },
        [] {
          return Nest("<?xml version='1.0' encoding='utf-8'?><Result><Data><Row OrderNo='A1'><Detail>",
                      "<Subrow Act='3' Q='%d'>", "", "</Subrow>", "</Detail></Row></Data></Result>");
        }}},
      {"tsbankanswer",
       {[] {
          return Repeat("<?xml version='1.0'?><Result ServerTime='20261215 093000'><Data>",
                        "<Row AID='A%d' Currency='HKD' Balance='100' BuyingPower='90' T1='p%d'/>",
                        "</Data></Result>");
        },
        [] {
          return Nest("<?xml version='1.0'?><Result><Data>", "<Row AID='A%d'>", "", "</Row>",
                      "</Data></Result>");
        }}},
      {"tsfutcondanswer",
       {[] {
          return Repeat("<?xml version='1.0'?><Result ServerTime='20260105 093015'><Data>",
                        "<Row IOID='F%d' Date='20260105' Mode='1' State='10'"
                        " CreateTime='20260105 093015' Qcurrent='2' Qmatched='1'/>",
                        "</Data></Result>");
        },
        [] {
          // The nested elements sit inside an opened Row. The tail must close Row, Data and Result
          // in the reverse order of the head.
          return Nest("<?xml version='1.0'?><Result><Data><Row IOID='F1'>", "<x%d>", "",
                      "</x%d>", "</Row></Data></Result>");
        }}},
      {"tsfutanswer",
       {[] {
          return Repeat("<?xml version='1.0'?><Result ServerTime='20260105 093015'><Data>",
                        "<Row OrderNo='L%d' TDate='20260105' OID='%d' Mode='1' Qoriginal='2'"
                        " Qcurrent='1' State='30' Code='0' CreateTime='20260105 093015'/>",
                        "</Data></Result>");
        },
        [] {
          return Nest("<?xml version='1.0'?><Result><Data><Row OrderNo='L1'>", "<x%d>", "",
                      "</x%d>", "</Row></Data></Result>");
        }}},
      {"tstransport",
       {[] {
          // The empty line ends the header part, and what follows it is the body. Both the large
          // and the deep input need it, since without it the XML would run on as header text.
          return Repeat("Content-Type: text/xml\n\n<Result><Data>", "<Row N='%d' V='v'/>",
                        "</Data></Result>");
        },
        [] {
          return Nest("Content-Type: text/xml\n\n<Result>", "<Data>", "", "</Data>", "</Result>");
        }}},
      {"chartstyle",
       {[] {
          return Repeat(std::string(kXml) + "<Mode ModeNo='100'>\n",
                        "<Modes Index='%d' StrKey='m%d' BCheck='1' Freq='8'><Main/></Modes>\n",
                        "</Mode>\n");
        },
        [] {
          return Nest(std::string(kXml) +
                          "<Mode ModeNo='1'><Modes Index='0' StrKey='d' BCheck='1' Freq='8'><Main/>",
                      "<Sub7 Index='%d'>", "", "</Sub7>", "</Modes></Mode>\n");
        }}},
      {"hkfundsrows",
       {[] {
          return Repeat("<Data>",
                        "<Row ActType=\"1\" TDate=\"20261218\" ActDate=\"20261222\" "
                        "Amt=\"%d.5\" Currency=\"HKD\" Rate=\"1\"/>",
                        "</Data>");
        },
        [] { return Nest("<Data>", "<Row Note=\"n%d\">", "", "</Row>", "</Data>"); }}},
      {"hkpaymoney",
       {[] {
          // The minus sign stands before the mark, so the amounts are all negative: -0.25, -1.25,
          // -2.25 and so on.
          return Repeat("<Result Code=\"0\"><Data><Records>",
                        "<Record F0=\"20270102\" F1=\"-%d.25\" F2=\"HKD\"/>",
                        "</Records></Data></Result>");
        },
        [] {
          return Nest("<Result Code=\"0\"><Data><Records>", "<Record F2=\"H%d\">", "",
                      "</Record>", "</Records></Data></Result>");
        }}},
      {"hkhistoryrows",
       {[] {
          return Repeat("<Data>",
                        "<Row OID=\"O%d\" CreateTime=\"20261218 093015\" StockID=\"00700\" "
                        "Qoriginal=\"1000\" Price=\"1.5\" Market=\"HK\"/>",
                        "</Data>");
        },
        [] { return Nest("<Data>", "<Row StockID=\"s%d\">", "", "</Row>", "</Data>"); }}},
      {"hkhismatchrows",
       {[] {
          return Repeat("<Data>",
                        "<Row OMID=\"M%d\" BS=\"B\" StockID=\"00700\" Price=\"10\" "
                        "Qmatched=\"100\" TDate=\"20270102\" MatchTime=\"093000\" "
                        "Market=\"HK\"/>",
                        "</Data>");
        },
        [] { return Nest("<Data>", "<Row Mark=\"m%d\">", "", "</Row>", "</Data>"); }}},
      {"stockhistory",
       {[] {
          return Repeat("<Result Code=\"0\"><Data><Records>",
                        "<Record F0=\"20261230\" F1=\"0\" F2=\"2330\" F3=\"1\" F5=\"600\" "
                        "F6=\"%d\" F13=\"L1\" F14=\"A1\"/>",
                        "</Records></Data></Result>");
        },
        [] {
          return Nest("<Result Code=\"0\"><Data><Records>", "<Record F0=\"20261230\" F2=\"X%d\">",
                      "", "</Record>", "</Records></Data></Result>");
        }}},
  };
  return recipes;
}

}  // namespace

// Makes both strings anew on each call and keeps no copy, so a caller that needs them again should
// hold on to the result. The large seed comes first.
std::vector<GrownSeed> GrownSeedsOf(const std::string& target) {
  const auto& recipes = Recipes();
  auto it = recipes.find(target);
  if (it == recipes.end()) return {};
  return {{"grown-large", it->second.large()}, {"grown-deep", it->second.deep()}};
}

// The names come in the map's sorted order, not in the order of the table's text, and no seed is
// built to list them. Each name returned is one that GrownSeedsOf finds.
std::vector<std::string> GrownSeedTargets() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : Recipes()) names.push_back(name);
  return names;
}

}  // namespace qo::fuzz
