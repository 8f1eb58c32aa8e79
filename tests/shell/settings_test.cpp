// The settings file "00.dat" and the equipment report "disc.txt".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogues/item_kinds.h"
#include "catalogues/catalogue_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "frame/settings_file.h"
#include "shell/disc_report.h"
#include "shell/shell_state.h"
#include "support/shell_fixture.h"

namespace {

// Drives LoadSettingsFile and SaveSettingsFile through "00.dat" and WriteDiscReport through
// "disc.txt". A typical settings test builds a 192-byte SettingsRecord, writes it out, loads it
// and looks at the live values in gRunState and gFrameState, then perhaps at the file again. Tests
// that load more than once set settingsLoaded back to 0 before each further load, and a save
// before the first load writes nothing. The report tests fill a small item catalogue and a bag,
// then compare the text that comes out.
class SettingsTest : public ShellTest {
 protected:
  // The item catalogue is global, so the entries DiscReportTest adds would stay for later tests if
  // they were not cleared here.
  void TearDown() override {
    ClearItemKindTable();
    ShellTest::TearDown();
  }
};

// Its values differ from the defaults, so a test can tell a kept field from a reset one: music
// volume 120 against 70, frame period 17 against 30. The keys are all different, and the pad
// buttons run from 29 down to 18, below the refused 30, so both groups count as usable.
SettingsRecord GoodRecord() {
  SettingsRecord r{};
  r.musicDevice = 0;
  r.windowSize = 1;
  r.musicVolume = 120;
  r.soundVolume = 200;
  r.mapColor = GetColor(1, 2, 3);
  r.trailColor = GetColor(4, 5, 6);
  r.mapTransparency = 60;
  for (int i = 0; i < 6; ++i) r.messageColors[i] = GetColor(10 * i, 20, 30);
  r.framePeriodMs = 17;
  const int keys[6] = {28, 29, 16, 17, 18, 54};
  for (int i = 0; i < 6; ++i) r.actionKeys[i] = keys[i];
  for (int i = 0; i < 12; ++i) r.padButtons[i] = static_cast<uint8_t>(29 - i);
  r.storyCleared = 1;
  return r;
}

std::string Bytes(const SettingsRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// A file of the wrong size gives a record of zeros instead of a partial copy, so the checks on its
// fields fail plainly. memcpy is used because the string's bytes need not be aligned for the
// struct.
SettingsRecord FileRecord() {
  std::string bytes = ShellTest::ReadFile("00.dat");
  SettingsRecord r{};
  if (bytes.size() == sizeof r) std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

TEST_F(SettingsTest, MissingFileIsRecreatedWithTheDefaultsNotZeros) {
  LoadSettingsFile();
  EXPECT_EQ(gRunState.musicVolume, 70);
  EXPECT_EQ(gRunState.soundVolume, 40);
  EXPECT_EQ(gFrameState.frameWaitMs, 30);
  EXPECT_EQ(gRunState.mapAlpha, 30);
  EXPECT_EQ(gRunState.mapColor, GetColor(0, 0, 255));
  EXPECT_EQ(gRunState.mapTrailColor, GetColor(255, 255, 0));
  EXPECT_EQ(gRunState.messageColors[1], GetColor(255, 255, 255));
  EXPECT_EQ(gRunState.messageColorChoices[2], GetColor(255, 0, 0));
  EXPECT_EQ(gFrameState.keyBindings[0], kKeyZ);
  EXPECT_EQ(gFrameState.keyBindings[5], kKeyLeftShift);
  ASSERT_EQ(FileSize("00.dat"), 192);
  SettingsRecord r = FileRecord();
  EXPECT_EQ(r.musicVolume, 70);
  EXPECT_EQ(r.framePeriodMs, 30);
  EXPECT_EQ(r.actionKeys[0], kKeyZ);
  EXPECT_EQ(r.padButtons[3], 0);
  EXPECT_EQ(r.padButtons[6], 9);
  EXPECT_EQ(r.musicDevice, 1);
}

TEST_F(SettingsTest, WrongSizedFileIsReplacedAndStartsTheMusicQuieter) {
  // One byte short, one too long, and empty. The whole file is dropped even when its first 191
  // bytes are good: the window size goes back to 0 although the record says 1. The music starts at
  // 50 here, not at the 70 used when the file is missing.
  for (size_t size : {191u, 193u, 0u}) {
    SettingsRecord good = GoodRecord();
    std::string bytes = Bytes(good);
    bytes.resize(size, '\x07');
    WriteFile("00.dat", bytes);
    gRunState.settingsLoaded = 0;
    LoadSettingsFile();
    EXPECT_EQ(gRunState.musicVolume, 50) << size;
    EXPECT_EQ(gFrameState.frameWaitMs, 30) << size;
    EXPECT_EQ(gRunState.windowSizeMode, 0) << size;
    EXPECT_EQ(FileSize("00.dat"), 192) << size;
    EXPECT_EQ(FileRecord().musicVolume, 50) << size;
  }
}

TEST_F(SettingsTest, GoodFileRoundTrips) {
  SettingsRecord good = GoodRecord();
  WriteFile("00.dat", Bytes(good));
  LoadSettingsFile();
  EXPECT_EQ(gRunState.musicVolume, 120);
  EXPECT_EQ(gRunState.soundVolume, 200);
  EXPECT_EQ(gRunState.windowSizeMode, 1);
  EXPECT_EQ(gRunState.mapAlpha, 60);
  EXPECT_EQ(gFrameState.frameWaitMs, 17);
  // The live messageColors count from 1 and the file's from 0, so file entry 5 is live entry 6.
  // messageColorChoices counts from 0 like the file. Mixing up the two would shift each colour by
  // one.
  EXPECT_EQ(gRunState.messageColors[6], good.messageColors[5]);
  EXPECT_EQ(gRunState.messageColorChoices[5], good.messageColors[5]);
  EXPECT_EQ(gFrameState.keyBindings[2], 16);
  EXPECT_EQ(gFrameState.buttonBindings[0], 29);
  EXPECT_EQ(gRunState.settings.storyCleared, 1);
  // Written back unchanged.
  std::remove("00.dat");
  // The file was removed first, so what is read back can only come from this save, not from the
  // one written at the start.
  SaveSettingsFile();
  EXPECT_EQ(ReadFile("00.dat"), Bytes(good));
}

TEST_F(SettingsTest, LiveChangesReachTheFileOnSave) {
  LoadSettingsFile();
  gRunState.musicVolume = 3;
  gFrameState.frameWaitMs = 50;
  gFrameState.keyBindings[1] = 47;
  gFrameState.buttonBindings[11] = 20;
  gRunState.messageColors[4] = GetColor(9, 9, 9);
  SaveSettingsFile();
  SettingsRecord r = FileRecord();
  EXPECT_EQ(r.musicVolume, 3);
  EXPECT_EQ(r.framePeriodMs, 50);
  EXPECT_EQ(r.actionKeys[1], 47);
  EXPECT_EQ(r.padButtons[11], 20);
  EXPECT_EQ(r.messageColors[3], GetColor(9, 9, 9));
}

TEST_F(SettingsTest, FieldsOutOfRangeTakeTheirDefaultsAndTheRestIsKept) {
  // Each row spoils one field and checks its default. The accepted frame periods are 17, 22, 30,
  // 40 and 50, and the transparency goes from 10 to 90 in tens, so 25, 35 and 100 fail. 0x1000000
  // is one past the largest colour. In the last row file entry 2 becomes live entry 3, while its
  // neighbour keeps (30, 20, 30).
  struct Case {
    const char* what;
    void (*spoil)(SettingsRecord&);
    bool (*check)();
  } cases[] = {
      {"frame period 0", [](SettingsRecord& r) { r.framePeriodMs = 0; }, [] { return gFrameState.frameWaitMs == 30; }},
      {"frame period 25", [](SettingsRecord& r) { r.framePeriodMs = 25; }, [] { return gFrameState.frameWaitMs == 30; }},
      {"music volume 151", [](SettingsRecord& r) { r.musicVolume = 151; }, [] { return gRunState.musicVolume == 70; }},
      {"music volume -1", [](SettingsRecord& r) { r.musicVolume = -1; }, [] { return gRunState.musicVolume == 70; }},
      {"sound volume 256", [](SettingsRecord& r) { r.soundVolume = 256; }, [] { return gRunState.soundVolume == 40; }},
      {"window size 2", [](SettingsRecord& r) { r.windowSize = 2; }, [] { return gRunState.windowSizeMode == 0; }},
      {"transparency 35", [](SettingsRecord& r) { r.mapTransparency = 35; }, [] { return gRunState.mapAlpha == 30; }},
      {"transparency 100", [](SettingsRecord& r) { r.mapTransparency = 100; }, [] { return gRunState.mapAlpha == 30; }},
      {"map colour", [](SettingsRecord& r) { r.mapColor = -5; }, [] { return gRunState.mapColor == GetColor(0, 0, 255); }},
      {"message colour", [](SettingsRecord& r) { r.messageColors[2] = 0x1000000; },
       [] { return gRunState.messageColors[3] == GetColor(255, 255, 255) && gRunState.messageColors[4] == GetColor(30, 20, 30); }},
  };
  for (const Case& c : cases) {
    SettingsRecord r = GoodRecord();
    c.spoil(r);
    WriteFile("00.dat", Bytes(r));
    gRunState.settingsLoaded = 0;
    LoadSettingsFile();
    EXPECT_TRUE(c.check()) << c.what;
    EXPECT_EQ(gFrameState.keyBindings[2], 16) << c.what;  // the other fields are kept
    EXPECT_EQ(gRunState.mapTrailColor, GetColor(4, 5, 6)) << c.what;
  }
}

TEST_F(SettingsTest, AllZeroFileKeepsInRangeZerosAndMendsTheRest) {
  // The size is right, so each field is judged by itself. Volume 0 and colour 0 are valid and
  // stay; a frame period of 0 is not, and bindings that all share one number are not usable, so
  // these take their defaults.
  WriteFile("00.dat", std::string(192, '\0'));
  LoadSettingsFile();
  EXPECT_EQ(gRunState.musicVolume, 0);
  EXPECT_EQ(gRunState.soundVolume, 0);
  EXPECT_EQ(gRunState.mapColor, 0);
  EXPECT_EQ(gFrameState.frameWaitMs, 30);
  EXPECT_EQ(gFrameState.keyBindings[0], kKeyZ);
  EXPECT_EQ(gFrameState.buttonBindings[0], kDefaultButtonBindings[0]);
}

// Bindings that leave the game usable are kept; the others are replaced by
// their defaults (keys and pad buttons each as a group), the rest of the file
// is kept, the file is written again and the player is told once.
TEST_F(SettingsTest, BindingsThatWouldLockThePlayerOutAreReset) {
  // Names the group expected to be reset. A group falls as a whole: one bad pad button brings back
  // all twelve defaults but leaves the keys alone. The rows show what spoils a group: two actions
  // on one key or button, a number out of range, or an action placed on a key such as an arrow,
  // Space, F, F1 or F12.
  enum Reset { kNone, kKeys, kPads, kBoth };
  struct Case {
    const char* what;
    void (*spoil)(SettingsRecord&);
    Reset reset;
  } cases[] = {
      {"a good custom binding", [](SettingsRecord&) {}, kNone},
      {"diagonal on the @ key", [](SettingsRecord& r) { r.actionKeys[5] = 0x91; }, kNone},
      {"all keys and buttons zero",
       [](SettingsRecord& r) {
         std::memset(r.actionKeys, 0, sizeof r.actionKeys);
         std::memset(r.padButtons, 0, sizeof r.padButtons);
       },
       kBoth},
      {"confirm key 255 (no such key)", [](SettingsRecord& r) { r.actionKeys[0] = 255; }, kKeys},
      {"confirm key 300", [](SettingsRecord& r) { r.actionKeys[0] = 300; }, kKeys},
      {"confirm and cancel on one key", [](SettingsRecord& r) { r.actionKeys[1] = r.actionKeys[0]; }, kKeys},
      {"shoot and turn on one key", [](SettingsRecord& r) { r.actionKeys[4] = r.actionKeys[2]; }, kKeys},
      {"confirm on an arrow key", [](SettingsRecord& r) { r.actionKeys[0] = kKeyLeft; }, kKeys},
      {"menu on Space", [](SettingsRecord& r) { r.actionKeys[3] = kKeySpace; }, kKeys},
      {"cancel on F", [](SettingsRecord& r) { r.actionKeys[1] = kKeyF; }, kKeys},
      {"shoot on F1", [](SettingsRecord& r) { r.actionKeys[4] = kKeyF1; }, kKeys},
      {"turn on F12", [](SettingsRecord& r) { r.actionKeys[2] = kKeyF12; }, kKeys},
      {"a pad button 30", [](SettingsRecord& r) { r.padButtons[4] = 30; }, kPads},
      {"a pad button 255", [](SettingsRecord& r) { r.padButtons[0] = 255; }, kPads},
      {"confirm and cancel on one pad button", [](SettingsRecord& r) { r.padButtons[5] = r.padButtons[4]; }, kPads},
      {"left and right on one pad button", [](SettingsRecord& r) { r.padButtons[2] = r.padButtons[0]; }, kPads},
  };
  const SettingsRecord good = GoodRecord();
  for (const Case& c : cases) {
    SettingsRecord r = good;
    c.spoil(r);
    WriteFile("00.dat", Bytes(r));
    gRunState.settingsLoaded = 0;
    const size_t boxes = KitHeadlessMessageBoxes().size();
    LoadSettingsFile();
    const bool keysReset = c.reset == kKeys || c.reset == kBoth;
    const bool padsReset = c.reset == kPads || c.reset == kBoth;
    for (int i = 0; i < kActionKeys; ++i) {
      EXPECT_EQ(gFrameState.keyBindings[i], keysReset ? kDefaultKeyBindings[i] : r.actionKeys[i]) << c.what << " key " << i;
    }
    for (int i = 0; i < kLogicalButtons; ++i) {
      EXPECT_EQ(gFrameState.buttonBindings[i], padsReset ? kDefaultButtonBindings[i] : r.padButtons[i]) << c.what << " pad " << i;
    }
    EXPECT_EQ(gRunState.musicVolume, good.musicVolume) << c.what;  // the other settings are kept
    EXPECT_EQ(gFrameState.frameWaitMs, good.framePeriodMs) << c.what;
    // One box at most for each load, even when keys and pad buttons are both reset. The second
    // load further down must leave this count as it is, which shows that the mended bindings
    // reached the file.
    ASSERT_EQ(KitHeadlessMessageBoxes().size(), boxes + (c.reset == kNone ? 0 : 1)) << c.what;
    if (c.reset != kNone) {
      EXPECT_NE(KitHeadlessMessageBoxes().back().find("00.dat"), std::string::npos) << c.what;
      EXPECT_NE(KitHeadlessMessageBoxes().back().find("初期設定に戻しました"), std::string::npos) << c.what;
    }
    // The file now holds usable bindings: the next start says nothing.
    gRunState.settingsLoaded = 0;
    LoadSettingsFile();
    EXPECT_EQ(KitHeadlessMessageBoxes().size(), boxes + (c.reset == kNone ? 0 : 1)) << c.what;
    EXPECT_EQ(FileRecord().musicVolume, good.musicVolume) << c.what;
  }
}

// Whatever the live bindings hold, the file the game writes is usable.
TEST_F(SettingsTest, TheGameWritesOnlyUsableBindings) {
  LoadSettingsFile();
  std::memset(gFrameState.buttonBindings, 0, sizeof gFrameState.buttonBindings);
  // One shared key is enough to bring back the defaults for all six on saving. The zeroed pad
  // buttons above fail in the same way, as they all name button 0.
  gFrameState.keyBindings[1] = gFrameState.keyBindings[0];
  SaveSettingsFile();
  SettingsRecord r = FileRecord();
  for (int i = 0; i < kLogicalButtons; ++i) EXPECT_EQ(r.padButtons[i], kDefaultButtonBindings[i]) << i;
  for (int i = 0; i < kActionKeys; ++i) EXPECT_EQ(r.actionKeys[i], kDefaultKeyBindings[i]) << i;
}

TEST_F(SettingsTest, NothingIsWrittenBeforeTheSettingsWereLoaded) {
  WriteFile("00.dat", Bytes(GoodRecord()));
  // These zeros stand for live values that no load has set yet. If the save went ahead, they would
  // replace the player's good file, so it has to leave the file byte for byte as it was.
  gRunState.musicVolume = 0;
  gFrameState.frameWaitMs = 0;
  SaveSettingsFile();
  EXPECT_EQ(ReadFile("00.dat"), Bytes(GoodRecord()));
}

// ---- The equipment report ------------------------------------------------------

class DiscReportTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ClearItemKindTable();
    // The abilitySlot of a kind picks the tag of its line in the report: 1 gives [攻], 2 gives [防],
    // 3 gives [－] and 4 gives [能]. Kinds 300 to 302 have a description but no name, as they are
    // used as abilities and not as equipped items.
    std::strcpy(gCatalogueState.itemKinds[120].name, "テストDISC");
    gCatalogueState.itemKinds[120].abilitySlot = 1;
    std::strcpy(gCatalogueState.itemKinds[120].descLine2, "攻撃が上がる");
    std::strcpy(gCatalogueState.itemKinds[200].name, "盾DISC");
    gCatalogueState.itemKinds[200].abilitySlot = 2;
    std::strcpy(gCatalogueState.itemKinds[200].descLine2, "守りが固い");
    gCatalogueState.itemKinds[300].abilitySlot = 3;
    std::strcpy(gCatalogueState.itemKinds[300].descLine2, "どこでも");
    gCatalogueState.itemKinds[301].abilitySlot = 4;
    std::strcpy(gCatalogueState.itemKinds[301].descLine2, "能力");
    gCatalogueState.itemKinds[302].abilitySlot = 7;  // no slot class: prints nothing
    std::strcpy(gCatalogueState.itemKinds[302].descLine2, "見えない");
  }

  // Sets the record, the bag count, the kind and the mask together, because the report finds the
  // item through them. Bit n of the mask marks bag slot n, so the usual slot 2 gives 1 << 2 = 4.
  void EquipAttack(const ItemRecord& disc, int slot = 2) {
    gItemState.inventory[slot] = disc;
    gItemState.inventoryCount = slot;
    gItemState.equippedAttackKind = disc.kind;
    gItemState.equippedAttackSlotMask = 1 << slot;
  }
};

const std::string kHead =
    "ガルネオがやられた時、またはＦ６キーを押した時に\r\n\r\n"
    "装備しているDISCの情報が自動的に記録されます。\r\n";
const std::string kAttack = "■■■攻撃ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■\r\n";
const std::string kDefence = "■■■防御ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■\r\n";
const std::string kAbility = "■■■能力ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■\r\n";

TEST_F(DiscReportTest, WithNothingEquippedOnlyTheHeadAndSectionsAreWritten) {
  WriteDiscReport();
  EXPECT_EQ(ReadFile("disc.txt"), kHead + kAttack + "\r\n" + kDefence + "\r\n" + kAbility);
}

TEST_F(DiscReportTest, NameLineFormats) {
  struct Case {
    // A plus of 0 is left out, and a negative one brings its own sign: -2 prints "-2". The ability
    // count appears from 2 upwards, so 0 and 1 print no ★. Any star value other than 0 puts a
    // single ☆ in front, as the row with 2 shows.
    int plus, count, star;
    std::string expected;
  } cases[] = {
      {0, 1, 0, "テストDISC"},        {0, 4, 0, "テストDISC ★4"},   {3, 0, 0, "テストDISC+3"},
      {3, 4, 1, "☆テストDISC+3 ★4"}, {0, 2, 2, "☆テストDISC ★2"}, {-2, 1, 0, "テストDISC-2"},
      {-1, 3, 1, "☆テストDISC-1 ★3"},
  };
  for (const Case& c : cases) {
    ItemRecord disc{};
    disc.kind = 120;
    disc.plus = c.plus;
    disc.abilityCount = c.count;
    disc.star = c.star;
    EquipAttack(disc);
    WriteDiscReport();
    std::string report = ReadFile("disc.txt");
    std::string block = report.substr(kHead.size() + kAttack.size());
    EXPECT_EQ(block.substr(0, block.find("\r\n")), c.expected) << c.plus << " " << c.count << " " << c.star;
  }
}

TEST_F(DiscReportTest, AbilityLinesFollowTheSlotClassOfEachStoredKind) {
  ItemRecord disc{};
  disc.kind = 120;
  // Five abilities are stored but the count is 4, so the lines stop after kind 301. The first
  // ability is the disc's own kind, which is why the shield with a count of 1 still gets one line.
  disc.abilityCount = 4;
  const int abilities[] = {120, 200, 300, 301, 302};
  for (int i = 0; i < 5; ++i) disc.abilities[i] = abilities[i];
  EquipAttack(disc);
  ItemRecord shield{};
  shield.kind = 200;
  shield.abilityCount = 1;
  shield.abilities[0] = 200;
  gItemState.inventory[3] = shield;
  gItemState.inventoryCount = 3;
  gItemState.equippedDefenceKind = 200;
  gItemState.equippedDefenceSlotMask = 1 << 3;
  WriteDiscReport();
  EXPECT_EQ(ReadFile("disc.txt"), kHead + kAttack +
                                      "テストDISC ★4\r\n"
                                      "　[攻]攻撃が上がる\r\n"
                                      "　[防]守りが固い\r\n"
                                      "　[－]どこでも\r\n"
                                      "　[能]能力\r\n"
                                      "\r\n" +
                                      kDefence + "盾DISC\r\n　[防]守りが固い\r\n\r\n" + kAbility);
}

TEST_F(DiscReportTest, NeverReadsPastTheTenStoredAbilitiesOrOutsideTheCatalogue) {
  ItemRecord disc{};
  disc.kind = 120;
  // The count is far beyond the ten entries a record holds, so the writer has to stop at ten by
  // itself. The tenth is 99999, which names no catalogue kind and prints nothing, leaving nine [攻]
  // lines.
  disc.abilityCount = 500;
  for (int& a : disc.abilities) a = 120;
  disc.abilities[9] = 99999;
  EquipAttack(disc);
  WriteDiscReport();
  std::string report = ReadFile("disc.txt");
  size_t lines = 0;
  for (size_t at = report.find("[攻]"); at != std::string::npos; at = report.find("[攻]", at + 1)) ++lines;
  EXPECT_EQ(lines, 9u);
}

TEST_F(DiscReportTest, TheFirstMarkedBagSlotIsTheEquippedItem) {
  ItemRecord other{};
  other.kind = 200;
  gItemState.inventory[1] = other;
  ItemRecord disc{};
  disc.kind = 120;
  gItemState.inventory[4] = disc;
  gItemState.inventoryCount = 5;
  gItemState.equippedAttackKind = 120;
  // Bits 4 and 5 are both set, and the lower slot is taken. The item in slot 1 comes earlier in
  // the bag but is not marked, so it has to be passed over.
  gItemState.equippedAttackSlotMask = (1 << 4) | (1 << 5);
  WriteDiscReport();
  EXPECT_NE(ReadFile("disc.txt").find(kAttack + "テストDISC\r\n"), std::string::npos);
}

}  // namespace

namespace {

// Whatever 192 bytes the file holds, every live value ends inside its range.
TEST_F(SettingsTest, AnyRecordGivesLiveValuesInTheirRanges) {
  // A fixed start value makes the 200 random files the same on every run. Each byte is taken from
  // bits 16 to 23, as the low bits of this kind of generator repeat quickly.
  unsigned state = 777;
  for (int round = 0; round < 200; ++round) {
    std::string bytes(192, '\0');
    for (char& c : bytes) {
      state = state * 1103515245u + 12345u;
      c = static_cast<char>(state >> 16);
    }
    WriteFile("00.dat", bytes);
    gRunState.settingsLoaded = 0;
    LoadSettingsFile();
    ASSERT_TRUE(gRunState.musicVolume >= 0 && gRunState.musicVolume <= 150);
    ASSERT_TRUE(gRunState.soundVolume >= 0 && gRunState.soundVolume <= 255);
    ASSERT_TRUE(gRunState.windowSizeMode <= 1);
    ASSERT_TRUE(gFrameState.frameWaitMs == 17 || gFrameState.frameWaitMs == 22 || gFrameState.frameWaitMs == 30 || gFrameState.frameWaitMs == 40 ||
                gFrameState.frameWaitMs == 50);
    ASSERT_TRUE(gRunState.mapAlpha >= 10 && gRunState.mapAlpha <= 90 && gRunState.mapAlpha % 10 == 0);
    ASSERT_TRUE(PadBindingsUsable(gFrameState.buttonBindings));
    ASSERT_TRUE(KeyBindingsUsable(gFrameState.keyBindings));
    // Starts at 1 because the six colours of the file go to live entries 1..6; entry 0 has no
    // counterpart in the file.
    for (int k = 1; k <= 6; ++k) ASSERT_TRUE(gRunState.messageColors[k] >= 0 && gRunState.messageColors[k] <= 0xFFFFFF);
  }
}

}  // namespace
