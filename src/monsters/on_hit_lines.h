// Lines of this game's own that the monsters' special touches show: their
// shouts, the names of their powers and the reports worded here. Each fits a
// message line (39 bytes), checked below; a line pieced together with a name
// is checked with room for the longest name it takes.
#pragma once

#include <cstddef>

#include "hero/scene_lines.h"

namespace onhitlines {

// The weighters (kinds 12, 145, 150) call on the freeze of their weight
// power: the first form, the second, the third (two lines).
inline constexpr char kWeightShout[] = "「ヘビー・ウェイト！　動くなッ！」";
inline constexpr char kWeightShout2[] = "「ヘビー・ウェイト二段！　沈め！」";
inline constexpr char kWeightShout3a[] = "「ヘビー・ウェイト三段ッ！";
inline constexpr char kWeightShout3b[] = "　押し潰してしまえェ――ッ！」";
// The corpse-caller (kind 20) calls up the dead.
inline constexpr char kCorpsesCalled[] = "老婆は死体を呼び寄せた！";
// The water hand (kind 27) seizes the hero's legs.
inline constexpr char kLegsSeized[] = "水の手に足をつかまれた！";
// The wish-granter (kind 28) greets the hero.
inline constexpr char kWishGreeting[] = "「願いをひとつ叶えてやろう！」";
// The hair-vampire (kind 69) seizes the hero by the hair.
inline constexpr char kHairSeized[] = "髪の毛で体をからめとられた！";
// The zero-gravity maker (kind 80).
inline constexpr char kZeroGravity[] = "無重力の空間を作り出された！";
// The clinger (kind 94) and the vine caster (kind 119) catch the hero.
inline constexpr char kClingerCaught[] = "ｶﾞﾙﾈｵはしがみつかれた！";
inline constexpr char kVinesCoiled[] = "ツタが体に巻きついてきた！";
// The inverter (kind 127) names its attack.
inline constexpr char kInvertAttack[] = "「リバース・ライフ！」";
// The shrinker (kind 179) names its power.
inline constexpr char kShrinkShout[] = "「リトル・ワールド！　縮めッ！」";
// The bomber (kind 32) sends its homing bomb.
inline constexpr char kHomingBombSent[] = "追尾する爆弾戦車を放ってきた！";
// The bomber's later form (kind 137): the third quote calls the bomber by
// name (after "「"), then its father comes out of the photograph.
inline constexpr char kCallByNameTail[] = "、パパが来たぞ！」";
inline constexpr char kFatherCame[] = "写真の中の父親が助けに来た！";
// The curser's first retort (its second line is fixed).
inline constexpr char kCurserRetort0[] = "「おまえはもう僕の音の力に";
// The fire mage's bind (kind 78), two lines; the flame warrior's flame mode
// (kind 87).
inline constexpr char kFireBind1[] = "「炎の縛りだッ！";
inline constexpr char kFireBind2[] = "　熱い息で苦しむがいい！」";
inline constexpr char kFlameMode[] = "　フレイム・モードォ――ッ！";
// The relic thief (kind 110) steals the relic and becomes the ultimate form.
inline constexpr char kRelicStolen1[] = "古代の戦士に";
inline constexpr char kRelicStolen2[] = "赤石の仮面を奪われた！";
inline constexpr char kUltimateForm[] = "究極の生命体に変わってしまった！";
// The life-giver (kind 131): its shout, and the power of ability DISC 202.
inline constexpr char kLifeShout[] = "「命よ、生まれ出よッ！」";
inline constexpr char kLifeBlocked[] = "装備中のDISCの力が";
// The melter (kind 162) chants.
inline constexpr char kMeltChant1[] = "「溶けろ…　流れろ…";
inline constexpr char kMeltChant2[] = "　何もかも溶けてしまえ…」";
// The thief (kind 26) waits for its chance.
inline constexpr char kThiefWatching[] = "スキをうかがっている…";
// The gold thief names itself (after its name, or "何者かに").
inline constexpr char kGoldTakenBy[] = "に";
// The sniper (kind 126) names its splash attack (second line).
inline constexpr char kSplashAttack[] = "　スプラッシュ・ニードル！」";
// The warden (kind 160): the lock, and the two names of its meteor.
inline constexpr char kWardenLock[] = "「これでもう逃げられねえぜ」";
inline constexpr char kMeteorRare[] = "「スターダスト・メテオ！」";
inline constexpr char kMeteorUsual[] = "「メテオ・ドロップ！」";
// The tower changer (kind 132) names its power.
inline constexpr char kTowerShout[] = "「鉄塔よ、カエルに変われッ！」";
// The memory writer (kind 192) names its power; the leaving persona hands
// over the fight.
inline constexpr char kMemoryPower[] = "「メモリー・ライター！」";
inline constexpr char kPersonaHandOver[] = "「あとは任せたぞ、もう一人のオレ」";

// ---- Width checks --------------------------------------------------------

using scenelines::Fits;
using scenelines::kLineBytes;
using scenelines::Length;

// A kind's name is at most 19 bytes.
constexpr size_t kKindNameBytes = 19;

static_assert(Fits(kWeightShout) && Fits(kWeightShout2) && Fits(kWeightShout3a) && Fits(kWeightShout3b));
static_assert(Fits(kCorpsesCalled) && Fits(kLegsSeized) && Fits(kWishGreeting) && Fits(kHairSeized) &&
              Fits(kZeroGravity) && Fits(kClingerCaught) && Fits(kVinesCoiled) && Fits(kInvertAttack) &&
              Fits(kShrinkShout));
static_assert(Fits(kHomingBombSent) && Fits(kFatherCame) && Fits(kCurserRetort0));
static_assert(2 + kKindNameBytes + Length(kCallByNameTail) <= kLineBytes);
static_assert(Fits(kFireBind1) && Fits(kFireBind2) && Fits(kFlameMode));
static_assert(Fits(kRelicStolen1) && Fits(kRelicStolen2) && Fits(kUltimateForm));
static_assert(Fits(kLifeShout) && Fits(kLifeBlocked) && Fits(kMeltChant1) && Fits(kMeltChant2));
static_assert(Fits(kThiefWatching) && kKindNameBytes + Length(kGoldTakenBy) <= kLineBytes);
static_assert(Fits(kSplashAttack) && Fits(kWardenLock) && Fits(kMeteorRare) && Fits(kMeteorUsual));
static_assert(Fits(kTowerShout) && Fits(kMemoryPower) && Fits(kPersonaHandOver));

}  // namespace onhitlines
