#include "cli/StraightJpeg.h"

#include "codec/ImgKit.h"
#include "document/EffectChain.h"
#include "document/ResizeTarget.h"

#include <algorithm>
#include <filesystem>

namespace {
// Whether a run with these options and annotations leaves a picture of this size as it was read.
bool RunLeavesPictureAsRead(const DocumentOptions& options, const ProcessArguments& arguments, const MarksToDraw& marks,
                            int32_t width, int32_t height) {
    if (!arguments.stamps.empty() || arguments.caption || !marks.markup.items.empty()) return false;
    const std::vector<EffectStep>& chain = EffectChain();
    if (std::any_of(chain.begin(), chain.end(), [&](const EffectStep& step) { return step.on(options); })) return false;
    const TargetSize target = ResizeTarget(width, height, options);
    return target.width == uint64_t(width) && target.height == uint64_t(height);
}
}  // namespace

bool WroteJpegStraightFromBmp(const std::string& input, const std::string& output, ExportFormat format,
                              const DocumentOptions& options, const ProcessArguments& arguments,
                              const MarksToDraw& marks) {
    // Only a file that can be read twice: the whole run reads it again after a refusal.
    std::error_code error;
    if (format != ExportFormat::Jpg || !std::filesystem::is_regular_file(input, error)) return false;
    const auto leavesAsRead = [&](int32_t width, int32_t height) {
        return RunLeavesPictureAsRead(options, arguments, marks, width, height);
    };
    return ImgSaveJpgFromBmp(input, output, options.JPG, leavesAsRead) == ImgStraightJpeg::Written;
}
