// The grown-up gate: before a screen meant for grown-ups opens, the game asks the host to check
// that a grown-up is there (a question a young child cannot answer; the desktop host asks a sum).
// It is one host method and one answer back, so any host can give it, at once or later:
//
//   game -> host   CreativeWrapper.askGrownUp(String request)          ("grownups", "break")
//   host -> game   HostCallbacks::onGrownUpAnswered(request, passed)    any thread, any time after
//
// The answer is taken on the game thread and handed to the screen on top of the stage when it is a
// GrownUpScreen and the request is the one still awaited; any other answer (late, repeated, for
// a screen that has gone) is dropped. A host without the method leaves the gate shut.
//
// The same host also tells how many analytics lines it keeps on this device and erases them:
//   game -> host   CreativeWrapper.countAnalytics(), CreativeWrapper.eraseAnalytics()
//   host -> game   HostCallbacks::onAnalyticsCounted(lines)             after either call
#pragma once

#include <string>
#include <string_view>

// A screen that asks the gate and waits for its answer.
class GrownUpScreen {
public:
    virtual ~GrownUpScreen() = default;
    // The host answered the request this screen asked: `passed` only for a grown-up's right answer.
    virtual void grownUpAnswered(std::string_view request, bool passed) = 0;
};

class GrownUpGate {
public:
    GrownUpGate() = delete;

    // The requests the game asks for.
    static constexpr std::string_view CORNER = "grownups"; // the grown-ups' corner
    static constexpr std::string_view BREAK = "break";     // ending the break reminder

    // Asks the host; the running screen hears the answer through grownUpAnswered. Asking again
    // before an answer replaces the request awaited. Without a host method the screen hears no.
    static void ask(std::string_view request);
    // The host's answer, on the game thread (HostCallbacks posts it here).
    static void answer(std::string_view request, bool passed);
    // The screen on the stage that hears the answers (a screen registers itself while it is the one
    // on top of the stage); clearReceiver forgets `screen` if it is the receiver.
    static void setReceiver(GrownUpScreen* screen);
    static void clearReceiver(GrownUpScreen* screen);
    // The request awaited, empty when none.
    static const std::string& awaited();
    // Forgets the request awaited (a new run).
    static void forget();

    // How many analytics lines the host keeps on this device: -1 until the host has said.
    static int analyticsLines;
    // Asks the host for the count; the answer arrives in analyticsLines.
    static void countAnalytics();
    // Asks the host to erase them; it answers with the new count.
    static void eraseAnalytics();
};
