/*
 * Defines the one instance of the state the archive code shares.
 */
#include "archive/archive_state.h"

ArchiveState gArchiveState;
