/*
 * Tests the free functions that turn a school's objects into text and numbers (captions, registry
 * card numbers, period shares, durations, the info text of a bar), then the school's questions to
 * the registry. The first part works on a bare school that a test fills by hand. The registry part
 * runs a session against a fake server, whose handlers record the request and choose the reply.
 * Some settings and lists behind these functions are shared by the program, so the fixtures put
 * them back when a test ends.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

#include "platform/DateTime.h"
#include "record/kentat.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"

namespace {

// Numbers created objects from 1000. The destructor also resets the first day of the week and the
// decimal display of minutes, because those are set by free functions and outlive the school; a
// test that changes them would otherwise alter the ones after it.
struct YksikotKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  YksikotKoulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
  }
  ~YksikotKoulu() {
    delete K;
    SetKouluWeekStartDay(1);
    SetKouluDisplayMinutesAsDesimal(false);
  }
  TResurssi* Opettaja(const QString& Nimi) {
    return K->CreateResurssi(vakrityyppi::Opettaja, 0, Nimi, Nimi, {}, {}, {}, {}, {});
  }
  TLuokka* Luokka(const QString& Nimi, const QString& Aste) {
    auto* l = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, Nimi, QString()));
    l->SetLkAste(Aste);
    return l;
  }
};

// The limit is soft by one: twelve names with limit 10 give ten and the count of the other two,
// while eleven are written out in full. Limit 0 cuts nothing, so eleven names have ten separators.
TEST(VakriBaseYksikot, ListCaptionsAndTheirLimit) {
  YksikotKoulu f;
  TSafeTList l;
  for (int i = 0; i < 12; ++i) l.Add(VakriItem(f.Opettaja(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')))));
  EXPECT_EQ(ListaCaption(&l, QStringLiteral(", "), 10),
            QStringLiteral("T00, T01, T02, T03, T04, T05, T06, T07, T08, T09... ja 2 muuta"));
  l.Delete(11);
  EXPECT_EQ(ListaCaption(&l, QStringLiteral(","), 10), QStringLiteral("T00,T01,T02,T03,T04,T05,T06,T07,T08,T09,T10"));
  EXPECT_EQ(ListaCaption(&l, QStringLiteral(","), 0).count(QLatin1Char(',')), 10);

  QString s;
  LisaaErottimella(s, QStringLiteral("a"), QStringLiteral("/"));
  LisaaErottimella(s, QStringLiteral("b"), QStringLiteral("/"));
  EXPECT_EQ(s, QStringLiteral("a/b"));
  QString t;
  // The index decides here, not the text: item 1 gets its separator although the string is still
  // empty. LisaaErottimella goes by the string instead and puts nothing before the first text.
  LisaaErottimellaIdx(t, QString(), 0, QStringLiteral("/"));
  LisaaErottimellaIdx(t, QStringLiteral("x"), 1, QStringLiteral("/"));
  EXPECT_EQ(t, QStringLiteral("/x"));
}

// Three teachers who are the whole staff are still listed by name; at four of four the word KAIKKI
// takes over. Adding O4 to the school makes the list four of five, and names return. The object to
// skip is taken out of the passed list itself, which is down to three afterwards, so a caller who
// needs the full list must pass a copy. The unknown type 99 gives an empty string.
TEST(VakriBaseYksikot, ResourceListsAllOrNamed) {
  YksikotKoulu f;
  TSafeTList l;
  for (int i = 0; i < 3; ++i) l.Add(VakriItem(f.Opettaja(QStringLiteral("O%1").arg(i))));
  EXPECT_EQ(ResurssiListaCaption(&l, vakrityyppi::Opettaja, QStringLiteral(", "), true, nullptr, thVakriUser),
            QStringLiteral("O0, O1, O2"));
  l.Add(VakriItem(f.Opettaja(QStringLiteral("O3"))));
  EXPECT_EQ(ResurssiListaCaption(&l, vakrityyppi::Opettaja, QStringLiteral(", "), true, nullptr, thVakriUser),
            QStringLiteral("KAIKKI"));
  TVakriBaseClass* ohita = VakriOlio(l.Items(0));
  f.Opettaja(QStringLiteral("O4"));
  EXPECT_EQ(ResurssiListaCaption(&l, vakrityyppi::Opettaja, QStringLiteral(", "), true, ohita, thVakriUser),
            QStringLiteral("O1, O2, O3"));
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(ResurssiListaCaption(&l, 99, QStringLiteral(", "), true, nullptr, thVakriUser), QString());
}

// B is met first and twice, yet A comes before it and B appears once: the bars' resources are
// merged without repeats and ordered by caption, not by creation.
TEST(VakriBaseYksikot, AGroupsResourcesComeByCaptionOverAllItsBars) {
  YksikotKoulu f;
  TResurssi* b = f.Opettaja(QStringLiteral("B"));
  TResurssi* a = f.Opettaja(QStringLiteral("A"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  g->CreatePalkki()->AddResurssi(b);
  TPalkki* toinen = g->CreatePalkki();
  toinen->AddResurssi(a);
  toinen->AddResurssi(b);
  EXPECT_EQ(RyhmanResurssitCaption(g, vakrityyppi::Opettaja, QStringLiteral("/"), true, nullptr, thVakriUser),
            QStringLiteral("A/B"));
}

TEST(VakriBaseYksikot, CompactClassLists) {
  YksikotKoulu f;
  struct Tapaus {
    QList<QPair<QString, QString>> Luokat;
    const char* Odotus;
  };
  // The grade is written once when neighbours share it and their names start with it, so 7A, 7B
  // and 7C become 7A/B/C. A leading zero is ignored and dropped, so 07A counts as 7A. Without a
  // grade, or when a name such as A7 does not begin with it, the names are written in full.
  const Tapaus tapaukset[] = {
      {{{"7A", "7"}, {"7B", "7"}, {"7C", "7"}}, "7A/B/C"},
      {{{"7A", "7"}, {"8B", "8"}}, "7A/8B"},
      {{{"07A", "7"}, {"07B", "7"}}, "7A/B"},
      {{{"7A", ""}, {"7B", ""}}, "7A/7B"},
      {{{"A7", "7"}, {"7B", "7"}}, "A7/7B"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Odotus);
    TSafeTList l;
    for (const auto& [nimi, aste] : t.Luokat) l.Add(VakriItem(f.Luokka(nimi, aste)));
    EXPECT_EQ(LuokatCaption(&l, QStringLiteral("/"), 20), QString::fromUtf8(t.Odotus));
  }
}

// The five periods last ten days each and follow one another without a gap. Neighbours collapse
// into a range, two being enough (P3 - P4), a missing one breaks it, and a null in the list is
// passed over.
TEST(VakriBaseYksikot, PeriodListsDatesAndTails) {
  YksikotKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  std::vector<TJakso*> p;
  for (int i = 0; i < 5; ++i)
    p.push_back(f.K->CreateJakso(jj, QStringLiteral("P%1").arg(i + 1), 45000 + i * 10, 45009 + i * 10));
  auto lista = [](std::initializer_list<TJakso*> j) {
    auto l = std::make_unique<TSafeTList>();
    for (TJakso* x : j) l->Add(VakriItem(x));
    return l;
  };
  EXPECT_EQ(JaksoListaCaption(lista({p[0], p[1], p[2], p[4]}).get()), QStringLiteral("P1 - P3, P5"));
  EXPECT_EQ(JaksoListaCaption(lista({p[0], p[2]}).get()), QStringLiteral("P1, P3"));
  EXPECT_EQ(JaksoListaCaption(lista({p[3]}).get()), QStringLiteral("P4"));
  EXPECT_EQ(JaksoListaCaption(lista({p[0], p[2], p[3], nullptr}).get()), QStringLiteral("P1, P3 - P4"));

  // P1 and P2 give twenty dates, and a 0 in front of them makes 21. P2 is listed first, yet the
  // last entry is its final date, 45010 + 9, and not that of P1.
  const TPvmArray paivat = JaksojenPaivat(lista({p[1], p[0], nullptr}).get(), true);
  ASSERT_EQ(paivat.size(), 21u);
  EXPECT_EQ(paivat.front(), 0);
  EXPECT_EQ(paivat.back(), 45019);

  struct Vali {
    TDateTime Alku, Loppu;
    const char* Odotus;
  };
  // Within one year the start is written without its year; across a change of year it gets one as
  // well. A start equal to the end leaves a single date.
  for (const Vali& v : {Vali{EncodeDate(2025, 12, 30), EncodeDate(2026, 1, 2), "30.12.2025-2.1.2026"},
                        Vali{EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 5), "1.3.-5.3.2026"},
                        Vali{EncodeDate(2026, 3, 5), EncodeDate(2026, 3, 5), "5.3.2026"}})
    EXPECT_EQ(AikavaliCaption(QStringLiteral("d.m.-d.m.yyyy"), v.Alku, v.Loppu, QStringLiteral("-")),
              QString::fromUtf8(v.Odotus));

  // Digits, hyphens and spaces are taken off the end until something else is met. So "123" leaves
  // nothing, while the hyphen in "Ab-c" is shielded by the letter after it.
  for (auto [sisaan, ulos] : {std::pair{"Matikka 12-3", "Matikka"}, std::pair{"MAA2", "MAA"}, std::pair{"123", ""},
                              std::pair{"Ab-c", "Ab-c"}})
    EXPECT_EQ(PoistaLoppunumerot(QString::fromUtf8(sisaan)), QString::fromUtf8(ulos));
}

TEST(VakriBaseYksikot, WeekdaysAndDurations) {
  YksikotKoulu f;
  // With Monday first, day 1 is index 0. Day 0 shares that index, so it cannot be turned back, and
  // -1 passes through as it is.
  for (auto [vp, idx] : {std::pair{1, 0}, std::pair{7, 6}, std::pair{0, 0}, std::pair{-1, -1}}) {
    EXPECT_EQ(ViikonpaivaToIndex(vp), idx);
    if (vp > 0) {
      EXPECT_EQ(IndexToViikonpaiva(idx), vp);
    }
  }
  SetKouluWeekStartDay(7);
  for (auto [vp, idx] : {std::pair{7, 0}, std::pair{1, 1}, std::pair{6, 6}}) {
    EXPECT_EQ(ViikonpaivaToIndex(vp), idx);
    EXPECT_EQ(IndexToViikonpaiva(idx), vp);
  }

  EXPECT_EQ(MinuutitToStr(90, false), QStringLiteral("01:30"));
  EXPECT_EQ(MinuutitToStr(0, false), QString());
  EXPECT_EQ(MinuutitToStr(89.5, false), QStringLiteral("01:30"));  // halves to even
  EXPECT_EQ(MinuutitToStr(90.5, false), QStringLiteral("01:30"));
  EXPECT_EQ(StrToMinuutit(QStringLiteral("1:30")), 90);
  EXPECT_EQ(StrToMinuutit(QString()), 0);
  SetKouluDisplayMinutesAsDesimal(true);
  // 90 / 60 = 1.50 hours. Reading accepts both a point and a comma, 1,25 * 60 = 75, and text that
  // is no number gives 0.
  EXPECT_EQ(MinuutitToStr(90, false), QStringLiteral("01,50"));
  EXPECT_EQ(StrToMinuutit(QStringLiteral("1.5")), 90);
  EXPECT_EQ(StrToMinuutit(QStringLiteral("1,25")), 75);
  EXPECT_EQ(StrToMinuutit(QStringLiteral("x")), 0);
}

// Periods P and Q of system S (four Mondays each); R and W of system T.
struct OsuusKoulu : YksikotKoulu {
  // The initializers run in declaration order after the base has made K, so the systems must stay
  // above their periods and G above B. P and Q are four weeks each, R is the first two weeks of P,
  // and W, from Ma - 30 to Ma + 60, encloses both P and Q.
  TJaksoJarj* S = K->CreateJaksoJarj(QStringLiteral("S"));
  TJaksoJarj* T = K->CreateJaksoJarj(QStringLiteral("T"));
  const int32_t Ma = static_cast<int32_t>(EncodeDate(2026, 3, 2));  // a Monday
  TJakso* P = K->CreateJakso(S, QStringLiteral("P"), Ma, Ma + 27);
  TJakso* Q = K->CreateJakso(S, QStringLiteral("Q"), Ma + 28, Ma + 55);
  TJakso* R = K->CreateJakso(T, QStringLiteral("R"), Ma, Ma + 13);
  TJakso* W = K->CreateJakso(T, QStringLiteral("W"), Ma - 30, Ma + 60);
  TRyhma* G = K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  TPalkki* B = K->CreatePalkki(G);
  OsuusKoulu() {
    // The computed lengths are set by hand, and the expected shares are counted with them: W's 12
    // differs from the 13 weeks its dates span.
    P->SetLaskennallinenPituus(MakeMurto(4, 1, true));
    Q->SetLaskennallinenPituus(MakeMurto(4, 1, true));
    R->SetLaskennallinenPituus(MakeMurto(2, 1, true));
    W->SetLaskennallinenPituus(MakeMurto(12, 1, true));
    K->SetDefaultJaksoJarj(S);
  }
  // No dates means an unplaced bar, with weekday 0; otherwise the dates are taken to be Mondays.
  void Sijoita(TJakso* J, TPvmArray Paivat) {
    B->SetJakso(J);
    B->SetPaiva(Paivat.empty() ? 0 : 1);
    B->Paivat = std::move(Paivat);
  }
};

TMurtoLuku YM(int64_t n, int64_t d) { return MakeMurto(n, d, true); }

TEST(VakriBaseYksikot, PeriodShares) {
  OsuusKoulu f;
  const int32_t ma = f.Ma;
  struct Tapaus {
    const char* Nimi;
    TJakso* Oma;
    TPvmArray Paivat;
    bool Tarkka;
    TJakso* J;
    TMurtoLuku M0, M1, M2;
  };
  // The expected numbers read as follows: mode 0 is measured against J, mode 1 against the bar,
  // and mode 2 is in weeks. Of the four Mondays of P, two lie in R, which is 2/2 of R, 2/4 of the
  // bar and 2 weeks. Unplaced, the computed lengths take over: P against W gives 4/12 = 1/3, 4/4
  // and 4. In the last row both Mondays lie in R, so mode 1 is 1, and without exact dates mode 2
  // is P's full 4 weeks.
  const Tapaus tapaukset[] = {
      {"other period of the same system", f.P, {ma, ma + 7}, true, f.Q, 0, 0, 0},
      {"all Mondays of its period", f.P, {ma, ma + 7, ma + 14, ma + 21}, true, f.P, YM(1, 1), YM(1, 1), YM(4, 1)},
      {"half of the Mondays", f.P, {ma, ma + 7}, true, f.P, YM(1, 2), YM(1, 1), YM(2, 1)},
      {"placed, in another system", f.P, {ma, ma + 7, ma + 14, ma + 21}, true, f.R, YM(1, 1), YM(1, 2), YM(2, 1)},
      {"unplaced, partly inside", f.P, {}, false, f.R, YM(1, 1), YM(1, 2), YM(2, 1)},
      {"unplaced, wholly inside", f.P, {}, false, f.W, YM(1, 3), YM(1, 1), YM(4, 1)},
      {"placed without exact dates", f.P, {ma, ma + 7}, false, f.R, YM(1, 1), YM(1, 1), YM(4, 1)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    f.K->SetLaskeExactTyomaaraPaivat(t.Tarkka);
    f.Sijoita(t.Oma, t.Paivat);
    EXPECT_EQ(JaksoOsuus(f.B, t.J, 0), t.M0);
    EXPECT_EQ(JaksoOsuus(f.B, t.J, 1), t.M1);
    EXPECT_EQ(JaksoOsuus(f.B, t.J, 2), t.M2);
  }
  EXPECT_EQ(JaksoOsuus(f.B, nullptr, 0), 0);
  f.B->SetJakso(nullptr);
  EXPECT_EQ(JaksoOsuus(f.B, f.P, 0), 0);
}

// Both schools have a W over the same dates, one computed as 12 weeks and the other as 10. The
// result 4/12 = 1/3 shows that the W of the bar's school is used; the foreign length would give
// 4/10 = 2/5.
TEST(VakriBaseYksikot, AnotherSchoolsPeriodCountsAsOursOfTheSameDates) {
  OsuusKoulu f;
  OsuusKoulu toinen;
  toinen.W->SetLaskennallinenPituus(MakeMurto(10, 1, true));
  f.K->SetDefaultJaksoJarj(f.T);
  f.K->SetLaskeExactTyomaaraPaivat(false);
  f.Sijoita(f.P, {});
  // Weeks of the bar's period over the weeks of our W (12), not the other's (10).
  EXPECT_EQ(JaksoOsuus(f.B, toinen.W, 0), YM(1, 3));
  EXPECT_EQ(JaksoOsuus(f.B, toinen.W, 0), JaksoOsuus(f.B, f.W, 0));
}

TEST(VakriBaseYksikot, DurationConversionsAreExactAndInverse) {
  OsuusKoulu f;
  const int32_t ma = f.Ma;
  const TMurtoLuku vvt = YM(3, 2);
  struct Tapaus {
    const char* Nimi;
    TJakso* Oma;
    TPvmArray Paivat;
    TJakso* J;
    TKestoMoodi Moodi;
    TMurtoLuku Kesto;
  };
  // All rows start from 3/2. Over P's 4 weeks that is 3/2 * 4 = 6 hours, and the coefficient 3/4
  // turns these into 6 / (3/4) = 8 lessons. R is half as long as P and Q, and its row gives half
  // of 3/2. Without a mode and inside the default system the value is unchanged. Converting back
  // has to give exactly 3/2, which fractions allow and rounded decimals might not.
  const Tapaus tapaukset[] = {
      {"hours of the period", f.P, {}, f.P, {Tuntimaarat}, YM(6, 1)},
      {"period of another system", f.R, {ma, ma + 7}, f.R, {}, YM(3, 4)},
      {"own system", f.P, {}, f.P, {}, YM(3, 2)},
      {"lessons by the scheduling coefficient", f.P, {}, f.P, {Tuntimaarat, Opetustuokiot}, YM(8, 1)},
  };
  f.K->SetJaksotusKerroinRaw(YM(3, 4));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    f.Sijoita(t.Oma, t.Paivat);
    const TMurtoLuku kesto = ConvertVvtToKesto(vvt, f.B, t.J, nullptr, t.Moodi);
    EXPECT_EQ(kesto, t.Kesto);
    EXPECT_EQ(ConvertKestoToVvt(kesto, f.B, t.J, nullptr, t.Moodi), vvt);
  }
  // Without a period a bar that is not contact teaching takes the system's
  // computed length.
  f.Sijoita(nullptr, {});
  const TMurtoLuku kesto = ConvertVvtToKesto(vvt, f.B, nullptr, nullptr, {Tuntimaarat});
  EXPECT_EQ(kesto, MurtoMul(vvt, f.S->LaskennallinenPituus()));
  EXPECT_EQ(ConvertKestoToVvt(kesto, f.B, nullptr, nullptr, {Tuntimaarat}), vvt);
  YksikotKoulu tyhja;
  // Without a bar or a period there is nothing to scale by, and the value comes back as it was.
  EXPECT_EQ(ConvertVvtToKesto(vvt, nullptr, nullptr, nullptr, {Tuntimaarat}), vvt);
}

TEST(VakriBaseYksikot, RegistryNumbersTimesAndBarProperties) {
  YksikotKoulu f;
  TKurssi* ku = f.K->CreateKurssi(0, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  ku->SetKurssiNumerotStr(QStringLiteral("11,12"), false);
  TLuokka* l = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"));
  for (int nro : {5, 0, 7}) {
    TResurssi* s = f.K->CreateResurssi(vakrityyppi::Oppilas, nro, QStringLiteral("S%1").arg(nro), QStringLiteral("S"), {}, {}, {}, {}, {});
    l->AddOppResurssi(s);
  }
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  g->SetArvKirjaKortti(99);
  TRyhma* g2 = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("X"), QString());
  TPalkki* p1 = f.K->CreatePalkki(g);
  TPalkki* p2 = f.K->CreatePalkki(g2);
  TPalkki* p3 = f.K->CreatePalkki(g);
  // The chain is g, g2, g. Asking its middle bar gives the numbers of the whole chain: those of
  // g's course twice, repeats kept, and nothing for g2, which has no course.
  p1->KetjuNext = p2;
  p2->KetjuPrev = p1;
  p2->KetjuNext = p3;
  p3->KetjuPrev = p2;
  EXPECT_EQ(SelkarKorttiNroStr(ku, false), QStringLiteral("11,12"));
  EXPECT_EQ(SelkarKorttiNroStr(l, false), QStringLiteral("5,7"));
  // The flag chooses the source for a group: false gives the course's numbers, true the group's
  // own card 99.
  EXPECT_EQ(SelkarKorttiNroStr(g, false), QStringLiteral("11,12"));
  EXPECT_EQ(SelkarKorttiNroStr(g, true), QStringLiteral("99"));
  EXPECT_EQ(SelkarKorttiNroStr(p2, false), QStringLiteral("11,12,11,12"));
  TSafeTList lista;
  lista.Add(VakriItem(g));
  lista.Add(VakriItem(g2));
  lista.Add(VakriItem(l));
  EXPECT_EQ(SelkarKorttiNroStr(&lista, true), QStringLiteral("99,5,7"));

  // p3 itself is never given a time. Its caption stays empty until the head p1 is placed, and then
  // shows p1's time: 8:15 is 495, and 495 + 75 = 570 is 09:30.
  EXPECT_EQ(SijoitusAikaCaption(p3, 1), QString());
  p1->SetPaiva(1);
  p1->SetAlkaa(8 * 60 + 15);
  p1->SetMinuutteja(75);
  p1->Paivat = {static_cast<int32_t>(EncodeDate(2026, 3, 2))};
  EXPECT_EQ(SijoitusAikaCaption(p3, 0), QStringLiteral("08:15 - 09:30"));
  EXPECT_EQ(SijoitusAikaCaption(p3, 1), QStringLiteral("Ma 08:15 - 09:30"));
  EXPECT_EQ(SijoitusAikaCaption(p3, 3), QStringLiteral("02.03.2026 Maanantai 08:15 - 09:30"));
  p1->KetjuNext = nullptr;
  p2->KetjuPrev = p2->KetjuNext = nullptr;
  p3->KetjuPrev = nullptr;

  TPalkkiProperties pr;
  pr.Opettaja = 0x01020304;
  pr.KurssiTyyppi = 5;
  pr.SijoitusTyyppi = 6;
  pr.Tunnus = QStringLiteral("Ä");
  pr.TAMoodi = 70000;
  // The numbers go out with the lowest byte first, and Tunnus as a two-byte length followed by one
  // byte for its character, c4 for Ä. 70000 does not fit the two bytes of TAMoodi and is written
  // as 0; cutting off the high bits would have left 7011. -2 fits and becomes feff.
  EXPECT_EQ(PalkkiPropertiesBuf(pr).toHex(), QByteArray("04030201" "05000000" "06000000" "0100c4" "0000" "0000"));
  pr.TAMoodi = -2;
  EXPECT_EQ(PalkkiPropertiesBuf(pr).right(2).toHex(), QByteArray("feff"));

  const TPikaHakuOsumat m = TAMoodiVaihtoehdot();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[2].Numero, 4);
  EXPECT_EQ(m[0].Nimi, QStringLiteral("Sidottu"));
  EXPECT_EQ(m[2].Nimi, QStringLiteral("Sääntelemätön"));
}

}  // namespace

namespace {

// What the school asks of the registry, through the fake registry server.
// A course of grade 7 with one group B and its bar; students of class 7A.
struct InfoKoulu : YksikotKoulu {
  TKurssi* Ku = nullptr;
  TRyhma* G = nullptr;
  TLuokka* L7 = nullptr;
  TPalkki* P = nullptr;
  int Oppilaita = 0;
  InfoKoulu() {
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Ku = K->CreateKurssi(1, QStringLiteral("MAA1"), QStringLiteral("Matikka"), QStringLiteral("MAA1"));
    Ku->SetLkAste(QStringLiteral("7"));
    Ku->SetOpsi(QStringLiteral("OPS2016"));
    Ku->SetYksikko(QStringLiteral("Lukio"));
    G = K->CreateRyhma(vakrityyppi::Ryhma, Ku, QStringLiteral("B"), QString());
    L7 = Luokka(QStringLiteral("7A"), QStringLiteral("7"));
    P = G->CreatePalkki();
    K->HandleChanges();
  }
  // The counter gives students different names, S1, S2 and on. The class passed in matters too,
  // since the info text warns about students from a wrong grade.
  TResurssi* Oppilas(TLuokka* Lk) {
    const QString n = QStringLiteral("S%1").arg(++Oppilaita);
    TResurssi* o = K->CreateResurssi(vakrityyppi::Oppilas, 0, n, n, QStringLiteral("N"), QString(), {}, {}, {});
    Lk->AddOppResurssi(o);
    return o;
  }
};

TEST(VakriBaseYksikot, BarInfoTextInHintMarkup) {
  EXPECT_EQ(PalkkiInfoTeksti(nullptr, true, false), QString());
  InfoKoulu f;
  f.G->AddOppResurssi(f.Oppilas(f.L7));
  f.G->AddOppResurssi(f.Oppilas(f.L7));
  f.G->SetMaxOppLkm(2);
  f.P->AddResurssi(f.Opettaja(QStringLiteral("OPE1")));
  f.P->AddResurssi(f.K->CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("H1"), QStringLiteral("H1"), {}, {}, {},
                                       {}, {}));
  // The blanks around the text are trimmed, and it is wrapped as raw text, so tags typed into it
  // are passed on unchanged.
  f.P->SetLisatietoja(QStringLiteral("  tuo <b>kirja</b> "));
  f.P->SetMuistiinpanot(QStringLiteral("muista"));
  f.K->SetRyhmaNimiFormat(0);
  f.K->HandleChanges();
  const QString otsikko = f.P->SingleCaption();
  EXPECT_EQ(PalkkiInfoTeksti(f.P, true, false),
            QStringLiteral("<h>") + otsikko +
                QStringLiteral("  <color=clGray>Matikka</color></h>\r\n"
                               "Luokka-aste: 7\r\n"
                               "Luokat: 7A\r\n"
                               "Opiskelijoita: 2\r\n"
                               "Maksimikoko: 2\r\n"
                               "Opettaja: OPE1\r\n"
                               "Opetustila: H1\r\n"
                               "<color=clGray><li=\"\"><i><raw-text>tuo <b>kirja</b></raw-text></i></li></color>\r\n"
                               "<color=clBlue><li=\"\"><i><raw-text>muista</raw-text></i></li></color>\r\n"
                               "\r\n"
                               "<li><i><color=clMaroon>Ryhmä on täynnä</color></i></li>\r\n"
                               "\r\n"
                               "<li><i><color=clGrayText>Yksikkö: Lukio</color></i></li>\r\n"
                               "<li><i><color=clGrayText>Opsi: OPS2016</color></i></li>"));
  // A naming format that already shows the course leaves its name out.
  f.K->SetRyhmaNimiFormat(2);
  EXPECT_TRUE(PalkkiInfoTeksti(f.P, true, false).startsWith(QStringLiteral("<h>") + f.P->SingleCaption() +
                                                           QStringLiteral("</h>\r\n")));
}

TEST(VakriBaseYksikot, BarInfoTextWarnings) {
  struct Case {
    const char* Nimi;
    int Oppilaita;
    int Spekuloituja;
    int Max;
    bool VaaraAste;
    bool Lukittu;
    const char* Maksimi;    // the maximum line, "" for none
    const char* Varoitus;  // the size warning, "" for none
  };
  // Colour and warning count differently. Two students and one speculated make 3 against 2, which
  // colours the maximum line, while the warning counts the two real ones and says full, not over.
  // Three real ones give both the colour and the over text. A maximum of 0 means none is set, so
  // the line is missing, and a group without students gets its own warning.
  const Case cases[] = {
      {"room left", 2, 0, 3, false, false, "Maksimikoko: 3", ""},
      {"full with speculation", 2, 1, 2, false, false, "<color=clRyhLiikaaTeksti>Maksimikoko: 2</color>",
       "Ryhmä on täynnä"},
      {"over", 3, 0, 2, false, false, "<color=clRyhLiikaaTeksti>Maksimikoko: 2</color>",
       "Ryhmän maksimikoko on 2 ja opiskelijamäärä nyt 3"},
      {"empty", 0, 0, 0, false, false, "", "Ryhmässä ei ole yhtään opiskelijaa"},
      {"wrong grade, locked", 1, 0, 0, true, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    InfoKoulu f;
    TLuokka* l8 = f.Luokka(QStringLiteral("8A"), QStringLiteral("8"));
    for (int i = 0; i < c.Oppilaita; ++i) f.G->AddOppResurssi(f.Oppilas(c.VaaraAste ? l8 : f.L7));
    for (int i = 0; i < c.Spekuloituja; ++i) f.G->SpekulointiResurssit()->Add(VakriItem(f.Oppilas(f.L7)));
    f.G->SetMaxOppLkm(c.Max);
    f.G->SetLukittu(c.Lukittu);
    f.K->HandleChanges();
    const QString t = PalkkiInfoTeksti(f.P, true, false);
    const QString maksimi = QString::fromUtf8(c.Maksimi);
    EXPECT_EQ(t.contains(QStringLiteral("Maksimikoko")), !maksimi.isEmpty()) << t.toStdString();
    if (!maksimi.isEmpty()) {
      EXPECT_TRUE(t.contains(QStringLiteral("\r\n") + maksimi + QStringLiteral("\r\n")));
    }
    const QString varoitus = QString::fromUtf8(c.Varoitus);
    if (!varoitus.isEmpty()) {
      EXPECT_TRUE(t.contains(QStringLiteral("<li><i><color=clMaroon>") + varoitus + QStringLiteral("</color></i></li>")))
          << t.toStdString();
    }
    EXPECT_EQ(t.contains(QStringLiteral("Ryhmä on täynnä")), varoitus == QStringLiteral("Ryhmä on täynnä"));
    EXPECT_EQ(t.contains(QStringLiteral("<color=clEriLuokkaAsteenValinta>Luokka-aste: 7</color>")), c.VaaraAste);
    EXPECT_EQ(t.contains(QStringLiteral("Ryhmässä on opiskelijoita väärältä luokka-asteelta")), c.VaaraAste);
    EXPECT_EQ(t.contains(QStringLiteral("<color=clMaroon>Ryhmä on lukittu</color>")), c.Lukittu);
    // The bar is in no tray here, so even the locked row must not mention one.
    EXPECT_FALSE(t.contains(QStringLiteral("tarjotinpalkkiin")));
  }
}

TEST(VakriBaseYksikot, BarInfoTextNamesRotatingPositionAndTrayLock) {
  InfoKoulu f;
  f.G->AddOppResurssi(f.Oppilas(f.L7));
  f.G->SetKiertoTuntiPositio(f.K->CreateKiertoTuntiPositio(QStringLiteral("P1")));
  TTarjotin* tr = f.K->CreateTarjotin(QStringLiteral("T"));
  f.P->AddTarjotin(tr, false);
  ASSERT_TRUE(f.P->IsTarjottimessa());
  // The bar is locked here and not the group, so the text about the tray has to appear alone. Both
  // sentences begin alike, which is why the last check looks for the bracket right after lukittu.
  f.P->SetLukittu(true);
  f.K->HandleChanges();
  const QString t = PalkkiInfoTeksti(f.P, false, false);
  EXPECT_TRUE(t.contains(QStringLiteral("\r\n\r\n<li><i><color=clMaroon>Kiertotuntipositiossa: P1</color></i></li>\r\n"
                                        "<li><i><color=clMaroon>Ryhmä on lukittu tarjotinpalkkiin</color></i></li>")))
      << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral(">Ryhmä on lukittu<")));
}

// Without a group the lines about grade, classes and student count are left out, as are the
// warnings, and the text ends without a line break.
TEST(VakriBaseYksikot, BarInfoTextOfAGrouplessBarHasNoGroupLines) {
  InfoKoulu f;
  TPalkki* p = f.K->CreatePalkki(nullptr);
  p->AddResurssi(f.Opettaja(QStringLiteral("OPE2")));
  f.K->HandleChanges();
  EXPECT_EQ(PalkkiInfoTeksti(p, false, false),
            QStringLiteral("<h>") + p->SingleCaption() + QStringLiteral("</h>\r\nOpettaja: OPE2"));
}

// A row of a chain list: it answers for the bar it was built from.
class YksikotKetjuRivi : public TObject, public TVakriPalkkiRivi {
 public:
  // Keeps a plain pointer and does not own it; the bar has to outlive the row.
  explicit YksikotKetjuRivi(TPalkki* P) : FP(P) {}
  TPalkki* RivinPalkki() const override { return FP; }
  TMurtoLuku TarjotinKesto(const TJakso*) const override { return MurtoZero(); }

 private:
  TPalkki* FP;
};

TEST(VakriBaseYksikot, BarsAndChainRowsInCaptionsAndRegistryNumbers) {
  YksikotKoulu f;
  TKurssi* ku = f.K->CreateKurssi(0, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  ku->SetKurssiNumerotStr(QStringLiteral("11"), false);
  TLuokka* l7 = f.Luokka(QStringLiteral("7A"), QStringLiteral("7"));
  TLuokka* l8 = f.Luokka(QStringLiteral("8B"), QStringLiteral("8"));
  auto oppilas = [&](int Nro, TLuokka* L) {
    TResurssi* s = f.K->CreateResurssi(vakrityyppi::Oppilas, Nro, QStringLiteral("S%1").arg(Nro), QStringLiteral("S"),
                                       QStringLiteral("%1").arg(Nro), {}, {}, {}, {});
    L->AddOppResurssi(s);
    s->SetMainRyhma(L);
    return s;
  };
  TResurssi* a = oppilas(1, l7);
  TResurssi* b = oppilas(2, l8);
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  g->AddOppResurssi(a);
  g->AddOppResurssi(b);
  g->SetArvKirjaKortti(99);
  TRyhma* g2 = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("X"), QString());
  // The same course's group without a grade book of its own, its students all in g's.
  TRyhma* osa = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.2"), QString());
  osa->AddOppResurssi(a);
  TPalkki* p1 = f.K->CreatePalkki(g);
  TPalkki* p2 = f.K->CreatePalkki(g2);
  TPalkki* p3 = f.K->CreatePalkki(g);
  p1->KetjuNext = p2;
  p2->KetjuPrev = p1;
  p2->KetjuNext = p3;
  p3->KetjuPrev = p2;
  p1->AddResurssi(f.Opettaja(QStringLiteral("OPA")));
  p2->AddResurssi(f.Opettaja(QStringLiteral("OPC")));
  p3->AddResurssi(f.Opettaja(QStringLiteral("OPB")));
  f.K->HandleChanges();

  // A bar in a list stands for itself, not for its chain.
  TSafeTList palkit;
  palkit.Add(VakriItem(p1));
  ASSERT_NE(p1->SingleCaption(), p1->Caption());
  EXPECT_EQ(ListaCaption(&palkit, QStringLiteral(", "), 0), p1->SingleCaption());
  EXPECT_EQ(ListaLyhCaption(&palkit, QStringLiteral(", "), 0), p1->SingleLyhCaption());

  // Teachers of the chain's bars of the bar's group; classes of its attendees.
  EXPECT_EQ(PalkinResurssitCaption(p1, vakrityyppi::Opettaja, QStringLiteral(", "), true, nullptr, thVakriUser),
            QStringLiteral("OPA, OPB"));
  EXPECT_EQ(PalkinLuokatCaption(p1, QStringLiteral("/"), true, nullptr, thVakriUser), QStringLiteral("7A/8B"));
  TSafeTList vain;
  vain.Add(VakriItem(a));
  // Naming attendees narrows the bar from the whole group to them: b drops out, and with b the
  // class 8B.
  p1->AddPalkinOppilaat(&vain);
  EXPECT_EQ(PalkinLuokatCaption(p1, QStringLiteral("/"), true, nullptr, thVakriUser), QStringLiteral("7A"));
  EXPECT_EQ(PalkinResurssitCaption(p1, vakrityyppi::Oppilas, QStringLiteral(", "), true, nullptr, thVakriUser),
            a->Caption());

  // The grade book's group is guessed; a chain row gives its bar's numbers.
  EXPECT_EQ(SelkarKorttiNroStr(osa, true), QStringLiteral("99"));
  // The group osa has no card of its own, but its student sits in g, of the same course, and so it
  // gets g's 99. g2 has neither course nor students to go by, and gets nothing.
  EXPECT_EQ(SelkarKorttiNroStr(g2, true), QString());
  YksikotKetjuRivi rivi(p1);
  TSafeTList valitut;
  // The row has two base classes, and their addresses within it need not be the same. The cast
  // fixes which one the list stores.
  valitut.Add(static_cast<TObject*>(&rivi));
  EXPECT_EQ(SelkarKorttiNroStr(&valitut, false), QStringLiteral("11,11"));
  EXPECT_EQ(SelkarKorttiNroStr(&rivi, true), QStringLiteral("99,99"));
}

// gtest makes a new fixture for each test, so the copy taken at construction is put back at
// destruction even when a test stops half way.
class KouluRekisteristaTest : public sessiontest::TSessionFixture {
 protected:
  // The registry's work-time type names are one list for the program.
  KouluRekisteristaTest() { FNimet.CopyFrom(*RekisterinTALajit()); }
  ~KouluRekisteristaTest() override { RekisterinTALajit()->CopyFrom(FNimet); }
  TSafeStringList FNimet;
};

TEST_F(KouluRekisteristaTest, NamesComeFromTheRegistryInItsSortOrder) {
  TVakriKoulu koulu;
  // This entry is there to be thrown away: a fetch without a session leaves the list empty instead
  // of keeping old names.
  koulu.RekisterinTALajit()->Add(QStringLiteral("vanha"));
  koulu.HaeRekisterinTALajit();
  EXPECT_EQ(koulu.RekisterinTALajit()->Count(), 0);  // no session: only emptied
  Connect(false);
  QStringList kysytty;
  bool kenttaHaku = false;
  FServer.SetHandler("HAE ", [&](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    kysytty << p.TextAt(0) << p.TextAt(1) << p.TextAt(2);
    kenttaHaku = p.BoolAt(8);
    // Client-sorted hits carry the typed field value: kind, length, text.
    auto teksti = [](const QByteArray& t) {
      return QByteArray(1, static_cast<char>(ktStr)) + fakeserver::Int32Le(static_cast<int32_t>(t.size())) + t;
    };
    // The reply gives Sijaisuus before Opetus; the list is expected the other way round, ordered
    // by the text the hits carry.
    const QList<QPair<int32_t, QByteArray>> osumat = {{7, teksti("Sijaisuus")}, {3, teksti("Opetus")}};
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
  });
  koulu.HaeRekisterinTALajit();
  // The field-search mark travels as a flag of its own.
  EXPECT_EQ(kysytty, (QStringList{"tyoaikalajit", "K1=%B0%", "K2"}));
  EXPECT_TRUE(kenttaHaku);
  ASSERT_EQ(koulu.RekisterinTALajit()->Count(), 2);
  EXPECT_EQ(koulu.RekisterinTALajit()->Strings(0), QStringLiteral("Opetus"));
  EXPECT_EQ(koulu.RekisterinTALajit()->Strings(1), QStringLiteral("Sijaisuus"));
}

// Without a session the answer is true, and with a session but no card numbers it is false without
// a request; after that the registry's hit decides. Both numbers travel in one query, joined as
// 12;30. The two later calls make two requests, so the answer is asked for again and not
// remembered.
TEST_F(KouluRekisteristaTest, GradeBooksAreLookedUpByTheGroupsCardNumbers) {
  TVakriKoulu koulu;
  koulu.OnZuvuzUrumerateClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  koulu.OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  TKurssi* ku = koulu.CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), QString());
  TRyhma* a = koulu.CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("MA1.1"), QString());
  TRyhma* b = koulu.CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("MA1.2"), QString());
  EXPECT_TRUE(koulu.IsArviointiKirjoja());  // no session: taken as there
  Connect(false);
  QStringList haut;
  bool loytyy = true;
  FServer.SetHandler("HAE ", [&](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    haut << p.TextAt(0) + QLatin1Char('|') + p.TextAt(1) + QLatin1Char('|') + p.TextAt(2) + QLatin1Char('|') +
                QString::number(p.IntAt(3));
    QList<QPair<int32_t, QByteArray>> osumat;
    if (loytyy) osumat.append({12, QByteArray()});
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
  });
  EXPECT_FALSE(koulu.IsArviointiKirjoja());  // no grade books: the registry is not asked
  EXPECT_TRUE(haut.isEmpty());
  a->SetArvKirjaKortti(12);
  b->SetArvKirjaKortti(30);
  EXPECT_TRUE(koulu.IsArviointiKirjoja());
  loytyy = false;
  EXPECT_FALSE(koulu.IsArviointiKirjoja());
  ASSERT_EQ(haut.size(), 2);
  EXPECT_EQ(haut[0], QStringLiteral("pkhenk|K1=%B0% AND (V1=\"12;30\")|V1|1"));
}

// The stamp joins the school user's identifier and a second part with a separator. Offline the
// second part says that the data was saved locally; with a session it is the registry user's name.
// Between Connect and ReadOikeudet that name is not known, and the separator is left out with it.
TEST_F(KouluRekisteristaTest, UserStampNamesTheRegistryUserOrSaysSavedLocally) {
  auto user = std::make_unique<TVakriUser>();
  user->SetTunnisteVakrissa(QStringLiteral("opeA"));
  SetVakriUser(std::move(user));
  EXPECT_EQ(KayttajanTunniste(), QStringLiteral("opeA<|>Tallennettu paikallisena"));
  Connect(false);
  EXPECT_EQ(KayttajanTunniste(), QStringLiteral("opeA"));  // no name read yet
  savetest::UseRegisters(FKannat, {"Passwd", "groups"});
  // Card 12 has to be stored, and set as the logged-in user, before ReadOikeudet runs, since the
  // name appears in the stamp after that call.
  FStore->Put("Passwd", 12, {{7, "Maija"}});
  FTalk->Oikeudet()->SetLoggedUser(12);
  FTalk->Oikeudet()->ReadOikeudet();
  EXPECT_EQ(KayttajanTunniste(), QStringLiteral("opeA<|>Maija"));
  // Clearing the user leaves the first part empty but keeps the separator, and no school user
  // remains set for the tests that follow.
  SetVakriUser(nullptr);
  EXPECT_EQ(KayttajanTunniste(), QStringLiteral("<|>Maija"));
}

}  // namespace
