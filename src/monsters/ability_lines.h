// Lines and names of this game's own that the monsters' shots, strikes,
// gases and spells show, and the table of shot names and causes. Each fits a
// message line (39 bytes), checked below; a line pieced together with a name
// is checked with room for the longest name it takes.
#pragma once

#include <cstddef>

#include "hero/scene_lines.h"

namespace abilitylines {

// ---- Shots ----------------------------------------------------------------

// What a shot that reaches the hero is called (the "%s を喰らった！" line),
// and the cause of death it records; a kind without a row shows "？？？？"
// and leaves the recorded cause as it was (cause 0).
struct ShotRow {
  int kind;
  const char* name;
  int cause;
};
inline constexpr char kUnknownShot[] = "？？？？";
inline constexpr ShotRow kShotRows[] = {
    {7, "ｶﾞｿﾘﾝの弾丸", 345},         {15, "氷のﾐｻｲﾙ", 346},           {21, "空気弾", 351},
    {40, "兵隊の小銃弾", 218},       {41, "戦車の砲弾", 219},         {42, "ｱﾊﾟｯﾁのﾐｻｲﾙ", 220},
    {48, "模型飛行機の機銃", 356},   {56, "改造兵士の機関銃", 221},   {76, "「バグォ」の文字", 278},
    {93, "幽霊の弾丸", 227},         {95, "目から飛ばした体液", 228}, {113, "上院議員", 265},
    {121, "緑色のしぶき", 239},      {126, "緑色のしぶき", 274},      {132, "サソリ", 243},
    {136, "電気の泡", 264},          {141, "プランクトン弾", 244},    {151, "ネズミの毒針", 242},
    {155, "ﾎﾞﾙﾄやﾅｯﾄ", 254},         {169, "模型飛行機の弾丸", 356},  {171, "銛", 171},
    {172, "ネズミの毒針", 286},      {175, kUnknownShot, 287},        {184, "警備員の弾丸", 184},
};
inline constexpr char kShotHitTail[] = " を喰らった！";

// The confusing shots: spit (80), hair (45, 158), the flying dog (120).
inline constexpr char kSpitHit[] = "ツバを吐きかけられた！";
inline constexpr char kHairHit[] = "髪の毛が体にからみついた！";
inline constexpr char kDogHit[] = "犬が顔めがけて飛んできた！";
// The melting needle (151, 172).
inline constexpr char kStandMelting[] = "スタンドが溶かされている！";
// The pull (47, 67), after the puller's name.
inline constexpr char kPulledTail[] = "に引き寄せられた！";
// The falling bullets: the bullet of the shooter's power strikes the hero.
inline constexpr char kSkyBulletHit[] = "頭上から弾丸が降ってきた！";
inline constexpr char kSniperHit[] = "狙撃の弾丸が降ってきた！";
inline constexpr char kBendingHit[] = "曲がる弾丸が命中した！";
// Kind 46 calls its partner after scattering the glass.
inline constexpr char kShardCall[] = "「相棒、ガラスをばらまいたぜ！」";
// Kind 30 reads its comic of prophecies: the reading, the new page, the
// announcement, the two luckier lines, the consolation, and its reactions.
inline constexpr char kComicRead[] = "はマンガを読んだ";
inline constexpr char kNewPage[] = "「新しいページが浮かんできた！」";
inline constexpr char kNextAttack[] = "【次の攻撃は…】";
inline constexpr char kTripleLuck[] = "　　今日はとことんツイてるッ！】";
inline constexpr char kHalfConsole[] = "　　気を落とさないでね】";
inline constexpr char kProphecyCheer[] = "「ヒャッホーッ！ 当たりだぜ！」";
inline constexpr char kProphecyDismay[] = "「そ、そんなバカなーッ！」";

// ---- Strikes and area attacks --------------------------------------------

inline constexpr char kStretchCry[] = "「伸びろ！ ゴム・パンチ！」";
inline constexpr char kDiverCry[] = "「壁の中から失礼するよ！」";
inline constexpr char kDischargeCry1[] = "「くらえッ！";
inline constexpr char kDischargeCry2[] = "　サンダー・クロス・スプリット！」";
inline constexpr char kHeroDischarge1[] = "ｶﾞﾙﾈｵ「そっくり返してやるぜ！";
inline constexpr char kHeroDischarge2[] = "　受けた電流をなッ！」";
// Magnetism: the defence DISC's block (line 0), and the magnet man's eight
// remarks (two lines each).
inline constexpr char kMagnetBlocked[] = "DISCの力で磁力攻撃を防いだ！";
inline constexpr const char* kMagnetRemarks[8][2] = {
    {"「予知能力でも", "　持っているのか…？」"},
    {"「ここまで近づいたヤツは", "　初めてだ…」"},
    {"「なぜわかった…？", "　どうやって見抜いた…？」"},
    {"「そうさ…オレの能力は", "　磁力を操ることだ」"},
    {"「さて…", "　次はどうしたものか…」"},
    {"「オレが勝っていたはず", "　なのに…」"},
    {"「う…うぐ…", "　こんな…はずでは…」"},
    {"「最期に…", "　おまえの顔を…見せてくれ」"},
};
// The blinding swarm: five battle cries, and the shot item that turns it.
inline constexpr const char* kSwarmCries[5][2] = {
    {"「行けッ！", "　光の群れよ！」"},
    {"「目をつぶしてやる！", "　逃げられはしないぞ」"},
    {"「見えなくなる恐怖を", "　味わうがいい！」"},
    {"「群れが狙うのは", "　おまえの目だ！」"},
    {"「ブンブンブン…", "　ハチが飛ぶ…」"},
};
inline constexpr char kSwarmTurned[] = "装備品の力で群れをそらした！";
// The gases: what the spreader did, and the hero's protecting power.
inline constexpr char kVirusSpread[] = "はウイルスをまいた！";
inline constexpr char kOxygenGathered[] = "は酸素を集めた！";
inline constexpr char kVirusGuard1[] = "ｶﾞﾙﾈｵの体を守って";
inline constexpr char kVirusGuard2[] = "「グリーン・ガード」が現れた！";
// Kind 123 recruited, without a target.
inline constexpr char kNoTarget1[] = "追跡は………";
inline constexpr char kNoTarget2[] = "バレていたのか…当然かな…";

// ---- Sleep, binding, time stop, shrinking ---------------------------------

inline constexpr char kAgingCry[] = "「老いていけッ！ グレイ・ミスト！」";
inline constexpr char kLaughSneer[] = "は不気味に笑っている";
inline constexpr char kStopCryDefault[] = "「タイム・ロック！";
inline constexpr char kStopCry128[] = "「スロー・クロック！";
inline constexpr char kStopCry171[] = "「ハープーン・タイム！」";
inline constexpr char kStopCry203[] = "「スピョ―――――ン！」";
inline constexpr char kStopCry128Tail[] = "　時は止まる・・・」";
inline constexpr char kStopCryDefaultTail[] = "　時よ止まれ！」";
inline constexpr char kStopSign203[] = "は時を止められる";

// ---- Width checks --------------------------------------------------------

using scenelines::AllFit;
using scenelines::Fits;
using scenelines::kLineBytes;
using scenelines::Length;

constexpr size_t kKindNameBytes = 19;

constexpr bool ShotNamesFit() {
  for (const ShotRow& r : kShotRows)
    if (Length(r.name) > 30 || Length(r.name) + Length(kShotHitTail) > kLineBytes) return false;
  return true;
}
static_assert(ShotNamesFit());
static_assert(Fits(kSpitHit) && Fits(kHairHit) && Fits(kDogHit) && Fits(kStandMelting));
static_assert(Length(kPulledTail) + kKindNameBytes <= kLineBytes);
static_assert(Fits(kSkyBulletHit) && Fits(kSniperHit) && Fits(kBendingHit) && Fits(kShardCall));
static_assert(Length(kComicRead) + kKindNameBytes <= kLineBytes);
static_assert(Fits(kNewPage) && Fits(kNextAttack) && Fits(kTripleLuck) && Fits(kHalfConsole) &&
              Fits(kProphecyCheer) && Fits(kProphecyDismay));
static_assert(Fits(kStretchCry) && Fits(kDiverCry) && Fits(kDischargeCry1) && Fits(kDischargeCry2) &&
              Fits(kHeroDischarge1) && Fits(kHeroDischarge2) && Fits(kMagnetBlocked));
template <size_t N>
constexpr bool PairsFit(const char* const (&rows)[N][2]) {
  for (size_t i = 0; i < N; ++i)
    if (!Fits(rows[i][0]) || !Fits(rows[i][1])) return false;
  return true;
}
static_assert(PairsFit(kMagnetRemarks) && PairsFit(kSwarmCries));
static_assert(Fits(kSwarmTurned) && Fits(kVirusGuard1) && Fits(kVirusGuard2) && Fits(kNoTarget1) &&
              Fits(kNoTarget2));
static_assert(Length(kVirusSpread) + kKindNameBytes <= kLineBytes &&
              Length(kOxygenGathered) + kKindNameBytes <= kLineBytes);
static_assert(Fits(kAgingCry) && Fits(kStopCryDefault) && Fits(kStopCry128) && Fits(kStopCry171) &&
              Fits(kStopCry203) && Fits(kStopCry128Tail) && Fits(kStopCryDefaultTail));
static_assert(Length(kLaughSneer) + kKindNameBytes <= kLineBytes &&
              Length(kStopSign203) + kKindNameBytes <= kLineBytes);

}  // namespace abilitylines
