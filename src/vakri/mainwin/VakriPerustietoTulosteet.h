// The base-data window's report classes.
#pragma once

#include <QString>
#include <memory>

class TPerusTuloste;

// Whether the printouts menu's class Luokka is there, and its report
// (nullptr for a class that is not there).
bool PerustietoTulosteOn(const QString& Luokka);
std::unique_ptr<TPerusTuloste> LuoPerustietoTuloste(const QString& Luokka);
