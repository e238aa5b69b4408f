#include "support/FakeVakriToinenKoulu.h"

TFakeVakriKoulunKoko FakeVakriToisenKoulunKoko() {
  TFakeVakriKoulunKoko k;
  k.Luokkia = 2;
  k.Oppilaita = 30;
  k.Opettajia = 8;
  k.Huoneita = 6;
  k.Kursseja = 8;
  k.Ryhmia = 10;
  k.OppilaitaRyhmassa = 12;
  return k;
}

TFakeVakriDemoTiedosto InstallFakeVakriToinenKoulu(TFakeVakriServer& Server) {
  return InstallFakeVakriKoulu(Server, 4102, QStringLiteral("demoiltalinja.vkr"),
                               QStringLiteral("Demolukion iltalinja"), FakeVakriToisenKoulunKoko());
}
