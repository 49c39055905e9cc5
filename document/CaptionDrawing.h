#pragma once
// The caption strip below the picture: laid out by the platform's text engine, drawn in black
// one-bit text on a strip of the background colour.

#include "annotate/TextRasteriser.h"
#include "document/DocumentPorts.h"
#include "picture/RgbImage.h"

#include <optional>

class CVistrelDoc;

// The text starts this far from the picture's left edge and below its body.
inline constexpr int32_t kCaptionLeft = 2;
inline constexpr int32_t kCaptionGap = 5;
// The layout rectangle's height: taller text is measured in full but drawn only this far.
inline constexpr int32_t kCaptionClipHeight = 1000;
// Sizes the caption dialog accepts: at least 1, under 4000 pixels.
inline constexpr double kSmallestCaptionSize = 1;
inline constexpr double kCaptionSizeLimit = 4000;

// The document's caption font: its record with the height set to -(Size cut to a whole number),
// weight 700 or 400 from Bold, italic from Italic. Nothing for a size outside the accepted range.
std::optional<LogicalFont> CaptionFontFor(const DocumentOptions& options);

// Keeps the picture's first bodyHeight rows and puts below them a strip of textHeight + 5 rows in
// backColor (0x00BBGGRR) with the text's black pixels 2 pixels in and 5 below the body, in place.
// Rows of the text beyond the bitmap stay background. Throws std::bad_alloc, with the picture as
// it was, when it would be too large or the memory is not there.
void ComposeCaption(RgbImage& picture, int32_t bodyHeight, int64_t textHeight, const MonoBitmap& text,
                    uint32_t backColor);

// Draws the document's caption below its body, replacing any earlier strip, and switches the
// caption on; an empty text switches it off and takes an earlier strip away. A failing text
// engine leaves the picture as it was; running out of memory says so. With Clipboard on and a
// sender the captioned picture goes to the clipboard. Nothing without a processed picture.
void DrawCaption(CVistrelDoc& document, TextRasteriser& rasteriser, SenderWindow sender);
