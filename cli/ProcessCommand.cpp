#include "cli/ProcessCommand.h"

#include "cli/CliTexts.h"
#include "cli/PictureJob.h"
#include "cli/ProcessArguments.h"
#include "cli/ProgressBar.h"
#include "cli/StampLookup.h"
#include "cli/StraightJpeg.h"
#include "cli/TextEngineLoader.h"
#include "cli/Usage.h"
#include "io/FileErrorText.h"
#include "io/GifReader.h"
#include "io/PictureReader.h"
#include "markup/MarkupFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace {
struct Job {
    std::string input;
    std::string output;
    ExportFormat format;
};

// Reads, processes and writes one file: what went wrong (empty on success), and a warning about
// a damaged input that was still processed.
std::vector<std::string> RunJob(const Job& job, const DocumentOptions& options, const ProcessArguments& arguments,
                                TextRasteriser* textEngine, const MarksToDraw& marks, std::string& warning) {
    if (WroteJpegStraightFromBmp(job.input, job.output, job.format, options, arguments, marks)) return {};
    GifReader gifReader;  // a fresh one per file: results never depend on the order of files
    PictureReadResult read = ReadPicture(job.input, gifReader);
    if (!read.image) return {FileErrorText(job.input, read.message, ReadOpenError(job.input))};
    if (!read.warning.empty()) warning = job.input + ": " + read.warning;
    return ProcessAndWrite(std::move(*read.image), job.input, job.output, job.format, options, arguments, textEngine,
                           marks);
}

std::vector<Job> PlanJobs(const ProcessArguments& arguments) {
    std::vector<Job> jobs;
    for (const std::string& input : arguments.inputs) {
        // Without --format: -o's ending decides; with --outdir the input keeps its own format
        // when we can write it, else it becomes a truecolour PNG.
        ExportFormat format = arguments.format.value_or(
            ExportFormatForEnding(arguments.output.empty() ? input : arguments.output).value_or(ExportFormat::Png24));
        jobs.push_back({input, OutputPathFor(arguments, input, format), format});
    }
    return jobs;
}
}  // namespace

int RunProcessCommand(const std::vector<std::string>& words) {
    std::string error;
    std::optional<ProcessArguments> arguments = ParseProcessArguments(words, error);
    if (!arguments) return UsageError(error);
    DocumentOptions options;
    if (const int status = BuildOptions(*arguments, options)) return status;
    for (const StampArgument& stamp : arguments->stamps) {
        const std::string problem = StampFileProblem(StampPath(stamp.path));
        if (problem.empty()) continue;
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // A broken markup file stops the run before any output exists.
    MarksToDraw marks;
    std::unique_ptr<MarkPainter> markPainter;
    if (!LoadMarks(*arguments, marks, markPainter)) return 1;
    if (!arguments->outputDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(arguments->outputDir, ec);
    }

    std::unique_ptr<TextRasteriser> textEngine;
    if (!LoadTextEngineFor(*arguments, textEngine)) return 1;

    std::vector<Job> jobs = PlanJobs(*arguments);
    ProgressBar progress(jobs.size());
    std::mutex reportMutex;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            std::string warning;
            std::vector<std::string> errors = RunJob(jobs[i], options, *arguments, textEngine.get(), marks, warning);
            {
                std::lock_guard<std::mutex> lock(reportMutex);
                if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
                for (const std::string& text : errors) std::fprintf(stderr, "%s\n", text.c_str());
            }
            if (!errors.empty()) failed = true;
            progress.Advance();
        }
    };
    // Files run side by side on all cores; the effects inside each are threaded as well, so
    // a single file still uses every core.
    size_t workers = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads) thread.join();
    return failed ? 1 : 0;
}
