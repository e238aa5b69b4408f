// The grade-book register opened on the fake registry server with books of
// the demo students, the program's grade and course caches loaded, and the
// rights of every grade-book column unless a test takes some away.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Utils/utils.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "record/kortti.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/register/PkRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "session/muutos.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryPkPohja.h"

namespace pkpohjatest {

using namespace henkedittest;

// A stored performance: choice year 1901 and a grade card (0: none).
inline QByteArray PkPala(int32_t Arvosana) { return fakedemoopsi::Suoritus(1901, Arvosana, 0, 0, 0, 0, 0); }

// Every course type allows demonstrations, on-the-job periods and
// recognitions (fields 81, 84, 85); the demo's courses refuse none of them
// (910..912): the link cards' commands then open for them. Before the
// program's caches are made.
inline void SalliLinkkiKortit(TFakeCardStore& Store) {
  for (int32_t t = 1; t <= 10; ++t)
    for (int32_t k : {81, 84, 85}) Store.PutField(QStringLiteral("KurType"), t, k, "1");
}

// The grade cards 1..7 are the grades 4..10 of scale 1; their keys.
inline int32_t Arvosana(int Arvo) { return Arvo - 3; }

// The program's grade and course caches made over a session and installed;
// put back in reverse order when it ends or is made again.
struct TPkCachet {
  void Luo(TVuDerovuTalk* Talk, TClientKannat* Kannat) {
    Pura();
    Cachet = std::make_unique<TOhjelmanCachet>(Talk, Kannat);
    Cachet->Luo();
    CachetScope = std::make_unique<TOhjelmanCachetScope>(*Cachet);
    ArvosanaScope = std::make_unique<TArvosanaCacheScope>(*Cachet);
  }
  void Pura() {
    ArvosanaScope.reset();
    CachetScope.reset();
    Cachet.reset();
  }
  ~TPkCachet() { Pura(); }
  std::unique_ptr<TOhjelmanCachet> Cachet;
  std::unique_ptr<TOhjelmanCachetScope> CachetScope;
  std::unique_ptr<TArvosanaCacheScope> ArvosanaScope;
};

class PkPohjaFixture : public TRekRuutuFixture {
 protected:
  // Every right of the columns and the page's commands.
  static std::vector<int> KaikkiOikeudet() {
    return {1,   2,   3,   15,  20,  48,  148, 49,  149, 50,  145, 51,  146, 52,  147, 53,  153, 54,  154,
            55,  155, 56,  156, 57,  157, 58,  158, 59,  159, 60,  160, 61,  161, 78,  178, 79,  82,
            84,  162, 85,  163, 245, 246, 247};
  }
  void AsennaPalvelimelle() override {
    InstallFakeDemoOpiskelijat(FServer);
    InstallFakeRegistryPkPohja(FServer);
  }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    const QString s = QStringLiteral("Arviointikirja");
    auto linkki = [](int32_t Nro, const char* Nimi, const char* Kanta) {
      TFakeKentta k = Maar(Nro, -1, QString::fromUtf8(Nimi));
      k.LinkKanta = QString::fromLatin1(Kanta);
      return k;
    };
    Rekisteri(QStringLiteral("PkHenk"),
              {Maar(1, 6, QStringLiteral("Arkistoitu")), Maar(2, 0, QStringLiteral("Ryhmä")),
               Maar(3, 4, QStringLiteral("Alkamispäivä")), Maar(4, 4, QStringLiteral("Päättymispäivä")),
               linkki(6, "Opettaja", "OptHenk"), Maar(10, 1, QStringLiteral("Ryhmä/luokka")),
               Maar(30, 1, QStringLiteral("Tyyppi")), linkki(1000, "Kurssi", "Kurssit"),
               Maar(1001, 0, QStringLiteral("Toimeenpano")), linkki(1002, "Käytöskurssi", "Kurssit")},
              {s}, {Paikka(2, s, "txt", 8, 8)});
    if (!FKannat.FindRekByName(QStringLiteral("PkSuor")))
      FKannat.AddKanta(QStringLiteral("PkSuor"), QStringLiteral("PkSuor"), QStringLiteral("PkSuor"),
                       QStringLiteral("PkSuor"), 1, 1);
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("PkHenk")));
    // Grade keys: "4".."9", and "0" for 10.
    for (int arvo = 4; arvo <= 10; ++arvo)
      Store().PutField(QStringLiteral("Arvosana"), Arvosana(arvo), 8, QByteArray::number(arvo % 10));
    // Course 3 has three other grades of scale 1.
    const QByteArray muut = fakeserver::Int16Le(3) + fakeserver::Len16("Suullinen") +
                            fakeserver::Len16("Kirjallinen") + fakeserver::Len16("Projekti");
    Store().PutField(QStringLiteral("Kurssit"), 3, 79, muut);
    Store().PutField(QStringLiteral("Kurssit"), 3, 75, muut);
    Store().PutField(QStringLiteral("Kurssit"), 3, 76, fakeserver::Int32Le(1));
    // Book 1: course 3, students 1-4 (graded 8, 7, none, 9). Book 2: course
    // 3, students 5-34. Book 3: no course, students 1-2.
    Kirja(1, "7A", 3, {{1, PkPala(Arvosana(8))}, {2, PkPala(Arvosana(7))}, {3, PkPala(0)}, {4, PkPala(Arvosana(9))}});
    std::map<int32_t, QByteArray> kolmekymmenta;
    for (int32_t n = 5; n <= 34; ++n) kolmekymmenta[n] = PkPala(Arvosana(4 + n % 7));
    Kirja(2, "8B", 3, kolmekymmenta);
    Kirja(3, "9C", 0, {{1, PkPala(0)}, {2, PkPala(0)}});
  }
  void TearDown() override {
    Sulje();
    FCachet.Pura();
    TRekRuutuFixture::TearDown();
  }

  void Kirja(int32_t Nro, const char* Nimi, int32_t Kurssi, const std::map<int32_t, QByteArray>& Oppilaat) {
    std::map<int32_t, QByteArray> kentat = {{2, Nimi}};
    if (Kurssi > 0) kentat[1000] = IntToVarRaw(Kurssi);
    Store().Put(QStringLiteral("PkHenk"), Nro, kentat);
    Store().Put(QStringLiteral("PkSuor"), Nro, Oppilaat);
  }

  // The user of group 7 with these rights of "PkHenk", logged in, and the
  // program's caches loaded as that user.
  void KirjauduOikeuksin(const std::vector<int>& Oikeudet) {
    QByteArray r;
    for (int o : Oikeudet) r += static_cast<char>(o);
    KayttajaOikeuksin("pkhenk", r);
    FCachet.Luo(FTalk.get(), &FKannat);
  }
  static std::vector<int> Ilman(std::initializer_list<int> Pois) {
    std::vector<int> o = KaikkiOikeudet();
    for (int p : Pois) o.erase(std::remove(o.begin(), o.end(), p), o.end());
    return o;
  }

  // The register window on book Nro, as the user with Oikeudet sees it.
  TPkPohja* Avaa(int32_t Nro, const std::vector<int>& Oikeudet = KaikkiOikeudet()) {
    Sulje();
    KirjauduOikeuksin(Oikeudet);
    FOhjain = TRekRuutu::Avaa<TPkRekRuutu>(QStringLiteral("PkHenk"), QStringLiteral("Arviointikirjat"), {}, 1);
    TCustomRekRuutu* w = Ikkuna();
    w->Font()->SetName(QStringLiteral("DejaVu Sans"));
    w->SetBounds(0, 0, 1024, 768);
    w->HaeRivi(QString(), 0);
    Valitse(Nro);
    w->FormResize();
    Application->ProcessMessages();
    return Pohja();
  }
  void Valitse(int32_t Nro) {
    const int i = Ikkuna()->NimiListaBox->FindIndex(Nro);
    ASSERT_GE(i, 0) << Nro;
    Napsauta({i});
  }
  TPkRekRuutu* Ohjain() const { return dynamic_cast<TPkRekRuutu*>(FOhjain); }
  TPkPohja* Pohja() const { return Ohjain() ? Ohjain()->PkPohja() : nullptr; }
  TStringGrid* G() const { return Pohja()->FGrid; }
  // The grid column of a data column id (the first of the id).
  int Sarake(int32_t Id) const {
    for (int c = 0; c < Pohja()->SarakkeidenLkm(); ++c)
      if (Pohja()->GetSarake(c)->Sarake() == Id) return c;
    return -1;
  }
  // The row of a student, -1 when not in the book.
  int Rivi(int32_t Opp) const {
    for (int r = 1; r <= Pohja()->OppLkm(); ++r)
      if (Pohja()->OppKorttiNumero(r) == Opp) return r;
    return -1;
  }
  // Quick entry: the cell made current, then the key typed.
  void Nappain(int C, int R, QChar Merkki) {
    Pohja()->ValitseSolu(C, R);
    QChar k = Merkki;
    Pohja()->GridKeyPress(G(), k);
  }
  // A text typed into the cell, then the key released.
  void Kirjoita(int C, int R, const QString& Teksti, TVirtualKey Nappi = 'A') {
    Pohja()->ValitseSolu(C, R);
    G()->SetCells(C, R, Teksti);
    TVirtualKey k = Nappi;
    Pohja()->GridKeyUp(G(), k, {});
  }
  // The save of the window, its "SAVM" change records.
  std::vector<TFakeTallennettu> Tallenna() {
    FServer.ClearRequests();
    Ikkuna()->SaveMuutokset(false);
    std::vector<TFakeTallennettu> out;
    for (const TFakeRequest& q : FServer.Requests())
      if (q.Command == "SAVM")
        for (const TFakeTallennettu& t : FakeTallennetut(q)) out.push_back(t);
    return out;
  }
  std::vector<TFakeTallennettu> Rekisterista(const std::vector<TFakeTallennettu>& Kaikki, const QString& Kanta) {
    std::vector<TFakeTallennettu> out;
    for (const TFakeTallennettu& t : Kaikki)
      if (t.Kanta.compare(Kanta, Qt::CaseInsensitive) == 0) out.push_back(t);
    return out;
  }

  TPkCachet FCachet;

 private:
  static TFakeAsettelu Paikka(int32_t Nro, const QString& Sivu, const char* Tyyppi, int Left, int Top) {
    TFakeAsettelu a = Alu(Nro, Sivu, QString::fromLatin1(Tyyppi), Left, Top);
    a.ReadGroups = a.WriteGroups = {1, 7};
    return a;
  }
};

}  // namespace pkpohjatest
