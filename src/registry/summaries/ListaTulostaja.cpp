#include "registry/summaries/ListaTulostaja.h"

TListaTulostaja::TListaTulostaja() = default;
TListaTulostaja::~TListaTulostaja() = default;

std::function<std::unique_ptr<TListaTulostaja>()> TListaTulostaja::Tehdas = [] {
  return std::make_unique<TListaTulostaja>();
};
