/*
 * Defines the shared catalogue tables, which start out all zero.
 */
#include "catalogues/catalogue_state.h"

CatalogueState gCatalogueState;
