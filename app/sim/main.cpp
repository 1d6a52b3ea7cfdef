/*
 * Passes the command line to the runner and returns its exit code.
 */
#include "app/sim/SimRunner.h"

int main(int argc, char** argv) { return stackfront::sim::Main(argc, argv); }
