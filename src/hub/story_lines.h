// Lines of this game's own for the bosses' last words, the scripted events,
// the rock-paper-scissors contest and the story's scenes. Every line fits a
// message line (39 bytes), checked below.
#pragma once

#include "hub/speech.h"

namespace storylines {

using scenelines::Fits;

// ---- The bosses' last words (the speaker's name opens every page).

// The hotel's manager: his death cry, then three pages while no goal is
// cleared.
inline constexpr SpeechStep kHotelBossCry = {"支配人「ぐおおおっ…！", "　わしのホテルが…崩れていく…」"};
inline constexpr SpeechStep kHotelBossPages[] = {
    {"支配人「見事だ…だが、これで", "　終わったと思うなよ…」"},
    {"支配人「このホテルの底には", "　もっと深い闇が眠っておる…」"},
    {"支配人「せいぜい…あがくがいい", "　ｶﾞﾙﾈｵよ…ククク…」"},
};
// The tower's newcomer doubts that the hero has really won.
inline constexpr SpeechStep kLabyrinthBossPages[] = {
    {"新入り「う…うそだろ…？", "　オレが…負けたってのか？」"},
    {"新入り「いや…待てよ…", "　これは何かの間違いだ」"},
    {"新入り「オレの鉄塔は完璧だった", "　負けるはずがねえんだ…」"},
    {"新入り「おまえ…本当に", "　勝ったと思ってるのか？」"},
    {"新入り「勝ったのは…たまたま", "　運が良かっただけだぜ…」"},
    {"新入り「次は…こうは…", "　いかねえ…からな……」"},
};
// The comic summoner: his death cry, and four pages after the flash.
inline constexpr SpeechStep kSummonerBossCry = {"召喚師「ぎゃあああっ！", "　ワタシの原稿がァァ…！」"};
inline constexpr SpeechStep kSummonerBossPages[] = {
    {"召喚師「なぜだ…ワタシの", "　描いた軍団が…消えていく…」"},
    {"召喚師「締め切りにも…", "　負けたことはなかったのに…」"},
    {"召喚師「キミの物語は…まだ", "　最終回じゃないようだね…」"},
    {"召喚師「続きは…ワタシが", "　読めないのが…残念だ…」"},
};
// The harpooner says nothing at all.
inline constexpr SpeechStep kSilentBossPages[] = {
    {"銛打ちの男「･･･」", ""},
    {"銛打ちの男「･･････」", ""},
    {"銛打ちの男「･････････」", ""},
};
// The true warden's and the soul sweeper's death cries.
inline constexpr SpeechStep kCryingBossCry = {"看守「うおおおおおお…ッ！！", "　ま…まさか…この私が…！」"};
inline constexpr SpeechStep kCollectorBossCry = {"掃除人「ひいいいいッ！", "　魂が…散っていくゥゥ…！」"};

// ---- The scripted events.

// The electric field: the report, then the damage (a number of at most 3
// digits).
inline constexpr char kElectricField[] = "電気のエネルギーが散っている！";
inline constexpr char kElectricDamageFormat[] = "%dのﾀﾞﾒｰｼﾞを受けた";
// The hero's groan before he is blown away.
inline constexpr SpeechStep kBlownGroan = {"ｶﾞﾙﾈｵ「うわあああっ！", "　ふ、吹き飛ばされるーっ！」"};
// The blame: the hero's two thoughts, the report and the last page.
inline constexpr SpeechStep kBlameThoughts[] = {
    {"（勝った…！この勝負、", "　オレの勝ちだ…！）"},
    {"（オレを殺させたのは、オレ自身だ", "　罪をかぶるのは、おまえの方さ）"},
};
inline constexpr char kBlameReport[] = "ｶﾞﾙﾈｵは罪をおっかぶせた！";
inline constexpr SpeechStep kBlameLast = {"ｾﾙﾌ･ﾊﾞﾚｯﾄとｷﾞﾙﾃｨ･ﾎﾞｯｸｽは", "ｴﾈﾙｷﾞｰを使い果たして消滅した。"};
// The rewritten words: the thrown door's call and what it writes, the rival
// rewriting it and explaining.
inline constexpr char kDoorCall[] = "「命令するッ！」";
inline constexpr char kDoorWritesNoSpecial[] = "「特殊な行動ができなくなる！」";
inline constexpr char kDoorWritesNoAttack[] = "「攻撃することはできない！」";
inline constexpr SpeechStep kRewrittenPages[] = {
    {"小僧「へへっ、そんなもの…", "　書き換えちまえばいいのさ！」"},
    {"書かれた文字が", "みるみる書き換わっていく…！"},
    {"「特殊な行動ができ”る”。」", ""},
    {"小僧「一文字足せば、ほら", "　なんにも変わらないってわけ！」"},
};
// The final death: the hero's last thought, then the narration.
inline constexpr SpeechStep kFinalThoughts[] = {
    {"（ああ…これで…やっと…", "　終われるんだな…）"},
    {"（何度死んでも…また目が覚める", "　そんな毎日も…終わりだ…）"},
    {"（長かった…本当に…", "　長い旅だった…）"},
    {"（もう…どこにも…", "　落ちていかなくていい…）"},
    {"（おやすみ…みんな…）", ""},
};
inline constexpr char kFinalNarration[] = "ｶﾞﾙﾈｵ　再起不能";

// ---- The rock-paper-scissors contest. Hands of the hero: 0 rock, 1
// scissors, 2 paper.

inline constexpr char kRpsShout[] = "『ホイッ！』";
inline constexpr char kRpsDrawYell[] = "小僧「ぐぬぬぬぬぬ…！」";
inline constexpr SpeechStep kRpsDraw = {"「なにィ――――――ッ！？", "　　あいこだ・・・・・・・・・」"};
inline constexpr char kRpsMonsterWinsCry[] = "小僧「ッしゃあ！」";
// The rival's boast by the hero's hand: his winning hand overpowered the
// hero's spirit (paper beats the rock, rock the scissors, scissors the
// paper).
inline constexpr SpeechStep kRpsBoast[3] = {
    {"小僧「ﾊﾟｰでおまえの精神を", "　包み込んでやったぜ！」"},
    {"小僧「ｸﾞｰでおまえの精神を", "　叩きつぶしてやったぜ！」"},
    {"小僧「ﾁｮｷでおまえの精神を", "　切り刻んでやったぜ！」"},
};
inline constexpr SpeechStep kRpsDrained = {"スタンドエネルギーが", "　　　　吸い取られている！"};
inline constexpr char kRpsWeakened[] = "弱くなってしまった…";
inline constexpr char kRpsSpiritDown[] = "最大精神力が１下がってしまった！";
inline constexpr char kRpsLevelUp[] = "はレベルが上がった！";
inline constexpr char kRpsHeroWinsCry[] = "小僧「ぎゃッ！」";
// The hero's cheer (scissors, paper) and his parting remark (rock).
inline constexpr SpeechStep kRpsHeroCheer[3] = {
    {"ｶﾞﾙﾈｵ「グーは何にも負けない", "　…たまにはな」"},
    {"ｶﾞﾙﾈｵ「よっしゃ！チョキで", "　ちょきんと切ってやったぜ！」"},
    {"ｶﾞﾙﾈｵ「パーで包んでやった！", "　オレの勝ちだ！」"},
};
inline constexpr char kRpsReturned[] = "なんと奪われたｽﾀﾝﾄﾞｴﾈﾙｷﾞｰが帰ってきた!";

// ---- The short scenes.

// The awakening: what now; where will the attack come from; two silences;
// nothing happens; something is different.
inline constexpr SpeechStep kAwakeningStart = {"ｶﾞﾙﾈｵ「はっ！…今度は何だ！？」", nullptr};
inline constexpr SpeechStep kAwakeningWhere = {"ｶﾞﾙﾈｵ「どこから来る…？」", nullptr};
inline constexpr char kSilence[] = "………";
inline constexpr SpeechStep kAwakeningEnd[] = {
    {"ｶﾞﾙﾈｵ「…何も起こらない…？", "　いつもなら、もう死んでいる」"},
    {"ｶﾞﾙﾈｵ「何かが…いつもと", "　違っている…」"},
};
// The first step into the dungeon world.
inline constexpr SpeechStep kWorldArrivalStart = {"ｶﾞﾙﾈｵ「ここは…どこだ？」", nullptr};
inline constexpr SpeechStep kWorldArrival[] = {
    {"ｶﾞﾙﾈｵ「ひょっとして、ここが…", "　あの噂の…」"},
    {"ｶﾞﾙﾈｵ「奇妙なダンジョンが", "　あると聞いたことがある」"},
    {"ｶﾞﾙﾈｵ「その奥で黄金の国を", "　見つけた者がいるという」"},
    {"ｶﾞﾙﾈｵ「幸せを見つけた者も", "　いるという…」"},
    {"ｶﾞﾙﾈｵ「ここでなら…オレも", "　救われるかもしれない」"},
};
// The fall back into the hub and the head rub's cry.
inline constexpr char kRubCry[] = "ｶﾞﾙﾈｵ「いててて…」";
inline constexpr SpeechStep kUsualPlace = {"ｶﾞﾙﾈｵ「…いつもの場所だ」", nullptr};
// The return after the first dungeon.
inline constexpr SpeechStep kReturnPairs[] = {
    {"ｶﾞﾙﾈｵ「ホテルにも墓場にも", "　手がかりはなかった…」"},
    {"ｶﾞﾙﾈｵ「結局、いつもここに", "　戻ってきてしまう」"},
    {"ｶﾞﾙﾈｵ「婆さんは、ほかの場所を", "　探せと言っていたが…」"},
};
inline constexpr SpeechStep kReturnSurprise = {"ｶﾞﾙﾈｵ「ん！？」", nullptr};
inline constexpr SpeechStep kReturnStairs = {"ｶﾞﾙﾈｵ「あんな所に階段なんて", "　いつからあったんだ？」"};
inline constexpr SpeechStep kReturnSecret = {"ｶﾞﾙﾈｵ「秘密はあの下にあるのか…」", nullptr};
// The hotel again after the first game over.
inline constexpr SpeechStep kHotelAgainStart = {"ｶﾞﾙﾈｵ「ここは…？」", nullptr};
inline constexpr SpeechStep kHotelAgain = {"ｶﾞﾙﾈｵ「またこのホテルか…」", nullptr};
inline constexpr SpeechStep kHotelAgainPairs[] = {
    {"ｶﾞﾙﾈｵ「敵の力なのか、それとも", "　このダンジョンの力なのか…」"},
    {"ｶﾞﾙﾈｵ「どちらにしても", "　オレはあがき続けるしかない」"},
};
// The fall back after the final death.
inline constexpr SpeechStep kFallBackWhy = {"ｶﾞﾙﾈｵ「なぜだ…なぜオレは", "　またここに落ちてくるんだ…」"};
// The mansion: the hero names it; the ghost's five pairs.
inline constexpr SpeechStep kMansionStart = {"ｶﾞﾙﾈｵ「ここが…幽霊の屋敷か」", nullptr};
inline constexpr SpeechStep kMansionGhost[] = {
    {"亡霊「ここは昔、ある軍人の", "　屋敷だったそうだ」"},
    {"亡霊「標的が何者なのかは", "　誰も知らないらしい」"},
    {"亡霊「ただ、この軍人の家に", "　住みついているという」"},
    {"亡霊「それと、もうひとつ", "　言っておくことがある」"},
    {"亡霊「ここでオレがやられても", "　終わりだ。気をつけてくれよ」"},
};

// ---- The long scenes.

// The opening. The former self's speech and the line that goes on by itself.
inline constexpr SpeechStep kOpeningFormer = {"ｶﾞﾙﾈｵ「これで終わりだ！", "　おまえたちの時代はな！」"};
inline constexpr SpeechStep kOpeningGo = {"ｶﾞﾙﾈｵ「くらえッ！」", nullptr};
// The three after-images' surprises, and the pair once time runs again.
inline constexpr SpeechStep kOpeningSurprise[3] = {
    {"ｶﾞﾙﾈｵ「な…！？」", nullptr},
    {"ｶﾞﾙﾈｵ「体が…！？」", nullptr},
    {"ｶﾞﾙﾈｵ「戻されて…いく！？」", nullptr},
};
inline constexpr SpeechStep kOpeningUnmoved = {"ｶﾞﾙﾈｵ「バカな…オレは最初から", "　一歩も動いていない…！？」"};
inline constexpr SpeechStep kOpeningBattleCry = {"新入り「終わりなのはおまえだ！」", nullptr};
inline constexpr SpeechStep kOpeningWon = {"弾丸の男「やった…ついに", "　あいつを倒したぞ！」"};
inline constexpr SpeechStep kOpeningRising = {"刺客「だが油断するな", "　まだ気配が消えていない」"};
inline constexpr SpeechStep kOpeningFindIt = {"刺客「どこかで何かが起き上がる", "　…それを見つけ出せ」"};
inline constexpr SpeechStep kOpeningNoNeed[] = {
    {"新入り「探す必要はない", "　もう終わったのだ」"},
    {"新入り「あいつはもう、どこへも", "　行くことはできない」"},
    {"新入り「永遠に続く終わりの中で", "　死に続けるのだからな」"},
    {"新入り「終わることのない", "　結末だ…」"},
};
// The narration over the closing picture.
inline constexpr SpeechStep kOpeningNarration[] = {
    {"こうしてｶﾞﾙﾈｵは", "何度も死に続ける運命となった"},
    {"何百回、何千回と…", nullptr},
    {"そして、ある日…転機が訪れた", nullptr},
};
// The chase.
inline constexpr SpeechStep kChasePuzzled = {"ｶﾞﾙﾈｵ「…なんだ、今のヤギは？」", nullptr};
inline constexpr SpeechStep kChaseShout = {"依頼人「待てーっ！そのヤギィ！」", nullptr};
inline constexpr SpeechStep kChaseSoClose = {"依頼人「くそっ…もう少しだったのに」", nullptr};
inline constexpr SpeechStep kChaseBewildered = {"ｶﾞﾙﾈｵ「壁に…穴が開いてる…？」", nullptr};
// The parcel delivery.
inline constexpr SpeechStep kParcelVoice = {"？？？「ごめんくださーい", "　お届け物でーす」"};
inline constexpr SpeechStep kParcelPuzzled = {"ｶﾞﾙﾈｵ「届け物？オレに？」", nullptr};
inline constexpr SpeechStep kParcelWho = {"ｶﾞﾙﾈｵ「誰だ？」", nullptr};
inline constexpr SpeechStep kParcelNames = {"？？？「屋敷からの小包です", "　大きな木箱がひとつ」"};
inline constexpr SpeechStep kParcelReceipt = {"？？？「受け取りにサインか", "　ハンコをお願いします」"};
// The hired killer: the ghost's monologue.
inline constexpr SpeechStep kKillerGhost[] = {
    {"亡霊「標的は留守にしている", "　しばらく戻らないようだ」"},
    {"亡霊「オレは雇われただけだ", "　あの屋敷の秘密も知らされずにな」"},
    {"亡霊「屋敷の近くでは何十人も", "　妙な死に方をしている」"},
    {"亡霊「偶然にしては", "　できすぎている」"},
    {"亡霊「標的の姿を", "　この目で確かめてくる」"},
    {"亡霊「もしウソをついていたら", "　依頼人もただではすまない」"},
    {"亡霊「…じゃあな」", nullptr},
};
// The hero reads the salon's sign.
inline constexpr SpeechStep kKillerSign[] = {
    {"ｶﾞﾙﾈｵ「ん？なんだこの看板は", nullptr},
    {"『あなたの顔、変えます", "　美容室ｼｬﾄﾞｰ』"},
    {"ｶﾞﾙﾈｵ「顔を変えれば…", "　もう追われずにすむかもな」"},
    {"ｶﾞﾙﾈｵ「よし…行ってみるか」", nullptr},
};
// Inside the salon.
inline constexpr SpeechStep kSalonCustomers[] = {
    {"客「まあ！これがワタシ！？", "　信じられない！」"},
    {"客「10歳は若返ったわ！", "　最高よ！」"},
    {"客「また来るわね！", "　ありがとう！」"},
};
inline constexpr SpeechStep kSalonInvite[] = {
    {"美容師「いらっしゃいませ", "　どうぞ中へ」"},
    {"美容師「こちらのイスに", "　おかけください」"},
};
inline constexpr SpeechStep kSalonTalk[] = {
    {"美容師「当店の美容師", "　ミラと申します」"},
    {"美容師「お名前を", "　お聞かせください」"},
    {"ｶﾞﾙﾈｵ「…ｶﾞﾙﾈｵだ」", nullptr},
    {"美容師「ご住所は？」", nullptr},
    {"ｶﾞﾙﾈｵ「…ホテルだ」", nullptr},
    {"美容師「まあ、ホテル暮らし", "　素敵ですね」"},
    {"美容師「では、お顔を", "　拝見しますね」"},
    {"ｶﾞﾙﾈｵ「…ああ」", nullptr},
    {"美容師「少し失礼します", "　じっとしていてくださいね」"},
    {"ｶﾞﾙﾈｵ「…」", nullptr},
};
inline constexpr SpeechStep kSalonAfterLight[] = {
    {"美容師「なるほど…", "　骨格がよくわかりました」"},
    {"美容師「あなたに似合う顔を", "　コンピューターで探します」"},
    {"ｶﾞﾙﾈｵ「頼む」", nullptr},
};
inline constexpr SpeechStep kSalonSorry = {"美容師「あら、ごめんなさい", "　このコンピューター古くて…」"};
inline constexpr SpeechStep kSalonBegin = {"美容師「この顔がお似合いですわ", "　では、始めますね」"};
inline constexpr SpeechStep kSalonEyes = {"美容師「目を閉じていてください」", nullptr};
inline constexpr SpeechStep kSalonDone[] = {
    {"美容師「はい、できあがり", "　部下に好かれるお顔ですわ」"},
    {"美容師「これであなたも", "　立派な親分ですね」"},
};

static_assert(StepsFit(kHotelBossPages) && StepsFit(kLabyrinthBossPages) && StepsFit(kSummonerBossPages) &&
              StepsFit(kSilentBossPages) && StepsFit(kBlameThoughts) && StepsFit(kRewrittenPages) &&
              StepsFit(kFinalThoughts) && StepsFit(kRpsBoast) && StepsFit(kRpsHeroCheer));
static_assert(StepsFit({kHotelBossCry, kSummonerBossCry, kCryingBossCry, kCollectorBossCry, kBlownGroan, kBlameLast,
                        kRpsDraw, kRpsDrained}));
static_assert(Fits(kElectricField) && Fits(kBlameReport) && Fits(kDoorCall) && Fits(kDoorWritesNoSpecial) &&
              Fits(kDoorWritesNoAttack) && Fits(kFinalNarration) && Fits(kRpsShout) && Fits(kRpsDrawYell) &&
              Fits(kRpsMonsterWinsCry) && Fits(kRpsWeakened) && Fits(kRpsSpiritDown) && Fits(kRpsHeroWinsCry) &&
              Fits(kRpsReturned) && Fits(kSilence) && Fits(kRubCry));
// The damage line with its largest number, and the level-up line after the
// longest monster name the rival may have (18 bytes).
static_assert(scenelines::Length(kElectricDamageFormat) - 2 + 3 <= scenelines::kLineBytes);
static_assert(scenelines::Length(kRpsLevelUp) + 18 <= scenelines::kLineBytes);
static_assert(StepsFit(kAwakeningEnd) && StepsFit(kWorldArrival) && StepsFit(kReturnPairs) &&
              StepsFit(kHotelAgainPairs) && StepsFit(kMansionGhost) && StepsFit(kOpeningSurprise) &&
              StepsFit(kOpeningNoNeed) && StepsFit(kOpeningNarration) && StepsFit(kKillerGhost) &&
              StepsFit(kKillerSign) && StepsFit(kSalonCustomers) && StepsFit(kSalonInvite) &&
              StepsFit(kSalonTalk) && StepsFit(kSalonAfterLight) && StepsFit(kSalonDone));
static_assert(StepsFit({kAwakeningStart, kAwakeningWhere, kWorldArrivalStart, kUsualPlace, kReturnSurprise,
                        kReturnStairs, kReturnSecret, kHotelAgainStart, kHotelAgain, kFallBackWhy, kMansionStart,
                        kOpeningFormer, kOpeningGo, kOpeningUnmoved, kOpeningBattleCry, kOpeningWon, kOpeningRising,
                        kOpeningFindIt, kChasePuzzled, kChaseShout, kChaseSoClose, kChaseBewildered, kParcelVoice,
                        kParcelPuzzled, kParcelWho, kParcelNames, kParcelReceipt, kSalonSorry, kSalonBegin,
                        kSalonEyes}));

}  // namespace storylines
