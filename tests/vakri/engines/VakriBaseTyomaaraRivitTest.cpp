// Rows of the workload reports: columns, study weeks, merging and copying.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/murto.h"
#include "platform/Format.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/model/VakriTuntimaara.h"

namespace {

// Checks the rows of the workload reports, where a TKetjuTulostusRivi joins a lesson chain, an
// optional teacher and a set of minutes into printable columns. The fixture builds teaching chains
// and minute records on the chain school, and the tests hand them to rows and read the columns
// back. They cover empty rows, kept and live columns, study weeks, validity on a date, work time
// types, summing and copying. A chain is passed as a released pointer, while the minutes are
// copied and stay with the caller.
struct TyomaaraRiviKoulu : KetjuKoulu {
  TOpettaja* Ope0() { return static_cast<TOpettaja*>(Ope[0]); }
  // A one-bar teaching chain of group 0 with teacher 0 and room 0.
  TPalkkiKetju* Opetus(TMurtoLuku Vvt) {
    TPalkki* p = Ketju({Ryhmat[0]}, Vvt);
    p->AddResurssi(Ope[0]);
    p->AddResurssi(Huone[0]);
    // Released because the row built on the chain takes it over. A caller that makes no row of it
    // would have to free it.
    return UusiKetju(p).release();
  }
  static std::unique_ptr<TTuntimaaraJako> Minuutit(double Yhteensa) {
    auto j = std::make_unique<TTuntimaaraJako>();
    j->Inc(Yhteensa, tmmKaikki);
    return j;
  }
};

TEST(KetjuTulostusRivi, EmptyRowGivesEmptyColumnsAndNoMinutes) {
  TKetjuTulostusRivi r;
  EXPECT_EQ(r.Ketju(), nullptr);
  for (const QString& s : {r.LkCaption(), r.OpettajaCaption(), r.HuoneCaption(), r.RyhmaKootCaption(),
                           r.SijoitusTyyppiCaption(), r.KurssiTyyppiCaption(), r.VoimassaoloCaption(),
                           r.LaskutunnisteetCaption(), r.TALajiCaption(), r.TAMoodiCaption(), r.KouluCaption(),
                           r.OvCaption(), r.JohtoNumero(), r.Caption()})
    EXPECT_TRUE(s.isEmpty()) << s.toStdString();
  EXPECT_FALSE(r.IsOpetusta());
  // True here means that no type is missing. A row without a teacher has nothing to look for, so
  // it does not report a failure.
  EXPECT_TRUE(r.TALajiLoytyi());
  // Validity goes the other way: without a chain the row is not valid.
  EXPECT_FALSE(r.IsVoimassaoleva());
  EXPECT_EQ(r.Tuntimaara()->Yhteensa(), 0);
  EXPECT_EQ(r.Ov(), 0.0);
}

TEST(KetjuTulostusRivi, ColumnsComeFromTheChainAndAreKept) {
  TyomaaraRiviKoulu s;
  s.K->SetKuvaus(QStringLiteral("Testikoulu"));
  s.Huone[0]->SetLyhenne(QStringLiteral("H0"));
  auto minuutit = TyomaaraRiviKoulu::Minuutit(90);
  TPalkkiKetju* ketju = s.Opetus(SkMurto(2));
  TKetjuTulostusRivi r(s.Ope0(), ketju, nullptr, minuutit.get(), 0);
  EXPECT_EQ(r.Ketju(), ketju);
  EXPECT_EQ(r.Opettaja(), s.Ope0());
  EXPECT_EQ(r.Tuntimaara()->Yhteensa(), 90);
  // The row has its own copy of the minutes, so adding to the row does not change the caller's
  // object.
  EXPECT_NE(r.Tuntimaara(), minuutit.get());
  EXPECT_TRUE(r.IsOpetusta());
  // The report date is 0 here, and a chain with no end date set counts as valid.
  EXPECT_TRUE(r.IsVoimassaoleva());
  EXPECT_EQ(r.Caption(), ketju->Caption(true, false, false));
  EXPECT_FALSE(r.Caption().isEmpty());
  EXPECT_EQ(r.HuoneCaption(), ketju->ResCaption(vakrityyppi::Huone, true, nullptr, true));
  EXPECT_FALSE(r.HuoneCaption().isEmpty());
  EXPECT_EQ(r.OpettajaCaption(), ketju->ResCaption(vakrityyppi::Opettaja, true, nullptr, true));
  EXPECT_EQ(r.KouluCaption(), QStringLiteral("Testikoulu"));
  // A kept column stays while the model changes; an uncached one follows.
  const QString huone = r.HuoneCaption();
  // The room column was already read above, and that first reading fixed its text. A rename before
  // the first reading would have shown.
  s.Huone[0]->SetLyhenne(QStringLiteral("UUSI"));
  s.K->SetKuvaus(QStringLiteral("Toinen"));
  EXPECT_EQ(r.HuoneCaption(), huone);
  EXPECT_EQ(r.KouluCaption(), QStringLiteral("Toinen"));
}

TEST(KetjuTulostusRivi, StudyWeeksShowWithAtMostTwoDecimals) {
  TFormatSettingsGuard vartija;
  // The separator is a global setting, and the expected texts are written with a comma, so it is
  // fixed here.
  FormatSettings().DecimalSeparator = QLatin1Char(',');
  struct Tapaus {
    TMurtoLuku Vvt;
    const char* Odotettu;
  };
  // 2 prints without decimals, 5/2 as 2,5 without a trailing zero, and 1234/1000 = 1.234 is cut to
  // 1,23.
  const Tapaus tapaukset[] = {{SkMurto(2), "2"}, {SkMurto(5, 2), "2,5"}, {SkMurto(1234, 1000), "1,23"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Odotettu);
    TyomaaraRiviKoulu s;
    TKetjuTulostusRivi r(s.Opetus(t.Vvt), nullptr, nullptr, 0);
    EXPECT_EQ(r.OvCaption(), QString::fromLatin1(t.Odotettu)) << r.Ov();
  }
}

TEST(KetjuTulostusRivi, NonTeachingChainHasNoStudyWeeks) {
  TyomaaraRiviKoulu s;
  TPalkki* muu = s.K->CreatePalkki(nullptr);
  // The bar does have 3 in Vvt, so the zero below comes from its type and not from a missing
  // value.
  muu->SetTyyppi(vakrityyppi::MuuTyoPalkki);
  muu->SetVvt(SkMurto(3));
  muu->AddResurssi(s.Ope[0]);
  TSafeTList jaksot;
  jaksot.Add(VakriItem(s.J1));
  TKetjuTulostusRivi r(UusiKetju(muu).release(), &jaksot, nullptr, 0);
  EXPECT_FALSE(r.IsOpetusta());
  EXPECT_EQ(r.Ov(), 0.0);
  EXPECT_TRUE(r.OvCaption().isEmpty());
}

TEST(KetjuTulostusRivi, ValidityOnTheReportDate) {
  TyomaaraRiviKoulu s;
  TPalkkiKetju* ketju = s.Opetus(SkMurto(1));
  // The validity ends on day 10 after the Monday, and the later row asks about day 11, one day
  // past the end. The row for the Monday uses another chain with no end set.
  ketju->Pala(0)->SetVoimassaoloLop(SijoitusKoulu::Maanantai + 10);
  TKetjuTulostusRivi ennen(s.Opetus(SkMurto(1)), nullptr, nullptr, SijoitusKoulu::Maanantai);
  EXPECT_TRUE(ennen.IsVoimassaoleva());
  TKetjuTulostusRivi jalkeen(ketju, nullptr, nullptr, SijoitusKoulu::Maanantai + 11);
  EXPECT_FALSE(jalkeen.IsVoimassaoleva());
  EXPECT_FALSE(jalkeen.VoimassaoloCaption().isEmpty());
}

TEST(KetjuTulostusRivi, WorkTimeTypeOfTheTeacher) {
  TyomaaraRiviKoulu s;
  // The school names the type, but no such type with this teacher exists yet, so the first row
  // does not find it.
  s.K->SetTALaji(QStringLiteral("Opetus"));
  TKetjuTulostusRivi ilman(s.Ope0(), s.Opetus(SkMurto(1)), nullptr, nullptr, 0);
  EXPECT_FALSE(ilman.TALajiLoytyi());
  TTALaji* t = s.K->CreateTALaji(QStringLiteral("Opetus"));
  ASSERT_TRUE(t->ChangeOpettaja(s.Ope0()));
  // The same row now finds the type, so the answer is looked up at each call and not kept like the
  // room column.
  EXPECT_TRUE(ilman.TALajiLoytyi());
  TKetjuTulostusRivi opettajaton(s.Opetus(SkMurto(1)), nullptr, nullptr, 0);
  EXPECT_TRUE(opettajaton.TALajiLoytyi());
}

TEST(KetjuTulostusRivi, AddSumsStudyWeeksAndMinutes) {
  TyomaaraRiviKoulu s;
  auto m45 = TyomaaraRiviKoulu::Minuutit(45);
  auto m90 = TyomaaraRiviKoulu::Minuutit(90);
  TKetjuTulostusRivi a(s.Opetus(SkMurto(1)), nullptr, m45.get(), 0);
  TKetjuTulostusRivi b(s.Opetus(SkMurto(5, 2)), nullptr, m90.get(), 0);
  ASSERT_DOUBLE_EQ(a.Ov(), 1.0);
  ASSERT_DOUBLE_EQ(b.Ov(), 2.5);
  // Study weeks give 1 + 2.5 = 3.5 and minutes 45 + 90 = 135. The asserts above pin the starting
  // values, so a wrong sum points to Add.
  a.Add(&b);
  EXPECT_DOUBLE_EQ(a.Ov(), 3.5);
  EXPECT_EQ(a.Tuntimaara()->Yhteensa(), 135);
}

TEST(KetjuTulostusRivi, CopyOwnsItsOwnChain) {
  TyomaaraRiviKoulu s;
  auto m = TyomaaraRiviKoulu::Minuutit(60);
  auto lahde = std::make_unique<TKetjuTulostusRivi>(s.Ope0(), s.Opetus(SkMurto(2)), nullptr, m.get(), 0);
  const QString lk = lahde->HuoneCaption();
  TKetjuTulostusRivi kopio;
  kopio.Kloonaa(lahde.get());
  ASSERT_NE(kopio.Ketju(), nullptr);
  EXPECT_NE(kopio.Ketju(), lahde->Ketju());
  // The source goes before the copy is read, so a chain, minutes or text merely borrowed from it
  // would be dangling in the checks below.
  lahde.reset();
  EXPECT_EQ(kopio.Opettaja(), s.Ope0());
  EXPECT_EQ(kopio.Tuntimaara()->Yhteensa(), 60);
  EXPECT_DOUBLE_EQ(kopio.Ov(), 2.0);
  EXPECT_EQ(kopio.HuoneCaption(), lk);
  EXPECT_TRUE(kopio.IsOpetusta());
  EXPECT_TRUE(kopio.IsVoimassaoleva());
  // Copying an empty row empties this one.
  TKetjuTulostusRivi tyhja;
  // The copy was full and its room column had been read. Chain, kept texts and minutes all have to
  // be cleared, or the old room would still print.
  kopio.Kloonaa(&tyhja);
  EXPECT_EQ(kopio.Ketju(), nullptr);
  EXPECT_TRUE(kopio.HuoneCaption().isEmpty());
  EXPECT_EQ(kopio.Tuntimaara()->Yhteensa(), 0);
}

}  // namespace
