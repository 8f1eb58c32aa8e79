#include "run/live_settings.h"

