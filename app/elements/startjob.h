// The start-up's own work that needs no window: the day information, the day's
// entry, the background, the picture element's framed canvas, the text elements'
// surfaces, the animation and the moon picture. It runs on a second core while the
// first sets up the toolkit's fonts, and gives what the paints would make themselves.
#pragma once
#include <QImage>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/dayinfo/dayinfo.h"
#include "app/elements/paint.h"
#include "daydata/dayentry.h"
#include "platform/memblock.h"
#include "platform/system.h"

namespace q {

struct StartJobInput {
    LocalTime time;
    DayInfoOptions dayInfo;
    DayLoadOptions entry;
    // The theme's material and the client size; nothing else uses the material
    // until the job is taken.
    MemHandle material = nullptr;
    int width = 0, height = 0;
    std::string animationPath;  // empty: no animation to load
    // The picture element's place in the client area and look.
    DibRect picturePlace{};
    elements::PictureLook pictureLook;
    // The text and date elements' places and whether their styles fill them.
    struct TextPlace {
        DibRect place{};
        bool filled = false;
        uint32_t fill = 0;
    } textPlaces[2];
};

// A text element's surface made ahead, with its work image already in memory.
struct ReadyTextSurface {
    StartJobInput::TextPlace at;
    QImage base, work;
};

struct GifAnimationFree {
    void operator()(QMemBlock* animation) const;
};
using AnimationBlock = std::unique_ptr<QMemBlock, GifAnimationFree>;

struct StartJobResult {
    Block dayInfo;  // null when it could not be made
    DayEntry entry;
    bool entryLoaded = false;  // false: the paint loads it again and says why
    Block background;          // the material at width x height, or null
    std::vector<uint8_t> backgroundKey;  // set for a rendered one that is to be kept
    MemHandle material = nullptr;
    int width = 0, height = 0;
    AnimationBlock animation;  // null: the element loads it itself (and reports)
    std::string animationPath;
    // The picture element's canvas: the entry's picture framed on the background.
    Block pictureCanvas;
    DibRect picturePlace{};
    MemHandle picture = nullptr;  // the entry's picture it shows
    ReadyTextSurface textSurfaces[2];  // the text element's, the date element's
};

// The whole job, on the calling thread.
StartJobResult RunStartJob(const StartJobInput& input);

// Runs the job on its own thread where the process may use more than one core,
// else at once on the caller's.
class StartJob {
public:
    StartJob() = default;
    StartJob(const StartJob&) = delete;
    StartJob& operator=(const StartJob&) = delete;
    ~StartJob();
    void start(StartJobInput input);
    // Waits for the job; its results once, then empty ones.
    StartJobResult take();

private:
    StartJobInput input_;
    StartJobResult result_;
    std::thread thread_;
};

// The file an animation's name stands for; empty for a name that is not a plain
// file name of the Animations folder.
std::string AnimationFileOf(const std::string& name);

}  // namespace q
