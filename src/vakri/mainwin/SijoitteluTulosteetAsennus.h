// Fills the placement window's table of report factories with the
// reports of the folders above it.
#pragma once

void AsennaSijoitteluTulosteet();
