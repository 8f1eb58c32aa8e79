/*
 * Builds the 87 resonance texts into the program in scrambled form and turns one back into
 * readable text on request. Scramble runs during compilation and fills kResonanceLines with blocks
 * of 40 bytes. At run time an id picks a block, which is copied into the shared gScrambledBlock
 * and unscrambled there, so the table itself stays unchanged. Each successful call overwrites the
 * text that the previous one returned.
 */
#include "items/resonance_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "archive/unscramble40.h"

namespace {

// A text as the program stores it: 40 bytes, scrambled as Unscramble40 would.
struct ScrambledText {
  unsigned char bytes[40];
};

// Scrambles a text of at most 39 bytes while the program is built, so that
// only the scrambled bytes are kept.
template <size_t N>
consteval ScrambledText Scramble(const char (&text)[N]) {
  // N counts the terminating zero as well. The limit is in bytes of the compiled string: the first
  // text has 18 full-width characters, which fit as 36 bytes plus the zero at two bytes each, but
  // would need 55 bytes at three each and stop the build.
  static_assert(N <= 40, "a resonance line holds at most 39 bytes");
  ScrambledText out{};
  // The terminating zero is left out because out{} has already zeroed the rest of the block.
  for (size_t i = 0; i + 1 < N; ++i) out.bytes[i] = static_cast<unsigned char>(text[i]);
  for (int word = 0; word < 10; ++word) {
    // Words 0 to 7 run through the four pattern words twice, so word 6 takes kScramblePattern[2];
    // words 8 and 9 both take the tail word. The zero padding is scrambled too.
    const uint32_t key = word < 8 ? kScramblePattern[word % 4] : kScrambleTailWord;
    // The key goes in lowest byte first, whatever the byte order of the machine: byte 9 (word 2, b
    // 1) takes bits 8 to 15 of kScramblePattern[2].
    for (int b = 0; b < 4; ++b) out.bytes[4 * word + b] ^= static_cast<unsigned char>(key >> (8 * b));
  }
  return out;
}

// Index 0 is id 1, index n (1..86) is id 100 + n.
constexpr ScrambledText kResonanceLines[] = {
    Scramble("同じ魂がふたつ、精神力が１上がった！"),
    Scramble("狙いが冴えて射撃の威力が上がった！"),    // 101
    Scramble("心の歯車がかみ合い精神力が１上がった"),
    Scramble("重なる想いで精神力が１上がった！"),
    Scramble("生命の鼓動が高まり最大HPが上がった！"),
    Scramble("守りの呼吸がそろい防御力が１上がった"),  // 105
    Scramble("ときどき敵の気配を感じとれそうだ"),
    Scramble("静かな共振で精神力が１上がった！"),
    Scramble("ふたつの力が重なり攻撃力が３上がった"),
    Scramble("弾丸に想いがこもり射撃が強くなった"),
    Scramble("やさしい共鳴で精神力が１上がった"),      // 110
    Scramble("時の音が響きあい精神力が１上がった"),
    Scramble("破壊の力が共鳴し攻撃力が３上がった！"),
    Scramble("固い絆で防御力が１上がった！"),
    Scramble("遠くの敵の気配がときどき伝わってくる"),
    Scramble("穏やかな波長で精神力が１上がった"),      // 115
    Scramble("拳に力がみなぎり攻撃力が１上がった"),
    Scramble("ふたつの鼓動で精神力が１上がった！"),
    Scramble("通じあう心で精神力が１上がった！"),
    Scramble("落ちているお金が多く見えてきた！"),
    Scramble("腐った物でもおいしく食べられそうだ"),    // 120
    Scramble("敵の足音がときどき聞こえてくる…"),
    Scramble("澄んだ響きで精神力が１上がった！"),
    Scramble("お金の匂いに敏感になったようだ"),
    Scramble("どんな物でも腹に収められそうだ"),
    Scramble("風のような共鳴で精神力が１上がった"),    // 125
    Scramble("小さな共鳴で精神力が１上がった！"),
    Scramble("熱い共鳴で精神力が１上がった！"),
    Scramble("強い共鳴で精神力が２上がった！"),
    Scramble("響く鼓動で精神力が１上がった！"),
    Scramble("ささやく共鳴で精神力が１上がった"),      // 130
    Scramble("揺れる想いで精神力が１上がった！"),
    Scramble("寄りそう力で精神力が１上がった！"),
    Scramble("ぶつかる力で精神力が１上がった！"),
    Scramble("深い共鳴で精神力が２上がった！"),
    Scramble("二刀流の構え！攻撃力が３上がった"),      // 135
    Scramble("投げた物が狙いどおりに飛びそうだ"),
    Scramble("ほのかな共鳴で精神力が１上がった"),
    Scramble("燃える共鳴で精神力が２上がった！"),
    Scramble("罠の気配がはっきりわかる！"),
    Scramble("時を越えた共鳴で精神力が２上がった"),    // 140
    Scramble("魂がふるえ精神力が３上がった！"),
    Scramble("星の共鳴で精神力が２上がった！"),
    Scramble("大地の共鳴で精神力が２上がった！"),
    Scramble("鉄壁の構え！防御力が２上がった"),
    Scramble("命の共鳴で最大HPが上がった！"),          // 145
    Scramble("あふれる生命力で最大HPが上がった"),
    Scramble("嵐の共鳴で精神力が２上がった！"),
    Scramble("静寂の共鳴で精神力が２上がった！"),
    Scramble("光の共鳴で精神力が１上がった！"),
    Scramble("影の共鳴で精神力が１上がった！"),        // 150
    Scramble("月の共鳴で精神力が１上がった！"),
    Scramble("雲の共鳴で精神力が１上がった！"),
    Scramble("水の共鳴で精神力が１上がった！"),
    Scramble("軽やかな共鳴で攻撃力が１上がった"),
    Scramble("鋭い共鳴で攻撃力が１上がった！"),        // 155
    Scramble("研ぎすまされ攻撃力が１上がった！"),
    Scramble("炎の共鳴で精神力が２上がった！"),
    Scramble("花の共鳴で精神力が１上がった！"),
    Scramble("たくましい共鳴で最大HPが上がった"),
    Scramble("激しい共鳴で攻撃力が２上がった！"),      // 160
    Scramble("照らす共鳴で最大HPが上がった！"),
    Scramble("輝く共鳴で最大HPが上がった！"),
    Scramble("まぶしい共鳴で攻撃力が２上がった"),
    Scramble("時を刻む共鳴で攻撃力が３上がった"),
    Scramble("怒りの共鳴で攻撃力が３上がった！"),      // 165
    Scramble("見えないものが見えてきた…！"),
    Scramble("優しい共鳴で精神力が１上がった！"),
    Scramble("誇りの共鳴で精神力が１上がった！"),
    Scramble("お宝の匂いがしてきた！"),
    Scramble("記憶を消す罠がこわくなくなった！"),      // 170
    Scramble("猛る共鳴で攻撃力が２上がった！"),
    Scramble("固い共鳴で防御力が２上がった！"),
    Scramble("カエルの回復量が増えそうだ！"),
    Scramble("岩の共鳴で防御力が３上がった！"),
    Scramble("ふたつのスタンドが見つめあっている"),    // 175
    Scramble("ふたつのスタンドが語りあっている"),
    Scramble("ふたつのスタンドがうなずきあっている"),
    Scramble("恐竜たちが力を増していく！"),
    Scramble("ロープがどこまでも伸びそうだ！"),
    Scramble("魂の叫び！精神力が３上がった！"),        // 180
    Scramble("吹雪の共鳴で攻撃力が２上がった！"),
    Scramble("ふたつの力が打ち消しあっている…"),
    Scramble("雷の共鳴で攻撃力が１上がった！"),
    Scramble("敵の髪の毛を爆弾に変えられそうだ"),
    Scramble("爆風の共鳴で攻撃力が１上がった！"),      // 185
    Scramble("敵の足を鈍らせやすくなった！"),
};
// Catches a text added or dropped, but not two texts swapped: their order has to be kept by hand.
static_assert(std::size(kResonanceLines) == kResonanceLineCount);

}  // namespace

const char* UnscrambleResonanceLine(int id) {
  int index = -1;
  if (id == 1) index = 0;
  // Id 105 gives index 5 and id 186 gives 86, the last entry; an id outside both ranges leaves
  // index at -1.
  if (id >= 101 && id <= 186) index = id - 100;
  if (index < 0) return nullptr;
  // The length comes from the block, so ScrambledText must hold at least that many bytes.
  std::memcpy(gScrambledBlock, kResonanceLines[index].bytes, sizeof gScrambledBlock);
  Unscramble40(gScrambledBlock);
  gScrambledBlock[39] = 0;
  return reinterpret_cast<const char*>(gScrambledBlock);
}
