/*
 * Builds the model by running the shared constructor sequence under its name.
 */
#include "models/DeluxeElectricMistressFlanger.h"

DeluxeElectricMistressFlanger::DeluxeElectricMistressFlanger() { constructModel ("DeluxeElectricMistressFlanger"); }
