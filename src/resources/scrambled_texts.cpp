// The table of scrambled texts (see scrambled_texts.h for adding rows).
#include "resources/scrambled_texts.h"

#include <cstring>

namespace {

using S = ScrambledSet;

constexpr ScrambledTextRow kScrambledTextRows[] = {
    // ---- The run's endings (the whole result line; 312 is shown as the
    // text and "制覇"). The ids after a slash are the variants recorded when
    // the chat connection was made during the run.
    {S::kRunEnd, 300, ScrambleText("無事に生還した")},
    {S::kRunEnd, 301, ScrambleText("ホテルの外を踏破した")},
    {S::kRunEnd, 302, ScrambleText("忘れられた地下道を踏破した")},
    {S::kRunEnd, 303, ScrambleText("ガルネオの試練を踏破した")},
    {S::kRunEnd, 305, ScrambleText("ギブアップした")},
    {S::kRunEnd, 306, ScrambleText("ホテルで引退した")},
    {S::kRunEnd, 307, ScrambleText("願いをかなえて帰還した")},
    {S::kRunEnd, 308, ScrambleText("脱出して帰還した")},
    {S::kRunEnd, 309, ScrambleText("仲間に助けられて帰還した")},
    {S::kRunEnd, 310, ScrambleText("地上への扉から帰還した")},
    {S::kRunEnd, 311, ScrambleText("時をさかのぼって脱出した")},
    {S::kRunEnd, 312, ScrambleText("忘れられた地下道")},
    {S::kRunEnd, 313, ScrambleText("牢番に連れ戻された")},
    {S::kRunEnd, 314, ScrambleText("牢番の手を借りて監獄を踏破")},
    {S::kRunEnd, 315, ScrambleText("監獄を踏破(通信)")},
    {S::kRunEnd, 316, ScrambleText("幽霊の屋敷を踏破した")},
    {S::kRunEnd, 317, ScrambleText("幽霊の屋敷を踏破(通信)")},
    {S::kRunEnd, 318, ScrambleText("ホテルの外を踏破(通信)")},
    {S::kRunEnd, 319, ScrambleText("地下道を踏破(通信)")},
    {S::kRunEnd, 320, ScrambleText("ガルネオの試練を踏破(通信)")},
    {S::kRunEnd, 321, ScrambleText("ホテルの外の真実を見た")},
    {S::kRunEnd, 322, ScrambleText("ホテルの外の隠し扉を開いた")},
    {S::kRunEnd, 323, ScrambleText("真実を見た(通信)")},
    {S::kRunEnd, 324, ScrambleText("隠し扉を開いた(通信)")},
    {S::kRunEnd, 325, ScrambleText("ホテルの外の最深部に到達")},
    {S::kRunEnd, 326, ScrambleText("最深部に到達(通信)")},
    {S::kRunEnd, 330, ScrambleText("迷宮から呼び戻された")},
    {S::kRunEnd, 331, ScrambleText("何事もなく帰還した")},
    {S::kRunEnd, 334, ScrambleText("監獄を踏破した")},
    // ---- Special causes of death (shown with "死亡" after them).
    {S::kRunEnd, 340, ScrambleText("支配人の部屋で")},
    {S::kRunEnd, 341, ScrambleText("空腹により")},
    {S::kRunEnd, 342, ScrambleText("毒の霧の中で")},
    {S::kRunEnd, 343, ScrambleText("死体の山の下で")},
    {S::kRunEnd, 344, ScrambleText("捕らわれたまま")},
    {S::kRunEnd, 345, ScrambleText("丸のみにされて")},
    {S::kRunEnd, 346, ScrambleText("氷漬けになって")},
    {S::kRunEnd, 347, ScrambleText("太陽のレーザーにより")},
    {S::kRunEnd, 348, ScrambleText("灼熱の光により")},
    {S::kRunEnd, 349, ScrambleText("爆弾タンクの爆発により")},
    {S::kRunEnd, 350, ScrambleText("嵐に巻き込まれて")},
    {S::kRunEnd, 351, ScrambleText("手榴弾の爆発により")},
    {S::kRunEnd, 352, ScrambleText("背中の敵にいびられて")},
    {S::kRunEnd, 353, ScrambleText("罠の矢により")},
    {S::kRunEnd, 354, ScrambleText("自分の影により")},
    {S::kRunEnd, 355, ScrambleText("流れ弾により")},
    {S::kRunEnd, 356, ScrambleText("呪いの言葉により")},
    // ---- The resonance lines (ids 1 and 101 upward).
};

const ScrambledTextRow* FindRow(ScrambledSet set, int id) {
  for (const ScrambledTextRow& row : kScrambledTextRows)
    if (row.set == set && row.id == id) return &row;
  return nullptr;
}

}  // namespace

const char* UnscrambleTableText(ScrambledSet set, int id) {
  const ScrambledTextRow* row = FindRow(set, id);
  if (row == nullptr) {
    std::memset(gScrambledBlock, 0, sizeof gScrambledBlock);
    return nullptr;
  }
  for (int w = 0; w < 10; ++w) {
    const uint32_t word = row->text.words[w];
    for (int b = 0; b < 4; ++b) gScrambledBlock[4 * w + b] = static_cast<unsigned char>(word >> (8 * b));
  }
  Unscramble40(gScrambledBlock);
  gScrambledBlock[39] = 0;
  return reinterpret_cast<const char*>(gScrambledBlock);
}

bool HasScrambledText(ScrambledSet set, int id) { return FindRow(set, id) != nullptr; }
