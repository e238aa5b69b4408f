/*
 * Exercises the work-time type panel of the basic-data window: what its fields show, how they
 * recompute one another and which bytes a save sends to the fake server. Types are created through
 * the server with amounts in minutes, given reliefs directly in the model and then selected, which
 * fills the fields. That order matters, because reliefs set after the selection would not show.
 * Saves are checked byte for byte, as change records for existing types and as a create command
 * for new ones. Message boxes open during the save, so they are scripted beforehand.
 */
#include <gtest/gtest.h>

#include "PerustietoIkkunaTesti.h"
#include "platform/ComCtrls.h"

#include <QDir>
#include <QImage>
#include <QtEndian>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/Graphics.h"
#include "support/FakeVakriPerustiedot.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriPerustietoListaTALajit.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace talajipaneelitest {

using perustietotesti::T16;
using perustietotesti::Item;
using perustietotesti::Otsake;
using perustietotesti::U32;
// Formats a share with two decimals, as the fields do, so 200.0 / 3 is compared as 66.67 in
// rounded form and not as a floating-point number.
QString Pros(double P) { return FloatToStrF(P, ffFixed, 7, 2); }
// A column of the school's grid layout: record length, number, width, place.
QByteArray Sarake(int Nro, int Paikka) {
  // Writes four 16-bit numbers, low byte first, eight bytes in all, which is also the length given
  // in the first of them. Column 1900 is 0x076C and becomes 6C 07. Values must fit in 16 bits,
  // since higher bits would be lost.
  QByteArray b;
  for (int v : {8, Nro, 0, Paikka}) b += QByteArray(1, static_cast<char>(v & 0xff)) + QByteArray(1, static_cast<char>(v >> 8));
  return b;
}

// Tests start with work-time modes followed, so the bound, unbound and unregulated fields are in
// use unless a test turns the setting off. The fixture leaves the types tab open and p pointing to
// its panel.
class TALajiPaneeliTest : public perustietotesti::PerustietoIkkunaTest {
 protected:
  void EnnenIkkunaa() override {
    FKoulu->SetTAMoodiSeurantaKaytossa(true);
    QByteArray sarakkeet;
    int paikka = 0;
    // The columns get places 0 to 5 in the order listed.
    for (int nro : {1900, 1901, 1902, 1908, 1909, 1923}) sarakkeet += Sarake(nro, paikka++);
    FKoulu->SetTALajiSarStr(sarakkeet);
  }
  void SetUp() override {
    PerustietoIkkunaTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiTALajit));
    p = f->TALajiPerus();
    ASSERT_NE(p, nullptr);
  }

  TOpettaja* Ope(int i) const { return VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), i); }
  // A type made by the server with the gross target, bound and unbound
  // minutes.
  TTALaji* Laji(const QString& Nimi, TOpettaja* O, int Tavoite, int Sidottu, int Sitomaton) {
    // EXPECT is used because ASSERT cannot return from a function that has a value. Callers
    // therefore check the result for null themselves.
    EXPECT_TRUE(FTalk->AddTALaji(FKoulu->KouluId(), Nimi, O->Idx(), Tavoite, Sidottu, Sitomaton));
    // The create reaches the model through an update, so the update must run before the type is
    // searched for. The requests are cleared last, which keeps the creation out of what a test
    // counts.
    VakriUpdateNow();
    TTALaji* t = FKoulu->FindTALaji(Nimi, O);
    EXPECT_NE(t, nullptr);
    p->Paivita();
    FServer.ClearRequests();
    return t;
  }
  // The teacher's reliefs of the type (the workload query copies them into
  // their totals; a reload of the type clears them).
  static void Huojenna(TTALaji* T, int Yht, int Sid, int Sit) {
    // Both the type's own relief and its total get the same numbers, so the result does not depend
    // on which of the two a calculation reads.
    for (TTuntimaaraJako* h : {T->Tuntimaara()->Huojennus(), T->Tuntimaara()->HuojennusYhteensa()}) {
      h->SetYhteensa(Yht);
      h->SetSidottu(Sid);
      h->SetSitomaton(Sit);
    }
  }
  // Selects the types in the grid and loads them into the fields. A failed ASSERT here leaves just
  // this helper and the calling test goes on.
  void Valitse(std::initializer_list<TTALaji*> Lajit) {
    TSafeTList l;
    for (TTALaji* t : Lajit) l.Add(VakriItem(t));
    p->ListaCtrl()->SetValitutOliot(&l);
    ASSERT_TRUE(p->SetTiedot(true, true));
  }
  // The next message: its title and text, closed with OK.
  void Viesti(QString* Otsikko, QString* Teksti) {
    // The pointers are written when the message opens, not when it is scripted, so the strings
    // must still exist then. A null pointer skips that part, and the text is filled in only for a
    // TOptionRequForm.
    FScript.ExpectModal(QString(), [Otsikko, Teksti](TCustomForm& F) {
      if (Otsikko) *Otsikko = F.Caption();
      if (auto* r = dynamic_cast<TOptionRequForm*>(&F); r && Teksti) *Teksti = r->Viesti->Text();
      F.SetModalResult(mrOk);
      return static_cast<int>(mrOk);
    });
  }

  TTALajiPerusTietoEdit* p = nullptr;
};

// Shown net of the reliefs, sent gross in minutes, only the changed parts.
TEST_F(TALajiPaneeliTest, AmountsAreShownNetAndSentGrossInMinutes) {
  TTALaji* t = Laji(QStringLiteral("Opetus"), Ope(0), 6000, 3000, 1800);
  ASSERT_NE(t, nullptr);
  // Kentta is a pointer to the panel's getter, so one loop can serve three fields. For the target,
  // 6000 minutes less 600 of relief is 5400, shown as 90:00; the typed 95:00 is 5700, and adding
  // 600 back gives the 6300 sent.
  struct Tapaus {
    const char* Nimi;
    TQuorEdit* (TTALajiPerusTietoEdit::*Kentta)() const;
    QString Naytetty, Kirjoitettu;
    uint8_t Item;
    QByteArray Arvo;
  } tapaukset[] = {
      {"target", &TTALajiPerusTietoEdit::TavoiteEdit, "90:00", "95:00", 243, "6300"},
      {"bound", &TTALajiPerusTietoEdit::SidottuEdit, "48:00", "50:00", 245, "3120"},
      {"unbound", &TTALajiPerusTietoEdit::SitomatonEdit, "29:00", "0:30", 246, "90"},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    // Reliefs are set again for each row, before the selection that reads them, because a reload
    // of the type after a save would have cleared them.
    Huojenna(t, 600, 120, 60);
    Valitse({t});
    // Unregulated is what remains of the net target: 90:00 less 48:00 bound less 29:00 unbound is
    // 13:00.
    EXPECT_EQ(p->SaantelematonEdit()->Text(), QStringLiteral("13:00"));
    TQuorEdit* e = (p->*c.Kentta)();
    EXPECT_EQ(e->Text(), c.Naytetty);
    e->SetText(c.Kirjoitettu);
    FServer.ClearRequests();
    p->TallennaClick();
    const auto muut = Pyynnot("MUUT");
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].toHex(' '), (Otsake(t->Idx()) + Item(c.Item, c.Arvo)).toHex(' '));
    // After an accepted save nothing is left to store, so the button is disabled.
    EXPECT_FALSE(p->TallennaNappi()->Enabled());
  }
  // A cell of the grid's target columns goes the same way, by the mode.
  struct Solu {
    TTuntimaaraMoodi Moodi;
    QByteArray Tavut;
  } solut[] = {{tmmKaikki, Item(243, "6300")}, {tmmSidottu, Item(245, "5820")}, {tmmSitomaton, Item(246, "5760")},
               {tmmSaantelematon, QByteArray()}};
  for (const Solu& s : solut) {
    SCOPED_TRACE(static_cast<int>(s.Moodi));
    TOpeTyoMaaraTavoiteSarake sarake(s.Moodi);
    Huojenna(t, 600, 120, 60);
    FServer.ClearRequests();
    // The type is passed in directly, so no selection is needed here, and the result is true even
    // when nothing is sent.
    EXPECT_TRUE(p->TallennaSolu(p->ListaCtrl(), t, &sarake, QStringLiteral("95:00"), QString()));
    const auto muut = Pyynnot("MUUT");
    if (s.Tavut.isEmpty()) {
      EXPECT_TRUE(muut.empty());
    } else {
      ASSERT_EQ(muut.size(), 1u);
      EXPECT_EQ(muut[0].toHex(' '), (Otsake(t->Idx()) + s.Tavut).toHex(' '));
    }
  }
}

// One typed target is turned into gross minutes separately for each type. 95:00 is 5700 minutes:
// the type with 600 of relief gets 6300 and the one without gets 5700. Both records travel in one
// request, in the order of selection. The name cannot be edited for several types at once, but the
// target can.
TEST_F(TALajiPaneeliTest, SeveralTypesGetOneRecordEachWithItsOwnReliefs) {
  TTALaji* a = Laji(QStringLiteral("Opetus"), Ope(0), 6000, 3000, 1800);
  TTALaji* b = Laji(QStringLiteral("Opetus"), Ope(1), 6000, 3000, 1800);
  ASSERT_TRUE(a && b);
  Huojenna(a, 600, 0, 0);
  Valitse({a, b});
  ASSERT_TRUE(p->Multiple());
  EXPECT_TRUE(p->TavoiteEdit()->EnabledStatus());
  EXPECT_FALSE(p->NimiBox()->EnabledStatus());
  p->TavoiteEdit()->SetText(QStringLiteral("95:00"));
  p->TallennaClick();
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].toHex(' '),
            (Otsake(a->Idx()) + Item(243, "6300") + Otsake(b->Idx()) + Item(243, "5700")).toHex(' '));
}

// Several selected, the shown one without a teacher: the name and the
// teacher are asked for and nothing is sent.
TEST_F(TALajiPaneeliTest, SeveralTypesNeedTheShownOnesNameAndTeacher) {
  TTALaji* a = Laji(QStringLiteral("Opetus"), Ope(0), 6000, 3000, 1800);
  TTALaji* b = Laji(QStringLiteral("Opetus"), Ope(1), 6000, 3000, 1800);
  ASSERT_TRUE(a && b);
  // Kept so that the teacher can be put back at the end; the types are changed directly in the
  // model, without the server.
  TOpettaja* ope = a->Opettaja();
  a->SetOpettaja(nullptr);
  b->SetOpettaja(nullptr);
  // Selected after the teachers were removed, because the fields take their contents from the
  // types at this point.
  Valitse({a, b});
  ASSERT_TRUE(p->Multiple());
  p->TavoiteEdit()->SetText(QStringLiteral("95:00"));
  QString otsikko, teksti;
  Viesti(&otsikko, &teksti);
  p->TallennaClick();
  // Confirms that the scripted message really opened; otherwise the text below would merely be
  // empty.
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(teksti, QStringLiteral("Anna työaikalajille nimi ja opettaja."));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  a->SetOpettaja(ope);
  b->SetOpettaja(Ope(1));
}

// Recalculation happens when a field is left, so the test types with simulated keys and clicks
// instead of setting texts. The type has 80:00 as target, 40:00 bound and 20:00 unbound. Shares
// are counted from the regulated 60:00, not from the target, which gives 66.67 and 33.33, and
// 20:00 stays unregulated.
TEST_F(TALajiPaneeliTest, PartsAndSharesFollowTheFieldLeft) {
  TTALaji* t = Laji(QStringLiteral("Opetus"), Ope(0), 4800, 2400, 1200);
  ASSERT_NE(t, nullptr);
  Valitse({t});
  EXPECT_EQ(p->SaantelematonEdit()->Text(), QStringLiteral("20:00"));
  EXPECT_EQ(p->SidottuProsEdit()->Text(), Pros(200.0 / 3));
  EXPECT_EQ(p->SitomatonProsEdit()->Text(), Pros(100.0 / 3));
  // Keyboard input needs an active window; without it the focus would not move and no field would
  // be left.
  perustietotesti::Aktivoi(f);
  // A share typed and left with Tab: the other share and both parts
  // follow, unregulated stays.
  syote::Kirjoita(p->SidottuProsEdit()->RowControl(0), QStringLiteral("50"));
  syote::Nappain(f, Qt::Key_Tab);
  // Makes sure that Tab really left the field, since the checks below depend on it.
  EXPECT_NE(f->ActiveControl(), p->SidottuProsEdit()->RowControl(0));
  EXPECT_EQ(p->SitomatonProsEdit()->Text(), Pros(50));
  // The regulated total of 60:00 is kept and divided again, so half of it is 30:00 for each part.
  EXPECT_EQ(p->SidottuEdit()->Text(), QStringLiteral("30:00"));
  EXPECT_EQ(p->SitomatonEdit()->Text(), QStringLiteral("30:00"));
  EXPECT_EQ(p->SaantelematonEdit()->Text(), QStringLiteral("20:00"));
  EXPECT_TRUE(p->TallennaNappi()->Enabled());
  // A part typed and left with a click elsewhere: the shares and
  // unregulated follow.
  syote::Kirjoita(p->SidottuEdit()->RowControl(0), QStringLiteral("10:00"));
  syote::Klikkaa(p->TavoiteEdit()->RowControl(0));
  // Leaving a part keeps the other part as it is: 80:00 less 10:00 less 30:00 leaves 40:00. The
  // shares are now counted from 40:00, so 10:00 is 25 and 30:00 is 75.
  EXPECT_EQ(p->SaantelematonEdit()->Text(), QStringLiteral("40:00"));
  EXPECT_EQ(p->SidottuProsEdit()->Text(), Pros(25));
  EXPECT_EQ(p->SitomatonProsEdit()->Text(), Pros(75));
  FServer.ClearRequests();
  p->TallennaClick();
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // Both parts differ from the stored 2400 and 1200 minutes, the unbound one because of the share
  // typed earlier. The target was not changed and is left out.
  EXPECT_EQ(muut[0].toHex(' '), (Otsake(t->Idx()) + Item(245, "600") + Item(246, "1800")).toHex(' '));
  // Without a target nothing is recomputed.
  Valitse({t});
  // Emptied after the selection, which would otherwise fill the target in again.
  p->TavoiteEdit()->SetText(QString());
  syote::Kirjoita(p->SidottuProsEdit()->RowControl(0), QStringLiteral("10"));
  syote::Nappain(f, Qt::Key_Tab);
  // The type's stored amounts are still shown, 2400 minutes as 40:00 and the share of 33.33,
  // although 10 was typed into the bound share.
  EXPECT_EQ(p->SidottuEdit()->Text(), QStringLiteral("40:00"));
  EXPECT_EQ(p->SitomatonProsEdit()->Text(), Pros(100.0 / 3));
}

// With no parts and no shares a share left still writes the fields back
// in the program's formats.
TEST_F(TALajiPaneeliTest, AShareLeftWithoutPartsIsWrittenBackInTheFormats) {
  // Both parts are zero, so the regulated total from which shares are counted is zero too. The
  // shares must come out as 0 and the whole target as unregulated.
  TTALaji* t = Laji(QStringLiteral("Opetus"), Ope(0), 4800, 0, 0);
  ASSERT_NE(t, nullptr);
  Valitse({t});
  perustietotesti::Aktivoi(f);
  syote::Kirjoita(p->SidottuProsEdit()->RowControl(0), QStringLiteral("0"));
  syote::Nappain(f, Qt::Key_Tab);
  EXPECT_EQ(p->SidottuProsEdit()->Text(), Pros(0));
  EXPECT_EQ(p->SitomatonProsEdit()->Text(), Pros(0));
  // Hours are padded to two digits, so zero is written as 00:00.
  EXPECT_EQ(p->SidottuEdit()->Text(), QStringLiteral("00:00"));
  EXPECT_EQ(p->SaantelematonEdit()->Text(), QStringLiteral("80:00"));
}

// Goes through three saves of a new type: accepted, refused by the server, and stopped for lack of
// a teacher. The steps build on each other, as the input kept after the refusal is what raises the
// question when the next new type is started.
TEST_F(TALajiPaneeliTest, NewTypesGoThroughTheCreateCommandAndRefusalsAreTold) {
  const uint32_t ope = Ope(2)->Idx();
  p->UusiTieto(nullptr);
  // The default name is sent empty.
  p->NimiBox()->SetText(FKoulu->TALajiCaption());
  // The box takes the teacher's index in the variable-length raw form, not as text.
  p->OpettajaBox()->SetData(IntToVarRaw(static_cast<int32_t>(ope)));
  p->TavoiteEdit()->SetText(QStringLiteral("10:00"));
  p->SidottuEdit()->SetText(QStringLiteral("4:00"));
  p->SitomatonEdit()->SetText(QStringLiteral("3:00"));
  FServer.ClearRequests();
  p->TallennaClick();
  auto tal = Pyynnot("TAL+");
  ASSERT_EQ(tal.size(), 1u);
  // The create command carries the name, the teacher and the three amounts in minutes: 10:00 is
  // 600, 4:00 is 240 and 3:00 is 180.
  EXPECT_EQ(tal[0].toHex(' '), (T16("") + U32(ope) + U32(600) + U32(240) + U32(180)).toHex(' '));
  // After the save the grid must have moved to the new type, recognised by the last index the fake
  // server gave out.
  TObject* valittu = p->ListaCtrl()->SelectedOlio();
  ASSERT_NE(valittu, nullptr);
  EXPECT_EQ(VakriOlio(valittu)->Idx(), FServer.Perustiedot().ViimeIdx());

  // A refused create: text 6581, the input kept.
  p->UusiTieto(nullptr);
  p->NimiBox()->SetText(QStringLiteral("Kerho"));
  p->OpettajaBox()->SetData(IntToVarRaw(static_cast<int32_t>(ope)));
  p->TavoiteEdit()->SetText(QStringLiteral("2:00"));
  // Set before the save, so that the server turns down the next create while the panel's own
  // checks still pass.
  FServer.Perustiedot().Hylkaa("TAL+");
  QString otsikko, teksti;
  Viesti(&otsikko, &teksti);
  FServer.ClearRequests();
  p->TallennaClick();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("Samanniminen tai samalla tunnisteella"))) << teksti.toStdString();
  EXPECT_EQ(Pyynnot("TAL+").size(), 1u);
  EXPECT_EQ(p->NimiBox()->Text(), QStringLiteral("Kerho"));
  EXPECT_EQ(p->TavoiteEdit()->Text(), QStringLiteral("2:00"));

  // No teacher: text 10982, nothing sent (the kept input is not saved).
  FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [](TCustomForm& F) {
    // A lambda with a return value cannot use ASSERT, so the null case is reported with EXPECT and
    // closed with cancel.
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    EXPECT_NE(r, nullptr);
    if (!r) return static_cast<int>(mrCancel);
    r->No->Click();
    return r->ModalResult();
  });
  p->UusiTieto(nullptr);
  p->NimiBox()->SetText(QStringLiteral("Kerho"));
  p->TavoiteEdit()->SetText(QStringLiteral("1:00"));
  // Scripted after UusiTieto, because that call already opens the question about the unsaved input
  // and has to find its own answer first.
  Viesti(&otsikko, &teksti);
  FServer.ClearRequests();
  p->TallennaClick();
  EXPECT_EQ(otsikko, QStringLiteral("Puuttelliset tiedot"));
  EXPECT_EQ(teksti, QStringLiteral("Anna työaikalajille nimi ja opettaja."));
  EXPECT_TRUE(Pyynnot("TAL+").empty());
}

// The server turns the change down with an error reply. The request goes out once and is not
// repeated, a message is shown, and both the typed 95:00 and the enabled button remain, so the
// user can try again without retyping.
TEST_F(TALajiPaneeliTest, ARefusedChangeIsToldAndTheEditStays) {
  TTALaji* t = Laji(QStringLiteral("Opetus"), Ope(0), 6000, 3000, 1800);
  ASSERT_NE(t, nullptr);
  Valitse({t});
  p->TavoiteEdit()->SetText(QStringLiteral("95:00"));
  FServer.SetReply("MUUT", "#ERROR Tieto on lukittu");
  QString teksti;
  Viesti(nullptr, &teksti);
  p->TallennaClick();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_FALSE(teksti.isEmpty());
  EXPECT_EQ(Pyynnot("MUUT").size(), 1u);
  EXPECT_EQ(p->TavoiteEdit()->Text(), QStringLiteral("95:00"));
  EXPECT_TRUE(p->TallennaNappi()->Enabled());
}

// With modes followed the share fields end at the strip's right edge; without them the target
// field does, and the five mode fields are hidden. The strip and the group both become 60 units
// lower, which keeps the 8 units between their heights. The gap of 6 between the teacher box and
// the target stays the same in both layouts.
TEST_F(TALajiPaneeliTest, TheStripFollowsTheWorkTimeModeSetting) {
  const int r = ScaleByDpi(OikeaReuna());
  auto oikea = [](TControl* C) { return C->Left() + C->Width(); };
  EXPECT_EQ(p->ToimintoPanel()->Height(), ScaleByDpi(190));
  EXPECT_EQ(p->EditGroup()->Height(), ScaleByDpi(182));
  EXPECT_TRUE(p->SidottuEdit()->Visible());
  EXPECT_EQ(oikea(p->SidottuProsEdit()), r);
  EXPECT_EQ(oikea(p->SitomatonProsEdit()), r);
  EXPECT_EQ(p->SaantelematonEdit()->Left(), p->SitomatonEdit()->Left());
  EXPECT_EQ(oikea(p->OpettajaBox()) + ScaleByDpi(6), p->TavoiteEdit()->Left());
  // The school stops following modes: the next change-feed update shrinks it.
  FKoulu->SetTAMoodiSeurantaKaytossa(false);
  // The setting alone does not move anything; the layout is redone here.
  p->HandleAfterChange();
  EXPECT_EQ(p->ToimintoPanel()->Height(), ScaleByDpi(130));
  EXPECT_EQ(p->EditGroup()->Height(), ScaleByDpi(122));
  for (TControl* c : std::initializer_list<TControl*>{p->SidottuEdit(), p->SidottuProsEdit(), p->SitomatonEdit(),
                                                       p->SitomatonProsEdit(), p->SaantelematonEdit()})
    EXPECT_FALSE(c->Visible());
  EXPECT_EQ(oikea(p->TavoiteEdit()), r);
  EXPECT_EQ(oikea(p->OpettajaBox()) + ScaleByDpi(6), p->TavoiteEdit()->Left());
}

// Three types share one teacher, who must come back once and not three times. Asked with 2 the
// panel answers with the teacher, asked with 41 with the three types themselves. The caller owns
// the returned lists.
TEST_F(TALajiPaneeliTest, TheTeachersOfTheSelectedTypesAreListedOnce) {
  TTALaji* a = Laji(QStringLiteral("A"), Ope(0), 600, 0, 0);
  TTALaji* b = Laji(QStringLiteral("B"), Ope(0), 600, 0, 0);
  TTALaji* c = Laji(QStringLiteral("C"), Ope(0), 600, 0, 0);
  ASSERT_TRUE(a && b && c);
  Valitse({a, b, c});
  std::unique_ptr<TSafeTList> opet(p->HaeValitutOliot(2));
  ASSERT_EQ(opet->Count(), 1);
  EXPECT_EQ(VakriOlio(opet->Items(0)), Ope(0));
  std::unique_ptr<TSafeTList> lajit(p->HaeValitutOliot(41));
  EXPECT_EQ(lajit->Count(), 3);
}

// The tab at 96 dpi with a type shown: the strip at the panel's bottom,
// the grid above it, the unregulated field under the unbound one. Kept as
// PNGs in the render folder.
TEST_F(TALajiPaneeliTest, TheTabRendersWithTheStripAtTheBottom) {
  TTALaji* t = Laji(QStringLiteral("Opetus"), Ope(0), 6000, 3000, 1800);
  ASSERT_NE(t, nullptr);
  f->SetWindowState(wsNormal);
  f->SetBounds(0, 0, 1200, 800);
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : testsupport::TempDir();
  QDir().mkpath(dir);
  // Both layouts are drawn in the same window, so the second round also shows that the strip
  // shrinks correctly from the first.
  for (bool moodit : {true, false}) {
    SCOPED_TRACE(moodit);
    FKoulu->SetTAMoodiSeurantaKaytossa(moodit);
    p->HandleAfterChange();
    // Set again in each round before the selection, so the fields are filled from the same net
    // amounts in both pictures.
    Huojenna(t, 600, 120, 60);
    Valitse({t});
    Application->ProcessMessages();
    TTabSheet* sivu = f->Sivu(TPerustietoForm::tiTALajit);
    EXPECT_EQ(p->Height(), sivu->ClientHeight());
    // The heights are compared unscaled, which holds at 96 dpi.
    EXPECT_EQ(p->ToimintoPanel()->Height(), moodit ? 190 : 130);
    EXPECT_EQ(p->ToimintoPanel()->Top() + p->ToimintoPanel()->Height(), p->ClientHeight());
    EXPECT_LE(p->ListaCtrl()->Top() + p->ListaCtrl()->Height(), p->ToimintoPanel()->Top());
    TBitmap b;
    f->PaintTo(b);
    const QImage kuva = b.ToImage();
    ASSERT_FALSE(kuva.isNull());
    kuva.save(dir + (moodit ? QStringLiteral("/perustiedot_tyoaikalajit.png")
                            : QStringLiteral("/perustiedot_tyoaikalajit_ilman_moodeja.png")));
    // Inside the unbound field's box: the field's white with modes, the
    // group's grey without.
    TQuorEdit* e = p->SitomatonEdit();
    // The point lies 6 pixels in from the field's right edge and 5 up from its bottom, away from
    // the text at the left. It is taken from the group to the screen and then to the window,
    // because the picture has the window's client coordinates.
    const TPoint piste = p->EditGroup()->ClientToScreen(TPoint(e->Left() + e->Width() - 6, e->Top() + e->Height() - 5));
    const TPoint ikkunassa = f->ScreenToClient(piste);
    // The mask drops the alpha byte, which would otherwise make an opaque white pixel differ from
    // 0xFFFFFF.
    const bool valkoinen = (kuva.pixel(ikkunassa.X, ikkunassa.Y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(valkoinen, moodit);
  }
}

}  // namespace talajipaneelitest
