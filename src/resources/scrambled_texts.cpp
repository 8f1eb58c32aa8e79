// The table of scrambled texts (see scrambled_texts.h for adding rows).
#include "resources/scrambled_texts.h"
#include "archive/archive_state.h"

#include <cstring>
#include <iterator>

namespace {

using S = ScrambledSet;

// ScrambleText is consteval, so each literal is turned into its ten words during compilation and
// the finished rows are constants that nothing writes at run time. The length limit counts bytes,
// not characters: nineteen two-byte characters take 38 bytes and fit, while twenty take 40, and
// with the closing zero the literal's size is 41, which fails the assertion in ScrambleText. Rows
// are found by set and id, so their order here carries no meaning and the ids may have gaps, such
// as 304 in kRunEnd or 16 to 29 in kSecretFactor.
constexpr ScrambledTextRow kScrambledTextRows[] = {
    // ---- The run's endings (the whole result line; 312 is shown as the
    // text and "制覇"). The ids after a slash are the variants recorded when
    // the chat connection was made during the run.
    {S::kRunEnd, 300, ScrambleText("無事に生還した")},
    {S::kRunEnd, 301, ScrambleText("ホテルの外を踏破した")},
    {S::kRunEnd, 302, ScrambleText("ガルネオの大迷宮を踏破した")},
    {S::kRunEnd, 303, ScrambleText("ガルネオの試練を踏破した")},
    {S::kRunEnd, 305, ScrambleText("ギブアップした")},
    {S::kRunEnd, 306, ScrambleText("ホテルで引退した")},
    {S::kRunEnd, 307, ScrambleText("願いをかなえて帰還した")},
    {S::kRunEnd, 308, ScrambleText("脱出して帰還した")},
    {S::kRunEnd, 309, ScrambleText("仲間に助けられて帰還した")},
    {S::kRunEnd, 310, ScrambleText("地上への扉から帰還した")},
    {S::kRunEnd, 311, ScrambleText("時をさかのぼって脱出した")},
    {S::kRunEnd, 312, ScrambleText("ガルネオの大迷宮")},
    {S::kRunEnd, 313, ScrambleText("牢番に連れ戻された")},
    {S::kRunEnd, 314, ScrambleText("牢番の手を借りて監獄を踏破")},
    {S::kRunEnd, 315, ScrambleText("監獄を踏破(通信)")},
    {S::kRunEnd, 316, ScrambleText("幽霊の屋敷を踏破した")},
    {S::kRunEnd, 317, ScrambleText("幽霊の屋敷を踏破(通信)")},
    {S::kRunEnd, 318, ScrambleText("ホテルの外を踏破(通信)")},
    {S::kRunEnd, 319, ScrambleText("大迷宮を踏破(通信)")},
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
    // ---- The second line of the resonance message: id 1 (two equal
    // DISCs), then ids 101 to 186.
    {S::kResonance, 1, ScrambleText("同じ魂がふたつ、精神力が１上がった！")},
    {S::kResonance, 101, ScrambleText("狙いが冴えて射撃の威力が上がった！")},
    {S::kResonance, 102, ScrambleText("心の歯車がかみ合い精神力が１上がった")},
    {S::kResonance, 103, ScrambleText("重なる想いで精神力が１上がった！")},
    {S::kResonance, 104, ScrambleText("生命の鼓動が高まり最大HPが上がった！")},
    {S::kResonance, 105, ScrambleText("守りの呼吸がそろい防御力が１上がった")},
    {S::kResonance, 106, ScrambleText("ときどき敵の気配を感じとれそうだ")},
    {S::kResonance, 107, ScrambleText("静かな共振で精神力が１上がった！")},
    {S::kResonance, 108, ScrambleText("ふたつの力が重なり攻撃力が３上がった")},
    {S::kResonance, 109, ScrambleText("弾丸に想いがこもり射撃が強くなった")},
    {S::kResonance, 110, ScrambleText("やさしい共鳴で精神力が１上がった")},
    {S::kResonance, 111, ScrambleText("時の音が響きあい精神力が１上がった")},
    {S::kResonance, 112, ScrambleText("破壊の力が共鳴し攻撃力が３上がった！")},
    {S::kResonance, 113, ScrambleText("固い絆で防御力が１上がった！")},
    {S::kResonance, 114, ScrambleText("遠くの敵の気配がときどき伝わってくる")},
    {S::kResonance, 115, ScrambleText("穏やかな波長で精神力が１上がった")},
    {S::kResonance, 116, ScrambleText("拳に力がみなぎり攻撃力が１上がった")},
    {S::kResonance, 117, ScrambleText("ふたつの鼓動で精神力が１上がった！")},
    {S::kResonance, 118, ScrambleText("通じあう心で精神力が１上がった！")},
    {S::kResonance, 119, ScrambleText("落ちているお金が多く見えてきた！")},
    {S::kResonance, 120, ScrambleText("腐った物でもおいしく食べられそうだ")},
    {S::kResonance, 121, ScrambleText("敵の足音がときどき聞こえてくる…")},
    {S::kResonance, 122, ScrambleText("澄んだ響きで精神力が１上がった！")},
    {S::kResonance, 123, ScrambleText("お金の匂いに敏感になったようだ")},
    {S::kResonance, 124, ScrambleText("どんな物でも腹に収められそうだ")},
    {S::kResonance, 125, ScrambleText("風のような共鳴で精神力が１上がった")},
    {S::kResonance, 126, ScrambleText("小さな共鳴で精神力が１上がった！")},
    {S::kResonance, 127, ScrambleText("熱い共鳴で精神力が１上がった！")},
    {S::kResonance, 128, ScrambleText("強い共鳴で精神力が２上がった！")},
    {S::kResonance, 129, ScrambleText("響く鼓動で精神力が１上がった！")},
    {S::kResonance, 130, ScrambleText("ささやく共鳴で精神力が１上がった")},
    {S::kResonance, 131, ScrambleText("揺れる想いで精神力が１上がった！")},
    {S::kResonance, 132, ScrambleText("寄りそう力で精神力が１上がった！")},
    {S::kResonance, 133, ScrambleText("ぶつかる力で精神力が１上がった！")},
    {S::kResonance, 134, ScrambleText("深い共鳴で精神力が２上がった！")},
    {S::kResonance, 135, ScrambleText("二刀流の構え！攻撃力が３上がった")},
    {S::kResonance, 136, ScrambleText("投げた物が狙いどおりに飛びそうだ")},
    {S::kResonance, 137, ScrambleText("ほのかな共鳴で精神力が１上がった")},
    {S::kResonance, 138, ScrambleText("燃える共鳴で精神力が２上がった！")},
    {S::kResonance, 139, ScrambleText("罠の気配がはっきりわかる！")},
    {S::kResonance, 140, ScrambleText("時を越えた共鳴で精神力が２上がった")},
    {S::kResonance, 141, ScrambleText("魂がふるえ精神力が３上がった！")},
    {S::kResonance, 142, ScrambleText("星の共鳴で精神力が２上がった！")},
    {S::kResonance, 143, ScrambleText("大地の共鳴で精神力が２上がった！")},
    {S::kResonance, 144, ScrambleText("鉄壁の構え！防御力が２上がった")},
    {S::kResonance, 145, ScrambleText("命の共鳴で最大HPが上がった！")},
    {S::kResonance, 146, ScrambleText("あふれる生命力で最大HPが上がった")},
    {S::kResonance, 147, ScrambleText("嵐の共鳴で精神力が２上がった！")},
    {S::kResonance, 148, ScrambleText("静寂の共鳴で精神力が２上がった！")},
    {S::kResonance, 149, ScrambleText("光の共鳴で精神力が１上がった！")},
    {S::kResonance, 150, ScrambleText("影の共鳴で精神力が１上がった！")},
    {S::kResonance, 151, ScrambleText("月の共鳴で精神力が１上がった！")},
    {S::kResonance, 152, ScrambleText("雲の共鳴で精神力が１上がった！")},
    {S::kResonance, 153, ScrambleText("水の共鳴で精神力が１上がった！")},
    {S::kResonance, 154, ScrambleText("軽やかな共鳴で攻撃力が１上がった")},
    {S::kResonance, 155, ScrambleText("鋭い共鳴で攻撃力が１上がった！")},
    {S::kResonance, 156, ScrambleText("研ぎすまされ攻撃力が１上がった！")},
    {S::kResonance, 157, ScrambleText("炎の共鳴で精神力が２上がった！")},
    {S::kResonance, 158, ScrambleText("花の共鳴で精神力が１上がった！")},
    {S::kResonance, 159, ScrambleText("たくましい共鳴で最大HPが上がった")},
    {S::kResonance, 160, ScrambleText("激しい共鳴で攻撃力が２上がった！")},
    {S::kResonance, 161, ScrambleText("照らす共鳴で最大HPが上がった！")},
    {S::kResonance, 162, ScrambleText("輝く共鳴で最大HPが上がった！")},
    {S::kResonance, 163, ScrambleText("まぶしい共鳴で攻撃力が２上がった")},
    {S::kResonance, 164, ScrambleText("時を刻む共鳴で攻撃力が３上がった")},
    {S::kResonance, 165, ScrambleText("怒りの共鳴で攻撃力が３上がった！")},
    {S::kResonance, 166, ScrambleText("見えないものが見えてきた…！")},
    {S::kResonance, 167, ScrambleText("優しい共鳴で精神力が１上がった！")},
    {S::kResonance, 168, ScrambleText("誇りの共鳴で精神力が１上がった！")},
    {S::kResonance, 169, ScrambleText("お宝の匂いがしてきた！")},
    {S::kResonance, 170, ScrambleText("記憶を消す罠がこわくなくなった！")},
    {S::kResonance, 171, ScrambleText("猛る共鳴で攻撃力が２上がった！")},
    {S::kResonance, 172, ScrambleText("固い共鳴で防御力が２上がった！")},
    {S::kResonance, 173, ScrambleText("カエルの回復量が増えそうだ！")},
    {S::kResonance, 174, ScrambleText("岩の共鳴で防御力が３上がった！")},
    {S::kResonance, 175, ScrambleText("ふたつのスタンドが見つめあっている")},
    {S::kResonance, 176, ScrambleText("ふたつのスタンドが語りあっている")},
    {S::kResonance, 177, ScrambleText("ふたつのスタンドがうなずきあっている")},
    {S::kResonance, 178, ScrambleText("恐竜たちが力を増していく！")},
    {S::kResonance, 179, ScrambleText("ロープがどこまでも伸びそうだ！")},
    {S::kResonance, 180, ScrambleText("魂の叫び！精神力が３上がった！")},
    {S::kResonance, 181, ScrambleText("吹雪の共鳴で攻撃力が２上がった！")},
    {S::kResonance, 182, ScrambleText("ふたつの力が打ち消しあっている…")},
    {S::kResonance, 183, ScrambleText("雷の共鳴で攻撃力が１上がった！")},
    {S::kResonance, 184, ScrambleText("敵の髪の毛を爆弾に変えられそうだ")},
    {S::kResonance, 185, ScrambleText("爆風の共鳴で攻撃力が１上がった！")},
    {S::kResonance, 186, ScrambleText("敵の足を鈍らせやすくなった！")},
    // ---- The Secret Factor titles (story events 0..15 and 30..50).
    {S::kSecretFactor, 0, ScrambleText("はじまりの夜")},
    {S::kSecretFactor, 1, ScrambleText("ホテルの外へ")},
    {S::kSecretFactor, 2, ScrambleText("大迷宮の入口")},
    {S::kSecretFactor, 3, ScrambleText("支配人の鍵")},
    {S::kSecretFactor, 4, ScrambleText("消えた宿泊客")},
    {S::kSecretFactor, 5, ScrambleText("試練の扉")},
    {S::kSecretFactor, 6, ScrambleText("図書館の司書")},
    {S::kSecretFactor, 7, ScrambleText("記憶のページ")},
    {S::kSecretFactor, 8, ScrambleText("監獄からの手紙")},
    {S::kSecretFactor, 9, ScrambleText("牢番の取引")},
    {S::kSecretFactor, 10, ScrambleText("屋敷の招待状")},
    {S::kSecretFactor, 11, ScrambleText("幽霊の頼みごと")},
    {S::kSecretFactor, 12, ScrambleText("小包を断った日")},
    {S::kSecretFactor, 13, ScrambleText("探偵の調査")},
    {S::kSecretFactor, 14, ScrambleText("雇われた仲間")},
    {S::kSecretFactor, 15, ScrambleText("迷宮の最深部")},
    {S::kSecretFactor, 30, ScrambleText("息を止める一撃")},
    {S::kSecretFactor, 31, ScrambleText("凍える治療師")},
    {S::kSecretFactor, 32, ScrambleText("バーの常連")},
    {S::kSecretFactor, 33, ScrambleText("端末の向こう側")},
    {S::kSecretFactor, 34, ScrambleText("約束の紅茶")},
    {S::kSecretFactor, 35, ScrambleText("時を戻す男")},
    {S::kSecretFactor, 36, ScrambleText("砂の身代わり")},
    {S::kSecretFactor, 37, ScrambleText("釣り人の午後")},
    {S::kSecretFactor, 38, ScrambleText("じゃんけん勝負")},
    {S::kSecretFactor, 39, ScrambleText("書き換えられた言葉")},
    {S::kSecretFactor, 40, ScrambleText("罪をかぶる者")},
    {S::kSecretFactor, 41, ScrambleText("嵐の階層")},
    {S::kSecretFactor, 42, ScrambleText("雨を固定した日")},
    {S::kSecretFactor, 43, ScrambleText("紅茶を飲まなかった日")},
    {S::kSecretFactor, 44, ScrambleText("落ちてきた客")},
    {S::kSecretFactor, 45, ScrambleText("壁の穴の向こう")},
    {S::kSecretFactor, 46, ScrambleText("ホテルのサロン")},
    {S::kSecretFactor, 47, ScrambleText("もう一人の自分")},
    {S::kSecretFactor, 48, ScrambleText("終わらない迷宮")},
    {S::kSecretFactor, 49, ScrambleText("袋の中の秘密")},
    {S::kSecretFactor, 50, ScrambleText("二つのDISC")},
};

// A set holds each id once: a second row would never be read.
consteval bool EachIdOnce() {
  // Each row is compared only with the rows after it, which meets every pair once and keeps a row
  // from being matched with itself. Both set and id must agree for a duplicate: id 1 stands in
  // kResonance and again in kSecretFactor, and that is allowed because the sets number their texts
  // independently.
  for (size_t i = 0; i < std::size(kScrambledTextRows); ++i)
    for (size_t j = i + 1; j < std::size(kScrambledTextRows); ++j)
      if (kScrambledTextRows[i].set == kScrambledTextRows[j].set && kScrambledTextRows[i].id == kScrambledTextRows[j].id)
        return false;
  return true;
}
// The check runs wholly in the compiler, which is possible because the table is constexpr and the
// function consteval. Giving a new row an id its set already has therefore stops the build instead
// of leaving a text that FindRow would pass over.
static_assert(EachIdOnce(), "a scrambled-text set holds an id twice");

// Scans the table from the top and hands back a pointer into it, not a copy; the table has static
// storage, so the pointer stays valid for the whole run. The row's 16-bit id is widened to int for
// the comparison rather than the argument being narrowed, so an out-of-range id such as 65836 does
// not wrap round and match row 300.
const ScrambledTextRow* FindRow(ScrambledSet set, int id) {
  for (const ScrambledTextRow& row : kScrambledTextRows)
    if (row.set == set && row.id == id) return &row;
  // An id in a gap of its set ends here, for example kRunEnd with 327 or kSecretFactor with 20,
  // and so does a set value that no row carries.
  return nullptr;
}

}  // namespace

// Finds the row, copies its words as bytes into the shared work block and unscrambles them there,
// since the row itself is constant. Every call rewrites that block, also one that finds no row, so
// a pointer from an earlier call then shows the new content. Two calls inside one expression, such
// as two arguments of a single format call, would both give the same address and so the same text.
// Callers must test for nullptr, because the table has gaps.
const char* UnscrambleTableText(ScrambledSet set, int id) {
  const ScrambledTextRow* row = FindRow(set, id);
  if (row == nullptr) {
    // Clearing the block before reporting failure keeps the previous call's text from lingering:
    // code that reads the block directly after a miss finds an empty string, not the text of some
    // other id.
    std::memset(gArchiveState.scrambledBlock, 0, sizeof gArchiveState.scrambledBlock);
    return nullptr;
  }
  // Ten words of four bytes fill offsets 0 to 39, the last one written at w = 9, b = 3.
  for (int w = 0; w < 10; ++w) {
    const uint32_t word = row->text.words[w];
    // The lowest byte goes first, mirroring the way ScrambleText packed the words. With w = 2 and
    // a word of 0x44332211, offsets 8 to 11 receive 0x11, 0x22, 0x33 and 0x44. Shifting instead of
    // copying memory gives this order whatever the byte order of the machine.
    for (int b = 0; b < 4; ++b) gArchiveState.scrambledBlock[4 * w + b] = static_cast<unsigned char>(word >> (8 * b));
  }
  // This must follow the complete copy, because it works in place on the whole block. The same
  // transformation scrambles and unscrambles, so running it a second time on the block would
  // scramble the text again.
  Unscramble40(gArchiveState.scrambledBlock);
  // ScrambleText pads its block with zeros and admits at most 39 bytes of text, so the last byte
  // should already be zero here. Writing it anyway ends the string inside the 40 bytes whatever
  // the words held; it has to come after the unscrambling, which would otherwise change it.
  gArchiveState.scrambledBlock[39] = 0;
  // The caller gets the address of the work block itself, so it has nothing to free and must copy
  // the text if it is to outlive the next call.
  return reinterpret_cast<const char*>(gArchiveState.scrambledBlock);
}
