/*
 * Runs the commands and cell edits of the group panels, sending changes to the timetabling server
 * and handing student registry work to VakriPalvelut. The shared base class opens dialogs on the
 * grid's selection. It makes each one on first use and keeps it until the panel is destroyed. In
 * the teaching group panel a cell edit enters at TallennaSolu, which picks a branch by the
 * column's class. Most branches build a field number and a raw value that leave as one change
 * record through LahetaTietue, while codes, locks, resource lists and rotating positions take
 * their own routes. For a cell edit, false means refused, and true also covers edits that had
 * nothing to save or that the user called off.
 */
#include "vakri/basedata/VakriPerustietoListaRyhmat.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/basedata/VakriJaaRyhmiin.h"
#include "vakri/basedata/VakriMuutaRyhmanKestoForm.h"
#include "vakri/basedata/VakriRyhmaResForm.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriKiertoTuntiPositio.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

constexpr int RpIkoniKysymys = 32514;
constexpr int RpIkoniInfo = 32516;

// A date cell's text as it is stored: "dd.mm.yyyy", or empty for none.
// False for a text that is no date.
bool RpPvm(const QString& Data, QString& Tulos) {
  // The today shortcut is expanded before normalising, so it passes through the same check as a
  // typed date. An empty result is ambiguous: from blank input it means "no date" and is accepted,
  // from any other text it means the text could not be read, and the function returns false.
  Tulos = NormalizePvmText(ExpandTodayShortcut(Data.trimmed()));
  return !(Tulos.isEmpty() && !Data.trimmed().isEmpty());
}

// Yes to a question asked before a cell showing several values is replaced.
bool RpKorvaaUseita(const QString& OrigData) {
  // Only a cell that showed the several-values text leads to a question; an edit of any other cell
  // passes without a dialog.
  if (OrigData != VakriUseitaText()) return true;
  return OptionRequest(
             LocText(3337, QStringLiteral("Ryhmälle on merkitty useita eri resursseja. Tallennetaanko muutokset?")),
             LocText(3336, QStringLiteral("Tiedon muuttaminen")), nullptr, 0, rqYesNo | rqNoDefault, false,
             RpIkoniKysymys, Screen->ActiveForm()) >= 0;
}

}  // namespace

// ---- what the group panels share

TCustomRyhmaPerusTietoEdit::TCustomRyhmaPerusTietoEdit(TComponent* AOwner)
    : TResPerusTietoEdit(AOwner), FValitutRyhmat(std::make_unique<TSafeTList>()) {}

// The panel owns these dialogs, since they are created without an owner. Each field is set to null
// before its form is deleted, so code that runs during the form's destruction does not find a
// half-destroyed dialog through it. A dialog that was never opened is null, and deleting null does
// nothing.
TCustomRyhmaPerusTietoEdit::~TCustomRyhmaPerusTietoEdit() {
  auto vapauta = [](auto*& Formi) {
    auto* f = Formi;
    Formi = nullptr;
    delete f;
  };
  vapauta(FResFormi);
  vapauta(FRyhFormi);
  vapauta(FOppFormi);
  vapauta(FLktFormi);
}

// The message is shown here, so a caller only has to return when this gives false.
bool TCustomRyhmaPerusTietoEdit::RekisteriYhteys() const {
  if (SelkarTalk()) return true;
  ShowOptionMessage(LocText(3655, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin.")),
                    LocText(3654, QStringLiteral("Kirjaudu ensin Selkariin")), nullptr, 0, false, RpIkoniInfo,
                    Screen->ActiveForm());
  return false;
}

void TCustomRyhmaPerusTietoEdit::OpiskelijatRyhmiinClick(TObject*) {
  // This command works on the grid's single selected object, not on the whole selection; without a
  // grid, or when that object is not a group, nothing opens.
  auto* ryhma = ListaCtrl() ? dynamic_cast<TRyhma*>(ListaCtrl()->SelectedOlio()) : nullptr;
  if (!ryhma) return;
  if (!FOppFormi) {
    FOppFormi = new TJaaRyhmiinForm();
    FOppFormi->SetTag(77);
    FOppFormi->SetKoulu(Koulu());
  }
  // The dialog is kept between openings, so school, course and page are set again each time;
  // otherwise it would still show those of the group it was last opened for.
  FOppFormi->SetKoulu(Koulu());
  FOppFormi->SetKurssi(ryhma->Kurssi());
  FOppFormi->ValitseSivu(ryhma);
  FOppFormi->ShowModal();
}

// Title and tab string are given only when the form is made, so each kind of dialog needs a field
// of its own. The caller must store the result in a field that the destructor frees.
TRyhmaResForm* TCustomRyhmaPerusTietoEdit::LuoResFormi(const QString& Otsikko, const QString& Tabit) {
  auto* f = new TRyhmaResForm();
  f->SetTag(77);
  f->SetKoulu(Koulu());
  f->SetNaytaTabit(Tabit);
  f->SetOtsikko(Otsikko);
  return f;
}

void TCustomRyhmaPerusTietoEdit::NaytaResFormi(TRyhmaResForm* Formi) {
  if (!Formi || !ListaCtrl()) return;
  // The form gets the current selection on each opening, and gets it before Init runs.
  Formi->SetRyhmat(ListaCtrl()->ValitutOliot());
  Formi->Init();
  CenterForm(Formi, FindParentForm(this));
  // This guard lasts to the end of the function, so it covers both the modal dialog and the update
  // that follows an OK. Closing the dialog in another way skips the update.
  TVakriHiljaa hiljaa;
  if (Formi->ShowModal() == mrOk) VakriUpdateNow();
}

void TCustomRyhmaPerusTietoEdit::RyhmanLuokatClick(TObject*) {
  if (!FLktFormi) FLktFormi = LuoResFormi(LocText(6603, QStringLiteral("Ryhmän luokat")), QStringLiteral("0000010"));
  NaytaResFormi(FLktFormi);
}

void TCustomRyhmaPerusTietoEdit::RyhmanResurssitClick(TObject* Sender) {
  if (!ListaCtrl() || ListaCtrl()->ValitutOliot()->Count() == 0) return;
  // Outside the other-task panel the sender is ignored and there is one resource dialog. FResFormi
  // is shared with the tag 1 branch below, but a panel has one type, so the two titles never
  // compete for the same form.
  if (FPerusTyyppi != vakrityyppi::MuuTehtava) {
    if (!FResFormi)
      FResFormi = LuoResFormi(LocText(3305, QStringLiteral("Ryhmän resurssit")), QStringLiteral("1111000"));
    NaytaResFormi(FResFormi);
    return;
  }
  auto* item = dynamic_cast<TComponent*>(Sender);
  // A sender that is null or not a component counts as tag 0, which opens nothing.
  const int tag = item ? item->Tag() : 0;
  if (tag == 1) {
    if (!FResFormi)
      FResFormi = LuoResFormi(LocText(3297, QStringLiteral("Muun työn resurssit")), QStringLiteral("1111100"));
    NaytaResFormi(FResFormi);
  } else if (tag == 2) {
    if (!FRyhFormi)
      FRyhFormi = LuoResFormi(LocText(8354, QStringLiteral("Muun työn opetusryhmät")), QStringLiteral("0000001"));
    NaytaResFormi(FRyhFormi);
  }
}

TRyhmaSiirto TCustomRyhmaPerusTietoEdit::ValitutSiirtoon(TObject* Sender) {
  // The selection is copied into a list the panel owns, so later changes of the grid's selection
  // do not alter the set handed over. The returned struct holds plain pointers: Valitut is good
  // until the next call refills the list or the panel is destroyed, and Kaikki is the grid's own
  // list, or null without a grid.
  FValitutRyhmat->Clear();
  if (ListaCtrl()) FValitutRyhmat->CopyFrom(*ListaCtrl()->ValitutOliot());
  TRyhmaSiirto s;
  s.Koulu = Koulu();
  s.OwnerForm = dynamic_cast<TForm*>(FindParentForm(this));
  // From the grid's menu the user chooses between the chosen and all groups.
  s.DisableValitut = !(Sender == this || dynamic_cast<TMenuItem*>(Sender));
  s.Valitut = FValitutRyhmat.get();
  s.Kaikki = ListaCtrl() ? ListaCtrl()->Oliot() : nullptr;
  return s;
}

void TCustomRyhmaPerusTietoEdit::ArviointikirjatClick(TObject* Sender) {
  if (!RekisteriYhteys()) return;
  TRyhmaSiirto s = ValitutSiirtoon(Sender);
  s.MuuTyo = FPerusTyyppi == vakrityyppi::MuuTehtava;
  VakriPalvelut().ArvKirjat(s);
  // The cursor is put back to the default after the service returns, whatever shape it was left
  // in.
  Screen->SetCursor(crDefault);
}

// ---- teaching groups

TRyhmaPerusTietoEdit::TRyhmaPerusTietoEdit(TComponent* AOwner) : TCustomRyhmaPerusTietoEdit(AOwner) {
  Alusta();
  // This value makes RyhmanResurssitClick take its single-dialog path and ArviointikirjatClick
  // send MuuTyo as false.
  FPerusTyyppi = vakrityyppi::Ryhma;
}

// Null until the list grid exists, or if it is of another class, so callers must check the result.
TRyhmaTiedotCtrl* TRyhmaPerusTietoEdit::Grid() const { return dynamic_cast<TRyhmaTiedotCtrl*>(ListaCtrl()); }

TResTiedotCtrl* TRyhmaPerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<TRyhmaTiedotCtrl>(vakrityyppi::Ryhma);
  // No edit strip follows the selection.
  OnSetTiedot = nullptr;
  // A menu item the grid does not have is skipped. The handlers capture this panel, so it must
  // outlive the menu items that call them.
  auto sido = [](TMenuItem* M, TNotifyEvent E) {
    if (M) M->OnClick = std::move(E);
  };
  sido(g->RyhmanOpiskelijat(), [this](TObject* S) { OpiskelijatRyhmiinClick(S); });
  sido(g->RyhmanLuokittaiset(), [this](TObject* S) { RyhmanLuokatClick(S); });
  sido(g->RyhmanResurssit(), [this](TObject* S) { RyhmanResurssitClick(S); });
  sido(g->MuutaKestoa(), [this](TObject* S) { MuutaRyhmanKestoaClick(S); });
  sido(g->MuodostaArvKirjat(), [this](TObject* S) { ArviointikirjatClick(S); });
  sido(g->PoistaValintoja(), [this](TObject* S) { PoistaValintojaVakristaClick(S); });
  return g;
}

void TRyhmaPerusTietoEdit::LuoMuokkausPaneeli() {
  LuoPelkkaInfoPanel();
  LuoInfoKehys(vakrityyppi::Ryhma);
}

// Refills the panel's list in place and returns the new count. The school's list can hold other
// types too: with five objects of which three are teaching groups, the result is 3. Without a
// school the list is left empty and the result is 0.
uint32_t TRyhmaPerusTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  TSafeTList* ryhmat = Koulu() ? Koulu()->Ryhmat() : nullptr;
  for (int i = 0; ryhmat && i < ryhmat->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(ryhmat->Items(i)); o && o->Tyyppi() == vakrityyppi::Ryhma)
      uudet->Add(ryhmat->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

bool TRyhmaPerusTietoEdit::TallennaLukitus(TRyhma* Ryhma, const QString& Data) {
  bool ok = false;
  int uusi = Data.trimmed().toInt(&ok);
  if (!ok) uusi = -1;
  // The first lock that is set wins, in the order 1, 2, 3. For a group locked for students only,
  // this gives 3: typing 3 ends here without a server call, while typing 0 sends 0.
  const int nyt = Ryhma->Lukittu() ? 1 : Ryhma->LukittuMuutKoulut() ? 2 : Ryhma->LukittuOppilailta() ? 3 : 0;
  if (uusi == nyt) return true;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return true;
  // A refusal is reported here and the edit still counts as handled. The update runs in both
  // cases, so the panel catches up with what the server holds.
  if (!talk->LukitseOliot(Ryhma->Koulu()->KouluId(), OlioIdxBuf(Ryhma), uusi))
    IlmoitaHylatty(talk->ViimeisinVastaus());
  VakriUpdateNow();
  return true;
}

bool TRyhmaPerusTietoEdit::TallennaResurssit(TRyhma* Ryhma, int Kentta, TSafeTList* HakuLista, const QString& Data,
                                             const QString& OrigData) {
  // Returning true without saving is deliberate in the two checks below: the user called the edit
  // off, which is no error in the text. False is kept for names that were not accepted, a check
  // result of -2 and a refusal by the server.
  TVakriKoulu* koulu = Ryhma->Koulu();
  if (!VarmistaRyhmienTuntikohtaisetMuutokset({Ryhma})) return true;
  if (!RpKorvaaUseita(OrigData)) return true;
  std::unique_ptr<TSafeTList> lista;
  // Blank text skips the name search and leaves an empty list, which is still sent and so replaces
  // the old resources with none.
  if (!Data.trimmed().isEmpty()) {
    QString virheet;
    lista = koulu->FindOliotByLyhenne(Data, HakuLista, virheet, Ryhma);
    if (!NaytaVirhe(virheet, QString())) return false;
  }
  if (!lista) lista = std::make_unique<TSafeTList>();
  // The list sent is the one typed: the check may thin its own copy.
  const QByteArray buf = OlioListaIdxBuf(lista.get());
  if (OnKysyPaallekkaisyys) {
    const int vastaus = OnKysyPaallekkaisyys(Ryhma, lista.get());
    if (vastaus == -2) return false;
    if (vastaus < 0) return true;
  }
  TVakriMuutos m;
  TSafeTList* palkit = Ryhma->Palkit();
  // One record carries an item for each bar, all with the same list: a group with three bars and a
  // new teacher gives three items for field 56. A group without bars gives a record without items,
  // for which nothing is sent.
  for (int i = 0; palkit && i < palkit->Count(); ++i)
    if (TVakriBaseClass* b = VakriOlio(palkit->Items(i))) {
      m.SetMuutosIdx(b->Idx());
      m.AddMuutos(static_cast<uint8_t>(Kentta), buf);
    }
  return LahetaTietue(m);
}

bool TRyhmaPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                        const QString& OrigData) {
  auto* ryhma = dynamic_cast<TRyhma*>(EditOlio);
  TVakriKoulu* koulu = ryhma ? ryhma->Koulu() : nullptr;
  // Without a group, its school or a column there is nothing to save, and the edit is not treated
  // as an error.
  if (!ryhma || !koulu || !Sarake) return true;

  // 1. The group's code.
  if (dynamic_cast<TRyhmaTunnusSarake*>(Sarake)) {
    if (Data != ryhma->RyhmaTunnus()) LahetaMuutosTeksti(101, ryhma, Data);
    return true;
  }
  // 2. The lock.
  if (dynamic_cast<TLukittuSarake*>(Sarake)) return TallennaLukitus(ryhma, Data);
  // Resources: the list on every bar of the group.
  if (dynamic_cast<TRyhmaOpeSarake*>(Sarake))
    return TallennaResurssit(ryhma, 56, koulu->Opettajat(), Data, OrigData);
  if (dynamic_cast<TRyhmaHuoneSarake*>(Sarake)) return TallennaResurssit(ryhma, 57, koulu->Huoneet(), Data, OrigData);
  if (dynamic_cast<TRyhmaHenkilotSarake*>(Sarake))
    return TallennaResurssit(ryhma, 54, koulu->Henkilokunta(), Data, OrigData);
  if (dynamic_cast<TRyhmaMuutSarake*>(Sarake))
    return TallennaResurssit(ryhma, 58, koulu->MuutResurssit(), Data, OrigData);
  // Only the columns below save; a cell that showed several values is
  // replaced only when the user says so, before its text is read.
  const bool tallentuva =
      dynamic_cast<TKiertoTuntiPositioSarake*>(Sarake) || dynamic_cast<TRyhmaProjektiSarake*>(Sarake) ||
      dynamic_cast<TVoimassaoloAlkSarake*>(Sarake) || dynamic_cast<TIlmAlkaaEHOPS*>(Sarake) ||
      dynamic_cast<TIlmLoppuuEHOPS*>(Sarake) || dynamic_cast<TRyhmaVastuuOpeSarake*>(Sarake) ||
      dynamic_cast<TArviointiKerratSarake*>(Sarake) || dynamic_cast<TArviointiValiSarake*>(Sarake) ||
      dynamic_cast<TKurssiTyyppiSarake*>(Sarake) || dynamic_cast<TSijoitusTyyppiSarake*>(Sarake) ||
      dynamic_cast<TYksikkoSarake*>(Sarake) || dynamic_cast<TRyhmaMaxOppSarake*>(Sarake) ||
      dynamic_cast<TLaskutunnisteSarake*>(Sarake) || dynamic_cast<TTAMoodiSarake*>(Sarake);
  if (!tallentuva || !RpKorvaaUseita(OrigData)) return true;
  // The rotating position goes through the trays' own change.
  if (dynamic_cast<TKiertoTuntiPositioSarake*>(Sarake)) {
    // This call makes the change itself, so the record at the end of the method is not used.
    AsetaRyhmienKiertoTuntiPositio(koulu, ryhma, koulu->FindKiertoTuntiPositio(Data));
    return true;
  }

  // One branch below fills both variables, and the shared code at the end sends them as a single
  // change. A branch that returns early sends nothing.
  int kentta = 0;
  QByteArray arvo;
  const QString d = Data.trimmed();
  // A value that names nothing, or a date that is no date, is refused
  // rather than stored as a cleared field: a typing slip must not erase
  // what the group had.
  if (dynamic_cast<TRyhmaProjektiSarake*>(Sarake)) {
    // Blank text leaves p null on purpose, and the null object is stored to clear the project.
    // Text that finds no project also gives null, so the next line needs both tests to tell the
    // two apart. The responsible teacher below works the same way.
    TProjekti* p = d.isEmpty() ? nullptr : koulu->FindProjekti(d);
    if (!p && !d.isEmpty()) return false;
    kentta = 106;
    arvo = OlioIdxBuf(p);
  } else if (dynamic_cast<TVoimassaoloAlkSarake*>(Sarake) || dynamic_cast<TIlmAlkaaEHOPS*>(Sarake) ||
             dynamic_cast<TIlmLoppuuEHOPS*>(Sarake)) {
    QString pvm;
    if (!RpPvm(Data, pvm)) return false;
    // The end-date class is tested first because 108 is the fallback: the outer condition does not
    // name that class, so it gets here only by also being a TVoimassaoloAlkSarake, and would
    // otherwise be saved as a start date.
    kentta = dynamic_cast<TVoimassaoloLopSarake*>(Sarake) ? 109
             : dynamic_cast<TIlmAlkaaEHOPS*>(Sarake)      ? 112
             : dynamic_cast<TIlmLoppuuEHOPS*>(Sarake)     ? 113
                                                          : 108;
    arvo = StrToRaw(pvm);
  } else if (dynamic_cast<TRyhmaVastuuOpeSarake*>(Sarake)) {
    TResurssi* o = d.isEmpty() ? nullptr : koulu->FindOpettajaByLyhenne(d);
    if (!o && !d.isEmpty()) return false;
    kentta = 110;
    arvo = OlioIdxBuf(o);
  } else if (auto* a = dynamic_cast<TArviointiKerratSarake*>(Sarake)) {
    kentta = 82;
    arvo = OlioIdxBuf(d.isEmpty() ? nullptr : a->FindArvKerta(d, true));
  } else if (dynamic_cast<TArviointiValiSarake*>(Sarake)) {
    kentta = 83;
    // A blank cell is stored as the text "0", not as an empty string.
    arvo = StrToRaw(d.isEmpty() ? QStringLiteral("0") : Data);
  } else if (dynamic_cast<TKurssiTyyppiSarake*>(Sarake) || dynamic_cast<TSijoitusTyyppiSarake*>(Sarake)) {
    const bool sijoitus = dynamic_cast<TSijoitusTyyppiSarake*>(Sarake) != nullptr;
    QString virheet;
    // Both type columns share this search and differ only in the list searched and the field
    // number. The column class therefore has to be settled before the search.
    TVakriBaseClass* t =
        koulu->FindOlioByLyhenne(Data, sijoitus ? koulu->SijoitusTyypit() : koulu->KurssiTyypit(), virheet, ryhma);
    if (!NaytaVirhe(virheet, QString())) return false;
    kentta = sijoitus ? 62 : 159;
    arvo = OlioIdxBuf(t);
  } else if (dynamic_cast<TYksikkoSarake*>(Sarake)) {
    kentta = 168;
    arvo = StrToRaw(Data);
  } else if (dynamic_cast<TRyhmaMaxOppSarake*>(Sarake)) {
    kentta = 102;
    arvo = IntToVarRaw(d.toInt());
  } else if (auto* l = dynamic_cast<TLaskutunnisteSarake*>(Sarake)) {
    if (l->Osa() < 1 || l->Osa() > 5) return true;
    // Parts 1 to 5 map to fields 204 to 208, so part 3 is saved in field 206. The range check
    // above keeps other parts from reaching a neighbouring field number.
    kentta = 203 + l->Osa();
    arvo = StrToRaw(Data);
  } else if (auto* t = dynamic_cast<TTAMoodiSarake*>(Sarake)) {
    kentta = 85;
    // The server gets the column's index for the chosen text, written as a decimal string, not the
    // text itself.
    arvo = StrToRaw(QString::number(t->GetRealIndex(Data)));
  } else {
    return true;
  }

  TVakriMuutos m;
  m.SetMuutosIdx(ryhma->Idx());
  // The field number is narrowed to one byte, so a new branch must stay at 255 or below; the
  // highest used here is 208.
  m.AddMuutos(static_cast<uint8_t>(kentta), arvo);
  return LahetaTietue(m);
}

void TRyhmaPerusTietoEdit::MuutaRyhmanKestoaClick(TObject*) {
  TSafeTList* valitut = ListaCtrl() ? ListaCtrl()->ValitutOliot() : nullptr;
  if (!valitut || valitut->Count() == 0) return;
  // The first selected group supplies the starting duration for the whole selection, even when the
  // others differ.
  auto* eka = dynamic_cast<TRyhma*>(VakriOlio(valitut->Items(0)));
  if (!eka) return;
  const TMurtoLuku vanha = eka->RyhmanKesto(rkmSuunniteltu);
  // Unlike the kept dialogs, this one is made for each run and freed on every return path.
  auto d = std::make_unique<TMuutaRyhmanKestoDlg>();
  CenterForm(d.get(), FindParentForm(this));
  d->SetTag(7);
  d->SetKoulu(Koulu());
  d->SetRyhmat(valitut);
  d->SetKesto(vanha);
  if (d->ShowModal() != mrYes) return;
  const TMurtoLuku uusi = d->Kesto();
  // An unchanged duration is still sent if the mode was changed in the dialog. With 2 before and 2
  // after, the method stops here unless MoodiMuuttui is true; a zero or negative duration stops in
  // either case.
  if (!MurtoIsPositive(uusi) || (!d->MoodiMuuttui() && MurtoEquals(uusi, vanha))) return;
  // The extra question is asked only for two or more groups; a single group is saved straight from
  // the dialog.
  if (valitut->Count() > 1 &&
      OptionRequest(LocText(3339, QStringLiteral("Tämä toiminto tulee muuttamaan usean ryhmän keston.#13#10Haluatko "
                                                 "varmasti tallentaa?")),
                    LocText(3338, QStringLiteral("Ryhmien keston muutos")), nullptr, 0, rqYesNo | rqNoDefault, false,
                    RpIkoniKysymys, Screen->ActiveForm()) != 0)
    return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return;
  // One call changes all selected groups. A refusal is reported, and the update runs either way.
  if (!talk->MuutaKestoa(Koulu()->KouluId(), OlioListaIdxBuf(valitut), uusi, d->LahiopetusOv()))
    IlmoitaHylatty(talk->ViimeisinVastaus());
  VakriUpdateNow();
}

void TRyhmaPerusTietoEdit::PoistaValintojaVakristaClick(TObject* Sender) {
  if (!RekisteriYhteys()) return;
  // The service gets both the selected and the listed groups; DisableValitut, derived from the
  // sender, tells it whether the user may choose between them.
  TRyhmaSiirto s = ValitutSiirtoon(Sender);
  VakriPalvelut().PoistaRyhmienValintoja(s);
  Screen->SetCursor(crDefault);
}
