#pragma once

namespace stackfront::sim {
int Main(int argc, char** argv);
}
