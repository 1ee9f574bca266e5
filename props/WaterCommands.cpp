#include "props/WaterCommands.h"

namespace brinovex {

std::vector<PropsCommand> waterCommands() { return {}; }

}  // namespace brinovex
