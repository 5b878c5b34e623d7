#pragma once

#include "uikit/platform.h"

class QWidget;

namespace quilvane {

// The runners of every kind of job the program makes.
JobRunners programJobRunners();

// At start: asks, one job at a time, whether to finish or roll back each job that was cut
// short (a job left unanswered is asked about at the next start), then forgets finished jobs
// beyond the limits.
void recoverUnfinishedJobs(const Services &services, QWidget *parent);

} // namespace quilvane
