#pragma once
// The quick way from a BMP to a JPEG: when the run would leave the picture as it was read (no
// effect, resize, stamp, caption or mark), the file's rows go to the encoder as they lie.

#include "cli/PictureJob.h"
#include "io/PictureFormats.h"
#include "settings/DocumentOptions.h"

#include <string>

// Writes `input` to `output` as the JPEG the whole run would write, when it is a BMP whose rows
// the encoder takes and the run leaves it as read. False when it did not, leaving the work and
// any message to the whole run: another input or format, or a failure, whose file it removed.
bool WroteJpegStraightFromBmp(const std::string& input, const std::string& output, ExportFormat format,
                              const DocumentOptions& options, const ProcessArguments& arguments,
                              const MarksToDraw& marks);
