/*
 * Builds the model by running the shared constructor sequence under its name.
 */
#include "models/Flanger117.h"

Flanger117::Flanger117() { constructModel ("Flanger117"); }
