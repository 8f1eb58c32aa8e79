// The story scenes' own pictures: the beauty salon's room (drawn over the
// whole view in the hub's place), the glint of the opening's after-images,
// the cut-in of time stopping, the salon's signboard and the hero reading it,
// and the four pictures of the beautician's face-reading screen.
#include <cmath>

#include "art.h"
#include "overlay_cells.h"
#include "render/terrain.h"  // kSalonPictureX, kSalonPictureY
#include "text.h"

namespace standin {

namespace {

const Rgb kSalonPink = MakeRgb(236, 170, 190);
const Rgb kSalonRose = MakeRgb(200, 90, 130);
const Rgb kGold = MakeRgb(230, 190, 80);
const Rgb kScreenBack = MakeRgb(10, 30, 50);
const Rgb kScreenLine = MakeRgb(90, 240, 160);

// A mirror in a gold frame, w by h.
void Mirror(Image& img, int x, int y, int w, int h) {
  FillRect(img, x, y, w, h, kGold);
  for (int k = 0; k < h - 8; ++k)
    FillRect(img, x + 4, y + 4 + k, w - 8, 1, Mix(MakeRgb(200, 230, 245), MakeRgb(120, 160, 190), k / double(h)));
  DrawLine(img, x + 10, y + h - 14, x + w - 14, y + 10, MakeRgb(245, 250, 255), 2);
  FrameRect(img, x, y, w, h, MakeRgb(150, 110, 40));
}

// The salon seen from above, 340 by 340, the view's cells 40 pixels apart
// with the middle cell (160, 160) the customer's chair: the wall with its
// mirrors and the shop's name along the top, a chequered floor, the
// beautician's place behind the chair, her desk with the face-reading
// screen on the left, a waiting bench and shelves on the right, the door
// at the bottom.
void PaintSalonRoom(Image& img, int x0, int y0) {
  // The floor: black and white tiles of 20 pixels.
  for (int y = 0; y < 340; y += 20)
    for (int x = 0; x < 340; x += 20)
      FillRect(img, x0 + x, y0 + y, 20, 20, ((x + y) / 20) % 2 ? MakeRgb(240, 236, 228) : MakeRgb(60, 50, 70));
  // The wall: pink paper with stripes, a rose skirting.
  for (int x = 0; x < 340; ++x)
    FillRect(img, x0 + x, y0, 1, 110, (x / 10) % 2 ? kSalonPink : Mix(kSalonPink, kWhite, 0.35));
  FillRect(img, x0, y0 + 104, 340, 8, kSalonRose);
  // The shop's name on a board, and the two mirrors beside the middle.
  FillRect(img, x0 + 90, y0 + 44, 160, 30, MakeRgb(120, 40, 80));
  FrameRect(img, x0 + 90, y0 + 44, 160, 30, kGold, 2);
  DrawTextCentered(img, x0 + 90, y0 + 44, 160, 30, u8"ビューティーサロン", 14, MakeRgb(255, 235, 245), kNearBlack);
  Mirror(img, x0 + 20, y0 + 30, 56, 70);
  Mirror(img, x0 + 264, y0 + 30, 56, 70);
  // Lamps hanging over the chair.
  for (int k = 0; k < 3; ++k) {
    const int lx = x0 + 120 + 50 * k;
    DrawLine(img, lx, y0, lx, y0 + 20, MakeRgb(90, 70, 60), 1);
    FillEllipse(img, lx, y0 + 24, 9, 6, MakeRgb(255, 240, 170));
  }
  // A rug under the beautician's place and the chair.
  FillRect(img, x0 + 126, y0 + 116, 88, 124, MakeRgb(170, 60, 100));
  FrameRect(img, x0 + 126, y0 + 116, 88, 124, kGold, 2);
  // The chair on the middle cell: a red seat with its arms, a steel foot.
  FillEllipse(img, x0 + 180, y0 + 196, 16, 6, MakeRgb(150, 150, 160));
  FillRect(img, x0 + 166, y0 + 164, 28, 26, MakeRgb(190, 30, 50));
  FillRect(img, x0 + 162, y0 + 162, 36, 8, MakeRgb(140, 20, 40));
  FillRect(img, x0 + 160, y0 + 170, 6, 18, MakeRgb(120, 20, 35));
  FillRect(img, x0 + 194, y0 + 170, 6, 18, MakeRgb(120, 20, 35));
  // The desk with the face-reading screen on the left, its keyboard.
  FillRect(img, x0 + 14, y0 + 132, 92, 44, MakeRgb(150, 100, 60));
  FillRect(img, x0 + 14, y0 + 172, 92, 6, MakeRgb(110, 70, 40));
  FillRect(img, x0 + 30, y0 + 112, 56, 36, MakeRgb(70, 70, 80));
  FillRect(img, x0 + 34, y0 + 116, 48, 28, kScreenBack);
  FrameEllipse(img, x0 + 58, y0 + 130, 9, 11, kScreenLine);
  FillRect(img, x0 + 34, y0 + 152, 48, 10, MakeRgb(200, 200, 210));
  for (int k = 0; k < 5; ++k) FillRect(img, x0 + 37 + 9 * k, y0 + 155, 6, 4, MakeRgb(120, 120, 130));
  // The waiting bench and a shelf of bottles on the right, a plant each side.
  FillRect(img, x0 + 250, y0 + 150, 70, 26, MakeRgb(90, 60, 110));
  FillRect(img, x0 + 250, y0 + 140, 70, 12, MakeRgb(120, 80, 150));
  FillRect(img, x0 + 256, y0 + 120, 60, 8, MakeRgb(150, 100, 60));
  for (int k = 0; k < 5; ++k)
    FillRect(img, x0 + 260 + 11 * k, y0 + 106 + (k % 2) * 2, 6, 14 - (k % 2) * 2,
             Mix(MakeRgb(120, 200, 240), MakeRgb(250, 140, 200), k / 4.0));
  for (int px : {44, 296}) {
    FillEllipse(img, x0 + px, y0 + 226, 10, 8, MakeRgb(150, 90, 50));
    FillEllipse(img, x0 + px, y0 + 210, 16, 14, MakeRgb(60, 150, 70));
  }
  // The door at the bottom, a mat before it.
  FillRect(img, x0 + 150, y0 + 318, 60, 22, MakeRgb(120, 80, 50));
  FillRect(img, x0 + 150, y0 + 316, 60, 4, kGold);
  FillRect(img, x0 + 156, y0 + 290, 48, 20, MakeRgb(110, 150, 120));
  FrameRect(img, x0 + 156, y0 + 290, 48, 20, MakeRgb(60, 90, 70));
}

// The glint over each of the opening's after-images as it appears: a pale
// four-pointed star with a ring, fading as the scene steps it.
void PaintAfterImageGlint(Image& img, int x, int y) {
  const Rgb pale = MakeRgb(200, 230, 255);
  FrameEllipse(img, x + 20, y + 20, 13, 13, MakeRgb(150, 190, 255), 1.5);
  FillPolygon(img, {{x + 20.0, y + 2.0}, {x + 23.0, y + 17.0}, {x + 38.0, y + 20.0}, {x + 23.0, y + 23.0},
                    {x + 20.0, y + 38.0}, {x + 17.0, y + 23.0}, {x + 2.0, y + 20.0}, {x + 17.0, y + 17.0}},
              pale);
  FillEllipse(img, x + 20, y + 20, 3, 3, kWhite);
}

// The cut-in behind a sudden event (time stopping, a light over the
// salon's chair, the stairs turning): focus lines round a bright middle.
void PaintCutIn(Image& img, int x, int y, int w, int h) {
  for (int k = 0; k < h; ++k) FillRect(img, x, y + k, w, 1, Mix(MakeRgb(40, 30, 70), MakeRgb(90, 70, 140), k / double(h)));
  const double cx = x + w / 2.0, cy = y + h / 2.0;
  for (int k = 0; k < 24; ++k) {
    const double a = k * 3.14159265 / 12.0 + (k % 3) * 0.05;
    const double r0 = 18 + (k % 4) * 6;
    DrawLine(img, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + w * std::cos(a), cy + h * std::sin(a),
             Mix(MakeRgb(255, 250, 220), MakeRgb(170, 150, 230), (k % 4) / 4.0), k % 2 ? 1.0 : 2.0);
  }
  FillEllipse(img, cx, cy, 12, 12, MakeRgb(255, 250, 225));
  FrameRect(img, x, y, w, h, MakeRgb(240, 210, 110), 2);
}

// The salon's standing signboard: a pink board on two legs with scissors and
// the word for beauty.
void PaintSignboard(Image& img, int x, int y) {
  FillRect(img, x + 9, y + 30, 3, 9, MakeRgb(120, 80, 50));
  FillRect(img, x + 28, y + 30, 3, 9, MakeRgb(120, 80, 50));
  FillRect(img, x + 4, y + 3, 32, 28, kSalonRose);
  FrameRect(img, x + 4, y + 3, 32, 28, MakeRgb(255, 235, 245), 2);
  DrawTextCentered(img, x + 4, y + 3, 32, 16, u8"美容", 11, kWhite, kNearBlack);
  FrameEllipse(img, x + 15, y + 25, 3, 3, kWhite);
  FrameEllipse(img, x + 25, y + 25, 3, 3, kWhite);
  DrawLine(img, x + 17, y + 23, x + 24, y + 18, kWhite, 1);
  DrawLine(img, x + 23, y + 23, x + 16, y + 18, kWhite, 1);
}

// The hero stooping over the signboard, reading it.
void PaintHeroReading(Image& img, int x, int y) {
  HumanPose pose;
  pose.arms = Arms::kForward;
  pose.reach = 2;
  DrawHuman(img, x, y, HeroLook(), 2, pose);
  FillRect(img, x + 14, y + 28, 12, 8, MakeRgb(255, 220, 235));
  FrameRect(img, x + 14, y + 28, 12, 8, kSalonRose);
}

// One picture of the face-reading screen, 40 by 40 (the scene stretches it
// to 160 by 160): 1 and 2 the face read by a sweeping line, 3 the computer's
// error, 4 the face it proposes.
void PaintFaceChart(Image& img, int x, int y, int picture) {
  FillRect(img, x, y, 40, 40, MakeRgb(70, 70, 80));
  if (picture == 3) {
    FillRect(img, x + 2, y + 2, 36, 36, MakeRgb(120, 10, 20));
    DrawLine(img, x + 8, y + 8, x + 31, y + 31, MakeRgb(255, 230, 230), 3);
    DrawLine(img, x + 31, y + 8, x + 8, y + 31, MakeRgb(255, 230, 230), 3);
    for (int k = 0; k < 4; ++k) FillRect(img, x + 2, y + 5 + 9 * k, 36, 1, MakeRgb(200, 60, 70));
    return;
  }
  FillRect(img, x + 2, y + 2, 36, 36, kScreenBack);
  if (picture == 4) {
    FillEllipse(img, x + 20, y + 22, 10, 12, MakeRgb(245, 210, 180));
    FillEllipse(img, x + 20, y + 12, 12, 6, MakeRgb(200, 120, 40));
    FillRect(img, x + 8, y + 10, 4, 10, MakeRgb(200, 120, 40));
    FillRect(img, x + 28, y + 10, 4, 10, MakeRgb(200, 120, 40));
    FillRect(img, x + 15, y + 20, 3, 2, kNearBlack);
    FillRect(img, x + 22, y + 20, 3, 2, kNearBlack);
    DrawLine(img, x + 16, y + 28, x + 24, y + 28, MakeRgb(180, 60, 60), 1);
    for (auto [sx, sy] : {std::pair{6, 30}, std::pair{33, 6}, std::pair{34, 31}}) {
      FillRect(img, x + sx - 2, y + sy, 5, 1, MakeRgb(255, 250, 180));
      FillRect(img, x + sx, y + sy - 2, 1, 5, MakeRgb(255, 250, 180));
    }
    return;
  }
  // The face as a wire frame, the reading line sweeping down over it.
  FrameEllipse(img, x + 20, y + 20, 10, 13, kScreenLine);
  FrameEllipse(img, x + 16, y + 18, 2, 1.5, kScreenLine);
  FrameEllipse(img, x + 24, y + 18, 2, 1.5, kScreenLine);
  DrawLine(img, x + 20, y + 20, x + 20, y + 25, kScreenLine, 1);
  DrawLine(img, x + 16, y + 28, x + 24, y + 28, kScreenLine, 1);
  for (int k = 0; k < 36; k += 6) FillRect(img, x + 2, y + 2 + k, 36, 1, Shade(kScreenBack, 1.6));
  const int line = picture == 1 ? 12 : 27;
  FillRect(img, x + 2, y + line, 36, 2, MakeRgb(250, 250, 120));
  if (picture == 2) {
    FrameRect(img, x + 12, y + 15, 8, 6, MakeRgb(250, 120, 120));
    FrameRect(img, x + 20, y + 15, 8, 6, MakeRgb(250, 120, 120));
  }
}

}  // namespace

void PaintStoryPictures(Image& img, int slot) {
  switch (slot) {
    case 17:
      PaintSalonRoom(img, kSalonPictureX, kSalonPictureY);
      PaintAfterImageGlint(img, 0, 1120);
      PaintCutIn(img, 150, 1000, 130, 150);
      PaintCutIn(img, 320, 1080, 150, 120);
      break;
    case 3:
      PaintHeroReading(img, 1160, 1200);
      for (int picture = 1; picture <= 4; ++picture) PaintFaceChart(img, 840 + 40 * picture, 1280, picture);
      break;
    case 9:
      PaintSignboard(img, 120, 0);
      break;
    default:
      break;
  }
}

}  // namespace standin
