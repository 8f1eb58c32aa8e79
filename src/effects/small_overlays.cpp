#include "effects/small_overlays.h"

#include "frame/frame.h"

uint8_t gLetterbox = 0;
uint8_t gHitSparkleFrame = 0;
uint8_t gHeroSwingOn = 0;
uint8_t gAttackAnimStep = 0;
uint8_t gShotFlashFrame = 0;
uint8_t gShotFromPress = 0;
int32_t gThrownItemOn = 0;
uint8_t gFlightHalfStep = 0;
uint8_t gThrowFlashFrame = 0;
uint8_t gShotInFlight = 0;
uint8_t gSpecialHitOn = 0;
uint8_t gSpecialHitFrame = 0;

void ConvertToGreyscale(unsigned char* pixels) {
  if (pixels == nullptr) return;
  constexpr int kPixels = 340 * 340;
  for (int i = 0; i < kPixels; ++i) {
    unsigned char* p = pixels + 4 * i;
    const unsigned grey = (77u * p[2] + 151u * p[1] + 28u * p[0]) >> 8;
    p[0] = p[1] = p[2] = static_cast<unsigned char>(grey);
    p[3] = 0;
  }
}
