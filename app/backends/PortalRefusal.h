#pragma once
// A screenshot the desktop refused by its stored permission: the user reads that it was refused
// and how to allow it again, and may take this one through the desktop's own screenshot dialog,
// which the stored answer does not stop.

#include "capture/ScreenSource.h"
#include "platform/PortalScreenshot.h"

// The first read of the whole desktop as it came, unless the desktop refused it: then the answer
// to the question, the interactive read, or no picture and no error once the user has declined (the
// question told the refusal). With the message log on the question is logged and answered No.
ScreenReadResult OfferInteractiveRetry(PortalScreenshot& portal, PortalScreenRead first);
