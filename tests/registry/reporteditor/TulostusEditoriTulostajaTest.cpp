// The printer of report-editor printouts against the fake registry server:
// the print request's grids and cell records as the server receives them,
// the pre-search with its page-break groups, chains printed part by part
// and, for message targets, card by card, and what a cancel sends.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <mutex>

#include "print/TulostusTauluCanvas.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/reporteditor/TulostusTulostusEditorista.h"
#include "registry/search/HakuriviParser.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeSearchLines.h"

namespace editoritulostajatest {

// Records what the printer hands its four operations.
class TKirjaavaTulostaja : public TTulostusEditoriTulostaja {
 public:
  using TTulostusEditoriTulostaja::TTulostusEditoriTulostaja;
  // The tests set this before Tulosta, because AlustaTulostus copies it to the canvas at the start
  // of the run; a later change would not reach that run.
  TTulostusKohde Kohde = Esikatselu;
  // One entry per operation in call order. The tests compare the whole list, so an extra, missing
  // or reordered call fails them.
  QStringList Tapahtumat;

 protected:
  // Runs before the parameter question: when the question is cancelled, "alusta" is already logged
  // and nothing follows it. The target set here decides whether the cards go together or one at a
  // time.
  void AlustaTulostus() override {
    Tapahtumat << QStringLiteral("alusta");
    Taulu()->SetTulostusKohde(Kohde);
  }
  // Logs the chain index and grid count before clearing, since both are read from the canvas. The
  // Clear makes the next entry count only its own grids, so "osa 1 0" means that a part brought
  // nothing.
  void OsaValmis() override {
    Tapahtumat << QStringLiteral("osa %1 %2").arg(Taulu()->KetjuIdx()).arg(Taulu()->Grids()->Count());
    KirjaaSolut();
    Taulu()->Clear();
  }
  // Has the same order as OsaValmis: log, collect the texts, then clear. Lopeta is written as 1 or
  // 0; in the chain test the preview gives 1 and the message target gives 0 for each card.
  void TulostusValmis(bool Lopeta) override {
    Tapahtumat << QStringLiteral("valmis %1 %2 %3").arg(Taulu()->KetjuIdx()).arg(Taulu()->Grids()->Count()).arg(Lopeta);
    KirjaaSolut();
    Taulu()->Clear();
  }
  // The texts of the body grid's first line as printed.
  void KirjaaSolut() {
    // A part that brought no grids has no body grid, so the null check is needed for entries such
    // as "osa 1 0". Columns without a cell are skipped, so positions in Solut are not column
    // numbers.
    TTulostusGrid* g = Taulu()->MainGrid();
    if (!g) return;
    for (int c = 0; c < g->ColCount(); ++c)
      if (TTulostusCell* s = g->FindCell(0, c, 0)) Solut << s->Text();
  }

 public:
  // Not emptied between parts, so a chain of two parts with one cell each leaves two texts in
  // printing order.
  QStringList Solut;
  // In the chain test this comes once, after the last card of a message target, and not at all for
  // the preview.
  void LahetysValmis() override { Tapahtumat << QStringLiteral("raportti"); }
};

// A definition's text is kept in field 100 as lines separated by CR LF.
QString Rivit(const QStringList& L) { return L.join(QStringLiteral("\r\n")); }

// A value block of one printed card: one value per cell given.
QByteArray ArvoLohko(const QList<QPair<int, QString>>& Arvot) {
  // Keyed by a running number and not by the row, so two values given for the same row both stay
  // in the block.
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  // Each value is the row as a 16-bit little-endian number, a 16-bit zero, two zero bytes and the
  // UTF-8 text. For {0, "Osa 1"} that is field 1 holding six zero bytes and then "Osa 1".
  for (const auto& [rivi, teksti] : Arvot)
    kentat[++n] = fakeserver::Int16Le(rivi) + fakeserver::Int16Le(0) + QByteArray(2, '\0') + teksti.toUtf8();
  return fakeserver::BuildRecordCard(0, kentat);
}

class TulostusEditoriTulostajaTest : public sessiontest::TSessionFixture {
 protected:
  // The connection comes first; then the print and search handlers are put on the fake server.
  // "OppHenk.tul" has to be among the registers because Kortti looks the definitions up there.
  void SetUp() override {
    Connect(false);
    InstallFakeRegistryPrnt(FServer);
    fakesearch::Install(FServer, *FStore);
    savetest::UseRegisters(FKannat, {"OppHenk", "Kuvat", "koulut", "OppHenk.tul"});
  }
  TKanta* Kanta() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }
  TFakePrntState& Tila() { return FServer.State<TFakePrntState>(); }
  // Returns a copy taken under the mutex, so the caller can go through the requests without
  // holding the lock.
  std::vector<TFakePrntPyynto> Pyynnot() {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    return Tila().Pyynnot;
  }
  // Definition card Nro of "OppHenk.tul".
  void Maaritys(int32_t Nro, const QString& Nimi, const QStringList& L,
                const std::map<int32_t, QByteArray>& Muut = {}) {
    // The extra fields go in first, so the name, kind and text written below win if Muut also
    // holds field 2, 3 or 100.
    std::map<int32_t, QByteArray> k = Muut;
    k[2] = Nimi.toUtf8();
    k[3] = "tuledit";
    k[100] = Rivit(L).toUtf8();
    FStore->Put("OppHenk.tul", Nro, k);
  }
  // The caller owns the card, while the printer is handed a bare pointer. The tests therefore keep
  // the unique_ptr alive for as long as the printer is used.
  std::unique_ptr<TRekKortti> Kortti(int32_t Nro) {
    return HaeTulosteKortti(FKannat.FindRekByName(QStringLiteral("OppHenk.tul")), Nro);
  }
};

// Prints the same definition twice, once as an ordinary printout and once with its last grid
// marked as a list, and compares the requests grid by grid.
TEST_F(TulostusEditoriTulostajaTest, TheRequestCarriesEveryGridAsCellRecords) {
  // The headers take numbers 1 to 3 and the footers 4 to 6. A clone repeats the grid before it: 2
  // has the bytes of 1, and 5 those of 4. The hidden footer would be 6, which is why that number
  // is missing from the expected indexes.
  const QStringList paat = {QStringLiteral("HEADER 0,0,700,80"), QStringLiteral("CELLWIDTHS 700"),
                            QStringLiteral("CELL 0,0"), QStringLiteral("TEXT \"Otsikko\""),
                            QStringLiteral("HEADER clone"), QStringLiteral("HEADER 0,0,700,60"),
                            QStringLiteral("CELLWIDTHS 700"), QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2"),
                            QStringLiteral("FOOTER 0,1000,700,40"), QStringLiteral("CELLWIDTHS 700"),
                            QStringLiteral("CELL 0,0"), QStringLiteral("SUM K31"), QStringLiteral("FOOTER clone"),
                            QStringLiteral("FOOTER hidden")};
  // Grid 7. RULE, TYPE and HISTORY stand before the first IF of cell 2,3, which lets the test
  // check that they also reach the alternative behind the second IF.
  const QStringList runko = {QStringLiteral("GRID 0,100,700,200"), QStringLiteral("CELLWIDTHS 100,100,100,100"),
                             QStringLiteral("CELL 0,0"), QStringLiteral("COUNT K5"), QStringLiteral("CELL 1,1"),
                             QStringLiteral("TEXT \" \""), QStringLiteral("CELL 2,3"), QStringLiteral("RULE 258"),
                             QStringLiteral("TYPE \"a\",\"b\""), QStringLiteral("HISTORY 1"), QStringLiteral("IF K1=1"),
                             QStringLiteral("AVG K31"), QStringLiteral("ENDIF"), QStringLiteral("IF K1=2"),
                             QStringLiteral("TEXT \"ei\""), QStringLiteral("ENDIF")};
  const QStringList lista = {QStringLiteral("GRID 0,400,700,40"), QStringLiteral("GRIDPROP List"),
                             QStringLiteral("CELLWIDTHS 700"), QStringLiteral("CELL 0,0"), QStringLiteral("REF K7")};
  struct Tapaus {
    const char* Nimi;
    bool Lista;
    std::vector<int32_t> Indeksit;
  };
  // The body grids go between headers and footers. In the list case grid 7 is not sent, only the
  // list grid 8, so every position after the headers moves down by one.
  for (const Tapaus& c : {Tapaus{"printout", false, {1, 2, 3, 7, 8, 4, 5}}, Tapaus{"list", true, {1, 2, 3, 8, 4, 5}}}) {
    SCOPED_TRACE(c.Nimi);
    {
      std::lock_guard<std::mutex> hold(Tila().Mutex);
      // The server state lives through both rounds. Without this the second round would find two
      // requests and stop at the size check.
      Tila().Pyynnot.clear();
    }
    QStringList l = paat + runko + lista;
    // Removing this one line makes grid 8 an ordinary body grid, so the two cases differ in
    // nothing else.
    if (!c.Lista) l.removeAll(QStringLiteral("GRIDPROP List"));
    Maaritys(4, QStringLiteral("Todistus"), l);
    std::unique_ptr<TRekKortti> k = Kortti(4);
    ASSERT_TRUE(k);
    TTulostusTauluCanvas taulu;
    TKirjaavaTulostaja t(Kanta(), &taulu);
    t.SetTulosteKortti(k.get());
    // The -1 is a page break between groups, not a card, and has to reach the server in its place.
    t.SetTulostettavatKortit({5, -1, 9});
    t.SetOverrideKurssi(77);
    t.Tulosta();
    const std::vector<TFakePrntPyynto> p = Pyynnot();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].TulosteKortti, 4);
    EXPECT_EQ(p[0].TulosteNimi, QStringLiteral("Todistus"));
    EXPECT_EQ(p[0].Kanta, QStringLiteral("OppHenk"));
    EXPECT_EQ(p[0].Luettelo, c.Lista);
    EXPECT_EQ(p[0].OverrideKurssi, 77);
    EXPECT_EQ(p[0].Kortit, (QList<int32_t>{5, -1, 9}));
    std::vector<int32_t> indeksit;
    for (const TFakePrntGrid& g : p[0].Gridit) indeksit.push_back(g.Idx);
    EXPECT_EQ(indeksit, c.Indeksit);
    // The cloned header goes twice, the same bytes.
    EXPECT_EQ(p[0].Gridit[0].Data, p[0].Gridit[1].Data);
    const QList<TFakeTulSolu> otsikko = FakeTulSolut(p[0].Gridit[0].Data);
    ASSERT_EQ(otsikko.size(), 1);
    EXPECT_EQ(otsikko[0].Teksti, QStringLiteral("Otsikko"));
    // The first byte is the rule and the second the history flag, both at zero as this cell sets
    // neither. The length is given because the literal begins with a zero byte, and the split
    // keeps "\0" and "0" from being read as one octal escape.
    EXPECT_EQ(otsikko[0].Loppu, QByteArray("\0" "0", 2));
    EXPECT_EQ(FakeTulSolut(p[0].Gridit[2].Data)[0].Tieto, QStringLiteral("K2"));
    // Counted from the end because the footer and its clone come last in both cases: positions 5
    // and 6 of seven grids, or 4 and 5 of six.
    const TFakePrntGrid& alatunniste = p[0].Gridit[indeksit.size() - 2];
    EXPECT_EQ(alatunniste.Data, p[0].Gridit[indeksit.size() - 1].Data);
    EXPECT_EQ(FakeTulSolut(alatunniste.Data)[0].Tieto, QStringLiteral("#SUM#K31"));
    if (!c.Lista) {
      // The blank text cell is left out; the place at row 2, column 3 sends
      // both alternatives, the second with the first one's types, rule and
      // history.
      const QList<TFakeTulSolu> s = FakeTulSolut(p[0].Gridit[3].Data);
      // The definition gives four cell contents: the count, the blank text and two alternatives.
      // Dropping the blank one leaves three.
      ASSERT_EQ(s.size(), 3);
      EXPECT_EQ(p[0].Gridit[3].Tyyppi, 0);
      EXPECT_EQ(s[0].Rivi, 0);
      EXPECT_EQ(s[0].Tieto, QStringLiteral("#LKM#K5"));
      EXPECT_EQ(s[1].Rivi, 2);
      EXPECT_EQ(s[1].Sarake, 3);
      EXPECT_EQ(s[1].Ehto, QStringLiteral("K1=1"));
      EXPECT_EQ(s[1].Tieto, QStringLiteral("#AVG#K31"));
      EXPECT_EQ(s[1].Kurssityypit, QStringLiteral("\"a\",\"b\""));
      // RULE 258 arrives as the byte 2, its low byte (258 = 256 + 2), and HISTORY 1 as the
      // character "1". The literal is split so that the hex escape does not take in the "1".
      EXPECT_EQ(s[1].Loppu, QByteArray("\x02" "1", 2));
      EXPECT_EQ(s[2].Rivi, 2);
      EXPECT_EQ(s[2].Sarake, 3);
      EXPECT_EQ(s[2].Ehto, QStringLiteral("K1=2"));
      EXPECT_EQ(s[2].Teksti, QStringLiteral("ei"));
      // The second alternative has a text and no data, so the average of the first must not be
      // carried over with the types, rule and history.
      EXPECT_EQ(s[2].Tieto, QString());
      EXPECT_EQ(s[2].Kurssityypit, s[1].Kurssityypit);
      EXPECT_EQ(s[2].Loppu, s[1].Loppu);
    }
    // Grid 8 is at position 3 when grid 7 is left out and at position 4 otherwise.
    const QList<TFakeTulSolu> l8 = FakeTulSolut(p[0].Gridit[c.Lista ? 3 : 4].Data);
    ASSERT_EQ(l8.size(), 1);
    EXPECT_EQ(l8[0].Tieto, QStringLiteral("#REF#K7"));
  }
}

// The condition refers to V22, whose value has to be asked for before the request can be built. A
// cancelled question must end the run there.
TEST_F(TulostusEditoriTulostajaTest, ACancelledParameterQuestionSendsAndPrintsNothing) {
  auto parser = std::make_unique<THakuriviParser>();
  int kysytty = 0;
  // Returning false is the cancel. The counter shows that the question really came up, so the
  // empty request list has that as its cause.
  parser->SetOnGetUserValue([&kysytty](QString&, bool&, const QString&, const QString&, int) {
    ++kysytty;
    return false;
  });
  FTalk->SetHakuriviParser(std::move(parser));
  Maaritys(4, QStringLiteral("Kysyvä"),
           {QStringLiteral("GRID 0,0,700,80"), QStringLiteral("CELLWIDTHS 700"), QStringLiteral("CELL 0,0"),
            QStringLiteral("IF K2=V22"), QStringLiteral("DATA K2"), QStringLiteral("ENDIF")});
  std::unique_ptr<TRekKortti> k = Kortti(4);
  TTulostusTauluCanvas taulu;
  TKirjaavaTulostaja t(Kanta(), &taulu);
  t.SetTulosteKortti(k.get());
  t.SetTulostettavatKortit({5});
  t.Tulosta();
  EXPECT_EQ(kysytty, 1);
  EXPECT_TRUE(Pyynnot().empty());
  // Neither OsaValmis nor TulostusValmis may follow, as there is no printout to finish.
  EXPECT_EQ(t.Tapahtumat, QStringList{QStringLiteral("alusta")});
}

// Checks first how the search line and order are put together, then what the search makes of the
// card list, and last when that list is left alone.
TEST_F(TulostusEditoriTulostajaTest, PreSearchLineAndPageBreakGroups) {
  struct Tapaus {
    int Ark;
    const char* Maar;
    const char* Jarj;
    const char* Katko;
    const char* Rivi;
    const char* Jarjestys;
  };
  // Number 1 becomes the condition K1=%B0% and 2 becomes K1=%B1%; 0 adds none. The user's
  // condition gets parentheses only when joined to it. With a page-break field the order begins
  // with that field and the separator: "-N1" moves its minus to the front and "*K3" loses its
  // star. Without one, both strings pass unchanged.
  for (const Tapaus& c : {Tapaus{1, "K5=1", "-N1", "K7", "K1=%B0% AND (K5=1)", "-K7&\"<-!->\"&N1"},
                          Tapaus{2, "", "*K3", "K7", "K1=%B1%", "K7&\"<-!->\"&K3"},
                          Tapaus{0, "", "", "K7", "", "K7"}, Tapaus{0, "K5=1", "K2", "", "K5=1", "K2"}}) {
    SCOPED_TRACE(c.Rivi);
    TTulostusTauluCanvas taulu;
    TKirjaavaTulostaja t(Kanta(), &taulu);
    t.Tuloste().SetEsiHakuArk(c.Ark);
    t.Tuloste().SetEsiHakuMaar(QLatin1String(c.Maar));
    t.Tuloste().SetEsiHakuJarj(QLatin1String(c.Jarj));
    t.Tuloste().SetEsiHakuKatko(QLatin1String(c.Katko));
    QString rivi;
    QString jarjestys;
    t.EsiHakuRivi(rivi, jarjestys);
    EXPECT_EQ(rivi, QLatin1String(c.Rivi));
    EXPECT_EQ(jarjestys, QLatin1String(c.Jarjestys));
  }
  // The server sorts by the page-break field and sends it before the
  // separator: a new group starts with -1.
  FStore->Put("OppHenk", 5, {{1, ""}, {5, "1"}, {7, "A"}, {3, "x"}});
  // Cards 5 and 6 share the value A in field 7, and field 3 orders them x before y. Card 7 has B,
  // so it begins a new group.
  FStore->Put("OppHenk", 6, {{5, "1"}, {7, "A"}, {3, "y"}});
  FStore->Put("OppHenk", 7, {{5, "1"}, {7, "B"}, {3, "z"}});
  // Has 2 in field 5, so the condition K5=1 leaves it out and no group C appears.
  FStore->Put("OppHenk", 8, {{5, "2"}, {7, "C"}, {3, "w"}});
  Maaritys(4, QStringLiteral("Ryhmittäin"),
           {QStringLiteral("ENABLESEARCH on"), QStringLiteral("SEARCH 1,K5=1"), QStringLiteral("SEARCHORDER K3"),
            QStringLiteral("SEARCHSPLIT K7")});
  std::unique_ptr<TRekKortti> k = Kortti(4);
  TTulostusTauluCanvas taulu;
  TKirjaavaTulostaja t(Kanta(), &taulu);
  t.SetTulosteKortti(k.get());
  t.HaeEsiHaku();
  EXPECT_EQ(t.TulostettavatKortit(), (TIntegerArray{5, 6, -1, 7}));
  // Off: the card list stays.
  t.Tuloste().SetEsiHakuOn(false);
  t.HaeEsiHaku();
  EXPECT_EQ(t.TulostettavatKortit(), (TIntegerArray{5, 6, -1, 7}));
  // Cards given by the caller count as chosen, none too.
  t.SetTulostettavatKortit({});
  EXPECT_TRUE(t.TulostettavatKortit().empty());
  // Giving the cards turns the pre-search on again, although it was switched off just above.
  EXPECT_TRUE(t.Tuloste().EsiHakuOn());
}

// For the preview each part is requested once with both cards. For a message target the whole
// chain runs for card 5 and then again for card 9, so that each recipient gets a printout of their
// own.
TEST_F(TulostusEditoriTulostajaTest, ChainsPrintPartByPartAndMessageTargetsCardByCard) {
  const QStringList osa = {QStringLiteral("GRID 0,0,700,80"), QStringLiteral("CELLWIDTHS 700"),
                           QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2")};
  Maaritys(21, QStringLiteral("Osa 1"), osa);
  Maaritys(22, QStringLiteral("Tyhjä osa"), osa);
  Maaritys(23, QStringLiteral("Osa 3"), osa);
  // Field 25 holds the chain and 99 has no definition card. The 1 in field 27 allows the Suomi.fi
  // message.
  Maaritys(4, QStringLiteral("Ketju"), osa, {{25, TLinkMulti::ToMulti({21, 22, 99, 23})}, {27, QByteArray(1, '\1')}});
  Tila().Vastaaja = [](const TFakePrntPyynto& p) {
    std::vector<TFakePrntTulos> out;
    // The middle part answers with no cards at all. The chain must still go on to part 23.
    if (p.TulosteKortti == 22) return out;
    for (int32_t kortti : p.Kortit) {
      TFakePrntTulos t;
      t.Kortti = kortti;
      t.Gridit.push_back({7, ArvoLohko({{0, p.TulosteNimi}})});
      out.push_back(t);
    }
    return out;
  };
  struct Tapaus {
    TTulostusKohde Kohde;
    QStringList Tapahtumat;
    QList<QPair<int32_t, QList<int32_t>>> Pyynnot;
  };
  // In the preview, part 21 gives one "osa" per card, empty part 22 gives "osa 1 0", and part 23
  // gives "osa 1 1" for card 5 and "valmis" for card 9. The index stays at 1 after the empty part.
  const std::vector<Tapaus> tapaukset = {
      {Esikatselu,
       {"alusta", "osa 0 1", "osa 0 1", "osa 1 0", "osa 1 1", "valmis 1 1 1"},
       {{21, {5, 9}}, {22, {5, 9}}, {23, {5, 9}}}},
      {SuomiFiPdf,
       {"alusta", "osa 0 1", "osa 1 0", "valmis 1 1 0", "osa 0 1", "osa 1 0", "valmis 1 1 0", "raportti"},
       {{21, {5}}, {22, {5}}, {23, {5}}, {21, {9}}, {22, {9}}, {23, {9}}}},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(static_cast<int>(c.Kohde));
    {
      std::lock_guard<std::mutex> hold(Tila().Mutex);
      Tila().Pyynnot.clear();
    }
    std::unique_ptr<TRekKortti> k = Kortti(4);
    TTulostusTauluCanvas taulu;
    TKirjaavaTulostaja t(Kanta(), &taulu);
    t.Kohde = c.Kohde;
    t.SetTulosteKortti(k.get());
    ASSERT_EQ(t.Ketjut().size(), 3u) << "the unreadable link is skipped";
    EXPECT_TRUE(t.Tuloste().SalliSuomiFiViesti());
    {
      // The same definition not yet saved (number 0) sends no Suomi.fi message.
      std::unique_ptr<TRekKortti> uusi = Kortti(4);
      // The same content with number 0, so only the number can account for the different answer.
      uusi->Setkortti(0);
      TTulostusTauluCanvas toinenTaulu;
      TKirjaavaTulostaja toinen(Kanta(), &toinenTaulu);
      toinen.SetTulosteKortti(uusi.get());
      EXPECT_FALSE(toinen.Tuloste().SalliSuomiFiViesti());
    }
    t.SetTulostettavatKortit({5, 9});
    t.Tulosta();
    EXPECT_EQ(t.Tapahtumat, c.Tapahtumat);
    QList<QPair<int32_t, QList<int32_t>>> pyynnot;
    for (const TFakePrntPyynto& p : Pyynnot()) pyynnot.append({p.TulosteKortti, p.Kortit});
    EXPECT_EQ(pyynnot, c.Pyynnot);
    // The definition and the card list are back as they were.
    EXPECT_EQ(t.Tuloste().TulosteNimi(), QStringLiteral("Ketju"));
    // Card-by-card printing uses a list of one card at a time, so the full list has to be put back
    // afterwards.
    EXPECT_EQ(t.TulostettavatKortit(), (TIntegerArray{5, 9}));
  }
}

// Inside a chain "###PrintoutName###" prints the printout's name, the
// chain's, whichever chained definition the text comes from.
TEST_F(TulostusEditoriTulostajaTest, APrintoutsNameInAChainIsTheChains) {
  const QStringList osa = {QStringLiteral("GRID 0,0,700,80"), QStringLiteral("CELLWIDTHS 700"),
                           QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2")};
  Maaritys(21, QStringLiteral("Osa 1"), osa);
  Maaritys(22, QStringLiteral("Osa 2"), osa);
  Maaritys(4, QStringLiteral("Todistukset"), osa, {{25, TLinkMulti::ToMulti({21, 22})}});
  Maaritys(5, QStringLiteral("Todistus"), osa);
  Tila().Vastaaja = [](const TFakePrntPyynto& p) {
    TFakePrntTulos t;
    t.Kortti = p.Kortit.front();
    // The answer carries the name twice: as the placeholder the printer fills in, and as the
    // definition name in the request. For the first part it is "###PrintoutName### (Osa 1)", which
    // must print as "Todistukset (Osa 1)".
    t.Gridit.push_back({7, ArvoLohko({{0, QStringLiteral("###PrintoutName### (") + p.TulosteNimi + u')'}})});
    return std::vector<TFakePrntTulos>{t};
  };
  struct Tapaus {
    int32_t Kortti;
    QStringList Solut;
  };
  // Card 4 is the chain and gives one text per part. Card 5 has no chain, so both names are its
  // own.
  for (const Tapaus& c : {Tapaus{4, {QStringLiteral("Todistukset (Osa 1)"), QStringLiteral("Todistukset (Osa 2)")}},
                          Tapaus{5, {QStringLiteral("Todistus (Todistus)")}}}) {
    SCOPED_TRACE(c.Kortti);
    std::unique_ptr<TRekKortti> k = Kortti(c.Kortti);
    ASSERT_TRUE(k);
    TTulostusTauluCanvas taulu;
    TKirjaavaTulostaja t(Kanta(), &taulu);
    t.SetTulosteKortti(k.get());
    t.SetTulostettavatKortit({5});
    t.Tulosta();
    EXPECT_EQ(t.Solut, c.Solut);
  }
}

}  // namespace editoritulostajatest
