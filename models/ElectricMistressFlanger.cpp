#include "ElectricMistressFlanger.h"

ElectricMistressFlanger::ElectricMistressFlanger()
{
    constructModel ("ElectricMistressFlanger");
}
