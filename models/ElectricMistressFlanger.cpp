/*
 * Builds the model by running the shared constructor sequence under its name.
 */
#include "models/ElectricMistressFlanger.h"

ElectricMistressFlanger::ElectricMistressFlanger() { constructModel ("ElectricMistressFlanger"); }
