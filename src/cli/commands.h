#pragma once

#include "cli/commandline.h"

namespace quilvane {

// Each command's row of the table, with its options, its help and its work.
const Command &backgroundCommand();
const Command &numberCommand();
const Command &lowercaseCommand();

} // namespace quilvane
