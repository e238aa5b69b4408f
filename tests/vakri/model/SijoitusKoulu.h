// A mid-size school for placement and chain tests: one period system of two
// equal periods and a year period, a grid of five lessons, courses with
// groups, teachers, rooms and students. Numbered as the session numbers.
#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "vakri/model/VakriBase.h"

struct SijoitusKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  TJaksoJarj* JJ = nullptr;
  TJakso* J1 = nullptr;
  TJakso* J2 = nullptr;
  TJaksoJarj* VuosiJJ = nullptr;
  TJakso* Vuosi = nullptr;
  std::vector<TSijGridTunti*> Tunnit;  // one lesson list, every weekday
  std::vector<TKurssi*> Kurssit;
  std::vector<TRyhma*> Ryhmat;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Huone;
  std::vector<TResurssi*> Opp;

  // Monday 9.9.2024 as a day number.
  static constexpr int32_t Maanantai = 45544;

  explicit SijoitusKoulu(int RyhmiaLkm = 4, int OppilaitaLkm = 24) {
    K->SetIdx(1);
    K->SetUniqueId(QByteArray("sijoitus-koulu"));
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    J1 = K->CreateJakso(JJ, QStringLiteral("1"), Maanantai, Maanantai + 41);
    J2 = K->CreateJakso(JJ, QStringLiteral("2"), Maanantai + 42, Maanantai + 83);
    J1->SetLaskennallinenPituus(MakeMurto(6, 1, true));
    J2->SetLaskennallinenPituus(MakeMurto(6, 1, true));
    VuosiJJ = K->CreateJaksoJarj(QStringLiteral("Vuosi"));
    Vuosi = K->CreateJakso(VuosiJJ, QStringLiteral("V"), Maanantai, Maanantai + 83);
    Vuosi->SetLaskennallinenPituus(MakeMurto(12, 1, true));
    for (int i = 0; i < 5; ++i) {
      TSijGridTunti* t = K->CreateSijGridTunti(QStringLiteral("%1").arg(i + 1));
      t->SetAlkaa(480 + i * 90);
      t->SetKesto(75);
      t->SetVvt(MurtoOne());
      Tunnit.push_back(t);
    }
    for (int i = 0; i < 4; ++i) {
      Ope.push_back(Res(vakrityyppi::Opettaja, QStringLiteral("OPE%1").arg(i)));
      Huone.push_back(Res(vakrityyppi::Huone, QStringLiteral("H%1").arg(i)));
    }
    for (int i = 0; i < OppilaitaLkm; ++i) Opp.push_back(Res(vakrityyppi::Oppilas, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'))));
    for (int i = 0; i < RyhmiaLkm; ++i) {
      TKurssi* ku = K->CreateKurssi(i + 1, QStringLiteral("KU%1").arg(i), QStringLiteral("Kurssi %1").arg(i),
                                    QStringLiteral("KU%1").arg(i));
      Kurssit.push_back(ku);
      TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("KU%1.1").arg(i), QString());
      // Overlapping student sets: group i has students 3i .. 3i+7.
      for (int s = 0; s < 8 && !Opp.empty(); ++s) g->AddOppResurssi(Opp[static_cast<size_t>((3 * i + s) % OppilaitaLkm)]);
      Ryhmat.push_back(g);
    }
    K->HandleChanges();
  }
  ~SijoitusKoulu() { delete K; }
  SijoitusKoulu(const SijoitusKoulu&) = delete;
  SijoitusKoulu& operator=(const SijoitusKoulu&) = delete;

  TResurssi* Res(uint8_t Tyyppi, const QString& Tunnus) {
    return K->CreateResurssi(Tyyppi, 0, Tunnus, Tunnus, QString(), QString(), {}, {}, {});
  }
  // A chain of one bar per group (nil = a group-less bar), linked in order,
  // with the given measure on every bar.
  TPalkki* Ketju(std::initializer_list<TRyhma*> Lista, TMurtoLuku Vvt, TJakso* Jakso = nullptr) {
    TPalkki* head = nullptr;
    TPalkki* prev = nullptr;
    for (TRyhma* g : Lista) {
      TPalkki* p = g ? g->CreatePalkki() : K->CreatePalkki(nullptr);
      p->SetVvt(Vvt);
      p->SetJakso(Jakso);
      if (prev) {
        prev->KetjuNext = p;
        p->KetjuPrev = prev;
      } else {
        head = p;
      }
      prev = p;
    }
    return head;
  }
  // A new list of the first Lkm lessons from index Eka.
  std::unique_ptr<TSafeTList> TuntiLista(int Eka, int Lkm) const {
    auto l = std::make_unique<TSafeTList>();
    for (int i = Eka; i < Eka + Lkm && i < static_cast<int>(Tunnit.size()); ++i) l->Add(VakriItem(Tunnit[static_cast<size_t>(i)]));
    return l;
  }
  // Every chain head of the school, in bar-list order.
  std::vector<TPalkki*> Ketjut() const {
    std::vector<TPalkki*> r;
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      if (!p->KetjuPrev && p->Deleted() == dsAktiivinen) r.push_back(p);
    }
    return r;
  }
};

inline TMurtoLuku SkMurto(int64_t n, int64_t d = 1) { return MakeMurto(n, d, true); }
