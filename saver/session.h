// What ends the full-screen saver and what happens then: the input rules, the
// verifying flag and the close request, with the window system behind SaverHost.
#pragma once
#include <cstdint>

// The window-system side of a running saver.
class SaverHost {
public:
    virtual ~SaverHost() = default;
    virtual void stopTimers() = 0;
    virtual void startTimers() = 0;
    // True when the saver may close (no password needed, or the right one given).
    virtual bool verifyPassword() = 0;
    // Drops the mouse and keyboard input that queued up meanwhile.
    virtual void discardPendingInput() = 0;
    virtual bool controlDown() = 0;
    // Starts the program as a normal desktop almanac.
    virtual void startProgram() = 0;
    // Closes the saver window (queued).
    virtual void close() = 0;
};

class SaverSession {
public:
    SaverSession(SaverHost& host, bool runOnShift) : host_(host), runOnShift_(runOnShift) {}

    // Input. Each returns true when the host is to post a close request (one at a
    // time: input that comes while one waits or while verifying asks nothing).
    bool mouseMoved(int32_t x, int32_t y);
    bool buttonPressed();
    bool keyPressed();
    // The saver window became active: the cursor position is taken afresh.
    void activated(int32_t x, int32_t y);

    // The close request: timers off, the password check, then close or resume.
    void closeRequest();

    // From RunOnShift, once the configuration is read.
    void setRunOnShift(bool on) { runOnShift_ = on; }

    bool verifying() const { return verifying_; }
    bool closing() const { return closing_; }
    bool recorded() const { return recordedX_ != -1 || recordedY_ != -1; }

private:
    bool request();

    SaverHost& host_;
    bool runOnShift_;
    int32_t recordedX_ = -1, recordedY_ = -1;
    bool pending_ = false;
    bool verifying_ = false;
    bool closing_ = false;
};

// The step period from AnimationSpeed, kept to what the settings page offers, so a
// damaged value neither spins the processor nor freezes the window.
int32_t SaverStepMilliseconds(int32_t animationSpeed);
