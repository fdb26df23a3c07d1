#include <memory>

#include "display/ega/ega_display.h"
#include "display/ega/game_ega.h"
#include "hosts/entry.h"

int main(int argc, char** argv) {
  return hosts::run_program(argc, argv, display::ega::kGameEga, [](machine::Machine& machine) {
    return std::make_unique<display::ega::EgaDisplay>(machine);
  });
}
