/*
 * Returns the build's GRABORA_VERSION macro as a Latin-1 string.
 */
#include "app/ProgramVersion.h"

QString ProgramVersion() {
    return QLatin1String(GRABORA_VERSION);
}
