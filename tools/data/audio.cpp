/*
 * Builds short sound effects as complete WAV files in memory. The id first picks a family through
 * FamilyOf, then MakeSoundWav layers tones and hisses of that family into one Synth buffer of
 * doubles, and ToWav turns the finished buffer into 16-bit samples behind a RIFF header. Layers
 * are summed, so their start times may overlap freely. The Synth's noise state must be set before
 * the first Hiss, since every noise sample draws from it and advances it.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>

#include "image.h"

namespace standin {

namespace {

constexpr double kPi = 3.14159265358979;

enum class Family {
  kBlip, kConfirm, kBuzz, kFanfare, kStairs, kLevelUp, kPickUp, kCoin, kMiss, kHit, kHurt, kVoice, kMagic,
  kExplosion, kLaser, kSplash, kThud, kGlass, kChime,
};

// The ids listed here have a chosen family; the rest fall through to the table at the end. kSplash
// is reached only through that table.
Family FamilyOf(int id) {
  switch (id) {
    case 100: return Family::kBlip;
    case 212: return Family::kConfirm;
    case 163: return Family::kBuzz;
    case 175: return Family::kFanfare;
    case 101: case 135: return Family::kStairs;
    case 142: return Family::kLevelUp;
    case 108: case 133: return Family::kPickUp;
    case 207: return Family::kCoin;
    case 141: return Family::kMiss;
    case 102: case 103: case 112: case 113: case 114: case 120: case 121: case 122: case 123: case 124: case 125:
    case 127: case 128: case 147: case 155: case 222: case 223: case 224:
      return Family::kHit;
    case 105: case 164: return Family::kHurt;
    case 173: case 182: return Family::kVoice;
    case 168: case 216: case 169: case 194: case 126: case 151: case 156: return Family::kMagic;
    case 179: case 134: case 143: return Family::kExplosion;
    case 161: case 176: case 215: case 109: return Family::kLaser;
    case 111: case 118: return Family::kGlass;
    case 171: case 203: case 204: case 205: case 148: return Family::kChime;
    case 107: case 115: case 110: case 104: return Family::kThud;
    default: break;
  }
  // Other ids: a family by the id, so neighbouring ids sound different.
  static const Family kOthers[8] = {Family::kHit,  Family::kMagic, Family::kChime, Family::kThud,
                                    Family::kLaser, Family::kSplash, Family::kVoice, Family::kGlass};
  // Stepping by 5 modulo 8 visits different entries for consecutive ids, and id / 8 shifts the
  // pattern every eight ids. Id 106 gives 530 + 13 = 543, and 543 % 8 = 7, so kGlass. The id must
  // not be negative, or the index would be too.
  return kOthers[(id * 5 + id / 8) % 8];
}

// One sound under construction. The buffer s is as long as the latest end of any layer so far, and
// samples stay unclamped until ToWav.
struct Synth {
  std::vector<double> s;
  Noise noise;
  // Maps the low 16 bits to -1..1: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 = 1.
  double Rand() { return (NextNoise(noise) & 0xFFFF) / 32767.5 - 1.0; }
  // Only ever grows, and pads with silence, so a short layer added late cannot cut off a longer
  // one.
  void Ensure(size_t n) {
    if (s.size() < n) s.resize(n, 0.0);
  }
  // A tone from t0 for dur seconds, frequency sweeping f0 -> f1, with an
  // attack-decay envelope. wave 0 sine, 1 square, 2 triangle.
  void Tone(double t0, double dur, double f0, double f1, double amp, int wave, double vibrato = 0) {
    size_t a = static_cast<size_t>(t0 * kSoundRate), n = static_cast<size_t>(dur * kSoundRate);
    Ensure(a + n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / n;
      double f = f0 + (f1 - f0) * t;
      if (vibrato > 0) f *= 1.0 + vibrato * std::sin(2 * kPi * 7 * i / kSoundRate);
      // Phase is accumulated sample by sample rather than computed as f * time, so the wave stays
      // continuous while the sweep or vibrato changes f.
      phase += f / kSoundRate;
      double x = phase - std::floor(phase);
      // The square wave swings only to 0.7, while sine and triangle reach 1. The triangle runs
      // from 1 at x = 0 down to -1 at x = 0.5 and back.
      double v = wave == 0 ? std::sin(2 * kPi * x) : wave == 1 ? (x < 0.5 ? 0.7 : -0.7) : 4 * std::fabs(x - 0.5) - 1;
      // Full level is reached after 1/40 of the duration, then the level falls linearly to zero;
      // starting and ending near silence avoids clicks.
      double env = std::min(1.0, t * 40) * (1.0 - t);
      s[a + i] += amp * env * v;
    }
  }
  // Noise from t0 for dur seconds; smooth 0..1 makes it duller.
  void Hiss(double t0, double dur, double amp, double smooth, bool rising = false) {
    size_t a = static_cast<size_t>(t0 * kSoundRate), n = static_cast<size_t>(dur * kSoundRate);
    Ensure(a + n);
    double last = 0;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / n;
      // A one-pole low-pass: the larger smooth is, the more of the previous value stays and the
      // fewer high frequencies pass.
      last = last * smooth + Rand() * (1 - smooth);
      // With rising set, the level swells and fades as half a sine arch; otherwise it jumps up
      // within 1/60 of the duration and decays quadratically.
      double env = rising ? std::sin(kPi * t) : std::min(1.0, t * 60) * std::pow(1.0 - t, 2);
      // Smoothing also lowers the level, so the gain grows with it, up to threefold at smooth = 1.
      s[a + i] += amp * env * last * (1.0 + smooth * 2);
    }
  }
};

// WAV fields are little-endian, so both helpers emit the low byte first whatever the host's byte
// order.
std::vector<uint8_t> ToWav(const std::vector<double>& samples) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
  // the data chunk's header, 36 in all, plus the samples. A 0.05 s tone has 1102 samples, so 2204
  // data bytes and a size of 2240.
  u32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSoundRate);
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three must agree
  // with 16-bit mono.
  u32(kSoundRate * 2);
  u16(2);
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (double v : samples) {
    // Summed layers can pass 1, so they are clamped before scaling; the peak of 30000 keeps well
    // inside the int16_t range.
    int x = static_cast<int>(std::lround(std::clamp(v, -1.0, 1.0) * 30000));
    u16(static_cast<uint16_t>(static_cast<int16_t>(x)));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> MakeSoundWav(int id) {
  Synth sy;
  sy.noise.state = HashInts(static_cast<uint32_t>(id), 4711);
  // 37 shares no factor with 140, so 140 consecutive ids get 140 different factors, from 0.8 to
  // about 1.59. Id 100 gives 3700 % 140 = 60, so k is about 1.143 and its blip sounds at about
  // 1371 Hz. Families with fixed notes ignore k.
  double k = 0.8 + ((id * 37) % 140) / 175.0;  // each id its own pitch within the family
  switch (FamilyOf(id)) {
    case Family::kBlip: sy.Tone(0, 0.05, 1200 * k, 1200 * k, 0.35, 1); break;
    case Family::kConfirm:
      sy.Tone(0, 0.05, 880, 880, 0.35, 1);
      sy.Tone(0.05, 0.08, 1320, 1320, 0.35, 1);
      break;
    case Family::kBuzz: sy.Tone(0, 0.16, 160, 140, 0.45, 1); break;
    case Family::kFanfare: {
      const double notes[5] = {523, 659, 784, 1047, 1319};
      // Notes start 0.09 s apart but last 0.12 s, so each runs into the next; the final one is
      // held for 0.45 s.
      for (int i = 0; i < 5; ++i) sy.Tone(0.09 * i, i == 4 ? 0.45 : 0.12, notes[i], notes[i], 0.3, 2);
      break;
    }
    case Family::kStairs:
      for (int i = 0; i < 5; ++i) sy.Tone(0.07 * i, 0.09, 700 * k - 100 * i, 660 * k - 100 * i, 0.3, 2);
      sy.Hiss(0, 0.35, 0.12, 0.9);
      break;
    case Family::kLevelUp: {
      const double notes[7] = {392, 494, 587, 784, 988, 1175, 1568};
      for (int i = 0; i < 7; ++i) sy.Tone(0.06 * i, 0.14, notes[i], notes[i], 0.28, 1);
      // Holds the top note as a soft sine with vibrato, entering while the last square note is
      // still fading.
      sy.Tone(0.42, 0.3, 1568, 1568, 0.2, 0, 0.02);
      break;
    }
    case Family::kPickUp:
      sy.Tone(0, 0.05, 660 * k, 660 * k, 0.3, 1);
      sy.Tone(0.05, 0.07, 990 * k, 990 * k, 0.3, 1);
      break;
    case Family::kCoin:
      sy.Tone(0, 0.06, 1320, 1320, 0.3, 1);
      sy.Tone(0.06, 0.2, 1760, 1760, 0.3, 1);
      break;
    case Family::kMiss: sy.Hiss(0, 0.22, 0.5, 0.75, true); break;
    case Family::kHit:
      // The id also varies the length, 0.06 to 0.09 s, and the dullness, 0.3 to 0.5. Id 102 gets
      // 0.08 s and 0.3.
      sy.Hiss(0, 0.06 + 0.01 * (id % 4), 0.7, 0.3 + 0.1 * (id % 3));
      sy.Tone(0, 0.12, 180 * k, 60 * k, 0.5, 0);
      break;
    case Family::kHurt: sy.Tone(0, 0.2, 420 * k, 140 * k, 0.4, 1); break;
    case Family::kVoice:
      // The three syllables use the offsets 0, 60 and 120 Hz once each, in an order set by the id:
      // 173 gives 120, 0, 60.
      for (int i = 0; i < 3; ++i) sy.Tone(0.07 * i, 0.05, 300 * k + 60 * ((id + i) % 3), 320 * k, 0.3, 2);
      break;
    case Family::kMagic:
      sy.Tone(0, 0.4, 400 * k, 1400 * k, 0.22, 0, 0.03);
      sy.Tone(0.05, 0.35, 600 * k, 1800 * k, 0.15, 2, 0.02);
      break;
    case Family::kExplosion:
      sy.Hiss(0, 0.5, 0.9, 0.93);
      sy.Tone(0, 0.3, 90, 40, 0.5, 0);
      break;
    case Family::kLaser: sy.Tone(0, 0.25, 1600 * k, 300 * k, 0.3, 1); break;
    case Family::kSplash: sy.Hiss(0, 0.3, 0.5, 0.6); sy.Tone(0, 0.1, 500 * k, 900 * k, 0.15, 0); break;
    case Family::kThud: sy.Tone(0, 0.15, 120 * k, 70 * k, 0.6, 0); sy.Hiss(0, 0.05, 0.3, 0.8); break;
    case Family::kGlass:
      for (int i = 0; i < 4; ++i) sy.Tone(0.03 * i, 0.12, 2400 * k + 300 * i, 2300 * k + 300 * i, 0.15, 0);
      sy.Hiss(0, 0.08, 0.3, 0.1);
      break;
    case Family::kChime:
      sy.Tone(0, 0.25, 880 * k, 880 * k, 0.25, 0);
      sy.Tone(0.08, 0.25, 1320 * k, 1320 * k, 0.2, 0);
      break;
  }
  return ToWav(sy.s);
}

}  // namespace standin
