// The card editor's handlers of its field controls' events: the row
// highlight of a group, defaults evaluated by the server, the change mode
// of a multi-row field, Tab along a group's row, Nordic letters in e-mail
// addresses, the date picker, photos, the course picker's filters and the
// wheel over a page.
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/Tilakone.h"
#include "controls/calendarform.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/SysInfo.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/KuvanTuonti.h"
#include "registry/cardeditor/LausePankkiPalvelut.h"
#include "registry/cardeditor/MoniRiviKys.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace henkedittapahtumat {

constexpr int VaroitusKuvake = 32515;

// Switches EstaVapautus off on every way out of a modal window.
struct TVapautusEste {
  // The destructor sets the switch to off, not back to its earlier state, so two of these must not
  // overlap on the same editor.
  explicit TVapautusEste(THenkEdit* H) : FH(H) { FH->SetEstaVapautus(true); }
  ~TVapautusEste() { FH->SetEstaVapautus(false); }
  TVapautusEste(const TVapautusEste&) = delete;
  TVapautusEste& operator=(const TVapautusEste&) = delete;
  THenkEdit* FH;
};

// The owner comes first and the form the editor sits on second. Used as the owner of the modal
// windows and for centring them.
TCustomForm* OmistajaLomake(THenkEdit* H) {
  if (auto* f = dynamic_cast<TCustomForm*>(H->Owner())) return f;
  return GetParentForm(H);
}

// Compares the register object itself, not its name. A null register or a missing register list
// gives false.
bool Opiskelijat(TKanta* Kanta) {
  TClientKannat* l = ClientKannat();
  return Kanta && l && l->Known(TKnownKanta::OppHenk) == Kanta;
}

}  // namespace henkedittapahtumat

using namespace henkedittapahtumat;

// ---------------------------------------------------------------------------
// Focus, the group's row and defaults

void THenkEdit::RyhmaRiviKorostus(TCaptionControl* Control, int Rivi) {
  // A group's highlight is painted by its leader, so any column is first swapped for its leader.
  // Moving between columns of one group then repaints the row without clearing it first.
  if (Control && Control->Leader()) Control = Control->Leader();
  if (FLastGroupLeader && FLastGroupLeader != Control) {
    FLastGroupLeader->PaintGroupRivi(-1);
    FLastGroupLeader = nullptr;
  }
  // A null or single-row field paints nothing. The earlier group has been cleared by then, so
  // calling with null just removes the highlight.
  if (Control && Control->Multiple()) {
    Control->PaintGroupRivi(Rivi);
    FLastGroupLeader = Control;
  }
}

void THenkEdit::ControlFocus(TObject* Sender) {
  auto* rivi = dynamic_cast<TWinControl*>(Sender);
  // The sender is the inner row control, and the field is its parent. Anything else is ignored.
  auto* f = rivi ? dynamic_cast<TCaptionControl*>(rivi->Parent()) : nullptr;
  if (!f) return;
  RyhmaRiviKorostus(f, f->FindRivi(rivi));
  // A shown phrase bank follows the field in focus: a writable memo, else
  // none.
  if (FShowSanlaMenu && LausePankkiPalvelut().LausePankkiNakyy()) {
    // A summary is shut out even when it is a memo as well, so the bank gets no field for it.
    const bool memo = dynamic_cast<TQuorMemo*>(f) && !dynamic_cast<TQuorSumma*>(f);
    LausePankkiPalvelut().AsetaLausePankinKentta(memo && f->EnabledCheck(0) && f->WriteEnabled(KantaNimi()) ? f
                                                                                                            : nullptr);
  }
  // The default fills an empty row only, so moving the focus through a field never replaces text
  // already there. With false the fill is not reported as a change.
  if (!f->OletusMaaritys.isEmpty() && rivi->GetText().isEmpty()) AsetaOletusarvo(f, rivi, false);
}


// Evaluates the field's default on the server and puts the result in one row. A null Row means the
// field's own control. With Report set, the change is also passed to KenttaMuuttui.
void THenkEdit::AsetaOletusarvo(TCaptionControl* Field, TWinControl* Row, bool Report) {
  if (!Field || Field->OletusMaaritys.isEmpty()) return;
  if (!Row) Row = Field->GetControl();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!Row || !talk) return;
  QString maar = Field->OletusMaaritys;
  TTilakone kone;
  kone.SetKanta(FKanta);
  kone.SetHakurivi(maar);
  QString tulos;
  if (kone.SisFunktio()) {
    tulos = talk->GetWithParseri(KantaNimi(), maar, FNykKortti->kortti(), nullptr, 0);
  } else {
    // A reference to a column of the field's own group takes the row being
    // filled.
    if (Field->Multiple() && maar.startsWith(QLatin1Char('K')) && !kone.SisLasku() && kone.Count() > 0 &&
        Field->LeaderNum() > 0) {
      TTilakonepala* pala = kone.Pala(0);
      TKanta* palanKanta = pala->Kanta() ? pala->Kanta() : FKanta;
      TSelkarKentat* kentat = SelkarKentat();
      TKenttaMaaritys* m = kentat && palanKanta ? kentat->Kentta(palanKanta, pala->KenttaNumero()) : nullptr;
      // The piece belongs to the same group if it is the leader itself or has the same leader.
      // Other references keep the row they were written with.
      if (m && (pala->KenttaNumero() == Field->LeaderNum() || m->Leader() == Field->LeaderNum())) {
        int rivi = Field->FindRivi(Row);
        // The server needs the row in the whole group, not on the screen: visible row 2 with a
        // scroll position of 5 becomes row 7.
        if (Field->Scroll()) rivi += Field->ScrollPosition();
        pala->SetRiviNro(rivi);
        maar = kone.GetHakurivi();
      }
    }
    // The card as it stands, edits included.
    tulos = talk->GetVirtualWithParseri(KantaNimi(), maar, FNykKortti->Data(), nullptr, 0, false);
  }
  if (dynamic_cast<TQuorKloEdit*>(Field) && maar == QLatin1String("V3")) tulos = tulos.left(5);
  if (auto* memo = dynamic_cast<TMemo*>(Row)) {
    // The answer may hold line breaks spelled out as the text #13#10, which are turned into real
    // ones before the memo gets them.
    tulos.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
    memo->SetText(tulos.trimmed());
    if (memo->Enabled()) memo->SetSelStart(static_cast<int>(memo->Text().size()));
  } else if (auto* edit = dynamic_cast<TEdit*>(Row)) {
    edit->SetText(tulos);
    if (edit->Enabled()) edit->SetSelStart(static_cast<int>(tulos.size()));
  } else if (auto* combo = dynamic_cast<TNumComboBox*>(Row)) {
    auto* kentta = dynamic_cast<TQuorComboBox*>(Field);
    const bool vihje = Field->ShowHint();
    // The hint is off while a reported default is tried out in the combo, and the earlier setting
    // is put back after it.
    if (Report) Field->SetShowHint(false);
    combo->SetText(tulos);
    if (kentta) kentta->UpdateText(combo);
    // A reported value that matches no item of the list is emptied. Without Report the text stays
    // as it came.
    if (Report && combo->ItemIndex() == -1) {
      combo->SetText(QString());
      if (kentta) kentta->UpdateText(combo);
    }
    Field->SetShowHint(vihje);
  } else if (auto* box = dynamic_cast<TCheckBox*>(Row)) {
    // An empty answer and "0" leave the box unchecked, and everything else checks it.
    box->SetChecked(!tulos.isEmpty() && tulos != QLatin1String("0"));
  }
  if (Report) {
    // The flag is forced on for this one call and then put back to what it was, not just switched
    // off.
    const bool ennen = FReportChange;
    FReportChange = true;
    KenttaMuuttui(Field);
    FReportChange = ennen;
  }
}

void THenkEdit::SelectChangeMode(TObject* Sender) {
  auto* f = dynamic_cast<TCaptionControl*>(Sender);
  if (!f) return;
  // The highlight is cleared before the question opens, so no row looks chosen while the mode
  // concerns the whole field.
  RyhmaRiviKorostus(nullptr, -1);
  TVapautusEste este(this);
  auto kysymys = std::make_unique<TMoniriviKysymys>(OmistajaLomake(this));
  CenterForm(kysymys.get(), OmistajaLomake(this));
  kysymys->ShowModal();
  if (Application->Terminated()) return;
  // Zero or less means no choice, and the field keeps its mode.
  if (kysymys->Tulos() > 0) {
    f->SetGroupChangeMode(kysymys->Tulos());
    // Remembered as the last highlighted group, so that the next RyhmaRiviKorostus for another
    // field clears its painting.
    FLastGroupLeader = f;
  }
}

// ---------------------------------------------------------------------------
// Tab inside a group

void THenkEdit::TabPainettu(TObject*, bool ShiftPressed, bool& Handled) {
  // Handled is set at the very end only. Every early return leaves it alone, and the key is then
  // not claimed by the editor.
  TCustomForm* lomake = GetParentForm(this);
  if (!lomake || !lomake->Active()) return;
  TWinControl* r = lomake->ActiveControl();
  auto* f = r ? dynamic_cast<TCaptionControl*>(r->Parent()) : nullptr;
  if (!f || !f->Multiple()) return;
  int riviNro = f->FindRivi(r);
  if (riviNro <= 0) return;
  bool sisalla = false;
  // Walks up from the field to see that it lies inside the same parent as this editor, as the
  // form's active control may belong to some other part of the window.
  for (TControl* c = f; c && !sisalla; c = c->Parent()) sisalla = c == Parent();
  if (!sisalla) return;
  int seuraava = ShiftPressed ? f->TabOrder() - 1 : f->TabOrder() + 1;
  TCaptionControl* kohde = FindTabControl(seuraava);
  if (!kohde && f->LeaderNum() > 0) {
    // Past the group's last column: its first column on the next row.
    kohde = FindControl(f->LeaderNum());
    // On the last column of row 2, Tab finds no next control and goes to the leader's row 3.
    ++riviNro;
  }
  while (kohde && !kohde->EnabledCheck(riviNro)) kohde = FindTabControl(++seuraava);
  if (!kohde) return;
  kohde->FocusRivi(riviNro);
  Handled = true;
}

// ---------------------------------------------------------------------------
// E-mail fields

bool THenkEdit::TarkistaSahkopostiMerkki(QChar& Key) {
  // Asks until the user answers yes, which is then remembered in FSalliEmailSkandit. A no turns
  // the key into a null character, and the next such letter asks again.
  static const QString skandit = QStringLiteral("ÅåÄäÖö");
  if (!FSalliEmailSkandit && skandit.contains(Key)) {
    const int vastaus =
        ShowMessageBox(LocText(5923, QStringLiteral("Skandinaaviset merkit sähköpostiosoitteessa saattaavat aiheuttaa "
                                                    "ongelmia postin lähetyksessä. Jatketaanko?")),
                       LocText(5922, QStringLiteral("Sähköpostiosoitteessa ääkkösiä")), MB_YESNO | MB_ICONQUESTION);
    if (vastaus == IDYES)
      FSalliEmailSkandit = true;
    else
      Key = QChar(0);
  }
  // Tells whether these letters have been allowed, not whether this key was accepted: a plain "a"
  // also gives false before a yes.
  return FSalliEmailSkandit;
}

// ---------------------------------------------------------------------------
// The date picker

void THenkEdit::ValitseKalenterista(TQuorPvmEdit* Field) {
  if (!Field) return;
  // In a multi-row field the date goes to the row in focus, or to the field's own control if none
  // has it. The row is settled before the calendar opens and takes the focus.
  TWinControl* rivi = nullptr;
  if (Field->Multiple())
    for (int i = 0; i < Field->Lines() && !rivi; ++i)
      if (TWinControl* r = Field->RowControl(i); r && r->Focused()) rivi = r;
  if (!rivi) rivi = Field->GetControl();
  if (!rivi) return;
  const int riviNro = Field->FindRivi(rivi);
  TVapautusEste este(this);
  auto kalenteri = std::make_unique<TCalendarFrm>(OmistajaLomake(this));
  CenterForm(kalenteri.get(), OmistajaLomake(this));
  // FindRivi counts rows from one and GetLineData from zero, hence the minus one.
  const QByteArray arvo = Field->Multiple() ? Field->GetLineData(riviNro - 1) : Field->GetData();
  kalenteri->SetDefaultDate(PvmRawToDate(arvo, true));
  kalenteri->ShowModal();
  if (Application->Terminated()) return;
  const TDateTime valittu = kalenteri->Result();
  // A result of zero or less means no date was picked, and the field is left as it was.
  if (valittu <= 0) return;
  if (Field->Multiple()) {
    // The date is first written into its row, and then the data of all the rows is collected and
    // reported, so the other rows keep their values. A single field takes the raw date directly.
    rivi->SetText(FormatDateTime(QStringLiteral("d.m.yyyy"), valittu));
    Field->ChangeData(Field->GetData());
  } else {
    Field->ChangeData(DateToPvmRaw(valittu));
  }
}

// ---------------------------------------------------------------------------
// Photos

void THenkEdit::HaeKuva(TObject* Sender) {
  // The sender may be the picture field or a control inside it, in which case the parent is tried.
  // Null ends the call.
  auto* kuva = dynamic_cast<TQuorKuva*>(Sender);
  if (!kuva && dynamic_cast<TQuorCustomControl*>(Sender))
    kuva = dynamic_cast<TQuorKuva*>(static_cast<TControl*>(dynamic_cast<TQuorCustomControl*>(Sender))->Parent());
  if (!kuva) return;
  const QString otsikko = LocText(7039, QStringLiteral("Kuvan asetus"));
  // Both refusals, for several selected cards and for a missing permission, come before the file
  // dialog, so the user does not choose a file in vain.
  TNumListBox* nimet = FRekRuutu ? FRekRuutu->IsantaNimiLista() : nullptr;
  if (nimet && nimet->SelCount() >= 2) {
    ShowOptionMessage(LocText(7038, QStringLiteral("Et voi asettaa samaa kuvaa usealle henkilölle. Valitse kuva vain "
                                                   "yhdelle kortille kerrallaan.")),
                      otsikko, nullptr, 0, false, VaroitusKuvake);
    return;
  }
  // In the student register an empty field 1723 counts as no permission. The message names that
  // field by its own localized name where the definition is found.
  if (Opiskelijat(FKanta) && GetFieldData(1723).isEmpty()) {
    TSelkarKentat* kentat = SelkarKentat();
    TKenttaMaaritys* lupa = kentat && FKanta ? kentat->Kentta(FKanta, 1723) : nullptr;
    const QString nimi = lupa ? lupa->LocaleNimi(-1)
                              : LocText(7100, QStringLiteral("Kuvan käyttölupa koulutoimen sisäisessä käytössä"));
    ShowOptionMessage(
        Format(LocText(7101, QStringLiteral("Opiskelijalta puuttuu lupa kuvan tallentamiseen \"%s\".")), {nimi}),
        otsikko, nullptr, 0, false, VaroitusKuvake);
    return;
  }
  TVapautusEste este(this);
  TFileRequest pyynto;
  // The starting folder is the one last used here, then the documents folder, then the current
  // directory.
  pyynto.InitialDir = FImageFolderPath;
  if (pyynto.InitialDir.isEmpty()) pyynto.InitialDir = GetDocumentsFolder();
  if (pyynto.InitialDir.isEmpty()) pyynto.InitialDir = GetCurrentDir();
  pyynto.Filter = QStringLiteral("jpeg (*.jpg)|*.jpg|Portable Network Graphic(*.png)|*.png");
  pyynto.FilterIndex = 1;
  pyynto.FileMustExist = true;
  if (!Interaction().File(pyynto) || pyynto.FileName.isEmpty() || !QFileInfo::exists(pyynto.FileName)) return;
  // The folder is remembered as soon as a file is chosen, even if the import window is then
  // cancelled.
  FImageFolderPath = QFileInfo(pyynto.FileName).absolutePath();
  auto tuonti = std::make_unique<TKuvanTuonti>(OmistajaLomake(this));
  tuonti->Setfilename(pyynto.FileName);
  CenterForm(tuonti.get(), OmistajaLomake(this));
  tuonti->ShowModal();
  if (Application->Terminated() || !tuonti->ClickedOk()) return;
  kuva->ChangeData(tuonti->ImageString());
  const QByteArray nimi = StrToRaw(QFileInfo(pyynto.FileName).fileName());
  // The bare file name goes to field 60008. If the card shows no control for it, the change is
  // recorded straight in FMuutokset, so the name is kept either way.
  if (TCaptionControl* c = FindControl(60008))
    c->ChangeData(nimi);
  else
    FMuutokset->AddMuutos(60008, nimi, MuutosIgnore);
}

// ---------------------------------------------------------------------------
// The course picker's filters

TQuorNode* THenkEdit::KurssiSuodin(TQuorNode* Node, int Tapa) {
  // Returns the node if the course may be chosen, or null after telling the user why not. Without
  // the course cache nothing is checked and the node passes.
  if (!Node) return Node;
  TOhjelmanCachet* cachet = OhjelmanCachet();
  TKurssiCache* kurssit = cachet ? cachet->KurssiCache() : nullptr;
  if (!kurssit) return Node;
  const int32_t nro = Node->Data();
  bool sallittu = true;
  QString teksti, otsikko;
  switch (Tapa) {
    case 0:
      sallittu = kurssit->KurssiSalliTop(nro, nullptr, nullptr);
      teksti = LocText(7336, QStringLiteral("Työssäoppimisen liittäminen kurssiin \"%s\" on estetty"));
      otsikko = LocText(7337, QStringLiteral("Työssäoppimisen liittäminen estetty"));
      break;
    case 1:
      sallittu = kurssit->KurssiSalliNaytto(nro, nullptr, nullptr);
      teksti = LocText(7338, QStringLiteral("Näytön liittäminen kurssiin \"%s\" on estetty"));
      otsikko = LocText(7339, QStringLiteral("Näytön liittäminen estetty"));
      break;
    // Any Tapa other than 0 and 1 lands here. The wrappers below pass 0, 1 and 2.
    default:
      sallittu = kurssit->KurssiSalliHyvLuku(nro, nullptr, nullptr);
      teksti = LocText(8411, QStringLiteral("Osaamisen tunnustamisen liittäminen kurssiin \"%s\" on estetty"));
      otsikko = LocText(8412, QStringLiteral("Osaamisen tunnustamisen liittäminen estetty"));
      break;
  }
  if (sallittu) return Node;
  ShowOptionMessage(Format(teksti, {Node->Caption()}), otsikko, nullptr, 0, false, VaroitusKuvake);
  return nullptr;
}

TQuorNode* THenkEdit::TopKurssiSuodin(TQuorNode* Node) { return KurssiSuodin(Node, 0); }
TQuorNode* THenkEdit::NayttoKurssiSuodin(TQuorNode* Node) { return KurssiSuodin(Node, 1); }
TQuorNode* THenkEdit::HyvLukuKurssiSuodin(TQuorNode* Node) { return KurssiSuodin(Node, 2); }

// ---------------------------------------------------------------------------
// The page surfaces

void THenkEdit::HiiriRulla(bool Alas, TPoint MousePos, bool& Handled) {
  // The wheel is claimed even when nothing moves, such as at the last tab or on a page without a
  // scroll box.
  Handled = true;
  if (auto* ikkuna = dynamic_cast<TControl*>(FRekRuutu)) {
    // Measured from the window's top edge. With no scaling and the window at 400, a pointer at 460
    // gives 60, which lies within 50 to 71 and so turns tabs.
    const int etaisyys = MousePos.Y - ikkuna->Top();
    if (etaisyys >= ScaleByDpi(50) && etaisyys < ScaleByDpi(72)) {
      // Over the window's tab row: the wheel turns the tabs.
      TTabSheet* nyt = ActivePage();
      // Without an active page the count starts from -1, so wheeling down reaches the first
      // visible tab and wheeling up does nothing. There is no wrapping at either end.
      int i = nyt ? ActivePageIndex() : -1;
      for (i += Alas ? 1 : -1; i >= 0 && i < PageCount(); i += Alas ? 1 : -1) {
        if (!Pages(i)->TabVisible()) continue;
        SetActivePage(Pages(i));
        if (OnChange) OnChange(this);
        break;
      }
      return;
    }
  }
  if (TScrollBox* sb = ActiveScrollBox()) {
    TControlScrollBar* pz = sb->VertScrollBar();
    // One notch moves two increments: from 100 with an increment of 16, down gives 132 and up
    // gives 68.
    pz->SetPosition(pz->Position() + (Alas ? 2 : -2) * pz->Increment());
  }
}

void THenkEdit::HiiriRullaAlas(TObject*, TShiftState, TPoint MousePos, bool& Handled) {
  HiiriRulla(true, MousePos, Handled);
}

void THenkEdit::HiiriRullaYlos(TObject*, TShiftState, TPoint MousePos, bool& Handled) {
  HiiriRulla(false, MousePos, Handled);
}

// Passes the focus on to the page's scroll box only when the editor itself holds it, so a field
// being edited does not lose it. A click on the page, handled below, moves it in any case.
void THenkEdit::SivuHiiriYlos() {
  if (Focused())
    if (TScrollBox* sb = ActiveScrollBox(); sb && sb->CanFocus()) sb->SetFocus();
}

void THenkEdit::SivuKlikkaus(TObject*) {
  PiilotaOhje();
  if (TScrollBox* sb = ActiveScrollBox(); sb && sb->CanFocus()) sb->SetFocus();
}

void THenkEdit::KenttaOhjeKlikkaus() { PiilotaOhje(); }
