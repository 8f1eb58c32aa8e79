#include "shell/loading.h"

#include "shell/extra_data_scramble.h"
#include "shell/shell_state.h"

void UnscrambleExtraData(int length) {
  if (gExtraData == nullptr || length <= 0) return;
  UnscrambleExtraDataBuffer(gExtraData, static_cast<size_t>(length));
}
