/*
 * Paints one rectangle of the capture overlay into a picture of its own. It starts from the frozen
 * screen's pixels for that area, then applies dimming, help text, tint bands, the ink spans and
 * magnified copy planned by PlanOverlayMarks, and the guided readout. Each step overwrites earlier
 * ones where they meet. AreaCanvas turns screen coordinates into picture positions, and every step
 * works in screen coordinates and clips to the area.
 */
#include "capture/OverlayPainter.h"

#include "capture/FrozenScreen.h"
#include "capture/OverlayMarks.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

constexpr int32_t kHelpTextMargin = 10;

// An area of the screen held in a picture whose pixel (0, 0) is screen pixel area.left, area.top.
class AreaCanvas {
public:
    AreaCanvas(RgbImage& pixels, const ScreenRect& area) : pixels_(pixels), area_(area) {}

    // The part of r inside the area; empty when none.
    ScreenRect Clip(const ScreenRect& r) const { return Intersection(r, area_); }
    // Expects (x, y) inside the area, since every caller clips first; each pixel takes 3 bytes.
    uint8_t* At(int32_t x, int32_t y) { return pixels_.row(y - area_.top) + size_t(x - area_.left) * 3; }

private:
    // This is a reference, so the canvas must not outlive the picture it draws into.
    RgbImage& pixels_;
    ScreenRect area_;
};

void ApplyInk(AreaCanvas& canvas, const InkSpan& span) {
    const ScreenRect r = canvas.Clip(span.pixels);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            uint8_t* p = canvas.At(x, y);
            switch (span.ink) {
                case Ink::NotXorRed:  // NOT(0x0000FF XOR pixel)
                    p[1] = uint8_t(~p[1]);
                    p[2] = uint8_t(~p[2]);
                    break;
                case Ink::Red: p[0] = 0xFF, p[1] = 0, p[2] = 0; break;
                case Ink::Black: p[0] = 0, p[1] = 0, p[2] = 0; break;
            }
        }
    }
}

void ApplyInk(AreaCanvas& canvas, const std::vector<InkSpan>& spans) {
    for (const InkSpan& span : spans) ApplyInk(canvas, span);
}

void DrawMagnified(AreaCanvas& canvas, const RgbImage& frozen, const MagnifiedCopy& copy) {
    constexpr int32_t zoom = CaptureOverlayLogic::kZoom;
    // The copy is clipped again, this time to the frozen image. The destination moves by kZoom per
    // dropped source pixel so the remaining pixels keep their places, and the arithmetic is
    // 64-bit.
    const ScreenRect source = Intersection(copy.source, {0, 0, frozen.width, frozen.height});
    if (source.IsEmpty()) return;
    const int64_t destLeft = copy.destination.x + int64_t(zoom) * (source.left - copy.source.left);
    const int64_t destTop = copy.destination.y + int64_t(zoom) * (source.top - copy.source.top);
    const ScreenRect dest = canvas.Clip({int32_t(destLeft), int32_t(destTop), int32_t(destLeft + zoom * source.Width()),
                                         int32_t(destTop + zoom * source.Height())});
    for (int32_t y = dest.top; y < dest.bottom; ++y) {
        // After clipping, dest lies at or beyond destLeft and destTop, so the divisions never see
        // a negative value; destination column destLeft + 2 * kZoom + 1 reads source column
        // source.left + 2.
        const uint8_t* sourceRow = frozen.row(int32_t(source.top + (y - destTop) / zoom));
        for (int32_t x = dest.left; x < dest.right; ++x) {
            const uint8_t* s = sourceRow + size_t(source.left + (x - destLeft) / zoom) * 3;
            // Pixels come from the frozen image, not the canvas, so the enlarged view shows
            // neither dimming nor ink.
            std::copy(s, s + 3, canvas.At(x, y));
        }
    }
}

bool MaskComplete(const TextMask* mask) {
    // A missing mask, an empty one, or one whose ink size does not match width times height is
    // skipped without drawing.
    return mask && mask->width > 0 && mask->height > 0 &&
           mask->ink.size() == size_t(mask->width) * size_t(mask->height);
}

// White letters with a black outline one pixel wide, so the text reads over any picture; the
// mask's top-left pixel goes to `origin`, and nothing is drawn outside `within`.
void DrawOutlinedText(AreaCanvas& canvas, ScreenPoint origin, const TextMask& mask, const ScreenRect& within) {
    const auto inked = [&mask](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < mask.width && y < mask.height &&
               mask.ink[size_t(y) * size_t(mask.width) + size_t(x)] != 0;
    };
    const auto nearInk = [&inked](int32_t x, int32_t y) {
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (inked(x + dx, y + dy)) return true;
        return false;
    };
    // Growing the mask's rectangle by one leaves room for the outline. A lone inked pixel at mask
    // (0, 0) turns origin white and its eight neighbours black, and pixels away from ink stay
    // untouched.
    const ScreenRect r = Intersection(
        canvas.Clip({origin.x - 1, origin.y - 1, origin.x + mask.width + 1, origin.y + mask.height + 1}), within);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            const int32_t mx = x - origin.x;
            const int32_t my = y - origin.y;
            if (inked(mx, my)) {
                std::fill_n(canvas.At(x, y), 3, uint8_t(0xFF));
            } else if (nearInk(mx, my)) {
                std::fill_n(canvas.At(x, y), 3, uint8_t(0));
            }
        }
    }
}

// Guided selection: everything outside the selection at half its brightness.
void DimOutside(AreaCanvas& canvas, const ScreenRect& area, const std::optional<ScreenRect>& selection) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (selection && selection->Contains({x, y})) continue;
            uint8_t* p = canvas.At(x, y);
            // Halving by shift turns a channel of 201 into 100; without a selection the whole area
            // is dimmed.
            p[0] = uint8_t(p[0] >> 1), p[1] = uint8_t(p[1] >> 1), p[2] = uint8_t(p[2] >> 1);
        }
    }
}

// The readout inside its box, clipped to it, one outline pixel in from its corner.
void DrawReadout(AreaCanvas& canvas, const CaptureOverlayLogic& logic, const TextMask& mask) {
    const ScreenRect box = logic.ReadoutBox();
    // Starting one pixel in leaves the box's first row and column free for the outline.
    DrawOutlinedText(canvas, {box.left + 1, box.top + 1}, mask, box);
}

}  // namespace

ScreenPoint HelpTextTopLeft(ScreenSize screen, int32_t lineHeight) {
    return {kHelpTextMargin, screen.height - kHelpTextMargin - lineHeight};
}

void TintPixel(uint8_t* rgb, int32_t x, int32_t y, uint32_t highlightColour) {
    // Only pixels with x + y even are tinted, forming a checkerboard, and an odd negative sum
    // gives -1 and is also skipped. Byte 0 is or-ed with the colour's low byte, and bytes 1 and 2
    // are replaced by its next two bytes.
    if ((int64_t(x) + y) % 2 != 0) return;
    rgb[0] = uint8_t(rgb[0] | (highlightColour & 0xFF));
    rgb[1] = uint8_t(highlightColour >> 8);
    rgb[2] = uint8_t(highlightColour >> 16);
}

OverlayPicture PaintOverlayArea(const CaptureOverlayLogic& logic, const RgbImage& frozen, const ScreenRect& area,
                                const OverlayLook& look) {
    OverlayPicture picture;
    picture.area = Intersection(area, ScreenRectOf(logic.Screen()));
    if (picture.area.IsEmpty()) {
        // An empty intersection is reset to the zero rectangle and returned with a default
        // picture.
        picture.area = {};
        return picture;
    }
    picture.pixels = CopyScreenArea(frozen, picture.area);
    AreaCanvas canvas(picture.pixels, picture.area);

    // Dimming comes first, so the help text, marks and readout drawn afterwards keep full
    // brightness.
    if (logic.Guided()) DimOutside(canvas, picture.area, logic.Selection());
    if (logic.Mode() == OverlayMode::Crop && MaskComplete(look.helpText))
        DrawOutlinedText(canvas, HelpTextTopLeft(logic.Screen(), look.helpText->height), *look.helpText,
                         ScreenRectOf(logic.Screen()));

    const OverlayMarks marks = PlanOverlayMarks(logic);
    for (const ScreenRect& band : marks.tintBands) {
        const ScreenRect r = canvas.Clip(band);
        for (int32_t y = r.top; y < r.bottom; ++y) {
            for (int32_t x = r.left; x < r.right; ++x) TintPixel(canvas.At(x, y), x, y, look.highlightColour);
        }
    }
    ApplyInk(canvas, marks.underMagnifier);
    if (marks.magnified) DrawMagnified(canvas, frozen, *marks.magnified);
    ApplyInk(canvas, marks.overMagnifier);
    if (logic.Guided() && MaskComplete(look.readout)) DrawReadout(canvas, logic, *look.readout);
    return picture;
}
