#pragma once
// The tool's services that need Qt Core, from the module that holds them (QtCoreModule.cpp),
// loaded on the first call that needs it, so that a command that shows no text and reads no
// stored settings starts without Qt.

#include "capture/ScreenSource.h"
#include "settings/ProfileStore.h"

#include <memory>
#include <optional>
#include <string>

// `source` of `context` in the user's language; as written when the module or the catalogue is
// missing. Thread-safe.
std::string CatalogueText(const char* context, const char* source);

// Points the core's texts at the catalogue, which is loaded when the first of them is shown.
void TranslateCoreTextsOnDemand();

// The user's settings store, or null with the reason in `error`.
std::unique_ptr<ProfileStore> OpenStoredSettings(std::string& error);

// In a Wayland session, the whole desktop read through the portal after the delay; nothing in any
// other session. Without the module, a result with the reason and no picture.
std::optional<ScreenReadResult> ReadWaylandDesktop(int64_t delayMilliseconds);
