/*
 * Checks the captions, codes and stamps that groups and bars build from a small school made in
 * memory. Each test creates its own OtsikkoKoulu, which numbers new objects and owns the school,
 * then adds bars, periods, classes or chain links and compares the resulting texts exactly.
 * Expected texts lean on the fixture's values, so a change to its names, dates or student count
 * shifts results in several tests. The locale and the current user are global instead of part of
 * the fixture, so the tests that set them put them back to null before they end.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"

namespace {

// A school with the course MAA1, its group B of four students, teachers,
// classes of grade 7, a placement type and two named periods.
struct OtsikkoKoulu {
  // Owned by the fixture and deleted in its destructor, which is why copying is turned off: two
  // copies would delete the same school twice.
  TVakriKoulu* K = new TVakriKoulu();
  // Next Idx to hand out. It starts well above the 1 given to the school itself, and every call of
  // the handler below raises it by one.
  uint32_t Seuraava = 1000;
  TKurssi* Ku = nullptr;
  TRyhma* G = nullptr;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Opp;
  TSijoitusTyyppi* St = nullptr;
  TJaksoJarj* JJ = nullptr;
  TJakso* J1 = nullptr;
  TJakso* J2 = nullptr;

  // 9.9.2024 and the days the periods end.
  static constexpr int32_t Alku = 45544;

  OtsikkoKoulu() {
    K->SetIdx(1);
    // Installed before the first Create call, so that the objects made below can get their numbers
    // from it. The lambda holds this, so the fixture has to stay at its address while the school
    // lives.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    // Saving is a no-op; the tests need no storage behind the school.
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    K->SetRyhmaErotin(QStringLiteral("-"));
    Ku = K->CreateKurssi(1, QStringLiteral("MAA1"), QStringLiteral("Matikka"), QStringLiteral("MAA1"));
    G = K->CreateRyhma(vakrityyppi::Ryhma, Ku, QStringLiteral("B"), QString());
    for (int i = 0; i < 3; ++i) Ope.push_back(Res(vakrityyppi::Opettaja, QStringLiteral("OPE%1").arg(i)));
    // Four students whose captions read "S0 N" to "S3 N". The group size "4" and the student lists
    // in the tests follow from this loop.
    for (int i = 0; i < 4; ++i) {
      Opp.push_back(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("S%1").arg(i), QStringLiteral("S%1").arg(i),
                                      QStringLiteral("N"), QString(), {}, {}, {}));
      G->AddOppResurssi(Opp.back());
    }
    St = K->CreateSijoitustyyppi(QStringLiteral("Varaus"), QStringLiteral("V"));
    JJ = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    J1 = K->CreateJakso(JJ, QStringLiteral("1. jakso"), Alku, Alku + 41);
    J2 = K->CreateJakso(JJ, QStringLiteral("2. jakso"), Alku + 42, Alku + 83);
  }
  ~OtsikkoKoulu() { delete K; }
  OtsikkoKoulu(const OtsikkoKoulu&) = delete;
  OtsikkoKoulu& operator=(const OtsikkoKoulu&) = delete;

  // Uses the same text for both the third and fourth argument, so a teacher made here shows as its
  // code, such as OPE0.
  TResurssi* Res(uint8_t Tyyppi, const QString& Tunnus) {
    return K->CreateResurssi(Tyyppi, 0, Tunnus, Tunnus, QString(), QString(), {}, {}, {});
  }
  TLuokka* Luokka(const QString& Nimi, const QString& Aste) {
    // The cast is unchecked and holds because the type passed is Luokka. Passing another type here
    // would make the SetLkAste call undefined behaviour.
    auto* l = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, Nimi, QString()));
    l->SetLkAste(Aste);
    l->AddOppResurssi(Res(vakrityyppi::Oppilas, Nimi + QStringLiteral("-opp")));
    return l;
  }
  // Without a group the bar is created by the school and belongs to no group. Without a period it
  // is left with a null one, which the period captions skip.
  TPalkki* Palkki(TRyhma* Ryhma, std::initializer_list<TResurssi*> Resurssit, TJakso* Jakso = nullptr) {
    TPalkki* p = Ryhma ? Ryhma->CreatePalkki() : K->CreatePalkki(nullptr);
    for (TResurssi* r : Resurssit) p->AddResurssi(r);
    p->SetJakso(Jakso);
    // One whole hour unit, so that the bar counts. TypesOverCountedBars sets this to zero to show
    // that such a bar drops out.
    p->SetVvt(MakeMurto(1, 1, true));
    return p;
  }
  // Links exactly two bars and writes both directions, since captions are asked from either end.
  // Earlier links on these two sides are overwritten without being undone.
  static void Ketjuta(TPalkki* a, TPalkki* b) {
    a->KetjuNext = b;
    b->KetjuPrev = a;
  }
};

// Every lookup answers its number, so a test sees which text was asked.
class OtsikotNumeroLocale : public TBaseLocale {
 public:
  OtsikotNumeroLocale() : TBaseLocale(1) {}
  // Ignores the other two arguments, so a lookup of 11552 gives "#11552" whatever they are.
  QString GetText(int32_t id, int32_t, int32_t) override { return QStringLiteral("#%1").arg(id); }
};

TEST(VakriBaseOtsikot, UserTextsComeFromTheNumberedLookup) {
  OtsikkoKoulu f;
  TPalkki* p = f.Palkki(f.G, {f.Ope[0]});
  TPalkki* q = f.Palkki(f.G, {});
  p->SetPalkinTAMoodi(2);
  p->SetMinuutteja(90);
  // Replaces the locale for the whole process. The checks that follow are EXPECT and not ASSERT,
  // so a failed one still lets the test reach the reset at the end.
  SetGlobalLocale(std::make_unique<OtsikotNumeroLocale>());
  EXPECT_EQ(p->TAMoodiCaption(nullptr, false), QStringLiteral("#11552"));
  // 90 minutes split into 1 hour and 30 minutes, each number followed by its own looked-up unit.
  // DurationText sees the same value as "1 h 30m".
  EXPECT_EQ(p->KestoString(), QStringLiteral("1#108 30#3931"));
  // One bar has OPE0 and the other has no teacher: the name is followed by the text for empty
  // bars. Once the second bar gets a different teacher, a single text for several replaces the
  // names.
  EXPECT_EQ(f.G->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QString()), QStringLiteral("OPE0 #11169"));
  q->AddResurssi(f.Ope[1]);
  EXPECT_EQ(f.G->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QString()), QStringLiteral("#132"));
  SetGlobalLocale(nullptr);
}

TEST(VakriBaseOtsikot, GroupCaptionWithCode) {
  struct Tapaus {
    const char* Lyhenne;
    const char* Tunnus;
    bool Eteen;
    const char* Caption;
  };
  // An empty abbreviation falls back to the course's MAA1. A plain code is joined with the
  // school's "-", while an expanded placeholder is joined with ", ". Eteen moves the code to the
  // front but keeps the separator: "B" with "#CLASSNAME" gives "B, 7A/B" or "7A/B, B".
  const Tapaus tapaukset[] = {
      {"B", "2", false, "B-2"},
      {"", "2", false, "MAA1-2"},
      {"", "2", true, "2-MAA1"},
      {"B", "", false, "B"},
      {"B", "#CLASSNAME", false, "B, 7A/B"},
      {"B", "#CLASSNAME", true, "7A/B, B"},
  };
  OtsikkoKoulu f;
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QString(), QString());
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7A"), QStringLiteral("7")), true);
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7B"), QStringLiteral("7")), true);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Caption);
    g->SetLyhenne(QString::fromUtf8(t.Lyhenne));
    g->SetRyhmaTunnus(QString::fromUtf8(t.Tunnus));
    // This is a setting of the school, not of the group, so it is set anew in every case and does
    // not leak from the previous one.
    f.K->SetRyhmatunnusEteen(t.Eteen);
    EXPECT_EQ(g->Caption(), QString::fromUtf8(t.Caption));
    // Returns the code as it was typed, placeholder included, where Caption shows the expanded
    // text.
    EXPECT_EQ(g->RyhmaTunnusInfo(), QString::fromUtf8(t.Tunnus));
  }
  f.K->SetRyhmatunnusEteen(false);
  // The last case left "#CLASSNAME" as the code, hence ", ". The plain "2" set next brings back
  // the separator given to the school in the fixture.
  EXPECT_EQ(g->RyhmaErotin(), QStringLiteral(", "));
  g->SetRyhmaTunnus(QStringLiteral("2"));
  EXPECT_EQ(g->RyhmaErotin(), QStringLiteral("-"));

  // Without course and abbreviation.
  TRyhma* tyhja = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QString(), QString());
  // With neither course, abbreviation nor code to show, both captions fall back to question marks,
  // so they are never empty here.
  EXPECT_EQ(tyhja->Caption(), QStringLiteral("???"));
  EXPECT_EQ(tyhja->LyhCaption(), QStringLiteral("???"));
}

TEST(VakriBaseOtsikot, OtherTaskGroupCaptionPrefix) {
  OtsikkoKoulu f;
  TProjekti* pr = f.K->CreateProjekti(QStringLiteral("Projekti"), QStringLiteral("PR"));
  TRyhma* muu = f.K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokous"), QString());
  EXPECT_EQ(muu->Caption(), QStringLiteral("Kokous"));
  muu->SetProjekti(pr);
  // The long caption is prefixed with the project's own caption, taken from the project and not
  // spelled out, while the short one uses its abbreviation PR.
  EXPECT_EQ(muu->Caption(), pr->Caption() + QStringLiteral("-Kokous"));
  EXPECT_EQ(muu->LyhCaption(), QStringLiteral("PR-Kokous"));
  // A named sub-group stands in for a missing course, in the caption only.
  muu->AddNimettyRyhma(f.Luokka(QStringLiteral("7A"), QStringLiteral("7")), true);
  EXPECT_EQ(muu->Caption(), pr->Caption() + QStringLiteral("-7A-Kokous"));
  EXPECT_EQ(muu->LyhCaption(), QStringLiteral("PR-Kokous"));
  muu->SetRyhmaTunnus(QStringLiteral("3"));
  // Shows the full order of the parts: project, sub-group, own name, code. Here every part is
  // joined with "-".
  EXPECT_EQ(muu->Caption(), pr->Caption() + QStringLiteral("-7A-Kokous-3"));
}

TEST(VakriBaseOtsikot, GroupCodePlaceholders) {
  OtsikkoKoulu f;
  TRyhma* g = f.G;
  TPalkki* p1 = f.Palkki(g, {}, f.J1);
  TPalkki* p2 = f.Palkki(g, {}, f.J2);
  // Placed on two days of the first period and one of the second.
  p1->SetPaiva(1);
  // Day serials for 16.9. and 23.9.2024; the other bar gets 29.10.2024. #SCHEDULE spans the first
  // and last of these days, while #TIMETABLE spans the limits of the periods, 9.9. to 1.12., so
  // the two can be told apart.
  p1->Paivat = {OtsikkoKoulu::Alku + 7, OtsikkoKoulu::Alku + 14};
  p2->SetPaiva(2);
  p2->Paivat = {OtsikkoKoulu::Alku + 50};
  struct Tapaus {
    const char* Tunnus;
    const char* Naytetaan;
  };
  // Text after "=" replaces the default date format, and an extra letter before it, as in
  // "#SCHEDULEx=", does not stop the match. #CLASSNAME is empty because this group has its own
  // students and no named classes. Without the "#" the word is an ordinary code and is shown
  // unchanged.
  const Tapaus tapaukset[] = {
      {"#STUDENTNAME", "S0 N, S1 N, S2 N, S3 N"},
      {"#FIRSTPERIOD", "1. jakso"},
      {"#TIMEPERIOD", "1. jakso - 2. jakso"},
      {"#TIMETABLE", "09.09.2024 - 01.12.2024"},
      {"#TIMETABLE=d.m. - d.m.yyyy", "9.9. - 1.12.2024"},
      {"#SCHEDULE", "16.09.2024 - 29.10.2024"},
      {"#SCHEDULEx=dd.mm.yy - dd.mm.yy", "16.09.24 - 29.10.24"},
      {"#CLASSNAME", ""},
      {"CLASSNAME", "CLASSNAME"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tunnus);
    g->SetRyhmaTunnus(QString::fromUtf8(t.Tunnus));
    EXPECT_EQ(g->RyhmaTunnus(), QString::fromUtf8(t.Naytetaan));
  }
  // An empty expansion leaves the caption bare.
  g->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
  EXPECT_EQ(g->Caption(), QStringLiteral("B"));
  g->SetRyhmaTunnus(QStringLiteral("#FIRSTPERIOD"));
  // A period name is joined like any other expanded placeholder, with ", " and not the school's
  // "-".
  EXPECT_EQ(g->Caption(), QStringLiteral("B, 1. jakso"));
}

TEST(VakriBaseOtsikot, StudentsClassesAndNamedSubGroups) {
  OtsikkoKoulu f;
  // A student without a class reads " S0 N" short.
  EXPECT_EQ(f.G->OppCaption(QStringLiteral(";")), QStringLiteral(" S0 N; S1 N; S2 N; S3 N"));
  EXPECT_EQ(f.G->OppCaptionSort(QStringLiteral(";")), QStringLiteral("S0 N;S1 N;S2 N;S3 N"));

  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("C"), QString());
  // Added in the order 7C, 7A, 7B so that the captions below prove the sorting.
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7C"), QStringLiteral("7")), true);
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7A"), QStringLiteral("7")), true);
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7B"), QStringLiteral("7")), true);
  EXPECT_EQ(g->LkCaption(), QStringLiteral("7A/7B/7C"));
  // While all classes share the grade 7, it is written once: "7A/B/C". Adding 8A below mixes the
  // grades, and then each class is written in full.
  EXPECT_EQ(g->LkCaptionSort(), QStringLiteral("7A/B/C"));
  EXPECT_EQ(g->NimettyRyhmaCaption(), QStringLiteral(" (7A/7B/7C)"));
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("8A"), QStringLiteral("8")), true);
  EXPECT_EQ(g->LkCaptionSort(), QStringLiteral("7A/7B/7C/8A"));
  // Own students: no named-group caption.
  EXPECT_EQ(f.G->NimettyRyhmaCaption(), QString());
}

TEST(VakriBaseOtsikot, PeriodCaptions) {
  OtsikkoKoulu f;
  TRyhma* g = f.G;
  EXPECT_EQ(g->JaksoCaption(), QString());
  EXPECT_EQ(g->JaksoAikavaliCaption(rjmKaikki), QString());
  f.Palkki(g, {}, f.J1);
  // This bar has no period and must leave the captions as if only the first bar existed.
  f.Palkki(g, {});
  // The captions were already read once before these bars were made, so the group's gathered
  // periods are cleared before reading again. The same is done after the next bar is added.
  // Renaming periods, as in the loop below, needs no clearing.
  g->ClearTempJaksot();
  // A single period shows its name and then its dates, with the year written once. With two
  // periods the names go and the whole span from 9.9. to 1.12. is left.
  EXPECT_EQ(g->JaksoCaption(), QStringLiteral("1. jakso    09.09. - 20.10.2024"));
  EXPECT_EQ(g->JaksoAikavaliCaption(rjmKaikki), QStringLiteral("1. jakso"));
  EXPECT_EQ(g->JaksoAikavaliCaptionSort(rjmKaikki), QStringLiteral("1. jakso"));
  f.Palkki(g, {}, f.J2);
  g->ClearTempJaksot();
  EXPECT_EQ(g->JaksoCaption(), QStringLiteral("09.09. - 01.12.2024"));
  EXPECT_EQ(g->EnsimmainenJaksoCaption(rjmKaikki), QStringLiteral("1. jakso"));
  EXPECT_EQ(g->ViimeinenJaksoCaption(rjmKaikki), QStringLiteral("2. jakso"));

  // The first caption loses the tail it shares with the last one.
  struct Tapaus {
    const char* Eka;
    const char* Vika;
    const char* Tulos;
  };
  // "1. jakso" and "2. jakso" share the end " jakso" after the dot, so the first becomes "1." and
  // the dot stays. Dates lose a shared year in the same way, but 2023 against 2024 stays whole.
  // "A/B" and "C/B" also end alike, yet are not shortened.
  const Tapaus tapaukset[] = {
      {"1. jakso", "2. jakso", "1. - 2. jakso"},
      {"01.09.2024", "20.12.2024", "01.09. - 20.12.2024"},
      {"01.09.2023", "20.12.2024", "01.09.2023 - 20.12.2024"},
      {"Syksy", "Kevät", "Syksy - Kevät"},
      {"A/B", "C/B", "A/B - C/B"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Eka);
    f.J1->SetNimi(QString::fromUtf8(t.Eka));
    f.J2->SetNimi(QString::fromUtf8(t.Vika));
    EXPECT_EQ(g->JaksoAikavaliCaptionSort(rjmKaikki), QString::fromUtf8(t.Tulos));
    // The unsorted variant keeps both names in full, even where the sorted one cuts the shared
    // end.
    EXPECT_EQ(g->JaksoAikavaliCaption(rjmKaikki), QString::fromUtf8(t.Eka) + " - " + QString::fromUtf8(t.Vika));
  }
  EXPECT_EQ(g->JaksoAikavaliPvmCaption(rjmKaikki, QStringLiteral("dd.mm. - dd.mm.yyyy")),
            QStringLiteral("09.09. - 01.12.2024"));
  // These bars have periods but no days, so the group's date span is empty although the span of
  // its periods, just above, is not.
  EXPECT_EQ(g->RyhmaAikavaliPvmCaption(QStringLiteral("dd.mm.yyyy - dd.mm.yyyy")), QString());
}

TEST(VakriBaseOtsikot, ResourcesOverBars) {
  OtsikkoKoulu f;
  TRyhma* g = f.G;
  TPalkki* p1 = f.Palkki(g, {f.Ope[1]}, f.J1);
  TPalkki* p2 = f.Palkki(g, {}, f.J2);
  EXPECT_EQ(g->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QString()),
            QStringLiteral("OPE1 (tyhjiä)"));
  // The result has three cases: the Idx when one teacher is found, 0 when there is no resource of
  // the type, and -1 when several differ, as checked further down.
  EXPECT_EQ(g->DefaultResIdxKaikkiPalkit(vakrityyppi::Opettaja), static_cast<int32_t>(f.Ope[1]->Idx()));
  EXPECT_EQ(g->DefaultResIdxKaikkiPalkit(vakrityyppi::Huone), 0);
  p2->AddResurssi(f.Ope[0]);
  EXPECT_EQ(g->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QString()), QStringLiteral("(useita)"));
  // Passing a separator lists the names instead of "(useita)". They come out sorted: OPE1 sits on
  // the first bar but OPE0 is written first.
  EXPECT_EQ(g->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QStringLiteral("/")), QStringLiteral("OPE0/OPE1"));
  // Naming a bar limits the caption to it, so the other bar's teacher no longer makes it
  // "several".
  EXPECT_EQ(g->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, p1, QString()), QStringLiteral("OPE1"));
  EXPECT_EQ(g->LongResCaptionKaikkiPalkit(vakrityyppi::Opettaja),
            f.Ope[0]->LongCaption() + QStringLiteral(", ") + f.Ope[1]->LongCaption());
  EXPECT_EQ(g->DefaultResIdxKaikkiPalkit(vakrityyppi::Opettaja), -1);
  EXPECT_EQ(g->ResListKaikkiPalkit(vakrityyppi::Opettaja, p2)->Count(), 1);
  std::unique_ptr<TSafeTList> j2 = g->Resurssit(vakrityyppi::Opettaja, f.J2);
  // ASSERT and not EXPECT, because the next line reads item 0 and must not run on an empty list.
  ASSERT_EQ(j2->Count(), 1);
  EXPECT_EQ(VakriOlio(j2->Items(0)), f.Ope[0]);

  // Another group's bar in the same chain lends it no teacher.
  TRyhma* toinen = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("C"), QString());
  TPalkki* q = f.Palkki(toinen, {f.Ope[2]}, f.J1);
  // Linked only after the earlier checks, which need p1 without a chain. OPE2 must stay out of the
  // group's list although its bar now follows p1.
  OtsikkoKoulu::Ketjuta(p1, q);
  EXPECT_EQ(g->ResCaptionKaikkiPalkit(vakrityyppi::Opettaja, nullptr, QStringLiteral("/")), QStringLiteral("OPE0/OPE1"));
}

TEST(VakriBaseOtsikot, TypesOverCountedBars) {
  OtsikkoKoulu f;
  TRyhma* g = f.G;
  TSijoitusTyyppi* toinen = f.K->CreateSijoitustyyppi(QStringLiteral("Etä"), QStringLiteral("E"));
  TPalkki* p1 = f.Palkki(g, {});
  TPalkki* p2 = f.Palkki(g, {});
  EXPECT_EQ(g->SijoitusTyyppi(), nullptr);
  p1->SetPalkinSijoitusTyyppi(f.St);
  // The bar without a type does not disturb the answer; one typed bar is enough.
  EXPECT_EQ(g->SijoitusTyyppi(), f.St);
  p2->SetPalkinSijoitusTyyppi(toinen);
  // Null is returned both when no bar has a type and when the types differ. The count of 2 on the
  // next line tells the cases apart.
  EXPECT_EQ(g->SijoitusTyyppi(), nullptr);
  EXPECT_EQ(g->TyypitCountKaikkiPalkit(ktSijoitustyyppi), 2);
  // Lists the abbreviations E and V in sorted order, not in the order of the bars, which would
  // give "V/E".
  EXPECT_EQ(g->TyypitCaptionKaikkiPalkit(ktSijoitustyyppi, QStringLiteral("/")), QStringLiteral("E/V"));
  // A bar without hours does not count.
  p2->SetVvt(MurtoZero());
  EXPECT_EQ(g->SijoitusTyyppi(), f.St);
  // This type is set on the course and not on a bar; the group still reports it through the same
  // method when asked for ktKurssityyppi.
  TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("Pakollinen"));
  f.Ku->SetKurssiTyyppi(kt);
  EXPECT_EQ(g->TyypitCaptionKaikkiPalkit(ktKurssityyppi, QStringLiteral("/")), QStringLiteral("Pakollinen"));
}

TEST(VakriBaseOtsikot, OtherTaskContentKey) {
  OtsikkoKoulu f;
  TRyhma* muu = f.K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokous"), QString());
  TPalkki* p1 = muu->CreatePalkki();
  // OPE2 is added before OPE0, while the key expects "OPE0/OPE2", so the order of the bars does
  // not change the key.
  p1->AddResurssi(f.Ope[2]);
  TPalkki* p2 = muu->CreatePalkki();
  p2->AddResurssi(f.Ope[0]);
  muu->AddOppResurssi(f.Opp[1]);
  // The key joins four raw parts: name, realised duration, sorted teachers and student. Writing
  // them with the same helpers ties the test to the order of the parts, so a part moved or added
  // in MuuTyoCrcBuf fails here.
  const QByteArray odotus = StrToRaw(QStringLiteral("Kokous")) + MurtoToRaw(muu->RyhmanKesto(rkmToteutunut)) +
                            StrToRaw(QStringLiteral("OPE0/OPE2")) + StrToRaw(f.Opp[1]->Caption());
  EXPECT_EQ(muu->MuuTyoCrcBuf(), odotus);
  TRyhma* toinen = f.K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("Kokous"), QString());
  toinen->CreatePalkki()->AddResurssi(f.Ope[0]);
  EXPECT_NE(toinen->MuuTyoCrcBuf(), odotus);
  // Both groups are called Kokous, so the search has to tell them apart by duration, teachers and
  // students.
  EXPECT_EQ(f.K->FindMuuTyoRyhma(odotus), muu);
}

TEST(VakriBaseOtsikot, SingleBarCaption) {
  OtsikkoKoulu f;
  struct Tapaus {
    const char* Nimi;
    bool Ryhma;
    bool Tyyppi;
    const char* Tunnus;
    const char* Caption;
    const char* Lyh;
    const char* Long;
  };
  // A code is added with a space in front even when nothing precedes it, hence " X". A group hides
  // the placement type altogether: the last case has Varaus set and shows "B X". The long caption
  // of a type puts the abbreviation before the name, "V Varaus".
  const Tapaus tapaukset[] = {
      {"nothing", false, false, "", "???", "???", "???"},
      {"only a code", false, false, "X", " X", " X", " X"},
      {"a placement type", false, true, "", "Varaus", "V", "V Varaus"},
      {"a placement type and a code", false, true, "X", "Varaus X", "V X", "V Varaus X"},
      {"a group", true, false, "", "B", "B", "B"},
      {"a group before its type", true, true, "X", "B X", "B X", "B X"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Bars for f.G pile up over the cases, which does no harm because these captions read just the
    // one bar.
    TPalkki* p = f.Palkki(t.Ryhma ? f.G : nullptr, {});
    if (t.Tyyppi) p->SetPalkinSijoitusTyyppi(f.St);
    p->SetTunnus(QString::fromUtf8(t.Tunnus));
    EXPECT_EQ(p->SingleCaption(), QString::fromUtf8(t.Caption));
    EXPECT_EQ(p->SingleLyhCaption(), QString::fromUtf8(t.Lyh));
    EXPECT_EQ(p->SingleLongCaption(), QString::fromUtf8(t.Long));
  }
}

TEST(VakriBaseOtsikot, ChainCaptionsAndPieces) {
  OtsikkoKoulu f;
  TRyhma* c = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("C"), QString());
  // Marks group C alone, so that ReunatuntiCaption has to pick it out of a chain that also holds
  // B.
  c->SetIsReunatunti(true);
  TPalkki* a = f.Palkki(f.G, {f.Ope[1]});
  TPalkki* b = f.Palkki(c, {f.Ope[0]});
  OtsikkoKoulu::Ketjuta(a, b);
  a->SetNimi(QStringLiteral("N"));
  // Asked from the second bar, yet the text starts with the first: the chain is read from its
  // head.
  EXPECT_EQ(b->Caption(), QStringLiteral("B/C"));
  EXPECT_EQ(a->CaptionPala(0), QStringLiteral("B"));
  EXPECT_EQ(a->CaptionPala(1), QStringLiteral("C"));
  // An index past the end of the chain gives an empty text, not an error.
  EXPECT_EQ(a->CaptionPala(5), QString());
  // Index -1 asks for the bars' own names. The name was set on the first bar, after linking, and
  // is still given for both bars.
  EXPECT_EQ(a->CaptionPala(-1), QStringLiteral("N/N"));
  // Group sizes along the chain: four students in B, none in C.
  EXPECT_EQ(a->RyhmaKootCaption(), QStringLiteral("4/0"));
  EXPECT_EQ(a->ReunatuntiCaption(), QStringLiteral("C"));
  EXPECT_EQ(a->ResCaption(vakrityyppi::Opettaja, nullptr, QStringLiteral(", ")), QStringLiteral("OPE0, OPE1"));
  // Naming group C keeps just its bar's teacher, where a null group above gathers the teachers of
  // the whole chain.
  EXPECT_EQ(a->ResLyhCaption(vakrityyppi::Opettaja, c, QStringLiteral(", ")), QStringLiteral("OPE0"));
  EXPECT_EQ(b->SingleResCaption(vakrityyppi::Opettaja, QStringLiteral(", ")), f.Ope[0]->SingleCaption());
  EXPECT_EQ(a->OppCaption(nullptr, QStringLiteral(",")), QStringLiteral(" S0 N, S1 N, S2 N, S3 N"));
  EXPECT_EQ(a->OppCaption(c, QStringLiteral(",")), QString());

  // A reservation lists the students among its resources.
  TPalkki* varaus = f.K->CreateVaraus(f.St);
  varaus->AddResurssi(f.Opp[2]);
  varaus->AddResurssi(f.Ope[0]);
  // The teacher is also among the resources but is left out, so the list is picked by resource
  // type.
  EXPECT_EQ(varaus->OppCaption(nullptr, QStringLiteral(",")), f.Opp[2]->LyhCaption());
  EXPECT_EQ(varaus->Caption(), QStringLiteral("Varaus"));

  // A virtual placement reads its tray bar's chain.
  TPalkki* v = f.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(a);
  EXPECT_EQ(v->Caption(), QStringLiteral("B/C"));
  v->SetPaiva(1);
  EXPECT_EQ(v->ReunatuntiCaption(), QStringLiteral("C"));
}

TEST(VakriBaseOtsikot, ClassesAndTypesOfAChain) {
  OtsikkoKoulu f;
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, f.Ku, QStringLiteral("C"), QString());
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7B"), QStringLiteral("7")), true);
  g->AddNimettyRyhma(f.Luokka(QStringLiteral("7A"), QStringLiteral("7")), true);
  TPalkki* p = f.Palkki(g, {});
  TPalkki* q = f.Palkki(f.G, {});
  OtsikkoKoulu::Ketjuta(p, q);
  EXPECT_EQ(p->LkCaption(false, QStringLiteral(", ")), QStringLiteral("7A, 7B"));
  EXPECT_EQ(p->LkCaptionSort(false, QStringLiteral("/")), QStringLiteral("7A/B"));
  // With true only the bar's own group is read, and B has no named classes. With false, as above,
  // the classes are gathered over the chain.
  EXPECT_EQ(q->LkCaption(true, QStringLiteral("/")), QString());

  p->SetPalkinTAMoodi(1);
  q->SetPalkinTAMoodi(2);
  EXPECT_EQ(p->TAMoodiCaption(nullptr, false), QStringLiteral("Sidottu"));
  // The plural form walks the chain, whereas TAMoodiCaption above gives the mode of the one bar.
  EXPECT_EQ(p->TAMooditCaption(nullptr, QStringLiteral("/")), QStringLiteral("Sidottu/Sitomaton"));
  EXPECT_EQ(p->TAMooditCaption(f.G, QStringLiteral("/")), QStringLiteral("Sitomaton"));
  q->SetPalkinTAMoodi(1);
  // Equal modes are not merged: there is one entry per bar, so position in the text matches
  // position in the chain.
  EXPECT_EQ(p->TAMooditCaption(nullptr, QStringLiteral("/")), QStringLiteral("Sidottu/Sidottu"));
  EXPECT_EQ(p->TALajitCaption(nullptr, QStringLiteral("/")), QStringLiteral("Opetus ja ohjaus/Opetus ja ohjaus"));
  // A type that is not counted in workloads has no mode and no work-time type.
  TSijoitusTyyppi* eiLasketa = f.K->CreateSijoitustyyppi(QStringLiteral("Vapaa"), QStringLiteral("VA"));
  eiLasketa->SetLasketaanLaajuuksiin(false);
  q->SetPalkinSijoitusTyyppi(eiLasketa);
  // The second bar's entry is empty but its separator stays, which keeps that match.
  EXPECT_EQ(p->TAMooditCaption(nullptr, QStringLiteral("/")), QStringLiteral("Sidottu/"));
  EXPECT_EQ(p->TALajitCaption(f.G, QStringLiteral("/")), QString());
  // Takes the type away again, since the checks below expect this bar to have none: "V/" has an
  // empty second entry.
  q->SetPalkinSijoitusTyyppi(nullptr);

  p->SetPalkinSijoitusTyyppi(f.St);
  EXPECT_EQ(p->TyyppiCaption(ktSijoitustyyppi, nullptr, QStringLiteral("/")), QStringLiteral("V/"));
  EXPECT_EQ(p->TyyppiCaption(ktSijoitustyyppi, f.G, QStringLiteral("/")), QString());
  EXPECT_EQ(p->SijoitusTyyppiCaption(nullptr, true), QStringLiteral("Varaus"));
  EXPECT_EQ(q->SijoitusTyyppiCaption(nullptr, true), QString());
  EXPECT_EQ(p->KurssiTyyppiCaption(nullptr, true), QString());
}

TEST(VakriBaseOtsikot, DurationText) {
  OtsikkoKoulu f;
  TPalkki* p = f.Palkki(f.G, {});
  struct Tapaus {
    int32_t Minuutit;
    const char* Teksti;
  };
  // A zero part is dropped, so 120 gives "2 h" and 45 gives "45m". The sign is written once in
  // front of the whole: -90 splits into 1 and 30 and reads "-1 h 30m".
  const Tapaus tapaukset[] = {{90, "1 h 30m"}, {45, "45m"}, {120, "2 h"}, {-90, "-1 h 30m"}, {-45, "-45m"}, {60, "1 h"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Minuutit);
    p->SetMinuutteja(t.Minuutit);
    EXPECT_EQ(p->KestoString(), QString::fromUtf8(t.Teksti));
  }
  // With zero minutes the duration is taken from the hour fraction: 3/2 is written as 1.50 with
  // two decimals. The separator is read from FormatSettings, so the test holds under any decimal
  // mark.
  p->SetMinuutteja(0);
  p->SetVvt(MakeMurto(3, 2, true));
  EXPECT_EQ(p->KestoString(), QStringLiteral("1") + FormatSettings().DecimalSeparator + QStringLiteral("50"));
}

TEST(VakriBaseOtsikot, TrayCaptions) {
  OtsikkoKoulu f;
  TTarjotin* t = f.K->CreateTarjotin(QStringLiteral("Syksy"));
  TPalkki* a = f.Palkki(f.G, {});
  TPalkki* b = f.Palkki(f.G, {});
  OtsikkoKoulu::Ketjuta(a, b);
  EXPECT_EQ(b->TarjotinCaption(), QString());
  // Tray, number and name are set on the first bar alone and read back through the second, so the
  // caption is found along the chain.
  a->SetTarjotin(t);
  a->SetJohtoNumero(QStringLiteral("3"));
  a->SetTarjotinNimi(QStringLiteral("Palkki A"));
  EXPECT_EQ(b->TarjotinCaption(), QStringLiteral("3: Palkki A"));
  // Stays empty until the tray itself is marked as a study-period tray, although the bar already
  // has a number and a name.
  EXPECT_EQ(a->OpintojaksoCaption(false), QString());
  t->SetOpintojaksoTarjotin(true);
  EXPECT_EQ(a->OpintojaksoCaption(false), QStringLiteral("3: Palkki A"));
  EXPECT_EQ(f.G->OpintojaksoCaption(), QStringLiteral("3: Palkki A"));
  // A placement linked to the tray bar shows the tray bar's caption.
  TPalkki* v = f.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(a);
  EXPECT_EQ(v->TarjotinCaption(), QStringLiteral("3: Palkki A"));
}

TEST(VakriBaseOtsikot, StampsIdentifierAndUserMade) {
  OtsikkoKoulu f;
  f.K->SetTiedosto(QStringLiteral("Koulu.vkd"));
  TPalkki* p = f.Palkki(f.G, {});
  f.K->HandleChanges();
  // The identifier starts with the file name in lower case, then the bar's Idx and the group's
  // caption. The Idx is read from the bar because it depends on how many objects were numbered
  // before it.
  EXPECT_EQ(p->BuildGlobTunniste(), QStringLiteral("koulu.vkd/%1/B##").arg(p->Idx()));

  const TDateTime aika = EncodeDate(2024, 9, 9) + EncodeTime(8, 5, 0, 0);
  // A code and a display name joined by "<|>". OPE1 is a teacher in the school, so the teacher's
  // own caption is shown; X, used for the editor, matches nobody, and the name after the mark is
  // shown instead.
  p->SetTekijanTunniste(QStringLiteral("OPE1<|>Opettaja Yksi"));
  p->SetTekijanTimeStamp(aika);
  p->SetMuokkaajanTunniste(QStringLiteral("X<|>Ulla Ulkona"));
  p->SetMuokkaajanTimeStamp(aika);
  // Unplaced: the stamps read as zero.
  EXPECT_EQ(p->TekijanTimeStampCaption(), f.Ope[1]->Caption());
  p->SetPaiva(1);
  EXPECT_EQ(p->TekijanTimeStampCaption(), QStringLiteral("09.09.2024 08:05  ") + f.Ope[1]->Caption());
  EXPECT_EQ(p->MuokkaajanTimeStampCaption(), QStringLiteral("09.09.2024 08:05  Ulla Ulkona"));
  // The buffers return the stored text whole, with no lookup of the teacher.
  EXPECT_EQ(p->TekijanTunnisteBuffer(), QStringLiteral("OPE1<|>Opettaja Yksi"));
  EXPECT_EQ(p->MuokkaajanTunnisteBuffer(), QStringLiteral("X<|>Ulla Ulkona"));
  p->SetMuokkaajanTunniste(QString());
  // Without an identifier the two spaces after the time are left out as well.
  EXPECT_EQ(p->MuokkaajanTimeStampCaption(), QStringLiteral("09.09.2024 08:05"));

  // Compared with the part before "<|>", not with the whole stored text. An empty code matches
  // nothing.
  EXPECT_TRUE(p->IsUserMade(QStringLiteral("OPE1")));
  EXPECT_FALSE(p->IsUserMade(QStringLiteral("OPE2")));
  EXPECT_FALSE(p->IsUserMade(QString()));
  SetVakriUser(nullptr);
  // "###" stands for the current user. It gives false when there is no user and when the user has
  // no code yet, and otherwise compares the user's code with the maker's.
  EXPECT_FALSE(p->IsUserMade(QStringLiteral("###")));
  auto u = std::make_unique<TVakriUser>();
  // Ownership moves to SetVakriUser on the next line, so this plain pointer is kept for changing
  // the code afterwards. It is not used after the user is reset.
  TVakriUser* user = u.get();
  SetVakriUser(std::move(u));
  EXPECT_FALSE(p->IsUserMade(QStringLiteral("###")));
  user->SetTunnisteVakrissa(QStringLiteral("OPE1"));
  EXPECT_TRUE(p->IsUserMade(QStringLiteral("###")));
  user->SetTunnisteVakrissa(QStringLiteral("OPE2"));
  EXPECT_FALSE(p->IsUserMade(QStringLiteral("###")));
  SetVakriUser(nullptr);
}

}  // namespace
