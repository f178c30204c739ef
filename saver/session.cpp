#include "saver/session.h"

#include <algorithm>

bool SaverSession::request() {
    if (pending_ || verifying_ || closing_) return false;
    pending_ = true;
    return true;
}

bool SaverSession::mouseMoved(int32_t x, int32_t y) {
    if (verifying_ || closing_) return false;
    if (!recorded()) {
        // The first move only tells where the cursor is.
        recordedX_ = x;
        recordedY_ = y;
        return false;
    }
    if (x == recordedX_ && y == recordedY_) return false;
    return request();
}

bool SaverSession::buttonPressed() { return request(); }
bool SaverSession::keyPressed() { return request(); }

void SaverSession::activated(int32_t x, int32_t y) {
    recordedX_ = x;
    recordedY_ = y;
}

void SaverSession::closeRequest() {
    pending_ = false;
    host_.stopTimers();
    if (verifying_ || closing_) return;
    verifying_ = true;
    const bool allowed = host_.verifyPassword();
    verifying_ = false;
    host_.discardPendingInput();
    if (!allowed) {
        host_.startTimers();
        return;
    }
    closing_ = true;
    // Only a saver that is really ending hands over to the normal program: behind a
    // refused password it would open under the still-covered screen.
    if (runOnShift_ && host_.controlDown()) host_.startProgram();
    host_.close();
}

int32_t SaverStepMilliseconds(int32_t animationSpeed) { return std::clamp(animationSpeed, 10, 500); }
