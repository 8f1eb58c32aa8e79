// Lines of this game's own for the terminal's three contacts: the
// procurement contact (orders), the hiring contact and the foundation's
// investigator. Every line fits a message line (39 bytes), checked below;
// lines pieced together with a name are checked with the room they leave.
#pragma once

#include "hub/speech.h"

namespace terminallines {

using scenelines::Fits;
using scenelines::kLineBytes;
using scenelines::Length;

// The procurement contact's first explanation: the list he sends, its
// small cost, and delivery to floor 1 of the dungeon (a speech and four
// pairs).
inline constexpr SpeechStep kOrderIntro[] = {
    {"「毎度どうも、調達係です」", ""},
    {"「私が手に入れられる品物の", "　リストをこの端末に送ります」"},
    {"「少々お代はかかりますが", "　どれも確かな品ですよ」"},
    {"「品物はダンジョンの1Fに", "　届けておきます」"},
    {"「ただし次の冒険の前に", "　注文してくださいね」"},
};
inline constexpr char kOrderAsk[] = "「何を調達しましょうか？」";
inline constexpr char kOrderNone[] = "「今は用意できる品がありません」";
// "%sですね…" (the item's name) and the promise of delivery.
inline constexpr char kOrderDelivery[] = "ダンジョン2の1Fに届けておきます。";

// The hiring contact's first explanation (a speech and seven steps).
inline constexpr SpeechStep kHireIntro[] = {
    {"「こちら人材派遣の窓口です」", ""},
    {"「ダンジョンを一人で進むのは", "　とても危険なことです」"},
    {"「道中で仲間に出会えれば", "　ずっと楽になりますが…」"},
    {"「必ず出会えるという", "　保証はありません」"},
    {"「そこで私どもが", "　腕の立つ者を手配します」"},
    {"「前もって1Fに", "　待たせておきましょう」"},
    {"「お代は2000Gです」", ""},
    {"「ご用の際はいつでもどうぞ」", ""},
};
inline constexpr SpeechStep kHireWaiting[] = {
    {"「もう1Fで一人", "　お待ちしておりますよ」"},
};
inline constexpr SpeechStep kHireOffer[] = {
    {"「2000Gで1Fに仲間を", "　呼んでおきましょうか？」"},
};
inline constexpr SpeechStep kHireDone[] = {
    {"「では手の空いている者を", "　1Fに呼んでおきます」"},
};

// The investigator: his answer, what he offers (a pair) and his fee (a
// single line), said when no killer is known.
inline constexpr char kInvestigatorAnswer[] = "「はい、こちら財団の調査室です」";
inline constexpr SpeechStep kInvestigatorExplain[] = {
    {"「前回の冒険であなたを倒した", "　敵の能力をお調べできます」"},
    {"「調査費は10000Gです」", ""},
};

static_assert(StepsFit(kOrderIntro) && Fits(kOrderAsk) && Fits(kOrderNone) && Fits(kOrderDelivery));
static_assert(StepsFit(kHireIntro) && StepsFit(kHireWaiting) && StepsFit(kHireOffer) && StepsFit(kHireDone));
static_assert(Fits(kInvestigatorAnswer) && StepsFit(kInvestigatorExplain));

}  // namespace terminallines
