// The large school of the timetable benchmarks laid out for grouping: its
// 2,500 groups sit in the course trays of five periods, eight bar chains a
// tray, the five groups of a course in different chains of the course's
// period (every tenth course with two groups side by side in one chain).
// Each student chooses eight further courses; groups take up to 90
// students, every 97th group is locked, and the fifth period's tray is
// open only to the classes L1*.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "Utils/murto.h"
#include "VakriBenchKoulu.h"

struct TVakriRyhmittelyKoulu {
  static constexpr int Jaksoja = 5;
  static constexpr int Palkkeja = 8;
  static constexpr int Valintoja = 8;

  TVakriBenchKoulu B;
  std::vector<TTarjotin*> Tarjottimet;
  std::array<TPalkki*, Jaksoja * Palkkeja> Paat{};
  std::array<TPalkki*, Jaksoja * Palkkeja> Hannat{};

  TVakriRyhmittelyKoulu() {
    TVakriKoulu* k = B.K.get();
    TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    std::vector<TJakso*> jaksot;
    for (int j = 0; j < Jaksoja; ++j) {
      const int32_t alku = B.Maanantai + j * 49;
      jaksot.push_back(k->CreateJakso(jj, QString::number(j + 1), alku, alku + 41));
      TTarjotin* t = k->CreateTarjotin(QStringLiteral("Tarjotin %1").arg(j + 1));
      t->SetJakso(jaksot.back());
      Tarjottimet.push_back(t);
    }
    Tarjottimet.back()->SetLuokkaHaku(QStringLiteral("L1*"));
    B.Rakenna([&](TRyhma* g, int nro) {
      const int kurssi = nro % 500;
      const int kohta = nro / 500;
      const int jakso = kurssi % Jaksoja;
      int palkki = (kurssi * 3 + kohta) % Palkkeja;
      if (kurssi % 10 == 0 && kohta == 4) palkki = (kurssi * 3 + 3) % Palkkeja;
      g->SetMaxOppLkm(90);
      if (nro % 97 == 0) g->SetLukittu(true);
      TPalkki* p = k->CreatePalkki(g);
      p->SetVvt(MakeMurto(2, 1, true));
      p->SetJakso(jaksot[static_cast<size_t>(jakso)]);
      const auto ketju = static_cast<size_t>(jakso * Palkkeja + palkki);
      if (TPalkki* h = Hannat[ketju]) {
        h->KetjuNext = p;
        p->KetjuPrev = h;
      } else {
        p->SetTarjotin(Tarjottimet[static_cast<size_t>(jakso)]);
        p->SetJohtoNumero(QString::number(palkki + 1));
        Paat[ketju] = p;
      }
      Hannat[ketju] = p;
    });
    // Eight distinct courses a student, the same every time.
    std::mt19937 arpa(20261214);
    std::uniform_int_distribution<int> kurssi(0, 499);
    std::vector<TKurssi*> kurssit;
    for (int i = 0; i < k->Kurssit()->Count(); ++i) kurssit.push_back(VakriOlioAs<TKurssi>(k->Kurssit(), i));
    for (TResurssi* s : B.Opp) {
      std::array<int, Valintoja> valitut{};
      for (int v = 0; v < Valintoja; ++v) {
        int c;
        do {
          c = kurssi(arpa);
        } while (std::find(valitut.begin(), valitut.begin() + v, c) != valitut.begin() + v);
        valitut[static_cast<size_t>(v)] = c;
        kurssit[static_cast<size_t>(c)]->AddOppValinta(s);
      }
    }
    k->HandleChanges();
  }

  TVakriKoulu* Koulu() const { return B.K.get(); }
};
