#include "vakri/listreports/VakriPrintJaksotusKooste.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"

TVakriJaksotusKoosteTuloste::TVakriJaksotusKoosteTuloste() {
  SetCaption(LocText(3233, QStringLiteral("Jaksotuksen yhteenveto")));
  SetTulosteTyyppi(ttVakriJaksotusKooste);
  SetTunniste("jaksotuskooste");
  SetParentTunniste("jaksotus");
  SetNaytaMyosJaksottamaton(true);
  SetKoosteTuloste(true);
}

TVakriJaksotusKoosteTuloste::~TVakriJaksotusKoosteTuloste() = default;

bool TVakriJaksotusKoosteTuloste::SeuraavaSivu() {
  SetOlioitaPaperille(0);
  const bool tulos = TVakriCustomJaksotusTuloste::SeuraavaSivu();
  if (!tulos || !TulOliot()) return tulos;
  ApuTulOliot()->Clear();
  for (int i = 0; i < TulOliot()->Count(); ++i) ApuTulOliot()->Add(TulOliot()->Items(i));
  while (TulOliot()->Count() > 1) TulOliot()->Delete(TulOliot()->Count() - 1);
  SetTulostettavatLkm(1);
  SetTulostettavatKursori(1);
  return tulos;
}

std::unique_ptr<TSafeTList> TVakriJaksotusKoosteTuloste::JaksotettavatOliot() {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < ApuTulOliot()->Count(); ++i) l->Add(ApuTulOliot()->Items(i));
  return l;
}

void TVakriJaksotusKoosteTuloste::TulostaRunko() {
  TVakriCustomJaksotusTuloste::TulostaRunko();
  FTulostetut = 0;
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetHorizMargin(60);
  g->SetVertMargin(60);
  FTulKT = FTulST = FTulJN = FTulKP = FTulPvm = false;
  const int n = FJaksot.Count();
  g->SetColCount(FSarLkm + 3);
  std::unique_ptr<TSafeTList> oliot = JaksotettavatOliot();
  if (oliot->Count() == 0) return;
  auto otsikko = [&](int Sarake, const QString& Teksti, bool Pysty) {
    TTulostusCell* c = g->CreateCell(0, Sarake, 0);
    c->SetText(Teksti);
    c->SetBold(true);
    c->SetBorderBits(15);
    c->SetVertical(Pysty);
    c->SetHorizAlign(Pysty ? haCenter : haLeft);
    c->SetVertAlign(Pysty ? vaCenter : vaBottom);
  };
  otsikko(0, LocText(7, QStringLiteral("Nimi")), false);
  for (int i = 0; i < n; ++i) {
    auto* j = static_cast<TJakso*>(FJaksot.Items(i));
    otsikko(i + 1, !j ? QStringLiteral("-") : (j->Caption().isEmpty() ? j->PvmCaption() : j->Caption()), true);
  }
  if (n > 1) otsikko(n + 1, LocText(24, QStringLiteral("Yhteensä")), true);
  auto solu = [&](int Rivi, int Sarake, const QString& Teksti, bool Lihava) {
    TTulostusCell* c = g->CreateCell(Rivi, Sarake, 0);
    c->SetText(Teksti);
    c->SetBold(Lihava);
    c->SetBorderBits(15);
    c->SetHorizAlign(Sarake == 0 ? haLeft : haCenter);
    c->SetVertAlign(vaCenter);
  };
  int rivi = 1;
  for (int o = 0; o < oliot->Count(); ++o) {
    FTulOlio = static_cast<TVakriBaseClass*>(oliot->Items(o));
    TSafeTList ketjut;
    LisaaOlionKetjut(FTulOlio, ketjut, false);
    std::vector<double> arvot(static_cast<size_t>(n), 0.0);
    double summa = 0;
    bool arvoja = false;
    for (int k = 0; k < ketjut.Count(); ++k) {
      TPalkkiKetju* ketju = KetjuItem(&ketjut, k);
      if (!ketju->IsVoimassaoleva(HakuPvm())) continue;
      for (int i = 0; i < n; ++i) {
        const double v = KetjunArvo(ketju, static_cast<TJakso*>(FJaksot.Items(i)), TTulostaKesto::Default, i);
        if (v <= 0) continue;
        arvot[static_cast<size_t>(i)] += v;
        summa += v;
        arvoja = true;
      }
    }
    VapautaKetjut(&ketjut);
    if (FHuomioiTyhjatRivit && !arvoja) continue;
    solu(rivi, 0, RyhmanOtsikko(FTulOlio), false);
    for (int i = 0; i < n; ++i)
      solu(rivi, i + 1, arvot[static_cast<size_t>(i)] > 0 ? MuotoileKesto(arvot[static_cast<size_t>(i)], FTulostaKestoksi, true)
                                                          : QString(),
           false);
    if (n > 1) solu(rivi, n + 1, summa > 0 ? MuotoileKesto(summa, FTulostaKestoksi, true) : QString(), false);
    ++rivi;
    ++FTulostetut;
  }
  if (FTulostetut < 2) return;
  solu(rivi, 0, LocText(24, QStringLiteral("Yhteensä")), true);
  double kaikki = 0;
  for (int i = 0; i < n; ++i) {
    const double s = FSummat[static_cast<size_t>(i)];
    kaikki += s;
    solu(rivi, i + 1, s > 0 ? MuotoileKesto(s, FTulostaKestoksi, true) : QString(), false);
  }
  if (n > 1) solu(rivi, n + 1, kaikki > 0 ? MuotoileKesto(kaikki, FTulostaKestoksi, true) : QString(), false);
}
