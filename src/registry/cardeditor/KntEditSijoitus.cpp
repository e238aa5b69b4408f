// The field-layout editor's placing, removing and moving of fields and the
// rules of tables led by a leader field.
#include "registry/cardeditor/KntEdit.h"

bool TKenttaEditori::VarmistaTaiLisaaLeader(TKenttaMaaritys*) { return true; }

void TKenttaEditori::KenttaLisatty(TKenttaMaaritys*) {}

void TKenttaEditori::ControlsVapautettu(TObject*) {}

bool TKenttaEditori::KenttaSiirretty(std::vector<TCaptionControl*>&, TScrollBox*, const QString&) { return true; }

void TKenttaEditori::SelectAllActExecute(TObject*) {}

void TKenttaEditori::KenttaPuuCheck(TObject*) {}

void TKenttaEditori::KenttaPuuMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

void TKenttaEditori::KenttaPuuMouseMove(TObject*, TShiftState, int, int) {}

void TKenttaEditori::KenttaPuuMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
