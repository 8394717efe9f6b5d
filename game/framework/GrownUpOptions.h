// What the grown-ups' options do while the game runs: the volumes and the calm screen applied at
// launch and on every change, and the break reminder's count of play time.
//
// The break reminder counts the engine's game time (it stands still in the background) from the
// launch, from the moment the option was set, or from the last break. It never interrupts: the
// eating screen asks isBreakDue() when its dish is over and, when due, pushes the break screen
// (code BREAK_CODE of its navigation row), which a grown-up ends through the gate.
#pragma once

class GrownUpOptions {
public:
    GrownUpOptions() = delete;

    // The navigation code a screen leaves by to show the break screen over itself.
    static constexpr int BREAK_CODE = 10;

    // Applies the stored options to the engine (volumes, calm) and starts the break count.
    static void applyAtLaunch();
    // Stores calm play and applies it at once.
    static void setCalmPlay(bool on);
    // Hands the stored calm choice to the engine's effects.
    static void applyCalm();
    // Stores the break interval and starts counting from now.
    static void setBreakMinutes(int minutes);

    // True when a break interval is set and that much play has passed since the count started.
    static bool isBreakDue();
    // The break was taken (or the count must start again): counting starts from now.
    static void restartBreakCount();
    // Seconds of play counted towards the next break.
    static double playedSeconds();
    // How many seconds of play a minute of the interval lasts: 60, less for scripts that want to
    // see the reminder soon. Kept across launches of one process; values not above 0 restore 60.
    static void setSecondsPerMinute(double seconds);
    static double secondsPerMinute();
};
