/*
 * Defines the list printer's defaulted constructor and virtual destructor outside the class.
 */
#include "registry/summaries/ListaTulostaja.h"

TListaTulostaja::TListaTulostaja() = default;
TListaTulostaja::~TListaTulostaja() = default;
