// The large school of the timetable benchmarks: 20,000 students in 200
// classes, 400 teachers, 100 rooms, 500 courses and 2,500 groups of 30
// students, or a part of it (Jakaja 2: half of each). Each benchmark gives
// the groups their bars.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

// Fills one school in memory with the same data on each run. The constructor hooks up the
// numbering; Rakenna then makes classes, students, teachers, rooms, courses and groups, and calls
// back for each group once its students are in. A caller may instead fill K and the lists itself,
// as the tray levelling school does. The numbering callback holds this, so the object must stay
// where it was built.
struct TVakriBenchKoulu {
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 1;
  // A Monday as a day number: periods laid out at Maanantai + j * 49 are seven weeks apart and so
  // start on Mondays too.
  int32_t Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
  std::vector<TResurssi*> Opp;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Huoneet;

  explicit TVakriBenchKoulu(int Jakaja = 1) : FJakaja(Jakaja) {
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
  }

  // Palkit(group, its number) adds the group's bars; the changes are handled
  // once at the end.
  void Rakenna(const std::function<void(TRyhma* Ryhma, int Nro)>& Palkit) {
    TVakriKoulu* k = K.get();
    // Whole divisions: Jakaja 2 gives 100 classes and 10,000 students. Jakaja must lie in 1 to
    // 200, as luokkia is a divisor below and may not be 0.
    const int luokkia = 200 / FJakaja, oppilaita = 20000 / FJakaja, kursseja = 500 / FJakaja;
    std::vector<TRyhma*> luokat;
    for (int i = 0; i < luokkia; ++i)
      luokat.push_back(k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L%1").arg(i), {}));
    for (int i = 0; i < oppilaita; ++i) {
      auto* s = k->CreateResurssi(vakrityyppi::Oppilas, i, QStringLiteral("S%1").arg(i), QStringLiteral("Opp%1").arg(i),
                                  QStringLiteral("Etu"), {}, {}, {}, {});
      s->SetMainRyhma(luokat[static_cast<size_t>(i % luokkia)]);
      Opp.push_back(s);
    }
    for (int i = 0; i < 400 / FJakaja; ++i)
      Ope.push_back(k->CreateResurssi(vakrityyppi::Opettaja, i, QStringLiteral("T%1").arg(i),
                                      QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
    for (int i = 0; i < 100 / FJakaja; ++i)
      Huoneet.push_back(k->CreateResurssi(vakrityyppi::Huone, i, QStringLiteral("H%1").arg(i),
                                          QStringLiteral("Huone %1").arg(i), {}, {}, {}, {}, {}));
    std::vector<TKurssi*> kurssit;
    for (int i = 0; i < kursseja; ++i)
      kurssit.push_back(k->CreateKurssi(i, QStringLiteral("K%1").arg(i), QStringLiteral("Kurssi %1").arg(i), {}));
    for (int i = 0; i < 2500 / FJakaja; ++i) {
      TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssit[static_cast<size_t>(i % kursseja)],
                                 QStringLiteral("R%1").arg(i), {});
      // Group 700 starts at 21,000 % 20,000 = 1,000 and takes students 1,000, 1,007 and so on to
      // 1,203. In the full school the step of 7 puts the 30 students in 30 different classes.
      const int alku = (i * 30) % oppilaita;
      for (int s = 0; s < 30; ++s) g->AddOppResurssi(Opp[static_cast<size_t>((alku + s * 7) % oppilaita)]);
      Palkit(g, i);
    }
    k->HandleChanges();
  }

 private:
  int FJakaja = 1;
};
