// The billing-code dialog as the lesson editor's per-teacher grid asks it:
// the teachers' current texts come from the grid, the changed parts go
// back to it (nothing is sent from here).
#pragma once

// Installs the question into the per-teacher grid.
void AsennaLaskutunnisteKysely();
