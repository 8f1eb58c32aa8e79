#include "netchat/netchat_state.h"

int32_t gRunWasOnline = 0;

uint8_t gNetMode = 0;
int32_t gNetConnectState = 0;
uint8_t gNetClosePending = 0;

int32_t gNetShownSlot = 0;
uint8_t gNetShownSlotChanged = 0;
int32_t gNetClears = 0;
int32_t gNetDeaths = 0;
int32_t gNetSendSlot = 0;

char gNetNickname[kNetNicknameBytes] = {};
char gNetAddress[kNetFieldBytes] = {};
char gNetPort[kNetFieldBytes] = {};
char gChatText[kChatTextBytes] = {};
char gChatLog[kChatLogBytes] = {};
char gNetPayload[kNetLineBytes] = {};

int32_t gNetSocket = 0;
int32_t gLoginWindow = 0;
int32_t gChatWindow = 0;
int32_t gNetFont = 0;

char gDungeonShortName[kDungeonShortNameBytes] = {};

int32_t gPeers[kPeerSlots][kPeerValues] = {};
char gPeerNames[kPeerSlots][kPeerNameBytes] = {};
char gPeerTexts[kPeerSlots][kPeerTextBytes] = {};
char gStatusFields[kStatusFields][kStatusFieldBytes] = {};

int32_t gDropQueueCount = 0;
ItemRecord gDropQueue[kDropQueueRecords] = {};
char gDropCodes[kDropQueueRecords][5] = {};

int32_t gNetRefusedLines = 0;
