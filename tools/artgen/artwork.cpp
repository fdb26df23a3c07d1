#include "tools/artgen/artwork.h"

namespace artgen {

std::vector<Sheet> make_all_sheets() {
  std::vector<Sheet> sheets;
  sheets.push_back(make_logo());
  sheets.push_back(make_swap());
  sheets.push_back(make_dsm1());
  sheets.push_back(make_dsm2());
  sheets.push_back(make_des4());
  sheets.push_back(make_des1());
  sheets.push_back(make_des3());
  sheets.push_back(make_desg());
  sheets.push_back(make_desp());
  sheets.push_back(make_dest());
  sheets.push_back(make_desh());
  return sheets;
}

}  // namespace artgen
