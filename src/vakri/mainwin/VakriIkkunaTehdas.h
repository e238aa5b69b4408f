// The maker of the timetabling windows of every window folder.
#pragma once

// Fills the window framework's factory hook (VakriIkkunaTehdas): the main
// screen does it when it is made, a test that opens windows without one
// calls it.
void AsennaVakriIkkunaTehdas();
