/*
 * Lets the user edit a school's period systems: tabs choose the system, a list chooses its
 * periods, a calendar frame edits the chosen period and a bottom bar edits the system itself.
 * Saving sends a command to the server and then runs an update, which brings the result back into
 * the model. Because an update can free objects, the window also remembers the system and the
 * period by number and looks them up again. Each refresh runs from PaivitaRuutu through
 * ValitseJaksoJarj and NaytaJakso to the button states. Unsaved edits are found by comparing the
 * controls with values noted at the last refresh.
 */
#include "vakri/periodforms/VakriJaksoEdit.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Imaging.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periodforms/VakriJaksoValintaForm.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriJaksoCreateDlg.h"
#include "vakri/periods/VakriJaksojarjForm.h"
#include "vakri/periods/VakriKalenteri.h"
#include "vakri/periods/VakriKalenteriFrame.h"
#include "vakri/periods/VakriViikot.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

// Object type numbers that FindOlio and PoistaOlioita take: 60 for a period system, 61 for a
// period.
constexpr int JeTyyppiJaksoJarj = 60;
constexpr int JeTyyppiJakso = 61;
constexpr int JeIkoniVaroitus = 32515;
constexpr int JeIkoniKysymys = 32514;
// Passed in place of a name to JaksoJarjTallenna, it means that the periods go into the current
// system and no new one is made.
const QString JeLisaa = QStringLiteral("##ADD##");

void JeViesti(const QString& Teksti, const QString& Otsikko, TCustomForm* Yli) {
  ShowOptionMessage(Teksti, Otsikko, nullptr, 0, false, JeIkoniVaroitus, Yli);
}

// Yes/No (No the default when Oletus8) with the question icon; true on Yes.
bool JeKysy(const QString& Teksti, const QString& Otsikko, bool EiOletus) {
  return OptionRequest(Teksti, Otsikko, nullptr, 0, EiOletus ? 1 | 8 : 1, false, JeIkoniKysymys,
                       Screen->ActiveForm()) == 0;
}

QString JeTyhjaKysymys() {
  return LocText(9532, QStringLiteral("Jaksolle ei ole valittu yhtään päivää. Haluatko varmasti tallentaa?")) +
         QStringLiteral("\r\n\r\n") +
         LocText(9539, QStringLiteral("Jakso, jossa ei ole yhtään päivää, kannattaa yleensä poistaa. Jakso "
                                      "kannattaa säilyttää vain siinä tapauksessa, jos sille halutaan rakentaa "
                                      "esimerkiksi kurssitarjotin."));
}

QString JeJaksoPoistoVirhe() {
  return LocText(3650, QStringLiteral("Jaksoa ei voitu poistaa. Tarkista, ettei jaksolle ole jaksotettu tai "
                                      "sijoitettu tunteja ja ettei jaksolle ole tehty kurssitarjotinta."));
}

// An empty field becomes 0, which the callers test as "no date".
int32_t JePvm(const QByteArray& Raw) { return Raw.isEmpty() ? 0 : static_cast<int32_t>(PvmRawToDate(Raw, true)); }

}  // namespace

TJaksoEditForm::TJaksoEditForm(TComponent* AOwner) : TForm(AOwner), FValitutOliot(std::make_unique<TSafeTList>()) {
  SetTag(7);
  SetName(QStringLiteral("JaksoEditForm"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetCaption(LocText(198, QStringLiteral("Jaksot")));
  SetClientSize(ScaleByDpi(760), ScaleByDpi(600));

  AlaPalkki = new TPanel(this);
  AlaPalkki->SetParent(this);
  AlaPalkki->SetAlign(alBottom);
  AlaPalkki->SetHeight(ScaleByDpi(135));
  AlaPalkki->SetBevelOuter(bvNone);
  AlaPalkki->SetShowCaption(false);

  // Builds one button of either button column. Top is given unscaled, and a missing picture
  // resource just leaves the button without a glyph.
  auto nappi = [this](TWinControl* Isanta, const char* Nimi, int Teksti, const char* Oletus, const char* Kuva,
                      int Top, TNotifyEvent Klikki) {
    auto* b = new TBitBtn(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(Isanta);
    b->SetMargin(10);
    if (BitmapResourceExists(QString::fromLatin1(Kuva))) b->SetGlyph(*LoadBitmapResource(QString::fromLatin1(Kuva)));
    b->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    b->SetBounds(ScaleByDpi(6), ScaleByDpi(Top), ScaleByDpi(150), ScaleByDpi(25));
    b->OnClick = std::move(Klikki);
    return b;
  };
  auto* jjNapit = new TPanel(this);
  jjNapit->SetParent(AlaPalkki);
  jjNapit->SetAlign(alRight);
  jjNapit->SetWidth(ScaleByDpi(162));
  jjNapit->SetBevelOuter(bvNone);
  jjNapit->SetShowCaption(false);
  UusiJJarj = nappi(jjNapit, "UusiJJarj", 3673, "Uusi jaksojärjestelmä", "UUSI", 14, [this](TObject* s) { UusiJJarjClick(s); });
  DelJJarj = nappi(jjNapit, "DelJJarj", 3672, "Poista jaksojärjestelmä", "POISTA", 44, [this](TObject* s) { DelJJarjClick(s); });
  MuutaJarj = nappi(jjNapit, "MuutaJarj", 1, "Tallenna", "TALLENNA", 98, [this](TObject* s) { MuutaJarjClick(s); });
  MuutaJarj->SetEnabled(false);

  FEditGroup = new TGroupBox(this);
  FEditGroup->SetParent(AlaPalkki);
  FEditGroup->SetAlign(alClient);
  FEditGroup->SetCaption(LocText(3653, QStringLiteral("Tietojen syöttö / muokkaus")));
  OletusJakso = new TNumComboBox(this);
  OletusJakso->SetName(QStringLiteral("OletusJakso"));
  OletusJakso->SetParent(FEditGroup);
  OletusJakso->SetStyle(csDropDownList);
  OletusJakso->SetBounds(FEditGroup->Width() - ScaleByDpi(158), ScaleByDpi(34), ScaleByDpi(150), ScaleByDpi(21));
  OletusJakso->SetAnchors(TAnchors{akTop, akRight});
  OletusJakso->OnChange = [this](TObject* s) { CheckIfMuutettu(s); };
  auto* oletusCap = new TLabel(this);
  oletusCap->SetParent(FEditGroup);
  oletusCap->SetBounds(OletusJakso->Left(), ScaleByDpi(20), ScaleByDpi(150), ScaleByDpi(14));
  oletusCap->SetAnchors(TAnchors{akTop, akRight});
  oletusCap->SetCaption(LocText(3645, QStringLiteral("Oletusjakso")));
  FJJarjNimi = new TQuorEdit(this);
  FJJarjNimi->SetName(QStringLiteral("JJarjNimi"));
  FJJarjNimi->SetParent(FEditGroup);
  // The width is computed from the left edge of the combo box, so the combo box must have its
  // bounds before this line.
  FJJarjNimi->SetBounds(ScaleByDpi(8), ScaleByDpi(20), OletusJakso->Left() - ScaleByDpi(16), ScaleByDpi(36));
  FJJarjNimi->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FJJarjNimi->SetCaption(LocText(3686, QStringLiteral("Jaksojärjestelmän nimi")));
  FJJarjNimi->OnChange = [this](TObject* s) { CheckIfMuutettu(s); };
  auto ruutu = [this](const char* Nimi, int Teksti, const char* Oletus, int Top) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetParent(FEditGroup);
    c->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    c->SetBounds(ScaleByDpi(8), ScaleByDpi(Top), ScaleByDpi(350), ScaleByDpi(17));
    c->OnClick = [this](TObject* s) { CheckIfMuutettu(s); };
    return c;
  };
  chkOletus = ruutu("chkOletus", 3646, "Käytä oletuksena", 62);
  chkOletusHoplossa = ruutu("chkOletusHoplossa", 8594, "Käytä oletuksena Hoplossa", 82);
  chkNaytaHoplossa = ruutu("chkNaytaHoplossa", 8476, "Näytä Hoplossa", 102);

  JaksoTab = new TTabControl(this);
  JaksoTab->SetName(QStringLiteral("JaksoTab"));
  JaksoTab->SetParent(this);
  JaksoTab->SetAlign(alClient);
  // OnChanging runs while the old system is still selected, so edits can be saved to it or the
  // change stopped; OnChange runs once the tab index has moved.
  JaksoTab->OnChanging = [this](TObject* s, bool& a) { JaksoTabChanging(s, a); };
  JaksoTab->OnChange = [this](TObject* s) { JaksoTabChange(s); };

  YlaPaneeli = new TPanel(this);
  YlaPaneeli->SetParent(JaksoTab);
  YlaPaneeli->SetAlign(alTop);
  YlaPaneeli->SetHeight(ScaleByDpi(157));
  YlaPaneeli->Constraints().SetMinHeight(ScaleByDpi(100));
  YlaPaneeli->SetBevelOuter(bvNone);
  YlaPaneeli->SetShowCaption(false);
  NappiPaneeli = new TPanel(this);
  NappiPaneeli->SetParent(YlaPaneeli);
  NappiPaneeli->SetAlign(alRight);
  NappiPaneeli->SetWidth(ScaleByDpi(162));
  NappiPaneeli->SetBevelOuter(bvNone);
  NappiPaneeli->SetShowCaption(false);
  UusiJakso = nappi(NappiPaneeli, "UusiJakso", 3670, "Uusi jakso", "UUSI", 4, [this](TObject* s) { UusiJaksoClick(s); });
  PoistaJakso = nappi(NappiPaneeli, "PoistaJakso", 6185, "Poista jakso", "POISTA", 34, [this](TObject* s) { PoistaJaksoClick(s); });
  KaikkiJaksot =
      nappi(NappiPaneeli, "KaikkiJaksot", 3671, "Muokkaa kaikkia", "MUOKKAA", 64, [this](TObject* s) { KaikkiJaksotClick(s); });
  Tallenna = nappi(NappiPaneeli, "Tallenna", 1, "Tallenna", "TALLENNA", 124, [this](TObject* s) { TallennaJaksoClick(s); });
  Tallenna->SetEnabled(false);

  FPerusJakso = new TJaksoPerusLista(this);
  FPerusJakso->SetParent(YlaPaneeli);
  FPerusJakso->SetAlign(alClient);
  FPerusJakso->OnListClick = [this](TObject* s) { JaksoListaClick(s); };
  FPerusJakso->OnListCheckChanges = [this](TObject* s) { return JaksoListaCheckChanges(s); };

  Splitter = new TSplitter(this);
  Splitter->SetParent(JaksoTab);
  Splitter->SetAlign(alTop);
  // Controls aligned to the top stack by their Top value, so this places the splitter below the
  // upper panel.
  Splitter->SetTop(YlaPaneeli->Top() + YlaPaneeli->Height());
  Splitter->SetHeight(ScaleByDpi(4));

  KalenteriPanel = new TPanel(this);
  KalenteriPanel->SetParent(JaksoTab);
  KalenteriPanel->SetAlign(alClient);
  KalenteriPanel->SetBevelOuter(bvNone);
  KalenteriPanel->SetShowCaption(false);
  FKalFrame = new TVakriKalenteriFrame(this);
  FKalFrame->SetParent(KalenteriPanel);
  FKalFrame->SetAlign(alClient);
  FKalFrame->SetVisible(false);
  FKalFrame->OnJaksoMuutos = [this](TObject* s) { JaksoMuutos(s); };

  // Hooked up last, because both callbacks use the list, the tabs and the calendar frame built
  // above. Without a timer the window still works but gets no calls around changes.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* s) { EnnenMuutoksia(s); };
    FUpdateOlio->OnAfterChange = [this](TObject* s) { MuutostenJalkeen(s); };
  }
}

// The timer is asked for again instead of being remembered, since it may be gone before this
// window is.
TJaksoEditForm::~TJaksoEditForm() {
  if (FUpdateOlio)
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
}

void TJaksoEditForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  FPerusJakso->SetKoulu(Value);
  PaivitaRuutu();
}

void TJaksoEditForm::DoShow() {
  // While FInit is false, PaivitaRuutu picks the school's default system. Once it is true, later
  // refreshes keep the system the user is on.
  FInit = false;
  FPerusJakso->SetJaksoJarj(FNykJJarj);
  PaivitaRuutu();
  FInit = true;
  TForm::DoShow();
}

void TJaksoEditForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  // The embedded page lives with the base-data window.
  if (!Parent() && !Modal()) Action = caFree;
}

// ---- refresh

TJaksoJarj* TJaksoEditForm::TabJaksoJarj(int Index) const {
  if (!FKoulu) return nullptr;
  // A negative Index means the current tab. Tabs and systems share their index, and an index past
  // the end of the list gives nullptr.
  if (Index < 0) Index = JaksoTab->TabIndex();
  TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
  return Index >= 0 && Index < jjt->Count() ? dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(Index))) : nullptr;
}

void TJaksoEditForm::CheckIfEmpty() {
  // A page that was hidden when the school came has shown no system yet:
  // the wizard is only for a school that really has none.
  if (!FNykJJarj && (!FKoulu || FKoulu->JaksoJarjestelmat()->Count() == 0)) UusiJJarjClick(nullptr);
  // The chosen period is dropped whether or not the wizard ran; JaksoEditSivuAktivoitu refreshes
  // the page right after this.
  FNykJakso = nullptr;
  FJaksoIdx = 0;
  FValitutOliot->Clear();
}

void TJaksoEditForm::PaivitaRuutu() {
  // An embedded page that is hidden skips the refresh completely, so its fields stay as they were
  // until it is activated.
  if (Parent() && !Parent()->Visible()) return;
  if (!FKoulu) return;
  // Filling the controls can fire their change events; this flag makes CheckIfMuutettu ignore
  // them.
  FPaivitetaan = true;
  TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
  TStrings* tabit = JaksoTab->Tabs();
  // With an unchanged count the captions are overwritten in place, which keeps the selected tab.
  // Only a different number of systems rebuilds the row.
  if (tabit->Count() != jjt->Count()) tabit->Clear();
  for (int i = 0; i < jjt->Count(); ++i) {
    auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i)));
    if (!jj) continue;
    QString otsikko = jj->Caption();
    if (jj == FKoulu->DefaultJaksoJarj()) {
      otsikko += QStringLiteral(" ") + LocText(3648, QStringLiteral("(oletus)"));
      // The default system wins on the first showing, or when no system is remembered.
      if (!FInit || FJJarjIdx == 0) FJJarjIdx = jj->Idx();
    }
    if (i < tabit->Count())
      tabit->SetStrings(i, otsikko);
    else
      tabit->Add(otsikko);
  }
  // Reached with 0 when the school has no default system; the first one in the list is taken then.
  if (FJJarjIdx == 0 && jjt->Count() > 0) FJJarjIdx = OlioIdx(VakriOlio(jjt->Items(0)));
  FPaivitetaan = false;
  ValitseJaksoJarj();
  NaytaJakso();
}

// Selects by name when one is given, otherwise by the remembered number FJJarjIdx. If neither
// matches, the system of the current tab is used. It then refills the bottom bar and notes the
// stored values that later edits are compared with.
void TJaksoEditForm::ValitseJaksoJarj(const QString& Nimi) {
  if (!FKoulu) return;
  FPaivitetaan = true;
  TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
  int osuma = -1;
  for (int i = 0; i < jjt->Count() && osuma < 0; ++i) {
    auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i)));
    if (jj && (Nimi.isEmpty() ? jj->Idx() == FJJarjIdx : jj->Nimi() == Nimi)) osuma = i;
  }
  TJaksoJarj* jj = osuma >= 0 ? TabJaksoJarj(osuma) : TabJaksoJarj(-1);
  if (JaksoTab->Tabs()->Count() == 0) {
    FNykJJarj = nullptr;
    FNykJakso = nullptr;
    jj = nullptr;
  } else {
    // The name field is rewritten only when the system changes, so a refresh of the same system
    // does not wipe a name being typed. Code that wants the stored name back sets FNykJJarj to
    // nullptr first.
    if (jj != FNykJJarj) {
      FNykJJarj = jj;
      FJJarjNimi->SetDataText(jj ? jj->Nimi() : QString());
    }
    // Looked up by number each time, because an update may have freed the period that was shown.
    FNykJakso = FJaksoIdx ? dynamic_cast<TJakso*>(FKoulu->FindOlio(FJaksoIdx, JeTyyppiJakso)) : nullptr;
  }
  FPerusJakso->SetJaksoJarj(FNykJJarj);
  FPerusJakso->SetJakso(FNykJakso);
  if (osuma >= 0) JaksoTab->SetTabIndex(osuma);
  FJJarjIdx = OlioIdx(FNykJJarj);

  // These are the stored values, noted before the check boxes are set from them; CheckIfMuutettu
  // treats a difference from them as an unsaved edit.
  FOletusAlussa = FNykJJarj && FNykJJarj == FKoulu->DefaultJaksoJarj();
  FOletusHoplossaAlussa = FNykJJarj && FNykJJarj == FKoulu->DefaultJaksoJarjHoplossa();
  FNaytaHoplossaAlussa = FNykJJarj && FNykJJarj->HoploSalliSijoittelu();
  FNimiAlussa = FNykJJarj ? FNykJJarj->Nimi() : QString();
  chkOletus->SetChecked(FOletusAlussa);
  chkOletusHoplossa->SetChecked(FOletusHoplossaAlussa);
  chkNaytaHoplossa->SetChecked(FNaytaHoplossaAlussa);

  OletusJakso->Clear();
  // The combo box is filled only for the school's default system. For other systems both it and
  // this value are -1, so it does not count as edited.
  FOletusJaksoAlussa = -1;
  if (FOletusAlussa) {
    TSafeTList* jaksot = FNykJJarj->Jaksot();
    TJakso* oletus = FKoulu->DefaultJakso();
    for (int i = 0; i < jaksot->Count(); ++i) {
      auto* j = dynamic_cast<TJakso*>(VakriOlio(jaksot->Items(i)));
      if (!j) continue;
      const int k = OletusJakso->AddItem(j->Caption(), static_cast<int32_t>(j->Idx()));
      if (j == oletus) {
        OletusJakso->SetItemIndex(k);
        FOletusJaksoAlussa = k;
      }
    }
  }
  FPaivitetaan = false;
  // Must follow the reset of FPaivitetaan, or it would return at once and leave the buttons in
  // their old state.
  CheckIfMuutettu(nullptr);
}

void TJaksoEditForm::CheckIfMuutettu(TObject*) {
  if (FPaivitetaan) return;
  // Without a current system nothing counts as edited. Setting a field back to its stored value
  // also turns the save button off again.
  const bool muutettu = FNykJJarj && (chkOletus->Checked() != FOletusAlussa ||
                                      chkOletusHoplossa->Checked() != FOletusHoplossaAlussa ||
                                      chkNaytaHoplossa->Checked() != FNaytaHoplossaAlussa ||
                                      OletusJakso->ItemIndex() != FOletusJaksoAlussa ||
                                      FJJarjNimi->GetDataText() != FNimiAlussa);
  MuutaJarj->SetEnabled(muutettu);
  PaivitaPainikkeet();
}

TJakso* TJaksoEditForm::ListanJakso() const {
  TResTiedotCtrl* g = FPerusJakso->ListaCtrl();
  return g ? dynamic_cast<TJakso*>(g->SelectedOlio()) : nullptr;
}

int32_t TJaksoEditForm::ValittujaJaksoja() const {
  TResTiedotCtrl* g = FPerusJakso->ListaCtrl();
  return g ? g->ValitutOliot()->Count() : 0;
}

void TJaksoEditForm::NaytaJakso() {
  // The remembered period keeps the calendar on screen even when the list has nothing selected.
  const bool nakyy = ListanJakso() != nullptr || FNykJakso != nullptr;
  FKalFrame->SetVisible(nakyy);
  if (nakyy) {
    if (FJaksoIdx) {
      auto* j = FKoulu ? dynamic_cast<TJakso*>(FKoulu->FindOlio(FJaksoIdx, JeTyyppiJakso)) : nullptr;
      // The frame is loaded only when the period differs from the one it holds, so a refresh in
      // the middle of editing does not throw away unsaved days or texts.
      if (j != FKalFrame->Jakso()) FKalFrame->SetJakso(j);
    }
    FKalFrame->SetMultiSelect(ValittujaJaksoja() >= 2);
    if (FKoulu) FKalFrame->SetWeekStartDay(FKoulu->WeekStartDay());
  } else {
    FKalFrame->SetJakso(nullptr);
  }
  PaivitaPainikkeet();
}

void TJaksoEditForm::PaivitaPainikkeet() {
  TVakriUser* u = VakriUser();
  const bool oikeus = u && u->Sallittu(12);
  // True also when there is no system, so the later expressions that use FNykJJarj after !lukittu
  // are evaluated only when one exists.
  const bool lukittu = !FNykJJarj || !oikeus;
  const bool hoplo = FKoulu && FKoulu->JulkinenHoplo();
  UusiJJarj->SetEnabled(oikeus);
  DelJJarj->SetEnabled(!lukittu);
  UusiJakso->SetEnabled(!lukittu);
  FJJarjNimi->SetEnabled(!lukittu);
  KaikkiJaksot->SetEnabled(!lukittu && FNykJJarj->Jaksot()->Count() >= 2);
  // Once ticked, the box is disabled. The default therefore moves by ticking it on another system,
  // not by clearing it here.
  chkOletus->SetEnabled(!lukittu && !chkOletus->Checked());
  OletusJakso->SetEnabled(!lukittu && chkOletus->Checked());
  chkOletusHoplossa->SetEnabled(!lukittu && hoplo);
  // Locked while the box for being the default there is ticked; clearing that one unlocks this.
  chkNaytaHoplossa->SetEnabled(!lukittu && hoplo && !chkOletusHoplossa->Checked());
  PoistaJakso->SetEnabled(!lukittu && ValittujaJaksoja() > 0);
  Tallenna->SetEnabled(JaksoMuutettu(false));
}

// With Kysy false it tells whether the shown period has unsaved edits. With Kysy true it tells
// whether to save them: for one period the user is asked, while for several it returns true
// without a question, because TallennaValitutJaksot asks its own.
bool TJaksoEditForm::JaksoMuutettu(bool Kysy) {
  if (!FNykJakso || !FKalFrame->Jakso()) return false;
  // Two tests are needed: the checksum compares the frame's contents with the period, and the
  // change list holds edits recorded separately.
  const bool muutettu =
      FKalFrame->CrcBufJakso() != FNykJakso->CrcBufJakso() || FKalFrame->Muutokset()->Count() > 0;
  if (Kysy && muutettu && ValittujaJaksoja() <= 1)
    return JeKysy(LocText(3661, QStringLiteral("Haluatko tallentaa jaksolle tehdyt muutokset?")),
                  QStringLiteral("Vakri"), false);
  return muutettu;
}

// With Unohda false it acts only when there are edits, and reloads the same period, which drops
// them; callers use it after the user has declined to save. With Unohda true it also lets go of
// the period and the selection.
void TJaksoEditForm::SuljeJakso(bool Unohda) {
  if (!FNykJakso || (!Unohda && !JaksoMuutettu(false))) return;
  if (Unohda) {
    FNykJakso = nullptr;
    FJaksoIdx = 0;
    FValitutOliot->Clear();
  }
  FPerusJakso->SetJakso(FNykJakso);
  FKalFrame->SetJakso(FNykJakso);
  NaytaJakso();
}

void TJaksoEditForm::JaksoListaClick(TObject*) {
  TResTiedotCtrl* g = FPerusJakso->ListaCtrl();
  if (!g) return;
  TSafeTList* valitut = g->ValitutOliot();
  // A click that leaves the selection as it was is ignored, so the calendar is not reloaded. The
  // comparison covers both the objects and their order.
  bool sama = valitut->Count() == FValitutOliot->Count();
  for (int i = 0; sama && i < valitut->Count(); ++i) sama = valitut->Items(i) == FValitutOliot->Items(i);
  if (sama) return;
  FNykJakso = ListanJakso();
  FJaksoIdx = OlioIdx(FNykJakso);
  FValitutOliot->Clear();
  // A copy, not the list's own selection, since that one changes with the next click.
  for (int i = 0; i < valitut->Count(); ++i) FValitutOliot->Add(valitut->Items(i));
  NaytaJakso();
}

bool TJaksoEditForm::JaksoListaCheckChanges(TObject*) {
  // Returns true only when a save was run, so a declined question counts as no changes.
  if (!JaksoMuutettu(true)) return false;
  TallennaJaksoClick(nullptr);
  return true;
}

void TJaksoEditForm::JaksoMuutos(TObject*) {
  if (FNykJJarj) Tallenna->SetEnabled(JaksoMuutettu(false));
}

// ---- saving

bool TJaksoEditForm::TarkistaPaallekkaisyys(TPvmArray& Paivat, uint32_t JaksoIdx) {
  // Works in two ways. For an existing period an overlap is reported and true stops the save. For
  // JaksoIdx 0, a period still to be created, days already taken are removed from Paivat and the
  // result is false: if days 1 and 2 of 1 to 7 are taken, 3 to 7 remain.
  if (!FNykJJarj) return false;
  if (JaksoIdx == 0) {
    // Only the shared days leave; the caller goes on.
    TSafeTList* jaksot = FNykJJarj->Jaksot();
    for (int i = 0; i < jaksot->Count(); ++i)
      if (auto* j = dynamic_cast<TJakso*>(VakriOlio(jaksot->Items(i))))
        for (int32_t d : j->Paivat()) PvmArrayRemove(Paivat, d);
    return false;
  }
  // The check gets a copy, so the caller's days stay as the user chose them.
  TPvmArray kopio = Paivat;
  if (!FNykJJarj->Paallekkaisyys(kopio, JaksoIdx)) return false;
  JeViesti(QString(LocText(3660, QStringLiteral("Jaksojärjestelmän jaksojen päivämäärissä päällekkäisyyksiä.%sToimintoa "
                                                "ei voida jatkaa.")))
               .replace(QLatin1String("%s"), QStringLiteral("\r\n")),
           LocText(3641, QStringLiteral("Jakson tallennus")), Screen->ActiveForm());
  PaivitaRuutu();
  return true;
}

void TJaksoEditForm::TallennaJaksoClick(TObject*) {
  if (FKalFrame->JaksoNimi().trimmed().isEmpty()) {
    JeViesti(LocText(3679, QStringLiteral("Nimi on pakollinen tieto.")),
             LocText(3641, QStringLiteral("Jakson tallennus")), this);
    return;
  }
  // Lives to the end of the method, so the refresh that ends silent mode comes after the frame has
  // been emptied below.
  TVakriHiljaa hiljaa;
  // TallennaJakso also returns false for an overlap or a declined question, so only this flag
  // tells that the server refused.
  FJaksoHylatty = false;
  TallennaJakso();
  // Kept for the refresh to come: with the frame emptied, NaytaJakso finds that this period
  // differs from the frame's and loads the saved data.
  FJaksoIdx = OlioIdx(ListanJakso());
  // Only a change the server refused keeps the frame and its edits: the
  // refusal was shown, and dropping the edits would lose them unsaved.
  if (!FJaksoHylatty) FKalFrame->SetJakso(nullptr);
}

bool TJaksoEditForm::TallennaJakso() {
  // Must come before the days are read, so that an update still under way in the calendar is
  // included in what is saved.
  if (FKalFrame->Kalenteri->UpdateKesken()) FKalFrame->UpdateForSave();
  if (!FNykJakso || !FKoulu) return false;
  TCursorScope kursori(crHourGlass);
  TPvmArray paivat;
  FKalFrame->Kalenteri->GetPaivatArray(paivat);
  if (TarkistaPaallekkaisyys(paivat, FNykJakso->Idx())) return false;
  // Asked only when the edit removed the last day. A period that had no days already is saved
  // without a question.
  if (paivat.empty() && !FNykJakso->Paivat().empty()) {
    const int32_t alkaa = FKalFrame->JaksoAlkaa(), loppuu = FKalFrame->JaksoLoppuu();
    bool tallenna = false;
    // Reversed dates are refused outright; this includes a start without an end, as the end is
    // then 0 and so smaller. Otherwise the user may save an empty period, with No as the default.
    if ((alkaa || loppuu) && loppuu < alkaa)
      JeViesti(LocText(3662, QStringLiteral("Jaksolle ei ole valittu yhtään päivää. Toimintoa ei voitu jatkaa.")),
               LocText(3641, QStringLiteral("Jakson tallennus")), Screen->ActiveForm());
    else
      tallenna = JeKysy(JeTyhjaKysymys(), LocText(3641, QStringLiteral("Jakson tallennus")), true);
    if (!tallenna) {
      // The user backed out: the window is refreshed and nothing is sent.
      NaytaJakso();
      PaivitaRuutu();
      return false;
    }
  }
  if (ValittujaJaksoja() <= 1) {
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (!talk) return false;
    const bool ok = talk->ChangeJakso(FKoulu->KouluId(), OlioIdx(FNykJJarj), FNykJakso->Idx(), FKalFrame->JaksoNimi(),
                                      FKalFrame->JaksoKuvaus(), PvmArrayToRaw(paivat), FKalFrame->LaskennallinenPituus());
    // Taken before the update, so that nothing the update does can replace the server's answer to
    // this command.
    const QByteArray vastaus = talk->ViimeisinVastaus();
    // Runs after a refusal as well, so the model is current before the user reads why.
    VakriUpdateNow();
    if (!ok) {
      FJaksoHylatty = true;
      IlmoitaJaksoHylatty(vastaus);
      return false;
    }
  } else {
    TallennaValitutJaksot();
  }
  // Also reached when several periods were saved and the server refused; that case shows only in
  // FJaksoHylatty.
  return true;
}

// Gives the selected periods a common length and description. Their names and days are not
// touched.
void TJaksoEditForm::TallennaValitutJaksot() {
  if (!JeKysy(LocText(8477, QStringLiteral("Haluatko varmasti tallentaa valittujen jaksojen tiedot?")),
              LocText(3656, QStringLiteral("Tiedon tallennus?")), false))
    return;
  TVakriMuutos m;
  std::unique_ptr<TSafeTList> valitut(FKoulu->FindOliot(FPerusJakso->GetSelected(), JeTyyppiJakso));
  const TMurtoLuku pituus = FKalFrame->LaskennallinenPituus();
  const QString kuvaus = FKalFrame->JaksoKuvaus();
  // Only a field edited in the frame is written, and only to periods whose value differs. With
  // lengths 6, 7 and 6 and a new length of 7, two changes are sent.
  if (FKalFrame->IsViikotChange())
    for (int i = 0; i < valitut->Count(); ++i)
      if (auto* j = dynamic_cast<TJakso*>(VakriOlio(valitut->Items(i))); j && j->LaskennallinenPituus() != pituus) {
        // Names the period that the next added change belongs to, so it must come first.
        m.SetMuutosIdx(j->Idx());
        m.AddMuutos(240, MurtoToRaw(pituus));
      }
  if (FKalFrame->IsKuvausChange())
    for (int i = 0; i < valitut->Count(); ++i)
      if (auto* j = dynamic_cast<TJakso*>(VakriOlio(valitut->Items(i))); j && j->Kuvaus() != kuvaus) {
        m.SetMuutosIdx(j->Idx());
        m.AddMuutosText(241, kuvaus);
      }
  const QByteArray buf = m.MuutosBuf();
  TVakriKoulutManagerClient* talk = VakriTalk();
  // An empty buffer means that the periods already have these values, and no command is sent.
  if (buf.isEmpty() || !talk) return;
  const bool ok = talk->SaveMuutokset(FKoulu->KouluId(), buf);
  const QByteArray vastaus = talk->ViimeisinVastaus();
  VakriUpdateNow();
  if (!ok) {
    FJaksoHylatty = true;
    IlmoitaJaksoHylatty(vastaus);
  }
}

// Saves the system in up to two commands, first its name and check boxes, then the default period.
// The outcome is carried in hylatty, which both cleanup objects hold by reference and read only
// when they are destroyed.
void TJaksoEditForm::MuutaJarjClick(TObject*) {
  if (FJJarjNimi->GetDataText().trimmed().isEmpty()) {
    JeViesti(LocText(3679, QStringLiteral("Nimi on pakollinen tieto.")),
             LocText(3676, QStringLiteral("Jaksojärjestelmän tallennus")), this);
    return;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FNykJJarj || !FKoulu) return;
  bool hylatty = false;
  // Also when an exception passes: the fields are refilled from the stored
  // data by the refresh that ends silent mode, and the button goes off. A
  // refusal keeps the fields as the user left them.
  struct TLopuksi {
    TJaksoEditForm* F;
    const bool& Hylatty;
    ~TLopuksi() {
      if (Hylatty)
        F->CheckIfMuutettu(nullptr);
      else
        F->MuutaJarj->SetEnabled(false);
    }
  } lopuksi{this, hylatty};
  {
    TVakriHiljaa hiljaa;
    // Declared after hiljaa and so destroyed before it: FNykJJarj is already nullptr when silent
    // mode ends, and the refresh then sees a change of system and rewrites the name field from the
    // stored data.
    struct TIrrota {
      TJaksoEditForm* F;
      const bool& Hylatty;
      ~TIrrota() {
        if (!Hylatty) F->FNykJJarj = nullptr;
      }
    } irrota{this, hylatty};
    // Compared and sent without surrounding spaces, so adding only spaces to the name sends
    // nothing.
    const QString nimi = FJJarjNimi->GetDataText().trimmed();
    if (nimi != FNimiAlussa || chkOletus->Checked() != FOletusAlussa ||
        chkOletusHoplossa->Checked() != FOletusHoplossaAlussa || chkNaytaHoplossa->Checked() != FNaytaHoplossaAlussa) {
      const bool ok = talk->ChangeJJarj(FKoulu->KouluId(), FNykJJarj->Idx(), nimi, chkOletus->Checked(),
                                        chkOletusHoplossa->Checked(), chkNaytaHoplossa->Checked());
      const QByteArray vastaus = talk->ViimeisinVastaus();
      VakriUpdateNow();
      if (!ok) {
        hylatty = true;
        IlmoitaJaksoHylatty(vastaus);
      }
    }
    // Skipped after a refusal, so the second command does not follow a failed first one.
    if (!hylatty && OletusJakso->ItemIndex() != FOletusJaksoAlussa) {
      TVakriMuutos m;
      // The default period is stored on the school, not on the system, so the change is addressed
      // to the school. With nothing chosen, 0 is sent.
      m.SetMuutosIdx(FKoulu->Idx());
      const int32_t idx = OletusJakso->ItemIndex() >= 0 ? OletusJakso->GetNum(OletusJakso->ItemIndex()) : 0;
      m.AddMuutosIdx(222, static_cast<uint32_t>(idx));
      const bool ok = talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf());
      const QByteArray vastaus = talk->ViimeisinVastaus();
      VakriUpdateNow();
      if (!ok) {
        hylatty = true;
        IlmoitaJaksoHylatty(vastaus);
      }
    }
  }
}

void TJaksoEditForm::TallennaClick() {
  // The enabled state of each button stands for "has unsaved edits". The period is saved before
  // the system.
  if (Tallenna->Enabled()) TallennaJaksoClick(nullptr);
  if (MuutaJarj->Enabled()) MuutaJarjClick(nullptr);
}

// ---- tabs

void TJaksoEditForm::JaksoTabChanging(TObject*, bool& AllowChange) {
  // The period in the calendar comes first, with its own question; the system's fields are asked
  // about separately below.
  if (JaksoMuutettu(true)) {
    TVakriHiljaa hiljaa;
    TallennaJakso();
  }
  if (MuutaJarj->Enabled()) {
    const int v = OptionRequest(LocText(3652, QStringLiteral("Tallennetaanko jaksojärjestelmän muutokset?")),
                                LocText(3651, QStringLiteral("Muutoksien tallennus")), nullptr, 0, 2, false,
                                JeIkoniKysymys, Screen->ActiveForm());
    // 0 saves and -2 keeps the user on this tab. Any other answer lets the tab change, and the
    // refresh that follows replaces the edited fields.
    if (v == 0)
      MuutaJarjClick(nullptr);
    else if (v == -2)
      AllowChange = false;
  }
}

void TJaksoEditForm::JaksoTabChange(TObject*) {
  FJJarjIdx = OlioIdx(TabJaksoJarj(-1));
  FJaksoIdx = 0;
  // Makes ValitseJaksoJarj see a new system and refill the name field, even if the old text was
  // edited.
  FNykJJarj = nullptr;
  PaivitaRuutu();
  // Emptied so that the next click in the list is compared with no selection at all.
  FValitutOliot->Clear();
}

// ---- commands

void TJaksoEditForm::UusiJJarjClick(TObject*) {
  // Edits are settled before the dialog opens: saved if the user wants it, otherwise dropped by
  // reloading the period.
  if (JaksoMuutettu(true))
    TallennaJaksoClick(nullptr);
  else
    SuljeJakso(false);
  TJaksoCreateDialog d(this);
  d.SetTag(7);
  d.SetKoulu(FKoulu);
  d.SetWizardType(wtNewJJarj);
  d.SetCaption(LocText(3668, QStringLiteral("Uuden jaksojärjestelmän luominen")));
  // The dialog hands over what was entered through these callbacks. They do the server work and
  // return whether it succeeded.
  d.OnJaksoJarjTallennaClick = [this](const QString& N, bool V, bool P, bool L, int32_t A, int32_t E,
                                      TJaksoJarj* K) { return JaksoJarjTallenna(N, V, P, L, A, E, K); };
  d.OnKoulunTiedotistaClick = [this](const QString& N, bool P, bool L, bool S) {
    return KoulunTiedoistaTallenna(N, P, L, S);
  };
  // Over the window the user works in: embedded, this manager is only a
  // page of it.
  CenterForm(&d, Screen->ActiveForm());
  // A new system without weekly periods is still empty, so the dialog for its first period follows
  // at once. A weekly one has had its periods made already.
  if (d.ShowModal() == mrOk && !d.IsVuosiviikkoJarjastelma()) UusiJaksoClick(nullptr);
}

void TJaksoEditForm::UusiJaksoClick(TObject*) {
  if (!FNykJJarj) return;
  if (JaksoMuutettu(true))
    TallennaJaksoClick(nullptr);
  else
    SuljeJakso(false);
  TMurtoLuku oletus = MurtoEmpty();
  TSafeTList* jaksot = FNykJJarj->Jaksot();
  // Searches from the last period backwards for a positive length: with lengths 6, 7 and 0 the new
  // period is offered 7. If none has one, the value stays empty.
  for (int i = jaksot->Count() - 1; i >= 0 && oletus == MurtoEmpty(); --i)
    if (auto* j = dynamic_cast<TJakso*>(VakriOlio(jaksot->Items(i))); j && MurtoIsPositive(j->LaskennallinenPituus()))
      oletus = j->LaskennallinenPituus();
  TJaksoCreateDialog d(this);
  d.SetTag(7);
  d.SetKoulu(FKoulu);
  d.SetWizardType(wtNewJakso);
  d.SetCaption(LocText(3664, QStringLiteral("Uuden jakson luominen")));
  d.OnJaksoTallennaClick = [this](const QString& N, const QString& K, int32_t A, int32_t E, bool P, bool L, bool V,
                                  TMurtoLuku& Pit) { return JaksoTallenna(N, K, A, E, P, L, V, Pit); };
  d.SetDefaultViikkoja(oletus);
  CenterForm(&d, Screen->ActiveForm());
  d.ShowModal();
}

void TJaksoEditForm::KaikkiJaksotClick(TObject*) {
  if (JaksoMuutettu(true)) TallennaJaksoClick(nullptr);
  // Lets go of the period before the other window opens, so this frame does not hold old contents
  // of periods that may be changed there.
  SuljeJakso(true);
  if (!FNykJJarj) return;
  TVakriJaksojarj f(this);
  f.SetTag(7);
  f.SetKoulu(FKoulu);
  f.SetJaksoJarj(FNykJJarj);
  if (TCustomForm* a = Screen->ActiveForm()) {
    // Moves the window down and right by a title bar's height and three pixels, so the title of
    // the one below stays visible.
    const int siirto = Screen->CaptionHeight() + 3;
    f.SetBounds(a->Left() + siirto, a->Top() + siirto, a->Width(), a->Height());
  }
  f.ShowModal();
}

void TJaksoEditForm::PoistaJaksoClick(TObject*) {
  TJakso* j = ListanJakso();
  // The period is looked up in the school too, since the list may still show one that has been
  // removed.
  if (!j || !FKoulu || !FKoulu->FindOlio(j->Idx(), JeTyyppiJakso)) return;
  if (!JeKysy(LocText(3663, QStringLiteral("Haluatko poistaa valitut jaksot?")), QStringLiteral("Vakri"), false))
    return;
  // Read after the question was answered, because the list can change while the message box is
  // open.
  const QByteArray valitut = FPerusJakso->GetSelected();
  if (valitut.isEmpty()) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TVakriHiljaa hiljaa;
  if (talk->PoistaOlioita(FKoulu->KouluId(), JeTyyppiJakso, valitut, QString()))
    VakriUpdateNow();
  else
    JeViesti(JeJaksoPoistoVirhe(), LocText(3647, QStringLiteral("Jakson poistaminen")), Screen->ActiveForm());
}

void TJaksoEditForm::DelJJarjClick(TObject*) {
  if (!FNykJJarj || !FKoulu) return;
  TJaksoJarj* jj = FNykJJarj;
  // A system that some course or group uses for its assessment rounds is not deleted. Both
  // searches stop at the first user found.
  bool kaytossa = false;
  TSafeTList* kurssit = FKoulu->Kurssit();
  for (int i = 0; i < kurssit->Count() && !kaytossa; ++i)
    if (auto* k = dynamic_cast<TKurssi*>(VakriOlio(kurssit->Items(i)))) kaytossa = k->ArviointiKerrat() == jj;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count() && !kaytossa; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(ryhmat->Items(i)))) kaytossa = r->RyhmanArviointiKerrat() == jj;
  const QString otsikko = LocText(3649, QStringLiteral("Jaksojärjestelmän poistaminen"));
  if (kaytossa) {
    JeViesti(LocText(9691, QStringLiteral("Jaksojärjestelmää ei voitu poistaa.\r\nTarkista, ettei "
                                          "jaksojärjestelmää ole valittu yhdellekään kurssille tai ryhmälle "
                                          "arviointikerroiksi.")),
             otsikko, Screen->ActiveForm());
    return;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  // Kept as a number, because jj may not outlive the updates below.
  const uint32_t idx = jj->Idx();
  // An empty system is deleted without a question.
  if (jj->Jaksot()->Count() == 0) {
    talk->PoistaOlioita(FKoulu->KouluId(), JeTyyppiJaksoJarj, OlioIdxBuf(jj), QString());
    VakriUpdateNow();
    return;
  }
  const QString kysymys =
      QString(LocText(3666, QStringLiteral("Valittu jaksojärjestelmä sisältää %d jaksoa.")))
          .replace(QLatin1String("%d"), QString::number(jj->Jaksot()->Count())) +
      QStringLiteral("\r\n") + LocText(3665, QStringLiteral("Haluatko silti poistaa valitun jaksojärjestelmän?"));
  if (!JeKysy(kysymys, QStringLiteral("Vakri"), false)) return;
  bool jaljella = false;
  {
    TVakriHiljaa hiljaa;
    // Periods go before their system. The server may refuse some of them, so the outcome is judged
    // from the model after the update.
    talk->PoistaOlioita(FKoulu->KouluId(), JeTyyppiJakso, FPerusJakso->GetSelectedAll(), QString());
    VakriUpdateNow();
    // Fetched anew by number, and the system is deleted only if its last period is gone.
    auto* nyt = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(idx, JeTyyppiJaksoJarj));
    if (nyt && nyt->Jaksot()->Count() == 0) {
      talk->PoistaOlioita(FKoulu->KouluId(), JeTyyppiJaksoJarj, OlioIdxBuf(nyt), QString());
      VakriUpdateNow();
    }
    jaljella = nyt && nyt->Jaksot()->Count() > 0;
  }
  if (jaljella) JeViesti(JeJaksoPoistoVirhe(), otsikko, Screen->ActiveForm());
}

void TJaksoEditForm::ValitseKaikkiClick(TObject*) { FKalFrame->Kalenteri->ValitseKaikki(); }
void TJaksoEditForm::PoistaValinnatClick(TObject*) { FKalFrame->Kalenteri->PoistaValinnat(); }
void TJaksoEditForm::PoistaArkipyhatClick(TObject*) { FKalFrame->Kalenteri->PoistaArkipyhat(); }
void TJaksoEditForm::PeruutaClick(TObject*) { PaivitaRuutu(); }

void TJaksoEditForm::JaksoListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState) {
  if (Key == VK_DELETE) PoistaJaksoClick(Sender);
}

// ---- change feed

void TJaksoEditForm::EnnenMuutoksia(TObject*) {
  // Numbers are noted while the objects still exist. The tab decides which system it is, and the
  // current system is used only when the tab gives none.
  FJJarjIdx = OlioIdx(TabJaksoJarj(-1));
  if (FJJarjIdx == 0) FJJarjIdx = OlioIdx(FNykJJarj);
  FJaksoIdx = OlioIdx(ListanJakso());
  FPerusJakso->HandleBeforeChange();
}

void TJaksoEditForm::MuutostenJalkeen(TObject*) {
  // The list must recover its selection first, because the refresh reads the selected period from
  // it.
  FPerusJakso->HandleAfterChange();
  PaivitaRuutu();
}

// ---- creation

void TJaksoEditForm::IlmoitaHylatyt(int Lkm) {
  if (Lkm <= 0) return;
  // The text holds its line break as the characters #13#10, so it is replaced after the count has
  // been filled in.
  JeViesti(QString(LocText(6487, QStringLiteral("Kaikkia jaksoja ei voitu luoda Vakriin. (%d kpl)#13#10Tarkista "
                                                "jaksojen alkamis- ja päättymispäivät koulun tiedoista.")))
               .replace(QLatin1String("%d"), QString::number(Lkm))
               .replace(QLatin1String("#13#10"), QStringLiteral("\r\n")),
           LocText(6488, QStringLiteral("Virheitä jaksojen luonnissa")), Screen->ActiveForm());
}

bool TJaksoEditForm::LahetaJakso(TJaksoJarj* JJarj, const QString& Nimi, const QString& Kuvaus,
                                 const TPvmArray& Paivat, TMurtoLuku Pituus) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return false;
  // Number 0 in place of the period's own asks for a new period.
  const bool ok =
      talk->ChangeJakso(FKoulu->KouluId(), OlioIdx(JJarj), 0, Nimi, Kuvaus, PvmArrayToRaw(Paivat), Pituus);
  if (ok) {
    VakriUpdateNow();
  } else {
    // Only the first refusal's answer is kept while the count goes on, so a series gives one
    // message. Callers set FHylatyt to 0 before they start.
    if (FHylatyt == 0) FHylattyVastaus = talk->ViimeisinVastaus();
    ++FHylatyt;
  }
  return ok;
}

// Created by hand, a refused period is told in the server's own words, once:
// the import's message would send the user to the school information.
void TJaksoEditForm::IlmoitaLuontiHylatty() {
  if (FHylatyt > 0) IlmoitaJaksoHylatty(FHylattyVastaus);
}

TJaksoJarj* TJaksoEditForm::LuoJaksoJarj(const QString& Nimi) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return nullptr;
  if (!talk->ChangeJJarj(FKoulu->KouluId(), 0, Nimi, false, false, false)) return nullptr;
  // The call tells only whether it succeeded, so the new system is brought in by the update and
  // then found by its name.
  VakriUpdateNow();
  TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
  for (int i = 0; i < jjt->Count(); ++i)
    if (auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i))); jj && jj->Nimi() == Nimi) return jj;
  return nullptr;
}

bool TJaksoEditForm::JaksoJarjTallenna(const QString& Nimi, bool ViikkoJJarj, bool Arkipyhat, bool Viikonloput,
                                       int32_t Alkaa, int32_t Loppuu, TJaksoJarj* KopioJJarj) {
  // JeLisaa keeps the current system as the place for the periods; any other name creates a system
  // first, and a failure there ends the method.
  TJaksoJarj* kohde = Nimi == JeLisaa ? FNykJJarj.get() : LuoJaksoJarj(Nimi);
  if (!kohde) return false;
  FNykJJarj = kohde;
  const uint32_t kopioIdx = OlioIdx(KopioJJarj);
  // An ordinary system is left empty here. For a weekly one, given dates win and create a series;
  // without them the weeks are copied from KopioJJarj.
  if (ViikkoJJarj) {
    if (Alkaa > 0 && Loppuu > 0)
      LuoViikkoJaksot(Alkaa, Loppuu, Arkipyhat, Viikonloput);
    else if (KopioJJarj && FKoulu)
      KopioiViikkoJaksot(dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(kopioIdx, JeTyyppiJaksoJarj)));
  }
  // Forces the fields to be refilled. A new system is then selected by name, and the marker case
  // by the remembered number.
  FNykJJarj = nullptr;
  ValitseJaksoJarj(Nimi == JeLisaa ? QString() : Nimi);
  return true;
}

void TJaksoEditForm::LuoViikkoJaksot(int32_t Alkaa, int32_t Loppuu, bool Arkipyhat, bool Viikonloput) {
  const uint32_t jjIdx = OlioIdx(FNykJJarj);
  QStringList ohitetut;
  FHylatyt = 0;
  {
    TVakriHiljaa hiljaa;
    // The weekend and holiday rules follow the same week-start setting.
    const int viikonAlku = ViikonAlkuPaiva();
    // Going six days back makes the first week start on or before Alkaa. If the week starts on day
    // 8 and Alkaa is day 10, the search begins at day 4 and finds 8. A setting outside 1 to 7
    // counts as 1.
    int32_t alku = static_cast<int32_t>(NextWeekday(Alkaa - 6, viikonAlku >= 1 && viikonAlku <= 7 ? viikonAlku : 1));
    while (alku <= Loppuu) {
      // The first and last weeks are cut to the wanted range: a week of days 8 to 14 with Alkaa 10
      // becomes 10 to 14.
      const int32_t eka = std::max(alku, Alkaa);
      const int32_t vika = std::min(alku + 6, Loppuu);
      const QString nimi = ViikkoVuosiTeksti(eka);
      // The series' own changes arrive as it goes: look the system up again.
      FNykJJarj = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(jjIdx, JeTyyppiJaksoJarj));
      TPvmArray paivat = AikavalinPaivat(eka, vika, Viikonloput, Arkipyhat);
      // Removes days that other periods of the system hold. The result can be ignored, as it is
      // false for JaksoIdx 0.
      TarkistaPaallekkaisyys(paivat, 0);
      if (!paivat.empty())
        LahetaJakso(FNykJJarj, nimi, QString(), paivat, MurtoOne());
      else
        ohitetut << nimi;
      alku += 7;
    }
  }
  // Looked up once more, because the updates sent during the series may have replaced the object.
  FNykJJarj = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(jjIdx, JeTyyppiJaksoJarj));
  // Weeks left without days are gathered during the loop and told in a single message after it.
  if (!ohitetut.isEmpty())
    JeViesti(QString(LocText(3644, QStringLiteral("Seuraaville jaksolle ei ole valittuna yhtään päivää. Näitä jaksoja "
                                                  "ei tallennettu.#13#10#13#10%s")))
                 .replace(QLatin1String("#13#10"), QStringLiteral("\r\n"))
                 .replace(QLatin1String("%s"), ohitetut.join(QStringLiteral(", "))),
             LocText(3643, QStringLiteral("Jaksojen luonti")), Screen->ActiveForm());
  IlmoitaLuontiHylatty();
}

void TJaksoEditForm::TallennaViikko(uint32_t JJarjIdx, const TPvmArray& Viikko, const QString& Nimike) {
  // Lets the caller send its last week without checking whether it has days.
  if (Viikko.empty()) return;
  QString nimi = ViikkoVuosiTeksti(Viikko.front());
  // Adds the source period's caption, so that weeks from different periods can be told apart: a
  // week text W with the caption A becomes "W (A)".
  if (!Nimike.isEmpty()) nimi = QStringLiteral("%1 (%2)").arg(nimi, Nimike);
  LahetaJakso(dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(JJarjIdx, JeTyyppiJaksoJarj)), nimi, QString(), Viikko,
              MurtoOne());
}

void TJaksoEditForm::KopioiViikkoJaksot(TJaksoJarj* Kopio) {
  if (!Kopio) return;
  const uint32_t jjIdx = OlioIdx(FNykJJarj);
  // The source's days first: the series' own updates may touch the model.
  struct TLahde {
    QString Nimi;
    TPvmArray Paivat;
  };
  std::vector<TLahde> lahteet;
  TSafeTList* jaksot = Kopio->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i)
    if (auto* j = dynamic_cast<TJakso*>(VakriOlio(jaksot->Items(i))))
      lahteet.push_back({jaksot->Count() >= 2 ? j->Caption() : QString(), j->Paivat()});
  FHylatyt = 0;
  {
    TVakriHiljaa hiljaa;
    auto laheta = [&](const TPvmArray& Viikko, const QString& Nimike) { TallennaViikko(jjIdx, Viikko, Nimike); };
    for (const TLahde& l : lahteet) {
      TPvmArray viikko;
      int edellinen = -1;
      for (int32_t d : l.Paivat) {
        const int vko = IsoViikko(d);
        // A change of week number closes the collected week: days in weeks 36, 36 and 37 give one
        // period of two days and one of a single day. This relies on the days coming in date
        // order.
        if (vko != edellinen && !viikko.empty()) {
          laheta(viikko, l.Nimi);
          viikko.clear();
        }
        edellinen = vko;
        viikko.push_back(d);
      }
      // The last week has no following day to close it, so it is sent here.
      laheta(viikko, l.Nimi);
    }
  }
  FNykJJarj = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(jjIdx, JeTyyppiJaksoJarj));
  IlmoitaLuontiHylatty();
}

bool TJaksoEditForm::JaksoTallenna(const QString& Nimi, const QString& Kuvaus, int32_t Alkaa, int32_t Loppuu,
                                   bool Arkipyhat, bool Viikonloput, bool ViikkoJJarj, TMurtoLuku& Pituus) {
  // The weekly choice creates a whole series in the current system, so the single name,
  // description and length are not used.
  if (ViikkoJJarj) return JaksoJarjTallenna(JeLisaa, true, Arkipyhat, Viikonloput, Alkaa, Loppuu, nullptr);
  TPvmArray paivat;
  if (Alkaa > 0 && Loppuu > 0) paivat = AikavalinPaivat(Alkaa, Loppuu, Viikonloput, Arkipyhat);
  TarkistaPaallekkaisyys(paivat, 0);
  // A negative length is stored as zero, an empty or zero one is computed from the days, and a
  // positive one stands. The days shared with other periods must be gone by now, or they would be
  // counted.
  if (MurtoIsNegative(Pituus))
    Pituus = MurtoZero();
  else if (Pituus == MurtoEmpty() || MurtoIsZero(Pituus))
    Pituus = PaivatViikkoina(PvmArrayToRaw(paivat), Viikonloput);
  const QString otsikko = LocText(3642, QStringLiteral("Jakson luonti"));
  if (paivat.empty()) {
    // With dates given but no days left, creation is refused. With no dates at all, an empty
    // period may be meant, so the user is asked, with No as the default.
    if (Alkaa || Loppuu) {
      JeViesti(LocText(3662, QStringLiteral("Jaksolle ei ole valittu yhtään päivää. Toimintoa ei voitu jatkaa.")),
               otsikko, Screen->ActiveForm());
      return false;
    }
    if (!JeKysy(LocText(9532, QStringLiteral("Jaksolle ei ole valittu yhtään päivää. Haluatko varmasti tallentaa?")),
                otsikko, true))
      return false;
    Pituus = MurtoZero();
  }
  FHylatyt = 0;
  LahetaJakso(FNykJJarj, Nimi, Kuvaus, paivat, Pituus);
  if (FHylatyt > 0) {
    IlmoitaLuontiHylatty();
    return false;
  }
  return true;
}

// Creates one imported period and carries the state of the whole import in Tuonti. True means that
// the server accepted the period.
bool TJaksoEditForm::LuoTuotuJakso(TJaksoTuonti& Tuonti, int32_t Alku, int32_t Loppu, const QString& Nimi) {
  TPvmArray paivat = AikavalinPaivat(Alku, Loppu, Tuonti.Viikonloput, Tuonti.Arkipyhat);
  // A day goes to the first period that claims it: if one ends on day 100 and the next starts
  // there, day 100 stays with the first.
  for (int32_t d : Tuonti.Kaytetyt) PvmArrayRemove(paivat, d);
  // Counted up before the early return. The import loop asks for period N, so without this step an
  // empty period would be asked for endlessly.
  ++Tuonti.N;
  if (paivat.empty()) return false;
  PvmArrayAddArray(Tuonti.Kaytetyt, paivat);
  // The first period created sets the length, and the rest of the import reuses it.
  if (Tuonti.Pituus == MurtoEmpty()) Tuonti.Pituus = PaivatViikkoina(PvmArrayToRaw(paivat), Tuonti.Viikonloput);
  // Set before sending, so a refused period still counts as found and the school-year fallback is
  // not used.
  Tuonti.Tehty = true;
  FHylatyt = 0;
  return LahetaJakso(dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(Tuonti.JJarjIdx, JeTyyppiJaksoJarj)), Nimi, QString(),
                     paivat, Tuonti.Pituus);
}

bool TJaksoEditForm::KoulunTiedoistaTallenna(const QString& Nimi, bool Arkipyhat, bool Viikonloput, bool SeuraavaLv) {
  if (!SelkarTalk()) {
    JeViesti(LocText(3655, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin.")),
             LocText(3654, QStringLiteral("Kirjaudu ensin Selkariin")), Screen->ActiveForm());
    return false;
  }
  TJaksoJarj* uusi = LuoJaksoJarj(Nimi);
  if (!uusi) return false;
  // The number is kept instead of the pointer, as every created period runs an update.
  const uint32_t jjIdx = uusi->Idx();
  TClientKoulunTiedot tiedot(ClientKannat(), 0);
  TJaksoTuonti t;
  t.JJarjIdx = jjIdx;
  t.Arkipyhat = Arkipyhat;
  t.Viikonloput = Viikonloput;
  // A reference to the counter that LuoTuotuJakso moves on, so the loop below has no step of its
  // own.
  int& n = t.N;
  bool& tehty = t.Tehty;
  int virheet = 0;
  QString lv = tiedot.Lv_vuosi();
  if (SeuraavaLv) IncDigitString(lv);
  auto luo = [&](int32_t Alku, int32_t Loppu, const QString& JNimi) { return LuoTuotuJakso(t, Alku, Loppu, JNimi); };
  {
    TVakriHiljaa hiljaa;
    for (;;) {
      QByteArray a, l;
      tiedot.GetJaksoPaivat(lv, n, a, l);
      const int32_t alku = JePvm(a), loppu = JePvm(l);
      if (alku && loppu) {
        if (!luo(alku, loppu, QStringLiteral("%1. ").arg(n) + LocText(81, QStringLiteral("jakso")))) ++virheet;
        continue;
      }
      // One date without the other is an error. It also marks the import as done, so half-filled
      // period dates do not lead to the fallback below.
      if (alku || loppu) {
        ++virheet;
        tehty = true;
      }
      break;
    }
    // Used only when no period dates were found, and not for the next year, because these fields
    // are read without a year.
    if (!tehty && !SeuraavaLv) {
      const int32_t k115 = JePvm(tiedot.GetKentta(115)), k116 = JePvm(tiedot.GetKentta(116));
      const int32_t k117 = JePvm(tiedot.GetKentta(117)), k118 = JePvm(tiedot.GetKentta(118));
      // Without 117 the whole range from 115 to 116 becomes one period, but only if 118 is empty
      // too and 115 is given. With both 117 and 118 there are two periods, 115 to 117 and 118 to
      // 116; 117 alone counts as one error.
      if (!k117) {
        if (k118 || !k115)
          ++virheet;
        else if (!luo(k115, k116, LocText(87, QStringLiteral("Lukuvuosi"))))
          ++virheet;
      } else if (!k118) {
        ++virheet;
      } else {
        if (!k115 || !luo(k115, k117, LocText(3658, QStringLiteral("Syksy")))) ++virheet;
        if (!luo(k118, k116, LocText(3657, QStringLiteral("Kevät")))) ++virheet;
      }
    }
  }
  if (virheet > 0) IlmoitaHylatyt(virheet);
  // True even when some periods failed, because the system itself was created and the failures
  // have been told.
  return true;
}

// ---- the base-data page

TForm* LuoJaksoEditSivu(TWinControl* Sivu, TForm* Owner, TVakriKoulu* Koulu) {
  auto* m = new TJaksoEditForm(Owner);
  m->SetParent(Sivu);
  m->SetBorderStyle(bsNone);
  m->SetBounds(0, 0, Sivu->ClientWidth(), Sivu->ClientHeight());
  m->SetAlign(alClient);
  // Comes after the parent is set, since the refresh it starts checks whether that parent is
  // visible.
  m->SetKoulu(Koulu);
  // Showing the page refreshes it again and selects the school's default system.
  m->Show();
  return m;
}

void JaksoEditSivuAktivoitu(TForm* Sivu) {
  if (auto* m = dynamic_cast<TJaksoEditForm*>(Sivu)) {
    // Offers the wizard if the school has no system; the refresh after it then shows what was
    // created.
    m->CheckIfEmpty();
    m->PaivitaRuutu();
  }
}

void TallennaJaksoEditSivu(TForm* Sivu) {
  // A page of another kind is ignored, so the caller need not know which page it holds.
  if (auto* m = dynamic_cast<TJaksoEditForm*>(Sivu)) m->TallennaClick();
}

TCustomPerusTietoEdit* JaksoEditSivunLista(TForm* Sivu) {
  auto* m = dynamic_cast<TJaksoEditForm*>(Sivu);
  // Gives nullptr for a page that is not this window.
  return m ? m->PerusJakso() : nullptr;
}
