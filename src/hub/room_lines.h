// Lines of this game's own for the hotel room's objects and the requests and
// offers that move the story on: the storage room's help, the quest giver's
// request and reward, the replay guide's escape and tea, the endless
// dungeon's keeper and the jailer's voice. Every line fits a message line
// (39 bytes), checked below.
#pragma once

#include "hub/speech.h"

namespace roomlines {

using scenelines::Fits;

// The storage room's help: the title, then five pages (keeping items here,
// the table as the way out, the zipper for unwanted items, the "足元"
// command on the zipper, the turtle is fine).
inline constexpr char kStorageHelpTitle[] = "【亀の倉庫　使い方】";
inline constexpr SpeechStep kStorageHelp[] = {
    {"この部屋にはアイテムを", "置いておくことができます。"},
    {"部屋から出るときは", "テーブルの上に乗ってください。"},
    {"いらないアイテムは左にある", "チャックに投げ込めます。"},
    {"チャックの上で「足元」を選ぶと", "持ち物をすべて捨ててしまいます。"},
    {"亀は平気です。むしろ", "栄養にしているかもしれません。"},
};

// The quest giver's thanks when the request is accepted (two pages).
inline constexpr SpeechStep kFetchThanks[] = {
    {"「おお！引き受けてくれるか！」", ""},
    {"「恩に着るぞ、待っておるからな」", ""},
};
// His insisting after a refusal (five pages, the last asks once more).
inline constexpr SpeechStep kFetchInsist[] = {
    {"「そう言わずに頼むよォ～」", ""},
    {"「ワシはもう年でな…", "　あの穴にはもぐれんのじゃ」"},
    {"「あのDISCさえあれば", "　一世一代の傑作が描けるんじゃ」"},
    {"「礼ならちゃんとするぞい？", "　な？な？」"},
    {"「どうじゃ、ワシの代わりに", "　取ってきてはくれんかのう？」"},
};

// The reward scene: the quest giver knows the DISC and draws (pages before
// the strokes), the finished comic, the title proposed by the one who walks
// in, the narration with its card, and the short scene after it.
inline constexpr SpeechStep kRewardRecognise[] = {
    {"「こ、これは…！", "　まさしく探していたDISCじゃ！」"},
    {"「礼にお主を主人公にして", "　マンガを描いてやろう！」"},
    {"「さっそく取りかかるぞい！」", ""},
};
inline constexpr SpeechStep kRewardFinished[] = {
    {"「できたぞ！", "　ワシの生涯最高の一作じゃ！」"},
};
inline constexpr SpeechStep kRewardTitle[] = {
    {"「ちょっと待った！", "　題名がまだ決まってないぜ」"},
    {"「主人公の名前をそのまま", "　題名にすればいいんじゃない？」"},
    {"「ふむ、それでいこう！」", ""},
};
inline constexpr char kRewardNarration1[] = "こうしてｶﾞﾙﾈｵの冒険は";
inline constexpr char kRewardNarration2[] = "一冊のマンガになったのだった。";
inline constexpr char kRewardEndCard[] = "完";
inline constexpr SpeechStep kRewardAfter[] = {
    {"「ねえ、あのマンガ", "　本当に売れると思う？」"},
    {"「さあな。だが続きは", "　もう描き始めてるらしいぜ」"},
};
inline constexpr char kRewardUnfinishedCard[] = "【未】完";

// The replay guide's call as time is wound back.
inline constexpr char kReplayCall[] = "「時間を地上まで巻き戻すぞ！」";
// The tea: the offer (fixed), the second offer, the gasp and rescue, the cry.
inline constexpr char kTeaOffer[] = "「ところで…茶でも飲むか？」";
inline constexpr char kTeaAgain[] = "「ぬるい茶では不満か？」";
inline constexpr char kTeaGasp[] = "「ぐふっ…！？」";
inline constexpr char kTeaRescue1[] = "ｶﾞﾙﾈｵは能力で毒を消して";
inline constexpr char kTeaRescue2[] = "なんとか命拾いした！";
inline constexpr char kTeaCry[] = "「ぐぎゃああああっ！」";
inline constexpr char kTeaDamage[] = "ｶﾞﾙﾈｵは酷いダメージを受けた！";

// The endless dungeon's keeper: the offer once it is open, the explanation
// before (four pages), recognising the DISC (two pages), the report, two
// more pages, the warning (two pages) and the hint while it is searched.
inline constexpr SpeechStep kEndlessOffer[] = {
    {"「一巡後の世界に", "　挑んでみるかい？」"},
};
inline constexpr SpeechStep kEndlessExplain[] = {
    {"「この部屋のどこかに", "　一巡後の世界への道があるんだ」"},
    {"「でも道を開くには", "　ある特別なDISCが要るらしい」"},
    {"「僕の相棒がそのDISCのことを", "　調べているところさ」"},
    {"「もし見つけたら", "　相棒に見せてやってくれ」"},
};
inline constexpr SpeechStep kEndlessRecognise[] = {
    {"「そのDISC…！", "　探していたのはまさにそれだ！」"},
    {"「ちょっと借りるよ…", "　よし、道が開いたぞ！」"},
};
inline constexpr char kEndlessOpened[] = "一巡後の世界に入れるようになった！";
inline constexpr SpeechStep kEndlessAfterOpen[] = {
    {"「地球儀が回り出しただろう？", "　あれが入り口の印さ」"},
    {"「相棒に話しかければ", "　いつでも連れていってくれる」"},
};
inline constexpr SpeechStep kEndlessWarning[] = {
    {"「言っておくけど、あの世界は", "　どこまで行っても終わらない」"},
    {"「入るなら、死ぬ覚悟を", "　決めてからにしてくれよ」"},
};
inline constexpr SpeechStep kEndlessHint[] = {
    {"「今、相棒と一緒に", "　一巡後の世界への道を探してるんだ」"},
};

// The jailer's voice: the voice out of nowhere, its three pages, the
// question (fixed) and the three pages of the refusal.
inline constexpr char kJailerVoice[] = "どこからともなく声が聞こえる…";
inline constexpr SpeechStep kJailerOffer[] = {
    {"「私の仕事は能力者どもを", "　ここに閉じ込めておくことだ」"},
    {"「この先へ進むというなら", "　貴様を始末せねばならん」"},
    {"「だが大人しく戻るなら", "　DISCを3枚だけ持たせてやろう」"},
};
inline constexpr char kJailerAsk1[] = "1Fに戻りますか？";
inline constexpr char kJailerAsk2[] = "※お金、経験値は0になります";
inline constexpr SpeechStep kJailerRefusal[] = {
    {"「私の仕事は能力者どもを", "　ここに閉じ込めておくことだ」"},
    {"「…そうか、嬉しいぞ」", ""},
    {"「これで心おきなく", "　貴様を撃ち抜けるのだからな」"},
};

static_assert(Fits(kStorageHelpTitle) && StepsFit(kStorageHelp) && StepsFit(kFetchThanks) && StepsFit(kFetchInsist));
static_assert(StepsFit(kRewardRecognise) && StepsFit(kRewardFinished) && StepsFit(kRewardTitle) &&
              StepsFit(kRewardAfter));
static_assert(Fits(kRewardNarration1) && Fits(kRewardNarration2) && Fits(kRewardEndCard) &&
              Fits(kRewardUnfinishedCard));
static_assert(Fits(kReplayCall) && Fits(kTeaOffer) && Fits(kTeaAgain) && Fits(kTeaGasp) && Fits(kTeaRescue1) &&
              Fits(kTeaRescue2) && Fits(kTeaCry) && Fits(kTeaDamage));
static_assert(StepsFit(kEndlessOffer) && StepsFit(kEndlessExplain) && StepsFit(kEndlessRecognise) &&
              Fits(kEndlessOpened) && StepsFit(kEndlessAfterOpen) && StepsFit(kEndlessWarning) &&
              StepsFit(kEndlessHint));
static_assert(Fits(kJailerVoice) && StepsFit(kJailerOffer) && Fits(kJailerAsk1) && Fits(kJailerAsk2) &&
              StepsFit(kJailerRefusal));

}  // namespace roomlines
