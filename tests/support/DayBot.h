#pragma once
// A bot that plays the game from start-up by touching the screen only: the
// move stick, a finger dragged on the look pad, the on-screen buttons and the
// menus' buttons pressed where they are drawn. It reads where things are to
// decide where to steer, never calls the game.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class GameObject;
class UiInput;
}  // namespace engine

namespace Quellmarch {
namespace Controllers {
class LevelController;
}

namespace testing {

inline constexpr float kBotDt = 1.0f / 60.0f;

// How one day went, as the bot saw it.
struct DayRun {
    bool reachedDay = false;
    bool ended = false;
    bool won = false;
    int frames = 0;  // of play, from the controls coming back to the end
    float gameSeconds = 0.0f;
    int kills = 0;
    int64_t coinsAtStart = 0;  // the character's tally when the day began
    int64_t coinTally = 0;     // and at its end
    int showcasesClosed = 0;
    double meanFrameMs = 0.0;   // wall time of a frame step during play
    double worstFrameMs = 0.0;
};

// The state of every live object (name, user data, position, rotation) folded into one number.
uint64_t StateHash(const engine::World& world);

// A saved game of a player who has reached day `gameLevel`, written into the
// data folder's store in the game's own format: the authored new player's
// record with that day open, the newest equipment open by then chosen and
// upgraded a little. Empty on success, else why not.
std::string PrepareSavedProgress(const std::string& dataDir, int gameLevel);

// The saved document the game keeps in the data folder ("" when there is none).
std::string ReadSavedDocument(const std::string& dataDir);

class DayBot {
public:
    DayBot(uint64_t seed, const std::string& dataDir);
    ~DayBot();
    DayBot(const DayBot&) = delete;
    DayBot& operator=(const DayBot&) = delete;

    engine::World& world() { return world_; }
    engine::UiInput& ui();
    int frames() const { return frames_; }

    // One frame of 1/60 s, its wall time measured while play is timed.
    void Step();
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // An active interface element by name, anywhere or under `under`.
    engine::GameObject* Shown(const std::string& name, engine::GameObject* under = nullptr);
    static engine::Vec2 Centre(engine::GameObject* o);
    // As the mouse does: press, a frame, release, a frame.
    bool PressOn(const std::string& name, engine::GameObject* under = nullptr);

    Controllers::LevelController* Day();

    // From start-up to the day of that index (from 0) ready to play: home,
    // DAYS, the day's cell pressed where the list shows it.
    bool OpenDay(int index);
    // Next through the tutorial until the controls are back; the presses it
    // took, -1 if it never ended.
    int PassTutorial();
    // Plays until the day ends or maxFrames run out. Without a fight it walks
    // to the area and stands there.
    void Play(bool fight, int maxFrames, DayRun& out);
    // From the end view the way a player leaves it: past any unlock card, then
    // `button` ("HomeButton", "NextDayButton"), or with none the one the
    // hints point at (said in `pressed`); false when it is not there.
    bool LeaveEndView(std::string button, std::string* pressed = nullptr);

private:
    engine::GameObject* DayCell(int index);
    void Hold(int finger, const std::string& name, bool held, bool& state);
    // A day control pressed and let go by a thumb of its own, as the desktop's keys do.
    bool TapOn(const std::string& name);
    bool CloseShowcase();
    void LetGo();

    engine::World world_;
    std::string dir_;
    int frames_ = 0;
    bool timing_ = false;
    std::vector<double> frameMs_;
    bool moving_ = false, looking_ = false, firing_ = false;
    engine::Vec2 lookAt_{0.0f};
    int stuckFrames_ = 0;
    engine::Vec3 lastPos_{0.0f};
    int unstickFrames_ = 0;
    float unstickTurn_ = 0.0f;
    int64_t lastZombieHealth_ = 0;
    int lastShotFrame_ = 0, flankFrames_ = 0;
    float flankSide_ = 1.0f;
    int cooldown_ = 0;
    engine::NavMeshPath path_;
    engine::Vec3 pathTarget_{1e9f};  // frames before the next tapped control
};

}  // namespace testing
}  // namespace Quellmarch
