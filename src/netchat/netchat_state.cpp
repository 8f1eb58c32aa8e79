#include "netchat/netchat_state.h"

int32_t gRunWasOnline = 0;

uint8_t gNetMode = 0;
int32_t gNetShownSlot = 0;
int32_t gNetClears = 0;
int32_t gNetDeaths = 0;
int32_t gDropQueueCount = 0;

int32_t gPeers[kPeerSlots][kPeerValues] = {};
char gPeerNames[kPeerSlots][kPeerNameBytes] = {};
char gNetNickname[kNetNicknameBytes] = {};
