#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>

#include "client/controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace perustietolistatest {

QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// One field item: code, one-byte length, value.
QByteArray Kentta(uint8_t Koodi, const QByteArray& Arvo) {
  return QByteArray(1, static_cast<char>(Koodi)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
}

class RyhmaListaTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 900, 400);
    paneeli = new TRyhmaPerusTietoEdit(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetBounds(0, 0, 880, 380);
    paneeli->SetKoulu(FKoulu);
    grid = paneeli->ListaCtrl();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->PerusTyyppi(), vakrityyppi::Ryhma);
    grid->SetOverrideOikeudet(true);
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->Tyyppi() == vakrityyppi::Ryhma)
        ryhmat.Add(static_cast<TObject*>(r));
    ASSERT_GT(ryhmat.Count(), 0);
    ryhma = static_cast<TRyhma*>(static_cast<TObject*>(ryhmat.Items(0)));
    grid->SetNakyvaLista(&ryhmat);
    form->Show();
  }
  void TearDown() override {
    form.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  template <class S>
  S* Sarake(TSarakeEditMode Moodi) {
    auto* s = new S;
    grid->AddSarake(s, QStringLiteral("S"), 80);
    s->SetEditMode(Moodi);
    return s;
  }
  // The edit as the grid commits it: the panel's save through OnEdit.
  bool Tallenna(TRyhSarake* S, const QString& Data, const QString& Orig = QString()) {
    return grid->OnEdit(grid, ryhma, S, Data, Orig);
  }
  std::vector<QByteArray> Muut() {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("MUUT")) v.push_back(r.Payload);
    return v;
  }
  QByteArray Odotus(uint8_t Koodi, const QByteArray& Arvo) {
    return QByteArray(1, '\1') + U32(ryhma->Idx()) + Kentta(Koodi, Arvo);
  }

  std::unique_ptr<TForm> form;
  TRyhmaPerusTietoEdit* paneeli = nullptr;
  TResTiedotCtrl* grid = nullptr;
  TSafeTList ryhmat;
  TRyhma* ryhma = nullptr;
};

TEST_F(RyhmaListaTest, CellEditsGoToTheServerAsOneFieldOfTheGroup) {
  TProjekti* projekti = FKoulu->FindProjekti(QStringLiteral("Hyvinvointiviikko"));
  ASSERT_NE(projekti, nullptr);
  auto* ope = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Opettajat()->Items(0)));
  ASSERT_NE(ope, nullptr);
  auto* proj = Sarake<TRyhmaProjektiSarake>(editCombo);
  auto* alk = Sarake<TVoimassaoloAlkSarake>(editText);
  auto* lop = Sarake<TVoimassaoloLopSarake>(editText);
  auto* vastuu = Sarake<TRyhmaVastuuOpeSarake>(editCombo);
  TLaskutunnisteSarake* osat[] = {Sarake<TKustannusPaikkaSarake>(editText), Sarake<TLaskutunniste1Sarake>(editText),
                                  Sarake<TLaskutunniste2Sarake>(editText), Sarake<TLaskutunniste3Sarake>(editText),
                                  Sarake<TTiliNumeroSarake>(editText)};

  struct {
    const char* Nimi;
    TRyhSarake* S;
    QString Data;
    QByteArray Odotettu;
  } tapaukset[] = {
      {"project", proj, QStringLiteral("hyvinvointiviikko"), Odotus(106, U32(projekti->Idx()))},
      {"no project", proj, QString(), Odotus(106, QByteArray())},
      {"validity start", alk, QStringLiteral("1.8.2026"), Odotus(108, "01.08.2026")},
      {"validity end", lop, QStringLiteral("31.7.2027"), Odotus(109, "31.07.2027")},
      {"validity cleared", lop, QString(), Odotus(109, QByteArray())},
      {"responsible teacher", vastuu, ope->Lyhenne(), Odotus(110, U32(ope->Idx()))},
      {"cost centre", osat[0], QStringLiteral("KP1"), Odotus(204, "KP1")},
      {"code 1", osat[1], QStringLiteral("T1"), Odotus(205, "T1")},
      {"code 2", osat[2], QStringLiteral("T2"), Odotus(206, "T2")},
      {"code 3", osat[3], QStringLiteral("Ä3"), Odotus(207, "\xC4" "3")},
      {"account", osat[4], QStringLiteral("4010"), Odotus(208, "4010")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    Tallenna(t.S, t.Data);
    const auto muut = Muut();
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].toHex(' '), t.Odotettu.toHex(' '));
  }
}

TEST_F(RyhmaListaTest, AValueThatNamesNothingIsNotStoredAsACleared) {
  auto* proj = Sarake<TRyhmaProjektiSarake>(editCombo);
  auto* alk = Sarake<TVoimassaoloAlkSarake>(editText);
  auto* vastuu = Sarake<TRyhmaVastuuOpeSarake>(editCombo);
  auto* muu = Sarake<TRyhmaPaattyyJaksossaSarake>(editText);
  struct {
    const char* Nimi;
    TRyhSarake* S;
    const char* Data;
    bool Tulos;
  } tapaukset[] = {
      {"unknown project", proj, "Ei ole", false},
      {"no date", alk, "31.02.2026", false},
      {"not a date", alk, "huomenna", false},
      {"unknown teacher", vastuu, "XYZ?", false},
      {"a column the list does not store", muu, "P1", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    EXPECT_EQ(Tallenna(t.S, QString::fromUtf8(t.Data)), t.Tulos);
    EXPECT_TRUE(Muut().empty());
  }
}

TEST_F(RyhmaListaTest, SeveralDifferentValuesAreReplacedOnlyAfterAQuestion) {
  auto* kp = Sarake<TKustannusPaikkaSarake>(editText);
  for (bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    FServer.ClearRequests();
    FScript.ExpectModal(QStringLiteral("Tiedon muuttaminen"), [kylla](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_TRUE(d.Viesti->Text().startsWith(QStringLiteral("Ryhmälle on merkitty useita eri resursseja.")));
      (kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    });
    EXPECT_TRUE(Tallenna(kp, QStringLiteral("KP2"), QStringLiteral("(useita)")));
    EXPECT_EQ(Muut().size(), kylla ? 1u : 0u);
  }
}

TEST_F(RyhmaListaTest, AnEditCommittedInTheGridReachesTheServer) {
  auto* kp = Sarake<TKustannusPaikkaSarake>(editText);
  FServer.ClearRequests();
  TBitmap b;
  grid->PaintTo(b);
  ASSERT_TRUE(grid->StartEdit(kp, grid->Oliot()->IndexOf(ryhma)));
  auto* e = dynamic_cast<TTextSarakeEdit*>(grid->Edit());
  ASSERT_NE(e, nullptr);
  e->Edit()->SetText(QStringLiteral("KP77"));
  grid->Edit()->SaveRyhEdit();
  const auto muut = Muut();
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].toHex(' '), Odotus(204, "KP77").toHex(' '));
}

}  // namespace perustietolistatest
