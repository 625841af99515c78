// The cell loop of the basin images: on this thread, or on workers while this thread
// runs the user interface.
#include "analysis/image/core/ImageSweep.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "platform/core/ErrorBox.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ProgressSink.h"

namespace {

int fixedThreads = 0;   // 0: as many as the processors

// The processors this process may run on.
int availableProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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

// The image on this thread, cell after cell.
bool sweepHere(ModelState& s, CellImage& image, ProgressSink& progress, std::chrono::nanoseconds loopInterval,
               const CellClassifier& classify)
{
    using Clock = std::chrono::steady_clock;
    FirstErrorBoxOnly boxes;
    CellStepper stepper(s, image.modelSteps);
    progress.setRange(image.XResolution);
    Clock::time_point lastPass = Clock::now();
    // The clock costs as much as a small cell: it is read before every eighth cell, so
    // the user interface runs at most seven cells late (with no interval: every cell).
    std::uint32_t cells = 0;
    for (int px = 0; px <= image.XResolution; ++px) {
        progress.setProgress(px);
        if (progress.takeStopRequest())
            return false;
        for (int py = 0; py <= image.YResolution; ++py) {
            const bool clockDue = loopInterval <= std::chrono::nanoseconds::zero() || ++cells % 8 == 0;
            if (clockDue && Clock::now() - lastPass >= loopInterval) {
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

// A worker's long calls end when the image is stopped; the user interface runs on the
// thread that shows it.
class StopWatcher : public LongCallWatcher {
public:
    explicit StopWatcher(const std::atomic<bool>& stop) : m_stop(stop) {}
    bool tick(std::chrono::milliseconds) override { return m_stop.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& m_stop;
};

// A worker: its own copy of the model state, with a Lua state of its own, and the
// classifier made for that copy.
struct Worker {
    ModelState state;
    CellClassifier classify;
    std::int64_t steps = 0;
};

// The image on worker threads. The workers write only their own cells (each cell once,
// each column by one worker, its count of cells done published with release) and read
// nothing this thread writes but the flags; this thread copies the cells done, in
// order, into the image, where the windows read them.
class ThreadedSweep {
public:
    ThreadedSweep(ModelState& s, CellImage& image, ProgressSink& progress, std::chrono::nanoseconds loopInterval)
        : m_state(s), m_image(image), m_progress(progress), m_loopInterval(loopInterval),
          m_rows(image.rows()), m_cells(static_cast<std::size_t>(image.columns()) * static_cast<std::size_t>(m_rows)),
          m_classes(m_cells, NotComputed), m_failed(m_cells, 0), m_done(static_cast<std::size_t>(image.columns())),
          m_columnSteps(static_cast<std::size_t>(image.columns()), 0)
    {
    }
    ~ThreadedSweep() { closeWorkers(); }
    ThreadedSweep(const ThreadedSweep&) = delete;
    ThreadedSweep& operator=(const ThreadedSweep&) = delete;

    // Makes the workers' model states here, before any thread runs; false (and none)
    // when one of them cannot be had as the image's own state is, which leaves the image
    // to this thread. Their boxes wait until it is known that all loaded.
    bool makeWorkers(int count, const CellClassifierMaker& makeClassifier)
    {
        bool loaded = true;
        {
            const ErrorBoxHandler previous = setErrorBoxHandler([&loaded](const std::string&) { loaded = false; });
            for (int i = 0; i < count && loaded; ++i) {
                auto worker = std::make_unique<Worker>();
                worker->state = m_state;
                worker->state.LuaState = nullptr;   // the copy makes its own
                CreateLuaModel(worker->state);
                loaded = loaded && worker->state.LuaState && worker->state.LuaStatus == 0
                         && judgedModelCalls(worker->state) == judgedModelCalls(m_state);
                m_workers.push_back(std::move(worker));
            }
            setErrorBoxHandler(previous);
        }
        if (!loaded) {
            closeWorkers();
            return false;
        }
        for (auto& worker : m_workers)
            worker->classify = makeClassifier(worker->state);
        return true;
    }

    bool run()
    {
        m_progress.setRange(m_image.XResolution);
        // A Stop already pending ends the image before its first cell.
        m_progress.setProgress(0);
        if (m_progress.takeStopRequest())
            return false;
        std::vector<std::thread> threads;
        for (auto& worker : m_workers)
            threads.emplace_back([this, w = worker.get()] { work(*w); });
        try {
            coordinate();
        } catch (...) {
            m_stop = true;
            m_paused = false;
            m_wake.notify_all();
            for (std::thread& thread : threads)
                thread.join();
            throw;
        }
        for (std::thread& thread : threads)
            thread.join();
        collectCellsDone();
        showFirstBoxWithinCellsDone();
        finish();
        if (m_failure)
            std::rethrow_exception(m_failure);
        // A Stop that came when every cell was done came too late for one thread as well.
        return m_prefix == static_cast<std::int64_t>(m_cells);
    }

private:
    // One worker's thread: the next column not yet taken, cell by cell from the top,
    // until the columns run out or Stop; every cell's first error box is noted.
    void work(Worker& worker)
    {
        ModelState& s = worker.state;
        StopWatcher watcher(m_stop);
        LongCallWatcher* previousWatcher = setLongCallWatcher(&watcher);
        std::int64_t cell = -1;
        bool cellHasBox = false;
        const ErrorBoxHandler previousBox = setErrorBoxHandler([&](const std::string& text) {
            if (!cellHasBox)
                noteBox(cell, text);
            cellHasBox = true;
        });
        watchState(s.LuaState);   // the timer of this thread
        CellStepper stepper(s, worker.steps);
        try {
            for (int px = m_nextColumn++; px <= m_image.XResolution && !m_stop; px = m_nextColumn++) {
                const std::int64_t stepsBefore = worker.steps;
                for (int py = 0; py < m_rows && !m_stop; ++py) {
                    waitWhilePaused();
                    if (m_stop)
                        break;
                    cell = static_cast<std::int64_t>(px) * m_rows + py;
                    cellHasBox = false;
                    s.ComputationAborted = false;
                    const CellClass found = worker.classify(px, py, stepper);
                    m_classes[static_cast<std::size_t>(cell)] = found;
                    m_failed[static_cast<std::size_t>(cell)] = s.ComputationAborted;
                    m_columnSteps[static_cast<std::size_t>(px)] = worker.steps - stepsBefore;
                    m_done[static_cast<std::size_t>(px)].store(py + 1, std::memory_order_release);
                }
                m_wake.notify_all();
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_failure)
                m_failure = std::current_exception();
            m_stop = true;
        }
        m_wake.notify_all();
        setErrorBoxHandler(previousBox);
        setLongCallWatcher(previousWatcher);
    }

    void noteBox(std::int64_t cell, const std::string& text)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (cell >= 0 && cell < m_boxCell) {
            m_boxCell = cell;
            m_boxText = text;
        }
    }

    void waitWhilePaused()
    {
        if (!m_paused.load(std::memory_order_acquire))
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_paused.load() || m_stop.load(); });
    }

    // This thread while the workers compute: the cells done, the error box, the gauge,
    // the user interface and Stop, every loopInterval or whenever a column is done,
    // until every cell is done, Stop or a worker's failure.
    void coordinate()
    {
        while (true) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait_for(lock, m_loopInterval);
                if (m_failure)
                    return;
            }
            collectCellsDone();
            showFirstBoxWithinCellsDone();
            if (m_prefix == static_cast<std::int64_t>(m_cells))
                return;
            m_progress.setProgress(static_cast<int>(m_prefix / m_rows));
            m_progress.letUserInterfaceRun();
            if (m_progress.takeStopRequest()) {
                // One thread stopped now would have the cells done and finish the one
                // it is at (the first not done, which a worker is computing, or about to).
                collectCellsDone();
                m_limit = std::min(m_prefix + 1, static_cast<std::int64_t>(m_cells));
                m_stop = true;
                m_wake.notify_all();
                return;
            }
        }
    }

    // Moves the cells done, from the first not yet in the image on, into the image (up
    // to the limit that a Stop sets).
    void collectCellsDone()
    {
        while (m_prefix < m_limit) {
            const int px = static_cast<int>(m_prefix / m_rows);
            const int done = m_done[static_cast<std::size_t>(px)].load(std::memory_order_acquire);
            for (int py = static_cast<int>(m_prefix % m_rows); py < done && m_prefix < m_limit; ++py)
                m_image.setCellClass(px, py, m_classes[static_cast<std::size_t>(m_prefix++)]);
            if (done < m_rows)
                return;
        }
    }

    // The first box that one thread would have shown, once every cell up to its own is
    // done; the workers wait while it is up, as one thread waits for the box.
    void showFirstBoxWithinCellsDone()
    {
        std::string text;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_boxShown || m_boxCell >= m_prefix)
                return;
            m_boxShown = true;
            text = m_boxText;
            m_paused = true;
        }
        showErrorBox(text);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_paused = false;
        }
        m_wake.notify_all();
    }

    // What the cells in the image leave behind, as one thread leaves it: the failed-step
    // flag of the last of them, and their model steps. Those are the steps of the columns
    // they fill: after a Stop the worker of the last column stops after the last cell in
    // the image, and the columns after it stay out.
    void finish()
    {
        if (m_prefix > 0)
            m_state.ComputationAborted = m_failed[static_cast<std::size_t>(m_prefix - 1)] != 0;
        for (int px = 0; px <= m_image.XResolution && static_cast<std::int64_t>(px) * m_rows < m_prefix; ++px)
            m_image.modelSteps += m_columnSteps[static_cast<std::size_t>(px)];
    }

    void closeWorkers()
    {
        for (auto& worker : m_workers) {
            if (worker->state.LuaState)
                lua_close(worker->state.LuaState);
            worker->state.LuaState = nullptr;
        }
        m_workers.clear();
    }

    ModelState& m_state;
    CellImage& m_image;
    ProgressSink& m_progress;
    const std::chrono::nanoseconds m_loopInterval;
    const int m_rows;
    const std::size_t m_cells;

    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<CellClass> m_classes;
    std::vector<unsigned char> m_failed;
    std::vector<std::atomic<int>> m_done;          // per column: its cells done, from the top
    std::vector<std::int64_t> m_columnSteps;       // per column: the model steps of those cells
    std::atomic<int> m_nextColumn{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};

    std::mutex m_mutex;                 // guards the box, the failure and the waits
    std::condition_variable m_wake;
    std::int64_t m_boxCell = std::numeric_limits<std::int64_t>::max();
    std::string m_boxText;
    bool m_boxShown = false;
    std::exception_ptr m_failure;

    std::int64_t m_prefix = 0;          // the cells in the image: all before the first not done
    std::int64_t m_limit = static_cast<std::int64_t>(m_cells);   // the most that may come in
};

}

int imageThreadCount(const ModelState& s, const CellImage& image)
{
    if (s.NoiseEnabled || judgedModelCalls(s) == ModelCalls::Stateful)
        return 1;
    // The user interface keeps a processor of its own, so that Stop and the picture stay
    // prompt while the workers compute.
    const int processors = availableProcessors();
    const int wanted = fixedThreads > 0 ? fixedThreads : processors < 2 ? 1 : std::max(2, processors - 1);
    return std::clamp(wanted, 1, std::max(1, image.columns()));
}

ImageThreadsFixed::ImageThreadsFixed(int count) : m_previous(fixedThreads) { fixedThreads = count; }

ImageThreadsFixed::~ImageThreadsFixed() { fixedThreads = m_previous; }

bool sweepImage(ModelState& s, CellImage& image, ProgressSink& progress, std::chrono::nanoseconds loopInterval,
                const CellClassifierMaker& makeClassifier)
{
    const int threads = imageThreadCount(s, image);
    if (threads > 1) {
        ThreadedSweep sweep(s, image, progress, loopInterval);
        if (sweep.makeWorkers(threads, makeClassifier))
            return sweep.run();
    }
    return sweepHere(s, image, progress, loopInterval, makeClassifier(s));
}
