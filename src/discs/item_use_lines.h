// Lines of this game's own that the memory DISCs speak when they are used:
// their former owners' sayings, cries and memories, the hero's answers, the
// owners named when a booby-trapped choosing DISC reveals itself, and the
// prophecies that name people and places. Every line fits a message line
// (39 bytes), checked when the program is built (disc::Line).
#pragma once

#include "discs/disc_contract.h"

namespace itemlines {

using disc::Line;

// Two lines of one page.
struct Page {
  Line first;
  Line second;
};

// The owners of the choosing DISCs 565, 567, 590 and 592 (the reveal says
// "<owner>のDISCだった！"; the blast then names "<owner>のDISC").
inline constexpr Line kChooserOwners[4] = {"ロザリオ神父", "目利きのモーリス", "壊し屋ボルグ", "呪術師カラス"};

// 560: being put down, by four different people.
inline constexpr Line kScoldings[4] = {
    "「宿題を忘れたのかい！」と母さんに…",
    "「廊下に立ってなさい！」と先生が…",
    "「使えねえヤツだな」と親方が…",
    "「情けないぞ」とじいちゃんが…",
};

// 562: the surprised cry, then the owner wondering whether he has grown.
inline constexpr Line kGrowthCry = "「うおっ！？　なんだこの感じは！？」";
inline constexpr Page kGrowthWonder = {"「オレ…ひょっとして", "　ひとまわり成長したのか…？」"};

// 564: the dog's nose at work (shown, not logged).
inline constexpr Line kSniffing = "クンクン…クンクンクン…";

// 566, 568, 572: four sayings each of the old man, the sniper and the
// gunman.
inline constexpr Page kOldManSayings[4] = {
    {"「当たらなければ", "　どうということはないのじゃ」"},
    {"「風を読め…", "　敵の刃は風より遅いぞい」"},
    {"「逃げるが勝ちという", "　言葉もあるのじゃよ」"},
    {"「年寄りの知恵を", "　なめるでないぞ」"},
};
inline constexpr Page kSniperSayings[4] = {
    {"「一発で十分だ…", "　二発目はいらない」"},
    {"「呼吸を止めろ…", "　引き金は静かに引くものだ」"},
    {"「遠くの敵ほど", "　よく見えるものさ」"},
    {"「弾は嘘をつかない」", "「狙った所に飛ぶだけだ」"},
};
inline constexpr Page kGunmanSayings[4] = {
    {"「クールにいこうぜ…", "　あわてる奴から死んでいく」"},
    {"「俺の早撃ちに", "　ついてこれるかな？」"},
    {"「狙いはいつでも", "　ど真ん中だぜ」"},
    {"「帽子を押さえて", "　一発で決める、それが俺流さ」"},
};

// 569: five memories of meeting or losing someone, and the hero's answer to
// each.
inline constexpr Line kSadMemories[5] = {
    "「リサ…君と見た海を忘れない…」",
    "「師匠…最後の教え、胸に刻みます」",
    "「ポッコ…おまえは最高の相棒だった」",
    "「エマ…あの日の約束、まだ覚えてるよ」",
    "「兄さん…なぜオレをかばったんだ…」",
};
inline constexpr Page kSadAnswers[5] = {
    {"「その想い…オレが受け継ぐぜ」", "「だから先へ進ませてもらう！」"},
    {"「その教え…ムダにはしない」", "「オレの力に変えてみせる！」"},
    {"「相棒のぶんまで", "　オレが戦ってやるよ」"},
    {"「約束は守るもんだ…", "　オレが果たしてやる！」"},
    {"「その悲しみ…", "　オレが力にしてやる！」"},
};

// 570: four shouts of the breathing technique; 594: three of the sun's.
inline constexpr Line kBreathShouts[4] = {
    "「コォォォォ…波紋の呼吸！」",
    "「胸の奥が…熱くなってきた！」",
    "「呼吸を整えろ…コォォォ…」",
    "「この熱さ…止められねえ！」",
};
inline constexpr Line kSunShouts[3] = {
    "「太陽の力よ…この拳に宿れ！」",
    "「光よ…この拳に集まれ！」",
    "「輝け…太陽の呼吸！」",
};

// 583: the retreat, why it is no defeat, and the hero's vow.
inline constexpr Line kRetreatLine = "「ここは…退くしかないようだな」";
inline constexpr Page kRetreatNoDefeat = {"「逃げるんじゃあない…", "　次に勝つための撤退だ！」"};
inline constexpr Line kRetreatVow = "必ず頂上まで登りつめてやる！";

// 584: five taunts that the bad memory brings back.
inline constexpr Page kTaunts[5] = {
    {"「おまえには無理だよ", "　あきらめな」"},
    {"「ヘナチョコパンチじゃ", "　ハエも落とせねえぜ」"},
    {"「また負けたのか？", "　ほんと弱いなァ」"},
    {"「才能がないんだよ", "　さっさと帰れ」"},
    {"「その程度で", "　勝てると思ったのか？」"},
};

// 585: two hunger cries.
inline constexpr Line kHungerCries[2] = {
    "「腹へったァ～…何か食わせてくれェ～」",
    "「ハラペコで死にそうだ…」",
};

// 586: grown up at level 1; the despair of the level lost.
inline constexpr Line kGrownUpCry = "「オレは…大人になったんだ！」";
inline constexpr Line kDespairCry = "「そんな…力が抜けていく…！」";

// 588: the hero shouts like someone loud; three exchanges and their
// replies (the first exchange names the last monster killed).
inline constexpr Line kShoutLine = "鬼軍曹ガッツのように大声で叫んだ！";
inline constexpr Line kShoutDied2 = "　おまえらのために死んだ」";
inline constexpr Page kShoutExchanges[3] = {
    {"", ""},  // the named one: see ShoutExchange
    {"「起きろォーッ！", "　朝だぞォーッ！！」"},
    {"「いつまで寝てるんだ！", "　この寝ぼすけどもがァ！」"},
};
inline constexpr Page kShoutReplies[3] = {
    {"「なっ、なんだってーッ！？」", "「許さねえぞ！」"},
    {"「うるせえなァ！」", "「目が覚めちまったじゃねえか！」"},
    {"「な、なんだなんだ！？」", "「誰だ大声出してんのは！」"},
};

// 589: two lines of resolve; 591: two lucky shouts.
inline constexpr Line kResolveLines[2] = {
    "「覚悟はできている…いくぞ！」",
    "「オレはもう迷わない！」",
};
inline constexpr Line kLuckyShouts[2] = {
    "「ツイてるツイてる！今日は無敵だぜ！」",
    "「ラッキー！なにもかもうまくいくぜ！」",
};

// 593: the sharper gaze, and the welcome (shown, not logged).
inline constexpr Line kGazeLines[2] = {
    "目つきが鋭くなっていく…",
    "心の奥から殺意がわいてくる…",
};
inline constexpr Line kGazeWelcome = "「ようこそ…漆黒の世界へ」";

// The prophecy of being beaten by someone; the memories lost on floor 19 of
// dungeon 5; the place of its last floors.
inline constexpr Line kProphecyBeaten = "「鉄拳のバルドにボコボコにされて";
inline constexpr Line kProphecyMemories = "「記憶をマダム・ミラに奪われて";
inline constexpr Line kProphecyPlace = "「監獄の最上階で力つきて";

// ---- The foods and frogs.

// 634 eaten while hungrier: the boast, the refusal of pudding, the delight.
inline constexpr Page kPuddingRemarks[3] = {
    {"「オレは甘いもんなんかに", "　頼らなくても平気なんだよ」"},
    {"「プリンなんて子供の食い物だ…", "　いらねえって言ってるだろ！」"},
    {"「…うまい！　なんだこのプリン！", "　腹の底から力がわいてくる！」"},
};

// 655 with the frogs' resonance: the remark on the power-up.
inline constexpr Page kCrayfishPowerUp = {"「ザリガニのパワーが", "　体じゅうに満ちていくぜ！」"};

// ---- The special items.

// 716 in dungeon 4: the theft report asked about, then called a prank.
inline constexpr Page kPrankQuestion = {"「もしもし、警察ですか？", "　さっき泥棒の通報をしたのはあなた？」"};
inline constexpr Page kPrankAnswer = {"「そんな通報、記録にないですよ", "　まったく、いたずら電話は困ります」"};

// 722: the fallen friend.
inline constexpr Line kFallenFriend = "「ルッツ…おまえのことは忘れない」";

// 724: the hero gives up being human.
inline constexpr Line kHumanityCry = "「オレは人間をやめるぞ…ッ！」";

// 728: the ultimate life form names itself.
inline constexpr Line kUltimateProclamation = "「ｶﾞﾙﾈｵは究極の生命体となった！」";

// 731: the curse on the torn money.
inline constexpr Line kTornMoneyCurse = "「ちくしょう！　だまされたッ！」";

// 732 with the DISC of kind 415: the doubt, then the question.
inline constexpr Page kRectangleDoubt = {"「いや…待てよ…", "　ひょっとしたら…」"};
inline constexpr Page kRectangleQuestion = {"「これが…これこそが", "　本物の長方形だというのか！？」"};

// ---- The books and comics.

// 898: the comic held up, then the power that opens the heart's door.
inline constexpr Line kPictureHeldUp = "ｶﾞﾙﾈｵは漫画を目の前にかざした！";
inline constexpr Line kHeartDoorPower = "「ページをめくる力によって…";

// 900: the second line, granting that the racing driver is faster.
inline constexpr Line kRaceLine = "ジム・ハートの方がまだ速いぜ";

}  // namespace itemlines
