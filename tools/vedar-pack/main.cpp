/*
 * Runs the pack tool on the words after the program name and exits with its result.
 */
#include <QCoreApplication>
#include <iostream>

#include "uPackTool.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  return vedar::RunPackTool(args, std::cout, std::cerr);
}
