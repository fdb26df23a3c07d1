#include <memory>

#include "display/cga/cga_display.h"
#include "display/cga/game_cga.h"
#include "hosts/entry.h"

int main(int argc, char** argv) {
  return hosts::run_program(argc, argv, display::cga::kGameCga, [](machine::Machine& machine) {
    return std::make_unique<display::cga::CgaDisplay>(machine);
  });
}
