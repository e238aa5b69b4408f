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

// The school of the tray levelling benchmarks: 2,000 students in 20
// classes and, by default, 40 course trays over four periods, each of 8
// tray bars of 4 groups. A tray has 8 courses of 4 groups, course c's
// groups in bars c .. c+3 (mod 8); every fourth student takes every course
// of a tray in a group drawn at random (the same every time), so chains of
// moves find students to move.
struct TVakriTasoitusKoulu {
  static constexpr int Jaksoja = 4;

  TVakriBenchKoulu B;
  std::vector<TTarjotin*> Tarjottimet;
  // The tray bars' heads, tray by tray.
  std::vector<std::vector<TPalkki*>> Paat;
  // Group G of course C of tray T: Ryhmat[T][C * RyhmiaPalkissa + G].
  std::vector<std::vector<TRyhma*>> Ryhmat;
  int PalkkejaTarjottimessa = 8;
  int RyhmiaPalkissa = 4;

  explicit TVakriTasoitusKoulu(int Oppilaita = 2000, int TarjottimiaLkm = 40, int Palkkeja = 8, int RyhmiaLkm = 4)
      : PalkkejaTarjottimessa(Palkkeja), RyhmiaPalkissa(RyhmiaLkm) {
    TVakriKoulu* k = B.K.get();
    TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    std::vector<TJakso*> jaksot;
    for (int j = 0; j < Jaksoja; ++j) {
      const int32_t alku = B.Maanantai + j * 49;
      jaksot.push_back(k->CreateJakso(jj, QString::number(j + 1), alku, alku + 41));
    }
    std::vector<TRyhma*> luokat;
    for (int i = 0; i < 20; ++i)
      luokat.push_back(k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L%1").arg(i), {}));
    for (int i = 0; i < Oppilaita; ++i) {
      auto* s = k->CreateResurssi(vakrityyppi::Oppilas, i, QStringLiteral("S%1").arg(i), QStringLiteral("Opp%1").arg(i),
                                  QStringLiteral("Etu"), {}, {}, {}, {});
      s->SetMainRyhma(luokat[static_cast<size_t>(i % 20)]);
      B.Opp.push_back(s);
    }
    for (int i = 0; i < 40; ++i)
      B.Ope.push_back(k->CreateResurssi(vakrityyppi::Opettaja, i, QStringLiteral("T%1").arg(i),
                                        QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
    const int kursseja = Palkkeja;  // each bar holds RyhmiaLkm of them
    for (int t = 0; t < TarjottimiaLkm; ++t) {
      TJakso* jakso = jaksot[static_cast<size_t>(t % Jaksoja)];
      TTarjotin* tar = k->CreateTarjotin(QStringLiteral("Tarjotin %1").arg(t + 1));
      tar->SetJakso(jakso);
      Tarjottimet.push_back(tar);
      std::vector<TRyhma*> ryhmat;
      std::vector<std::vector<TPalkki*>> palkeissa(static_cast<size_t>(Palkkeja));
      for (int c = 0; c < kursseja; ++c) {
        TKurssi* ku = k->CreateKurssi(t * 100 + c, QStringLiteral("K%1_%2").arg(t).arg(c),
                                      QStringLiteral("Kurssi %1/%2").arg(t).arg(c), {});
        for (int g = 0; g < RyhmiaLkm; ++g) {
          TRyhma* r = k->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("R%1_%2.%3").arg(t).arg(c).arg(g + 1), {});
          ryhmat.push_back(r);
          TPalkki* p = k->CreatePalkki(r);
          p->AddResurssi(B.Ope[static_cast<size_t>((t + c + g) % 40)]);
          p->SetJakso(jakso);
          p->SetVvt(MakeMurto(2, 1, true));
          palkeissa[static_cast<size_t>((c + g) % Palkkeja)].push_back(p);
        }
      }
      std::vector<TPalkki*> paat;
      for (int b = 0; b < Palkkeja; ++b) {
        std::vector<TPalkki*>& l = palkeissa[static_cast<size_t>(b)];
        for (size_t i = 1; i < l.size(); ++i) {
          l[i - 1]->KetjuNext = l[i];
          l[i]->KetjuPrev = l[i - 1];
        }
        l.front()->AddTarjotin(tar, false);
        l.front()->SetJohtoNumero(QString::number(b + 1));
        paat.push_back(l.front());
      }
      std::mt19937 arpa(static_cast<uint32_t>(20261215 + t));
      std::uniform_int_distribution<int> ryhma(0, RyhmiaLkm - 1);
      for (int s = t % 4; s < Oppilaita; s += 4)
        for (int c = 0; c < kursseja; ++c)
          ryhmat[static_cast<size_t>(c * RyhmiaLkm + ryhma(arpa))]->AddOppResurssi(B.Opp[static_cast<size_t>(s)]);
      Paat.push_back(std::move(paat));
      Ryhmat.push_back(std::move(ryhmat));
    }
    k->HandleChanges();
  }

  TVakriKoulu* Koulu() const { return B.K.get(); }
  TRyhma* Ryhma(int Tarjotin, int Kurssi, int G) const {
    return Ryhmat[static_cast<size_t>(Tarjotin)][static_cast<size_t>(Kurssi * RyhmiaPalkissa + G)];
  }
};
