#include "ModelMessageBroadcaster.h"
