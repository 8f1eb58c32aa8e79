// The steps every DISC activation handler is written in. A handler tests
// what can fail first and refuses (one line, 5 frames, nothing paid, the turn
// left open); then it pays, takes the star value for its pictures, shows the
// boost page when it has a stronger variant, posts its pages
// (PostMessageReplace and PostMessageAppend of frame/frame.h), plays its
// animations through the overlay protocol (PlayOverlaySteps and OverlayScope
// of stage/overlay_protocol.h) and closes: its closing frames, the vanish
// message when the use cost used the DISC up, the end of the turn (UseTurn
// of items/floor_moves.h).
//
// A screen-wide flash in one colour is the tint of image slot 19, filled
// with that colour first (FillWorkScreen): gRenderState.screenTintOn 1 pulsing, 2
// flashing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace disc {

// A line of a handler's own wording, kept in a table: at most 39 bytes of
// Shift-JIS, checked when the program is built.
class Line {
 public:
  template <size_t N>
  consteval Line(const char (&text)[N]) : text_(text) {
    static_assert(N <= 40, "a message line holds at most 39 bytes");
  }
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

// One use of the handler's own kind (ConsumeDiscUse).
void Pay(int32_t id);
// The DISC figure sheet from the star value: 1 for star 1; 11 for 0, 2 and
// 3; any other value leaves gRenderState.starEffect as it is.
void TakeStar(int32_t star);
// With gDiscState.activationBoost set: the page "発動能力がパワーアップしている！" and a
// wait for the confirm key. Returns whether the stronger variant runs.
bool ShowBoostPage();
// A refusal: the line posted, 5 frames; nothing paid, no turn taken.
void Refuse(const char* line);
inline void Refuse(Line line) { Refuse(line.c_str()); }
// The end of a handler: `frames` frames, the vanish message when the use
// cost used the DISC up (gDiscState.discVanished cleared), the turn ended.
void Close(int frames = 10);
// The vanish message when due, and the turn ended (handlers whose own
// frames stand in for the closing pause).
inline void CloseWithoutPause() { Close(0); }

}  // namespace disc
