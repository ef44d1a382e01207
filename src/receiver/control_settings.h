// Parameters: the Control Settings dialog box, which sets the mode,
// bandwidth, AGC speed, attenuator and remote transmission in one go.
#pragma once

#include "ui/colors.h"

namespace receiver {

// The colours of the Control Settings dialog's controls.
extern const ui::DialogColorSet DialogColors;

// Shows the current settings as five radio-button clusters; O&K stores the
// choices and sends what changed, Cance&l or Esc leaves everything as it was.
void EditControlSettings();

}  // namespace receiver
