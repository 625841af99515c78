// The cell loop of the basin images.
#include "analysis/image/core/ImageSweep.h"

#include <string>
#include <utility>

#include "platform/core/ErrorBox.h"
#include "shell/core/ProgressSink.h"

namespace {

// While it lives, only the first error box asked for is shown: a model that fails in a
// whole region of the image would otherwise ask for one box per cell.
class FirstErrorBoxOnly {
public:
    FirstErrorBoxOnly()
    {
        m_previous = setErrorBoxHandler([this](const std::string& text) {
            if (m_shown)
                return;
            m_shown = true;
            if (m_previous)
                m_previous(text);
        });
    }
    ~FirstErrorBoxOnly() { setErrorBoxHandler(std::move(m_previous)); }
    FirstErrorBoxOnly(const FirstErrorBoxOnly&) = delete;
    FirstErrorBoxOnly& operator=(const FirstErrorBoxOnly&) = delete;

private:
    ErrorBoxHandler m_previous;
    bool m_shown = false;
};

}

bool sweepImage(ModelState& s, CellImage& image, ProgressSink& progress, std::chrono::nanoseconds loopInterval,
                const CellClassifier& classify)
{
    using Clock = std::chrono::steady_clock;
    FirstErrorBoxOnly boxes;
    CellStepper stepper(s, image.modelSteps);
    progress.setRange(image.XResolution);
    Clock::time_point lastPass = Clock::now();
    for (int px = 0; px <= image.XResolution; ++px) {
        progress.setProgress(px);
        if (progress.takeStopRequest())
            return false;
        for (int py = 0; py <= image.YResolution; ++py) {
            if (Clock::now() - lastPass >= loopInterval) {
                progress.letUserInterfaceRun();
                lastPass = Clock::now();
            }
            if (progress.takeStopRequest())
                return false;
            s.ComputationAborted = false;
            image.setCellClass(px, py, classify(px, py, stepper));
        }
    }
    return true;
}
