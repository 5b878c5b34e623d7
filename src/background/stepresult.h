#pragma once

#include <QString>

namespace quilvane {

// What a step on the user's files came to: done, or why not, in a message that names the file
// and the system's reason.
struct StepResult
{
    bool done = true;
    QString error;

    static StepResult failed(const QString &error) { return { false, error }; }
    explicit operator bool() const { return done; }
};

// A failed result of a type that extends StepResult.
template<class Result> Result failedStep(const QString &error)
{
    Result result;
    result.done = false;
    result.error = error;
    return result;
}

} // namespace quilvane
