// Two hand-built schools that share persons by identifier, loaded into an
// unconnected timetabling session installed program-wide: this school with
// a ten-week autumn period (Monday to Thursday) and a spring period, four
// teachers, three rooms, a staff member, another resource and ten
// students; the other school with the same autumn days and some of the
// same persons under other captions.
#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

class TarjotinTestKoulu {
 public:
  explicit TarjotinTestKoulu(TVakriKoulutManagerClient& Talk, const QString& Tiedosto, uint32_t KouluId,
                             uint32_t EkaIdx)
      : FSeuraava(EkaIdx) {
    TVakriClientKoulut* peili = Talk.Mirror(0);
    peili->AddSchool({Tiedosto, Tiedosto, {}, QByteArray("1")}, false);
    K = new TVakriKoulu();
    K->SetIdx(EkaIdx - 1);
    K->SetKouluId(KouluId);
    K->SetSrvFileName(Tiedosto);
    K->SetJulkinenKaikkiKoulut(true);
    TVakriFileVersion v;
    v.Id = Tiedosto;
    v.Mode = vmActive;
    K->SetVersion(v);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(FSeuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    Syksy = Jakso(QStringLiteral("1"), 0);
    Kevat = Jakso(QStringLiteral("2"), 70);
    K->SetEkaPaiva(Maanantai);
    K->SetVikaPaiva(Maanantai + 200);
    Ku = K->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
    peili->VakriKanta()->AddKoulu(K);
    peili->FindKouluByFilename(Tiedosto)->SetKoulu(K);
  }

  TResurssi* Res(uint8_t Tyyppi, const QString& Tunnus, const QString& Nimi) {
    return K->CreateResurssi(Tyyppi, 0, Tunnus, Nimi, QString(), Tunnus, {}, {}, {});
  }
  // A period of ten weeks from Monday + Alku, Monday to Thursday.
  TJakso* Jakso(const QString& Nimi, int Alku) {
    TJakso* j = K->CreateJakso(JJ, Nimi, 0, 0);
    TPvmArray d;
    for (int w = 0; w < 10; ++w)
      for (int p = 0; p < 4; ++p) d.push_back(Maanantai + Alku + 7 * w + p);
    j->SetPaivat(d);
    j->SetLaskennallinenPituus(MakeMurto(10, 1, true));
    return j;
  }
  TRyhma* Ryhma(const QString& Nimi, std::initializer_list<TResurssi*> Oppilaat) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Ku, Nimi, QString());
    for (TResurssi* o : Oppilaat) g->AddOppResurssi(o);
    return g;
  }
  TPalkki* Palkki(TRyhma* g, std::initializer_list<TResurssi*> Res) {
    TPalkki* p = K->CreatePalkki(g);
    for (TResurssi* r : Res) p->AddResurssi(r);
    p->SetJakso(Syksy);
    p->SetVvt(MakeMurto(1, 1, true));
    return p;
  }
  TPalkki* Sijoita(TPalkki* p, int Paiva, int Alkaa, int Kesto = 60, TJakso* J = nullptr) {
    TJakso* jakso = J ? J : Syksy;
    p->SetJakso(jakso);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(Kesto);
    p->Paivat = jakso->VkoPaivat()[static_cast<size_t>(Paiva - 1)];
    p->AnnounceChange();
    K->HandleChanges();
    return p;
  }
  static void Linkita(TPalkki* a, TPalkki* b) {
    a->KetjuNext = b;
    b->KetjuPrev = a;
    a->AnnounceChange();
  }

  TVakriKoulu* K = nullptr;  // owned by the session's school list
  int32_t Maanantai = 0;
  TJaksoJarj* JJ = nullptr;
  TJakso* Syksy = nullptr;
  TJakso* Kevat = nullptr;
  TKurssi* Ku = nullptr;

 private:
  uint32_t FSeuraava;
};

// This school with its resources, and the other school.
struct TarjotinTestKoulut {
  explicit TarjotinTestKoulut(TVakriKoulutManagerClient& Talk)
      : Oma(Talk, QStringLiteral("oma.vkr"), 11, 100), Toinen(Talk, QStringLiteral("toinen.vkr"), 12, 5000) {
    for (int i = 0; i < 4; ++i)
      Ope.push_back(Oma.Res(vakrityyppi::Opettaja, QStringLiteral("OPE%1").arg(i), QStringLiteral("Ope %1").arg(i)));
    for (int i = 0; i < 3; ++i)
      Hne.push_back(Oma.Res(vakrityyppi::Huone, QStringLiteral("H%1").arg(i), QStringLiteral("Huone %1").arg(i)));
    Hlo = Oma.Res(vakrityyppi::Henkilokunta, QStringLiteral("HK0"), QStringLiteral("Kanslisti"));
    Muu = Oma.Res(vakrityyppi::MuuResurssi, QStringLiteral("M0"), QStringLiteral("Tykki"));
    for (int i = 0; i < 10; ++i)
      Opp.push_back(Oma.Res(vakrityyppi::Oppilas, QStringLiteral("S%1").arg(i), QStringLiteral("Opp %1").arg(i)));
    // Joins count students by their classes.
    Luokka = static_cast<TRyhma*>(Oma.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString()));
    for (TResurssi* o : Opp) {
      Luokka->AddOppResurssi(o);
      o->SetMainRyhma(Luokka);
    }
    Oma.K->HandleChanges();
    Toinen.K->HandleChanges();
  }
  TRyhma* Luokka = nullptr;
  TarjotinTestKoulu Oma;
  TarjotinTestKoulu Toinen;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Hne;
  TResurssi* Hlo = nullptr;
  TResurssi* Muu = nullptr;
  std::vector<TResurssi*> Opp;
};
