// The register windows' menus: the items every register shares, the
// student register's tree with its feature bits and opener codes, and what
// the user's rights enable, also when the rights change with the window
// open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "record/kouluntiedot.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/national/RuvoSiirto.h"
#include "registry/national/stat.h"
#include "registry/cardeditor/LiiteFrm.h"
#include "registry/invoicing/HankintaSopimusLaskuttaja.h"
#include "registry/invoicing/IPToimintaLaskuttaja.h"
#include "registry/invoicing/KirjastoLaskuttaja.h"
#include "registry/invoicing/KurssiLaskuttaja.h"
#include "registry/invoicing/OpsoLaskuttaja.h"
#include "controls/skctrlsEdit.h"
#include "Utils/utils.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/FromSelkar.h"
#include "registry/transfers/FromVRKMuutosaineisto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "controls/LargeFonts.h"

using namespace henkedittest;

namespace {

QByteArray Oikeudet(std::initializer_list<int> Numerot) {
  QByteArray b;
  for (int n : Numerot) b += static_cast<char>(n);
  return b;
}

QStringList L(std::initializer_list<const char*> Tekstit) {
  QStringList l;
  for (const char* t : Tekstit) l << QString::fromUtf8(t);
  return l;
}

}  // namespace

class RekRuutuMenutTest : public TRekRuutuFixture {
 protected:
  // The menus as a server without the lesson-mark register shows them (the
  // demo has one).
  void AsennaPalvelimelle() override {
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.Registers.erase(std::remove_if(s.Registers.begin(), s.Registers.end(),
                                     [](const TFakeRegister& r) {
                                       return r.Name.compare(QStringLiteral("OppHenk.poi"), Qt::CaseInsensitive) == 0;
                                     }),
                      s.Registers.end());
  }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    Ominaisuudet(false, false, false, false);
  }
  TKanta* Pieni(const QString& Nimi) {
    return Rekisteri(Nimi, {Maar(2, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
                     {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  }
};

// A window class no module opens is a fault of the program: the user is
// told which, and the request is not taken as opened.
TEST_F(RekRuutuMenutTest, AWindowClassNobodyOpensIsSaidInAMessage) {
  TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  struct : TRekRuutuPalvelut {
  } eiKukaan;
  TRekRuutuPalvelutScope scope(eiKukaan);
  Script.ExpectMessage(QStringLiteral("TEiOleLuokkaa"), IDOK);
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TEiOleLuokkaa");
  r->AvaaAliIkkuna(p);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(p.Ok);
  EXPECT_TRUE(AliIkkunat().empty());
}

TEST_F(RekRuutuMenutTest, TransfersAndInvoicingComeBeforeHelpInTheStudentRegister) {
  Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  EXPECT_EQ(Otsikot(FOhjain->Form()->MainMenu1->Items()),
            L({"Toiminnot", "Lisätoiminnot", "Ylläpito", "Etsi", "Ikkunat", "Tiedonsiirrot", "Laskutus", "Ohje"}));
  const QStringList siirrot = Otsikot(Paavalikko(QStringLiteral("Tiedonsiirrot")));
  EXPECT_EQ(siirrot.mid(0, 9), L({"Tiedonsiirto Selkariin", "Tiedonsiirto Selkarista", "-",
                                  "Tietojen kopiointi rekisterin sisällä", "-", "-", "Siirto Vakri 7:ään",
                                  "Siirto Auraan", "Siirto Terhikkiin"}));
  // The subject and family fees with the guardians' register, which the
  // demo has.
  EXPECT_EQ(Otsikot(Paavalikko(QStringLiteral("Laskutus"))),
            L({"Yleinen", "Ylioppilastutkinto", "Kurssimaksut", "Opintososiaalisten etuuksien maksatus (oppisopimus)",
               "Koulutuskorvausten laskutus (oppisopimus)", "Aamu- ja iltapäivätoiminta", "Ainemaksut",
               "Zoderiv-koulut", "Kansanopistot"}));
  // The CSV statistics after the distributions; the course search at the
  // end of "Etsi", its next step disabled until a hit.
  TCustomRekRuutu* w = FOhjain->Form();
  EXPECT_EQ(Otsikot(w->Koosteet).mid(0, 3), L({"Jakaumat", "CSV-tilastointi", "Tilastointi"}));
  EXPECT_EQ(Otsikot(w->EtsiMnu).mid(2), L({"-", "Etsi kurssi...", "Etsi seuraava"}));
  EXPECT_EQ(ShortCutToText(Item(w->EtsiMnu, QStringLiteral("Etsi kurssi..."))->ShortCut()),
            QStringLiteral("Shift+Ctrl+F"));
  EXPECT_FALSE(Item(w->EtsiMnu, QStringLiteral("Etsi seuraava"))->Enabled());
  EXPECT_EQ(w->AutomaattiHaut, (std::vector<int32_t>{3, 1})) << "schools by the school field, then classes";
}

// The Varda item: provider staff and the register named so, in any case.
TEST_F(RekRuutuMenutTest, TheVardaItemWantsProviderStaffAndTheExactRegisterName) {
  struct Tapaus {
    const char* Nimi;
    bool Henkilokunta;
    bool Kohta;
  };
  const Tapaus tapaukset[] = {{"VAKAJARJESTAJAT", true, true},
                              {"vakajarjestajat2", true, false},
                              {"vakajarjestajat", false, false}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Pieni(QString::fromLatin1(t.Nimi));
    Ominaisuudet(t.Henkilokunta, false, false, false);
    Avaa(QString::fromLatin1(t.Nimi));
    const QStringList s = Otsikot(Paavalikko(QStringLiteral("Tiedonsiirrot")));
    EXPECT_EQ(s.contains(QStringLiteral("Nollaa Varda-tunnisteet (Orvex)")), t.Kohta) << s.join(u'|').toStdString();
    Sulje();
  }
}

// The timetabling transfer comes after a separator only when the menu does
// not end in one already.
TEST_F(RekRuutuMenutTest, TheTimetablingTransferAddsASeparatorOnlyWhenNoneEndsTheMenu) {
  Pieni(QStringLiteral("kurtype"));
  TRekRuutu* r = Avaa(QStringLiteral("kurtype"));
  EXPECT_EQ(Otsikot(r->FSiirtoMenu), L({"Tiedonsiirto Selkariin", "Tiedonsiirto Selkarista", "-",
                                        "Tietojen kopiointi rekisterin sisällä", "-", "Siirto Vakri 7:ään"}));
  r->LuoVakriSiirtoMenu();
  EXPECT_EQ(Otsikot(r->FSiirtoMenu).mid(5), L({"Siirto Vakri 7:ään", "-", "Siirto Vakri 7:ään"}));
  EXPECT_FALSE(r->FKouluSiirtoMenu) << "school transfers only for the student register or in mixing mode";
}

// Without the attachment service there is neither the item nor the button.
TEST_F(RekRuutuMenutTest, AttachmentsFollowTheServersStatus) {
  for (const auto& [tila, kohta] : {std::pair{0, false}, std::pair{2, true}}) {
    SCOPED_TRACE(tila);
    FServer.SetReply("DOCO", fakeserver::Int16Le(tila));
    FServer.SetReply("DOCE", QByteArray("ok"));
    Oikeuksin({{"opphenk", Oikeudet({1, 150})}});
    TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    TCustomRekRuutu* w = r->Form();
    EXPECT_EQ(Item(w->Toiminnot, QStringLiteral("Liitetiedostot")) != nullptr, kohta);
    EXPECT_EQ(w->LiiteBtn->Visible(), kohta);
    if (kohta) {
      // Made after "Koosteet"; the school transfers came in above it later.
      EXPECT_EQ(w->Toiminnot->IndexOf(r->FLiitteetMenu), w->Toiminnot->IndexOf(w->Koosteet) + 1);
      EXPECT_EQ(r->FLiitteetMenu->ShortCut(), ::ShortCut(VK_F7, {}));
      EXPECT_FALSE(r->FLiitteetMenu->Enabled()) << "no card yet";
      Napsauta({Ikkuna()->NimiListaBox->FindIndex(1)});
      EXPECT_TRUE(r->FLiitteetMenu->Enabled());
      EXPECT_EQ(r->FLiitteetMenu->ImageIndex(), 0) << "the card has attachments";
      EXPECT_TRUE(w->LiiteBtn->Enabled());
      // Asked once per card; asked again after the attachments window.
      FServer.ClearRequests();
      r->EnabloiOikeudet(nullptr);
      EXPECT_TRUE(FServer.RequestsFor("DOCE").empty());
      Script.ExpectModal(QStringLiteral("LiiteForm"), [](TCustomForm& f) {
        auto& l = dynamic_cast<TLiiteForm&>(f);
        EXPECT_EQ(l.KantaNimi(), QStringLiteral("OppHenk"));
        EXPECT_EQ(l.Kortti(), 1);
        return static_cast<int>(mrCancel);
      });
      r->FLiitteetMenu->Click();
      EXPECT_EQ(FServer.RequestsFor("DOCE").size(), 1u);
    }
    Sulje();
  }
}

// "Viimeisimmät tulosteet" follows "Tulosta...": a group that loses the
// printing right cannot print from the recent list either.
TEST_F(RekRuutuMenutTest, RecentPrintoutsFollowThePrintingRight) {
  Oikeuksin({{"opphenk", Oikeudet({1, 5})}});
  TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  w->PaivitaViimeisinTuloste(4, QStringLiteral("Opintosuoritusote"));
  ASSERT_TRUE(w->TulEditTulosta->Enabled());
  EXPECT_TRUE(w->ViimeisimmatMnu->Enabled());
  Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"opphenk", Oikeudet({1})}})}});
  FTalk->Oikeudet()->ReadOikeudet();
  FTalk->Oikeudet()->SignalChange();
  EXPECT_FALSE(w->TulEditTulosta->Enabled());
  EXPECT_TRUE(w->ViimeisimmatMnu->Visible());
  EXPECT_FALSE(w->ViimeisimmatMnu->Enabled());
}

// Rights that change while the search dialog is up take effect in it at
// once: without right 16 no saved search can be added.
TEST_F(RekRuutuMenutTest, ReloadedRightsReachAnOpenSearchDialog) {
  Oikeuksin({{"opphenk", Oikeudet({1, 16})}});
  TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  bool ennen = false, jalkeen = true;
  Script.ExpectModal(QStringLiteral("THakuRuutu"), [&](TCustomForm&) {
    ennen = w->HakuRuutu()->ValmHakuLisaa->Enabled();
    Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"opphenk", Oikeudet({1})}})}});
    FTalk->Oikeudet()->ReadOikeudet();
    FTalk->Oikeudet()->SignalChange();
    jalkeen = w->HakuRuutu()->ValmHakuLisaa->Enabled();
    return mrCancel;
  });
  w->Hae->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(ennen);
  EXPECT_FALSE(jalkeen);
}

// Rights decide the enabled state, not the presence; reloaded rights take
// effect at once while the window is open.
TEST_F(RekRuutuMenutTest, ReloadedRightsDisableTheItemsAtOnceWithoutHidingThem) {
  Oikeuksin({{"opphenk", Oikeudet({1, 30, 31, 35, 115})}});
  TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = r->Form();
  TMenuItem* csv = r->FCSVSiirtoMnu;
  ASSERT_TRUE(csv);
  EXPECT_TRUE(w->Koosteet->Enabled());
  EXPECT_TRUE(csv->Enabled()) << "as the distributions";
  EXPECT_TRUE(r->FSelkarseenMenu->Enabled());
  EXPECT_TRUE(r->FYleinenLaskuMenu->Enabled());
  EXPECT_TRUE(w->Uusi->Enabled());
  // The group loses the summaries and the receiving of transfers.
  Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"opphenk", Oikeudet({1, 30})}})}});
  FTalk->Oikeudet()->ReadOikeudet();
  const int rivit = w->NimiListaBox->Count();
  FServer.ClearRequests();
  FTalk->Oikeudet()->SignalChange();
  // The saved searches are fetched again; the name list keeps its rows.
  bool haut = false;
  for (const TFakeRequest& q : FServer.Requests())
    haut = haut || q.Payload.toLower().contains("opphenk.hku");
  EXPECT_TRUE(haut) << "the quick searches were not restarted";
  EXPECT_EQ(w->NimiListaBox->Count(), rivit);
  EXPECT_FALSE(w->Koosteet->Enabled());
  EXPECT_FALSE(csv->Enabled());
  EXPECT_FALSE(r->FSelkarseenMenu->Enabled());
  EXPECT_TRUE(r->FZuzoderuzidMenu->Enabled()) << "right 30 stays";
  EXPECT_FALSE(r->FYleinenLaskuMenu->Enabled());
  EXPECT_TRUE(csv->Visible());
  EXPECT_EQ(w->Koosteet->IndexOf(csv), 1) << "still there";
}

// Feature bits decide which items exist.
TEST_F(RekRuutuMenutTest, FeatureBitsDecideTheStatisticsPrintoutsAndUntis) {
  struct Tapaus {
    bool Bit1, Bit3, Bit7;
  };
  for (const Tapaus& t : {Tapaus{false, false, false}, Tapaus{true, true, true}}) {
    SCOPED_TRACE(t.Bit1);
    Ominaisuudet(false, t.Bit1, t.Bit3, t.Bit7);
    auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    const QStringList tilasto = Otsikot(r->FStatMenu);
    if (!t.Bit1) {
      EXPECT_EQ(tilasto, L({"Lukiot", "Ammatilliset oppilaitokset", "Ammattikorkeakoulut", "Oppisopimus", "-",
                            "Ammattikorkeakoulun suorittaneet"}));
    } else {
      ASSERT_EQ(tilasto.size(), 7);
      EXPECT_EQ(tilasto.first(), QStringLiteral("Peruskoulut (ÅSUB)"));
      for (const QString& s : tilasto)
        EXPECT_TRUE(s == QLatin1String("-") || s.endsWith(QStringLiteral(" (ÅSUB)"))) << s.toStdString();
      EXPECT_EQ(r->FStatMenu->Items(0)->Tag(), 0);
      EXPECT_EQ(r->FStatMenu->Items(6)->Tag(), 6);
    }
    const QStringList tulostus = Otsikot(r->Form()->TulostusMenu);
    EXPECT_EQ(tulostus.contains(QStringLiteral("Aineiden suoritusseuranta")), t.Bit3);
    if (t.Bit3) {
      EXPECT_EQ(tulostus.mid(tulostus.size() - 4), L({"-", "Aineiden suoritusseuranta", "Tasosuoritusten yhteenveto",
                                                      "Oppilasmäärät aineittain"}));
    }
    EXPECT_EQ(Otsikot(r->FSiirtoMenu).contains(QStringLiteral("Siirto Untikseen")), t.Bit7);
    Sulje();
  }
}

// Opened from the message bar's notices of failed transfers (7 KOSKI,
// 8 eHOKS) the student register offers the send-queue removal.
TEST_F(RekRuutuMenutTest, OpenerCodesSevenAndEightAddTheSendQueueItem) {
  struct Tapaus {
    uint8_t Avaaja;
    QStringList Jalkeen;
  };
  const Tapaus tapaukset[] = {
      {1, L({"eHOKS", "-", "Väestörekisteriohjelmista"})},
      {7, L({"eHOKS", "-", "Poista valitut opiskelijat KOSKI-siirron lähetysjonosta", "-", "Väestörekisteriohjelmista"})},
      {8, L({"eHOKS", "-", "Poista valitut opiskelijat eHOKS-siirron lähetysjonosta", "-", "Väestörekisteriohjelmista"})},
  };
  Oikeuksin({{"opphenk", Oikeudet({30})}});
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Avaaja);
    auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"), {}, t.Avaaja);
    const QStringList s = Otsikot(r->FSiirtoMenu);
    const int i = static_cast<int>(s.indexOf(QStringLiteral("eHOKS")));
    EXPECT_EQ(s.mid(i, t.Jalkeen.size()), t.Jalkeen);
    if (t.Avaaja != 1) {
      ASSERT_TRUE(r->FPoistaJonostaMenu);
      EXPECT_EQ(r->FPoistaJonostaMenu->ImageIndex(), 4);
      EXPECT_FALSE(r->FPoistaJonostaMenu->Enabled()) << "no card selected";
      Napsauta({1});
      r->EnabloiOikeudet(nullptr);
      EXPECT_TRUE(r->FPoistaJonostaMenu->Enabled());
    } else {
      EXPECT_FALSE(r->FPoistaJonostaMenu);
    }
    Sulje();
  }
}

// A read-only window disables the record items whatever the rights.
TEST_F(RekRuutuMenutTest, AReadOnlyWindowDisablesTheRecordItems) {
  Oikeuksin({{"opphenk", Oikeudet({30, 100, 107, 110, 112, 113, 114, 116, 117})}, {"arvsyota", Oikeudet({2})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  r->ArvPohja()->SetMuidenEmo(5);
  Ikkuna()->AvaaKortti(1);
  auto tilat = [r] {
    std::vector<bool> v;
    for (TMenuItem* m : {r->FMuuSuorSyottoMenu, r->FValitseKurssiMenu, r->FOpsiRemapMenu,
                         r->FPoistaSuorituksetMenu, r->FPoistaValinnatMenu, r->FPoistaPoissaolotMenu})
      v.push_back(m->Enabled());
    return v;
  };
  EXPECT_EQ(tilat(), std::vector<bool>(6, true));
  EXPECT_FALSE(r->FVertaaOpsejaMenu->Enabled()) << "no card selected in the list";
  Napsauta({Ikkuna()->NimiListaBox->FindIndex(1)});
  r->EnabloiOikeudet(nullptr);
  EXPECT_TRUE(r->FVertaaOpsejaMenu->Enabled());
  r->Form()->SetReadOnly(true);
  r->EnabloiOikeudet(nullptr);
  EXPECT_EQ(tilat(), std::vector<bool>(6, false));
  EXPECT_TRUE(r->FVertaaOpsejaMenu->Enabled()) << "a comparison changes nothing";
}

// The school transfers: each item its own right, a card shown and a window
// that is not read-only; the removal follows the owner change and the
// submenu is on when the owner change or the copy is.
TEST_F(RekRuutuMenutTest, TheSchoolTransfersFollowTheirRightsAndTheCard) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Oikeudet;
    bool Kortti;
    bool LukuTila;
    std::vector<bool> Tilat;  // submenu, owner, copy, update, removal
  };
  const TTapaus tapaukset[] = {
      {"all rights, a card", Oikeudet({131, 132, 133}), true, false, {true, true, true, true, true}},
      {"copy only", Oikeudet({132}), true, false, {true, false, true, false, false}},
      {"update only", Oikeudet({133}), true, false, {false, false, false, true, false}},
      {"no card", Oikeudet({131, 132, 133}), false, false, {false, false, false, false, false}},
      {"read-only window", Oikeudet({131, 132, 133}), true, true, {false, false, false, false, false}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Oikeuksin({{"opphenk", t.Oikeudet}});
    auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    ASSERT_TRUE(r->FKouluSiirtoMenu);
    if (t.Kortti) Ikkuna()->AvaaKortti(1);
    r->Form()->SetReadOnly(t.LukuTila);
    r->EnabloiOikeudet(nullptr);
    std::vector<bool> tilat;
    for (TMenuItem* m : {r->FKouluSiirtoMenu, r->FVaihdaKouluMenu, r->FKopKoululleMenu, r->FPaivitaKopKortitMenu,
                         r->FPoistaKouluMenu})
      tilat.push_back(m->Enabled());
    EXPECT_EQ(tilat, t.Tilat);
    Sulje();
  }
}

// Text messages need their right and a school that has set the service up
// (field 941 of the school information).
TEST_F(RekRuutuMenutTest, TextMessagesWantTheSchoolsSetUp) {
  Oikeuksin({{"opphenk", Oikeudet({47})}});
  for (const auto& [asetus, sallittu] : {std::pair{QByteArray(), false}, std::pair{QByteArray("1"), true}}) {
    SCOPED_TRACE(sallittu);
    Store().PutField(QStringLiteral("KoulunTiedot"), NykyinenKoulu(), 941, asetus);
    Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    EXPECT_EQ(Ikkuna()->SendSMS->Enabled(), sallittu);
    Sulje();
  }
}

// Deleting choices offers the current school year and the five after it.
TEST_F(RekRuutuMenutTest, TheChoiceDeletionNamesSixSchoolYears) {
  const int32_t vanha = KoulunLukuvuosi();
  SetKoulunLukuvuosi(2024);
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  SetKoulunLukuvuosi(vanha);
  EXPECT_EQ(Otsikot(r->FPoistaValinnatMenu), L({"Poista kaikki valinnat", "2024-2025", "2025-2026", "2026-2027",
                                               "2027-2028", "2028-2029", "2029-2030"}));
  EXPECT_EQ(r->FPoistaValinnatMenu->Items(6)->Tag(), 2029);
  EXPECT_EQ(Otsikot(r->FPoistaSuorituksetMenu),
            L({"Poista kaikki suoritukset", "Poista suoritukset arvosanalla...", "Poista opsin ulkopuoliset suoritukset"}));
  EXPECT_EQ(r->FPoistaHoplonPolotMenu->Caption(), QStringLiteral("Hoplon tuntimerkinnät..."))
      << "without the lesson-mark register a submenu";
  EXPECT_EQ(Otsikot(r->FPoistaHoplonPolotMenu), L({"Tyhjennä taulukko"}));
}

// Searching refused by the rights says which right is missing on the
// greyed buttons; refused for another reason it says nothing of rights.
TEST_F(RekRuutuMenutTest, ASearchRefusedByTheRightsSaysWhich) {
  const QString syy = QStringLiteral("Käyttäjäryhmälläsi ei ole hakuoikeutta tähän rekisteriin (oikeus 15).");
  struct {
    QByteArray Oikeudet;
    bool Iso;
    bool Haku;
    QString Vihje;
  } const tapaukset[] = {{Oikeudet({1, 2}), false, false, syy},
                         {Oikeudet({1, 15}), false, true, QString()},
                         {Oikeudet({15}), true, false, QString()}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vihje.toStdString());
    Oikeuksin({{"opphenk", t.Oikeudet}});
    auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    if (t.Iso) r->ArvPohja()->SetBig(true);
    r->EnabloiOikeudet(nullptr);
    for (TControl* c : std::initializer_list<TControl*>{Ikkuna()->Hae, Ikkuna()->Pikahaku}) {
      EXPECT_EQ(c->Enabled(), t.Haku);
      EXPECT_EQ(c->Hint(), t.Vihje);
      EXPECT_EQ(c->ShowHint(), !t.Vihje.isEmpty());
    }
    if (t.Iso) r->ArvPohja()->SetBig(false);
    Sulje();
  }
}

// The panel: no visible tab gives the editor the whole height; an enlarged
// panel disables searching. The curriculum tree's right shows a tab.
TEST_F(RekRuutuMenutTest, ThePanelDecidesTheEditorsHeightAndSearching) {
  Oikeuksin({{"opphenk", Oikeudet({15, 100})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TArvPohja* p = r->ArvPohja();
  ASSERT_TRUE(p);
  EXPECT_EQ(r->HenkEditHeight(), 45);
  EXPECT_TRUE(r->HakuSallittu());
  EXPECT_TRUE(Ikkuna()->Hae->Enabled());
  EXPECT_EQ(p->Top(), r->HenkEdit()->Top() + r->HenkEdit()->Height() + 2) << "below the editor";
  EXPECT_EQ(p->Width(), r->HenkEdit()->Width());
  p->SetBig(true);
  EXPECT_FALSE(r->HakuSallittu());
  EXPECT_EQ(p->Top(), 0);
  r->EnabloiOikeudet(nullptr);
  EXPECT_FALSE(Ikkuna()->Hae->Enabled());
  p->SetBig(false);
  // Without the tree's right no tab shows.
  Sulje();
  Oikeuksin({{"opphenk", Oikeudet({15})}});
  r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  r->EnabloiOikeudet(nullptr);
  EXPECT_EQ(r->ArvPohja()->VisibleTabs(), 0);
  EXPECT_EQ(r->HenkEditHeight(), 100);
  const int alue = Ikkuna()->Hae->Top() + Ikkuna()->Hae->Height() - r->HenkEdit()->Top();
  EXPECT_EQ(r->HenkEdit()->Height(), alue) << "the whole height down to the search button";
}

// The student register's menus as the user sees them at 96 dpi: one row
// per item, disabled items drawn lighter than enabled ones.
TEST_F(RekRuutuMenutTest, TheStudentRegistersMenusAsTheUserSeesThem) {
  ASSERT_EQ(ScreenPixels(), 96);
  Oikeuksin({{"opphenk", Oikeudet({30, 35, 106})}});
  Ominaisuudet(false, true, true, true);
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  struct Valikko {
    TMenuItem* Menu;
    const char* Tiedosto;
    const char* Kaytossa;
    const char* Pois;
  };
  const Valikko valikot[] = {
      {r->FSiirtoMenu, "rekruutu-tiedonsiirrot-96dpi.png", "Siirto Auraan", "Tiedonsiirto Selkariin"},
      {r->Form()->Lisatoiminnot, "rekruutu-lisatoiminnot-96dpi.png", "Kopioi luettelo leikepöydälle",
       "Lisää muu suoritus"},
      {r->Form()->Koosteet, "rekruutu-koosteet-96dpi.png", "Arviointiyhteenveto", "Valintayhteenveto"},
  };
  for (const Valikko& v : valikot) {
    SCOPED_TRACE(v.Tiedosto);
    QMenu q;
    q.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    TMenu::BuildQMenu(&q, v.Menu);
    q.adjustSize();
    const QImage kuva = q.grab().toImage();
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QString::fromLatin1(v.Tiedosto))));
    ASSERT_EQ(q.actions().size(), v.Menu->Count());
    int edellinen = -1;
    for (QAction* a : q.actions()) {
      const QRect g = q.actionGeometry(a);
      if (g.isEmpty()) continue;  // a separator folded into the one before
      EXPECT_GT(g.top(), edellinen) << "rows follow each other";
      edellinen = g.top();
      EXPECT_LE(g.bottom(), kuva.height());
    }
    // The darkest pixel of a row: text of an enabled item is near black.
    auto tummin = [&](const QString& Otsikko) {
      int m = 255;
      for (QAction* a : q.actions()) {
        if (a->text().remove(QLatin1Char('&')) != Otsikko) continue;
        const QRect g = q.actionGeometry(a).intersected(kuva.rect());
        for (int y = g.top(); y <= g.bottom(); ++y)
          for (int x = g.left(); x <= g.right(); ++x) m = std::min(m, qGray(kuva.pixel(x, y)));
      }
      return m;
    };
    const int kaytossa = tummin(QString::fromUtf8(v.Kaytossa));
    const int pois = tummin(QString::fromUtf8(v.Pois));
    EXPECT_LT(kaytossa, 80);
    EXPECT_GT(pois, kaytossa + 40) << "a disabled item is drawn lighter";
  }
}

// What the commands hand the windows of other modules: kept objects are
// made once, a one-off invoicer each time; the register where the table
// says; the summaries share one object per kind.
TEST_F(RekRuutuMenutTest, TheCommandsHandTheirWindowsWhatTheTablesSay) {
  Oikeuksin({{"opphenk", Oikeudet({30, 35, 105, 106, 115})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  auto viimeinen = [this] { return AliIkkunat().empty() ? TRekAliIkkuna{} : AliIkkunat().back(); };
  // The invoicers' dialogs: the course-fee one kept (the same dialog the
  // second time) over the window's register, the activity one made anew
  // on each click.
  TCustomForm* kurssiLasku = nullptr;
  TLaskuttaja* ipLaskuttaja = nullptr;
  for (int kerta = 0; kerta < 2; ++kerta) {
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& lf = dynamic_cast<TLaskuForm&>(f);
      if (!kurssiLasku) kurssiLasku = &f;
      EXPECT_EQ(&f, kurssiLasku) << "kept";
      EXPECT_TRUE(dynamic_cast<TKurssiLaskuttaja*>(lf.Laskuttaja()));
      EXPECT_EQ(lf.Laskuttaja()->LaskutusKanta(), r->Kanta());
      return mrCancel;
    });
    r->FKurssiLaskuMenu->Click();
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& lf = dynamic_cast<TLaskuForm&>(f);
      EXPECT_TRUE(dynamic_cast<TIPToimintaLaskuttaja*>(lf.Laskuttaja()));
      EXPECT_NE(lf.Laskuttaja(), ipLaskuttaja) << "one per click";
      ipLaskuttaja = lf.Laskuttaja();
      return mrCancel;
    });
    r->FIPToimintaMenu->Click();
  }
  r->FArvYhtMenu->Click();
  r->FArvYhtMenu->Click();
  EXPECT_FALSE(viimeinen().Uusi) << "the same summary again";
  r->FValYhtMenu->Click();
  EXPECT_EQ(viimeinen().Luokka, QStringLiteral("TValintaYhtVeto"));
  EXPECT_TRUE(viimeinen().Uusi) << "another kind replaces it";
  // Transfers take the clicked item's caption and the window's search (for
  // the statistics jobs with its archive condition, as the window ran it)
  // with its school and student kind; the statistics job opens its dialog.
  TMenuItem* lukiot = Item(r->FStatMenu, QStringLiteral("Lukiot"));
  Ikkuna()->HaeRivi(QStringLiteral("K2=\"A*\""));
  const QString haku = Ikkuna()->LastHakuArk();
  QString otsikko;
  TTKLukioHenkSiirto* tyo = nullptr;
  QString tyonHaku;
  int32_t tyonKoulu = -1, tyonLaji = -1;
  Script.ExpectModal(QStringLiteral("CustomSiirtoForm"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
    tyo = dynamic_cast<TTKLukioHenkSiirto*>(d.siirto());
    otsikko = d.Caption();
    if (tyo) {
      tyonHaku = tyo->OrigHaku();
      tyonKoulu = tyo->OrigHakuKoulu();
      tyonLaji = tyo->OrigHakuOppLaji();
    }
    return static_cast<int>(mrCancel);
  });
  const size_t ennenLukiota = AliIkkunat().size();
  lukiot->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_NE(tyo, nullptr);
  EXPECT_EQ(otsikko, QStringLiteral("Lukiot"));
  EXPECT_EQ(tyonHaku, haku);
  EXPECT_EQ(tyonKoulu, Ikkuna()->LastHakuKoulu());
  EXPECT_EQ(tyonLaji, Ikkuna()->LastHakuOppLaji());
  EXPECT_EQ(AliIkkunat().size(), ennenLukiota) << "opened, not recorded";
  Ikkuna()->HaeRivi(QString());
  // Selecting a card marks its row besides the rows marked already: the
  // selection in force is both.
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 2);
  l->SetSelected(0, true);
  // The study-record panel, on its exam-grade tab for these rights, says
  // that only choices go to several students at once.
  Script.ExpectMessage(QStringLiteral("Ainoastaan valintoja voi merkitä useammalle opiskelijalle kerralla."), IDOK);
  Ikkuna()->ValitseKortti(l->GetNum(1));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Ikkuna()->ValLkm(), 2);
  EXPECT_EQ(Ikkuna()->Valitut(), (TIntegerArray{l->GetNum(0), l->GetNum(1)}));
  EXPECT_EQ(r->Index(), l->GetNum(1));
  Ikkuna()->Clear();
  // Apprenticeship invoicing wants a card.
  const size_t ennen = AliIkkunat().size();
  Script.ExpectMessage(QStringLiteral("Et ole valinnut rekisterikorttia, jolle lasku muodostetaan."), mrOk);
  r->FOppisopimusLaskuMenu->Click();
  EXPECT_EQ(AliIkkunat().size(), ennen);
  // The CSV statistics keep the search and archive mode of their first use.
  Ikkuna()->VainArk->SetChecked(true);
  Ikkuna()->HaeRivi(QStringLiteral("K2=\"A*\""));
  r->FCSVSiirtoMnu->Click();
  EXPECT_EQ(viimeinen().Luokka, QStringLiteral("TCSVTilastoForm"));
  EXPECT_EQ(viimeinen().Tag, 2);
  Ikkuna()->HaeRivi(QString());
  r->FCSVSiirtoMnu->Click();
  EXPECT_EQ(viimeinen().Tag, 2);
  EXPECT_EQ(viimeinen().HakuRivi, QStringLiteral("K2=\"A*\"")) << "the user's line, the mode apart";
  EXPECT_FALSE(viimeinen().Uusi);
}

// The apprenticeship command bills the current card with the kept
// invoicer of the student register: its dialog shows that card's
// recipient, and a second card on the same invoicer shows its own.
TEST_F(RekRuutuMenutTest, TheApprenticeshipCommandBillsTheCurrentCard) {
  Oikeuksin({{"opphenk", Oikeudet({30, 35, 105, 106, 115})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 2);
  TLaskuttaja* pidetty = nullptr;
  for (int i = 0; i < 2; ++i) {
    const int32_t kortti = l->GetNum(i);
    Ikkuna()->Clear();
    Ikkuna()->ValitseKortti(kortti);
    ASSERT_EQ(r->Index(), kortti);
    const QString nimi = (RawToStr(Store().Field(QStringLiteral("OppHenk"), kortti, 2)) + QLatin1Char(' ') +
                          RawToStr(Store().Field(QStringLiteral("OppHenk"), kortti, 3)))
                             .trimmed();
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& lf = dynamic_cast<TLaskuForm&>(f);
      auto* o = dynamic_cast<TOppHenkOpsoLaskuttaja*>(lf.Laskuttaja());
      EXPECT_TRUE(o);
      if (!pidetty) pidetty = lf.Laskuttaja();
      EXPECT_EQ(lf.Laskuttaja(), pidetty) << "kept by the window";
      if (o) {
        EXPECT_EQ(o->Kortti(), kortti);
        EXPECT_EQ(o->EditSaaja()->GetDataText(), nimi);
      }
      return mrCancel;
    });
    r->FOppisopimusLaskuMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // The training compensations' invoicer lives for one command: its
  // dialog is gone once it closes.
  ASSERT_TRUE(r->FKoulutuskorvausLaskuMenu);
  for (int kerta = 0; kerta < 2; ++kerta) {
    TCustomForm* dialogi = nullptr;
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& lf = dynamic_cast<TLaskuForm&>(f);
      EXPECT_TRUE(dynamic_cast<TKoulutuskorvausLaskuttaja*>(lf.Laskuttaja()));
      EXPECT_EQ(lf.Laskuttaja()->LaskutusKanta(), r->Kanta());
      dialogi = &f;
      return mrCancel;
    });
    r->FKoulutuskorvausLaskuMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    ASSERT_NE(dialogi, nullptr);
    bool jaljella = false;
    for (int i = 0; i < Screen->FormCount(); ++i) jaljella = jaljella || Screen->Forms(i) == dialogi;
    EXPECT_FALSE(jaljella) << "freed with its invoicer";
  }
}

// On a procurement contract the invoicing commands bill the current card
// alone: the other rows' marks go before the dialog opens.
TEST_F(RekRuutuMenutTest, TheContractCommandsSelectTheCurrentCardAlone) {
  Oikeuksin({{"hankintasop", Oikeudet({1, 2, 3, 115})}});
  Pieni(QStringLiteral("hankintasop"));
  for (int32_t n : {1, 2, 3}) Store().Put(QStringLiteral("hankintasop"), n, {{2, QByteArray("Sopimus ") + QByteArray::number(n)}});
  TRekRuutu* r = Avaa(QStringLiteral("hankintasop"));
  ASSERT_TRUE(r->FOppisopimusLaskuMenu);
  ASSERT_TRUE(r->FHankintasopimusLaskuMenu);
  Ikkuna()->HaeRivi(QStringLiteral("K2=\"S*\""));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 3);
  for (TMenuItem* m : {r->FOppisopimusLaskuMenu, r->FHankintasopimusLaskuMenu}) {
    SCOPED_TRACE(m->Caption().toStdString());
    Ikkuna()->TyhjennaValinta();
    l->SetSelected(0, true);
    Ikkuna()->ValitseKortti(l->GetNum(2));
    ASSERT_EQ(Ikkuna()->ValLkm(), 2);
    if (m == r->FHankintasopimusLaskuMenu) Script.ExpectModal(QStringLiteral("Valitse laskutyyppi"), static_cast<int>(mrCancel));
    TIntegerArray valitut;
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm&) {
      valitut = Ikkuna()->Valitut();
      return static_cast<int>(mrCancel);
    });
    m->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(valitut, (TIntegerArray{l->GetNum(2)}));
  }
}

// The library's "Lainojen laskutus" opens the loan invoicer over the
// window's register, kept by the window: the same dialog the second time.
TEST_F(RekRuutuMenutTest, TheLibrarysLoanCommandKeepsItsInvoicer) {
  Oikeuksin({{"kirjasto", Oikeudet({1, 2, 3, 115})}});
  Pieni(QStringLiteral("kirjasto"));
  TRekRuutu* r = Avaa(QStringLiteral("kirjasto"));
  ASSERT_TRUE(r->FLainaLaskuMenu);
  EXPECT_EQ(r->FLainaLaskuMenu->Caption(), QStringLiteral("Lainojen laskutus"));
  TLaskuttaja* pidetty = nullptr;
  for (int kerta = 0; kerta < 2; ++kerta) {
    Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
      auto& lf = dynamic_cast<TLaskuForm&>(f);
      EXPECT_TRUE(dynamic_cast<TKirjastoLaskuttaja*>(lf.Laskuttaja()));
      EXPECT_EQ(lf.Laskuttaja()->LaskutusKanta(), r->Kanta());
      if (!pidetty) pidetty = lf.Laskuttaja();
      EXPECT_EQ(lf.Laskuttaja(), pidetty) << "kept";
      return mrCancel;
    });
    r->FLainaLaskuMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

// The seating order needs the examination time of the school information.
TEST_F(RekRuutuMenutTest, TheSeatingOrderWantsTheExaminationTime) {
  Oikeuksin({{"opphenk", Oikeudet({97})}});
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 209, QByteArray());
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  const size_t ennen = AliIkkunat().size();
  Script.ExpectMessage(QStringLiteral("Yo-kirjoitusten suoritusaika puuttuu"), mrOk);
  r->FYoIstumaMenu->Click();
  EXPECT_EQ(AliIkkunat().size(), ennen);
}

// The export item saves the window and opens the wizard on the register
// with the selected cards.
TEST_F(RekRuutuMenutTest, TheExportItemOpensTheWizardWithTheSelection) {
  Oikeuksin({{"opphenk", Oikeudet({1, 30})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 2);
  l->SetSelected(0, true);
  Ikkuna()->ValitseKortti(l->GetNum(1));
  const TIntegerArray valitut = Ikkuna()->Valitut();
  ASSERT_EQ(valitut.size(), 2u);
  const size_t ennen = AliIkkunat().size();
  EXPECT_EQ(r->FZuzoderuzidMenu->Caption(), QStringLiteral("Tiedonsiirto Selkarista"));
  Script.ExpectModal(QStringLiteral("FromSelkarForm"), [valitut](TCustomForm& F) {
    auto& w = dynamic_cast<TFromSelkarForm&>(F);
    EXPECT_EQ(w.Kanta()->Nimi(), QStringLiteral("OppHenk"));
    EXPECT_EQ(w.Valitut(), valitut);
    EXPECT_EQ(w.Siirto()->Vaihe(), TFromSiirtoVaihe::Alku);
    return static_cast<int>(mrCancel);
  });
  ASSERT_TRUE(r->FZuzoderuzidMenu->Enabled());
  r->FZuzoderuzidMenu->Click();
  EXPECT_EQ(AliIkkunat().size(), ennen) << "opened, not recorded";
}

// The import item opens the wizard on the register and afterwards selects
// the one card its save changed.
TEST_F(RekRuutuMenutTest, TheImportItemOpensTheWizardAndSelectsTheCardItChanged) {
  Oikeuksin({{"opphenk", Oikeudet({1, 31})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 2);
  const int32_t muuttunut = l->GetNum(1);
  const size_t ennen = AliIkkunat().size();
  Script.ExpectModal(QStringLiteral("ToSelkarForm"), [muuttunut](TCustomForm& F) {
    auto& w = dynamic_cast<TToSelkarForm&>(F);
    EXPECT_EQ(w.Kanta()->Nimi(), QStringLiteral("OppHenk"));
    EXPECT_EQ(w.Vaihe(), 0);
    // What the save of one changed card leaves.
    w.AinoaMuuttunut = muuttunut;
    return static_cast<int>(mrCancel);
  });
  ASSERT_TRUE(r->FSelkarseenMenu->Enabled());
  r->FSelkarseenMenu->Click();
  EXPECT_EQ(AliIkkunat().size(), ennen) << "opened, not recorded";
  EXPECT_EQ(l->GetNum(l->ItemIndex()), muuttunut);
}

// The population register's change-file service opens its import window
// on the register; the population-register programs their exchange.
TEST_F(RekRuutuMenutTest, TheChangeFileServiceOpensItsImportWindow) {
  Oikeuksin({{"opphenk", Oikeudet({1, 30, 31, 35, 115})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  ASSERT_TRUE(r->FVRKMuutosSiirtoMenu);
  const size_t ennen = AliIkkunat().size();
  Script.ExpectModal(QStringLiteral("FromVRKMuutosaineistoForm"), [](TCustomForm& F) {
    auto& w = dynamic_cast<TFromVRKMuutosaineistoForm&>(F);
    EXPECT_EQ(w.Kanta()->Nimi(), QStringLiteral("OppHenk"));
    EXPECT_EQ(w.Vaihe(), 0);
    EXPECT_FALSE(w.LoaderList->Visible());
    return static_cast<int>(mrCancel);
  });
  r->FVRKMuutosSiirtoMenu->Click();
  EXPECT_EQ(AliIkkunat().size(), ennen) << "opened, not recorded";
  TMenuItem* kuntiainen = r->FVRKMuutosSiirtoMenu->Parent()->Items(0);
  ASSERT_EQ(kuntiainen->Caption(), QStringLiteral("Kuntiainen"));
  // The population-register item opens the exchange's own dialog, named
  // after its program.
  Script.ExpectModal(QStringLiteral("väestörekisteriohjelmasta"), [](TCustomForm& F) {
    EXPECT_NE(F.FindComponent(QStringLiteral("OhjeMemo")), nullptr);
    EXPECT_TRUE(dynamic_cast<TMemo*>(F.FindComponent(QStringLiteral("OhjeMemo")))
                    ->Text()
                    .contains(QStringLiteral("Kuntiainen-ohjelmaan")));
    return static_cast<int>(mrCancel);
  });
  kuntiainen->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(AliIkkunat().size(), ennen) << "opened, not recorded";
}

// The window closed while the route-planning program is waited for: the
// wait runs every event, the close box's too. The window stays until the
// exchange has ended, which the close stops at once (nothing is imported,
// no message), and then closes as asked.
TEST_F(RekRuutuMenutTest, AWindowClosedDuringTheRoutePlanningWaitClosesAfterIt) {
  QTemporaryDir kansio;
  const QString vanha = RegistryReadString(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo());
  RegistryWriteString(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo(), kansio.path());
  struct TPalautus {
    QString Vanha;
    ~TPalautus() {
      if (Vanha.isEmpty())
        RegistryDeleteValue(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo());
      else
        RegistryWriteString(TRuvoSiirtaja::RekisteriAvain(), TRuvoSiirtaja::RekisteriArvo(), Vanha);
    }
  } palautus{vanha};
  const QString polku = QDir(kansio.path()).absolutePath() + u'/';
  Oikeuksin({{"opphenk", Oikeudet({1, 30, 31, 35, 115})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 1);
  Store().PutField(QStringLiteral("OppHenk"), l->GetNum(0), 5, "010203A123B");
  Napsauta({0});
  TMenuItem* matkat = r->FRuvoMainMenu->Items(0);
  ASSERT_EQ(matkat->Caption(), QStringLiteral("Hae koulumatkat"));
  const TFormRef ikkuna(Ikkuna());
  bool odotti = false;
  QTimer sulje;
  sulje.setSingleShot(true);
  QObject::connect(&sulje, &QTimer::timeout, [&] {
    odotti = QFile::exists(polku + QStringLiteral("p@p@p@p@.odo"));
    // As the window manager closes a window.
    if (TCustomForm* f = ikkuna.Get()) {
      QCloseEvent e;
      QApplication::sendEvent(f->Widget(), &e);
    }
  });
  // The program answers later; a wait the close did not stop would take
  // its answer to the import through the window.
  bool vastattu = false;
  QTimer vastaa;
  vastaa.setSingleShot(true);
  QObject::connect(&vastaa, &QTimer::timeout, [&] {
    QFile f(polku + QStringLiteral("ArSiirto.txt"));
    if (f.open(QIODevice::WriteOnly)) f.write("\"010203A123B\",\"1234\"\r\n");
    f.close();
    vastattu = QFile::remove(polku + QStringLiteral("p@p@p@p@.odo"));
  });
  sulje.start(300);
  vastaa.start(2000);
  matkat->Click();
  EXPECT_TRUE(odotti) << "the close came during the wait";
  EXPECT_FALSE(vastattu) << "the close ended the wait";
  EXPECT_NE(ikkuna.Get(), nullptr) << "kept while its menu's exchange ran";
  EXPECT_FALSE(QFile::exists(polku + QStringLiteral("p@p@p@p@.odo")));
  EXPECT_FALSE(QFile::exists(polku + QStringLiteral("p@p@p@p@.esi")));
  for (int i = 0; i < 20 && ikkuna.Get(); ++i) Application->ProcessMessages();
  EXPECT_EQ(ikkuna.Get(), nullptr) << "closed once the exchange ended";
  FOhjain = nullptr;
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// "Tulostearkisto" (F6) hands its request to the services above the
// register: the register, the window's sort order and the chosen cards.
// A request no service takes is recorded, as without any services.
namespace {
class TArkistoAvaukset final : public TRekRuutuPalvelut {
 public:
  bool AvaaAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) override {
    Ohjaimet.push_back(&Rekisteri);
    Pyynnot.push_back(Pyynto);
    return Pyynto.Luokka == Avattava;
  }
  QString Avattava;
  std::vector<TRekRuutu*> Ohjaimet;
  std::vector<TRekAliIkkuna> Pyynnot;
};
}  // namespace

TEST_F(RekRuutuMenutTest, ThePrintArchiveItemHandsTheRequestToTheServicesAbove) {
  Oikeuksin({{"opphenk", Oikeudet({1, 120})}});
  TRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  r->SetAakkostus(QStringLiteral("K2+\" \"+K3"));
  const int rivi = Ikkuna()->NimiListaBox->FindIndex(1);
  ASSERT_GE(rivi, 0);
  Napsauta({rivi});
  TMenuItem* kohta = Item(Ikkuna()->TulostusMenu, QStringLiteral("Tulostearkisto"));
  ASSERT_TRUE(kohta);
  EXPECT_EQ(ShortCutToText(kohta->ShortCut()), QStringLiteral("F6"));
  r->EnabloiOikeudet(nullptr);
  ASSERT_TRUE(kohta->Enabled());
  const QByteArray valitut = fakeserver::Int32Le(1);
  struct Tapaus {
    const char* Avattava;
    bool Tuntematon;
  };
  for (const Tapaus& t : {Tapaus{"TTulostusArkistoViewer", false}, Tapaus{"TJokuMuu", true}}) {
    SCOPED_TRACE(t.Avattava);
    TArkistoAvaukset palvelut;
    palvelut.Avattava = QLatin1String(t.Avattava);
    TRekRuutuPalvelutScope scope(palvelut);
    const size_t ennen = AliIkkunat().size();
    // Services that do not know the class: the user is told which.
    if (t.Tuntematon) Script.ExpectMessage(QStringLiteral("TTulostusArkistoViewer"), IDOK);
    kohta->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    ASSERT_EQ(palvelut.Pyynnot.size(), 1u);
    EXPECT_EQ(palvelut.Ohjaimet[0], r);
    const TRekAliIkkuna& p = palvelut.Pyynnot[0];
    EXPECT_EQ(p.Luokka, QStringLiteral("TTulostusArkistoViewer"));
    EXPECT_EQ(p.Kanta, QStringLiteral("OppHenk"));
    EXPECT_EQ(p.HakuRivi, QStringLiteral("K2+\" \"+K3"));
    EXPECT_EQ(p.Data, valitut);
    EXPECT_EQ(AliIkkunat().size(), ennen) << "only the services installed last are asked";
  }
  // The modules above as these tests stand them in.
  const size_t ennen = AliIkkunat().size();
  kohta->Click();
  ASSERT_EQ(AliIkkunat().size(), ennen + 1);
  EXPECT_EQ(AliIkkunat().back().Luokka, QStringLiteral("TTulostusArkistoViewer"));
  EXPECT_EQ(AliIkkunat().back().Data, valitut);
}

// A change file saved through the population register's service renames a
// listed student: the row follows the card, in this window and in another
// window of the register listing the same student.
TEST_F(RekRuutuMenutTest, ACardTheChangeFileSavedKeepsItsRowsInStep) {
  Oikeuksin({{"opphenk", Oikeudet({1, 30, 31, 35, 115})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  // Listed by surname.
  r->SetAakkostus(QStringLiteral("K2"));
  Ikkuna()->HaeHaku(QString(), false);
  TNumListBox* l = Ikkuna()->NimiListaBox;
  ASSERT_GE(l->Count(), 2);
  const int32_t kortti = l->GetNum(1);
  const QString ennen = l->Items()->Strings(1);
  Napsauta({1});
  // The second window lists the student alone, as the failed-transfer
  // windows do.
  TRekRuutu* toinen = TRekRuutu::Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"), QStringLiteral("Toinen"), {}, 1);
  struct TSulje {
    TRekRuutu* R;
    ~TSulje() {
      R->Form()->SetForceClose(true);
      delete R->Form();
    }
  } sulje{toinen};
  toinen->SetAakkostus(QStringLiteral("K2"));
  toinen->Form()->NumHakuToHaku({{kortti, ennen}}, QStringLiteral("K2"));
  TNumListBox* l2 = toinen->Form()->NimiListaBox;
  ASSERT_EQ(l2->Count(), 1);
  ASSERT_EQ(l2->Items()->Strings(0), ennen);
  const QByteArray vanha = Store().Field(QStringLiteral("OppHenk"), kortti, 2);
  ASSERT_FALSE(vanha.isEmpty());
  Script.ExpectModal(QStringLiteral("FromVRKMuutosaineistoForm"), [&](TCustomForm&) {
    // What the wizard's save leaves on the server.
    Store().PutField(QStringLiteral("OppHenk"), kortti, 2, "Uusinimi");
    return static_cast<int>(mrOk);
  });
  QMenu q;
  TMenu::BuildQMenu(&q, r->FVRKMuutosSiirtoMenu->Parent());
  QAction* a = nullptr;
  for (QAction* x : q.actions())
    if (x->text().remove(QLatin1Char('&')) == r->FVRKMuutosSiirtoMenu->Caption()) a = x;
  ASSERT_TRUE(a);
  a->trigger();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const QString jalkeen = QString(ennen).replace(QString::fromUtf8(vanha), QStringLiteral("Uusinimi"));
  ASSERT_NE(jalkeen, ennen);
  EXPECT_EQ(l->Items()->Strings(1), jalkeen);
  EXPECT_EQ(l2->Items()->Strings(0), jalkeen);
}

// After the import wizard's save every listed row keeps the text a search
// gives it, whatever the sort order: plain fields, several parts and
// fields read through a link; a renamed student's row follows the card.
TEST_F(RekRuutuMenutTest, TheRowsAfterTheImportWizardKeepTheTextsOfTheSortOrder) {
  Oikeuksin({{"opphenk", Oikeudet({1, 31})}});
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  for (const char* aakkostus : {"K2", "K2&K3", "K3+\" \"+K2", "K60^K2&K2&K3"}) {
    SCOPED_TRACE(aakkostus);
    r->SetAakkostus(QString::fromUtf8(aakkostus));
    Ikkuna()->HaeHaku(QString(), false);
    TNumListBox* l = Ikkuna()->NimiListaBox;
    ASSERT_GE(l->Count(), 3);
    QStringList ennen;
    for (int i = 0; i < l->Count(); ++i) ennen << l->Items()->Strings(i);
    ASSERT_FALSE(ennen[2].isEmpty());
    const int32_t kortti = l->GetNum(2);
    const QByteArray vanha = Store().Field(QStringLiteral("OppHenk"), kortti, 2);
    ASSERT_FALSE(vanha.isEmpty());
    Script.ExpectModal(QStringLiteral("ToSelkarForm"), [&](TCustomForm&) {
      // What the wizard's save leaves on the server.
      Store().PutField(QStringLiteral("OppHenk"), kortti, 2, "Uusinimi");
      return static_cast<int>(mrOk);
    });
    QMenu q;
    TMenu::BuildQMenu(&q, r->FSelkarseenMenu->Parent());
    QAction* a = nullptr;
    for (QAction* x : q.actions())
      if (x->text().remove(QLatin1Char('&')) == r->FSelkarseenMenu->Caption()) a = x;
    ASSERT_TRUE(a);
    a->trigger();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    QStringList jalkeen = ennen;
    jalkeen[2].replace(QString::fromUtf8(vanha), QStringLiteral("Uusinimi"));
    ASSERT_NE(jalkeen[2], ennen[2]);
    QStringList rivit;
    for (int i = 0; i < l->Count(); ++i) rivit << l->Items()->Strings(i);
    EXPECT_EQ(rivit, jalkeen);
    Store().PutField(QStringLiteral("OppHenk"), kortti, 2, vanha);
  }
}
