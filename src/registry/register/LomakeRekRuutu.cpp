/*
 * Joins a form editor to the card editor of the form register and keeps the two in step. Fields 10
 * (the form's register) and 160 (its type) decide which other fields and user types may be used;
 * LomakeKenttaChange applies this whenever one of the watched fields changes. SetIndex loads a
 * card in a fixed order: definition cleared, register switched, new definition set, rights and
 * field states refreshed. Edits in the form editor are collected into the same change list as the
 * card's fields. Before a form is marked as a profile page, the server is searched for another
 * one.
 */
#include "registry/register/LomakeRekRuutu.h"

#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/CliLomakeEditori.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Which fields a form may use, by its form register and type.
bool KenttaSallittu(int32_t Kentta, int32_t Kanta, int32_t Tyyppi) {
  // Field 161, for example, needs type 3 and a register from 4 up, but not 27: register 28 passes,
  // 27 does not. A field not listed here is allowed.
  switch (Kentta) {
    case 152: return Kanta == 1 && Tyyppi == 3;
    case 161: return Kanta >= 4 && Kanta != 27 && Tyyppi == 3;
    case 12: return Kanta == 35 && Tyyppi == 4;
    case 13: return Kanta == 12 && Tyyppi == 4;
    case 14: return Kanta == 11 && Tyyppi == 4;
    case 16: return Kanta == 33 && Tyyppi == 4;
    default: return true;
  }
}

// The field of the name in the register "lomakkeet", in the user's language.
QString LomakeKentanNimi(int32_t Kentta) {
  TClientKannat* kannat = ClientKannat();
  TSelkarKentat* kentat = SelkarKentat();
  TKanta* kanta = kannat ? kannat->FindRekByName(QStringLiteral("lomakkeet")) : nullptr;
  TKenttaMaaritys* m = kentat && kanta ? kentat->Kentta(kanta, Kentta) : nullptr;
  // The name comes from the field definitions because the field may be missing from the card
  // editor. Without a definition, the number itself is shown.
  return m ? m->LocaleNimi(0) : QString::number(Kentta);
}

}  // namespace

TLomakeRekRuutu::TLomakeRekRuutu() { FHenkEditHeight = 30; }

TLomakeRekRuutu::~TLomakeRekRuutu() = default;

// Reads the card editor's present content, so a choice the user has not saved yet already counts.
// Without a card editor the result is 0, and LomakeTyyppi works the same way.
int32_t TLomakeRekRuutu::LomakeKanta() { return FHenkEdit ? VarRawToInt(FHenkEdit->GetFieldData(10)) : 0; }

int32_t TLomakeRekRuutu::LomakeTyyppi() { return FHenkEdit ? VarRawToInt(FHenkEdit->GetFieldData(160)) : 0; }

// ---------------------------------------------------------------------------
// Special controls and layout

void TLomakeRekRuutu::CreateSpecialControls() {
  if (!FForm) return;
  if (FHenkEdit) FHenkEdit->SetDynHeight(false);
  FLomakeEditori = new TLomakeEditori(FForm);
  FLomakeEditori->SetName(QStringLiteral("LomakeEditori"));
  FLomakeEditori->SetParent(FForm);
  FLomakeEditori->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(293));
  FLomakeEditori->Sethenkedit(FHenkEdit);
  // When the editor is enlarged or reduced, the whole window is laid out again, because the card
  // editor's space depends on the editor's state.
  FLomakeEditori->OnMinMax = [this](TObject*) {
    if (FForm) FForm->FormResize();
  };
  FLomakeEditori->CreatePages();

  if (FForm->MainMenu1) {
    FLomakeMenu = UusiItem(FForm->MainMenu1->Items(), 5229, QStringLiteral("Lomakkeen muokkaus"));
    FLisaaOsioMenu = UusiItem(FLomakeMenu, 5228, QStringLiteral("Lisää uusi osio"),
                              [this](TObject* S) { FLomakeEditori->AddSection(S); });
    FTyhjennaMenu = UusiItem(FLomakeMenu, 5227, QStringLiteral("Tyhjennä lomake"), [this](TObject* S) { TyhjennaClick(S); });
    FLiitaLeikekirjastaMenu = UusiItem(FLomakeMenu, 5226, QStringLiteral("Liitä leikepöydältä"),
                                       [this](TObject* S) { FLomakeEditori->PasteSection(S); });
    FLiitaLeikekirjastaMenu->SetVisible(true);
    UusiErotin(FLomakeMenu);
    FLueTiedostostaMenu =
        UusiItem(FLomakeMenu, 5209, QStringLiteral("Tuo lomake..."), [this](TObject* S) { LueTiedostostaClick(S); });
    FTallennaTiedostoonMenu = UusiItem(FLomakeMenu, 5208, QStringLiteral("Tallenna tiedostoksi..."),
                                       [this](TObject* S) { TallennaTiedostoonClick(S); });
  }
  if (FForm->TulostusMenu) {
    UusiErotin(FForm->TulostusMenu);
    FTulLomakeTiedotMenu = UusiItem(FForm->TulostusMenu, 7820, QStringLiteral("Tulosta lomakkeen"));
    FTulLomakeTiedotMenu->SetCaption(FTulLomakeTiedotMenu->Caption() + QStringLiteral("..."));
    auto tulosta = [this](TObject* S) { TulLomakeTiedotClick(S); };
    // The tag is the print mode that TulLomakeTiedotClick hands to the printing object.
    UusiItem(FTulLomakeTiedotMenu, 7821, QStringLiteral("kenttälista"), tulosta)->SetTag(1);
    UusiItem(FTulLomakeTiedotMenu, 7822, QStringLiteral("kaikki tiedot"), tulosta)->SetTag(2);
  }
  LuoAutomaattiHaut(3);
  // Arms the message about missing fields in EnabloiOikeudet, which disarms it after showing it.
  FCheckFields = true;
}

void TLomakeRekRuutu::ResizeSpecialControls() {
  TRekRuutu::ResizeSpecialControls();
  if (!FLomakeEditori || !FHenkEdit || !FForm) return;
  const int ch = FForm->ClientHeight();
  // The enlarged editor takes the full height and hides the card editor, whose width is still
  // used. The other two branches must therefore make the card editor visible again.
  if (FLomakeEditori->Big()) {
    FHenkEdit->SetVisible(false);
    FLomakeEditori->SetBounds(FLomakeEditori->Left(), 0, FHenkEdit->Width(), ch);
  } else if (FLomakeEditori->Small()) {
    FHenkEdit->SetVisible(true);
    // The reduced editor is a strip of 25 at the bottom with a gap of 5 above it. With a client
    // height of 600, unscaled, the card editor gets 570 and the strip starts at 575. A visible
    // info panel takes its height from the card editor.
    int h = ch - ScaleByDpi(30);
    if (FForm->RekInfoPnl && FForm->RekInfoPnl->Visible()) h -= FForm->RekInfoPnl->Height();
    FHenkEdit->SetHeight(std::max(0, h));
    FLomakeEditori->SetBounds(FLomakeEditori->Left(), ch - ScaleByDpi(25), FHenkEdit->Width(), ScaleByDpi(25));
  } else {
    FHenkEdit->SetVisible(true);
    const int top = FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(5);
    FLomakeEditori->SetBounds(FLomakeEditori->Left(), top, FHenkEdit->Width(),
                              std::max(0, ch - top - ScaleByDpi(2)));
  }
  // Comes last, so the editor arranges its inner controls within the bounds just set.
  FLomakeEditori->ResizeSpecialControls();
}

// ---------------------------------------------------------------------------
// Rights and field states

void TLomakeRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (!FForm || !FLomakeEditori) return;
  const bool lukutila = FForm->ReadOnly();
  const int valLkm = FForm->ValLkm();
  // The form can be edited only when a card is open, its register is known and no more than one
  // row is selected.
  const bool muokattava = !lukutila && FIndex != 0 && FLomakeEditori->Kanta() && valLkm <= 1;
  for (TMenuItem* m : {FTyhjennaMenu, FLiitaLeikekirjastaMenu, FLisaaOsioMenu})
    if (m) m->SetEnabled(muokattava);
  FLomakeEditori->Enabloi(muokattava);
  // Importing depends on the right to make a new card. Several selected rows prevent it only while
  // a card is open.
  if (FLueTiedostostaMenu)
    FLueTiedostostaMenu->SetEnabled(FForm->Uusi && FForm->Uusi->Enabled() && !lukutila &&
                                    (valLkm <= 1 || FIndex == 0));
  if (FTallennaTiedostoonMenu)
    FTallennaTiedostoonMenu->SetEnabled(!lukutila && FIndex != 0 && FLomakeEditori->Kanta() && valLkm >= 1);
  // Taken before a missing field 10 switches the menu item off. The check of field 160 further
  // down then still sees that import was otherwise possible, and both names get into one message.
  const bool tuonti = FLueTiedostostaMenu && FLueTiedostostaMenu->Enabled();

  QString puuttuvat;
  const QString kantaNimi = FKanta ? FKanta->Nimi() : QString();
  const bool ryhma = FHenkEdit && FHenkEdit->RyhmaMuutos();
  // This only ever disables a control; enabling is left to the base call above and to
  // LomakeKenttaChange. It also puts LomakeKenttaChange in place of the control's own handler,
  // which is why that method passes the change on to the card editor.
  auto kytke = [&](TCaptionControl* c) {
    if (ryhma || !c->WriteEnabled(kantaNimi)) c->EnableControl(false);
    c->OnChange = [this](TObject* S) { LomakeKenttaChange(S); };
  };
  TCaptionControl* c10 = FHenkEdit ? FHenkEdit->FindControl(10) : nullptr;
  if (c10) {
    kytke(c10);
  } else {
    // Without field 10 on the card the form's register cannot be set, so cloning and import are
    // both switched off.
    if (FForm->CloneKortti) FForm->CloneKortti->SetEnabled(false);
    if (FCheckFields && tuonti) puuttuvat = QStringLiteral(" -") + LomakeKentanNimi(10);
    if (FLueTiedostostaMenu) FLueTiedostostaMenu->SetEnabled(false);
  }
  if (TCaptionControl* c50 = FHenkEdit ? FHenkEdit->FindControl(50) : nullptr) kytke(c50);
  if (TCaptionControl* c152 = FHenkEdit ? FHenkEdit->FindControl(152) : nullptr) {
    // The same condition as KenttaSallittu has for field 152: register 1 with type 3.
    if (LomakeKanta() != 1 || LomakeTyyppi() != 3) {
      if (!c152->GetData().isEmpty()) c152->ChangeData(QByteArray());
      c152->EnableControl(false);
    } else if (ryhma || !c152->WriteEnabled(kantaNimi)) {
      c152->EnableControl(false);
    }
  }
  if (TCaptionControl* c160 = FHenkEdit ? FHenkEdit->FindControl(160) : nullptr) {
    kytke(c160);
  } else if (FCheckFields && (tuonti || !puuttuvat.isEmpty())) {
    if (!puuttuvat.isEmpty()) puuttuvat += QStringLiteral("\r\n");
    puuttuvat += QStringLiteral(" -") + LomakeKentanNimi(160);
    if (FLueTiedostostaMenu) FLueTiedostostaMenu->SetEnabled(false);
  }
  for (int32_t k : {161, 162})
    if (TCaptionControl* c = FHenkEdit ? FHenkEdit->FindControl(k) : nullptr)
      if (ryhma || !c->WriteEnabled(kantaNimi)) c->EnableControl(false);
  if (FTulLomakeTiedotMenu) FTulLomakeTiedotMenu->SetEnabled(FForm->PrintButton && FForm->PrintButton->Enabled());
  if (!puuttuvat.isEmpty()) {
    ShowIconMessage(LocText(7823, QStringLiteral("Rekisterissä on oltava esillä vähintään seuraavat kentät jotta voit "
                                                 "tuoda lomakkeita tiedostosta")) +
                        QStringLiteral(":\r\n") + puuttuvat,
                    LocText(7824, QStringLiteral("Kentissä puutteita")), IDI_INFORMATION, FForm);
    // Rights are refreshed often, for example at every card change, so the message is shown once
    // and not each time.
    FCheckFields = false;
  }
}

// ---------------------------------------------------------------------------
// Field changes

void TLomakeRekRuutu::LomakeKenttaChange(TObject* Sender) {
  auto* lahettaja = dynamic_cast<TCaptionControl*>(Sender);
  if (!FHenkEdit) return;
  // SetIndex also calls this handler, with data just loaded. DataChanged keeps such a call from
  // switching the register, and only the field states below are refreshed.
  if (lahettaja && lahettaja == FHenkEdit->FindControl(10) && lahettaja->DataChanged()) {
    VaihdaTietokanta(true);
    EnabloiOikeudet(nullptr);
  }
  // Read after the switch above, because the user may have refused it and field 10 then holds the
  // old number again.
  const int32_t kanta = LomakeKanta();
  int32_t tyyppi = LomakeTyyppi();
  // An existing card with no type is treated as type 1; a new card keeps 0.
  if (tyyppi == 0 && FIndex > 0) tyyppi = 1;
  auto* c50 = dynamic_cast<TQuorOptioStringCtrl*>(FHenkEdit->FindControl(50));
  if (c50 && c50->EnabledStatus()) {
    for (int i = 1; i <= c50->CheckBoxCount(); ++i) {
      // A ticked box stays enabled even if the register does not allow that user type; otherwise
      // the user could not untick it.
      if (c50->Checked(i)) {
        c50->EnableCheckBox(i, true);
        continue;
      }
      // The box's tag is its user type: "#n " captions may show it elsewhere.
      const int32_t kayttajaTyyppi = static_cast<int32_t>(c50->CheckBox(i)->Tag());
      c50->EnableCheckBox(i, LomakeKannat().LiittymaEnabled(kayttajaTyyppi, kanta, tyyppi));
    }
  }
  const QString kantaNimi = FKanta ? FKanta->Nimi() : QString();
  const bool ryhma = FHenkEdit->RyhmaMuutos();
  for (int32_t k : {152, 161, 12, 13, 14, 16}) {
    TCaptionControl* c = FHenkEdit->FindControl(k);
    if (!c || !c->WriteEnabled(kantaNimi)) continue;
    // A field that is no longer allowed is emptied as well as disabled, so its old value does not
    // stay on the card. Going from register 12 to 11 with type 4 empties field 13 and opens field
    // 14. In a group change the fields are disabled but their data is left alone.
    if (!KenttaSallittu(k, kanta, tyyppi) || ryhma) {
      if (!ryhma && !c->GetData().isEmpty()) c->ChangeData(QByteArray());
      c->EnableControl(false);
    } else {
      c->EnableControl(true);
    }
  }
  // The handler stands in for the card editor's own: the change goes on.
  if (lahettaja) FHenkEdit->KenttaMuuttui(lahettaja);
}

// Gives the editor the register that field 10 names. If the editor already has it, nothing
// happens, so repeated calls cost nothing. Kysy is true for the user's own change and false when a
// card is loaded or cloned.
void TLomakeRekRuutu::VaihdaTietokanta(bool Kysy) {
  if (!FLomakeEditori || !FHenkEdit) return;
  const int32_t nro = LomakeKanta();
  TKanta* kanta = LomakeKannat().GetLomakeTietokanta(nro);
  if (kanta == FLomakeEditori->Kanta()) return;
  // The first choice of a register is not questioned, as there is no earlier register whose form
  // would be emptied.
  if (Kysy && FLomakeEditori->Kanta()) {
    if (ShowMessageBox(LocText(5223, QStringLiteral("Tietokannan vaihtaminen tyhjentää lomakkeen.")),
                       LocText(5222, QStringLiteral("Vaihdetaanko lomakkeen tietokantaa?")),
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // On refusal field 10 gets back the number stored in the editor, so the field and the editor
      // agree again. That is why the number is set together with the register below.
      if (TCaptionControl* c = FHenkEdit->FindControl(10)) c->ChangeData(IntToVarRaw(FLomakeEditori->KantaNro()));
      return;
    }
  }
  FLomakeEditori->SetKanta(kanta);
  FLomakeEditori->SetKantaNro(nro);
}

// ---------------------------------------------------------------------------
// Showing, changing and saving a card

void TLomakeRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (!FLomakeEditori || !FHenkEdit) return;
  const QString maaritys = RawToStr(FHenkEdit->GetFieldData(1001));
  // The old definition is cleared before the register changes and the new one is set after it, so
  // neither card's definition is paired with the other's register.
  FLomakeEditori->SetMaaritys(QString());
  VaihdaTietokanta(false);
  FLomakeEditori->SetMaaritys(maaritys);
  EnabloiOikeudet(nullptr);
  // Each loaded card may raise the profile page question again, whatever was answered for the
  // previous one.
  FAskProfSivu = true;
  for (int32_t k : {10, 50})
    if (TCaptionControl* c = FHenkEdit->FindControl(k))
      if (c->OnChange) c->OnChange(c);
}

// Builds the search for other profile pages with the same register and at least one user type in
// common. The caller has already made sure that field 50 is not empty.
QString TLomakeRekRuutu::ProfiiliSivuHaku() {
  if (!FHenkEdit) return {};
  const QByteArray tyypit = FHenkEdit->GetFieldData(50);
  QString rivi = QStringLiteral("K1=%B0% AND K150=%B1% AND N160=1 AND N10=") + QString::number(LomakeKanta());
  QStringList ehdot;
  for (int i = 1; i <= tyypit.size(); ++i)
    if (tyypit.at(i - 1) == '1')
      ehdot << QStringLiteral("K50=\"") + QString(i - 1, QLatin1Char('?')) + QStringLiteral("1*\"");
  rivi += QStringLiteral(" AND (") + ehdot.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  // A saved card would otherwise find itself and always raise the question.
  if (FIndex > 0) rivi += QStringLiteral(" AND V1<>") + QString::number(FIndex);
  TVuDerovuTalk* talk = SelkarTalk();
  const bool kouluton = talk && talk->Oikeudet() && talk->Oikeudet()->KouluIdx() == 0;
  TIntegerArray koulut;
  MultiLinkitTaulukkoon(FHenkEdit->GetFieldData(15), koulut, false);
  // Applies to a user whose school index is 0, when the form names schools. Schools 3 and 7 add
  // AND (K15^V1=3 OR K15^V1=7 OR K15^V1=0). Other users get no school condition here.
  if (kouluton && !koulut.empty()) {
    QStringList k;
    for (int32_t n : koulut)
      if (n > 0) k << QStringLiteral("K15^V1=") + QString::number(n);
    rivi += QStringLiteral(" AND (") + k.join(QStringLiteral(" OR "));
    if (!k.isEmpty()) rivi += QStringLiteral(" OR ");
    rivi += QStringLiteral("K15^V1=0)");
  }
  return rivi;
}

void TLomakeRekRuutu::KorttiChanged(TObject* Sender, bool Changed) {
  TRekRuutu::KorttiChanged(Sender, Changed);
  // Field 150 marks the form as a profile page. While it is empty, or once the user has answered
  // yes for this card, there is nothing to ask.
  if (!FAskProfSivu || !FHenkEdit || FHenkEdit->GetFieldData(150).isEmpty()) return;
  bool muuttui = false;
  for (int32_t k : {50, 160, 150})
    if (TCaptionControl* c = FHenkEdit->FindControl(k)) muuttui = muuttui || c->DataChanged();
  // The server is searched only when one of the three fields has changed, a user type is given and
  // the form is of type 1. This method runs on card changes, so the cheap tests come first.
  if (!muuttui || FHenkEdit->GetFieldData(50).isEmpty() || LomakeTyyppi() != 1) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(FKanta->Nimi(), ProfiiliSivuHaku(), QStringLiteral("K2+\" (\"+V1+\")\""), -1, 1, 0, 0, osumat, 0,
                   QStringLiteral(","), -1);
  if (osumat.empty()) return;
  const QString teksti =
      LocText(5175, QStringLiteral("Jonkin koulun profiilisivuksi on valittu lomake %s. Merkitäänkö tämä lomake silti "
                                   "profiilisivuksi?"))
          .replace(QStringLiteral("%s"), osumat.front().Nimi);
  // Yes silences the question until the next card is loaded. No empties field 150 but leaves the
  // question armed, so marking the form again asks again.
  if (ShowMessageBox(teksti, LocText(5174, QStringLiteral("Monta profiilisivua")), MB_YESNO | MB_ICONWARNING) == IDYES)
    FAskProfSivu = false;
  else
    FHenkEdit->ChangeFieldData(150, QByteArray());
}

bool TLomakeRekRuutu::KysyEsiTieto(QByteArray& EsiTieto) {
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaMaaritys* m = kentat && FKanta ? kentat->Kentta(FKanta, 160) : nullptr;
  TStrings* lista = new TStringList();
  if (m)
    for (int32_t i = 1; i <= m->RolCount(); ++i) lista->Add(m->Rol(i, 0));
  const int valinta = KysyVaihtoehto(LocText(5163, QStringLiteral("Lomakkeen tyyppi")),
                                     LocText(5162, QStringLiteral("Valitse uuden lomakkeen tyyppi")), lista, FForm, true);
  // A negative answer means nothing was chosen; EsiTieto is then left untouched.
  if (valinta < 0) return false;
  // The list counts from 0 and the types from 1, so the first row gives type 1.
  EsiTieto = IntToVarRaw(valinta + 1);
  return true;
}

void TLomakeRekRuutu::TaytaEsiTieto(const QByteArray& EsiTieto) {
  // An enlarged editor hides the card editor, so it is brought back to let the user see the new
  // card's fields. KloonaaKortista does the same before cloning.
  if (FLomakeEditori) FLomakeEditori->SetBig(false);
  if (FHenkEdit) FHenkEdit->ChangeFieldData(160, EsiTieto);
}

bool TLomakeRekRuutu::CheckPakolliset() {
  // A form cannot do without its type, since the type decides which fields are allowed.
  if (FHenkEdit && FHenkEdit->GetFieldData(160).isEmpty()) {
    ShowMessageBox(LocText(5161, QStringLiteral("Lomakkeen tyyppi on täyttämättä.")),
                   LocText(5415, QStringLiteral("Pakollinen tieto puuttuu.")), MB_OK);
    return false;
  }
  return true;
}

void TLomakeRekRuutu::KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy) {
  if (FLomakeEditori) FLomakeEditori->SetBig(false);
  TRekRuutu::KloonaaKortista(Vanha, KohdeKoulu, FullCopy);
}

void TLomakeRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti* VanhaKortti) {
  if (!FLomakeEditori) return;
  // The editor needs a register before it can take over the old card's form; the user is not
  // asked, because nothing is being replaced.
  if (!FLomakeEditori->Kanta()) VaihdaTietokanta(false);
  FLomakeEditori->KloonaaKortista(VanhaKortti);
}

bool TLomakeRekRuutu::CheckSpecialMuutettu() { return FLomakeEditori && FLomakeEditori->IsChanged(); }

void TLomakeRekRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  // The editor gets its own current definition again, the same way as when a card is loaded, so
  // the content stays as it is.
  if (FLomakeEditori) FLomakeEditori->SetMaaritys(FLomakeEditori->Maaritys());
}

void TLomakeRekRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  // Adds the form's changes to the list that the base class has filled from the card's fields.
  if (FLomakeEditori) FLomakeEditori->GetChanges(FMuutokset.get());
}

// ---------------------------------------------------------------------------
// Commands

void TLomakeRekRuutu::TyhjennaClick(TObject*) {
  if (!FLomakeEditori) return;
  if (ShowMessageBox(LocText(5225, QStringLiteral("Tyhjennetäänkö koko lomake?")),
                     LocText(5224, QStringLiteral("Tyhjennetäänkö lomake?")), MB_YESNO | MB_ICONQUESTION) == IDYES)
    FLomakeEditori->Clear();
}

// Returns whether the command may go on. With no Save button, or a disabled one, there is nothing
// to save and the answer is true. A save result of 0 stops the command, -2 reloads the card first,
// and other results go straight on.
bool TLomakeRekRuutu::TallennaEnsin() {
  if (!FForm || !FForm->Save || !FForm->Save->Enabled()) return true;
  const int32_t tulos = FForm->SaveMuutokset(true);
  if (tulos == 0) return false;
  if (tulos == -2) FForm->ReloadKortti();
  return true;
}

void TLomakeRekRuutu::TulLomakeTiedotClick(TObject* Sender) {
  // Unsaved changes are stored first; if that fails, nothing is printed.
  if (!TallennaEnsin()) return;
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  TLomakeTulostaja tulostaja;
  tulostaja.SetRekRuutu(FForm);
  tulostaja.SetEditori(FLomakeEditori);
  // A sender that is not a menu item gets mode 1, the same as the field list item.
  tulostaja.SetMoodi(item ? static_cast<int32_t>(item->Tag()) : 1);
  tulostaja.Tulosta();
}
