// The calendar register's holiday cards: one card for every public holiday
// of the range that has no card yet, then those cards listed.
#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <QWidget>
#include <algorithm>

#include "controls/kysyrivi.h"
#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/register/rekform.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryAsiakkaat.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// Easter Sundays from published church calendars, not computed.
const struct {
  int Vuosi, Kk, Pv;
} KalenteriPaasiaiset[] = {{2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5}, {2027, 3, 28},
                           {2028, 4, 16}, {2029, 4, 1},  {2030, 4, 21}};

struct TPyha {
  QDate Pvm;
  QString Nimi;
  bool operator==(const TPyha& o) const { return Pvm == o.Pvm && Nimi == o.Nimi; }
  bool operator<(const TPyha& o) const { return Pvm < o.Pvm || (Pvm == o.Pvm && Nimi < o.Nimi); }
};

void PrintTo(const TPyha& p, std::ostream* os) {
  *os << p.Pvm.toString(QStringLiteral("d.M.yyyy")).toStdString() << " " << p.Nimi.toStdString();
}

// The ten Finnish public holidays of a year.
std::vector<TPyha> KalenteriVuodenPyhat(int Vuosi) {
  QDate paasiainen;
  for (const auto& p : KalenteriPaasiaiset)
    if (p.Vuosi == Vuosi) paasiainen = QDate(p.Vuosi, p.Kk, p.Pv);
  QDate juhannusaatto;
  for (int pv = 19; pv <= 25; ++pv)
    if (QDate(Vuosi, 6, pv).dayOfWeek() == Qt::Friday) juhannusaatto = QDate(Vuosi, 6, pv);
  return {{QDate(Vuosi, 1, 1), QStringLiteral("Uudenvuoden päivä")},
          {QDate(Vuosi, 1, 6), QStringLiteral("Loppiainen")},
          {paasiainen.addDays(-2), QStringLiteral("Pitkäperjantai")},
          {paasiainen.addDays(1), QStringLiteral("2. pääsiäispäivä")},
          {paasiainen.addDays(39), QStringLiteral("Helatorstai")},
          {juhannusaatto, QStringLiteral("Juhannusaatto")},
          {QDate(Vuosi, 5, 1), QStringLiteral("Vappu")},
          {QDate(Vuosi, 12, 6), QStringLiteral("Itsenäisyyspäivä")},
          {QDate(Vuosi, 12, 25), QStringLiteral("Joulupäivä")},
          {QDate(Vuosi, 12, 26), QStringLiteral("Tapaninpäivä")}};
}

QDate KalenteriPvm(const QByteArray& v) {
  if (v.size() != 3) return {};
  const auto b = [&v](int i) { return static_cast<unsigned>(static_cast<uint8_t>(v[i])); };
  return QDate(static_cast<int>((b(0) << 7) | (b(1) >> 1)), static_cast<int>(((b(1) & 1u) << 3) | (b(2) >> 5)),
               static_cast<int>(b(2) & 31u));
}

class KalenteriRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryAsiakkaat(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    InstallFakeKalenteriHaku(FServer);
    Kirjaudu(3);
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("Kalenteri")));
    Kello(EncodeDate(2026, 12, 17) + 0.5);
  }
  void TearDown() override {
    ResetNowFunction();
    TRekRuutuFixture::TearDown();
  }
  void Kello(TDateTime Nyt) {
    SetNowFunction([Nyt] { return Nyt; });
  }
  TKalenteriRekRuutu* Ikkuna() {
    auto* r = Avaa<TKalenteriRekRuutu>(QStringLiteral("Kalenteri"));
    r->Form()->HaeRivi(QString(), 0);
    return r;
  }
  // The date question answered by typing Teksti; Nahty gets the line as
  // the question offered it.
  void Vastaa(const QString& Otsikko, const QString& Teksti, QString* Nahty = nullptr) {
    Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      if (Nahty) *Nahty = q.Rivi->Text();
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  }
  void Tee(TKalenteriRekRuutu* r, const QString& Alku, const QString& Loppu) {
    Vastaa(QStringLiteral("Anna aloituspvm"), Alku);
    Vastaa(QStringLiteral("Anna päättymispvm"), Loppu);
    FServer.ClearRequests();
    r->FArkipyhatMnu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // The cards above number Yli: their dates and Finnish names, sorted.
  std::vector<TPyha> Uudet(int32_t Yli) {
    std::vector<TPyha> r;
    for (const auto& [n, k] : Store().Cards(QStringLiteral("Kalenteri"))) {
      if (n <= Yli) continue;
      auto kentta = [&k](int32_t f) { return k.count(f) ? k.at(f) : QByteArray(); };
      EXPECT_EQ(kentta(3), QByteArray(1, '\x01')) << n;
      EXPECT_EQ(kentta(5), kentta(6)) << "Finnish user interface: " << n;
      EXPECT_FALSE(kentta(7).isEmpty()) << n;
      EXPECT_FALSE(kentta(8).isEmpty()) << n;
      // The names are in the ANSI code page where they fit.
      r.push_back({KalenteriPvm(kentta(2)), QString::fromLatin1(kentta(6))});
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  int32_t Suurin() {
    int32_t s = 0;
    for (const auto& c : Store().Cards(QStringLiteral("Kalenteri"))) s = std::max(s, c.first);
    return s;
  }
};

TEST_F(KalenteriRekRuutuTest, HolidaysOfSevenYearsMatchThePublishedEasterDates) {
  TKalenteriRekRuutu* r = Ikkuna();
  ASSERT_TRUE(r->FArkipyhatMnu);
  EXPECT_EQ(r->FArkipyhatMnu->Parent(), r->Form()->Lisatoiminnot);
  EXPECT_TRUE(r->FArkipyhatMnu->Enabled());
  const int32_t ennen = Suurin();
  Tee(r, QStringLiteral("1.1.2024"), QStringLiteral("31.12.2030"));
  std::vector<TPyha> odotettu;
  for (int v = 2024; v <= 2030; ++v)
    for (const TPyha& p : KalenteriVuodenPyhat(v)) odotettu.push_back(p);
  std::sort(odotettu.begin(), odotettu.end());
  EXPECT_EQ(Uudet(ennen), odotettu);
  // The name list shows exactly the cards made.
  TNumListBox* lista = r->Form()->NimiListaBox;
  EXPECT_EQ(lista->Count(), static_cast<int>(odotettu.size()));
  for (int i = 0; i < lista->Count(); ++i) EXPECT_GT(lista->GetNum(i), ennen);
  EXPECT_EQ(r->Form()->HakuNimi->Caption(), QStringLiteral("Uudet rekisterikortit"));

  // The same range again: every day has its card.
  Tee(r, QStringLiteral("1.1.2024"), QStringLiteral("31.12.2030"));
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  EXPECT_EQ(Suurin(), ennen + static_cast<int32_t>(odotettu.size()));
}

// A day with a card of any kind gets none; an empty start is today, an
// empty end is today too; neither date given does nothing at all.
TEST_F(KalenteriRekRuutuTest, DaysWithCardsAndEmptyDates) {
  const struct {
    const char* Nimi;
    TDateTime Nyt;
    QString Alku, Loppu;
    bool OmaPaiva;  // the school's own card on 6 December 2026
    std::vector<QDate> Odotetut;
  } tapaukset[] = {
      {"own day on 6.12.", EncodeDate(2026, 12, 17) + 0.5, "1.12.2026", "31.12.2026", true,
       {QDate(2026, 12, 25), QDate(2026, 12, 26)}},
      {"no own day", EncodeDate(2026, 12, 17) + 0.5, "1.12.2026", "31.12.2026", false,
       {QDate(2026, 12, 6), QDate(2026, 12, 25), QDate(2026, 12, 26)}},
      {"empty start is today", EncodeDate(2026, 12, 17) + 0.5, "", "31.12.2026", false,
       {QDate(2026, 12, 25), QDate(2026, 12, 26)}},
      {"empty start on a holiday", EncodeDate(2026, 12, 6) + 0.75, "", "31.12.2026", false,
       {QDate(2026, 12, 6), QDate(2026, 12, 25), QDate(2026, 12, 26)}},
      {"empty end is today", EncodeDate(2027, 1, 6) + 0.5, "20.12.2026", "", false,
       {QDate(2026, 12, 25), QDate(2026, 12, 26), QDate(2027, 1, 1), QDate(2027, 1, 6)}},
      {"end before start", EncodeDate(2026, 12, 17) + 0.5, "31.12.2026", "1.12.2026", false, {}},
      {"both empty", EncodeDate(2026, 12, 17) + 0.5, "", "", false, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    for (const auto& [n, k] : Store().Cards(QStringLiteral("Kalenteri")))
      if (n > 2) Store().Remove(QStringLiteral("Kalenteri"), n);
    if (t.OmaPaiva)
      Store().Put(QStringLiteral("Kalenteri"), 9,
                  {{2, fakeserver::FakePvm(2026, 12, 6)}, {3, QByteArray(1, '\x02')}, {5, "Koulun juhla"}});
    Kello(t.Nyt);
    TKalenteriRekRuutu* r = Ikkuna();
    const int32_t ennen = Suurin();
    Tee(r, t.Alku, t.Loppu);
    std::vector<QDate> tehdyt;
    for (const TPyha& p : Uudet(ennen)) tehdyt.push_back(p.Pvm);
    EXPECT_EQ(tehdyt, t.Odotetut);
    if (t.Odotetut.empty()) {
      EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
    }
    Sulje();
  }
}

// The questions offer today and the end of the year; cancelling either
// makes nothing. Without the right to make cards the item is disabled.
TEST_F(KalenteriRekRuutuTest, QuestionsAndTheRightToMakeCards) {
  TKalenteriRekRuutu* r = Ikkuna();
  QString alku, loppu;
  Vastaa(QStringLiteral("Anna aloituspvm"), QStringLiteral("1.12.2026"), &alku);
  Script.ExpectModal(QStringLiteral("Anna päättymispvm"), [&](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    loppu = q.Rivi->Text();
    SendKey(q.Rivi, VK_ESCAPE);
    return q.ModalResult();
  });
  FServer.ClearRequests();
  r->FArkipyhatMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(alku, QStringLiteral("17.12.2026"));
  EXPECT_EQ(loppu, QStringLiteral("31.12.2026"));
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  Sulje();

  KayttajaOikeuksin("kalenteri", QByteArray("\x02\x0f", 2));
  r = Ikkuna();
  EXPECT_FALSE(r->FArkipyhatMnu->Enabled());
}

// The window after the holidays of December were made, at its design size
// with the first new card open: the list holds the new cards' rows, the
// card shows the holiday's date and names left of the list.
TEST_F(KalenteriRekRuutuTest, TheNewCardsAsTheUserSeesThem) {
  TKalenteriRekRuutu* r = Ikkuna();
  TCustomRekRuutu* w = r->Form();
  w->SetBounds(0, 0, 1024, 768);
  w->Show();
  Tee(r, QStringLiteral("1.12.2026"), QStringLiteral("31.12.2026"));
  TNumListBox* l = w->NimiListaBox;
  ASSERT_EQ(l->Count(), 3);
  l->SetItemIndex(0);
  l->SetSelected(0, true);
  l->OnClick(l);
  Application->ProcessMessages();
  ASSERT_GT(r->Index(), 2);
  TCaptionControl* nimi = w->HenkEdit()->FindControl(6);
  ASSERT_TRUE(nimi);
  EXPECT_EQ(QString::fromLatin1(w->HenkEdit()->GetFieldData(6)), QStringLiteral("Itsenäisyyspäivä"));

  const QImage kuva = w->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("kalenteri-arkipyhat.png")));
  auto alue = [w](TControl* c) { return QRect(c->Widget()->mapTo(w->Widget(), QPoint(0, 0)), c->Widget()->size()); };
  const QRect lista = alue(l);
  const QRect kentta = alue(nimi);
  EXPECT_LT(kentta.right(), lista.left()) << "the card stays left of the list";
  // Three rows of text at the list's top, none below them.
  const int rivi = l->ItemHeight();
  auto tummia = [&kuva](const QRect& a) {
    int n = 0;
    for (int x = a.left(); x <= a.right(); ++x)
      for (int y = a.top(); y <= a.bottom(); ++y) n += qGray(kuva.pixel(x, y)) < 110;
    return n;
  };
  for (int i = 1; i < 3; ++i)
    EXPECT_GT(tummia(QRect(lista.left() + 4, lista.top() + i * rivi + 2, 120, rivi - 4)), 10) << "row " << i;
  EXPECT_EQ(tummia(QRect(lista.left() + 4, lista.top() + 4 * rivi, 120, rivi * 3)), 0);
  // The first row is the selected one, in the highlight colour.
  EXPECT_NE(kuva.pixel(lista.right() - 20, lista.top() + rivi / 2), kuva.pixel(lista.right() - 20, lista.top() + rivi * 5));
}

}  // namespace
