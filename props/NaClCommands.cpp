#include "props/NaClCommands.h"

namespace brinovex {

std::vector<PropsCommand> naclCommands() { return {}; }

}  // namespace brinovex
