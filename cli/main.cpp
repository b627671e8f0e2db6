// zelmora-calc: the calculation engine without windows, for scripting and
// checks. Reads a setup, runs the peak SPL calculation and prints the result
// area as text (or as numbers or CSV with --format). The command itself lives in
// CalcCommand; this only hands it the process's arguments and streams.
#include "cli/CalcCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // argv[0] is the program's name; a caller may leave even that out.
    const std::vector<std::string> args(argc > 0 ? argv + 1 : argv, argv + argc);
    return zelmora::cli::runZelmoraCalc(args, std::cin, std::cout, std::cerr);
}
