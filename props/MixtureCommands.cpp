#include "props/MixtureCommands.h"

namespace brinovex {

std::vector<PropsCommand> mixtureCommands() { return {}; }

}  // namespace brinovex
