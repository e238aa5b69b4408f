// The grouping window's group and tray-bar operations on a hand-built
// school: the requests each sends, the questions on the way, the refusals
// told, and the change of a group's choices put back when refused.
#include "vakri/trays/VakriRyhmittelyToiminnot.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/kysyrivi.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"

namespace {

// Each test queues its dialog answers and server replies before the call that uses them. A queued
// reply covers one request, and after it the default acceptance holds again, so a test can refuse
// one request in a series and let the rest pass.
class RyhmittelyToiminnotTest : public TarjotinPalvelinTesti {
 protected:
  // These three commands are answered "ok" unless a test installs its own handler, as the tray
  // deletion test does to get a failure.
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    for (const char* k : {"LOCK", "MUUT", "DELO"})
      FServer.SetHandler(k, [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
  }
  // A chain of bars of new groups, each group with the given students.
  std::vector<TPalkki*> Ketju(std::initializer_list<std::initializer_list<int>> Ryhmat) {
    std::vector<TPalkki*> palkit;
    for (auto oppilaat : Ryhmat) {
      std::vector<TResurssi*> opp;
      // The counter runs on across calls, so after a chain of two a second chain starts from G3
      // and no two groups built here share a name. Tests that need equal names build their bars
      // themselves.
      TRyhma* g = Oma().Ryhma(QStringLiteral("G%1").arg(++FNro), {});
      for (int o : oppilaat) g->AddOppResurssi(Opp(o));
      TPalkki* p = Oma().Palkki(g, {});
      // Each bar is linked behind the one before it, so element 0 of the result is the chain's
      // first bar. A single inner list gives one bar with no links.
      if (!palkit.empty()) TarjotinTestKoulu::Linkita(palkit.back(), p);
      palkit.push_back(p);
    }
    // Run once after the last link, so a test sees the chain whole and not half built.
    K()->HandleChanges();
    return palkit;
  }
  // The new tray is not followed by HandleChanges here. A caller either places a bar with
  // Tarjottimeen, which runs it, or runs it itself.
  TTarjotin* Tarjotin(const QString& Nimi) {
    TTarjotin* t = K()->CreateTarjotin(Nimi);
    t->SetJakso(Oma().Syksy);
    return t;
  }
  // Takes the first bar of a chain. The number is text, as the renumbering prompt also gives it,
  // and the closing HandleChanges also covers a tray created just before.
  void Tarjottimeen(TPalkki* Paa, TTarjotin* T, const QString& Nro) {
    Paa->AddTarjotin(T, false);
    Paa->SetJohtoNumero(Nro);
    K()->HandleChanges();
  }
  // Scripts the next text prompt with this title: the text is typed into its row and Ok is
  // pressed, so the form's own Ok handling decides the modal result. The text is captured by value
  // because the handler runs only later, when the tested call opens the prompt. The reference cast
  // throws if a form of another type comes up.
  void VastaaTeksti(const QString& Otsikko, const QString& Teksti) {
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      k.Rivi->SetText(Teksti);
      k.Ok->Click();
      return k.ModalResult();
    });
  }
  // Two bytes, low byte first: 70 becomes 46 00 in hex. The cast to a signed 16-bit value and then
  // to unsigned keeps the two's complement form, so -1 would give FF FF.
  static QByteArray I16(int V) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(V));
    return QByteArray(1, static_cast<char>(u & 0xFF)) + QByteArray(1, static_cast<char>(u >> 8));
  }
  // Puts a four-byte length before the bytes, so three bar indices of four bytes each are preceded
  // by 12. It differs from L16, whose length takes two bytes.
  static QByteArray L32(const QByteArray& B) { return U32(static_cast<uint32_t>(B.size())) + B; }
  // The test framework makes a new fixture object for each test, so the numbering starts over
  // every time.
  int FNro = 0;
};

TEST_F(RyhmittelyToiminnotTest, DetachingAChainOfTwoWithoutASenderSendsItsSecondBar) {
  auto k = Ketju({{0}, {1}});
  // No list of chosen groups is given. For a chain of two that is enough, since the second bar is
  // then taken as the one to detach.
  EXPECT_EQ(ErotaRyhmat(K(), k[0], nullptr, false), TRyhToimintoTulos::Tehty);
  auto pal = Pyynnot("PAL-");
  ASSERT_EQ(pal.size(), 1u);
  EXPECT_TRUE(pal[0].Payload.startsWith(I16(1)));
  EXPECT_TRUE(pal[0].Payload.endsWith(U32(k[1]->Idx())));
  // A bar alone has nothing to detach: told, nothing sent, the panel stays.
  auto yksin = Ketju({{2}});
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok, -1, &q);
  // Kesken means that the user still has to complete the choice. It is kept apart from Hylatty,
  // which is the result when the server refuses a request that was sent.
  EXPECT_EQ(ErotaRyhmat(K(), yksin[0], nullptr, false), TRyhToimintoTulos::Kesken);
  EXPECT_EQ(q.Viesti, QStringLiteral("Valitse ensin irrotettavat ryhmät."));
  // The requests have not been cleared, so the one counted here is still that of the first call.
  EXPECT_EQ(Pyynnot("PAL-").size(), 1u);
  // A refusal is told.
  FKomennot.Vastaa("PAL-", "Palkki on lukittu");
  TTarjotinKysymys kielto;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kielto);
  EXPECT_EQ(ErotaRyhmat(K(), k[0], nullptr, true), TRyhToimintoTulos::Hylatty);
  EXPECT_EQ(kielto.Viesti, QStringLiteral("Palkki on lukittu"));
}

// A refusal is told in words: a protocol marker is no reason, the text
// after "#ERROR" is.
TEST_F(RyhmittelyToiminnotTest, ARefusalIsToldWithTheServersWordsNeverAProtocolMarker) {
  auto k = Ketju({{0}, {1}});
  // The first four replies hold no text for the user and fall back to the general message.
  // "#ERROR_LOCKED" must not be read as "#ERROR" followed by a reason "_LOCKED". In the fifth the
  // marker and the blank after it are cut off, and the sixth has no marker and is shown as it
  // came.
  const struct {
    const char* Vastaus;
    const char* Viesti;
  } tapaukset[] = {
      {"#UNKNOWN", "Tallennus epäonnistui"},
      {"#ERROR_LOCKED", "Tallennus epäonnistui"},
      {"error", "Tallennus epäonnistui"},
      {"#ERROR", "Tallennus epäonnistui"},
      {"#ERROR Palkki on lukittu", "Palkki on lukittu"},
      {"Palkki on lukittu", "Palkki on lukittu"},
  };
  // The refused detach leaves the chain as it was, so the same two bars serve every round.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vastaus);
    FKomennot.Vastaa("PAL-", t.Vastaus);
    TTarjotinKysymys kielto;
    // The window title has the same words as the fallback message, so the title alone tells
    // nothing about the reason. Only the captured message shows which text was chosen.
    TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kielto);
    EXPECT_EQ(ErotaRyhmat(K(), k[0], nullptr, true), TRyhToimintoTulos::Hylatty);
    EXPECT_EQ(kielto.Viesti, QString::fromUtf8(t.Viesti));
  }
}

TEST_F(RyhmittelyToiminnotTest, SplittingInTwoSendsSameOrTheNamesAndSubGroupsTwice) {
  auto k = Ketju({{0, 1, 2}});
  TSafeTList valitut;
  valitut.Add(VakriItem(Opp(1)));
  // One student of three is chosen, so no question is expected and none is scripted.
  EXPECT_EQ(JaaKahteenRyhmaan(K(), k, &valitut, 3, false, QStringLiteral("A"), QStringLiteral("B")),
            TRyhToimintoTulos::Tehty);
  auto pao = Pyynnot("PAO-");
  ASSERT_EQ(pao.size(), 1u);
  // The payload opens with the index of the bar to split, followed by the chosen students behind a
  // two-byte length.
  EXPECT_TRUE(pao[0].Payload.startsWith(U32(k[0]->Idx()) + L16(U32(Opp(1)->Idx()))));
  // The names "A" and "B" were given in the call, but with the option off each of the two names is
  // sent as "SAMA" instead.
  EXPECT_EQ(pao[0].Payload.count("SAMA"), 2) << "the option unchecked";

  // Every student chosen: the identical-copy question; equal names stop before sending.
  FServer.ClearRequests();
  TSafeTList kaikki;
  for (int i : {0, 1, 2}) kaikki.Add(VakriItem(Opp(i)));
  TTarjotinKysymys q;
  // Both dialogs have the same title and are told apart by their order: first the question,
  // answered with yes, then the notice about the names.
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Kylla, -1, &q);
  TTarjotinKysymys nimea;
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok, -1, &nimea);
  // Two empty names count as equal, and with every student chosen that stops the split even after
  // the user has said yes. With only part of the students chosen the same empty names are sent, as
  // the test of a series with a refused bar shows.
  EXPECT_EQ(JaaKahteenRyhmaan(K(), k, &kaikki, 3, false, QString(), QString()), TRyhToimintoTulos::NimeaEnsin);
  EXPECT_TRUE(q.Viesti.startsWith(QStringLiteral("Kaikki opiskelijat on valittu.")));
  EXPECT_TRUE(q.Viesti.endsWith(QStringLiteral("\r\n\r\nHaluatko varmasti tallentaa?")));
  EXPECT_EQ(nimea.Viesti, QStringLiteral("Nimeä ryhmät ennen jakamista."));
  EXPECT_TRUE(Pyynnot("PAO-").empty());

  // A bar without students of its own whose group has two named sub-groups.
  TRyhma* a = K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1B"), QString());
  TRyhma* b = K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1C"), QString());
  // One bar whose group has no students, so the sub-groups added next are all there is to split.
  auto ala = Ketju({{}});
  ala[0]->Ryhma()->NimetytRyhmat()->Add(VakriItem(a));
  ala[0]->Ryhma()->NimetytRyhmat()->Add(VakriItem(b));
  K()->HandleChanges();
  // With no student list and a count of zero the split goes by the sub-groups, and no question is
  // asked.
  EXPECT_EQ(JaaKahteenRyhmaan(K(), ala, nullptr, 0, true, QStringLiteral("A"), QStringLiteral("B")),
            TRyhToimintoTulos::Tehty);
  pao = Pyynnot("PAO-");
  ASSERT_EQ(pao.size(), 1u);
  // Skips the four bytes of the bar's index. The 18 bytes after them are a two-byte length and
  // four indices of four bytes: each sub-group twice in a row, not the pair repeated.
  EXPECT_EQ(pao[0].Payload.mid(4, 18),
            L16(U32(a->Idx()) + U32(a->Idx()) + U32(b->Idx()) + U32(b->Idx())));
}

TEST_F(RyhmittelyToiminnotTest, SplittingIntoSeveralSendsTheSecondThirdAndThenTheFirstIdentifier) {
  auto k = Ketju({{0, 1, 2, 3}});
  TForm form;
  // The control is set up in the order it is used: school, mode and bar first, then the columns,
  // then the students as rows. The identifiers can be typed only once both the column and the rows
  // exist.
  auto* jako = new TRyhmaJakoRyhCtrl(&form);
  jako->SetKoulu(K());
  jako->SetMoodi(ryhJaaUseaan);
  jako->SetSelectedAliOlio(k[0]);
  jako->CreateValintaSarakkeet();
  for (int i = 0; i < 4; ++i) jako->AddOlio(Opp(i));
  // The identifier column is the last one created. If the cast fails the test stops here, since
  // the edits below need the column.
  auto* sarake = dynamic_cast<TRyhmaJakoSarake*>(jako->Sarake(jako->SarakeCount() - 1));
  ASSERT_NE(sarake, nullptr);
  // Students 0 to 3 get A, B, B and C. These are three different identifiers, hence the "3 uutta
  // ryhmää" in the question, and B gathers two students.
  const char* tunnukset[] = {"A", "B", "B", "C"};
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(jako->RyhmaJakoEdit(jako, Opp(i), sarake, QString::fromLatin1(tunnukset[i]), QString()));
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän jakaminen"), TTarjotinNappi::Kylla, -1, &q);
  EXPECT_EQ(JaaUseaanRyhmaan(K(), k, jako, true), TRyhToimintoTulos::Tehty);
  EXPECT_EQ(q.Viesti, QStringLiteral("Toiminto muodostaa 3 uutta ryhmää. Haluatko jatkaa?"));
  const auto pao = Pyynnot("PAO-");
  ASSERT_EQ(pao.size(), 3u);
  // The group of the first identifier met goes last: B with students 1 and 2, C with student 3,
  // and then A with student 0.
  const QList<QByteArray> opp = {U32(Opp(1)->Idx()) + U32(Opp(2)->Idx()), U32(Opp(3)->Idx()), U32(Opp(0)->Idx())};
  const char* odotetut[] = {"B", "C", "A"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // All three requests name the same original bar as their source. Only the student list and the
    // identifier at the end change.
    EXPECT_TRUE(pao[static_cast<size_t>(i)].Payload.startsWith(U32(k[0]->Idx()) + L16(opp[i])));
    EXPECT_TRUE(pao[static_cast<size_t>(i)].Payload.endsWith(QByteArray(odotetut[i])));
  }
}

TEST_F(RyhmittelyToiminnotTest, SplittingSeveralBarsNamesOnlyEachChainsOwnStudents) {
  // The first chain has two bars with students 0 to 3, the second a single bar with students 4 to
  // 7. The control lists all eight together, so the split itself must sort out which student
  // belongs to which chain.
  auto k1 = Ketju({{0, 1}, {2, 3}});
  auto k2 = Ketju({{4, 5, 6, 7}});
  TForm form;
  auto* jako = new TRyhmaJakoRyhCtrl(&form);
  jako->SetKoulu(K());
  jako->SetMoodi(ryhJaaUseaan);
  jako->SetSelectedAliOlio(k1[0]);
  jako->CreateValintaSarakkeet();
  for (int i = 0; i < 8; ++i) jako->AddOlio(Opp(i));
  auto* sarake = dynamic_cast<TRyhmaJakoSarake*>(jako->Sarake(jako->SarakeCount() - 1));
  ASSERT_NE(sarake, nullptr);
  // The second chain spells one identifier in two ways: one group still.
  const char* tunnukset[] = {"A", "B", "B", "C", "A", "B", "c", "C"};
  // A, B and C occur in both chains, so grouping by identifier alone would mix students of
  // different chains.
  for (int i = 0; i < 8; ++i)
    ASSERT_TRUE(jako->RyhmaJakoEdit(jako, Opp(i), sarake, QString::fromLatin1(tunnukset[i]), QString()));
  // The question comes once for each bar passed, so two answers are needed for the two chains.
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän jakaminen"), TTarjotinNappi::Kylla);
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän jakaminen"), TTarjotinNappi::Kylla);
  // Only the first bar of each chain is passed, but the whole chain is split: B of the first chain
  // takes student 1 from its first bar and student 2 from its second.
  EXPECT_EQ(JaaUseaanRyhmaan(K(), {k1[0], k2[0]}, jako, true), TRyhToimintoTulos::Tehty);
  const auto pao = Pyynnot("PAO-");
  struct Odotettu {
    TPalkki* Palkki;
    std::vector<int> Oppilaat;
    const char* Tunnus;
  };
  // Within each chain the first identifier again goes last, and the chains are not interleaved.
  // Students 6 and 7 were given "c" and "C"; they go in one request under the spelling met first,
  // "c".
  const Odotettu odotetut[] = {{k1[0], {1, 2}, "B"}, {k1[0], {3}, "C"}, {k1[0], {0}, "A"},
                               {k2[0], {5}, "B"},    {k2[0], {6, 7}, "c"}, {k2[0], {4}, "A"}};
  ASSERT_EQ(pao.size(), std::size(odotetut));
  for (size_t i = 0; i < pao.size(); ++i) {
    SCOPED_TRACE(i);
    QByteArray opp;
    for (int o : odotetut[i].Oppilaat) opp += U32(Opp(o)->Idx());
    EXPECT_TRUE(pao[i].Payload.startsWith(U32(odotetut[i].Palkki->Idx()) + L16(opp)));
    EXPECT_TRUE(pao[i].Payload.endsWith(QByteArray(odotetut[i].Tunnus)));
  }
}

TEST_F(RyhmittelyToiminnotTest, DissolvingAsksAboutTheBarsItCanAndCountsTheSkipped) {
  auto a = Ketju({{0}, {1}});
  auto b = Ketju({{2}, {3}});
  auto c = Ketju({{4}, {5}, {6}});
  // Being in a tray is what keeps the second chain from being dissolved.
  Tarjottimeen(b[0], Tarjotin(QStringLiteral("T")), QStringLiteral("1"));
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Varmista palkin purkaminen"), TTarjotinNappi::Kylla, -1, &q);
  // Of the three bars passed the one in the tray is skipped, which gives the 2 and the 1 in the
  // message. The third chain is named by its middle bar.
  EXPECT_EQ(PuraPalkit(K(), {a[0], b[0], c[1]}), TRyhToimintoTulos::Tehty);
  EXPECT_TRUE(q.Viesti.contains(QStringLiteral("purkaa valitut palkit? (2 kpl)")));
  EXPECT_TRUE(q.Viesti.endsWith(QStringLiteral("\r\n\r\nKaikkia valittuja palkkeja ei voida purkaa. (1 kpl)")));
  const auto pal = Pyynnot("PAL-");
  ASSERT_EQ(pal.size(), 2u);
  // One request is sent per chain, with the indices of its bars in chain order.
  EXPECT_TRUE(pal[0].Payload.endsWith(U32(a[0]->Idx()) + U32(a[1]->Idx())));
  EXPECT_TRUE(pal[1].Payload.endsWith(U32(c[0]->Idx()) + U32(c[1]->Idx()) + U32(c[2]->Idx())))
      << "the whole chain from its first bar";
  // Nothing to dissolve: told, nothing asked.
  TTarjotinKysymys ei;
  TarjotinVastaa(FScript, QStringLiteral("Toiminto estetty"), TTarjotinNappi::Ok, -1, &ei);
  // A null entry is tolerated, and together with the tray bar it leaves nothing to ask about. The
  // result is then Peruttu, as no request was made.
  EXPECT_EQ(PuraPalkit(K(), {b[0], nullptr}), TRyhToimintoTulos::Peruttu);
  EXPECT_EQ(Pyynnot("PAL-").size(), 2u);
}

// A refused request does not end a series of the grouping commands: the
// other bars are sent, the refusal is told once and the result is refused.
TEST_F(RyhmittelyToiminnotTest, ASeriesGoesOnAfterARefusedBar) {
  auto a = Ketju({{0}, {1}});
  auto c = Ketju({{4}, {5}});
  TSafeTList valitut;
  valitut.Add(VakriItem(Opp(0)));
  // Each case runs one command over the same two chains. The lambdas hold references to the local
  // lists, which outlive the loop.
  struct Tapaus {
    const char* Komento;
    const char* Kysymys;
    std::function<TRyhToimintoTulos()> Aja;
  } tapaukset[] = {
      {"PAL-", "Varmista palkin purkaminen", [&] { return PuraPalkit(K(), {a[0], c[0]}); }},
      {"PAO-", "Usean ryhmän jakaminen",
       [&] { return JaaKahteenRyhmaan(K(), {a[0], c[0]}, &valitut, 2, false, QString(), QString()); }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Komento);
    FServer.ClearRequests();
    // Only the first bar's request meets this refusal and the second is accepted, yet the result
    // of the whole series must still be Hylatty.
    FKomennot.Vastaa(t.Komento, "Palkki on lukittu");
    TarjotinVastaa(FScript, QString::fromUtf8(t.Kysymys), TTarjotinNappi::Kylla);
    TTarjotinKysymys kielto;
    TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kielto);
    EXPECT_EQ(t.Aja(), TRyhToimintoTulos::Hylatty);
    // In the split the chosen student belongs to the first chain only, and a request is still sent
    // for the second.
    EXPECT_EQ(Pyynnot(t.Komento).size(), 2u);
    EXPECT_EQ(kielto.Viesti, QStringLiteral("Palkki on lukittu"));
    // Checks that both scripted answers were used: one question for the whole series and one
    // notice of the refusal.
    EXPECT_TRUE(FScript.Done()) << qPrintable(FScript.Report());
  }
}

TEST_F(RyhmittelyToiminnotTest, LockingThreeBarsWhoseFirstIsLockedUnlocksAll) {
  auto a = Ketju({{0}});
  auto b = Ketju({{1}});
  auto c = Ketju({{2}});
  // The first bar alone sets the direction: it is locked, so all three are unlocked, although the
  // other two were never locked.
  a[0]->SetLukittu(true);
  TarjotinVastaa(FScript, QStringLiteral("Muutoksien tallennus"), TTarjotinNappi::Kylla);
  EXPECT_EQ(LukitseTarjotinPalkit(K(), {a[0], b[0], c[0]}), TRyhToimintoTulos::Tehty);
  const auto lock = Pyynnot("LOCK");
  ASSERT_EQ(lock.size(), 1u);
  // The length 12, the three indices and then "0" for unlocking, all in one request.
  EXPECT_EQ(lock[0].Payload, L32(U32(a[0]->Idx()) + U32(b[0]->Idx()) + U32(c[0]->Idx())) + QByteArray("0"));
  // One bar: no question, locked.
  EXPECT_EQ(LukitseTarjotinPalkit(K(), {b[0]}), TRyhToimintoTulos::Tehty);
  // This bar is still unlocked in the model, so the opposite state "1" is sent.
  EXPECT_TRUE(Pyynnot("LOCK").back().Payload.endsWith("1"));
}

TEST_F(RyhmittelyToiminnotTest, RenumberingToANumberTakenInTheSameTrayIsRefused) {
  TTarjotin* t = Tarjotin(QStringLiteral("T"));
  TTarjotin* t2 = Tarjotin(QStringLiteral("T2"));
  auto a = Ketju({{0}});
  auto b = Ketju({{1}});
  auto c = Ketju({{2}});
  // Numbers 1 and 2 are in the first tray and 5 in the second, so asking for 1 collides in the
  // first tray only.
  Tarjottimeen(a[0], t, QStringLiteral("1"));
  Tarjottimeen(b[0], t, QStringLiteral("2"));
  Tarjottimeen(c[0], t2, QStringLiteral("5"));
  VastaaTeksti(QStringLiteral("Anna tarjotinpalkin numero"), QStringLiteral("1"));
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Virhe tiedoissa"), TTarjotinNappi::Ok, -1, &q);
  // The prompt is not opened again after the error. The call returns Kesken and sends nothing.
  EXPECT_EQ(MuutaJohtoNumero(K(), b[0]), TRyhToimintoTulos::Kesken);
  EXPECT_EQ(q.Viesti, QStringLiteral("Palkin numeroa ei voida muuttaa, koska numero on jo toisella tarjotinpalkilla."));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  // The same number in another tray is accepted; sent as item 53.
  VastaaTeksti(QStringLiteral("Anna tarjotinpalkin numero"), QStringLiteral("1"));
  EXPECT_EQ(MuutaJohtoNumero(K(), c[0]), TRyhToimintoTulos::Tehty);
  auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // After the bar's index come the item byte, hex 35 for 53, a one-byte length and the text. The
  // text "1" is a separate literal because a digit right after \x01 would be read as part of the
  // escape.
  EXPECT_EQ(muut[0].Payload, QByteArray(1, '\x01') + U32(c[0]->Idx()) + QByteArray("\x35\x01", 2) + "1");
  // An unchanged or empty number sends nothing.
  VastaaTeksti(QStringLiteral("Anna tarjotinpalkin numero"), QStringLiteral(" "));
  // A lone blank counts as empty, and the call ends without any notice.
  EXPECT_EQ(MuutaJohtoNumero(K(), a[0]), TRyhToimintoTulos::Peruttu);
  // The name goes as item 52.
  VastaaTeksti(QStringLiteral("Anna tarjotinpalkin nimi"), QStringLiteral("Iso"));
  EXPECT_EQ(NimeaTarjotinPalkki(K(), a[0]), TRyhToimintoTulos::Tehty);
  muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 2u);
  // The same layout with hex 34 for 52 and the length 3 of "Iso".
  EXPECT_EQ(muut[1].Payload, QByteArray(1, '\x01') + U32(a[0]->Idx()) + QByteArray("\x34\x03", 2) + "Iso");
}

TEST_F(RyhmittelyToiminnotTest, OrderingAndSwappingTrayBars) {
  auto a = Ketju({{0}});
  auto b = Ketju({{1}});
  K()->SetRyhmaNimiFormat(3);
  // Order 0 stands for ordering by name, and the school's format 3 is sent in its place. Another
  // order, such as the 2 in the next call, is sent as it is.
  EXPECT_EQ(JarjestaTarjotinPalkit(K(), {a[0], b[0]}, 0), TRyhToimintoTulos::Tehty);
  EXPECT_EQ(JarjestaTarjotinPalkit(K(), {a[0]}, 2), TRyhToimintoTulos::Tehty);
  const auto paak = Pyynnot("PAAK");
  ASSERT_EQ(paak.size(), 2u);
  EXPECT_EQ(paak[0].Payload, L32(U32(a[0]->Idx()) + U32(b[0]->Idx())) + I16(3)) << "the school's name format";
  EXPECT_EQ(paak[1].Payload, L32(U32(a[0]->Idx())) + I16(2));
  EXPECT_EQ(VaihdaTarjotinPalkit(K(), a[0], b[0]), TRyhToimintoTulos::Tehty);
  const auto tpaj = Pyynnot("TPAJ");
  ASSERT_EQ(tpaj.size(), 1u);
  // The two indices follow each other without a length, in the order in which the bars were given.
  EXPECT_EQ(tpaj[0].Payload, U32(a[0]->Idx()) + U32(b[0]->Idx()));
}

TEST_F(RyhmittelyToiminnotTest, ARefusedChoiceChangePutsTheOldChoicesBack) {
  auto k = Ketju({{0, 1}});
  TRyhma* g = k[0]->Ryhma();
  TSafeTList uudet;
  uudet.Add(VakriItem(Opp(2)));
  // Lists clears and adds in the order they were sent. Fetching each command by itself would not
  // show whether the clear came before the add.
  auto valinnat = [this]() {
    QStringList l;
    for (const TFakeVakriRequest& r : FServer.Requests())
      if (r.Command == "RVA-" || r.Command == "RVA+") l << QString::fromLatin1(r.Command);
    return l;
  };
  // The add refused: the old students are added back and the user told.
  FKomennot.Vastaa("RVA+", "Ryhmä on täynnä");
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &q);
  // The clear has already been accepted when the add is refused, so without a restoring add the
  // group would be left with no students at the server.
  EXPECT_EQ(MuutaRyhmanValinnat(K(), g, &uudet, false), TRyhToimintoTulos::Hylatty);
  EXPECT_EQ(q.Viesti, QStringLiteral("Ryhmä on täynnä"));
  EXPECT_EQ(valinnat(), (QStringList{"RVA-", "RVA+", "RVA+"}));
  const auto lisaykset = Pyynnot("RVA+");
  // The second add carries students 0 and 1, the group's choices from before the change, and not
  // the refused student 2.
  EXPECT_TRUE(lisaykset[1].Payload.startsWith(U32(g->Idx()) + L16(U32(Opp(0)->Idx()) + U32(Opp(1)->Idx()))));
  // The clear refused: nothing added.
  FServer.ClearRequests();
  FKomennot.Vastaa("RVA-", "Ei oikeutta");
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok);
  // With the clear refused the old choices are still in place, so there is nothing to put back
  // either.
  EXPECT_EQ(MuutaRyhmanValinnat(K(), g, &uudet, false), TRyhToimintoTulos::Hylatty);
  EXPECT_EQ(valinnat(), QStringList{"RVA-"});
  // Accepted: clear, then the new list.
  FServer.ClearRequests();
  EXPECT_EQ(MuutaRyhmanValinnat(K(), g, &uudet, false), TRyhToimintoTulos::Tehty);
  EXPECT_EQ(valinnat(), (QStringList{"RVA-", "RVA+"}));
  // The same students: nothing sent.
  FServer.ClearRequests();
  TSafeTList samat;
  // The group's own students in reverse order: the comparison goes by who is chosen, not by the
  // order of the list.
  samat.Add(VakriItem(Opp(1)));
  samat.Add(VakriItem(Opp(0)));
  EXPECT_EQ(MuutaRyhmanValinnat(K(), g, &samat, false), TRyhToimintoTulos::Peruttu);
  EXPECT_TRUE(valinnat().isEmpty());
}

TEST_F(RyhmittelyToiminnotTest, DeletingATrayAsksAndTellsAFailure) {
  TTarjotin* t = Tarjotin(QStringLiteral("Kevään tarjotin"));
  K()->HandleChanges();
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Poistetaanko?"), TTarjotinNappi::Ei, -1, &q);
  EXPECT_EQ(PoistaTarjotin(K(), t), TRyhToimintoTulos::Peruttu);
  EXPECT_EQ(q.Viesti, QStringLiteral("Haluatko poistaa valitun tarjottimen: Kevään tarjotin?"));
  EXPECT_TRUE(Pyynnot("DELO").empty());
  // Replaces the default "ok" from the set-up, so that the confirmed deletion fails.
  FServer.SetHandler("DELO", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("error"); });
  TarjotinVastaa(FScript, QStringLiteral("Poistetaanko?"), TTarjotinNappi::Kylla);
  // The failure has a title of its own here, unlike the grouping commands, which tell a refusal
  // under "Tallennus epäonnistui".
  TarjotinVastaa(FScript, QStringLiteral("Tarjottimen poisto"), TTarjotinNappi::Ok);
  EXPECT_EQ(PoistaTarjotin(K(), t), TRyhToimintoTulos::Hylatty);
  const auto delo = Pyynnot("DELO");
  // The declined attempt sent nothing, so the only request is that of the confirmed one.
  ASSERT_EQ(delo.size(), 1u);
  EXPECT_TRUE(delo[0].Payload.startsWith(I16(70) + L32(U32(t->Idx()))));
}

TEST_F(RyhmittelyToiminnotTest, SameNamedGroupsAreCombinedInRunsOfTwoOrMore) {
  // The resources go to the bar and the group gets none, so the bars differ only in name and in
  // these resources.
  auto bar = [this](const char* Nimi, std::initializer_list<TResurssi*> Res) {
    TPalkki* p = Oma().Palkki(Oma().Ryhma(QString::fromLatin1(Nimi), {}), Res);
    return p;
  };
  TPalkki* x1 = bar("X", {FKoulut->Ope[0], FKoulut->Hne[0]});
  TPalkki* x2 = bar("X", {FKoulut->Ope[0]});
  TPalkki* y1 = bar("Y", {FKoulut->Ope[1]});
  TPalkki* z = bar("Z", {});
  TPalkki* y2 = bar("Y", {FKoulut->Ope[2]});
  K()->HandleChanges();
  const std::vector<TPalkki*> kaikki = {x1, x2, y1, z, y2};
  // By name: the X bars share a teacher and differ, so their run closes
  // between them; Z stands alone.
  EXPECT_EQ(YhdistettavatRyhmat(kaikki, true), std::vector<QByteArray>{U32(y1->Idx()) + U32(y2->Idx())});
  EXPECT_TRUE(YhdistettavatRyhmat({z}, true).empty());
  EXPECT_TRUE(YhdistettavatRyhmat({}, false).empty());

  // Both passes: each runs over the candidates of its own start.
  int kierros = 0;
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien yhdistäminen"), TTarjotinNappi::Kylla);
  // The candidates come from a callback that is asked again for each pass, so a pass works on what
  // is there when it starts. The first pass gets only Z and finds nothing, the second finds the Y
  // pair, and the result 1 is the number of runs combined.
  EXPECT_EQ(YhdistaSamannimiset(K(), [&]() {
              return ++kierros == 1 ? std::vector<TPalkki*>{z} : kaikki;
            }),
            1);
  EXPECT_EQ(kierros, 2);
  const auto pal = Pyynnot("PAL+");
  ASSERT_EQ(pal.size(), 1u);
  EXPECT_EQ(pal[0].Payload.count(U32(y1->Idx()) + U32(y2->Idx())), 1);
  // No: nothing.
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien yhdistäminen"), TTarjotinNappi::Ei);
  // One answer is enough for both passes, and declining it gives zero.
  EXPECT_EQ(YhdistaSamannimiset(K(), [&]() { return kaikki; }), 0);
}

TEST_F(RyhmittelyToiminnotTest, OrderingATraysGroupsByNameSendsTheSchoolsFormat) {
  TTarjotin* t = Tarjotin(QStringLiteral("Syksy"));
  auto a = Ketju({{0}});
  Tarjottimeen(a[0], t, QStringLiteral("1"));
  K()->SetRyhmaNimiFormat(4);
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Järjestetäänkö ryhmät uudelleen?"), TTarjotinNappi::Kylla, -1, &q);
  // Order 0 asks about ordering the groups and sends the school's format 4 in place of the zero.
  // Order 101 below asks about the bars and is sent unchanged.
  EXPECT_EQ(JarjestaTarjotin(K(), t, 0), TRyhToimintoTulos::Tehty);
  EXPECT_EQ(q.Viesti, QStringLiteral("Tarjotin: Syksy\r\n\r\nHaluatko järjestää valitun tarjottimen ryhmän palkit uudelleen?"));
  TarjotinVastaa(FScript, QStringLiteral("Järjestetäänkö palkit uudelleen?"), TTarjotinNappi::Kylla);
  EXPECT_EQ(JarjestaTarjotin(K(), t, 101), TRyhToimintoTulos::Tehty);
  const auto paak = Pyynnot("PAAK");
  ASSERT_EQ(paak.size(), 2u);
  EXPECT_TRUE(paak[0].Payload.endsWith(I16(4)));
  EXPECT_TRUE(paak[1].Payload.endsWith(I16(101)));
  // Clearing choices moves them to the course.
  EXPECT_TRUE(TyhjennaValinnat(K(), U32(a[0]->Idx())));
  // An empty index list is turned down before anything is sent, which is why a single request is
  // counted below.
  EXPECT_FALSE(TyhjennaValinnat(K(), QByteArray()));
  EXPECT_EQ(Pyynnot("RVA-").size(), 1u);
}

TEST_F(RyhmittelyToiminnotTest, ChangingTheChoicesOfSeveralChainsGoesOnAfterARefusal) {
  auto a = Ketju({{0}, {1}});
  auto b = Ketju({{2}, {3}});
  auto c = Ketju({{4}});  // one bar: not as many as the lists, left alone
  TForm form;
  auto* v = new TValintaRyhCtrl(&form);
  v->SetKoulu(K());
  // List j for the j-th bar of each chain: students 5 and 6 instead.
  v->ValintaListat()->Add(U32(Opp(5)->Idx()));
  v->ValintaListat()->Add(U32(Opp(6)->Idx()));
  // The unique pointers own the chain objects and the second list holds plain pointers to them for
  // the calls. These stay valid while the owning vector grows, since only the pointers move and
  // not the objects.
  std::vector<std::unique_ptr<TPalkkiKetju>> ketjut;
  std::vector<TPalkkiKetju*> k;
  for (TPalkki* p : {a[0], b[0], c[0]}) {
    ketjut.push_back(std::make_unique<TPalkkiKetju>());
    ketjut.back()->SetOrigPalkki(p);
    k.push_back(ketjut.back().get());
  }
  // Writes each request as a sign and the group's index. In a clear the index comes after two
  // other bytes, in an add it comes first, hence the different offsets.
  auto ryhmat = [this]() {
    QStringList l;
    for (const TFakeVakriRequest& r : FServer.Requests())
      if (r.Command == "RVA-") l << QStringLiteral("-%1").arg(RawToCardinal(r.Payload.mid(2, 4)));
      else if (r.Command == "RVA+") l << QStringLiteral("+%1").arg(RawToCardinal(r.Payload.left(4)));
    return l;
  };
  auto g = [&](const std::vector<TPalkki*>& Ketju, int I) { return Ketju[static_cast<size_t>(I)]->Ryhma()->Idx(); };
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän valintojen muuttaminen"), TTarjotinNappi::Kylla, -1, &q);
  EXPECT_EQ(MuutaValinnat(K(), k, v, false), TRyhToimintoTulos::Tehty);
  // The question counts all three chains passed, even the one that is then left alone for having
  // one bar against two lists.
  EXPECT_TRUE(q.Viesti.contains(QStringLiteral("(3 kpl)")));
  // Each group is cleared and filled before the next one is touched, so a refusal can leave at
  // most one group in need of its old students.
  EXPECT_EQ(ryhmat(), (QStringList{QStringLiteral("-%1").arg(g(a, 0)), QStringLiteral("+%1").arg(g(a, 0)),
                                   QStringLiteral("-%1").arg(g(a, 1)), QStringLiteral("+%1").arg(g(a, 1)),
                                   QStringLiteral("-%1").arg(g(b, 0)), QStringLiteral("+%1").arg(g(b, 0)),
                                   QStringLiteral("-%1").arg(g(b, 1)), QStringLiteral("+%1").arg(g(b, 1))}));
  // The second group's add refused: its old students go back, the other
  // chain is changed all the same and the user is told once, at the end.
  FServer.ClearRequests();
  // The replies are used up in order: the first chain's first add is accepted and its second is
  // refused. The restoring add and the whole second chain then get the default answer.
  FKomennot.Vastaa("RVA+", "ok");
  FKomennot.Vastaa("RVA+", "Ryhmä on täynnä");
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän valintojen muuttaminen"), TTarjotinNappi::Kylla);
  TTarjotinKysymys kielto;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kielto);
  // The fake keeps no choices: the groups still differ from the lists.
  EXPECT_EQ(MuutaValinnat(K(), {k[0], k[1]}, v, false), TRyhToimintoTulos::Hylatty);
  EXPECT_EQ(kielto.Viesti, QStringLiteral("Ryhmä on täynnä"));
  // Nine requests: a clear and an add for each of the four groups, and one extra add for the
  // refused group, sent before the second chain is started.
  EXPECT_EQ(ryhmat(), (QStringList{QStringLiteral("-%1").arg(g(a, 0)), QStringLiteral("+%1").arg(g(a, 0)),
                                   QStringLiteral("-%1").arg(g(a, 1)), QStringLiteral("+%1").arg(g(a, 1)),
                                   QStringLiteral("+%1").arg(g(a, 1)), QStringLiteral("-%1").arg(g(b, 0)),
                                   QStringLiteral("+%1").arg(g(b, 0)), QStringLiteral("-%1").arg(g(b, 1)),
                                   QStringLiteral("+%1").arg(g(b, 1))}));
  // Declining the question sends nothing.
  FServer.ClearRequests();
  TarjotinVastaa(FScript, QStringLiteral("Usean ryhmän valintojen muuttaminen"), TTarjotinNappi::Ei);
  EXPECT_EQ(MuutaValinnat(K(), k, v, false), TRyhToimintoTulos::Peruttu);
  EXPECT_TRUE(ryhmat().isEmpty());
}

TEST_F(RyhmittelyToiminnotTest, DetachingClassesSendsTheChosenOnesOrTellsWhatIsMissing) {
  auto k = Ketju({{0}});
  TRyhma* a = K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1B"), QString());
  TRyhma* b = K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1C"), QString());
  TSafeTList luokat;
  luokat.Add(VakriItem(a));
  luokat.Add(VakriItem(b));
  EXPECT_EQ(ErotaLuokat(K(), k[0], &luokat, true), TRyhToimintoTulos::Tehty);
  auto pac = Pyynnot("PAC-");
  ASSERT_EQ(pac.size(), 1u);
  // The classes go in one request, in the order in which they were chosen.
  EXPECT_TRUE(pac[0].Payload.contains(U32(a->Idx()) + U32(b->Idx())));
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Ryhmien jakaminen"), TTarjotinNappi::Ok, -1, &q);
  TSafeTList tyhja;
  // An empty list is told to the user and not sent, just as when a lone bar has no groups to
  // detach.
  EXPECT_EQ(ErotaLuokat(K(), k[0], &tyhja, false), TRyhToimintoTulos::Kesken);
  EXPECT_EQ(q.Viesti, QStringLiteral("Valitse ensin irrotettavat luokat."));
  EXPECT_EQ(Pyynnot("PAC-").size(), 1u);
}

TEST_F(RyhmittelyToiminnotTest, RemovingAPlacedTrayBarAsksUntilTheBoxIsChecked) {
  TTarjotin* t = Tarjotin(QStringLiteral("T"));
  auto k = Ketju({{0}});
  Tarjottimeen(k[0], t, QStringLiteral("1"));
  auto sij = Ketju({{1}});
  // The question depends on the bar having a placement, so the assertion below makes sure that it
  // has one before the dialogs are tried.
  k[0]->AddTarjSijoitus(sij[0]);
  ASSERT_GT(k[0]->TarjSijoituksetCount(), 0);
  bool kysy = true;
  // No: nothing sent, still asking.
  TTarjotinKysymys q;
  TarjotinVastaa(FScript, QStringLiteral("Varmista tarjotinpalkin poisto tarjottimesta"), TTarjotinNappi::Ei, 0, &q);
  // The box is ticked together with No here, and kysy stays true all the same: the tick counts
  // only when the removal is accepted.
  EXPECT_EQ(PoistaTarjotinPalkki(K(), k[0], 0, kysy), 2);
  EXPECT_EQ(q.Laatikoita, 1);
  EXPECT_TRUE(kysy);
  EXPECT_TRUE(Pyynnot("DELP").empty());
  // Yes without the box: removed, still asking.
  TarjotinVastaa(FScript, QStringLiteral("Varmista tarjotinpalkin poisto tarjottimesta"), TTarjotinNappi::Kylla);
  // The fake server only records the request and the bar stays in the model, so the same bar can
  // be removed again in the steps below.
  PoistaTarjotinPalkki(K(), k[0], 0, kysy);
  EXPECT_TRUE(kysy);
  EXPECT_EQ(Pyynnot("DELP").size(), 1u);
  // Yes with the box: removed, and later removals do not ask.
  TarjotinVastaa(FScript, QStringLiteral("Varmista tarjotinpalkin poisto tarjottimesta"), TTarjotinNappi::Kylla, 0);
  PoistaTarjotinPalkki(K(), k[0], 0, kysy);
  EXPECT_FALSE(kysy);
  // No answer is scripted for this call. It passes because kysy, changed through the reference by
  // the call before, now skips the question, and the request becomes the third one sent.
  PoistaTarjotinPalkki(K(), k[0], 0, kysy);
  EXPECT_EQ(Pyynnot("DELP").size(), 3u);
}

}  // namespace
