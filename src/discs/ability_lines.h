// Lines of this game's own for the ability, special and charge DISCs: their
// cries, the lines that say what a power did, the whispers, and the six comic
// titles the comic-reading DISC names. Every line fits a message line (39
// bytes), checked when the program is built (disc::Line).
#pragma once

#include "discs/disc_contract.h"

namespace abilitylines {

using disc::Line;

struct Page {
  Line first;
  Line second;
};

// 300: the hero eats the dish stored in the DISC.
inline constexpr Line kAteDiscFood = "DISCにしまってあった料理を食べた。";
// 302: despair, then the resolve to take the monsters along.
inline constexpr Page kDespair = {"もう助からない…ここまでか…", "こうなったら全員道連れだァ！"};
// 304: the plankton charge DISC after the rain.
inline constexpr Line kPlanktonGrew = "プランクトンのDISCが元気になった！";
// 306: the cry and the air currents.
inline constexpr Line kAirflowCry = "空気の流れを読みとるッ！";
inline constexpr Line kAirflowRead = "風の流れが手に取るようにわかる…";
// 308: the doll laughs.
inline constexpr Line kDollLaugh = "「ケケケ…いっしょに遊ぼうよォ」";
// 309: the machine figure hidden in the ground.
inline constexpr Line kMachineHidden = "機械の像を地面の下に潜ませた。";
// 311: eight whispers in three groups.
inline constexpr Line kWhispers[8] = {
    "「…おい…聞こえるか…」",        "「おまえの後ろに…いるぞ…」",   "「…振り向くなよ…」",
    "「疲れただろう…休めよ…」",      "「もう何も考えなくていい…」",   "「…眠れ…眠ってしまえ…」",
    "「…なあ…いいだろう？…」",       "「…少しだけ…もらっていくぞ…」",
};
constexpr int kWhisperGroups[3] = {3, 3, 2};
// 312: what the plane's bullets do.
inline constexpr Line kPlaneBullets = "戦闘機の機銃が火を噴いた！";
// 315: the cry and the danger sensed.
inline constexpr Line kForesightCry = "第六感を研ぎ澄ますッ！";
inline constexpr Line kForesightDanger = "迫ってくる危険が肌で感じられる…";
// 316: the closing shout.
inline constexpr Line kBerserkShout = "さあ、思う存分暴れまわれッ！";

// 393: the reader, then the comic he reads (six titles).
inline constexpr Line kComicReader = "ｶﾞﾙﾈｵは";
inline constexpr Line kComicTitles[6] = {
    "「迷宮ボーイ大作戦」を読んだ。", "「ゆけゆけ!給食当番」を読んだ。", "「鋼鉄のパン屋さん」を読んだ。",
    "「月夜の番長列伝」を読んだ。",   "「宇宙くらげ物語」を読んだ。",   "「やぶれかぶれ探偵団」を読んだ。",
};
// 394: the cry and the bomb that never misses.
inline constexpr Page kHomingBombCry = {"追尾爆弾、出撃せよ！", "狙った相手は地の果てまで追いかける…"};
// 395: the cry and the marking.
inline constexpr Page kTimeLoopCry = {"時よ、巻き戻れ！", "爆弾の時計はもう動き出している…"};
inline constexpr Line kTimeLoopMarked = "周りの敵にはもう爆弾を仕込んである…";
// 397: the arcs.
inline constexpr Line kSpectrumArcs = "有害な光の弧があちこちに現れた！";
// 398: the cry and the time that stops; the short variant.
inline constexpr Page kTimeStopCry = {"時間よ、凍りつけッ！", "世界の時計が止まった…"};
inline constexpr Line kTimeStopShort = "凍りつけ、時間ッ！";
// 399: the cry.
inline constexpr Line kCancelDeathCry = "終わらない死よ、ここで終われ！";
// 400 and 407: the barrier set.
inline constexpr Line kBarrierSet = "足元にバリアを仕掛けた。";
// 402: the cry.
inline constexpr Line kGunCry = "弾道は思いのままだッ！";
// 409: the tiny figure hidden.
inline constexpr Line kTinyHidden = "小さな人形を地面に潜ませた。";
// 411: no cell to jump to within reach.
inline constexpr Line kNoTeleportCell = "近くに移れる場所がない。";
// 412: the cry; monster kind 187 refuses to be read.
inline constexpr Line kBookCry = "おまえの心を本にして読んでやる！";
inline constexpr Page kBookRefused = {"ジャンケン小僧「ボクの心はのぞかせない", "　よ！　ズルはなしだぜ！」"};
// 413: the cry; nobody blind to aim at.
inline constexpr Line kSnipeCry = "目の見えない獲物を狙い撃つ！";
inline constexpr Line kSnipeNoTarget = "まずは狙いのつけ方を覚えないとな…";
// 415: the cry and the claws that become fangs.
inline constexpr Line kFangsCry = "ガルルル…ッ！";
inline constexpr Page kFangsRenamed = {"爪と呼ぶのはもうやめだ…", "今日からこいつは「牙」だ！"};
// 416: the cry and the shout of the hero shooting himself.
inline constexpr Line kNailShotCry = "釘の弾丸に身を隠すッ！";
inline constexpr Line kNailShotShout = "オレ自身を撃ち出せェ！";

}  // namespace abilitylines
