// The student register opened on the demo students with the study-record
// panel below the card editor, as a user with chosen rights of "OppHenk".
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <vector>

#include "platform/Forms.h"
#include "record/kouluntiedot.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/register/RekRuutu.h"
#include "support/FakeDemoData.h"

namespace arvpohjatest {

using namespace pkpohjatest;

class ArvPohjaFixture : public PkPohjaFixture {
 protected:
  // School year 2025 while the test runs.
  void SetUp() override {
    PkPohjaFixture::SetUp();
    SetKoulunLukuvuosi(2025);
  }
  void TearDown() override {
    PkPohjaFixture::TearDown();
    SetKoulunLukuvuosi(FVanhaVuosi);
  }
  const int32_t FVanhaVuosi = KoulunLukuvuosi();

  // The student register with these rights of "OppHenk" (and the sections
  // Muut), the first students listed and student Opp opened.
  TArvPohja* Avaa(const std::vector<int>& Oikeudet, int32_t Opp = 1,
                  const QByteArray& ArvSyotto = QByteArray("\x01\x02\x28\x29\x4b\x4c\x4e"),
                  const QList<QPair<QByteArray, QByteArray>>& Muut = {}) {
    Sulje();
    QByteArray r;
    for (int o : Oikeudet) r += static_cast<char>(o);
    // The teachers' group: the grade-entry window's fields are theirs.
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 1)}});
    QList<QPair<QByteArray, QByteArray>> osiot = {{"opphenk", r}, {"arvsyota", ArvSyotto}};
    osiot += Muut;
    Store().Put(QStringLiteral("groups"), 1, {{2, "opettajat"}, {1000, FakeDemoRights(osiot)}});
    Kirjaudu(40);
    FCachet.Luo(FTalk.get(), &FKannat);
    auto* ohjain = TRekRuutuFixture::Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    Ikkuna()->SetBounds(0, 0, 900, 700);
    Ikkuna()->Font()->SetName(QStringLiteral("DejaVu Sans"));
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->Clear();
    for (int32_t k : {1, 2, 3}) l->AddItem(QString::number(k), k);
    Napsauta({Opp - 1});
    Application->ProcessMessages();
    return ohjain->ArvPohja();
  }
  static std::vector<int> Kaikki() { return {1, 2, 3, 15, 100, 105, 106, 110, 111}; }
};

}  // namespace arvpohjatest
