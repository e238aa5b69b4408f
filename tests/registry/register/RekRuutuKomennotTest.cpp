// Commands on many cards: cards between schools ("KTPK" per mode), the
// recommended-fields report ("SUOS"), the Varda clearing, photos in bulk,
// the study-record commands and the transfer-result display. Wire bytes are
// read back from the fake server's recording.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "controls/OptionReq.h"
#include "controls/PickCodeMany.h"
#include "controls/SiirtoListBox.h"
#include "controls/askoptionsfrm.h"
#include "controls/kysyrivi.h"
#include "platform/StdCtrls.h"
#include "print/SivutusTestSupport.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "record/multi.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/register/RekRuutuKomennot.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "session/ConnectionVariables.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeCodec.h"
#include "support/RealInput.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/ViestiListaKaappaus.h"

using namespace henkedittest;
using fakeserver::Int32Le;

namespace {

QByteArray KmTeksti16(const QByteArray& T) {
  return QByteArray(1, static_cast<char>(T.size() & 0xff)) + QByteArray(1, static_cast<char>(T.size() >> 8)) + T;
}
QByteArray KmLen32(const QByteArray& B) { return Int32Le(static_cast<int32_t>(B.size())) + B; }
// The column headings of a pick list, left to right.
QStringList Sarakkeet(TPickManyForm& P) {
  QStringList out;
  for (int32_t i = 0; i < P.Lista->ColCount(); ++i) out << P.Lista->Column(i)->Caption();
  return out;
}
QByteArray KmKortit(std::initializer_list<int32_t> L) {
  QByteArray b;
  for (int32_t n : L) b += Int32Le(n);
  return b;
}

// Answers the print dialog with a target (or cancels) without showing it.
class TTulostusVastaus : public TTulostusPalvelut {
 public:
  bool VastaaTulostusValintaan(TTulostusTauluSelkar& Taulu) override {
    ++Kysytty;
    Taulu.SetTulostusKohde(Kohde);
    return true;
  }
  TTulostusKohde Kohde = Hylkaa;
  int Kysytty = 0;
  TTulostusPalvelutScope Scope{*this};
};

// A controller whose photo import window hands back a chosen answer.
class TKuvaRekRuutu : public TOppRekRuutu {
 public:
  void AvaaAliIkkuna(TRekAliIkkuna& P) override {
    // The photo import's own window and the field mover are not run here.
    const bool oma = P.Luokka == QLatin1String("TMassaKuvantuontiRuutu") || P.Luokka == QLatin1String("TSimpleTasoittaja");
    if (!oma) {
      TOppRekRuutu::AvaaAliIkkuna(P);
      return;
    }
    Pyydetyt.push_back(P);
    P.Ok = Vastaus.has_value();
    if (Vastaus) P.Data = *Vastaus;
  }
  std::optional<QByteArray> Vastaus;
  std::vector<TRekAliIkkuna> Pyydetyt;
};

}  // namespace

class RekRuutuKomennotTest : public TRekRuutuFixture {
 protected:
  template <class T = TOppRekRuutu>
  T* Opp() {
    return Avaa<T>(QStringLiteral("OppHenk"));
  }
  // Students 1, 2 and 3 listed and selected, the first open.
  void KolmeValittua() {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->Clear();
    l->AddItem(QStringLiteral("Eka"), 1);
    l->AddItem(QStringLiteral("Toka"), 2);
    l->AddItem(QStringLiteral("Kolmas"), 3);
    Napsauta({0, 1, 2});
  }
  // Exactly these fields of the open form are copyable.
  void Kopioitavat(std::initializer_list<int32_t> Kentat) {
    THenkEditRunner kulku(FOhjain->HenkEdit());
    kulku.OnControl = [Kentat](TCaptionControl* c, TWinControl*) {
      c->SetKopioitavissa(std::find(Kentat.begin(), Kentat.end(), c->Kentta()) != Kentat.end());
      return true;
    };
    kulku.Run();
  }
  std::vector<TFakeRequest> Pyynnot(const QByteArray& Komento) const {
    std::vector<TFakeRequest> out;
    for (const TFakeRequest& r : FServer.Requests())
      if (r.Command == Komento) out.push_back(r);
    return out;
  }
  // A pick list answered with the rows of these numbers.
  void Valitse(const QString& Otsikko, std::initializer_list<int32_t> Numerot) {
    TIntegerArray n(Numerot);
    Script.ExpectModal(Otsikko, [n](TCustomForm& f) {
      auto& p = dynamic_cast<TPickManyForm&>(f);
      for (int32_t k : n)
        if (p.Lista->FindRiviIndex(k) < 0) p.Lista->Add(k, 0, QStringLiteral("Koulu %1").arg(k), clBlack);
      p.SetValitut(TLinkMulti::ToMulti(n));
      p.Ok->Click();
      return static_cast<int>(mrOk);
    });
  }
  // The option dialog answered with a choice and a secondary choice.
  void Vaihtoehto(const QString& Otsikko, int Valinta, int Toissijainen = -1, int Optiot = 0) {
    Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
      auto& d = dynamic_cast<TAskOptionFrm&>(f);
      d.OptionGrp->SetItemIndex(Valinta);
      if (Toissijainen >= 0) d.SecondaryOptionGrp->SetItemIndex(Toissijainen);
      for (size_t i = 0; i < d.Optiot().size(); ++i) d.Optiot()[i]->SetChecked((Optiot >> i) & 1);
      d.OkBtn->Click();
      return d.ModalResult();
    });
  }
  // The question dialog answered Yes with these boxes ticked.
  void Kylla(const QString& Teksti, int Ruudut = 0, int Vastaus = -1) {
    Script.ExpectModal(Teksti, [=](TCustomForm& f) {
      auto& q = dynamic_cast<TOptionRequForm&>(f);
      for (int i = 0; i < q.BoxCount(); ++i)
        if (auto* c = dynamic_cast<TCheckBox*>(q.Box(i))) c->SetChecked((Ruudut >> i) & 1);
        else if (auto* rb = dynamic_cast<TRadioButton*>(q.Box(i))) rb->SetChecked((Ruudut >> i) & 1);
      if (Vastaus == -1) q.Yes->Click();
      else q.No->Click();
      return q.ModalResult();
    });
  }
};

// Copy: the chosen school and student kind, the copyable fields, mode 'K',
// the records answer; the count shown (0 for a reply that is no number).
TEST_F(RekRuutuKomennotTest, CopyToAnotherSchoolSendsModeKAndShowsTheCount) {
  Store().Put(QStringLiteral("KoulunTiedot"), 7, {{2, "Toinen koulu"}});
  Store().Put(QStringLiteral("Opptyyppi"), 20, {{2, "Lukio"}});
  struct {
    QByteArray Vastaus;
    QString Naytetty;
  } tapaukset[] = {{Int32Le(3), QStringLiteral("Kortteja kopioitiin: 3")},
                   {QByteArray(), QStringLiteral("Kortteja kopioitiin: 0")}};
  for (const auto& t : tapaukset) {
    auto* r = Opp();
    KolmeValittua();
    Kopioitavat({8, 12, 40});
    FServer.SetReply("KTPK", t.Vastaus);
    FServer.ClearRequests();
    Valitse(QStringLiteral("Mihin kouluun kopioidaan?"), {7});
    Script.ExpectModal(QStringLiteral("Valitse käytettävä opiskelijalaji"), [](TCustomForm& f) {
      auto& p = dynamic_cast<TPickManyForm&>(f);
      p.Lista->Add(20, 0, QStringLiteral("Lukio"), clBlack);
      p.SetValitut(TLinkMulti::ToMulti({20}));
      p.Ok->Click();
      return static_cast<int>(mrOk);
    });
    Script.ExpectMessage(QStringLiteral("Kopioidaanko myös suoritukset"), IDYES);
    Script.ExpectMessage(t.Naytetty, IDOK);
    r->KopKoululleClick(nullptr);
    const auto k = Pyynnot("KTPK");
    ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
    // Register, cards, fields (8, 12, 40 are copyable on the form), mode.
    const QByteArray alku = KmTeksti16("OppHenk") + KmLen32(KmKortit({1, 2, 3})) + KmLen32(KmKortit({8, 12, 40})) + "K";
    EXPECT_EQ(k[0].Payload.left(alku.size()).toHex(), alku.toHex());
    EXPECT_TRUE(k[0].Payload.endsWith(QByteArray("10"))) << "records yes, applications no";
    Sulje();
  }
}

// The demo's student kinds are offered after the target school in the one
// column headed "Opiskelijalaji"; the kind a person clicks and accepts is
// the one sent.
TEST_F(RekRuutuKomennotTest, CopyOffersTheDemosStudentKinds) {
  Store().Put(QStringLiteral("KoulunTiedot"), 7, {{2, "Toinen koulu"}});
  auto* r = Opp();
  KolmeValittua();
  Kopioitavat({8, 12, 40});
  FServer.SetReply("KTPK", Int32Le(3));
  FServer.ClearRequests();
  Valitse(QStringLiteral("Mihin kouluun kopioidaan?"), {7});
  QStringList lajit, sarakkeet;
  int32_t valittu = 0;
  Script.ExpectModal(QStringLiteral("Valitse käytettävä opiskelijalaji"), [&](TCustomForm& f) {
    auto& p = dynamic_cast<TPickManyForm&>(f);
    sarakkeet = Sarakkeet(p);
    for (int32_t n : p.Lista->GetNumerot()) lajit << p.Lista->Get(n, 0);
    TListBox* lista = p.Lista->Lista();
    const int rivi = lajit.indexOf(QStringLiteral("IB Kansainvälinen linja"));
    if (rivi < 0) return static_cast<int>(mrCancel);
    valittu = p.Lista->GetRiviIndex(rivi);
    realinput::Click(realinput::ListArea(lista), realinput::TextOf(lista, rivi));
    QWidget* ok = p.Ok->Widget();
    realinput::Click(ok, ok->rect().center());
    return p.Tulos() ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  });
  Script.ExpectMessage(QStringLiteral("Kopioidaanko myös suoritukset"), IDNO);
  Script.ExpectMessage(QStringLiteral("Kortteja kopioitiin: 3"), IDOK);
  r->KopKoululleClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(sarakkeet, QStringList({QStringLiteral("Opiskelijalaji")}));
  EXPECT_EQ(lajit, QStringList({QStringLiteral("AL Aikuislukio"), QStringLiteral("IB Kansainvälinen linja"),
                                QStringLiteral("NL Nuorten lukio")}));
  const auto k = Pyynnot("KTPK");
  ASSERT_EQ(k.size(), 1u);
  ASSERT_GT(valittu, 0);
  // After the fields and the mode: the student kind and the school.
  EXPECT_TRUE(k[0].Payload.contains(KmLen32(KmKortit({8, 12, 40})) + "K" + Int32Le(valittu).left(2) + Int32Le(7).left(2)))
      << k[0].Payload.toHex().toStdString();
}

// Two web-service account fields copyable: the validity date is asked
// once, and an empty answer asks whether to go on without one.
TEST_F(RekRuutuKomennotTest, CopyAsksTheValidityDateOnce) {
  Rekisteri(QStringLiteral("OppHenk"),
            {Maar(2, 0, QStringLiteral("Sukunimi")), Maar(1010, 0, QStringLiteral("Tunnus")),
             Maar(1043, 0, QStringLiteral("Salasana"))},
            {QStringLiteral("Tiedot")},
            {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
             Alu(1010, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56),
             Alu(1043, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 104)});
  Store().Put(QStringLiteral("KoulunTiedot"), 7, {{2, "Toinen koulu"}});
  auto* r = Opp();
  KolmeValittua();
  Kopioitavat({1010, 1043});
  FServer.SetReply("KTPK", KmLen32(QByteArray()));
  FServer.ClearRequests();
  Valitse(QStringLiteral("Mihin kouluun kopioidaan?"), {7});
  Script.ExpectModal(QStringLiteral("Valitse käytettävä opiskelijalaji"), [](TCustomForm& f) {
    auto& p = dynamic_cast<TPickManyForm&>(f);
    p.Lista->Add(20, 0, QStringLiteral("Lukio"), clBlack);
    p.SetValitut(TLinkMulti::ToMulti({20}));
    p.Ok->Click();
    return static_cast<int>(mrOk);
  });
  auto pvm = [this](const QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Hoplon käyttäjätunnusten voimaantulo"), [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Teksti);
      q.Ok->Click();
      return q.ModalResult();
    });
  };
  pvm(QString());
  Script.ExpectMessage(QStringLiteral("Ilman päivämäärää"), IDNO);
  pvm(QStringLiteral("1.8.2026"));
  Script.ExpectMessage(QStringLiteral("Kopioidaanko myös suoritukset"), IDNO);
  Script.ExpectMessage(QStringLiteral("Kortteja kopioitiin"), IDOK);
  r->KopKoululleClick(nullptr);
  const auto k = Pyynnot("KTPK");
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_TRUE(k[0].Payload.contains(KmLen32(KmKortit({1010, 1043})) + "K"));
}

// The school list as a person uses it: a click on a school's row and Enter
// accept that school, as "Ok" does.
TEST_F(RekRuutuKomennotTest, EnterInTheSchoolListAcceptsTheClickedSchool) {
  auto* r = Opp();
  KolmeValittua();
  Kopioitavat({8});
  FServer.ClearRequests();
  int32_t valittu = 0;
  Script.ExpectModal(QStringLiteral("Mihin kouluun kopioidaan?"), [&valittu](TCustomForm& f) {
    auto& p = dynamic_cast<TPickManyForm&>(f);
    for (int32_t k : {7, 8})
      if (p.Lista->FindRiviIndex(k) < 0) p.Lista->Add(k, 0, QStringLiteral("Koulu %1").arg(k), clBlack);
    TListBox* lista = p.Lista->Lista();
    const int rivi = p.Lista->FindRiviIndex(8);
    realinput::Click(realinput::ListArea(lista), realinput::TextOf(lista, rivi));
    realinput::Key(lista->Widget(), Qt::Key_Return);
    EXPECT_NE(p.ModalResult(), mrNone) << "Enter left the dialog open";
    EXPECT_TRUE(p.Tulos()) << "Enter accepts";
    valittu = p.Valittu();
    return p.Tulos() ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  });
  // The next question is declined: only the school's choice is looked at.
  Script.ExpectModal(QStringLiteral("Valitse käytettävä opiskelijalaji"), [](TCustomForm& f) {
    dynamic_cast<TPickManyForm&>(f).Hylkaa->Click();
    return static_cast<int>(mrCancel);
  });
  r->KopKoululleClick(nullptr);
  EXPECT_EQ(valittu, 8);
  EXPECT_TRUE(Pyynnot("KTPK").empty());
}

// No copyable fields: a message and nothing sent.
TEST_F(RekRuutuKomennotTest, CopyWithoutCopyableFieldsSendsNothing) {
  auto* r = Opp();
  KolmeValittua();
  Kopioitavat({});
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Kortteja ei kopioitu sillä kopioitavia kenttiä ei ole määritelty."), IDOK);
  r->KopKoululleClick(nullptr);
  EXPECT_TRUE(Pyynnot("KTPK").empty());
}

// Updating copies: the chosen options decide what is sent; nothing chosen
// sends nothing; a refused save ends before any question.
TEST_F(RekRuutuKomennotTest, UpdateCopiesSendsModePWithTheChosenOptions) {
  auto* r = Opp();
  KolmeValittua();
  Kopioitavat({8, 12, 40});
  FServer.ClearRequests();
  Kylla(QStringLiteral("Kopioitavien tietojen päivitys"), 1 | 4);
  Script.ExpectMessage(QStringLiteral("Kortteja päivitettiin 3"), IDOK);
  r->PaivitaKopKortitClick(nullptr);
  auto k = Pyynnot("KTPK");
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  const QByteArray alku = KmTeksti16("OppHenk") + KmLen32(KmKortit({1, 2, 3})) + KmLen32(KmKortit({8, 12, 40})) + "P";
  EXPECT_EQ(k[0].Payload.left(alku.size()).toHex(), alku.toHex());
  EXPECT_TRUE(k[0].Payload.endsWith(QByteArray("10")));

  // No field box and no options: nothing to update.
  FServer.ClearRequests();
  Kylla(QStringLiteral("Kopioitavien tietojen päivitys"), 0);
  Script.ExpectMessage(QStringLiteral("Kortteja ei päivitetty sillä kopioitavia tietoja ei valittu."), IDOK);
  r->PaivitaKopKortitClick(nullptr);
  EXPECT_TRUE(Pyynnot("KTPK").empty());
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus()) << "the block is cleared on every way out";
}

// The field list through the mover: only the fields left to update go.
TEST_F(RekRuutuKomennotTest, UpdateCopiesWithTheFieldListSendsTheFieldsKept) {
  auto* r = Opp<TKuvaRekRuutu>();
  KolmeValittua();
  Kopioitavat({8, 12, 40});
  r->Vastaus = KmKortit({40});
  FServer.ClearRequests();
  Kylla(QStringLiteral("Kopioitavien tietojen päivitys"), 1 | 2);
  Script.ExpectMessage(QStringLiteral("Kortteja päivitettiin"), IDOK);
  r->PaivitaKopKortitClick(nullptr);
  auto k = Pyynnot("KTPK");
  ASSERT_EQ(k.size(), 1u);
  EXPECT_TRUE(k[0].Payload.contains(KmLen32(KmKortit({40})) + "P"));
  ASSERT_FALSE(r->Pyydetyt.empty());
  EXPECT_EQ(r->Pyydetyt.back().Data, KmKortit({8, 12, 40})) << "every field starts on the list to update";
}

// The same through the real mover: every field starts on the right-hand
// list of fields to update; a field moved to the left is not sent, and a
// cancelled mover sends nothing.
TEST_F(RekRuutuKomennotTest, TheFieldMoverOffersEveryFieldToUpdateAndSendsWhatStays) {
  auto* r = Opp();
  KolmeValittua();
  Kopioitavat({8, 12, 40});
  FServer.ClearRequests();
  Kylla(QStringLiteral("Kopioitavien tietojen päivitys"), 1 | 2);
  Script.ExpectModal(QStringLiteral("Määritä päivitettävät kentät"), [](TCustomForm& F) {
    auto& t = dynamic_cast<TSimpleTasoittaja&>(F);
    EXPECT_EQ(t.Otsikko1->Caption(), QStringLiteral("Kentät, joita ei päivitetä"));
    EXPECT_EQ(t.Otsikko2->Caption(), QStringLiteral("Päivitettävät kentät"));
    EXPECT_EQ(t.Lista1->Count(), 0);
    EXPECT_EQ(t.Lista2->Count(), 3);
    if (t.Lista2->Count() != 3) return static_cast<int>(mrCancel);
    EXPECT_EQ(t.Lista2->GetNum(0), 8);
    EXPECT_EQ(t.Lista2->GetNum(2), 40);
    t.Lista2->SetSelected(1, true);
    t.Siirra2->Click();
    t.Tallenna->Click();
    return t.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Kortteja päivitettiin"), IDOK);
  r->PaivitaKopKortitClick(nullptr);
  auto k = Pyynnot("KTPK");
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  EXPECT_TRUE(k[0].Payload.contains(KmLen32(KmKortit({8, 40})) + "P"));

  FServer.ClearRequests();
  Kylla(QStringLiteral("Kopioitavien tietojen päivitys"), 1 | 2);
  Script.ExpectModal(QStringLiteral("Määritä päivitettävät kentät"), mrCancel);
  r->PaivitaKopKortitClick(nullptr);
  EXPECT_TRUE(Pyynnot("KTPK").empty());
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
}

// Street addresses: mode 'S' with the chosen save mode; the students left
// without a school are searched on Yes; an empty grid prints nothing.
TEST_F(RekRuutuKomennotTest, MoveByStreetAddressReadsBothParts) {
  Store().Put(QStringLiteral("katuoskoulut"), 0, {});
  auto* r = Opp();
  KolmeValittua();
  TTulostusVastaus tulostus;
  FServer.SetReply("KTPK", KmLen32(KmKortit({2, 3})) + KmLen32(QByteArray()));
  FServer.ClearRequests();
  Script.ExpectModal(QStringLiteral("Opiskelijoiden siirto kouluille"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    dynamic_cast<TRadioButton*>(q.Box(1))->SetChecked(true);
    q.Yes->Click();
    return q.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Haetaanko oppilaat joille ei löytynyt koulua"), IDYES);
  r->SiirraOppKouluilleClick(nullptr);
  auto k = Pyynnot("KTPK");
  ASSERT_EQ(k.size(), 1u) << Script.Report().toStdString();
  const QByteArray alku = KmTeksti16("OppHenk") + KmLen32(KmKortit({1, 2, 3})) + KmLen32(QByteArray()) + "S";
  EXPECT_EQ(k[0].Payload.left(alku.size()).toHex(), alku.toHex());
  EXPECT_EQ(tulostus.Kysytty, 0) << "an empty grid prints nothing";
  EXPECT_EQ(Ikkuna()->AktHaku(), QStringLiteral("Opiskelijoiden siirto kouluille"));
  const auto n = Pyynnot("NUMR");
  ASSERT_EQ(n.size(), 1u);
  EXPECT_TRUE(n[0].Payload.contains("2,3"));
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
}

// Removing the own school: duplicates count once; the only school stays.
TEST_F(RekRuutuKomennotTest, RemovingTheOwnSchoolCountsDuplicatesOnce) {
  Store().Put(QStringLiteral("KoulunTiedot"), 7, {{2, "Toinen koulu"}});
  auto* r = Opp();
  KolmeValittua();
  const int32_t kentta = r->Kanta()->IndexKentta();
  r->HenkEdit()->ChangeFieldData(kentta, TLinkMulti::ToMulti({1, 1}));
  Script.ExpectMessage(QStringLiteral("Et voi poistaa ainoaa koulua"), IDOK);
  r->PoistaKouluClick(nullptr);
  EXPECT_EQ(TLinkMulti::ToArray(r->HenkEdit()->GetFieldData(kentta)), (TIntegerArray{1, 1}));
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());

  // Two schools of one's own: each listed once under its headings, and the
  // one a person clicks and accepts goes.
  r->HenkEdit()->ChangeFieldData(kentta, TLinkMulti::ToMulti({1, 7, 1}));
  QStringList sarakkeet, koulut;
  Script.ExpectModal(QStringLiteral("Miltä kouluilta poistetaan"), [&](TCustomForm& f) {
    auto& p = dynamic_cast<TPickManyForm&>(f);
    sarakkeet = Sarakkeet(p);
    for (int32_t n : p.Lista->GetNumerot()) koulut << p.Lista->Get(n, 0);
    TListBox* lista = p.Lista->Lista();
    const int rivi = p.Lista->FindRiviIndex(7);
    if (rivi < 0) return static_cast<int>(mrCancel);
    realinput::Click(realinput::ListArea(lista), realinput::TextOf(lista, rivi));
    QWidget* ok = p.Ok->Widget();
    realinput::Click(ok, ok->rect().center());
    return p.Tulos() ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  });
  r->PoistaKouluClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(sarakkeet, QStringList({QStringLiteral("Koulu"), QStringLiteral("Oppilaitostyyppi")}));
  EXPECT_EQ(koulut.size(), 2);
  EXPECT_TRUE(koulut.contains(QStringLiteral("Toinen koulu"))) << koulut.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(TLinkMulti::ToArray(r->HenkEdit()->GetFieldData(kentta)), (TIntegerArray{1}));
}

// The recommended-fields report: the selected cards joined by ","; an
// "ERROR" reply says the report could not be made.
TEST_F(RekRuutuKomennotTest, RecommendedFieldsSendTheSelectedCardsAndSayWhenTheReportFails) {
  TFakeAsettelu suku = Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8);
  TFakeAsettelu kunta = Alu(8, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56);
  suku.Suositeltu = kunta.Suositeltu = true;
  Rekisteri(QStringLiteral("OppHenk"), {Maar(2, 0, QStringLiteral("Sukunimi")), Maar(8, 0, QStringLiteral("Kunta"))},
            {QStringLiteral("Tiedot")}, {suku, kunta});
  auto* r = Opp();
  KolmeValittua();
  TTulostusVastaus tulostus;
  tulostus.Kohde = Esikatselu;
  FServer.SetReply("SUOS", "ERROR");
  FServer.ClearRequests();
  Vaihtoehto(QStringLiteral("Asetukset"), 2);
  Script.ExpectMessage(QStringLiteral("Raporttia ei voitu muodostaa."), IDOK);
  r->SuositeltujaPuuttuuClick(nullptr);
  auto s = Pyynnot("SUOS");
  ASSERT_EQ(s.size(), 1u) << Script.Report().toStdString();
  EXPECT_TRUE(s[0].Payload.contains(KmLen32("1,2,3"))) << s[0].Payload.toStdString();
  EXPECT_TRUE(s[0].Payload.contains(KmLen32(KmKortit({8, 2})))) << s[0].Payload.toHex().toStdString();

  // Without recommended fields: a message, nothing printed or sent.
  Sulje();
  auto* k = Avaa<TSimpleRekRuutu>(QStringLiteral("Kurssit"));
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Kannasta ei löydy suositeltavaksi määriteltyjä kenttiä"), IDOK);
  k->SuositeltujaPuuttuuClick(nullptr);
  EXPECT_TRUE(Pyynnot("SUOS").empty());
  EXPECT_EQ(tulostus.Kysytty, 1);
}

// In the preview the report's table begins under its header by the screen
// margin, at the header's left edge and in its columns.
TEST_F(RekRuutuKomennotTest, TheRecommendedFieldsTableStandsUnderItsHeader) {
  TFakeAsettelu suku = Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8);
  suku.Suositeltu = true;
  Rekisteri(QStringLiteral("OppHenk"), {Maar(2, 0, QStringLiteral("Sukunimi"))}, {QStringLiteral("Tiedot")}, {suku});
  auto* r = Opp();
  KolmeValittua();
  FServer.SetReply("SUOS", FakeTyopaivaGrid({{QStringLiteral("Aalto Anna"), QStringLiteral("Sukunimi")}}));
  Vaihtoehto(QStringLiteral("Asetukset"), 2);
  sivutustest::TPaaGridinAlku alku;
  sivutustest::EsikatseleJaMittaa(Script, alku);
  r->SuositeltujaPuuttuuClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_GT(alku.HeaderinAla, 0);
  EXPECT_EQ(alku.Top, alku.HeaderinAla + 30);
  EXPECT_EQ(alku.Left, 0);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
}

// The Varda clearing: nothing without a provider-staff session, even
// through the handler; with one, every card with the field in one save.
TEST_F(RekRuutuKomennotTest, VardaClearingOnlyForProviderStaffInOneSave) {
  auto* r = Opp();
  Store().Put(QStringLiteral("OppHenk"), 2, {{2, "Berg"}, {777, "varda-2"}});
  Ominaisuudet(false, false, false, false);
  FServer.ClearRequests();
  r->NollaaVardaTunnisteetClick(nullptr);
  EXPECT_TRUE(FServer.Requests().empty());
  Ominaisuudet(true, false, false, false);
  const int ennen = FSave->SaveCount();
  r->NollaaVardaTunnisteetClick(nullptr);
  EXPECT_EQ(FSave->SaveCount(), ennen + 1);
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 2, 777).isEmpty());
  Ominaisuudet(false, false, false, false);
}

// 250 photos go in saves of 100, 100 and 50; a vanished file is skipped.
TEST_F(RekRuutuKomennotTest, PhotosAreSavedInBatchesOfAHundred) {
  auto* r = Opp<TKuvaRekRuutu>();
  QTemporaryDir kansio;
  QImage kuva(4, 4, QImage::Format_RGB32);
  kuva.fill(Qt::red);
  const QString tiedosto = kansio.filePath(QStringLiteral("kuva.png"));
  ASSERT_TRUE(kuva.save(tiedosto));
  TKuvaTuonti t;
  for (int i = 0; i < 250; ++i) {
    Store().Put(QStringLiteral("OppHenk"), 100 + i, {{2, "Kuvallinen"}});
    t.Tuotavat.emplace_back(100 + i, tiedosto);
  }
  t.Tuotavat.emplace_back(1, kansio.filePath(QStringLiteral("poissa.jpg")));
  t.Konflikteja = 2;
  r->Vastaus = KuvaTuontiVastaus(t);
  FServer.ClearRequests();
  Script.ExpectFolder(QString(), kansio.path());
  Script.ExpectMessage(QStringLiteral("tuotiin Selkariin 250 kappaletta.\r\n\r\nKuvista 2 ei tuotu kantaan "
                                      "nimikonfliktien takia."),
                       IDOK);
  r->KuvaMassatuontiClick(nullptr);
  std::vector<int> muutoksia;
  for (const TFakeRequest& q : Pyynnot("SAVM")) muutoksia.push_back(static_cast<int>(q.Payload.count("IGNORE")));
  EXPECT_EQ(muutoksia, (std::vector<int>{200, 200, 100})) << "two fields a photo";
  const QByteArray jpeg = Store().Field(QStringLiteral("OppHenk"), 100, 60007);
  EXPECT_TRUE(jpeg.startsWith("\xFF\xD8")) << "stored as JPEG";
}

// The import window may set the photo permission only for a user who may
// write that field.
TEST_F(RekRuutuKomennotTest, PhotoPermissionInTheImportFollowsTheWriteRight) {
  auto* r = Opp<TKuvaRekRuutu>();
  TCaptionControl* c = r->HenkEdit()->FindControl(1723);
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->WriteEnabled(QStringLiteral("OppHenk"))) << "the demo user writes the permission";
  QTemporaryDir kansio;
  const struct {
    const char* Nimi;
    bool Kirjoittaa;
    int Tag;
  } tapaukset[] = {{"writes", true, 1}, {"reads only", false, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (!t.Kirjoittaa) c->WriteGroups.clear();
    ASSERT_FALSE(c->Readonly());
    r->Pyydetyt.clear();
    Script.ExpectFolder(QString(), kansio.path());
    r->KuvaMassatuontiClick(nullptr);
    ASSERT_EQ(r->Pyydetyt.size(), 1u);
    EXPECT_EQ(r->Pyydetyt[0].Tag, t.Tag);
  }
}

// A file no photo can be made of ends neither its batch nor the import: the
// photos before and after it, in its batch and the next, are saved, and
// the report counts them and names the files left out.
TEST_F(RekRuutuKomennotTest, AFileNoPhotoCanBeMadeOfIsSkippedAndTheImportGoesOn) {
  auto* r = Opp<TKuvaRekRuutu>();
  QTemporaryDir kansio;
  QImage kuva(4, 4, QImage::Format_RGB32);
  kuva.fill(Qt::red);
  const QString ehja = kansio.filePath(QStringLiteral("kuva.png"));
  ASSERT_TRUE(kuva.save(ehja));
  const QString rikki[] = {kansio.filePath(QStringLiteral("rikki1.jpg")), kansio.filePath(QStringLiteral("rikki2.jpg"))};
  for (const QString& polku : rikki) {
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
  }
  TKuvaTuonti t;
  for (int i = 0; i < 150; ++i) {
    Store().Put(QStringLiteral("OppHenk"), 100 + i, {{2, "Kuvallinen"}, {60007, "vanha"}});
    t.Tuotavat.emplace_back(100 + i, i == 0 ? rikki[0] : i == 120 ? rikki[1] : ehja);
  }
  r->Vastaus = KuvaTuontiVastaus(t);
  FServer.ClearRequests();
  Script.ExpectFolder(QString(), kansio.path());
  Script.ExpectMessage(QStringLiteral("tuotiin Selkariin 148 kappaletta."), IDOK);
  r->KuvaMassatuontiClick(nullptr);
  EXPECT_TRUE(Script.LastMessage().Text.endsWith(QStringLiteral("kuvaa:\r\n") + rikki[0] + QStringLiteral("\r\n") + rikki[1]))
      << Script.LastMessage().Text.toStdString();
  std::vector<int> muutoksia;
  for (const TFakeRequest& q : Pyynnot("SAVM")) muutoksia.push_back(static_cast<int>(q.Payload.count("IGNORE")));
  EXPECT_EQ(muutoksia, (std::vector<int>{2 * 99, 2 * 49})) << "two fields a photo";
  for (int32_t n : {100, 220}) EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), n, 60007), QByteArrayLiteral("vanha")) << n;
  for (int32_t n : {101, 199, 200, 221, 249})
    EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), n, 60007).startsWith("\xFF\xD8")) << n;
}

// A batch the server refuses is not counted as imported, and the server's reason is shown.
TEST_F(RekRuutuKomennotTest, ARefusedBatchIsNotCountedAsImported) {
  auto* r = Opp<TKuvaRekRuutu>();
  QTemporaryDir kansio;
  QImage kuva(4, 4, QImage::Format_RGB32);
  kuva.fill(Qt::red);
  const QString ehja = kansio.filePath(QStringLiteral("kuva.png"));
  ASSERT_TRUE(kuva.save(ehja));
  TKuvaTuonti t;
  for (int i = 0; i < 150; ++i) {
    Store().Put(QStringLiteral("OppHenk"), 100 + i, {{2, "Kuvallinen"}, {60007, "vanha"}});
    t.Tuotavat.emplace_back(100 + i, ehja);
  }
  r->Vastaus = KuvaTuontiVastaus(t);
  FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Levy täynnä")});
  Script.ExpectFolder(QString(), kansio.path());
  Script.ExpectMessage(QStringLiteral("Levy täynnä"), IDOK);
  Script.ExpectMessage(QStringLiteral("tuotiin Selkariin 50 kappaletta."), IDOK);
  r->KuvaMassatuontiClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 100, 60007), QByteArrayLiteral("vanha"));
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 249, 60007).startsWith("\xFF\xD8"));
}

// The import through its window: a file no photo can be made of is named
// in the report and leaves that person's photo as it was.
TEST_F(RekRuutuKomennotTest, AFileNoPhotoCanBeMadeOfLeavesThePhotoAlone) {
  auto* r = Opp();
  QTemporaryDir kansio;
  QImage kuva(60, 80, QImage::Format_RGB32);
  kuva.fill(Qt::darkCyan);
  ASSERT_TRUE(kuva.save(kansio.filePath(QStringLiteral("Ehja_Eero_7A.jpg")), "JPEG", 50));
  const QString rikki = kansio.filePath(QStringLiteral("Rikki_Riku_7A.jpg"));
  QFile f(rikki);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(300, 'x'));
  f.close();
  Store().Put(QStringLiteral("OppHenk"), 301, {{2, "Ehja"}, {60007, "vanha"}});
  Store().Put(QStringLiteral("OppHenk"), 302, {{2, "Rikki"}, {60007, "vanha kuva"}});
  FServer.SetHandler("HAE ", [](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    QList<QPair<int32_t, QByteArray>> rivit;
    if (QString::fromLatin1(p.RawAt(0)) == QLatin1String("OppHenk"))
      rivit = {{301, "1 ^=^ Ehja ^=^ Eero ^=^ Eero ^=^ 7A"}, {302, "1 ^=^ Rikki ^=^ Riku ^=^ Riku ^=^ 7A"}};
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(rivit))}));
  });
  Script.ExpectFolder(QString(), kansio.path());
  Script.ExpectModal(QStringLiteral("Kuvien massatuonti"), [](TCustomForm& f) {
    auto* tallenna = dynamic_cast<TButton*>(f.FindComponent(QStringLiteral("TuoKantaanBtn")));
    EXPECT_TRUE(tallenna && tallenna->Enabled());
    if (tallenna) tallenna->Click();
    return f.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Kuvien massatuonti korvaa"), IDYES);
  Script.ExpectMessage(QStringLiteral("tuotiin Selkariin 1 kappaletta."), IDOK);
  r->KuvaMassatuontiClick(nullptr);
  EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral("ei tuotu")));
  EXPECT_TRUE(Script.LastMessage().Text.endsWith(rikki)) << Script.LastMessage().Text.toStdString();
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 301, 60007).startsWith("\xFF\xD8"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 301, 60008), QByteArrayLiteral("Ehja_Eero_7A.jpg"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 302, 60007), QByteArrayLiteral("vanha kuva"));
  EXPECT_TRUE(Store().Field(QStringLiteral("OppHenk"), 302, 60008).isEmpty());
}

// The transfer-result display: summary lines then "Siirto valmis"; errors
// alone give only the error list.
TEST_F(RekRuutuKomennotTest, TransferResultDisplay) {
  auto* r = Opp();
  TViestiListaKaappaus listat;
  Script.ExpectMessage(QStringLiteral("Siirto valmis"), IDOK);
  r->NaytaSiirronYhteenveto(QStringLiteral("Otsikko"), QStringLiteral("a\r\nb\r\nc"), QString());
  EXPECT_EQ(listat.Listoja, 1);
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Otsikko"));
  EXPECT_EQ(listat.Rivit, (QStringList{"a", "b", "c"}));
  r->NaytaSiirronYhteenveto(QStringLiteral("Otsikko"), QString(), QStringLiteral("v1\nv2\n"));
  EXPECT_EQ(listat.Listoja, 2);
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Virheilmoitukset ja huomautukset"));
  EXPECT_EQ(listat.Rivit, (QStringList{"v1", "v2"}));
}

TEST(RekRuutuKomennotApu, TwoPartRepliesAndCounts) {
  QByteArray a, b;
  EXPECT_TRUE(LueKaksiOsaa(KmLen32("ab") + KmLen32(QByteArray()), a, b));
  EXPECT_EQ(a, QByteArray("ab"));
  EXPECT_TRUE(b.isEmpty());
  EXPECT_FALSE(LueKaksiOsaa(QByteArray("3 korttia"), a, b));
  EXPECT_TRUE(a.isEmpty());
  EXPECT_FALSE(LueKaksiOsaa(Int32Le(100) + "x", a, b));
  EXPECT_EQ(LukuTaiNolla("12"), 12);
  EXPECT_EQ(LukuTaiNolla("x"), 0);
  EXPECT_EQ(LukuTaiNolla(QByteArray()), 0);
}

// The owner change: a user bound to a school sees the schools of field 505
// or the own school; the chosen schools go into the school field as an
// ordinary change of the card; Cancel changes nothing.
TEST_F(RekRuutuKomennotTest, OwnerChangeWritesTheChosenSchools) {
  auto* r = Opp();
  KolmeValittua();
  const int32_t kentta = r->Kanta()->IndexKentta();
  FServer.ClearRequests();
  Valitse(QStringLiteral("Rekisterikortin omistaa"), {7, 9});
  r->VaihdaKouluClick(nullptr);
  // The card's own school (1) stays chosen beside the two.
  EXPECT_EQ(TLinkMulti::ToArray(r->HenkEdit()->GetFieldData(kentta)), (TIntegerArray{1, 7, 9}));
  EXPECT_TRUE(r->HenkEdit()->IsChanged());
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
  bool sidottu = false;
  for (const TFakeRequest& q : Pyynnot("HAE "))
    if (q.Payload.contains("TAI V1=")) sidottu = true;
  EXPECT_FALSE(sidottu) << "a user of every school gets the plain list";

  Script.ExpectModal(QStringLiteral("Rekisterikortin omistaa"), [](TCustomForm& f) {
    dynamic_cast<TPickManyForm&>(f).Hylkaa->Click();
    return static_cast<int>(mrCancel);
  });
  r->VaihdaKouluClick(nullptr);
  EXPECT_EQ(TLinkMulti::ToArray(r->HenkEdit()->GetFieldData(kentta)), (TIntegerArray{1, 7, 9}));
}

TEST_F(RekRuutuKomennotTest, BoundUserOwnerListAddsTheOwnSchool) {
  KayttajaOikeuksin("opphenk", QByteArray("\x01\x03", 2), 3);
  auto* r = Opp();
  FServer.ClearRequests();
  Script.ExpectModal(QStringLiteral("Rekisterikortin omistaa"), [](TCustomForm& f) {
    dynamic_cast<TPickManyForm&>(f).Hylkaa->Click();
    return static_cast<int>(mrCancel);
  });
  r->VaihdaKouluClick(nullptr);
  bool oma = false;
  for (const TFakeRequest& q : Pyynnot("HAE "))
    if (q.Payload.contains("K1=%B0% AND (K505=%B1% TAI V1=3)")) oma = true;
  EXPECT_TRUE(oma);
}
