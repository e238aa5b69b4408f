// The layout files: the ".ase" and ".as2" bytes of a stored layout, the
// reader that joins binary rows holding CR LF, the refusals of files of
// another register or kind, the fields a one-page import may leave where
// they are, the stored card after an import, the schools a layout can be
// saved for, the layout card of each layout school with card 1 as the
// default, and the layout register made on the first write.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "platform/Exceptions.h"
#include "registry/cardeditor/KntTiedostoTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"

using namespace knttiedostotest;

// The stored surname has read groups 1 and 2, while the expected bytes come from Tiedostossa,
// which writes both group lists empty. Equal bytes therefore show that the group rights stay out
// of the file, along with the exact layout of the rows.
TEST_F(KntTiedostoTest, TheFilesHoldTheLayoutByteForByteWithoutRights) {
  auto lista = UusiLista();
  const QByteArray ase = AseOdotettu();
  // The fixture stores the fields in the order 20, 3, 2, 40, and the file must give 2, 3, 40, 20.
  // Fields 2 and 3 share top 8 and are ordered by left 8 and 136, 40 follows at top 56, and 20
  // lies on the second page. The sum comes after the fields, although it belongs to the first
  // page.
  EXPECT_EQ(AsetteluTiedostonTavut(*lista->GetAsettelut()), ase);
  // The one-page form starts its page row with ONLYPAGE instead of PAGE. It leaves out the check
  // rule as well as the other page and its field 20.
  EXPECT_EQ(AsetteluTiedostonTavut(*lista->GetAsettelutSingle(kPerus)), As2Odotettu());

  EXPECT_EQ(AsetteluTiedostonNimi(QStringLiteral("OppHenk"), kPerus, true), QStringLiteral("OppHenk_Perustiedot.as2"));
  EXPECT_EQ(AsetteluTiedostonNimi(QStringLiteral("OppHenk"), kPerus, false), QStringLiteral("OppHenk.ase"));
  EXPECT_EQ(AsetteluSuodatin(true), QStringLiteral("Selkar Q6 asettelu (*.as2)|*.as2"));
  EXPECT_EQ(AsetteluSuodatin(false), QStringLiteral("Selkar Q6 asettelu (*.ase)|*.ase"));

  // Written and read back: the help text's CR LF stays inside its row.
  const QString polku = Kansio.filePath(QStringLiteral("OppHenk.ase"));
  KirjoitaAsetteluTiedosto(polku, *lista->GetAsettelut());
  QFile f(polku);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ase);
  f.close();
  // The bytes on disk were compared above. This compares the rows after reading, so a help text
  // split at its CR LF would show up here as an extra row.
  auto luettu = LueAsetteluTiedosto(polku);
  EXPECT_EQ(Tekstit(*luettu), Tekstit(*lista->GetAsettelut()));
}

// The fields come by page, top and left as numbers: tops and lefts above
// the page's edge and pages past the 99th keep their place.
TEST_F(KntTiedostoTest, FieldRowsComeByPageTopAndLeftAsNumbers) {
  // Picks the field numbers out of the rows in file order. A field row is the five letters FIELD
  // followed by the number as four little-endian bytes, hence the offset of 5. Page, rule and sum
  // rows are passed over by their row type.
  const auto kentat = [](const TRawStringList& Rivit) {
    QList<int32_t> nrot;
    for (int i = 0; i < Rivit.Count(); ++i)
      if (TSelkarKenttaList::GetRowType(Rivit.Get(i)) == artField)
        nrot << qFromLittleEndian<int32_t>(Rivit.Get(i).constData() + 5);
    return nrot;
  };
  // Moves a field in the list's memory without storing anything. The field must already be placed,
  // because its AluKentta is used unchecked; the fixture places the four fields used here: 2, 3,
  // 20 and 40.
  const auto paikka = [](TSelkarKenttaList& L, int32_t Nro, const QString& Sivu, int Top, int Left) {
    TAluKentta* a = L.EtsiKentta(Nro)->AluKentta();
    a->SetSivu(Sivu);
    a->SetTop(Top);
    a->SetLeft(Left);
  };
  {
    SCOPED_TRACE("negative tops and lefts");
    auto lista = UusiLista();
    paikka(*lista, 2, kPerus, -20, 8);
    paikka(*lista, 3, kPerus, 3, 8);
    paikka(*lista, 40, kPerus, -5, 8);
    paikka(*lista, 20, kPerus, 10, -30);
    // The tops are -20, -5, 3 and 10, which gives 2, 40, 3, 20. Compared as text, "10" would come
    // before "3" and field 20 would overtake field 3.
    EXPECT_EQ(kentat(*lista->GetAsettelut()), QList<int32_t>({2, 40, 3, 20}));
    // Field 20 now shares top 3 with field 3, so left decides: -30 comes before 8.
    paikka(*lista, 20, kPerus, 3, -30);
    EXPECT_EQ(kentat(*lista->GetAsettelut()), QList<int32_t>({2, 40, 20, 3}));
  }
  {
    SCOPED_TRACE("the 99th and 100th page");
    auto lista = UusiLista();
    // The layout starts with two pages, so the first page added is "Sivu 3" and the last "Sivu
    // 100". The number in each added name is thus also the page's position.
    for (int s = lista->Pages()->Count() + 1; s <= 100; ++s) lista->Pages()->Add(QStringLiteral("Sivu %1").arg(s));
    paikka(*lista, 3, QStringLiteral("Sivu 100"), 8, 8);
    paikka(*lista, 2, QStringLiteral("Sivu 99"), 8, 8);
    // Fields 40 and 20 are still on the first and second page, so they lead. Field 2 on page 99
    // must come before field 3 on page 100; as text, "100" would sort before "99" and swap them.
    EXPECT_EQ(kentat(*lista->GetAsettelut()), QList<int32_t>({40, 20, 2, 3}));
  }
}

// The reader cuts the bytes at CR LF and then has to undo the cuts that fell inside a row. A piece
// that does not start with a known row word belongs to the row before it, and the CR LF between
// them is put back.
TEST_F(KntTiedostoTest, TheReaderJoinsPiecesThatStartNoRow) {
  struct TCase {
    const char* Nimi;
    QByteArray Tavut;
    QList<QByteArray> Rivit;
  };
  // In the second case FIELD1 is followed by the pieces "2", "" and "3", which join to one row
  // with the empty piece kept as a doubled CR LF. Joining starts at the fourth piece: x and y stay
  // rows of their own though they start with no row word, while z is added to y. The CR LF that
  // ends the file adds no empty row.
  const TCase cases[] = {
      {"plain rows", "R\r\nPAGEa\r\nPAGEb\r\nFIELDx\r\nSUMy\r\n", {"R", "PAGEa", "PAGEb", "FIELDx", "SUMy"}},
      {"CR LF inside a row", "R\r\nONLYPAGEa\r\nFIELD1\r\n2\r\n\r\n3\r\nSUMz\r\n",
       {"R", "ONLYPAGEa", "FIELD1\r\n2\r\n\r\n3", "SUMz"}},
      {"the first three pieces stand alone", "R\r\nx\r\ny\r\nz\r\n", {"R", "x", "y\r\nz"}},
      {"no CR LF after the last row", "R\r\nPAGEa\r\nRULEb\r\nc", {"R", "PAGEa", "RULEb\r\nc"}},
      {"a byte-order mark is dropped", "\xEF\xBB\xBFR\r\nPAGEa\r\n", {"R", "PAGEa"}},
      {"a lone LF is no break", "R\r\nPAGEa\nPAGEb\r\n", {"R", "PAGEa\nPAGEb"}},
      {"empty", "", {}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    // Tekstit turns the rows into hex, so a failure shows CR, LF and other unprintable bytes
    // plainly.
    EXPECT_EQ(Tekstit(*AsetteluTiedostonRivit(t.Tavut)), Tekstit(*Lista(t.Rivit)));
  }
}

// The refusal is tested at two levels: TarkistaAsetteluRivit gives the reason alone, and
// AsetteluKelpaa turns that reason into a message for the user and a yes or no.
TEST_F(KntTiedostoTest, FilesOfAnotherRegisterOrKindAreRefused) {
  struct TCase {
    const char* Nimi;
    QList<QByteArray> Rivit;
    bool YksiSivu;
    TAsetteluHylkays Odotettu;
    const char* Viesti;  // what the user is told, empty when nothing
  };
  // The first row must name a register exactly, so "Opp*" is refused although it would match
  // OppHenk as a pattern. The second row must fit the kind of import: ONLYPAGE for one page, PAGE
  // for a whole layout. A known but different register gets a reason of its own, because the
  // message can then name the register the file belongs to.
  const TCase cases[] = {
      {"a whole layout", {"OppHenk", "PAGEa"}, false, TAsetteluHylkays::Ei, ""},
      {"a page", {"OppHenk", "ONLYPAGEa", "FIELD"}, true, TAsetteluHylkays::Ei, ""},
      {"another register", {"OptHenk", "PAGEa"}, false, TAsetteluHylkays::ToinenRekisteri,
       "Asettelun voi ottaa käyttöön vain siinä rekisterissä, jossa se on luotu (Opettajat)."},
      {"another register, one page", {"OptHenk", "ONLYPAGEa"}, true, TAsetteluHylkays::ToinenRekisteri,
       "(Opettajat)"},
      {"no such register", {"Tuntematon", "PAGEa"}, false, TAsetteluHylkays::EiTasmaa,
       "Tiedosto ei täsmää siirtotapaan"},
      {"a wildcard names no register", {"Opp*", "PAGEa"}, false, TAsetteluHylkays::EiTasmaa, "täsmää"},
      {"a page given to the whole import", {"OppHenk", "ONLYPAGEa"}, false, TAsetteluHylkays::EiTasmaa, "täsmää"},
      {"a whole layout given to the page import", {"OppHenk", "PAGEa", "PAGEb"}, true, TAsetteluHylkays::EiTasmaa,
       "täsmää"},
      {"a page file without its page", {"OppHenk"}, true, TAsetteluHylkays::EiTasmaa, "täsmää"},
      {"an empty file", {}, false, TAsetteluHylkays::EiTasmaa, "täsmää"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    auto rivit = Lista(t.Rivit);
    EXPECT_EQ(TarkistaAsetteluRivit(*rivit, QStringLiteral("OppHenk"), t.YksiSivu), t.Odotettu);
    if (*t.Viesti) {
      TInteractionScript s;
      // Viesti may be just a part of the message: "(Opettajat)" and the full sentence are used for
      // the same refusal. The message has to be scripted before AsetteluKelpaa is called, since it
      // is shown during that call.
      s.ExpectMessage(QString::fromUtf8(t.Viesti), IDOK);
      EXPECT_FALSE(AsetteluKelpaa(*rivit, Opp(), t.YksiSivu));
      EXPECT_TRUE(s.Done()) << s.Report().toStdString();
      EXPECT_EQ(s.LastMessage().Buttons, std::vector<int>{IDOK});
      // The caption follows the reason: one text for a file of another register, and another for
      // the remaining refusals.
      EXPECT_EQ(s.LastMessage().Caption, t.Odotettu == TAsetteluHylkays::ToinenRekisteri
                                             ? QStringLiteral("Tiedostoa ei voi avata.")
                                             : QStringLiteral("Virheellinen määritys"));
    } else {
      EXPECT_TRUE(AsetteluKelpaa(*rivit, Opp(), t.YksiSivu));
    }
  }
  // Checked after the whole table, so it covers the accepted rows too: checking a file does not
  // store it.
  EXPECT_TRUE(FakeAsetteluKirjoitukset(FServer).empty()) << "a refusal writes nothing";
}

TEST_F(KntTiedostoTest, AWholeImportReplacesTheSchoolsCardWithTheFilesRows) {
  auto lista = UusiLista();
  const QString polku = Kansio.filePath(QStringLiteral("OppHenk.ase"));
  KirjoitaAsetteluTiedosto(polku, *lista->GetAsettelut());
  auto rivit = LueAsetteluTiedosto(polku);
  ASSERT_TRUE(AsetteluKelpaa(*rivit, Opp(), false));
  // Forgets the requests made so far, so that the write counted below can only come from
  // SetAsettelut.
  FServer.ClearRequests();
  lista->SetAsettelut(*rivit);

  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  // The whole card must go out as a single write; a layout split over several writes could be left
  // half stored if one of them failed.
  ASSERT_EQ(kirjoitukset.size(), 1u);
  EXPECT_EQ(kirjoitukset[0].Kanta, QStringLiteral("OppHenk.knt"));
  EXPECT_EQ(kirjoitukset[0].Kortti, 1);
  // Every row after the name as consecutive fields, the rule included.
  std::map<int32_t, QByteArray> odotettu;
  // The row's index becomes its field number on the card. Row 0 is the register name and is not
  // stored, so the two pages get fields 1 and 2. The rule gets field 3, although the fixture had
  // stored it in field 10000000.
  for (int i = 1; i < rivit->Count(); ++i) odotettu[i] = rivit->Get(i);
  EXPECT_EQ(kirjoitukset[0].Kentat, odotettu);

  // Read again: no field keeps a group, the help text keeps its CR LF.
  TKenttaMaaritys* sukunimi = lista->EtsiKentta(2);
  // The pointer is fetched after the import, because SetAsettelut reads the layout again. The
  // surname is the telling field here: it had read groups before, and its help text holds a CR LF.
  ASSERT_TRUE(sukunimi && sukunimi->AluKentta());
  EXPECT_TRUE(sukunimi->AluKentta()->ReadGroups().isEmpty());
  EXPECT_TRUE(sukunimi->AluKentta()->WriteGroups().isEmpty());
  EXPECT_EQ(sukunimi->AluKentta()->OhjeTeksti(), QString::fromUtf8(kOhje));
  for (int i = 0; i < lista->KayttoKentat->Count(); ++i) {
    SCOPED_TRACE(lista->KayttoKentat->Maaritys(i)->Numero());
    EXPECT_TRUE(lista->KayttoKentat->Maaritys(i)->AluKentta()->ReadGroups().isEmpty());
    EXPECT_TRUE(lista->KayttoKentat->Maaritys(i)->AluKentta()->WriteGroups().isEmpty());
  }
  // The rule is still recognised under its new field number, so its kind comes from the row's
  // first word and not from the number it is stored under.
  EXPECT_EQ(lista->Rules()->Count(), 1);
  EXPECT_EQ(lista->Pages()->Count(), 2);
}

// Merging a page must not disturb what the layout already has. The page therefore gets a name not
// yet in use, and its sums get numbers above those in use, whatever numbers the file gives them.
TEST_F(KntTiedostoTest, APageImportTakesAFreeNameAndTheNextSumNumbers) {
  struct TCase {
    const char* Nimi;
    QStringList Sivut;                 // the layout's pages
    std::vector<int32_t> Summat;       // its sum numbers (on page Tiedot)
    QByteArray Sivu;                   // the file's page
    QString Odotettu;                  // the page made
    std::vector<int32_t> UudetSummat;  // numbers the file's two sums get
  };
  // A taken name gets the first free number in brackets: with "Tiedot" and "Tiedot (2)" present,
  // the new page is "Tiedot (3)". New sums continue from the highest number in use, so after
  // 1000001 and 1000007 come 1000008 and 1000009, and the gap between is not filled. With no sums
  // the numbering starts at 1000001.
  const TCase cases[] = {
      {"a free name", {"Tiedot"}, {}, "Muut", "Muut", {1000001, 1000002}},
      {"the name taken twice", {"Tiedot", "Tiedot (2)"}, {}, "Tiedot", "Tiedot (3)", {1000001, 1000002}},
      {"after the sums in use", {"Tiedot"}, {1000001, 1000007}, "Tiedot", "Tiedot (2)", {1000008, 1000009}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    std::vector<TFakeAsettelu> summat;
    for (int32_t n : t.Summat) {
      TFakeAsettelu s = fakeserver::FakePaikka(n, QStringLiteral("Tiedot"), QStringLiteral("summa"), 400, 8, 100, 40);
      s.LinkMuoto = QStringLiteral("K2");
      summat.push_back(s);
    }
    // Field 3 is placed on Tiedot; 8 is not placed at all.
    Store().Put(QStringLiteral("OppHenk.knt"), 1,
                fakeserver::FakeAsetteluKortti(
                    t.Sivut, {fakeserver::FakePaikka(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8, 100)},
                    summat));
    // Must come after the Put, because UusiLista reads the stored card while it is being made.
    auto lista = UusiLista();
    // Field 999 is not in the register, so its row tests that an unknown field is passed over
    // without stopping the import. The two sums carry 1000001 and 1000002, which in the last case
    // partly collide with a sum already on the card.
    auto rivit = Lista({"OppHenk", "ONLYPAGE" + t.Sivu,
                        Kentta(3, M(16, 24, 90, "txt", t.Sivu)), Kentta(8, M(16, 64, 90, "txt", t.Sivu)),
                        Kentta(999, M(16, 96, 90, "txt", t.Sivu)),
                        "SUM" + I32(1000001) + Tiedostossa(M(200, 8, 100, "summa", t.Sivu, "K3", "A")),
                        "SUM" + I32(1000002) + Tiedostossa(M(200, 56, 100, "chksumma", t.Sivu, "K10=\"1\"", "B"))});
    ASSERT_TRUE(AsetteluKelpaa(*rivit, Opp(), true));
    lista->SetAsettelutSingle(*rivit);

    // One page is added and the old ones stay, even when the file's page has the same name as one
    // of them.
    EXPECT_EQ(lista->Pages()->Count(), t.Sivut.size() + 1);
    EXPECT_GE(lista->Pages()->IndexOf(t.Odotettu), 0);
    // Field 3 was on Tiedot and has to move, while field 8 has no place yet and has to get one.
    // Both end up on the new page.
    for (int32_t nro : {3, 8}) {
      SCOPED_TRACE(nro);
      TKenttaMaaritys* m = lista->EtsiKentta(nro);
      ASSERT_TRUE(m && m->AluKentta());
      EXPECT_EQ(m->AluKentta()->Sivu(), t.Odotettu) << "the page name inside the definition";
      // The place comes from the file: field 3 goes to top 24, not the 8 it had on the card.
      EXPECT_EQ(m->AluKentta()->Top(), nro == 3 ? 24 : 64);
    }
    EXPECT_EQ(lista->EtsiKentta(999), nullptr);
    std::vector<int32_t> uudet;
    for (int i = 0; i < lista->Summat->Count(); ++i) {
      auto* s = static_cast<TSummaKentta*>(lista->Summat->Items(i));
      // Sums already in the layout stay on Tiedot, so filtering by page leaves just the two that
      // were imported. Their order is compared as well, so the file's first sum must get the lower
      // number.
      if (s->Sivu() == t.Odotettu) uudet.push_back(s->Numero());
    }
    EXPECT_EQ(uudet, t.UudetSummat);
  }
}

// Importing a page moves fields that are already placed elsewhere. The chooser lets the user keep
// some of them where they are, which it does by taking their rows out before the import.
TEST_F(KntTiedostoTest, TheTransferChooserLeavesTheFieldsMovedAsideWhereTheyAre) {
  auto lista = UusiLista();
  // 2 and 3 are placed on Perustiedot, 8 is not placed.
  auto rivit = Lista({"OppHenk", "ONLYPAGEUusi", Kentta(2, Sukunimi()), Kentta(3, M(8, 40, 90, "txt", "Uusi")),
                      Kentta(8, M(8, 80, 90, "txt", "Uusi"))});
  // Just fields with a place in the layout are offered, in the order of the file's rows. Field 8
  // has none, so nothing is lost by placing it and there is nothing to ask.
  const TPikaHakuOsumat kentat = SiirrettavatKentat(*rivit, *lista);
  ASSERT_EQ(kentat.size(), 2u);
  EXPECT_EQ(kentat[0].Numero, 2);
  // The page in brackets is the one the field is on now, not the page "Uusi" that is being
  // imported.
  EXPECT_EQ(kentat[0].Nimi, QStringLiteral("Sukunimi (Perustiedot)"));
  EXPECT_EQ(kentat[1].Nimi, QStringLiteral("Etunimet (Perustiedot)"));

  {
    SCOPED_TRACE("cancel");
    // A copy, because KysySiirrettavatKentat changes the rows it is given and the second round
    // needs all five.
    auto kopio = Lista({rivit->Get(0), rivit->Get(1), rivit->Get(2), rivit->Get(3), rivit->Get(4)});
    Script.ExpectModal(QStringLiteral("Määritä siirrettävät kentät"), [](TCustomForm& f) {
      static_cast<TSimpleTasoittaja&>(f).Hylkaa->Click();
      return mrNone;
    });
    // A cancel is told by the return value and must leave the rows whole, so a caller that stops
    // here has lost nothing.
    EXPECT_FALSE(KysySiirrettavatKentat(*kopio, *lista, nullptr));
    EXPECT_EQ(kopio->Count(), 5);
  }
  Script.ExpectModal(QStringLiteral("Määritä siirrettävät kentät"), [](TCustomForm& f) {
    auto& t = static_cast<TSimpleTasoittaja&>(f);
    EXPECT_EQ(t.Otsikko2->Caption(), QStringLiteral("Siirrettävät kentät"));
    EXPECT_EQ(t.Otsikko1->Caption(), QStringLiteral("Kentät, joita ei siirretä"));
    // Sorted, all on the transfer side at the start.
    EXPECT_EQ(t.Lista1->Count(), 0);
    EXPECT_EQ(t.Lista2->Items()->Strings(0), QStringLiteral("Etunimet (Perustiedot)"));
    EXPECT_EQ(t.Lista2->Items()->Strings(1), QStringLiteral("Sukunimi (Perustiedot)"));
    // Takes Sukunimi over to the side that is not transferred; the save button then accepts the
    // choice.
    t.Lista2->SetSelected(1, true);
    t.Siirra2->Click();
    t.Tallenna->Click();
    return mrNone;
  });
  ASSERT_TRUE(KysySiirrettavatKentat(*rivit, *lista, nullptr));
  // The row of field 2 is gone. Field 8 was never offered, yet its row must remain, or fields
  // without a place would drop out of the import.
  EXPECT_EQ(Tekstit(*rivit), Tekstit(*Lista({"OppHenk", "ONLYPAGEUusi", Kentta(3, M(8, 40, 90, "txt", "Uusi")),
                                               Kentta(8, M(8, 80, 90, "txt", "Uusi"))})));
  lista->SetAsettelutSingle(*rivit);
  EXPECT_EQ(lista->EtsiKentta(2)->AluKentta()->Sivu(), kPerus) << "left where it was";
  EXPECT_EQ(lista->EtsiKentta(3)->AluKentta()->Sivu(), QStringLiteral("Uusi"));
  EXPECT_EQ(lista->EtsiKentta(8)->AluKentta()->Sivu(), QStringLiteral("Uusi"));
  EXPECT_TRUE(lista->EtsiKentta(3)->AluKentta()->ReadGroups().isEmpty()) << "a moved field loses its groups";
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The second argument of ValitseAsetteluKoulu is the current layout school. It affects the mark in
// the list but not the answer, which is the card number of the school picked.
TEST_F(KntTiedostoTest, TheSchoolPickerMarksTheCurrentLayoutSchool) {
  // Field 1 is the archive flag: the third school is archived.
  Store().Put(QStringLiteral("KoulunTiedot"), 1, {{2, "Demokoulu"}});
  Store().Put(QStringLiteral("KoulunTiedot"), 2, {{2, "Toinen koulu"}});
  Store().Put(QStringLiteral("KoulunTiedot"), 3, {{1, "1"}, {2, "Vanha koulu"}});
  Script.ExpectModal(QStringLiteral("Valitse asettelu johon tallennetaan..."), [](TCustomForm& f) {
    auto& p = static_cast<TPickManyForm&>(f);
    EXPECT_FALSE(p.MultiSelect());
    EXPECT_EQ(p.Lista->Column(0)->Caption(), QStringLiteral("Oma"));
    EXPECT_EQ(p.Lista->Column(1)->Caption(), QStringLiteral("Asettelukoulu"));
    // School 1 was passed as the current one, so it has the mark and school 2 has an empty cell.
    EXPECT_EQ(p.Lista->Get(1, 0), QStringLiteral("+++"));
    EXPECT_EQ(p.Lista->Get(1, 1), QStringLiteral(" Demokoulu"));
    EXPECT_EQ(p.Lista->Get(2, 0), QString());
    EXPECT_EQ(p.Lista->Get(2, 1), QStringLiteral(" Toinen koulu"));
    // The archived school must not be offered at all, and -1 means that no line exists for its
    // card number.
    EXPECT_EQ(p.Lista->FindRiviIndex(3), -1);
    // FindRiviIndex turns card number 2 into a line of the list, so the selection does not depend
    // on how the lines are sorted.
    p.Lista->Lista()->SetSelected(p.Lista->FindRiviIndex(2), true);
    p.Ok->Click();
    return mrNone;
  });
  EXPECT_EQ(ValitseAsetteluKoulu(nullptr, 1), 2);
  Script.ExpectModal(QStringLiteral("Valitse asettelu"), [](TCustomForm& f) {
    static_cast<TPickManyForm&>(f).Hylkaa->Click();
    return mrNone;
  });
  // A cancel gives 0, so callers have to test for it before using the result as a card number.
  EXPECT_EQ(ValitseAsetteluKoulu(nullptr, 1), 0);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The layout card has the number of the layout school, here set with SetAsetusIndex. A school
// without a card sees card 1, so its first change has to be made on a copy of card 1 and not on
// card 1 itself.
TEST_F(KntTiedostoTest, EachLayoutSchoolHasItsCardWithCardOneAsTheDefault) {
  // Card 1 as it was before any import, used below both as the expected copy and to show that the
  // original did not change.
  std::map<int32_t, QByteArray> kortti1;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk.knt"), 1, kortti1));
  FKentat.SetAsetusIndex(2);
  {
    SCOPED_TRACE("the school has no card: card 1 is read");
    auto lista = UusiLista();
    EXPECT_EQ(lista->Pages()->Count(), 2);
    ASSERT_NE(lista->EtsiKentta(2), nullptr);
    EXPECT_NE(lista->EtsiKentta(2)->AluKentta(), nullptr);
  }
  // A page merged into the school's empty card: card 1 becomes its card
  // first.
  auto lista = UusiLista();
  FServer.ClearRequests();
  lista->SetAsettelutSingle(*Lista({"OppHenk", "ONLYPAGEUusi", Kentta(8, M(8, 8, 90, "txt", "Uusi"))}));
  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  // The first write copies card 1 to card 2 and the second adds the page. Without the copy, card 2
  // would hold the new page alone, and the school would lose the default layout it had been
  // seeing.
  ASSERT_EQ(kirjoitukset.size(), 2u);
  EXPECT_EQ(kirjoitukset[0].Kortti, 2);
  EXPECT_EQ(kirjoitukset[0].Kentat, kortti1);
  EXPECT_EQ(kirjoitukset[1].Kortti, 2);
  // Two fields more than card 1: one for the page row and one for field 8.
  EXPECT_EQ(kirjoitukset[1].Kentat.size(), kortti1.size() + 2);
  std::map<int32_t, QByteArray> jalkeen;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk.knt"), 1, jalkeen));
  EXPECT_EQ(jalkeen, kortti1) << "the default stays as it was";
  // With school 2 still selected, its own card is read: the two default pages and the new one.
  // Back at school 1 the count is two again.
  EXPECT_EQ(UusiLista()->Pages()->Count(), 3);
  FKentat.SetAsetusIndex(1);
  EXPECT_EQ(UusiLista()->Pages()->Count(), 2);
}

// A register can exist without a layout register beside it. Reading has to manage with that and
// show an empty layout; the first write makes the missing register and then stores the card.
TEST_F(KntTiedostoTest, TheLayoutRegisterIsMadeThroughTheServerOnTheFirstWrite) {
  TFakeRegisterMaker& tekija = TFakeRegisterMaker::Install(FServer);
  fakeserver::TFakeKentta nimi;
  nimi.Numero = 2;
  nimi.Nimi = QStringLiteral("Nimi");
  Store().Put(QStringLiteral("Uusirek"), 0, fakeserver::FakeNollaKortti({nimi}));
  TKanta* k = FKannat.AddKanta(QStringLiteral("Uusirek"), QStringLiteral("Uusi"), QStringLiteral("Uusi"),
                               QStringLiteral("Uusi"), 1, 1);
  // Made directly, because UusiLista is tied to OppHenk.
  TSelkarKenttaList lista(k, k->Kentat(), k->Funktiot(), &FKentat);
  lista.LueAlu();
  EXPECT_TRUE(tekija.Made().isEmpty()) << "reading makes nothing";
  EXPECT_EQ(lista.Pages()->Count(), 0);

  lista.SetAsettelut(*Lista({"Uusirek", "PAGETiedot", Kentta(2, M(8, 8, 100, "txt", "Tiedot"))}));
  EXPECT_EQ(tekija.Made(), QStringList{QStringLiteral("Uusirek.knt")});
  const auto tee = FServer.RequestsFor("CREK");
  ASSERT_EQ(tee.size(), 1u);
  // The reader moves forward with each call, so the fields must be read in the order they were
  // sent: two names with 16-bit lengths, then the index size.
  fakeserver::TFakeReader r{tee[0].Payload};
  EXPECT_EQ(r.Len16(), "Uusirek.knt");
  EXPECT_EQ(r.Len16(), "Uusirek.knt") << "the same name as its file";
  EXPECT_EQ(r.Int(), 10) << "index size";
  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  ASSERT_EQ(kirjoitukset.size(), 1u);
  EXPECT_EQ(kirjoitukset[0].Kanta, QStringLiteral("Uusirek.knt"));
  EXPECT_EQ(kirjoitukset[0].Kortti, 1);
  // The numbering is the same as for an existing register: the register name is left out, the page
  // goes to field 1 and the field row to field 2.
  EXPECT_EQ(kirjoitukset[0].Kentat,
            (std::map<int32_t, QByteArray>{{1, "PAGETiedot"}, {2, Kentta(2, M(8, 8, 100, "txt", "Tiedot"))}}));
  ASSERT_NE(lista.EtsiKentta(2), nullptr);
  EXPECT_NE(lista.EtsiKentta(2)->AluKentta(), nullptr);
}

// A server that makes no layout register: the write raises, so a layout
// save never looks stored when nothing was.
TEST_F(KntTiedostoTest, ALayoutRegisterTheServerDoesNotMakeFailsTheWrite) {
  // An empty reply stands for a server that did not make the register.
  FServer.SetReply("CREK", QByteArray());
  fakeserver::TFakeKentta nimi;
  nimi.Numero = 2;
  nimi.Nimi = QStringLiteral("Nimi");
  Store().Put(QStringLiteral("Eiasettelua"), 0, fakeserver::FakeNollaKortti({nimi}));
  TKanta* k = FKannat.AddKanta(QStringLiteral("Eiasettelua"), QStringLiteral("Ei"), QStringLiteral("Ei"),
                               QStringLiteral("Ei"), 1, 1);
  TSelkarKenttaList lista(k, k->Kentat(), k->Funktiot(), &FKentat);
  lista.LueAlu();
  const auto rivit = Lista({"Eiasettelua", "PAGETiedot", Kentta(2, M(8, 8, 100, "txt", "Tiedot"))});
  // Both ways to store a layout are tried: importing rows, and writing the list as it stands. They
  // capture by reference, so lista and rivit must outlive the loop.
  const std::function<void()> kirjoitukset[] = {[&] { lista.SetAsettelut(*rivit); }, [&] { lista.WriteAlu(); }};
  for (const auto& kirjoita : kirjoitukset) {
    try {
      kirjoita();
      // Adds a failure without leaving the test, so the second way is tried even if the first one
      // wrongly succeeds.
      ADD_FAILURE() << "the write did not raise";
    } catch (const Exception& e) {
      // The message has to name the layout register, not just the register itself, so the user can
      // tell what is missing.
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Eiasettelua.knt"))) << e.Message().toStdString();
    }
  }
  // The two checks belong together: the making was really asked for, and no card was sent after it
  // failed.
  EXPECT_FALSE(FServer.RequestsFor("CREK").empty());
  EXPECT_TRUE(FakeAsetteluKirjoitukset(FServer).empty());
}
