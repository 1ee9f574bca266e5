#pragma once

#include <vector>

#include "props/PropsCommand.h"

namespace brinovex {

std::vector<PropsCommand> waterCommands();

}  // namespace brinovex
