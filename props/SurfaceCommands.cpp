#include "props/SurfaceCommands.h"

namespace brinovex {

std::vector<PropsCommand> surfaceCommands() { return {}; }

}  // namespace brinovex
