// The placement window's printouts and exports as the reports of the
// folders above it make them.
#pragma once

enum class TSijTuloste;
struct TSijTulostePyynto;

// Whether the kind has its report here, and printing it.
bool SijoitteluTulosteOlemassa(TSijTuloste Laji);
void TulostaSijoitteluTuloste(const TSijTulostePyynto& Pyynto);
