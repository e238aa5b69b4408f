// Hint texts of a lesson chain.
#include <gtest/gtest.h>

#include <memory>

#include "platform/DateTime.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriUser.h"

namespace {

// The program-wide user for one test, removed again at the end.
struct InfoTestKayttaja {
  // The callback answers for each numbered right and Tunniste is the user's own identifier,
  // compared with the one stamped on a placement. The user is moved into the program-wide slot, so
  // one such object should live at a time: a second would replace the first, and the first
  // destructor to run would empty the slot.
  explicit InfoTestKayttaja(std::function<bool(int32_t)> Oikeudet, const QString& Tunniste = QString()) {
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu(std::move(Oikeudet));
    u->SetTunnisteVakrissa(Tunniste);
    SetVakriUser(std::move(u));
  }
  // Runs at the end of the scope, also when a failed assertion leaves the test early, so the next
  // block or test starts without a user.
  ~InfoTestKayttaja() { SetVakriUser(nullptr); }
};

TEST(PalkkiKetjuInfo, MinutePlacementHeading) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  // Minute 495 is 8 * 60 + 15, so the lesson starts at 08:15; 45 minutes later is minute 540, or
  // 09:00. The heading must show these two times.
  KetjuKoulu::Aseta(a, s.J1, 1, 495, 45);
  auto k = UusiKetju(a);
  const QString info = k->Info(s.J1, nullptr, false);
  EXPECT_TRUE(info.startsWith(QStringLiteral(
      "<h2>08:15 - 09:00   <color=clGray>1 vvt   </b><i>(minuuttisijoitus)</i></color></h2>\r\n\r\n<b>KU0.1</b>")))
      << info.toStdString();
  // Nobody stamped it: no footer.
  EXPECT_FALSE(info.contains(QStringLiteral("<footer>")));
}

TEST(PalkkiKetjuInfo, UnplacedTrayBarHeadingAndPieceLines) {
  KetjuKoulu s;
  TTarjotin* t = s.K->CreateTarjotin(QStringLiteral("Kielet"));
  TRyhma* yksi = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[1], QStringLiteral("YK"), QString());
  // A group with one student is listed by that student's name, where the eight students of KU0.1
  // are given as a count.
  yksi->AddOppResurssi(s.Opp[13]);
  TPalkki* a = s.Ketju({s.Ryhmat[0], yksi}, SkMurto(1), s.J1);
  a->SetTarjotin(t);
  a->SetJohtoNumero(QStringLiteral("3"));
  a->SetTarjotinNimi(QStringLiteral("Kielet"));
  a->AddResurssi(s.Ope[0]);
  // The note has outer spaces and markup of its own. The hint drops the spaces and wraps the rest
  // in raw-text, so the tags stay part of the note.
  a->KetjuNext->SetLisatietoja(QStringLiteral(" <b>tuo kirja</b> "));
  auto k = UusiKetju(a);
  const QString odotettu = QStringLiteral("<h>3: <color=clGray>Kielet</color></h>\r\n") +
                           QStringLiteral("<b>KU0.1</b> (O: ") + s.Ope[0]->LyhCaption() +
                           QStringLiteral(") (7A) 8 opiskelijaa\r\n<b>YK</b> (7B) ") + s.Opp[13]->LongCaption() +
                           QStringLiteral("\r\n<color=clGray><li=\"\"><i><raw-text><b>tuo kirja</b></raw-text></i>"
                                          "</li></color>");
  EXPECT_EQ(k->Info(s.J1, nullptr, false), odotettu);
  // A piece that is not own is greyed.
  k->Jarjesta(yksi, thVakriUser);
  EXPECT_TRUE(k->Info(s.J1, nullptr, false).contains(QStringLiteral("<b><color=clRyhEiKohdeText>KU0.1</color></b>")));
  EXPECT_FALSE(k->Info(s.J1, nullptr, true).contains(QStringLiteral("KU0.1")));
}

TEST(PalkkiKetjuInfo, GroupCodesHideClassesAndStudents) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  auto k = UusiKetju(a);
  // The plain code shows both parts: the class in brackets and the number of students. Each
  // special code below removes the part it already expresses and keeps the other.
  EXPECT_EQ(k->Info(nullptr, nullptr, false), QStringLiteral("<b>KU0.1</b> (7A) 8 opiskelijaa"));
  // The expanded code already names the classes or the students.
  s.Ryhmat[0]->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
  EXPECT_EQ(k->Info(nullptr, nullptr, false),
            QStringLiteral("<b>") + s.Ryhmat[0]->Caption() + QStringLiteral("</b> 8 opiskelijaa"));
  s.Ryhmat[0]->SetRyhmaTunnus(QStringLiteral("#STUDENTNAME"));
  EXPECT_EQ(k->Info(nullptr, nullptr, false), QStringLiteral("<b>") + s.Ryhmat[0]->Caption() + QStringLiteral("</b> (7A)"));
}

TEST(PalkkiKetjuInfo, AllClassesOfTheSchool) {
  KetjuKoulu s;
  TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("KAI"), QString());
  g->AddOppResurssi(s.Opp[0]);
  g->AddOppResurssi(s.Opp[12]);
  // Students 0 and 12 cover 7A and 7B, and each class made here gets one student who also joins
  // the group. With four of four classes present the hint says KAIKKI instead of listing them.
  for (const char* nimi : {"7C", "7D"}) {
    auto* lk = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QString::fromUtf8(nimi), QString()));
    TResurssi* o = s.Res(vakrityyppi::Oppilas, QStringLiteral("X") + QString::fromUtf8(nimi));
    lk->AddOppResurssi(o);
    // The main class is set as well as the membership, because a student's class is also read from
    // the student's side.
    o->SetMainRyhma(lk);
    g->AddOppResurssi(o);
  }
  auto k = UusiKetju(s.Ketju({g}, SkMurto(1)));
  EXPECT_EQ(k->Info(nullptr, nullptr, false), QStringLiteral("<b>KAI</b> (Luokat: KAIKKI) 4 opiskelijaa"));
}

TEST(PalkkiKetjuInfo, RightsDecideTheRemarkAndTheFooter) {
  KetjuKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  KetjuKoulu::Aseta(a, s.J1, 1, 480, 75);
  // The stamp holds an identifier and a display name, split by "<|>". The part before the mark is
  // compared with the user's identifier, the part after it is printed in the footer.
  a->SetTekijanTunniste(QStringLiteral("toinen<|>Toinen Tekijä"));
  a->SetTekijanTimeStamp(EncodeDate(2024, 9, 2) + EncodeTime(10, 5, 0, 0));
  auto k = UusiKetju(a);
  const QString eiOikeutta = QStringLiteral("Sinulla ei ole oikeutta muokata sijoitusta");
  {
    // No signed-in user object: no remark, the footer is shown.
    const QString info = k->Info(s.J1, nullptr, false);
    EXPECT_FALSE(info.contains(eiOikeutta));
    EXPECT_TRUE(info.endsWith(QStringLiteral(
        "\r\n\r\n<footer><color=clGrayText><size=7><i> 02.09.2024 10:05  Toinen Tekijä  (sijoitus tehty)</i></size></color>"
        "</footer>")))
        << info.toStdString();
  }
  {
    // The user is not the one who made the placement, so the remark appears. The footer stays,
    // since the callback grants right 9.
    InfoTestKayttaja u([](int32_t Id) { return Id == 9; }, QStringLiteral("mina"));
    EXPECT_TRUE(k->SijoitusInfo(s.J1, nullptr).contains(eiOikeutta));
    EXPECT_TRUE(k->OngelmatInfo(s.J1, nullptr).contains(eiOikeutta));
    EXPECT_TRUE(k->Info(s.J1, nullptr, false).contains(QStringLiteral("<footer>")));
  }
  {
    // The same rights as above, but the identifier now equals the stamped one, and that alone
    // removes the remark.
    InfoTestKayttaja u([](int32_t Id) { return Id == 9; }, QStringLiteral("toinen"));
    EXPECT_FALSE(k->SijoitusInfo(s.J1, nullptr).contains(eiOikeutta));
  }
  {
    // With no rights granted the footer goes, though the placement still carries its stamp.
    InfoTestKayttaja u([](int32_t) { return false; });
    EXPECT_FALSE(k->Info(s.J1, nullptr, false).contains(QStringLiteral("<footer>")));
  }
}

TEST(PalkkiKetjuInfo, ProblemsOfAnotherPeriodSystemAndTheGridEdge) {
  KetjuKoulu s;
  TSijGrid* g = s.K->CreateSijGrid(QStringLiteral("Pohja"));
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  // The lesson starts 30 minutes before the grid ends and lasts 45, so its last 15 minutes fall
  // outside the grid.
  KetjuKoulu::Aseta(a, s.J1, 1, g->TunnitLoppuu() - 30, 45);
  a->SetLukittu(true);
  auto k = UusiKetju(a);
  // The expected text also fixes the order: the grid remark comes before the lock remark.
  const QString ongelmat = k->OngelmatInfo(s.J1, g);
  EXPECT_EQ(ongelmat, QStringLiteral("<li><i><color=clMaroon>Sijoitus on osittain tuntipohjan ulkopuolella\r\n"
                                     "Valitse ensin tuntipohja, jossa sijoitus näkyy kokonaan</color></i></li>\r\n"
                                     "<li><i><color=clMaroon>Sijoitus on lukittu</color></i></li>"));
  // The bar lies in J1 while Vuosi belongs to another period system. No grid is passed, so the
  // edge remark cannot come first.
  EXPECT_TRUE(k->OngelmatInfo(s.Vuosi, nullptr).startsWith(
      QStringLiteral("<li><i><color=clMaroon>Toisen jaksojärjestelmän sijoitus (Jaksot)</color></i></li>")));
  // Shown in another period: which period it lies in.
  EXPECT_TRUE(k->SijoitusInfo(s.Vuosi, nullptr).startsWith(QStringLiteral("<li><i><color=clMaroon>Jakso: 1")));
}

}  // namespace
