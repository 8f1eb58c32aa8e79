/*
 * Defines the one shared record, whose members start at zero or null.
 */
#include "resources/resource_state.h"

ResourceState gResourceState;
