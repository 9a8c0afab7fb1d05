// The boxes' colours from the settings.
#pragma once
#include "console/boxes.h"
#include "portfolio/settings.h"

namespace zintra {

inline BoxColors BoxColorsOf(const TConfig& cfg) {
  return {cfg.COLORKAUFEN, cfg.COLORKAUFENHI, cfg.COLORWARN, cfg.COLORWARNHI};
}

}  // namespace zintra
