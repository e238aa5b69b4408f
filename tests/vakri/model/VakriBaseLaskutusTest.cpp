/*
 * Checks which billing identifier a bar or a group gets, how a bar's cost is shared between
 * identifiers, and when a bar counts in workload. An identifier is a string of parts joined by a
 * separator, and several sources can supply each part: the group, the students, the teacher, the
 * types and the data kept for one resource on one bar. Each test starts from LaskutusKoulu, whose
 * placement and course types are created but attached to nothing, and then fills in just the
 * sources it needs, usually checking after each step so that a later source is seen to win or
 * yield.
 */
#include <gtest/gtest.h>

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {

// The separator the model uses when none is given, as in Laskutunnisteet, so expected texts need
// this character and not an ordinary space.
const QString NBSP(QChar(0x00A0));

// A school with a course, a plain group with four students and a teacher.
struct LaskutusKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  TKurssi* Ku = nullptr;
  TRyhma* G = nullptr;
  TResurssi* Ope = nullptr;
  std::vector<TResurssi*> Opp;
  TSijoitusTyyppi* St = nullptr;
  TKurssiTyyppi* Kt = nullptr;

  // The callbacks come first so that each object gets a number, and the course before its group,
  // which takes it as an argument. The students join the group but get no main class; tests that
  // need one set it.
  LaskutusKoulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    Ku = K->CreateKurssi(1, QStringLiteral("MAA1"), QStringLiteral("Matikka"), QStringLiteral("MAA1"));
    G = K->CreateRyhma(vakrityyppi::Ryhma, Ku, QStringLiteral("B"), QString());
    Ope = Res(vakrityyppi::Opettaja, QStringLiteral("OPE"));
    for (int i = 0; i < 4; ++i) {
      Opp.push_back(Res(vakrityyppi::Oppilas, QStringLiteral("S%1").arg(i)));
      G->AddOppResurssi(Opp.back());
    }
    St = K->CreateSijoitustyyppi(QStringLiteral("Varaus"), QStringLiteral("V"));
    Kt = K->CreateKurssityyppi(QStringLiteral("Tyyppi"));
  }
  ~LaskutusKoulu() { delete K; }

  TResurssi* Res(uint8_t Tyyppi, const QString& Tunnus) {
    return K->CreateResurssi(Tyyppi, 0, Tunnus, Tunnus, QString(), QString(), {}, {}, {});
  }
  // Attaches data for one resource to a bar as it is. ChangePalkinResurssinTieto, used in a later
  // test, may instead drop data that says nothing new. The resource is set first, because the
  // bar's data is looked up by it.
  TPalkinResurssinTieto* Tieto(TPalkki* p, TResurssi* r) {
    TPalkinResurssinTieto* t = K->CreatePalkinResurssinTieto(nullptr);
    t->SetResurssi(r);
    p->AddPalkinResurssinTieto(t);
    return t;
  }
};

// Copies the list into a Qt one, so that a comparison covers content and order together and a
// failure prints both lists.
QStringList Lista(const TSafeStringList& l) {
  QStringList s;
  for (int i = 0; i < l.Count(); ++i) s << l.Get(i);
  return s;
}

TEST(VakriBaseLaskutus, BarIdentifierTakesFirstSourceInOrder) {
  LaskutusKoulu f;
  // Stands for five parts in a fixed order: cost centre, identifiers 1 to 3 and account number.
  // Empty parts keep their separators, so the result holds four separators however few parts are
  // set.
  const TVakriLaskuTunnisteet kaikki{all};
  f.St->SetKustannusPaikka(QStringLiteral("VKP"));

  // The placement type gives a cost centre to a reservation only.
  TPalkki* varaus = f.K->CreateVaraus(f.St);
  EXPECT_EQ(varaus->HaeLaskuTunniste({kp}, nullptr, nullptr, NBSP, true), QStringLiteral("VKP"));
  TPalkki* p = f.G->CreatePalkki();
  p->SetPalkinSijoitusTyyppi(f.St);
  // The same placement type on a bar with a group gives nothing, although its cost centre is set.
  EXPECT_EQ(p->HaeLaskuTunniste({kp}, nullptr, nullptr, NBSP, true), QString());

  // A group with only identifier 1: an empty cost centre, then three more separators.
  f.G->SetLaskutunniste1(QStringLiteral("T1"));
  EXPECT_EQ(p->HaeLaskuTunniste(kaikki, nullptr, nullptr, NBSP, true), NBSP + "T1" + NBSP + NBSP + NBSP);

  // The asked object fills what the group leaves empty; its account number never.
  p->AddResurssi(f.Ope);
  f.Ope->SetKustannusPaikka(QStringLiteral("OKP"));
  f.Ope->SetLaskutunniste1(QStringLiteral("O1"));
  // Each part is settled on its own: the group has no cost centre, so the teacher's OKP is used,
  // while the group's T1 beats the teacher's O1.
  EXPECT_EQ(p->HaeLaskuTunniste(kaikki, f.Ope, nullptr, QStringLiteral("|"), true), QStringLiteral("OKP|T1|||"));

  // Per-resource data wins, but only when asked to take it into account.
  TPalkinResurssinTieto* t = f.Tieto(p, f.Ope);
  t->SetKustannusPaikka(QStringLiteral("DKP"));
  t->SetTiliNumero(QStringLiteral("TN"));
  EXPECT_EQ(p->HaeLaskuTunniste({kp, tnro}, nullptr, f.Ope, QStringLiteral("|"), true), QStringLiteral("DKP|TN"));
  // With the last argument false the data's DKP and TN are passed over. Two empty parts leave the
  // one separator between them.
  EXPECT_EQ(p->HaeLaskuTunniste({kp, tnro}, nullptr, f.Ope, QStringLiteral("|"), false), QString("|"));

  // Identifier 3 of the bar's course type yields to a course type of the resource's data.
  f.Ku->SetKurssiTyyppi(f.Kt);
  f.Kt->SetLaskutunniste3(QStringLiteral("K3"));
  EXPECT_EQ(p->HaeLaskuTunniste({tun3}, nullptr, f.Ope, NBSP, false), QStringLiteral("K3"));
  TKurssiTyyppi* oma = f.K->CreateKurssityyppi(QStringLiteral("Oma"));
  t->SetKurssiTyyppi(oma);
  // The data's course type replaces the bar's even when its identifier 3 is empty: the answer is
  // empty and does not return to K3. This holds with the last argument false as well, so that flag
  // covers the data's own fields and not its course type.
  EXPECT_EQ(p->HaeLaskuTunniste({tun3}, nullptr, f.Ope, NBSP, false), QString());
  oma->SetLaskutunniste3(QStringLiteral("R3"));
  EXPECT_EQ(p->HaeLaskuTunniste({tun3}, nullptr, f.Ope, NBSP, true), QStringLiteral("R3"));
}

TEST(VakriBaseLaskutus, BarIdentifierListFallsBackToOneEntry) {
  LaskutusKoulu f;
  TPalkki* p = f.G->CreatePalkki();
  std::unique_ptr<TSafeStringList> l = p->Laskutunnisteet({kp}, nullptr, true);
  // A bar with a group gives one empty entry, not an empty list, when nobody has an identifier.
  // Asked for all parts, that entry is the four separators alone.
  EXPECT_EQ(Lista(*l), QStringList{QString()});
  l = p->Laskutunnisteet({all}, nullptr, true);
  EXPECT_EQ(Lista(*l), QStringList{QString(4, QChar(0x00A0))});

  // A group-less bar is billed to its teachers that have an identifier.
  TPalkki* muu = f.K->CreatePalkki(nullptr);
  muu->AddResurssi(f.Ope);
  // Without a group there is no such fallback entry: the list stays empty until the teacher gets a
  // cost centre.
  EXPECT_EQ(muu->Laskutunnisteet({kp}, nullptr, true)->Count(), 0);
  f.Ope->SetKustannusPaikka(QStringLiteral("OKP"));
  EXPECT_EQ(Lista(*muu->Laskutunnisteet({kp}, nullptr, true)), QStringList{QStringLiteral("OKP")});
}

TEST(VakriBaseLaskutus, SharesOfStudentIdentifiers) {
  LaskutusKoulu f;
  TPalkki* p = f.G->CreatePalkki();
  // One A, two B and one C among four students, which gives shares of 1/4, 2/4 and 1/4. The list
  // names B once.
  const QString kpt[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("C")};
  for (int i = 0; i < 4; ++i) f.Opp[i]->SetKustannusPaikka(kpt[i]);

  EXPECT_EQ(Lista(*p->Laskutunnisteet({kp}, nullptr, true)),
            (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
  EXPECT_DOUBLE_EQ(p->LaskutunnisteProsentti({kp}, QStringLiteral("B"), nullptr, true), 0.5);
  EXPECT_DOUBLE_EQ(p->LaskutunnisteProsentti({kp}, QStringLiteral("A"), nullptr, true), 0.25);
  // An identifier that nobody on the bar has gets a share of zero.
  EXPECT_DOUBLE_EQ(p->LaskutunnisteProsentti({kp}, QStringLiteral("X"), nullptr, true), 0.0);
  EXPECT_EQ(p->LaskutunnisteetCaption({kp}, nullptr, QStringLiteral(", "), true, true),
            QStringLiteral("A (25%), B (50%), C (25%)"));
  EXPECT_EQ(p->LaskutunnisteetCaption({kp}, nullptr, QStringLiteral(", "), false, true), QStringLiteral("A, B, C"));

  // One identifier covers the whole bar: no percentage.
  for (TResurssi* o : f.Opp) o->SetKustannusPaikka(QStringLiteral("A"));
  // Three students with A and one with nothing: the empty one gets no entry of its own, so A is
  // alone and is shown bare instead of with a percentage.
  f.Opp[3]->SetKustannusPaikka(QString());
  EXPECT_EQ(p->LaskutunnisteetCaption({kp}, nullptr, QStringLiteral(", "), true, true), QStringLiteral("A"));

  // A group that sets the asked parts itself covers the bar alone.
  f.G->SetKustannusPaikka(QStringLiteral("G"));
  // The students still have their A, but the group's own cost centre goes before theirs and takes
  // the full share.
  EXPECT_EQ(Lista(*p->Laskutunnisteet({kp}, nullptr, true)), QStringList{QStringLiteral("G")});
  EXPECT_DOUBLE_EQ(p->LaskutunnisteProsentti({kp}, QStringLiteral("G"), nullptr, true), 1.0);
}

// A teacher's own billing data stays on the bar exactly when it differs from
// what the bar would bill the teacher without it.
TEST(VakriBaseLaskutus, TeachersBillingDataIsDroppedOnlyWhenTheBarBillsTheSame) {
  // One case: the cost centre put into the teacher's data, whether the bar bills two identifiers,
  // and whether the data must stay on the bar.
  struct Tapaus {
    const char* Nimi;
    bool KaksiLaskua;  // half of the students bill identifier 1 "A", half "B"
    QString TiedonKp;
    bool Jaa;
  } tapaukset[] = {
      {"the group's cost centre", false, QStringLiteral("GKP"), false},
      {"the placement type's, which a teaching bar does not bill", false, QStringLiteral("VKP"), true},
      {"another one", false, QStringLiteral("X"), true},
      {"one identifier where the bar bills two", true, QStringLiteral("GKP"), true},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    LaskutusKoulu f;
    f.G->SetKustannusPaikka(QStringLiteral("GKP"));
    f.St->SetKustannusPaikka(QStringLiteral("VKP"));
    // The split lies in identifier 1 while the cost centre stays GKP for everyone. The bar then
    // bills two identifiers, so data that names GKP alone says something different and has to
    // stay.
    if (c.KaksiLaskua)
      for (int i = 0; i < 4; ++i) f.Opp[i]->SetLaskutunniste1(i < 2 ? QStringLiteral("A") : QStringLiteral("B"));
    TPalkki* p = f.G->CreatePalkki();
    p->SetPalkinSijoitusTyyppi(f.St);
    p->AddResurssi(f.Ope);

    TPalkinResurssinTieto* t = f.K->CreatePalkinResurssinTieto(nullptr);
    t->SetResurssi(f.Ope);
    t->SetKustannusPaikka(c.TiedonKp);
    // From here on the data may have been dropped, so the next check only compares the pointer,
    // and the data's content is asked through the bar and only where it is expected to stay.
    p->ChangePalkinResurssinTieto(t);
    EXPECT_EQ(p->GetPalkinResurssinTieto(f.Ope, false) == t, c.Jaa);
    if (c.Jaa) {
      EXPECT_EQ(p->HaeLaskuTunniste({kp}, nullptr, f.Ope, NBSP, true), c.TiedonKp);
    }
  }
}

TEST(VakriBaseLaskutus, ClassShareOfTheGroup) {
  LaskutusKoulu f;
  TRyhma* lk = f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString());
  // The share follows the main class of the group's students. Three of the four have this one,
  // giving 3/4, though the class itself was never given any students. A bar without a group has
  // nobody to count and gives 0.
  f.Opp[0]->SetMainRyhma(lk);
  f.Opp[1]->SetMainRyhma(lk);
  f.Opp[2]->SetMainRyhma(lk);
  TPalkki* p = f.G->CreatePalkki();
  EXPECT_DOUBLE_EQ(p->LuokanOppilasLkmProsentti(lk), 0.75);
  EXPECT_DOUBLE_EQ(f.K->CreatePalkki(nullptr)->LuokanOppilasLkmProsentti(lk), 0.0);
  // Cleared so that no student still refers to the class when the school is deleted.
  f.Opp[0]->SetMainRyhma(nullptr);
  f.Opp[1]->SetMainRyhma(nullptr);
  f.Opp[2]->SetMainRyhma(nullptr);
}

TEST(VakriBaseLaskutus, ClassShareOfAGroupOfClasses) {
  LaskutusKoulu f;
  TRyhma* a = f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString());
  TRyhma* b = f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7B"), QString());
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("C"), QString());
  g->AddNimettyRyhma(a, true);
  g->AddNimettyRyhma(b, true);
  TPalkki* p = g->CreatePalkki();
  // Classes without students: each named class is an equal part.
  EXPECT_DOUBLE_EQ(p->LuokanOppilasLkmProsentti(a), 0.5);
  // With students the share follows the students, three of 7A to one of 7B.
  for (int i = 0; i < 3; ++i) {
    // Both links are needed: the group reaches its students through the classes it names, and the
    // share is then told apart by each student's main class.
    a->AddOppResurssi(f.Opp[static_cast<size_t>(i)]);
    f.Opp[static_cast<size_t>(i)]->SetMainRyhma(a);
  }
  b->AddOppResurssi(f.Opp[3]);
  f.Opp[3]->SetMainRyhma(b);
  // Confirms that all four students are reached through the two named classes before the shares
  // 3/4 and 1/4 are compared.
  ASSERT_EQ(g->OppCount(false), 4);
  EXPECT_DOUBLE_EQ(p->LuokanOppilasLkmProsentti(a), 0.75);
  EXPECT_DOUBLE_EQ(p->LuokanOppilasLkmProsentti(b), 0.25);
  for (TResurssi* o : f.Opp) o->SetMainRyhma(nullptr);
}

TEST(VakriBaseLaskutus, GroupIdentifierPartsAndOverride) {
  LaskutusKoulu f;
  // The account number stays set for the rest of the test, and the last row of the table relies on
  // it. On its own it comes out after four separators, one for each empty part before it.
  f.G->SetTiliNumero(QStringLiteral("9"));
  EXPECT_EQ(f.G->Laskutunniste({all}, QStringLiteral("-")), QStringLiteral("----9"));

  // Identifier 3 falls back to the course type's, the group's own form does not.
  f.Ku->SetKurssiTyyppi(f.Kt);
  f.Kt->SetLaskutunniste3(QStringLiteral("K3"));
  EXPECT_EQ(f.G->Laskutunniste({tun3}, QStringLiteral("-")), QStringLiteral("K3"));
  EXPECT_EQ(f.G->RyhmanLaskutunniste({tun3}, QStringLiteral("-")), QString());

  // The parts asked for, which of the group's parts are filled, and whether the group then
  // overrides identifiers from elsewhere.
  struct Tapaus {
    const char* Nimi;
    TVakriLaskuTunnisteet Osat;
    bool Kp, T1, T2, T3;
    bool Odotus;
  };
  // With single parts the last one asked decides. For kp and tun1 a cost centre alone is not
  // enough, since tun1 is empty; for kp and tun2 a filled tun2 is enough without the cost centre.
  // With "all", one empty identifier gives false.
  const Tapaus tapaukset[] = {
      {"kp and tun1, only a cost centre", {kp, tun1}, true, false, false, false, false},
      {"kp and tun1, both set", {kp, tun1}, true, true, false, false, true},
      {"all needs all four", {all}, true, true, true, false, false},
      {"all, all four set", {all}, true, true, true, true, true},
      {"the last single part decides", {kp, tun2}, false, false, true, false, true},
      {"account number alone", {tnro}, false, false, false, false, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Each row writes all four parts, the empty ones too, so that no value is left over from the
    // row before.
    f.G->SetKustannusPaikka(t.Kp ? QStringLiteral("k") : QString());
    f.G->SetLaskutunniste1(t.T1 ? QStringLiteral("1") : QString());
    f.G->SetLaskutunniste2(t.T2 ? QStringLiteral("2") : QString());
    f.G->SetLaskutunniste3(t.T3 ? QStringLiteral("3") : QString());
    EXPECT_EQ(f.G->OverrideLaskutunniste(t.Osat), t.Odotus);
  }
}

TEST(VakriBaseLaskutus, GroupCaptionOfIdentifiers) {
  LaskutusKoulu f;
  // A class shows its own parts, joined by the no-break space.
  TRyhma* lk = f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString());
  lk->SetKustannusPaikka(QStringLiteral("L"));
  // Two parts were asked for and only the first is set, so the separator ends the text.
  EXPECT_EQ(lk->LaskutunnisteetCaption({kp, tun1}, nullptr, QStringLiteral(", "), false), "L" + NBSP);

  // A plain group shows its bars' identifiers, sorted and without repeats.
  TPalkki* p1 = f.G->CreatePalkki();
  TPalkki* p2 = f.G->CreatePalkki();
  p1->AddResurssi(f.Ope);
  p2->AddResurssi(f.Ope);
  // B goes to the first student and A to the second, so the A; B below comes from sorting and not
  // from the order of the students.
  f.Opp[0]->SetKustannusPaikka(QStringLiteral("B"));
  f.Opp[1]->SetKustannusPaikka(QStringLiteral("A"));
  EXPECT_EQ(f.G->LaskutunnisteetCaption({kp}, nullptr, QStringLiteral("; "), false), QStringLiteral("A; B"));
  // The last argument adds the percentages. A and B come out at 50 % each, although two of the
  // four students have no identifier.
  EXPECT_EQ(f.G->LaskutunnisteetCaption({kp}, nullptr, QStringLiteral("; "), true),
            QStringLiteral("A (50%); B (50%)"));
  // On a bar the fourth argument is the one for percentages and the fifth lets the data of single
  // resources count; the group's caption has only the first of these.
  EXPECT_EQ(p2->LaskutunnisteetCaption({kp}, nullptr, QStringLiteral(", "), false, true), QStringLiteral("A, B"));
}

TEST(VakriBaseLaskutus, GroupSplitsIdentifierIntoItsParts) {
  LaskutusKoulu f;
  f.G->SetLaskutunniste3(QStringLiteral("old3"));
  f.G->SetTiliNumero(QStringLiteral("oldT"));
  // Pieces fill the parts in order: K, an empty identifier 1, then L2. The text ends there, and
  // with the flag false the parts it does not reach are emptied, so old3 and oldT must go.
  f.G->SplitLaskutunniste(QStringLiteral("K;;L2"), QStringLiteral(";"), false);
  EXPECT_EQ(f.G->KustannusPaikka(), QStringLiteral("K"));
  EXPECT_EQ(f.G->Laskutunniste1(), QString());
  EXPECT_EQ(f.G->Laskutunniste2(), QStringLiteral("L2"));
  EXPECT_EQ(f.G->Laskutunniste3Oma(), QString());
  EXPECT_EQ(f.G->TiliNumero(), QString());
  // With the flag true a part that already has a value keeps it: K stays and X is ignored, while Y
  // goes into the empty identifier 1.
  f.G->SplitLaskutunniste(QStringLiteral("X;Y"), QStringLiteral(";"), true);
  EXPECT_EQ(f.G->KustannusPaikka(), QStringLiteral("K"));
  EXPECT_EQ(f.G->Laskutunniste1(), QStringLiteral("Y"));
}

// A bar counts in workload only when its placement type and its course
// type both count, whatever course type the placement type names.
TEST(VakriBaseLaskutus, WorkloadCountingNeedsBothTypes) {
  LaskutusKoulu f;
  TPalkki* p = f.G->CreatePalkki();
  p->AddResurssi(f.Ope);
  TKurssiTyyppi* laskettu = f.K->CreateKurssityyppi(QStringLiteral("Laskettu"));
  TKurssiTyyppi* eiLasketa = f.K->CreateKurssityyppi(QStringLiteral("Ei lasketa"));
  // A new course type counts in workload, as the first assertion below shows. It stops counting
  // once both coefficients are empty and the amount per student is zero.
  eiLasketa->SetOpetusTyoKerroin(MurtoEmpty());
  eiLasketa->SetOheisTyoKerroin(MurtoEmpty());
  eiLasketa->SetOpetustyoPerOppilas(MurtoZero());
  ASSERT_TRUE(laskettu->LasketaanTyomaariin());
  ASSERT_FALSE(eiLasketa->LasketaanTyomaariin());
  TSijoitusTyyppi* st = f.K->CreateSijoitustyyppi(QStringLiteral("Oppitunti"), QStringLiteral("O"));
  // Makes the placement type count by itself, so that the rows differ only in the two course
  // types.
  st->SetLasketaanLaajuuksiin(true);
  p->SetPalkinSijoitusTyyppi(st);
  struct Rivi {
    TKurssiTyyppi* SijoituksenKurssiTyyppi;
    TKurssiTyyppi* PalkinKurssiTyyppi;
    bool Lasketaan;
  };
  const Rivi rivit[] = {
      {laskettu, laskettu, true},
      {laskettu, eiLasketa, false},  // the bar's own type does not count
      {eiLasketa, laskettu, false},  // nor does the placement type
      {nullptr, eiLasketa, false},
      {nullptr, laskettu, true},
  };
  for (const Rivi& r : rivit) {
    // The placement type's course type and the bar's own are set separately. In the second row the
    // first counts and the bar's does not, and the bar's is enough to rule the bar out.
    st->SetKurssiTyyppi(r.SijoituksenKurssiTyyppi);
    p->SetPalkinKurssiTyyppi(r.PalkinKurssiTyyppi);
    SCOPED_TRACE(testing::Message() << (r.SijoituksenKurssiTyyppi ? "counted" : "none") << " / "
                                    << r.PalkinKurssiTyyppi->Caption().toStdString());
    EXPECT_EQ(p->LasketaanTyomaariin(f.Ope), r.Lasketaan);
    // TAMoodi gives -1 for a bar that is not counted, so it has to agree with the check above in
    // each row.
    EXPECT_EQ(p->TAMoodi(f.Ope, false) == -1, !r.Lasketaan);
  }
}

TEST(VakriBaseLaskutus, CountingRulesAndWorkTimeType) {
  LaskutusKoulu f;
  TPalkki* p = f.G->CreatePalkki();
  p->AddResurssi(f.Ope);
  // With no types attached the bar counts in workload but not towards reliefs, and its work-time
  // type is the school's.
  EXPECT_TRUE(p->LasketaanTyomaariin(f.Ope));
  EXPECT_FALSE(p->LasketaanHuojennuksiin(f.Ope));
  EXPECT_EQ(p->TALaji(f.Ope, false), f.K->TALaji());

  // The bar's own placement type does not count; a teacher's data may.
  TSijoitusTyyppi* laskettu = f.K->CreateSijoitustyyppi(QStringLiteral("Laskettu"), QStringLiteral("L"));
  laskettu->SetLasketaanLaajuuksiin(true);
  // As created, this placement type counts in neither workload nor extents, and the work-time type
  // becomes the empty marker instead of the school's.
  p->SetPalkinSijoitusTyyppi(f.St);
  EXPECT_FALSE(p->LasketaanTyomaariin(f.K));
  EXPECT_FALSE(p->LasketaanLaajuuksiin(f.K));
  EXPECT_EQ(p->TALaji(f.Ope, false), TALajiEmpty());
  TPalkinResurssinTieto* t = f.Tieto(p, f.Ope);
  // The teacher's data carries a placement type that counts, and it overrides the bar's. Asked for
  // the whole school the bar now counts too, since one teacher's data is enough.
  t->SetSijoitusTyyppi(laskettu);
  EXPECT_TRUE(p->LasketaanTyomaariin(f.Ope));
  EXPECT_TRUE(p->LasketaanTyomaariin(f.K));
  EXPECT_TRUE(p->LasketaanLaajuuksiin(f.K));
  laskettu->SetTALaji(QStringLiteral("Muu"));
  EXPECT_EQ(p->TALaji(f.Ope, false), QStringLiteral("Muu"));
  // Pointing the data back to the type that does not count brings the empty marker back.
  t->SetSijoitusTyyppi(f.St);
  EXPECT_EQ(p->TALaji(f.Ope, false), TALajiEmpty());

  f.Ku->SetKurssiTyyppi(f.Kt);
  f.Kt->SetLasketaanHuojennuksiin(true);
  // The relief flag comes from the course's type, so it is found even when no resource is asked
  // about.
  EXPECT_TRUE(p->LasketaanHuojennuksiin(nullptr));

  // Overlaps only for bars that are not teaching.
  f.St->SetSalliPaallekkaisyydet(true);
  EXPECT_FALSE(p->SalliPaallekkaisyydet());
  EXPECT_TRUE(f.K->CreateVaraus(f.St)->SalliPaallekkaisyydet());
  // A reservation without a placement type has nothing to permit overlaps, so the answer is no.
  EXPECT_FALSE(f.K->CreateVaraus(nullptr)->SalliPaallekkaisyydet());
}

TEST(VakriBaseLaskutus, WorkloadOfAZeroLengthPeriodIsZero) {
  LaskutusKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* j = f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45133);
  // The length used for calculation is set to zero although the dates lie 133 days apart. The
  // hours must follow this length: 2 times 0 is 0, and the workload is 0 with it.
  j->SetLaskennallinenPituus(MakeMurto(0, 1, true));
  TPalkki* p = f.G->CreatePalkki();
  p->SetIsLahiopetus(false);
  p->SetVvt(MakeMurto(2, 1, true));
  p->SetJakso(j);
  p->AddResurssi(f.Ope);
  EXPECT_DOUBLE_EQ(MurtoToFloat(p->PalkinTuntiMaara()), 0.0);
  EXPECT_DOUBLE_EQ(MurtoToFloat(p->PalkinTyomaara(0, nullptr)), 0.0);

  // Without a period the chain counts its minutes once.
  TPalkki* l = f.G->CreatePalkki();
  l->SetIsLahiopetus(true);
  l->SetVvt(MakeMurto(5, 2, true));
  // The amount is in minutes: 5/2 hours times 60 is 150.
  EXPECT_DOUBLE_EQ(MurtoToFloat(l->PalkinTuntiMaara()), 150.0);
  // The group adds its bars' minutes (0 + 150) and gives hours.
  EXPECT_EQ(f.G->RyhmanTuntiMaara(), MakeMurto(5, 2, true));
  TRyhma* tyhja = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("C"), QString());
  // A group without bars gives a real zero, 0/1, for both hours and workload.
  EXPECT_EQ(tyhja->RyhmanTuntiMaara(), MakeMurto(0, 1, true));
  EXPECT_EQ(tyhja->RyhmanTyomaara(), MakeMurto(0, 1, true));

  // A contact-teaching bar's study weeks are its course's.
  f.Ku->SetVvt(MakeMurto(3, 1, true));
  // The course's 3 is used while the bar is contact teaching. Once the flag is off, the bar's own
  // 5/2 counts.
  l->SetIsLahiopetus(true);
  EXPECT_EQ(l->Opintoviikot(), MakeMurto(3, 1, true));
  l->SetIsLahiopetus(false);
  EXPECT_EQ(l->Opintoviikot(), MakeMurto(5, 2, true));
}


TEST(VakriBaseLaskutus, SchoolCollectsIdentifiersOfATeachersBars) {
  LaskutusKoulu f;
  // Makes a group with the given cost centre and one bar for the same teacher. The group is
  // returned so that a case can change it further.
  auto ryhma = [&](const QString& Nimi, const QString& Kp) {
    TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, Nimi, QString());
    g->SetKustannusPaikka(Kp);
    g->CreatePalkki()->AddResurssi(f.Ope);
    return g;
  };
  // These two differ only in case and must end up as one entry.
  ryhma(QStringLiteral("G2"), QStringLiteral("abc"));
  ryhma(QStringLiteral("G3"), QStringLiteral("ABC"));
  // A bar counted towards reliefs is left out.
  TRyhma* huojennus = ryhma(QStringLiteral("G4"), QStringLiteral("REL"));
  TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("Huojennus"));
  kt->SetLasketaanHuojennuksiin(true);
  // The relief course type is set on the group itself, so the course's other groups still count.
  huojennus->SetKurssiTyyppi(kt);
  // A bar without identifiers of its own still gives its teacher data's.
  TPalkki* p = f.G->CreatePalkki();
  p->AddResurssi(f.Ope);
  f.Tieto(p, f.Ope)->SetKustannusPaikka(QStringLiteral("dat"));
  // Another teacher's bar is not looked at.
  TResurssi* toinen = f.Res(vakrityyppi::Opettaja, QStringLiteral("OPE2"));
  TRyhma* muu = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("G5"), QString());
  muu->SetKustannusPaikka(QStringLiteral("muu"));
  muu->CreatePalkki()->AddResurssi(toinen);

  TSafeStringList l;
  // The caller owns the list and the school adds to it. Of the five groups, G4 is left out as a
  // relief and G5 for its other teacher; abc and ABC merge, and the teacher's data gives dat, so
  // two entries remain.
  f.K->GetLaskentaTunnisteet(f.Ope, nullptr, &l, {kp});
  ASSERT_EQ(l.Count(), 2) << Lista(l).join(QStringLiteral("|")).toStdString();
  // Either spelling may be the one kept, so the comparison is made in lower case.
  EXPECT_EQ(l.Get(0).toLower(), QStringLiteral("abc"));
  EXPECT_EQ(l.Get(1), QStringLiteral("dat"));
}

}  // namespace
