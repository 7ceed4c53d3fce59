#include "DeluxeElectricMistressFlanger.h"

DeluxeElectricMistressFlanger::DeluxeElectricMistressFlanger()
{
    constructModel ("DeluxeElectricMistressFlanger");
}
