// VST 2.4-compatible plug-in interface: the clean-room declarations of Debian's fst-dev
// stand in for the vendor's header of the same name.
#pragma once
#include <pluginterfaces/fst/aeffect.h>
