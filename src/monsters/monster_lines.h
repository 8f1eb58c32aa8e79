// Lines of this game's own that the monsters' summons, heals, breeding,
// growth and the debt collector show. Each fits a message line (39 bytes),
// checked below; a line pieced together with a name is checked with room for
// the longest name it takes.
#pragma once

#include <cstddef>

#include "hero/scene_lines.h"

namespace monsterlines {

// Kinds 145 and 150 call up one of three acts of their power.
inline constexpr const char* kActCries[3] = {"「いでよ、第一幕！」", "「いでよ、第二幕！」", "「いでよ、第三幕！」"};
// Kind 150 calls a friend for help.
inline constexpr char kHelpCall1[] = "「おーい！ 誰か来てくれ～っ！」";
inline constexpr char kHelpCall2[] = "「手を貸してくれェ～！」";
// Kind 84 calls its partner, or shows its power; the partner stays away.
inline constexpr char kPartnerCall[] = "「相棒ッ！ 出番だぜ！」";
inline constexpr char kPowerCall[] = "「出てこいッ！ オレの力よ！」";
inline constexpr char kPartnerAbsent[] = "しかし相棒は来なかった…";
// Kind 154's incantation names its gate.
inline constexpr char kGateName[] = "「黄泉の門」よ開け…";
// Kind 159 called snails without knowing it (after "<name>は").
inline constexpr char kSnailsCalled[] = "知らぬ間にカタツムリを呼んでいた！";
// Kind 65 called out its squad (after "<name>は").
inline constexpr char kSquadCalled[] = "部隊を呼び出した！";
// Kind 84 feeds its partners.
inline constexpr char kSweetsOffer[] = "「ほ～ら、おやつの時間だよ～」";
inline constexpr char kGnawing[] = "ガリガリ　ボリボリ…";
inline constexpr char kPartnersStronger[] = "近くの相棒たちの攻撃力が上がった！";
// Kind 143 reads volume 0..5 of the saga (volume 6 is the goats' tale), or
// boasts that its era has come.
inline constexpr const char* kVolumeLines[6] = {
    "「第１部　旅立ち」を読んだ",   "「第２部　砂の城」を読んだ", "「第３部　鉄の塔」を読んだ",
    "「第４部　静かな町」を読んだ", "「第５部　黄金の風」を読んだ", "「第６部　石の海」を読んだ",
};
inline constexpr char kEraBoast[] = "「ついにオレの時代が来たァ！」";
// The healers worry about their companions (after "<name>は"): kinds 100 and
// 134, then kind 35; their cries when they heal.
inline constexpr char kStitcherWorry[] = "仲間のケガを気にしている…";
inline constexpr char kSoothingWorry[] = "仲間の無事を祈っている…";
inline constexpr char kStitcherCry[] = "「縫い合わせてやるッ！」";
inline constexpr char kSoothingCry[] = "「癒しの手よ！」";
// Kind 193 is slapped and delighted, remarks, or asks after a partner's
// health; the child born.
inline constexpr char kSlapPraise1[] = "「ナイスビンタ！";
inline constexpr char kSlapPraise2[] = "　いい腕してるねェ～！」";
inline constexpr char kBreederRemark1[] = "「この愛のムチこそが";
inline constexpr char kBreederRemark2[] = "　新しい命を生むのさ…」";
inline constexpr char kHealthQuestion1[] = "「キミ、顔色が悪いね";
inline constexpr char kHealthQuestion2[] = "　ちゃんと食べてるかい？」";
inline constexpr char kChildBorn[] = "が生まれた！";
// Kind 72 reaches into its lucky dragon (after its name).
inline constexpr char kDragonReach[] = "は風水竜に手を入れた";
// The growing creature's growth: the egg hatches, the young forms grow to the
// second and third stage, a young form becomes a chrysalis.
inline constexpr char kEggHatched[] = "タマゴから幼体がかえった！";
inline constexpr char kGrewToStage2[] = "第２段階に成長した！";
inline constexpr char kGrewToStage3[] = "第３段階に成長した！";
inline constexpr char kBecameChrysalis[] = "幼体がサナギになった！";
// The man hidden inside a killed host comes out.
inline constexpr char kHiddenManOut[] = "中に隠れていた男が出てきた！";
// The debt collector at the hub.
inline constexpr char kCollectorName[] = "集金人";

// ---- Width checks --------------------------------------------------------

using scenelines::AllFit;
using scenelines::Fits;
using scenelines::kLineBytes;
using scenelines::Length;

// A kind's name is at most 19 bytes.
constexpr size_t kKindNameBytes = 19;

static_assert(AllFit(kActCries) && AllFit(kVolumeLines));
static_assert(Fits(kHelpCall1) && Fits(kHelpCall2) && Fits(kPartnerCall) && Fits(kPowerCall) &&
              Fits(kPartnerAbsent) && Fits(kGateName) && Fits(kSnailsCalled) && Fits(kSquadCalled));
static_assert(Fits(kSweetsOffer) && Fits(kGnawing) && Fits(kPartnersStronger) && Fits(kEraBoast));
static_assert(Fits(kStitcherWorry) && Fits(kSoothingWorry) && Fits(kStitcherCry) && Fits(kSoothingCry));
static_assert(Fits(kSlapPraise1) && Fits(kSlapPraise2) && Fits(kBreederRemark1) && Fits(kBreederRemark2) &&
              Fits(kHealthQuestion1) && Fits(kHealthQuestion2));
static_assert(Length(kChildBorn) + kKindNameBytes <= kLineBytes);
static_assert(Length(kDragonReach) + kKindNameBytes <= kLineBytes);
static_assert(Fits(kEggHatched) && Fits(kGrewToStage2) && Fits(kGrewToStage3) &&
              Fits(kBecameChrysalis) && Fits(kHiddenManOut));
// "<collector>「店ノ売リ物ヲ持ッテイルナ？」", the longest of its lines.
static_assert(Length(kCollectorName) + Length("「店ノ売リ物ヲ持ッテイルナ？」") <= kLineBytes);

}  // namespace monsterlines
