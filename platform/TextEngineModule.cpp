// The caption's text engine as a module of its own, which grabora-cli loads only when a caption
// is drawn: commands without one never load Qt's graphics libraries.

#include "platform/QtTextRasteriser.h"

#include <QGuiApplication>

#include <memory>

namespace {

// Qt's font machinery needs an application object; without a screen the offscreen platform
// serves. A program that already has one (the tests' own) keeps it.
class ModuleTextEngine : public TextRasteriser {
public:
    ModuleTextEngine() {
        if (QGuiApplication::instance()) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    std::optional<int64_t> MeasureHeight(const CaptionLayout& layout) override {
        return rasteriser_.MeasureHeight(layout);
    }
    std::optional<MonoBitmap> Render(const CaptionLayout& layout, int32_t rows) override {
        return rasteriser_.Render(layout, rows);
    }

private:
    int argc_ = 1;
    char name_[12] = "grabora-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
    QtTextRasteriser rasteriser_;
};

}  // namespace

// The one entry point, looked up by name; the caller owns the engine and deletes it through
// the TextRasteriser interface before the program ends.
extern "C" __attribute__((visibility("default"))) TextRasteriser* GraboraCreateTextEngine() {
    return new ModuleTextEngine;
}
