// The period choice: the program-wide choice of showing exam weeks, which
// period counts and captions follow.
#pragma once

// False at start; true while the user shows exam weeks.
bool NaytaKoeviikot();
void SetNaytaKoeviikot(bool Value);
