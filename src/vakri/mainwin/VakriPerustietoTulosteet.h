// The base-data window's report classes and transfer windows.
#pragma once

// Fills the base-data window's printout table and transfer routines.
void AsennaPerustietoKomennot();
