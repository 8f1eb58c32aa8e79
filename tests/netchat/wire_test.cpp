// The chat's wire format: the bytes of every message the client sends, the
// chat line's cut, the checks of names, gifts and status records.
#include <climits>
#include <functional>
#include <string>

#include "discs/discs_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "net_world.h"
#include "stage/render_state.h"

namespace net_test {
namespace {

class WireTest : public NetTest {};

// The cases run one after another on the same world, so a case sees what earlier ones left in the
// chat, hero and floor state. Comparing the whole output works because Sent() hands over just what
// went out since the last call: a growing buffer would fail from the second case on.
TEST_F(WireTest, EveryMessageIsSentAsItsBlock) {
  Joined();
  const std::string map(kStatusMapCells, '1');
  struct Case {
    const char* what;
    std::function<void()> send;
    std::string bytes;
  };
  const Case cases[] = {
      {"chat", [] { std::strcpy(gChatState.chatText, "やあ"); SendChatLine(); }, Block("話文やあ\n", 140)},
      {"typed chat", [] { SubmitChatInput("a\rb\nc"); }, Block("話文a b c\n", 140)},
      {"empty chat", [] { SubmitChatInput(""); }, ""},
      {"shown pane 3", [] { gChatState.netShownSlot = 3; SendShownSlot(); }, Block("窓数３", 10)},
      {"shown pane 8", [] { gChatState.netShownSlot = 8; SendShownSlot(); }, Block("窓数８", 10)},
      {"log lines",
       [] {
         std::strcpy(gFrameState.messageLog[1], "一行目");
         // The empty row 2 adds no block of its own: up to the status record the output is the one
         // block of row 1.
         std::strcpy(gFrameState.messageLog[2], "");
         SendPendingLogLines();
       },
       Block("行白一行目", 50)},
      {"dungeon 2 entered",
       [] {
         gHeroState.area = 2;
         // Entries 3, 4 and 5 are the hour, minute and second of the start line, so 9, 5 and 7
         // read 9時5分7秒. They stay set, and the dungeon 7 case below needs them for the same time
         // in its line.
         gFloorState.runStartTime[3] = 9;
         gFloorState.runStartTime[4] = 5;
         gFloorState.runStartTime[5] = 7;
         SendDungeonEnteredLine();
       },
       Block("行橙ｶﾞﾙﾈｵはガルネオの大迷宮に潜った！", 50) + Block("話文9時5分7秒 大迷宮 スタート", 50)},
      {"dungeon 7 entered", [] { gHeroState.area = 7; SendDungeonEnteredLine(); },
       Block("行橙ｶﾞﾙﾈｵは幹部の試練に挑んだ！", 50) + Block("話文9時5分7秒 ？？？ スタート", 50)},
  };
  gHeroState.heroLevel = 7;
  for (const Case& c : cases) {
    std::memset(gRenderState.neighbourDigits, 0, sizeof gRenderState.neighbourDigits);
    c.send();
    std::string sent = Sent();
    // Log lines and entries end with the status record; its bytes are the
    // next test's.
    const size_t status = sent.find("捨送");
    // Cases without a status record leave find at npos, and resize(npos) would throw
    // std::length_error.
    if (status != std::string::npos) sent.resize(status);
    EXPECT_EQ(sent, c.bytes) << c.what;
  }
}

// After a leading 0 the record gives the level, the maximum before the current value of HP (50,40)
// and spirit (20,15), deaths, clears, floor, gold and dungeon. Then come the attack, defence,
// ability and shot values, and after the shot's 400,12 the attack DISC's ability count 3 and star
// 1. The map closes the record.
TEST_F(WireTest, TheStatusRecordCarriesTheHeroAndHisEquipment) {
  Joined();
  gHeroState.heroLevel = 7;
  gHeroState.heroMaxHp = 50;
  gHeroState.heroHp = 40;
  gHeroState.heroMaxSpirit = 20;
  gHeroState.heroSpirit = 15;
  gChatState.netDeaths = 1;
  gChatState.netClears = 2;
  gHeroState.floor = 3;
  gItemState.gold = 1234;
  gHeroState.area = 1;
  gItemState.inventoryCount = 2;
  // The inventory is numbered from 1, and the record is filled afresh so that no field of an
  // earlier item shows up among the zeros expected below.
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 101;
  gItemState.inventory[1].plus = 2;
  gItemState.inventory[1].abilityCount = 3;
  gItemState.inventory[1].star = 1;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 400;
  gItemState.inventory[2].count = 12;
  // Bit n of a mask stands for inventory slot n: bit 1 leads to the attack DISC and its plus 2,
  // bit 2 to the shot and its count 12.
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedShotSlotMask = 1 << 2;
  gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = 0;
  // The kinds are sent from these fields and not looked up through the masks. The second record
  // shows it: defence kind 101 goes out although its mask is 0, and its plus stays 0 for want of a
  // slot.
  gItemState.equippedAttackKind = 101;
  gItemState.equippedShotKind = 400;
  gItemState.equippedDefenceKind = gItemState.equippedAbilityKind = 0;
  gItemState.attackBonus = 9;
  gItemState.defenceBonus = 4;
  gDiscState.resonanceKind = 0;
  std::string map;
  // The digits run 0 to 6 and start over, so a map sent shifted or with a cell missing differs
  // from the expected one.
  for (int i = 0; i < kStatusMapCells; ++i) map += static_cast<char>('0' + i % 7);
  std::memcpy(gRenderState.neighbourDigits, map.c_str(), map.size() + 1);
  SendStatusRecord();
  // No defence or ability DISC: their values are 0.
  EXPECT_EQ(Sent(), Block("捨送,0,7,50,40,20,15,1,2,3,1234,1,101,2,9,0,0,4,0,0,400,12,3,1,0,0,0,0," + map, 0));
  // With resonance 135 and defence DISC 122 the attack kind reads 101; with
  // defence DISC 101 it reads 122.
  gDiscState.resonanceKind = 135;
  gItemState.equippedDefenceKind = 101;
  // With an empty map the record still keeps the comma in front of it and ends there.
  std::memset(gRenderState.neighbourDigits, 0, sizeof gRenderState.neighbourDigits);
  SendStatusRecord();
  EXPECT_EQ(Sent(), Block("捨送,0,7,50,40,20,15,1,2,3,1234,1,122,2,9,101,0,4,0,0,400,12,3,1,0,0,0,0,", 0));
  gDiscState.resonanceKind = 0;
}

// Text is counted and cut in Shift_JIS, where a character takes one or two bytes. A lead byte is
// 0x81 or above, but a trail byte may fall in the ASCII range, so a byte can't be judged without
// the one before it.
TEST_F(WireTest, CountingAndCuttingTypedLines) {
  struct Count {
    const char* text;
    int chars;
  };
  // ASCII counts nothing, a full-width or half-width character counts one. A lead byte without a
  // valid trail counts nothing: in the fourth text 0x81 is followed by a space, so just the あ
  // before it is counted.
  for (const Count& c : {Count{"abc", 0}, Count{"あいう", 3}, Count{"ｶﾞﾙ", 3}, Count{"あ\x81 ", 1},
                         Count{"\x81", 0}, Count{"a\xFDz", 1}, Count{"\x80", 0}}) {
    EXPECT_EQ(CountSjisChars(c.text), c.chars) << c.text;
  }
  struct Cut {
    std::string typed;
    std::string sent;
  };
  const std::string a98(98, 'a'), j96(96, 'a');
  // The 99th byte decides. An ASCII one goes, which leaves 98 bytes. あ is 82 A0, so 97 letters and
  // あ keep all 99 bytes; with 81 41 the 99th byte is 0x41, and the cut takes the lead byte along
  // and leaves 97. In the fifth text 96 letters and あ fill 98 bytes, so both z go.
  const Cut cuts[] = {
      {a98 + "b", a98},                              // a 99th ASCII byte goes
      {a98 + "ｱ", a98 + "ｱ"},                        // a 99th half-width character stays
      {std::string(97, 'a') + "あ", std::string(97, 'a') + "あ"},  // completed by the 99th byte: kept
      {std::string(97, 'a') + "\x81\x41", std::string(97, 'a')},  // also with a trail byte below 0x80
      {j96 + "あ" + "zz", j96 + "あ"},
      {"short", "short"},
  };
  for (const Cut& c : cuts) {
    char text[kChatTextBytes] = {};
    // The copy stops one byte short of the zeroed buffer, so the text stays terminated at whatever
    // length.
    std::memcpy(text, c.typed.data(), std::min(c.typed.size(), sizeof text - 1));
    CutChatInput(text);
    EXPECT_EQ(std::string(text), c.sent) << c.typed.size();
  }
  // A comma is refused because the name is the first field of a comma-separated status record,
  // where it would shift all the fields after it.
  for (const char* bad : {"", "a,b", "tab\tname", "cr\r", "\x7F"}) EXPECT_FALSE(NicknameAllowed(bad)) << bad;
  // 表 is 95 5C, so its second byte equals a backslash, and the half-width names consist of bytes
  // above 0x7F: neither may count against a name.
  for (const char* good : {"Traveler", "ガルネオ", "ｶﾞﾙﾈｵ", "表示"}) EXPECT_TRUE(NicknameAllowed(good)) << good;
  // A phrase is found on character boundaries only: "ャA" holds the bytes
  // of "ア" across its two characters.
  struct Find {
    const char* text;
    const char* phrase;
    bool found;
  };
  // ャA is 83 83 41 and ア is 83 41, so a plain byte search would match at offset 1, in the middle
  // of ャ.
  for (const Find& f : {Find{"Eveさんが接続しました", "さんが接続しました", true}, Find{"ア", "ア", true},
                        Find{"xア", "ア", true}, Find{"ャA", "ア", false}, Find{"さんが接続", "さんが接続しました", false},
                        Find{"", "ア", false}}) {
    EXPECT_EQ(SjisContains(f.text, f.phrase), f.found) << f.text;
  }
}

TEST_F(WireTest, ShortNamesOfThePlaces) {
  // The blank at the end of most names belongs to them: the start line puts スタート straight after
  // the name. Areas 7 and 99 share the name that a number outside the table, such as -5, also
  // gets.
  const char* names[] = {"地上", "ホテル外 ", "大迷宮 ", "試練　", "一巡後 ", "監獄 ", "幽霊屋敷 ", "？？？ ", "？？？ "};
  const int areas[] = {0, 1, 2, 3, 4, 5, 6, 7, 99};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(GetDungeonShortName(areas[i]), names[i]) << areas[i];
  EXPECT_STREQ(GetDungeonShortName(-5), "？？？ ");
}

TEST_F(WireTest, GiftLinesAreTakenOnlyWhole) {
  std::string good;
  // Builds ",101,0,0" and so on, 30 numbers with a comma before each. The first field is four
  // characters long, so substr(4) below swaps it for another and substr(0, 5) ends just behind the
  // second comma.
  for (int i = 0; i < kGiftNumbers; ++i) good += "," + std::to_string(i == 0 ? 101 : 0);
  int32_t out[kGiftNumbers];
  EXPECT_TRUE(ParseGiftNumbers(good.c_str(), out));
  EXPECT_EQ(out[0], 101);
  const std::string bad[] = {
      good.substr(0, good.size() - 2),                     // 29 numbers
      good + ",0",                                         // 31
      good + " ",                                          // anything after them
      ",2147483648" + good.substr(4),                      // beyond 32 bits
      good.substr(0, 5) + "," + good.substr(5),            // an empty field
      ",0x1" + good.substr(4),
      ",-" + good.substr(4),                               // a sign alone
      "",
  };
  for (const std::string& b : bad) EXPECT_FALSE(ParseGiftNumbers(b.c_str(), out)) << b;
  // The lower limit itself is accepted, while 2147483648 above, one past the upper limit, is not.
  EXPECT_TRUE(ParseGiftNumbers(("," + std::to_string(INT32_MIN) + good.substr(4)).c_str(), out));
}

TEST_F(WireTest, GiftsOutsideTheGameAreRefused) {
  // Starts from a zeroed record of kind 101, which passes by itself, and applies one edit. A
  // refusal below is therefore owed to that edit.
  auto gift = [](auto edit) {
    ItemRecord g{};
    g.kind = 101;
    edit(g);
    return GiftAcceptable(g);
  };
  EXPECT_TRUE(gift([](ItemRecord&) {}));
  EXPECT_TRUE(gift([](ItemRecord& g) { g.kind = 0; }));
  EXPECT_TRUE(gift([](ItemRecord& g) {
    g.kind = 805;
    g.containerFree = 10;
    g.containerIndex = 77;
  }));
  // Ability count and free capacity are limited together: 3 + 7 = 10 passes here, 6 + 5 = 11 is
  // refused below. An empty place between two abilities does no harm.
  EXPECT_TRUE(gift([](ItemRecord& g) {
    g.abilityCount = 3;
    g.freeCapacity = 7;
    g.abilities[0] = 102;
    g.abilities[2] = 300;
  }));
  struct Bad {
    const char* what;
    void (*edit)(ItemRecord&);
  };
  // Several entries sit one past what is allowed, such as 11 free places where 10 passed above.
  // INT32_MIN as plus has no positive counterpart in 32 bits, so a check that negates the value
  // first would overflow on it.
  const Bad bad[] = {
      {"kind past the catalogue", [](ItemRecord& g) { g.kind = 1005; }},
      {"negative kind", [](ItemRecord& g) { g.kind = -1; }},
      {"kind without a row", [](ItemRecord& g) { g.kind = 110; }},
      {"count", [](ItemRecord& g) { g.count = 100; }},
      {"plus", [](ItemRecord& g) { g.plus = INT32_MIN; }},
      {"star", [](ItemRecord& g) { g.star = 4; }},
      {"curse", [](ItemRecord& g) { g.curse = 3; }},
      {"ability count", [](ItemRecord& g) { g.abilityCount = 11; }},
      {"abilities and capacity", [](ItemRecord& g) { g.abilityCount = 6, g.freeCapacity = 5; }},
      {"ability kind", [](ItemRecord& g) { g.abilities[9] = 999; }},
      {"ability of no DISC", [](ItemRecord& g) { g.abilities[0] = 600; }},
      {"unpaid", [](ItemRecord& g) { g.unpaid = 1; }},
      {"container holding things", [](ItemRecord& g) { g.kind = 800, g.containerFill = 1; }},
      {"container free places", [](ItemRecord& g) { g.kind = 800, g.containerFree = 11; }},
      {"container past 887", [](ItemRecord& g) { g.kind = 890; }},
  };
  for (const Bad& b : bad) EXPECT_FALSE(gift(b.edit)) << b.what;
}

TEST_F(WireTest, StatusRecordsAreSplitStrictly) {
  std::string numbers;
  // Number i is i * 10 and lands in value i + 2, behind the name and the server's field: the level
  // is number 1, so value 3 reads 10.
  for (int i = 0; i < kStatusNumbers; ++i) numbers += "," + std::to_string(i * 10);
  const std::string map(kStatusMapCells, '4');
  // A whole record: field i lands in value i.
  std::snprintf(gChatState.netPayload, sizeof gChatState.netPayload, "%s", ("Alice,1" + numbers + "," + map).c_str());
  ASSERT_TRUE(ParseStatusRecord(3));
  EXPECT_STREQ(gChatState.peerNames[3], "Alice");
  EXPECT_EQ(gChatState.peers[3][1], 1);
  EXPECT_EQ(gChatState.peers[3][3], 10);    // the level
  EXPECT_EQ(gChatState.peers[3][10], 80);   // the floor
  EXPECT_EQ(gChatState.peers[3][12], 100);  // the dungeon
  EXPECT_STREQ(gChatState.peerTexts[3], map.c_str());
  // Kinds that name no catalogue row read 0 (values 13, 16, 19, 21).
  EXPECT_EQ(gChatState.peers[3][13], 0);    // kind 110 has no row
  EXPECT_EQ(gChatState.peers[3][16], 140);
  std::snprintf(gChatState.netPayload, sizeof gChatState.netPayload, "%s",
                "Bob,x,0,1,2,3,4,5,6,7,8,9,10,999999,12,13,101,15,16,-3,18,400,20,21,22,23,24,25,26,123");
  ASSERT_TRUE(ParseStatusRecord(4));
  EXPECT_EQ(gChatState.peers[4][1], 0);  // the server's field need be no number
  EXPECT_EQ(gChatState.peers[4][13], 0);
  EXPECT_EQ(gChatState.peers[4][16], 101);
  EXPECT_EQ(gChatState.peers[4][19], 0);
  EXPECT_EQ(gChatState.peers[4][21], 400);
  // A short map is padded with walls; a long one cut at 81 cells.
  EXPECT_STREQ(gChatState.peerTexts[4], ("123" + std::string(78, '0')).c_str());
  std::snprintf(gChatState.netPayload, sizeof gChatState.netPayload, "%s", ("Cy,1" + numbers + "," + map + "999").c_str());
  ASSERT_TRUE(ParseStatusRecord(5));
  EXPECT_STREQ(gChatState.peerTexts[5], map.c_str());
  // A long name is cut on a character boundary.
  std::string name;
  // 60 characters of two bytes make 120 bytes. The name is cut to 98, which is 49 whole
  // characters; 99 would split one.
  for (int i = 0; i < 60; ++i) name += "名";
  std::snprintf(gChatState.netPayload, sizeof gChatState.netPayload, "%s", (name + ",1" + numbers + "," + map).c_str());
  ASSERT_TRUE(ParseStatusRecord(6));
  EXPECT_EQ(std::strlen(gChatState.peerNames[6]), 98u);

  // Not records: the row keeps what it had.
  const std::string notRecords[] = {
      "Dan,1" + numbers.substr(0, numbers.rfind(',')),  // 26 numbers and no map
      "Dan,1" + numbers.substr(0, numbers.rfind(',')) + ",x," + map,  // a number that is none
      "Dan,1" + numbers.substr(0, numbers.rfind(',')) + ",99999999999," + map,
      "",
  };
  for (const std::string& r : notRecords) {
    std::snprintf(gChatState.netPayload, sizeof gChatState.netPayload, "%s", r.c_str());
    EXPECT_FALSE(ParseStatusRecord(3)) << r;
    // The name comes first in the record, so a parser that stored fields before it had checked
    // them all would leave "Dan" here.
    EXPECT_STREQ(gChatState.peerNames[3], "Alice");
  }
  EXPECT_FALSE(ParseStatusRecord(8));
  EXPECT_FALSE(ParseStatusRecord(-1));
}

}  // namespace
}  // namespace net_test
