// The mass-operation chooser of the placement window lists placements in
// the base-data bar panel, which lives above it.
#pragma once

// Fills the chooser's list factory (ValitsePalkitListaTehdas).
void AsennaValitsePalkitLista();
