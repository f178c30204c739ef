#include "app/elements/startjob.h"

#include <system_error>

#include "app/elements/elements.h"
#include "app/elements/resources.h"
#include "app/elements/state.h"
#include "config/paths.h"
#include "daydata/moon.h"
#include "imaging/gifanim.h"
#include "platform/files.h"

namespace q {

void GifAnimationFree::operator()(QMemBlock* animation) const { FreeGifAnimation(animation); }

std::string AnimationFileOf(const std::string& name) {
    if (!IsPlainFileName(name)) return {};
    return FindFileNoCase(AnimationsPath(), name).value_or(AnimationsPath(name));
}

StartJobResult RunStartJob(const StartJobInput& in) {
    StartJobResult out;
    if (!BuildDayInfo(out.dayInfo, in.time, in.dayInfo)) out.dayInfo.reset();
    out.entryLoaded = LoadDayEntry(out.entry, in.time.month, in.time.day, in.entry);
    if (!out.entryLoaded) out.entry = DayEntry();
    if (in.material && in.width > 0 && in.height > 0) {
        out.background = MakeBackground(in.material, in.width, in.height, out.backgroundKey);
        out.material = in.material;
        out.width = in.width;
        out.height = in.height;
    }
    if (out.background && out.entryLoaded && out.entry.EntryPicture) {
        out.pictureCanvas.reset(CropDib(out.background.get(), in.picturePlace, 0));
        if (out.pictureCanvas) {
            elements::DrawFramedPicture(out.pictureCanvas.get(), out.entry.EntryPicture.get(), in.pictureLook);
            out.picturePlace = in.picturePlace;
            out.picture = out.entry.EntryPicture.get();
        }
    }
    if (out.background)
        for (int i = 0; i < 2; ++i) {
            ReadyTextSurface& t = out.textSurfaces[i];
            t.base = elements::TextSurface(out.background.get(), in.textPlaces[i].place, in.textPlaces[i].filled,
                                           in.textPlaces[i].fill);
            if (t.base.isNull()) continue;
            // Its pages touched here rather than at the first paint.
            t.work = t.base.copy();
            if (t.work.isNull()) {
                t.base = QImage();
                continue;
            }
            t.at = in.textPlaces[i];
        }
    if (!in.animationPath.empty()) {
        // A file that fails is loaded again by the element, which says why.
        bool reported = false;
        out.animation.reset(LoadGifAnimation(in.animationPath.c_str(), [&reported](int) { reported = true; }));
        if (reported) out.animation.reset();
        out.animationPath = in.animationPath;
    }
    // The moon's picture of the day and its mask, read into the element's cache.
    elements::MoonStripWith(MoonPhaseIndex(in.time.year, in.time.month, in.time.day));
    elements::MoonMask();
    return out;
}

StartJob::~StartJob() {
    if (thread_.joinable()) thread_.join();
}

void StartJob::start(StartJobInput input) {
    if (thread_.joinable()) thread_.join();
    input_ = std::move(input);
    if (UsableCores() > 1) {
        try {
            thread_ = std::thread([this] { result_ = RunStartJob(input_); });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the work is done here.
        }
    }
    result_ = RunStartJob(input_);
}

StartJobResult StartJob::take() {
    if (thread_.joinable()) thread_.join();
    StartJobResult out = std::move(result_);
    result_ = StartJobResult();
    return out;
}

}  // namespace q
