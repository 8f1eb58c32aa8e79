// Lines of this game's own for the characters' conversations: the informant,
// the barkeeper, the soul collector, the page reader, the butler, the
// courier, the bubble, the escape guide, the comic-hint character, the
// wandering boy, the prison warden, the gift character, the one-line
// characters, the quest giver with his chef, the parcel at the door and the
// ghost. Every line fits a message line (39 bytes), checked below.
#pragma once

#include "hub/speech.h"

namespace talklines {

using scenelines::Fits;

// Informant: the introduction, the survey of the next floor, then the names.
inline constexpr SpeechStep kInformant[] = {
    {"「へへっ、情報屋のネズミだよ」", nullptr},
    {"「次の階を調べておいたぜ…」", ""},
};

// Café barkeeper.
inline constexpr SpeechStep kBarkeeper[] = {
    {"「いらっしゃい、ゆっくりしていきな」", nullptr},
    {"「ご注文は何にする？」", ""},
};

// Soul collector's question over his menu.
inline constexpr char kSoulCollectorAsk[] = "「幹部どもをどうするかね？」";

// Page reader: the new page, his laughter.
inline constexpr char kPageReaderNewPage[] = "「おっ…新しいページが浮かんだぞ」";
inline constexpr char kPageReaderLaugh[] = "「ウヒャヒャヒャヒャッ！」";

// Butler: eight lines by a draw of 0..7, and the ninth when the cart stands
// at column 3, row 2.
inline constexpr const char* kButlerLines[8] = {
    "「お坊ちゃま、お茶の時間でございます」",
    "「お屋敷の掃除は行き届いております」",
    "「執事たるもの、いつも冷静沈着」",
    "「わたくし、腰痛持ちでございまして」",
    "「本日もよいお日柄でございますな」",
    "「坊ちゃまの靴は磨いておきました」",
    "「何なりとお申し付けくださいませ」",
    "「わたくしの髭、整っておりますかな？」",
};
inline constexpr char kButlerRide[] = "「あれに乗ってみとうございますな」";

// Storage courier's shout.
inline constexpr char kCourierShout[] = "「荷物のお届け、承りまーす！」";
// The floating bubble.
inline constexpr char kBubbleFloats[] = "泡がふわふわと浮かんでいる。";

// Escape guide: two lines, then two single lines ending in his offer.
inline constexpr SpeechStep kEscapeGuide[] = {
    {"「オレの能力で時間を戻せば", "　この迷宮から出られるぜ」"},
    {"「持ち物はそのまま残るぞ」", ""},
    {"「地上に戻るか？」", ""},
};

// Comic-hint character: two pairs for each hint 0..6.
inline constexpr SpeechStep kComicHints[7][2] = {
    {{"「ボクの好きなマンガはね", "　ネコが宇宙を旅するやつさ」"}, {"「何回読んでも泣けるんだ」", ""}},
    {{"「射撃の能力はマンガを読むと", "　強くなるんだってさ」"},
     {"「残り回数も増えるから", "　切れる前に読むといいよ」"}},
    {{"「装備DISCをマンガで鍛えると", "　まれに3倍強くなるらしいよ」"}, {"「運がよければだけどね」", ""}},
    {{"「【ヤバイもの】もマンガで", "　回数を増やせるんだって」"},
     {"「関係のある部のマンガが", "　必要らしいけどね」"}},
    {{"「ある射撃の能力はね", "　二つの部にまたがってるんだ」"},
     {"「だからどっちの部のマンガでも", "　強くできるんだよ」"}},
    {{"「マンガを読むと", "　呪いが解けるらしいよ」"}, {"「すぐに使うのがおすすめさ」", ""}},
    {{"「あの商人のカバンの中には", "　すごい物が入ってるって噂さ」"}, {"「本当かどうかは知らないけど」", ""}},
};

// Wandering boy.
inline constexpr char kWanderingBoy[] = "少年がぼんやりと宙を見つめている。";

// Prison warden: the short offer; the introduction and seventeen steps.
inline constexpr SpeechStep kWardenOffer[] = {
    {"「どうだね、わたしの監獄に", "　挑んでみる気になったかね？」"},
};
inline constexpr SpeechStep kWardenIntro[] = {
    {"「わたしはこの監獄の看守長だ」", "「以後お見知りおきを」"},
    {"「以前の監獄からは", "　何人もの囚人に逃げられてね」"},
    {"「わたしの面目は丸つぶれだ」", ""},
    {"「そこで新しい監獄を造った」", ""},
    {"「今度こそ誰にも", "　抜け出せはしないはずだ」"},
    {"「だが本当にそうか", "　確かめてみたくてね」"},
    {"「君にその監獄を", "　試してもらいたいのだよ」"},
    {"「ここからは助手に", "　説明させよう」"},
    {"『助手です。監獄には", "　三つの決まりがあります』"},
    {"『一つ、持ち物は", "　何も持ち込めません』"},
    {"『射撃を使う敵もいませんし", "射撃DISCも落ちていません』"},
    {"『ただし、オーラを纏っている", "敵だけは例外です』"},
    {"『決まりは以上です』", ""},
    {"「説明はこんなところだ」", ""},
    {"「中で力尽きても", "　ここへ戻されるだけだ」"},
    {"「脱獄できるものなら", "　してみたまえ」"},
    {"「遠慮はいらんよ」", ""},
    {"「さて、挑戦してみるかね？」", ""},
};

// Gift character: the greeting by name, the present, the hero, the silence,
// the giver, the hero, and the sound word of the scene's end.
inline constexpr SpeechStep kGiftOpening[] = {
    {"「あっ、ｶﾞﾙﾈｵさん！", "　ちょうどよかった！」"},
    {"「これ、ほんの気持ちです", "　受け取ってください」"},
};
inline constexpr char kGiftHero1[] = "「お…おう、ありがとな」";
inline constexpr char kGiftSilence[] = "・・・・・・・";
inline constexpr char kGiftGiver[] = "「じゃ、じゃあまた！」";
inline constexpr char kGiftHero2[] = "「…行っちまった」";
inline constexpr char kGiftSoundWord[] = "ズコーッ！";

// The one-line characters.
inline constexpr SpeechStep kSpiritPower[] = {
    {"「精神力は集中力だ", "　心を乱すと能力が鈍るぞ」"},
    {"「ゆっくり休めば戻るがな」", ""},
};
inline constexpr SpeechStep kTrueFailure[] = {
    {"「本当の失敗ってのはね", "　挑戦しないことなんだよ」"},
    {"「転んだっていいのさ」", ""},
    {"「また立ち上がればね」", ""},
};
inline constexpr SpeechStep kGreeting[] = {
    {"「やあ、今日もいい天気だね」", "「散歩日和だよ」"},
    {"「気をつけて行っておいで」", ""},
};
inline constexpr SpeechStep kLostProperty[] = {
    {"「落とし物をしちゃったんだ…", "　どこかで見なかった？」"},
};
inline constexpr SpeechStep kVictory[] = {
    {"「勝利の秘訣を教えようか？」", nullptr},
    {"「最後まで", "　あきらめないことさ」"},
};
inline constexpr SpeechStep kSnack[] = {
    {"「お菓子食べる？", "　おいしいよ、これ」"},
    {"「あ、もう全部食べちゃった」", ""},
    {"ｶﾞﾙﾈｵ「…………」", ""},
};

// Quest giver: the DISC he seeks, his comic (and the joke), the bag's former
// owner, the reminder and the request.
inline constexpr SpeechStep kGiverDisc[] = {
    {"「む！？そのDISCは…！", "　ワシに見せてくれんか？」"},
};
inline constexpr SpeechStep kGiverComic[] = {
    {"「おっ、それはワシのマンガ！", "　読んでくれとるのか！」"},
    {"「お主とは波長が", "　合いそうじゃのう」"},
};
inline constexpr SpeechStep kGiverJoke[] = {
    {"「…なーんてな、冗談じゃよ」", "「ホッホッホ」"},
};
inline constexpr SpeechStep kGiverBag[] = {
    {"「そのカバンは…", "　もしや、あやつの物では？」"},
    {"「懐かしいのう」", ""},
    {"「昔、一緒にマンガを", "　描いておった仲間のじゃ」"},
};
inline constexpr SpeechStep kGiverReminder[] = {
    {"「マンガが現実になるDISCじゃ」", nullptr},
    {"「ワシはあの穴に", "　もぐれんのでのう」"},
    {"「頼んだぞ、お主だけが", "　頼りなんじゃ」"},
};
inline constexpr SpeechStep kGiverRequest[] = {
    {"「ちょっと聞いてくれんか」", nullptr},
    {"「この迷宮のどこかに", "　あるDISCが眠っておるそうな」"},
    {"「描いたマンガを", "　現実にしてしまうDISCじゃ」"},
    {"「それさえあれば", "　ワシの傑作が本物になる！」"},
    {"「ところがこの間", "　妙なヤギを見かけてのう」"},
    {"「そいつがそのDISCを", "　くわえておったんじゃ」"},
    {"「追いかけたんじゃが", "　壁の穴に逃げられてしもうた」"},
    {"「ワシはもう年での", "　あの穴には入れんのじゃ」"},
    {"「お主、代わりに", "　取ってきてはくれんか？」"},
};

// The chef scene: 22 steps between the chef and the quest giver (the 15th
// to the 19th go on without a wait, the 22nd is said silently and leads
// into the flash), then two pairs.
inline constexpr SpeechStep kChefScene[] = {
    {"「先生！原稿はまだですか！」", "「締め切りは今日ですよ！」"},
    {"「げっ、料理長！", "　なぜここに！？」"},
    {"「編集さんに頼まれたんです」", ""},
    {"「先生を見張ってくれと」", ""},
    {"「料理人に頼むかね、普通…」", ""},
    {"「腹が減っては", "　原稿も書けないでしょう？」"},
    {"「特製弁当を作ってきました」", ""},
    {"「おお、それはありがたい！」", ""},
    {"「ただし、食べるのは", "　原稿が仕上がってからです」"},
    {"「そ、そんな殺生な…」", ""},
    {"「さあ、描いてください」", ""},
    {"「うむむ…", "　アイデアが降りてこん…」"},
    {"「弁当の匂いで", "　集中できんのじゃ！」"},
    {"「言い訳は聞きません！」", ""},
    {"「えーい、こうなったら！」", ""},
    {"「先生、何を！？」", ""},
    {"「弁当は", "　いただいた！」"},
    {"「待ちなさーい！」", ""},
    {"「ホッホッホ、", "　捕まえてみい！」"},
    {"「…先生、", "　いい加減にしてください」"},
    {"「料理長の本気、", "　見せてあげましょう」"},
    {"カッ！", ""},
};
inline constexpr SpeechStep kChefAfter[] = {
    {"「…すみませんでした」", ""},
    {"「わかればいいんです」", "「さあ、原稿をどうぞ」"},
};

// The parcel refused: five pairs, the hero gives in.
inline constexpr SpeechStep kParcelRefusal[] = {
    {"「えっ、受け取り拒否ですか？」", ""},
    {"「それでしたらこちらの欄に", "　ハンコかサインをお願いします」"},
    {"「いただけないと", "　帰れないんですよォ」"},
    {"「ずっとここで", "　待ってますからね」"},
    {"ｶﾞﾙﾈｵ「…わかったよ", "　今開けるから」"},
};
inline constexpr char kNobodyAtDoor[] = "ドアを開けたが、誰もいなかった。";
inline constexpr char kWhatWasThat[] = "ｶﾞﾙﾈｵ「…今のは何だったんだ？」";

// Ghost: the short invitation; the long talk of one line and fifteen steps.
inline constexpr SpeechStep kGhostInvite[] = {
    {"「幽霊の屋敷に", "　一緒に来てくれるかい？」"},
};
inline constexpr SpeechStep kGhostLong[] = {
    {"「いい部屋じゃないか」", nullptr},
    {"「ちょっと狭いけどね」", ""},
    {"「…ん？", "　君、ボクが見えるのかい？」"},
    {"「驚いたなァ」", ""},
    {"「ボクが見える人なんて", "　ほとんどいないのに」"},
    {"「自己紹介しよう", "　ボクは幽霊さ」"},
    {"「どうして死んだのかは", "　覚えてないんだけどね」"},
    {"「今はある人に頼まれて", "　屋敷を調べているんだ」"},
    {"「古い屋敷でね", "　妙なことばかり起こるんだよ」"},
    {"「夜な夜な", "　物音がしたり…」"},
    {"「人が消えたり…」", ""},
    {"「一人じゃ心細くてさ」", ""},
    {"「君みたいな人が", "　いてくれると心強いんだ」"},
    {"「どうだい？」", ""},
    {"「ボクと一緒に", "　幽霊の屋敷に来てくれないか？」"},
    {"「君なら大丈夫さ", "　…たぶんね」"},
};

static_assert(StepsFit(kInformant) && StepsFit(kBarkeeper) && Fits(kSoulCollectorAsk));
static_assert(Fits(kPageReaderNewPage) && Fits(kPageReaderLaugh) && scenelines::AllFit(kButlerLines) &&
              Fits(kButlerRide));
static_assert(Fits(kCourierShout) && Fits(kBubbleFloats) && StepsFit(kEscapeGuide) && Fits(kWanderingBoy));
static_assert(StepsFit(kComicHints[0]) && StepsFit(kComicHints[1]) && StepsFit(kComicHints[2]) &&
              StepsFit(kComicHints[3]) && StepsFit(kComicHints[4]) && StepsFit(kComicHints[5]) &&
              StepsFit(kComicHints[6]));
static_assert(StepsFit(kWardenOffer) && StepsFit(kWardenIntro) && std::size(kWardenIntro) == 18);
static_assert(StepsFit(kGiftOpening) && Fits(kGiftHero1) && Fits(kGiftSilence) && Fits(kGiftGiver) &&
              Fits(kGiftHero2) && Fits(kGiftSoundWord));
static_assert(StepsFit(kSpiritPower) && StepsFit(kTrueFailure) && StepsFit(kGreeting) && StepsFit(kLostProperty) &&
              StepsFit(kVictory) && StepsFit(kSnack));
static_assert(StepsFit(kGiverDisc) && StepsFit(kGiverComic) && StepsFit(kGiverJoke) && StepsFit(kGiverBag) &&
              StepsFit(kGiverReminder) && StepsFit(kGiverRequest) && std::size(kGiverRequest) == 9);
static_assert(StepsFit(kChefScene) && std::size(kChefScene) == 22 && StepsFit(kChefAfter));
static_assert(StepsFit(kParcelRefusal) && std::size(kParcelRefusal) == 5 && Fits(kNobodyAtDoor) &&
              Fits(kWhatWasThat));
static_assert(StepsFit(kGhostInvite) && StepsFit(kGhostLong) && std::size(kGhostLong) == 16);

}  // namespace talklines
