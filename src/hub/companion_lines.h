// Lines of this game's own that the companions and the talking monsters say.
// Every line fits a message line (39 bytes), checked below; lines pieced
// together with a name are checked with the room the name may take (18
// bytes).
#pragma once

#include "hero/scene_lines.h"

namespace companionlines {

using scenelines::AllFit;
using scenelines::Fits;
using scenelines::kLineBytes;
using scenelines::Length;

constexpr size_t kNameBytes = 18;

// The six HP bands: below 10 %, 10..29, 30..59, 60..79, 80..99, 100 and more.
constexpr int kHpBands = 6;

template <size_t N>
constexpr bool PairsFit(const char* const (&pairs)[N][2]) {
  for (size_t i = 0; i < N; ++i)
    for (const char* s : pairs[i])
      if (s != nullptr && !Fits(s)) return false;
  return true;
}

// The allied monsters' cries: set 1 (seven, rolled 0..6; the last two have
// a second line), set 2 and set 3 (two each).
inline constexpr const char* kCrySet1[7][2] = {
    {"「ガルルルル…」", nullptr},
    {"「ウォォォーン！」", nullptr},
    {"「ガウッ！ガウッ！」", nullptr},
    {"「クゥーン…」", nullptr},
    {"「グルルッ」", nullptr},
    {"「ガウガウ！」", "しっぽを振っている。"},
    {"「ウゥ～ッ…」", "あたりの匂いをかいでいる。"},
};
inline constexpr const char* kCrySet2[2] = {"「カチッ…カチッ…」", "「ジジジ…」"};
inline constexpr const char* kCrySet3[2] = {"「キュルルッ？」", "「キュイ～ン！」"};

// The mimic doll's five answers; the second and the fourth tell what it
// copies of the hero.
inline constexpr const char* kMimicDoll[5][2] = {
    {"人形はじっとこちらを見ている。", "何を考えているのかわからない。"},
    {"この人形の体力は、", "あなたの最大HPと同じらしい。"},
    {"人形はカタカタと首をかしげた。", "返事はない。"},
    {"この人形の守りの固さは、", "あなたの防御力と同じらしい。"},
    {"人形の目が一瞬光った気がした。", "…気のせいだろうか。"},
};

// The wanderer's monologue, one pair per HP band.
inline constexpr const char* kWanderer[kHpBands][2] = {
    {"「もう…歩けない…", "ここで終わりなのか…」"},
    {"「傷が深い…だが", "まだ倒れるわけにはいかん」"},
    {"「少しばかりやられたな…", "休める場所はないものか」"},
    {"「まだまだ歩ける。", "この先に何があるのやら」"},
    {"「いい風だ…", "旅はこうでなくてはな」"},
    {"「体の調子は最高だ！", "どこまでも歩いていけそうだ」"},
};

// The joins: A's greeting, B's grumble, C's warning, and the sidekick's
// four pages after the punch.
inline constexpr char kJoinedTail[] = "が仲間になった！";
inline constexpr char kJoinedTailPolite[] = "さんが仲間になった！";
inline constexpr char kGreetingA[] = "「よろしく頼むぜ」";
inline constexpr char kGrumbleB[] = "（しかたねえ、ついてってやるか）";
inline constexpr const char* kWarningC[2] = {"「わしの技を身につけねば", "おぬし、この先で死ぬぞ」"};
inline constexpr const char* kSidekickPages[4][2] = {
    {"「い、いてェッ！", "なにしやがるんスか！」"},
    {"「…いや、待てよ…", "今のはオレを鍛えるためッスね」"},
    {"「そうか…アニキはオレのために", "わざと殴ってくれたんスね！」"},
    {"「一生ついていきますぜ！", "どこまでもお供しますッ！」"},
};
// The refusals: A walks off, B snorts, C exclaims, the sidekick is shocked.
inline constexpr char kLeaveA[] = "は涼しげに去った";
inline constexpr char kSnortB[] = "「フン」";
inline constexpr char kExclaimC[] = "「なんと！」";
inline constexpr char kShock[] = "「そ、そんなァ～ッ！」";

static_assert(Fits(kGreetingA) && Fits(kGrumbleB) && AllFit(kWarningC) && PairsFit(kSidekickPages));
static_assert(Fits(kSnortB) && Fits(kExclaimC) && Fits(kShock));
static_assert(kNameBytes + Length(kJoinedTailPolite) <= kLineBytes && kNameBytes + Length(kLeaveA) <= kLineBytes);

// The tail of the cannot-talk message ("<name>は" above it).
inline constexpr char kCannotTalk[] = "話せる状態ではないようだ…";

static_assert(AllFit(kCrySet2) && AllFit(kCrySet3) && Fits(kCannotTalk));
static_assert(PairsFit(kCrySet1) && PairsFit(kMimicDoll) && PairsFit(kWanderer));
// "<name>は"
static_assert(kNameBytes + 2 <= kLineBytes);

// The hero as the companions call him.
inline constexpr char kHeroName[] = "ガルネオ";

// The story companions' talks, in the order A (36), B (108), C (105), the
// sidekick (106) and the second fisher (107).
constexpr int kTalkers = 5;
struct TalkLines {
  const char* offer[4];          // the join offer's pages (lines 0, then 1..2 or 2..3)
  const char* hp[kHpBands][2];   // the HP line pair by band
  const char* expTail;           // the line under "あと%dくらいで"
  const char* limit;             // the experience at its limit
  const char* special[2];        // the decoy, breath-stop or fishing offer
  const char* rest[2];           // the fishers' plea to rest first
};
inline constexpr TalkLines kTalks[kTalkers] = {
    {{"「おれは流れの剣士だ」", "「ひとりじゃ退屈でね", "一緒に行ってやってもいいぜ」", nullptr},
     {{"「くっ…もう限界だ…", "回復してくれ…」"}, {"「かなりやられちまった…", "気をつけてくれ」"},
      {"「少々キツいな…", "だがまだ戦える」"}, {"「まだまだいけるぜ」", nullptr},
      {"「かすり傷だ", "気にするな」"}, {"「絶好調だぜ！", "どんどん行こう」"}},
     "「レベルが上がりそうだ」", "「おれの強さはこれが限界だ！」", {nullptr, nullptr}, {nullptr, nullptr}},
    {{nullptr, "（こいつについて行くのも", "悪くないかもしれない…）", nullptr},
     {{"（クゥーン…もうダメだ…）", nullptr}, {"（ハァハァ…痛いよォ…）", nullptr},
      {"（ちょっと疲れたワン）", nullptr}, {"（まだ走れるワン）", nullptr},
      {"（元気だワン）", nullptr}, {"（元気いっぱいだワン！）", nullptr}},
     "（強くなれそうだワン）", "（これ以上は強くなれないワン）",
     {"（ここに砂の人形を隠そうか？）", nullptr}, {nullptr, nullptr}},
    {{"「わしは呼吸の技を伝える者", "この地で修行をしておる」", "「おぬしに見込みがあるなら", nullptr},
     {{"「う…うぐ…", "息が…続かん…」"}, {"「ぐぅ…老いたか…", "深手じゃ」"},
      {"「少し息が乱れたわい」", nullptr}, {"「呼吸は整っておる」", nullptr},
      {"「ほっほっ", "まだまだ若い者には負けん」"}, {"「気力は満ちておるぞ」", nullptr}},
     "「さらなる境地に至るじゃろう」", "「わしの技はこれで極まった」",
     {"「おぬしの攻撃に生命の力を宿そうか？」", nullptr}, {nullptr, nullptr}},
    {{"「アニキ！ちわッス！」", "「オレも連れてってほしいッス！」", nullptr, nullptr},
     {{"「アニキ…オレ、もうダメッス…", nullptr}, {"「い、痛いッス…", "手当てしてほしいッス」"},
      {"「ちょっとキツいッス」", nullptr}, {"「まだまだ平気ッス」", nullptr},
      {"「ほとんど無傷ッス！」", nullptr}, {"「元気ビンビンッス！」", nullptr}},
     "「強くなれるッス！」", "「オレの強さはこれが限界ッス！」",
     {"「アニキ、釣りでもしないッスか？", "何か釣れるかもしれないッス」"},
     {"「ちょっと休ませてほしいッス", "さっき釣ったばかりッスよ」"}},
    {{nullptr, nullptr, nullptr, nullptr},
     {{"「もう…ダメかも…」", nullptr}, {"「けっこう痛いな…", "無理はできない」"},
      {"「ちょっと疲れたな」", nullptr}, {"「まだ大丈夫だよ」", nullptr},
      {"「ほとんど平気だよ」", nullptr}, {"「元気いっぱい！」", nullptr}},
     "「レベルアップできそう」", "「ボクの強さはこれが限界だ！」",
     {"「ねえ、ここで釣りでもしない？", "何かかかるかもしれないよ」"},
     {"「今は休ませてよ", "さっき釣ったばかりじゃないか」"}},
};
// C's offer ends with the hero's name: "<name>よ、来るか？"
inline constexpr char kOfferCTail[] = "よ、わしと来るか？」";
inline constexpr char kExpHead[] = "あと%dくらいで";

constexpr bool TalksFit() {
  for (const TalkLines& t : kTalks) {
    for (const char* s : t.offer)
      if (s != nullptr && !Fits(s)) return false;
    for (const auto& pair : t.hp)
      for (const char* s : pair)
        if (s != nullptr && !Fits(s)) return false;
    for (const char* s : {t.expTail, t.limit, t.special[0], t.special[1], t.rest[0], t.rest[1]})
      if (s != nullptr && !Fits(s)) return false;
  }
  return true;
}
static_assert(TalksFit());
static_assert(Length(kHeroName) + Length(kOfferCTail) <= kLineBytes);
// "【<name>】" and "あと<up to 99998>くらいで"
static_assert(kNameBytes + 4 <= kLineBytes && Length(kExpHead) - 2 + 5 <= kLineBytes);

// The breath-stop strike: the cry, the miss and the success.
inline constexpr char kBreathStrikeCry[] = "「コォォッ！」";
inline constexpr const char* kBreathMiss[2] = {"「す、すまん…", "指がすべってしもうた…」"};
inline constexpr const char* kBreathHit[2] = {"「しばらく息ができんじゃろうが", "心配はいらん」"};
// The sand decoy hidden at the dog's feet.
inline constexpr const char* kDecoyHidden[2] = {"犬は足元に", "砂の人形を隠した！"};
static_assert(Fits(kBreathStrikeCry) && AllFit(kBreathMiss) && AllFit(kBreathHit) && AllFit(kDecoyHidden));

// Fishing: the fisher's call (after his name), the bite, the catch, the big
// catch and the miss.
inline constexpr char kFishCall[] = "「釣りでもするか」";
inline constexpr char kFishBite[] = "「きたッ！」";
inline constexpr char kFishCaught[] = "「かかったァ――ッ！」";
inline constexpr char kFishBigCatch[] = "「大物釣り上げたァ――――ッ！！」";
inline constexpr char kFishMissed[] = "「ちっ！　おしい…」";
static_assert(kNameBytes + Length(kFishCall) <= kLineBytes && kNameBytes + Length(kFishBite) <= kLineBytes);
static_assert(Fits(kFishCaught) && Fits(kFishBigCatch) && Fits(kFishMissed));

// The monster that walks into the hero's stopped time: its speech, two pages
// (its name opens the first line).
inline constexpr const char* kTimeStopSpeech[4] = {"「止まった時の中で", "動けるのが自分だけだと思ったか？」",
                                                    "「今度はこちらの番だ", "貴様の時は止まったぞ！」"};
static_assert(kNameBytes + Length(kTimeStopSpeech[0]) <= kLineBytes && Fits(kTimeStopSpeech[1]) &&
              Fits(kTimeStopSpeech[2]) && Fits(kTimeStopSpeech[3]));

}  // namespace companionlines
