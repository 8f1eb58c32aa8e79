/*
 * Makes the three text tables as byte vectors, without touching the disk. The two name lists are
 * plain CR LF lines, while the causes are fixed 40-byte records, each worded, zero-padded and
 * scrambled on its own. The byte limits count CP932 bytes, two for each kana or kanji.
 */
#include "tables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "archive/unscramble40.h"
#include "art.h"
#include "catalogues/monster_kinds.h"

namespace standin {

namespace {

// The last line gets its CR LF too, and no zero byte is added.
void AppendLine(std::vector<uint8_t>& out, const std::string& line) {
  out.insert(out.end(), line.begin(), line.end());
  out.push_back('\r');
  out.push_back('\n');
}

}  // namespace

std::vector<uint8_t> MakeRecentNamesFile() {
  static const char* const kNames[20] = {"ガルネオ", "ポチ",     "タマ",   "ゴンザレス", "サブロー",
                                         "ハナコ",   "ピカ丸",   "ドン",   "クロ",       "シロ",
                                         "モモ",     "ゲン",     "リン",   "コタロウ",   "ミケ",
                                         "ハヤテ",   "ツバキ",   "ゴロー", "アオイ",     "ソラ"};
  std::vector<uint8_t> out;
  for (const char* n : kNames) AppendLine(out, n);
  return out;
}

std::vector<uint8_t> MakeAppearanceNamesFile() {
  // 10 colours by 13 things: "赤の星" and so on, 6 bytes each.
  static const char* const kColours[10] = {"赤", "青", "黄", "緑", "紫", "白", "黒", "銀", "金", "茶"};
  static const char* const kThings[13] = {"星", "月", "花", "雲", "波", "風", "炎",
                                          "氷", "石", "砂", "霧", "鳥", "虫"};
  static const char* const kLong[19] = {
      "古びた木の箱", "ひび割れた壺", "錆びた缶",       "派手な紙袋",   "重たい金庫",
      "小さな宝石箱", "黒い鞄",       "赤いポーチ",     "魚の形の瓶",   "古いトランク",
      "青い巾着",     "謎の段ボール", "汚れたリュック", "丸い缶詰",     "ガラスの器",
      "布の包み",     "銀色のケース", "奇妙な鳥かご",   "穴のあいた樽"};
  std::vector<uint8_t> out;
  // The colour is the outer loop, so counting from 0 a word stands at 13 * colour + thing: "青の月"
  // is 13 * 1 + 1 = 14.
  for (const char* c : kColours)
    for (const char* t : kThings) AppendLine(out, std::string(c) + "の" + t);
  for (const char* l : kLong) AppendLine(out, l);
  return out;
}

std::vector<uint8_t> MakeCauseNamesFile() {
  // This is 40 * 293 = 11,720 bytes. Record 0 belongs to no cause and stays plain zeros, as the
  // loop below starts at 1.
  std::vector<uint8_t> out(static_cast<size_t>(40 * (kLastCauseId + 1)), 0);
  struct Named {
    int id;
    const char* text;
  };
  // Ids 1 to 204 are deaths at the hands of that monster kind, named as the
  // catalogue names it; a few other causes are worded after what kills the
  // hero; the rest are told by number.
  EnsureMonsterCatalogue();
  // These wordings win over the other two sources: 192 is also a monster kind, and 223, 225 and
  // 252 are also in kCredited.
  static const Named kNamed[] = {
      {192, "記憶を書き込まれて力尽きた"}, {222, "謎の攻撃に倒れた"},         {223, "氷の塊に潰された"},
      {225, "体から飛び出た刃に倒れた"},   {237, "飛ばされて壁に激突した"},   {250, "欲張りな願いの報いを受けた"},
      {252, "臭いにやられた"},             {253, "霊に連れて行かれた"},       {290, "死人と入れ替わった"},
  };
  // Further causes credited to a monster kind (the kind the records register
  // as the killer), worded with its name.
  static const int kCredited[][2] = {
      {218, 40},  {219, 41},  {220, 42},  {221, 56},  {223, 64},  {225, 85},  {227, 93},  {228, 95},
      {239, 121}, {240, 124}, {241, 125}, {242, 151}, {243, 132}, {244, 141}, {246, 99},  {251, 98},
      {252, 61},  {254, 155}, {255, 153}, {256, 86},  {257, 160}, {259, 113}, {262, 140}, {263, 30},
      {264, 136}, {265, 113}, {274, 126}, {275, 106}, {276, 107}, {278, 76},  {280, 81},  {281, 168},
      {282, 159}, {284, 114}, {285, 157}, {286, 172}, {287, 175}};
  // The longest ending takes 16 bytes; after a name cut to 18 that makes 34, within the 39 a
  // record can hold. The id picks the ending: 218 % 4 = 2 gives "に追い詰められた".
  static const char* const kVerbs[4] = {"に倒された", "の一撃で力尽きた", "に追い詰められた", "の攻撃で倒れた"};
  for (int id = 1; id <= kLastCauseId; ++id) {
    char text[40] = {0};
    const char* named = nullptr;
    for (const Named& n : kNamed)
      if (n.id == id) named = n.text;
    // 0 stands for no credit; a credited kind without a name falls through to the later wordings.
    int credited = 0;
    for (const auto& c : kCredited)
      if (c[0] == id) credited = c[1];
    if (named != nullptr) {
      std::snprintf(text, sizeof text, "%s", named);
    } else if (credited > 0 && MonsterKindAt(credited).name[0] != '\0') {
      // The precision counts bytes, not characters: 18 bytes are nine two-byte characters.
      std::snprintf(text, sizeof text, "%.18s%s", MonsterKindAt(credited).name, kVerbs[id % 4]);
    } else if (id <= 204 && MonsterKindAt(id).name[0] != '\0') {
      std::snprintf(text, sizeof text, "%.18sにやられた", MonsterKindAt(id).name);
    } else if (id <= 204) {
      std::snprintf(text, sizeof text, "魔物No.%dにやられた", id);
    } else {
      std::snprintf(text, sizeof text, "謎の力(%d)で力尽きた", id);
    }
    // Zeroing the block first supplies the terminator and gives the same padding for the same
    // text, all of it before scrambling.
    unsigned char block[40] = {0};
    std::memcpy(block, text, std::strlen(text));
    Unscramble40(block);  // self-inverse: scrambles the plain record
    std::memcpy(&out[static_cast<size_t>(40 * id)], block, 40);
  }
  return out;
}

}  // namespace standin
