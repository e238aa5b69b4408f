// The placement window's copy command over the demo school on the fake
// server: one copy request per period pair with its bytes, the report of
// the periods copied to and of the problem lines, another class's
// timetable, a request that fails half way and repeating without a
// selection.
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "SijFormTestSupport.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "platform/ActnList.h"
#include "controls/skctrlsLink.h"
#include "record/multi.h"
#include "session/MessageListService.h"
#include "support/ViestiListaKaappaus.h"
#include "support/FakeVakriKopiointi.h"
#include "vakri/placement/VakriKopioiTyojarjestysForm.h"

namespace {

using namespace sijformtest;

// Puts the byte count in front of the bytes, so KopioL16("0") is a count of 1 and then one
// character, and KopioL16("") is the count alone.
QByteArray KopioL16(const QByteArray& B) { return SijTavut16(static_cast<int>(B.size())) + B; }
// Flags travel as text, not as a byte: true is "-1" with count 2, false is "0" with count 1. A
// flipped flag therefore also shifts everything after it in the payload.
QByteArray KopioBT(bool B) { return KopioL16(B ? QByteArray("-1") : QByteArray("0")); }

// Each test scripts the dialog and the message answers first and only then clicks the copy
// command, because the modal windows open inside that click. What was sent is read back from the
// server's recorded requests, and the report from FLista.
class SijFormKopio : public SijFormTest {
 protected:
  void SetUp() override {
    SijFormTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // code below would go on with a school that may not be there.
    if (HasFatalFailure()) return;
    FKopiointi = std::make_unique<TFakeVakriKopiointi>(FServer);
    FLista = std::make_unique<TViestiListaKaappaus>();
    for (int i = 0; i < K->JaksoJarjestelmat()->Count(); ++i) {
      auto* jj = VakriOlioAs<TJaksoJarj>(K->JaksoJarjestelmat(), i);
      if (jj->Nimi() == QStringLiteral("Lukuvuoden jaksot"))
        for (int j = 0; j < jj->Jaksot()->Count(); ++j) P.push_back(VakriOlioAs<TJakso>(jj->Jaksot(), j));
    }
    // The tests index up to P[4] and expect P[0] to be "1. jakso" and P[4] "5. jakso". A second
    // system of the same name would add its periods here and break that.
    ASSERT_EQ(P.size(), 5u);
    // A teacher with lessons placed in the first two periods.
    for (int i = 0; i < K->Opettajat()->Count() && !Ope; ++i) {
      // The candidate goes into the member before it is judged, since OpenPalkit reads Ope.
      // Setting it back to nullptr keeps the loop searching.
      Ope = VakriOlioAs<TResurssi>(K->Opettajat(), i);
      if (OpenPalkit(P[0]).isEmpty() || OpenPalkit(P[1]).isEmpty()) Ope = nullptr;
    }
    ASSERT_NE(Ope, nullptr);
  }
  void TearDown() override {
    // Both helpers go before the base TearDown, as FKopiointi was built on the fixture's FServer.
    FLista.reset();
    FKopiointi.reset();
    SijFormTest::TearDown();
  }
  // The window on the first teacher in the first period.
  void AvaaOpe() {
    W = new TSijForm(nullptr);
    W->SetWindowState(wsNormal);
    W->SetKoulu(K);
    W->SetNaytettavaJakso(P[0]->Idx());
    W->SetNaytettavaOlio(Ope->Idx());
    W->SetNaytettavaTyyppi(1);
    W->SetNaytettavaTxt(Ope->LongCaption());
    W->SetBounds(0, 0, 1200, 800);
    W->Show();
    Application->ProcessMessages();
    ASSERT_EQ(W->Sijoittelu()->Naytettava(), Ope);
    ASSERT_EQ(W->Sijoittelu()->Jakso(), P[0]);
  }
  // Packs the objects' indexes in the order given. The dialog's from and to lists are filled this
  // way, for periods and classes alike.
  static QByteArray Rivit(const std::vector<TVakriBaseClass*>& Oliot) {
    TCustomMulti m;
    for (TVakriBaseClass* o : Oliot) m.Add(IntToVarRaw(static_cast<int32_t>(o->Idx())));
    return m.Data();
  }
  // The dialog answered: teaching, the period pairs, "Kopioi".
  void KopioiParit(const std::vector<std::pair<TJakso*, TJakso*>>& Parit,
                   const std::function<void(TKopioiTyojarjestysForm&)>& Lisaksi = nullptr) {
    // The handler runs after this method has returned, so it captures by copy: Parit and Lisaksi
    // are often temporaries of the call and references to them would dangle.
    FScript.ExpectModal(QStringLiteral("Sijoitusten kopiointi"), [=](TCustomForm& Form) {
      auto& d = dynamic_cast<TKopioiTyojarjestysForm&>(Form);
      d.Siirra->SetItemIndex(1);
      // The index is set from code, so the change handler is called by hand and the form's
      // reaction does not depend on the setter.
      d.Siirra->OnChange(d.Siirra);
      std::vector<TVakriBaseClass*> lahteet, kohteet;
      // The pairs become two parallel lists matched by position: {P[0], P[3]}, {P[1], P[4]} gives
      // the sources P[0], P[1] and the targets P[3], P[4]. A period may occur several times in
      // either list.
      for (const auto& [s, t] : Parit) {
        lahteet.push_back(s);
        kohteet.push_back(t);
      }
      d.FFromJaksot->SetData(Rivit(lahteet));
      d.FToJaksot->SetData(Rivit(kohteet));
      // Extra settings come before the save check, so that the check sees the dialog in its final
      // state.
      if (Lisaksi) Lisaksi(d);
      d.OnTarkistaTallennus();
      EXPECT_TRUE(d.Tallenna->Enabled());
      d.Tallenna->Click();
      return d.ModalResult();
    });
  }
  // The teacher's placed teaching bars on the period's dates, as the
  // server should receive them (any order).
  QSet<uint32_t> OpenPalkit(TJakso* Jakso) const {
    // Depends on Ope, which must be set before the call.
    QSet<uint32_t> s;
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      // The demo's tray bars are placed without dates: they lie on no day.
      if (p->Jakso() == Jakso && p->IsSijoitus() && !p->Paivat.empty() && p->IsOpetusta() &&
          p->ResurssiExists(Ope, false, thVakriUser))
        s.insert(p->Idx());
    }
    return s;
  }

  std::unique_ptr<TFakeVakriKopiointi> FKopiointi;
  std::unique_ptr<TViestiListaKaappaus> FLista;
  std::vector<TJakso*> P;
  TResurssi* Ope = nullptr;
};

TEST_F(SijFormKopio, OneCopyPerPairWithItsBarsAndOptions) {
  AvaaOpe();
  KopioiParit({{P[0], P[3]}, {P[1], P[4]}});
  QString viesti;
  Vastaa(QStringLiteral("Sijoitusten kopiointi"), true, &viesti);
  W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
  const std::vector<TFakeVakriRequest> kopiot = Pyynnot("COPY");
  ASSERT_EQ(kopiot.size(), 2u);
  const QByteArray tekija = KayttajanTunniste().toLatin1();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QByteArray& p = kopiot[i].Payload;
    // The payload starts with the length of the bar list in bytes, then four bytes for each bar.
    // With three bars the length is 12, the indexes stand at 4, 8 and 12, and the rest begins at
    // 16.
    const uint32_t pituus = FakeVakriReadU32(p, 0);
    ASSERT_EQ(pituus % 4, 0u);
    QSet<uint32_t> palkit;
    for (uint32_t j = 0; j < pituus; j += 4) palkit.insert(FakeVakriReadU32(p, 4 + j));
    const QSet<uint32_t> odotetut = OpenPalkit(P[i]);
    // Guards the comparison below: two empty sets would be equal and prove nothing.
    ASSERT_FALSE(odotetut.isEmpty());
    EXPECT_EQ(palkit, odotetut);
    // Target, no overlaps, every period searched, no identical copies, no
    // lunch shifts, no negative periodising, the user, not repeating, no
    // weekdays.
    const QByteArray loput = SijTavut32(P[i + 3]->Idx()) + KopioL16("0") + KopioL16("2") + KopioBT(false) +
                             KopioBT(false) + KopioBT(true) + KopioL16(tekija) + KopioBT(false) + KopioL16("");
    // Compares to the end of the payload, so surplus bytes fail as well.
    EXPECT_EQ(p.mid(4 + static_cast<qsizetype>(pituus)), loput);
  }
  EXPECT_EQ(viesti.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("Sijoitukset kopioitiin seuraaviin jaksoihin:"),
                         QStringLiteral("1. jakso  -->  4. jakso"), QStringLiteral("2. jakso  -->  5. jakso")}));
  EXPECT_EQ(FLista->Listoja, 0);
  // The command must leave the update timer out of silent mode when it ends.
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

TEST_F(SijFormKopio, TenTargetsAreCountedNineAreListed) {
  AvaaOpe();
  // Both sides of the limit: ten copies give only a count, nine are listed one by one.
  for (int n : {10, 9}) {
    SCOPED_TRACE(n);
    std::vector<std::pair<TJakso*, TJakso*>> parit;
    // Walks the targets fastest: i = 7 gives P[1] to P[2], and the ninth pair, i = 8, gives P[1]
    // to P[3], the last line expected below. The first pair copies a period onto itself.
    for (int i = 0; i < n; ++i) parit.push_back({P[static_cast<size_t>(i / 5)], P[static_cast<size_t>(i % 5)]});
    KopioiParit(parit);
    QString viesti;
    Vastaa(QStringLiteral("Sijoitusten kopiointi"), true, &viesti);
    // Without this the second round would count the first round's requests too, 19 instead of 9.
    FServer.ClearRequests();
    W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
    EXPECT_EQ(Pyynnot("COPY").size(), static_cast<size_t>(n));
    if (n == 10) {
      EXPECT_EQ(viesti, QStringLiteral("Sijoitukset kopioitiin 10 jaksoon."));
    } else {
      const QStringList rivit = viesti.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
      ASSERT_EQ(rivit.size(), 1 + 9);
      EXPECT_EQ(rivit[0], QStringLiteral("Sijoitukset kopioitiin seuraaviin jaksoihin:"));
      EXPECT_EQ(rivit[1], QStringLiteral("1. jakso  -->  1. jakso"));
      EXPECT_EQ(rivit[9], QStringLiteral("2. jakso  -->  4. jakso"));
    }
  }
}

TEST_F(SijFormKopio, ProblemLinesBecomeRowsOfTheReport) {
  AvaaOpe();
  // One letter over what fits: the expected cell is 37 letters and three dots, 40 characters in
  // all.
  const QByteArray pitka(41, 'B');
  // The fields are period, weekday, start in minutes from midnight, length in minutes, bar,
  // classes and reason codes. Day 2 with 495 and 45 becomes "Ti 08:15 - 09:00", as 495 is 8 * 60 +
  // 15. The second line has an unreadable day, a quoted field with a semicolon inside and two
  // codes joined by a word; the first has no code at all.
  FKopiointi->Vastaa("COPY", QByteArray("4. jakso;2;495;45;ENA1.1;1A\r\n") + "4. jakso;x;495;45;" + pitka +
                                 ";\"1A;1B\";error2 ja error3\r\n" + "4. jakso;1;600;75;MAA2.1;2A;error1\r\n");
  KopioiParit({{P[0], P[3]}});
  Vastaa(QStringLiteral("Sijoitusten kopiointi"), true);
  W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
  ASSERT_EQ(FLista->Listoja, 1);
  EXPECT_EQ(FLista->Otsikko, QStringLiteral("Sijoitusten kopiointi: Seuraavia ei voitu sijoittaa"));
  EXPECT_EQ(FLista->Suunta, moLandscape);
  ASSERT_EQ(FLista->Rivit.size(), 4);
  EXPECT_EQ(FLista->Rivit[0], QStringLiteral("Jakso\tPäivä ja kello\tPalkki\tLuokat\tSyy"));
  // Sorted by the line's text: the error1 line ("4. jakso;1;...") first.
  EXPECT_EQ(FLista->Rivit[1], QStringLiteral("4. jakso\tMa  10:00 - 11:15\tMAA2.1\t2A\tPäällekkäisyys"));
  // A line without a code gets the same reason text as error1.
  EXPECT_EQ(FLista->Rivit[2], QStringLiteral("4. jakso\tTi  08:15 - 09:00\tENA1.1\t1A\tPäällekkäisyys"));
  // The unreadable day turns the whole time cell into a dash. The quoted classes stay one cell
  // with their quotes, and each code is replaced in place, leaving the joining "ja".
  EXPECT_EQ(FLista->Rivit[3], QStringLiteral("4. jakso\t-\t") + QString(37, QLatin1Char('B')) +
                                 QStringLiteral("...\t\"1A;1B\"\tEi tarpeeksi sijoittamatonta kestoa jäljellä ja "
                                                "Sijoitus on jo olemassa"));
}

TEST_F(SijFormKopio, AllowedOverlapsAreLeftOutUnlessAskedFor) {
  AvaaOpe();
  // The lines differ only in their code, so the code alone decides which of them is left out.
  const QByteArray vastaus("4. jakso;1;600;75;MAA2.1;2A;error1\r\n4. jakso;1;600;75;MAA2.1;2A;error4\r\n");
  for (bool tulosta : {false, true}) {
    SCOPED_TRACE(tulosta);
    FKopiointi->Vastaa("COPY", vastaus);
    KopioiParit({{P[0], P[3]}}, [tulosta](TKopioiTyojarjestysForm& d) {
      d.PaalCombo->SetItemIndex(2);
      d.TulostaPaallekkaisyydet->SetChecked(tulosta);
    });
    Vastaa(QStringLiteral("Sijoitusten kopiointi"), true);
    // Emptied so that the second round cannot pass on rows left from the first.
    FLista->Rivit.clear();
    W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
    EXPECT_EQ(FLista->Otsikko, QStringLiteral("Sijoitusten kopiointi: Seuraavista löytyi huomautettavaa"));
    // The header row counts: the error4 line alone makes two rows, and error1 makes the third when
    // overlaps are asked for.
    ASSERT_EQ(FLista->Rivit.size(), tulosta ? 3 : 2);
    // Holds in both rounds, since error4 sorts after error1.
    EXPECT_TRUE(FLista->Rivit.last().endsWith(QStringLiteral("Kopioitavalle luokalle ei löytynyt vastaavaa ryhmää")));
  }
}

TEST_F(SijFormKopio, NoRequestWhenTheClassCountsDiffer) {
  Avaa();
  std::vector<TVakriBaseClass*> luokat;
  for (int i = 0; i < K->Luokat()->Count() && luokat.size() < 5; ++i)
    luokat.push_back(VakriOlio(K->Luokat()->Items(i)));
  // Five different classes are needed: two as sources and three as targets.
  ASSERT_EQ(luokat.size(), 5u);
  FScript.ExpectModal(QStringLiteral("Sijoitusten kopiointi"), [&](TCustomForm& Form) {
    auto& d = dynamic_cast<TKopioiTyojarjestysForm&>(Form);
    d.ToiseltaLuokalta->SetChecked(true);
    d.FFromJaksot->SetData(Rivit({Syksy}));
    d.FToJaksot->SetData(Rivit({Syksy}));
    d.FFromLuokat->SetData(Rivit({luokat[0], luokat[1]}));
    d.FToLuokat->SetData(Rivit({luokat[2], luokat[3], luokat[4]}));
    d.OnTarkistaTallennus();
    // The dialog accepts two classes against three, so the refusal comes only after its button is
    // pressed.
    EXPECT_TRUE(d.Tallenna->Enabled());
    d.Tallenna->Click();
    return d.ModalResult();
  });
  W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
  EXPECT_TRUE(Pyynnot("COP2").empty());
  EXPECT_TRUE(Pyynnot("COPY").empty());
}

TEST_F(SijFormKopio, AnotherClassesTimetableGoesAsOneRequest) {
  Avaa();
  TVakriBaseClass* lk7b = nullptr;
  for (int i = 0; i < K->Luokat()->Count(); ++i)
    if (VakriOlio(K->Luokat()->Items(i))->Caption() == QStringLiteral("7B")) lk7b = VakriOlio(K->Luokat()->Items(i));
  ASSERT_NE(lk7b, nullptr);
  // The showcase's lessons are placed without dates; the server's lie on
  // the term's days of their weekday.
  for (int i = 0; i < K->Palkit()->Count(); ++i)
    if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i); p->Jakso() == Syksy && p->Paiva() > 0 && p->Paivat.empty())
      PvmArrayFilterWeekday(Syksy->Paivat(), p->Paivat, p->Paiva());
  FScript.ExpectModal(QStringLiteral("Sijoitusten kopiointi"), [&](TCustomForm& Form) {
    auto& d = dynamic_cast<TKopioiTyojarjestysForm&>(Form);
    d.ToiseltaLuokalta->SetChecked(true);
    d.FFromJaksot->SetData(Rivit({Syksy}));
    d.FToJaksot->SetData(Rivit({Syksy}));
    d.FFromLuokat->SetData(Rivit({lk7b}));
    d.FToLuokat->SetData(Rivit({Luokka}));
    d.OnTarkistaTallennus();
    d.Tallenna->Click();
    return d.ModalResult();
  });
  Vastaa(QStringLiteral("Sijoitusten kopiointi"), true);
  W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
  const std::vector<TFakeVakriRequest> r = Pyynnot("COP2");
  ASSERT_EQ(r.size(), 1u);
  const QByteArray& p = r[0].Payload;
  // Each class list is its length in bytes and then the indexes, so one class takes eight bytes.
  // The source stands at 0, the target at 8, the length of the bar list at 16 and the bars from
  // 20.
  EXPECT_EQ(p.left(8), SijTavut32(4) + SijTavut32(lk7b->Idx()));
  EXPECT_EQ(p.mid(8, 8), SijTavut32(4) + SijTavut32(Luokka->Idx()));
  const uint32_t n = FakeVakriReadU32(p, 16);
  EXPECT_GT(n, 0u);
  // This tail is shorter than that of COPY: after the two texts come just two flags and the user.
  const QByteArray loput = SijTavut32(Syksy->Idx()) + KopioL16("0") + KopioL16("2") + KopioBT(true) + KopioBT(true) +
                           KopioL16(KayttajanTunniste().toLatin1());
  EXPECT_EQ(p.mid(20 + static_cast<qsizetype>(n)), loput);
}

TEST_F(SijFormKopio, AFailedRequestStillReportsWhatWasCopied) {
  AvaaOpe();
  // The replies are used in order: the first pair gets an empty answer, which counts as copied,
  // and the second request is cut off.
  FKopiointi->Vastaa("COPY", QByteArray());
  FKopiointi->Katkaise("COPY");
  KopioiParit({{P[0], P[3]}, {P[1], P[4]}});
  QString viesti, virhe;
  // Two messages are expected in this order, first the report of what was copied and then the
  // error.
  Vastaa(QStringLiteral("Sijoitusten kopiointi"), true, &viesti);
  Vastaa(QStringLiteral("Sijoitusten kopiointi"), true, &virhe);
  W->PopUpKopioClick(W->FindComponent(QStringLiteral("PopUpKopio")));
  EXPECT_EQ(viesti.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("Sijoitukset kopioitiin seuraaviin jaksoihin:"),
                         QStringLiteral("1. jakso  -->  4. jakso")}));
  EXPECT_EQ(virhe, QStringLiteral("Yhteys palvelimelle katkesi"));
  // The request that was cut off is recorded as well, so both pairs were tried.
  EXPECT_EQ(Pyynnot("COPY").size(), 2u);
  // Silent mode must end on the failing path too.
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

TEST_F(SijFormKopio, RepeatingWithoutASelectionDoesNothing) {
  AvaaOpe();
  TObject* toista = W->FindComponent(QStringLiteral("PopupToista"));
  ASSERT_NE(toista, nullptr);
  // No modal is expected: the script fails on any.
  W->PopUpKopioClick(toista);
  // The same command from its other sender, the window's own Toista, must stay just as quiet.
  W->PopUpKopioClick(W->Toista);
  EXPECT_TRUE(Pyynnot("COPY").empty());
  // Without right 13 neither.
  FMuuttaa = false;
  W->PopUpKopioClick(toista);
  EXPECT_TRUE(Pyynnot("COPY").empty());
}

}  // namespace
