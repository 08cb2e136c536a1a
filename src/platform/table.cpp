#include "table.h"
// Placeholder until the engine lands.
