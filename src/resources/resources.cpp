#include "resources/resources.h"

