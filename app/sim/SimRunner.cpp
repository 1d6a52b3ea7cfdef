#include "app/sim/SimRunner.h"

namespace stackfront::sim {
int Main(int, char**) { return 0; }
}
