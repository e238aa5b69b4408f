// The mass-operation chooser of the placement window lists placements in
// the base-data bar panel, which lives above it.
#pragma once

#include <memory>

class TComponent;
class TValitsePalkitLista;

// The chooser's list: the base-data bar panel, owned by Owner.
std::unique_ptr<TValitsePalkitLista> LuoValitsePalkitPerusLista(TComponent* Owner);
