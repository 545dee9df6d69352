#pragma once
// A proportional-integral-derivative controller: turns an error and the time since the last call into a
// correction. Kept as a tool for steering code; nothing in the game makes one yet.

namespace Core::Services {

class PidRegulator {
public:
    PidRegulator(float proportional, float integral, float derivative)
        : kP(proportional), kI(integral), kD(derivative) {}

    /// The correction for `err` after `deltaTime` seconds: kP·err + kI·∫err + kD·d(err)/dt. A call with
    /// no time passed (deltaTime <= 0) adds nothing to the integral and has no derivative term, instead
    /// of dividing by zero.
    float Regulate(float err, float deltaTime) {
        const bool timePassed = deltaTime > 0;
        if (timePassed) I += err * deltaTime;
        const float derivative = timePassed ? (err - prevErr) / deltaTime : 0.0f;
        prevErr = err;
        return kP * err + kI * I + kD * derivative;
    }

    float kP;
    float kI;
    float kD;
    /// The error integrated over time so far.
    float I = 0;
    /// The error of the last call.
    float prevErr = 0;
};

} // namespace Core::Services
