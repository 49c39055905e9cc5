// The caption's text engine as a module of its own, which grabora-cli loads only when a caption
// is drawn: commands without one never load Qt's graphics libraries.

#include "platform/ModuleApplication.h"
#include "platform/QtTextRasteriser.h"

namespace {

// Qt's font machinery needs the application object the module's engines share.
class ModuleTextEngine : public TextRasteriser {
public:
    std::optional<int64_t> MeasureHeight(const CaptionLayout& layout) override {
        return rasteriser_.MeasureHeight(layout);
    }
    std::optional<MonoBitmap> Render(const CaptionLayout& layout, int32_t rows) override {
        return rasteriser_.Render(layout, rows);
    }

private:
    std::shared_ptr<QGuiApplication> application_ = SharedModuleApplication();
    QtTextRasteriser rasteriser_;
};

}  // namespace

// The one entry point, looked up by name; the caller owns the engine and deletes it through
// the TextRasteriser interface before the program ends.
extern "C" __attribute__((visibility("default"))) TextRasteriser* GraboraCreateTextEngine() {
    return new ModuleTextEngine;
}
