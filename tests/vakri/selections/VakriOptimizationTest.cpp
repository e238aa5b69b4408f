#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QString>

#include "Utils/SafeStringList.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriOptimointi.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/selections/VakriOptimization.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

QString I(const TVakriBaseClass* o) { return QString::number(o->Idx()); }

// A small tray: two courses given out of index order, a bar given twice, a
// placed bar and a reservation that stay out, a room and a group with no
// maximum, a locked group, weekly hours 1/3 and 2, a chain without a period.
struct OptimointiKoulu : SijoitusKoulu {
  TPalkki* Kolmannes = nullptr;  // course 1, 1/3 h, teacher 0, period 1
  TPalkki* Kaksi = nullptr;      // course 0, 2 h, room 0, no period
  TSafeTList Palkit;
  OptimointiKoulu() : SijoitusKoulu(2, 12) {
    static_cast<THuone*>(Huone[0])->SetMaxOppilasMaara(0);
    static_cast<THuone*>(Huone[1])->SetMaxOppilasMaara(30);
    Ryhmat[0]->SetMaxOppLkm(0);
    Ryhmat[0]->SetLukittu(true);
    Ryhmat[1]->SetMaxOppLkm(16);
    Kolmannes = Ketju({Ryhmat[1]}, SkMurto(1, 3), J1);
    Kolmannes->AddResurssi(Ope[0]);
    Kaksi = Ketju({Ryhmat[0]}, SkMurto(2));
    Kaksi->AddResurssi(Huone[0]);
    Kaksi->AddResurssi(Huone[1]);
    TPalkki* sijoitettu = Ketju({Ryhmat[0]}, SkMurto(1), J1);
    sijoitettu->SetPaiva(1);
    TPalkki* varaus = K->CreateVaraus(nullptr);
    Kurssit[0]->Valinnat()->Add(VakriItem(Opp[11]));
    for (TPalkki* p : {Kolmannes, Kaksi, Kaksi, sijoitettu, varaus}) Palkit.Add(VakriItem(p));
  }
  // The problem as the timetabling server receives it when a session is
  // given, else as built.
  QString Ongelma(TVakriOptimizeTraySelectionMode Mode, TVakriKoulutManagerClient* Talk = nullptr,
                  TFakeVakriOptimointi* Palvelu = nullptr) {
    TVakriOptimizeTrayBuilder b(K, &Palkit, {4, Mode});
    if (!b.Build() || !b.GetProblemJson()) return QStringLiteral("(no problem)");
    if (!Talk || !Palvelu) return QString::fromStdString(b.GetProblemJson()->dump());
    if (Talk->StartOptimizationProblem(K->KouluId(), *b.GetProblemJson()) != 0) return QStringLiteral("(refused)");
    const std::vector<QByteArray> saadut = Palvelu->Ongelmat();
    return saadut.empty() ? QStringLiteral("(nothing sent)") : QString::fromUtf8(saadut.back());
  }
  QString Oppilaat(int Eka, int Vika) {
    QStringList s;
    for (int i = Eka; i <= Vika; ++i) s << I(Opp[static_cast<size_t>(i)]);
    return s.join(QLatin1Char(','));
  }
  QString OppilasOliot(std::initializer_list<int> Lista) {
    QStringList s;
    for (int i : Lista) s << QStringLiteral("{\"id\":%1}").arg(I(Opp[static_cast<size_t>(i)]));
    return s.join(QLatin1Char(','));
  }
};

}  // namespace

TEST(VakriOptimizationTest, TheProblemOfASmallTrayByteForByteInEachSelectionMode) {
  OptimointiKoulu k;
  // The whole payload as the fake timetabling server records it.
  TLibNokoUtils::ResetForTesting();
  TFakeVakriServer server;
  server.AddUser(QStringLiteral("suunnittelija"), QString());
  TFakeVakriOptimointi palvelu(server);
  ASSERT_GT(server.StartTcp(), 0);
  TVakriKoulutManagerClient talk;
  ASSERT_EQ(talk.Connect(QStringLiteral("127.0.0.1"), server.TcpPort(), pTCP), csOk);
  ASSERT_TRUE(talk.Login(QStringLiteral("suunnittelija"), QStringLiteral("F"), QString()));
  ASSERT_LT(k.Kurssit[0]->Idx(), k.Kurssit[1]->Idx());
  // Students: group 0 has 0..7, group 1 has 3..10; student 11 chose course 0.
  const QString resurssit =
      QStringLiteral("\"teachers\":[{\"id\":%1}],\"rooms\":[{\"id\":%2,\"maxStudentCount\":null},"
                     "{\"id\":%3,\"maxStudentCount\":30}],\"personnel\":[],\"otherResources\":[]")
          .arg(I(k.Ope[0]), I(k.Huone[0]), I(k.Huone[1]));
  const QString lohko0 =
      QStringLiteral("{\"id\":%1,\"groupId\":%2,\"periodId\":0,\"maxStudentCount\":null,\"isLocked\":true,"
                     "\"scope\":2,\"students\":[%3],\"teachers\":[],\"rooms\":[%4,%5],\"personnel\":[],"
                     "\"otherResources\":[]}")
          .arg(I(k.Kaksi), I(k.Ryhmat[0]), QStringLiteral("%G0"), I(k.Huone[0]), I(k.Huone[1]));
  const QString lohko1 =
      QStringLiteral("{\"id\":%1,\"groupId\":%2,\"periodId\":%3,\"maxStudentCount\":16,\"isLocked\":false,"
                     "\"scope\":0.33,\"students\":[%4],\"teachers\":[%5],\"rooms\":[],\"personnel\":[],"
                     "\"otherResources\":[]}")
          .arg(I(k.Kolmannes), I(k.Ryhmat[1]), I(k.J1), QStringLiteral("%G1"), I(k.Ope[0]));
  auto ongelma = [&](const QString& opp, const QString& kurssi0, const QString& kurssi1, bool lohkoissa) {
    QString t = QStringLiteral("{\"settings\":{\"unitAmout\":4},\"students\":[%1],%2,\"courses\":["
                               "{\"id\":%3,\"students\":[%4],\"blocks\":[%5]},"
                               "{\"id\":%6,\"students\":[%7],\"blocks\":[%8]}]}")
                    .arg(opp, resurssit, I(k.Kurssit[0]), kurssi0, lohko0, I(k.Kurssit[1]), kurssi1, lohko1);
    t.replace(QStringLiteral("%G0"), lohkoissa ? k.Oppilaat(0, 7) : QString());
    t.replace(QStringLiteral("%G1"), lohkoissa ? k.Oppilaat(3, 10) : QString());
    return t;
  };
  const QString kaikki = k.OppilasOliot({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(k.Ongelma(tsmCourseAndGroupSelections, &talk, &palvelu), ongelma(kaikki, I(k.Opp[11]), QString(), true));
  EXPECT_EQ(k.Ongelma(tsmAllAsCourseSelections, &talk, &palvelu),
            ongelma(kaikki, k.Oppilaat(0, 7) + QLatin1Char(',') + I(k.Opp[11]), k.Oppilaat(3, 10), false));
  EXPECT_EQ(k.Ongelma(tsmOnlyGroupSelections, &talk, &palvelu),
            ongelma(k.OppilasOliot({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), QString(), QString(), true));
  EXPECT_EQ(palvelu.Ongelmat().size(), 3u);
  talk.Disconnect();
}

TEST(VakriOptimizationTest, ValidBarsAndModes) {
  OptimointiKoulu k;
  EXPECT_TRUE(TVakriOptimizationUtils::IsValidPalkki(k.Kaksi));
  TPalkki* nolla = k.Ketju({k.Ryhmat[0]}, MurtoEmpty());
  TPalkki* ryhmaton = k.Ketju({nullptr}, SkMurto(1));
  for (TPalkki* p : {nolla, ryhmaton}) EXPECT_FALSE(TVakriOptimizationUtils::IsValidPalkki(p));

  TSafeTList vainHuonot;
  for (TPalkki* p : {nolla, ryhmaton}) vainHuonot.Add(VakriItem(p));
  TVakriOptimizeTrayBuilder b(k.K, &vainHuonot, {2, tsmOnlyGroupSelections});
  EXPECT_FALSE(b.Build());
  EXPECT_EQ(b.GetProblemJson(), nullptr);

  EXPECT_EQ(TVakriOptimizationUtils::IndexToSelectionMode(1), tsmCourseAndGroupSelections);
  EXPECT_EQ(TVakriOptimizationUtils::IndexToSelectionMode(2), tsmAllAsCourseSelections);
  for (int i : {0, 3, -1}) EXPECT_EQ(TVakriOptimizationUtils::IndexToSelectionMode(i), tsmOnlyGroupSelections);
  EXPECT_EQ(RajaToJson(-3).dump(), "null");
  EXPECT_EQ(RajaToJson(7).dump(), "7");
}
