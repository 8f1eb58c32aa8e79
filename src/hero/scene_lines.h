// Lines of this game's own that the per-turn events and the unique monsters'
// scenes show: the rider's taunts, the storm, the restaurant keeper, and the
// names of the powers, forms and people the scenes quote. Every line fits a
// message line (39 bytes), checked below; the lines that are pieced together
// with fixed text are checked whole.
#pragma once

#include <cstddef>

namespace scenelines {

// The creature on the hero's back, one taunt by a draw of 0..8: to be
// carried, his efforts, his gait, his back watched, to shrivel up, never
// letting go, his muttering, no way to get rid of it, tiring himself out.
inline constexpr const char* kRiderTaunts[9] = {
    "「おんぶしてってくれよォ～」",
    "「がんばるねェ～、ムダなのにさ」",
    "「そんな歩き方じゃ転んじまうぜ」",
    "「背中はずっと見張ってるからな」",
    "「しおれて干からびちまえ～」",
    "「ぜったいに離れないもんね～」",
    "「ブツブツうるせえヤツだなァ」",
    "「オレを取る方法なんてないぜ」",
    "「暴れたって疲れるだけだぞォ」",
};

// The floor's storm: its cry, and at the last storm the crushing vacuum.
inline constexpr char kStormCry[] = "激しい砂嵐が吹き荒れた！";
inline constexpr char kStormVacuum1[] = "砂嵐が真空の渦になって";
inline constexpr char kStormVacuum2[] = "すべてを押し潰していく…！";

// The restaurant keeper's welcome.
inline constexpr char kRestaurantWelcome[] = "「ようこそ、まんぷく亭へ！」";

// The powers the bosses shout: the tower newcomer's, the bomber's (its
// blocked trick), the comic summoner's, the one the burning-bullet man
// pretends to have, and the hero's two time-stopping DISCs (111, 398).
inline constexpr char kTowerPower[] = "アイアン・ピラー";
inline constexpr char kBomberPower[] = "巻き戻し";
inline constexpr char kComicPower[] = "ペーパー・ワールド";
inline constexpr char kBulletPower[] = "フレイム・ショット";
inline constexpr char kHeroStopPower111[] = "クロック・フリーズ";
inline constexpr char kHeroStopPower398[] = "ワールド・ポーズ";
// The doll's power the tower newcomer turns back into a doll.
inline constexpr char kDollPower[] = "コピー・ドール";
// The armed boy's new form.
inline constexpr char kMelterForm[] = "メルト・ボルト";
// The ally the harpoon man calls by name.
inline constexpr char kHarpoonAlly[] = "ノーラ";
// The names of the sleeping quartet (kinds 101 to 104).
inline constexpr const char* kQuartetNames[4] = {"アカネ", "アオイ", "シロガネ", "クロガネ"};
// The ice vampire calling the hero a monkey (its second line is fixed).
inline constexpr char kMonkeyTaunt[] = "「氷のフロスト様から見りゃ貴様は";

// The hero's second persona, as the forced walk and the phone call name it.
inline constexpr char kSecondPersona[] = "ｸﾛﾈｵ";
// The scold episode's first speech, second line, by the insult (0..3).
inline constexpr const char* kScoldInsults[4] = {
    "　チンケな髪だとォ？」",
    "　タワシみてェーだとォ？」",
    "　くだらねーだとォ？」",
    "　古くさいセンスだとォ？」",
};
// Whose blind sense the hero borrowed.
inline constexpr char kBlindSenseOwner[] = "盲目の剣士";

// ---- Width checks --------------------------------------------------------

constexpr size_t kLineBytes = 39;

constexpr size_t Length(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

constexpr bool Fits(const char* s) { return Length(s) <= kLineBytes; }

template <size_t N>
constexpr bool AllFit(const char* const (&lines)[N], size_t extra = 0) {
  for (const char* s : lines)
    if (Length(s) + extra > kLineBytes) return false;
  return true;
}

static_assert(AllFit(kRiderTaunts));
static_assert(Fits(kStormCry) && Fits(kStormVacuum1) && Fits(kStormVacuum2) && Fits(kRestaurantWelcome));
static_assert(Fits(kMonkeyTaunt));
// "「<power>！！」"
static_assert(Length(kTowerPower) + 8 <= kLineBytes && Length(kComicPower) + 8 <= kLineBytes);
// "「<power>」じゃあない！"
static_assert(Length(kBulletPower) + 16 <= kLineBytes);
// "『<power>』！"
static_assert(Length(kHeroStopPower111) + 6 <= kLineBytes && Length(kHeroStopPower398) + 6 <= kLineBytes);
// "<bomber's name, 18 bytes at most>の<power>を防いだ！"
static_assert(18 + 2 + Length(kBomberPower) + 10 <= kLineBytes);
// "<power>が人形に戻された！"
static_assert(Length(kDollPower) + 18 <= kLineBytes);
// "「これが【<form>】だッ！」"
static_assert(Length(kMelterForm) + 20 <= kLineBytes);
// "<ally>･･･お前の「ｽﾀﾝﾄﾞ」･･･"
static_assert(Length(kHarpoonAlly) + 21 <= kLineBytes);
// "「おれの名は<name>」"
static_assert(AllFit(kQuartetNames, 14));
static_assert(AllFit(kScoldInsults));
// "<persona>「今 ボスから電話があったんだ…", the longest line that names it.
static_assert(Length(kSecondPersona) + 32 <= kLineBytes);
// "<owner>の気分が消えた"
static_assert(Length(kBlindSenseOwner) + 14 <= kLineBytes);

}  // namespace scenelines
