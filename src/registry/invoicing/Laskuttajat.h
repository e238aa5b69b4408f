// The invoicers a register window opens by their class name.
#pragma once

#include <QString>
#include <memory>

class TLaskuttaja;

// A new invoicer of class Luokka; nullptr for a name that is none of them.
std::unique_ptr<TLaskuttaja> LuoLaskuttaja(const QString& Luokka);
