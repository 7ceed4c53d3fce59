// VST 2.4-compatible plug-in interface, extended part (see aeffect.h).
#pragma once
#include <pluginterfaces/fst/aeffectx.h>
