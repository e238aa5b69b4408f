// The tabs of the grade-entry window: the current attempt's values to the
// editor's field controls and back, the choice lists, the grade keys, the
// scale menu, and the operations on the set of attempts.
#include <algorithm>
#include <cmath>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Passed to WriteEnabled for the field rights and to FindRekByName for the card KenttaKortti
// builds, so both must go on using the same name.
const QString kArvTabKanta = QStringLiteral("arvsyota");

// The plan's own course cache goes before the program-wide one, so values specific to the plan are
// found first. Null comes back when neither exists, and callers have to check for it.
TClientKurssiCacheBase* TabKurssit(TOpsi* Opsi) {
  if (Opsi && Opsi->KurssiCache()) return Opsi->KurssiCache();
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiCache() : nullptr;
}

// A scope as the number it stands for.
double ArvTabMurto(TMurtoLuku M) { return MurtoToFloat(M); }

QString ArvTabPvmTeksti(TDateTime D) { return FormatDateTime(QStringLiteral("dd.mm.yyyy"), D); }

// The tab text of a record: its date, else "Viimeisin" for the first and
// "xx.xx.xxxx" for the others.
QString ArvTabTeksti(TSuoritus& S, int32_t Nro) {
  if (S.Pvm() > 0) return ArvTabPvmTeksti(S.Pvm());
  return Nro == 1 ? LocText(6136, QStringLiteral("Viimeisin")) : QStringLiteral("xx.xx.xxxx");
}

bool ArvTabOikeus(int32_t Id) { return TArvSyottoForm::Oikeus(Id); }

}  // namespace

// FForm stays null when the owner is not a TArvSyottoForm, which is why the methods below test it
// before each use.
TSuoritusTab::TSuoritusTab(TComponent* AOwner) : TTabControl(AOwner) {
  FForm = dynamic_cast<TArvSyottoForm*>(AOwner);
  OnChange = [this](TObject* S) { TabChange(S); };
}

TSuoritusTab::~TSuoritusTab() = default;

// Numbers from 1000000 up mark a record that is not an ordinary course. FMuuSuor then turns off
// the course lookups: 999999 is still treated as a course, 1000000 is not.
void TSuoritusTab::SetKurssi(int32_t Value) {
  FKurssi = Value;
  FMuuSuor = Value > 999999;
}

// The tab keeps the bare pointer, so the record must outlive its use here. Null is accepted: the
// other methods return early on it and PaivitaLukitus leaves the boxes alone.
void TSuoritusTab::SetSuoritus(TSuoritus* Value) {
  FSuoritus = Value;
  PaivitaLukitus(Value);
}

bool TSuoritusTab::MuuttunutEditori() const { return FHenkEdit && FHenkEdit->IsChanged(); }

// This is not a pure query. When the editor reports no change, SuoritusCrc(true) first writes the
// controls into the record and then compares checksums, which also catches changes made to the
// record outside the editor.
bool TSuoritusTab::IsChanged() { return MuuttunutEditori() || SuoritusCrc(true) != FSuoritusCrc; }

// The checksum covers the whole ArvPala data, so a change in any attempt counts and not just one
// in the attempt shown. Init takes the baseline with Tallenna false, before the controls hold this
// record's values. Without a record the result is 0.
uint32_t TSuoritusTab::SuoritusCrc(bool Tallenna) {
  if (!FSuoritus) return 0;
  if (Tallenna) TallennaSuoritus();
  TCrcCounter c;
  c.Add(FSuoritus->ArvPala());
  return c.CountCRC();
}

// With FSanlaCap set there is a single tab with that caption. Otherwise each attempt gives one
// tab, in index order, so tab n - 1 belongs to attempt n; TabChange and TallennaSuoritus rely on
// that.
void TSuoritusTab::TaytaValilehdet() {
  TStringList t;
  if (!FSanlaCap.isEmpty()) {
    t.Add(FSanlaCap);
  } else if (FSuoritus) {
    // The record's getters read the attempt its index points at, so the loop has to move the index
    // and put it back afterwards. An index of 0 is restored as 1.
    const int32_t nyk = std::max(1, FSuoritus->Index());
    for (int32_t i = 1; i <= FSuoritus->GetSuoritusLkm(); ++i) {
      FSuoritus->SetIndex(i);
      t.Add(ArvTabTeksti(*FSuoritus, i));
    }
    FSuoritus->SetIndex(nyk);
  }
  SetTabs(t);
}

// Looks up a link field of the course: the plan's override first, then the server's course record.
// A result of 0 means no link, so an override of 0 does not hide the server's value.
int32_t TSuoritusTab::KurssinKenttaLinkki(int32_t Kentta) {
  TOpsi* opsi = FForm ? FForm->Opsi() : nullptr;
  int32_t n = opsi ? VarRawToInt(opsi->GetOverrideKurssiField(FKurssi, Kentta)) : 0;
  if (n == 0 && FKurssi > 0)
    if (TVuDerovuTalk* talk = SelkarTalk()) n = VarRawToInt(talk->GetField(QStringLiteral("kurssit"), FKurssi, Kentta));
  return n;
}

// Fills an ungraded record from the course without lowering anything already entered. Init runs it
// before taking the checksum, so that with UpdateCrc the filled-in defaults do not count as the
// user's changes.
void TSuoritusTab::KurssinOletukset() {
  TOpsi* opsi = FForm ? FForm->Opsi() : nullptr;
  TClientKurssiCacheBase* k = TabKurssit(opsi);
  if (!k || !FSuoritus) return;
  TSuoritus& s = *FSuoritus;
  if (s.GetTyyppi() == 0) s.SetTyyppi(k->KurssiTyyppi(FKurssi, nullptr, opsi));
  // One row for each kind of extent: the course cache's getter, the plan's calculation used when
  // that gives zero, and the record's getter and setter. A new kind needs only a new row.
  struct TLaajuus {
    TMurtoLuku (TClientKurssiCacheBase::*Kurssin)(int32_t, TCustomSuoritus*, TCustomOpsi*, bool);
    TMurtoLuku (TCustomOpsi::*Lapset)(int32_t);
    TMurtoLuku (TCustomSuoritus::*Get)() const;
    void (TCustomSuoritus::*Set)(TMurtoLuku);
  };
  const TLaajuus laajuudet[] = {
      {&TClientKurssiCacheBase::KurssiOv, &TCustomOpsi::LaskeLapsiOpintoviikot, &TCustomSuoritus::GetOpareita,
       &TCustomSuoritus::SetOpareita},
      {&TClientKurssiCacheBase::KurssiOp, &TCustomOpsi::LaskeLapsiOpintopisteet, &TCustomSuoritus::GetOpisteita,
       &TCustomSuoritus::SetOpisteita},
      {&TClientKurssiCacheBase::KurssiTKI, &TCustomOpsi::LaskeLapsiTKIPisteet, &TCustomSuoritus::GetTKIPist,
       &TCustomSuoritus::SetTKIPist},
      {&TClientKurssiCacheBase::KurssiOsp, &TCustomOpsi::LaskeLapsiOsaamispisteet,
       &TCustomSuoritus::GetOsaamispisteita, &TCustomSuoritus::SetOsaamispisteita}};
  for (const TLaajuus& l : laajuudet) {
    TMurtoLuku oletus = (k->*l.Kurssin)(FKurssi, &s, opsi, false);
    if (MurtoIsZero(oletus) && FKurssi > 0 && opsi) oletus = (opsi->*l.Lapset)(FKurssi);
    // The default only raises the value: with a default of 3, a record holding 0 or 2 becomes 3,
    // while one holding 5 keeps its 5.
    if (ArvTabMurto((s.*l.Get)()) < ArvTabMurto(oletus)) (s.*l.Set)(oletus);
  }
  double tunnit = k->KurssiTuntimaara(FKurssi, nullptr, opsi, false);
  if (tunnit == 0 && opsi) tunnit = opsi->LaskeLapsiTuntimaara(FKurssi);
  if (s.GetTuntimaara() < tunnit) s.SetTuntimaara(tunnit);
}

// Prepares the tab for the current record: tabs, editor, scales, checksum, control handlers and
// finally the values. The scales must be set before a choice list is opened, because the list
// callbacks read them at that moment. Pass UpdateCrc false to keep the earlier baseline, so that
// changes made since then are still noticed.
void TSuoritusTab::Init(bool UpdateCrc) {
  if (!FSuoritus) return;
  // A record without data has no attempts to walk through, so it gets one tab directly.
  if (FSuoritus->ArvPala().isEmpty()) {
    TStringList t;
    t.Add(LocText(6136, QStringLiteral("Viimeisin")));
    SetTabs(t);
  } else {
    TaytaValilehdet();
  }
  // The editor is created once and reused by later calls; only its handlers and values are set
  // again.
  if (!FHenkEdit && FForm) FHenkEdit = FForm->CreateHenkEdit(this);
  FPvmData.clear();
  TOpsi* opsi = FForm ? FForm->Opsi() : nullptr;
  if (!FSanlaCap.isEmpty()) {
    // In this mode both lists use the scale in the course's field 76. Without a real course there
    // is nothing to look up and the scale is 0.
    FAsteikko = FKurssi <= 0 || FMuuSuor ? 0 : KurssinKenttaLinkki(76);
    FSAsteikko = FAsteikko;
  } else {
    FSuoritus->SetIndex(1);
    // Remembers that the record came in with a grade that was not calculated. OkClicked uses it to
    // warn when that grade has since been emptied.
    FVanhaArvSuor = !FSuoritus->GetArvLaskettu() && FSuoritus->GetArvosana() > 0;
    // Kept because TallennaSuoritus calls SetValintaNykVuosi on a record with neither grade nor
    // choice. OkClicked puts this value back if the grade is still missing.
    FValinta = FSuoritus->GetValinta();
    if (FKurssi <= 0 || FMuuSuor) {
      TVuDerovuTalk* talk = SelkarTalk();
      TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
      // There is no course to take the scale from here, so the grade's scale comes from field 960
      // of the user's school. The second scale comes from field 76 of the record's own change data
      // and stays 0 if there is none.
      TClientKoulunTiedot koulu(ClientKannat(), o ? o->KouluIdx() : 0);
      FAsteikko = VarRawToInt(koulu.GetKentta(960));
      FSAsteikko = 0;
      const QByteArray muutos = FSuoritus->GetOpsiMuutos();
      if (!muutos.isEmpty()) {
        TRekKorttiBase k;
        k.SetData(muutos);
        FSAsteikko = VarRawToInt(k.Get(76));
      }
    } else {
      FAsteikko = KurssinKenttaLinkki(11);
      FSAsteikko = KurssinKenttaLinkki(76);
      if (!FSuoritus->Arvosteltu()) KurssinOletukset();
    }
  }
  (void)opsi;
  // Taken after KurssinOletukset and with Tallenna false. Saving at this point would write the
  // controls' previous contents into the new record.
  if (UpdateCrc) FSuoritusCrc = SuoritusCrc(false);
  // Cleared before the search because the editor need not contain these fields. KenttaChange,
  // TabKeyPress and NaytaSuoritus treat null as a missing field.
  FArvCtrl = FSArvCtrl = nullptr;
  FPvmCtrl = FAPvmCtrl = nullptr;
  if (FHenkEdit) {
    for (TCaptionControl* c : FHenkEdit->CapControls()) {
      c->OnChange = [this](TObject* S) { KenttaChange(S); };
      switch (c->Kentta()) {
        case 1:
          // The assignment inside the condition is intended: a control of another class leaves
          // FArvCtrl null and gets no list, which also turns off the grade keys.
          if ((FArvCtrl = dynamic_cast<TQuorLinkBox*>(c))) {
            FArvCtrl->SetLinkMuoto(QStringLiteral("L2&L10"));
            FArvCtrl->SetOnGetList([this](const QString& F, const QString& K, const QString& M, const QString& H,
                                          int32_t V, TPikaHakuOsumat& L) { ArvGetList(F, K, M, H, V, L); });
          }
          break;
        case 4:
          if (auto* l = dynamic_cast<TQuorLinkBox*>(c)) {
            l->SetLinkMuoto(QStringLiteral("L2"));
            l->SetOnGetList([this](const QString& F, const QString& K, const QString& M, const QString& H, int32_t V,
                                   TPikaHakuOsumat& L) { TyyppiGetList(F, K, M, H, V, L); });
          }
          break;
        case 10:
          // Such a record has no course to give it a name, so the name field becomes mandatory and
          // the form is told which control holds it.
          if (FMuuSuor && FForm) {
            c->SetPakollinen(true);
            FForm->SetKurNimiCtrl(c);
          }
          break;
        case 11:
          if (auto* l = dynamic_cast<TQuorFreeLinkBox*>(c)) {
            TClientKannat* kannat = ClientKannat();
            // The hint and the list are offered only when the lisatiedot database exists;
            // otherwise the field stays plain free text.
            if (kannat && kannat->FindRekByName(QStringLiteral("lisatiedot"))) {
              l->HintText = LocText(6128, QStringLiteral("Voit kirjoittaa joko suoraan kenttään tai valita valmiin "
                                                         "lisätiedon valikosta"));
              l->SetOnGetList([this](const QString& F, const QString& K, const QString& M, const QString& H,
                                     int32_t V, TPikaHakuOsumat& L) { LisatietoGetList(F, K, M, H, V, L); });
            }
          }
          break;
        case 18:
          if ((FSArvCtrl = dynamic_cast<TQuorLinkBox*>(c))) {
            FSArvCtrl->SetLinkMuoto(QStringLiteral("L2&L10"));
            FSArvCtrl->SetOnGetList([this](const QString& F, const QString& K, const QString& M, const QString& H,
                                           int32_t V, TPikaHakuOsumat& L) { SArvGetList(F, K, M, H, V, L); });
          }
          break;
        case 2: FPvmCtrl = dynamic_cast<TQuorPvmEdit*>(c); break;
        case 20: FAPvmCtrl = dynamic_cast<TQuorPvmEdit*>(c); break;
        default: break;
      }
    }
  }
  // With the old baseline kept, the values go in through ChangeData and also replace what the user
  // has edited. With a new baseline they go in through SetData.
  NaytaSuoritus(!UpdateCrc);
  if (!FHenkEdit || FHenkEdit->CapControls().empty())
    ShowMessageBox(LocText(6127, QStringLiteral("Käyttäjäryhmälläsi ei ole oikeutta nähdä suoritusruudun tietoja.")),
                   LocText(6126, QStringLiteral("Kenttäoikeudet määrittelemättä!")), MB_OK | MB_ICONWARNING);
  if (CanFocus()) SetFocus();
  OnKeyPress = [this](TObject* S, QChar& K) { TabKeyPress(S, K); };
  if (FHenkEdit) FHenkEdit->UpdateOhjeet();
}

// Finds the grade names in the user's language. The sources are tried in order: the record's own
// change data, the plan's override, the server's course record. Each source is tried in the
// language and then in field 75 before the next. With language 2, a field 75 text in the change
// data therefore wins over a field 78 text in the plan.
QByteArray TSuoritusTab::MuutArvosanaNimet() {
  const int32_t kieli = PkKieli();
  const int32_t kielenKentta = kieli == 1 ? 79 : kieli == 2 ? 78 : kieli == 3 ? 77 : 75;
  auto kentista = [&](const std::function<QByteArray(int32_t)>& Lue) {
    QByteArray t = Lue(kielenKentta);
    if (t.isEmpty() && kielenKentta != 75) t = Lue(75);
    return t;
  };
  const QByteArray muutos = FSuoritus ? FSuoritus->GetOpsiMuutos() : QByteArray();
  QByteArray t;
  if (!muutos.isEmpty()) {
    TRekKorttiBase k;
    k.SetData(muutos);
    t = kentista([&k](int32_t n) { return k.Get(n); });
  }
  TOpsi* opsi = FForm ? FForm->Opsi() : nullptr;
  if (t.isEmpty() && opsi) t = kentista([&](int32_t n) { return opsi->GetOverrideKurssiField(FKurssi, n); });
  if (t.isEmpty() && FKurssi > 0)
    if (TVuDerovuTalk* talk = SelkarTalk())
      t = kentista([&](int32_t n) { return talk->GetField(QStringLiteral("Kurssit"), FKurssi, n); });
  return t;
}

// The single mapping from field number to record value, used both to show a value and to decide in
// TallennaSuoritus whether it has changed. Text goes to Teksti with OnTeksti set, other values go
// raw to Arvo, and false means the record has no such field. The caller must have checked
// FSuoritus. A new field needs a case here and one in TallennaSuoritus.
bool TSuoritusTab::KentanArvo(int32_t Kentta, QByteArray& Arvo, QString& Teksti, bool& OnTeksti) {
  TSuoritus& s = *FSuoritus;
  OnTeksti = false;
  switch (Kentta) {
    // Zero is returned as empty data so that an unset value shows as a blank field and compares
    // equal to one when saving.
    case 1: Arvo = s.GetArvosana() ? IntToVarRaw(s.GetArvosana()) : QByteArray(); break;
    // The dates come from the tab's working copies and not from the record, because KenttaChange
    // may have filled them in before anything is saved.
    case 2: Arvo = FPvmData; break;
    case 3: Arvo = s.GetBinOpareita(); break;
    case 4: Arvo = s.GetTyyppi() ? IntToVarRaw(s.GetTyyppi()) : QByteArray(); break;
    case 5: Arvo = s.GetOpettaja() ? IntToVarRaw(s.GetOpettaja()) : QByteArray(); break;
    case 6: Arvo = s.GetBinOpisteita(); break;
    case 8: Teksti = FloatToStr(s.GetTuntimaara()); OnTeksti = true; break;
    case 9: Arvo = s.GetKoulu() ? IntToVarRaw(s.GetKoulu()) : QByteArray(); break;
    case 10: Teksti = s.GetKurssiNimi(); OnTeksti = true; break;
    case 11: Teksti = s.GetLisatieto(); OnTeksti = true; break;
    case 12: Teksti = s.GetSanla(); OnTeksti = true; break;
    case 14: Teksti = QString::number(s.GetPoissaolo()); OnTeksti = true; break;
    case 16: Arvo = s.GetTyopaikka() ? IntToVarRaw(s.GetTyopaikka()) : QByteArray(); break;
    // Unlike the number fields above, zero is passed on as a value here and not turned into an
    // empty field.
    case 17: Arvo = IntToVarRaw(s.GetSuorTyyppi()); break;
    case 18: Arvo = s.GetSanlaArv(); break;
    case 19: Teksti = s.GetTyossaOppLisatietoja(); OnTeksti = true; break;
    case 20: Arvo = FAPvmData; break;
    case 23: Arvo = s.GetBinTKIPist(); break;
    case 24: Arvo = s.GetBinOsaamispisteita(); break;
    case 50: Arvo = s.GetSanlaOpe(); break;
    case 51: Arvo = s.GetSanlaPvm(); break;
    case 52: Arvo = s.GetSanlaLisatieto(); break;
    case 310: Arvo = s.GetBinAlkuperainenLaajuus(); break;
    case 311: Arvo = s.GetKorotusTaiUusinta() ? IntToVarRaw(s.GetKorotusTaiUusinta()) : QByteArray(); break;
    default: return false;
  }
  return true;
}

// Moves the current attempt into the controls and sets which of them can be edited. With
// Muutoksena false, controls with unsaved edits keep their contents; with it true, they are
// overwritten as well.
void TSuoritusTab::NaytaSuoritus(bool Muutoksena) {
  if (!FSuoritus || !FHenkEdit) return;
  if (!Muutoksena) FHenkEdit->SetIndex(1);
  TSuoritus& s = *FSuoritus;
  FSanLause = false;
  // Starts true and turns false at the first editable field, after which it is not evaluated
  // again. One writable field is enough to make the attempt editable.
  FReadOnly = true;
  FPvmData = s.Pvm() > 0 ? DateToPvmRaw(s.Pvm()) : QByteArray();
  FAPvmData = s.AloitusPvm() > 0 ? DateToPvmRaw(s.AloitusPvm()) : QByteArray();
  QByteArray muutNimet;
  bool muutHaettu = false;
  auto* arvEdit = dynamic_cast<TArvSyottoHenkEdit*>(FHenkEdit);
  for (TCaptionControl* c : FHenkEdit->CapControls()) {
    const bool kirjoitus = c->WriteEnabled(kArvTabKanta);
    // The right to the field is not enough: an ordinary course must also have a number above 1.
    // The editor's special check can then only narrow the result, never widen it.
    bool sallittu = (FMuuSuor || FKurssi > 1) && kirjoitus;
    if (sallittu && FHenkEdit->OnCheckEnabledSpecial) sallittu = FHenkEdit->OnCheckEnabledSpecial(c);
    c->EnableControl(sallittu);
    // Follows the bare right to field 12, before the course and special checks, so it can be true
    // while the control itself is disabled.
    if (c->Kentta() == 12) FSanLause = kirjoitus;
    if (c->DataChanged() && !Muutoksena) continue;
    // Read-only counts only for a real course: below 2 nothing here is
    // editable and the record's deletion goes by the right alone.
    if (FReadOnly) FReadOnly = FKurssi >= 2 && !sallittu;
    QByteArray arvo;
    QString tekstiArvo;
    bool teksti = false;
    if (c->Kentta() == 100) {
      // Kept beyond the loop because the state of field 18 depends on these names, and the two
      // controls may come in either order.
      muutNimet = MuutArvosanaNimet();
      muutHaettu = true;
      arvo = muutNimet;
    } else if (!KentanArvo(c->Kentta(), arvo, tekstiArvo, teksti)) {
      continue;
    }
    if (teksti) {
      if (Muutoksena)
        c->ChangeDataText(tekstiArvo);
      else
        c->SetDataText(tekstiArvo);
    } else if (Muutoksena) {
      c->ChangeData(arvo);
    } else {
      c->SetData(arvo);
    }
    // Field 18 can need more lines than the control it is tied to, so that control grows to keep
    // the rows level. It is never shrunk here.
    if (c->Kentta() == 18 && c->Leader() && c->Leader()->GetFilledLines() < c->GetFilledLines())
      c->Leader()->SetLines(c->GetFilledLines());
  }
  // Replaces the state the loop gave field 18: the box opens only if field 100 was among the
  // controls handled and there are names to grade by.
  if (FSArvCtrl) FSArvCtrl->EnableControl(FSArvCtrl->WriteEnabled(kArvTabKanta) && muutHaettu && !muutNimet.isEmpty());
  (void)arvEdit;
  SovitaIkkuna();
  if (FForm) FForm->EnabloiOikeudet();
}

// Widens and heightens the window until the controls fit, but never shrinks it. If the tab is 500
// wide, the contents need 560 and the form is 520, the form becomes 580, provided the limit allows
// it.
void TSuoritusTab::SovitaIkkuna() {
  if (!FForm || !FHenkEdit) return;
  TWinControl* sivu = FHenkEdit->FindActivePage();
  if (!sivu) return;
  // The 20 taken off here is added back below, so a page whose controls all fit asks for no more
  // than its own width and margins, while a control reaching past that gets 20 of space beside it.
  int leveys = sivu->ClientWidth() - ScaleByDpi(20);
  int korkeus = sivu->ClientHeight();
  for (TCaptionControl* c : FHenkEdit->CapControls()) {
    leveys = std::max(leveys, c->Left() + c->Width());
    korkeus = std::max(korkeus, c->Top() + c->Height());
  }
  leveys += 2 * sivu->Left() + ScaleByDpi(20);
  korkeus += 2 * sivu->Top() + ScaleByDpi(25);
  TForm* avaaja = FForm->ParentForm();
  const int maxL = avaaja ? avaaja->Width() - ScaleByDpi(100) : ScaleByDpi(800);
  const int maxK = avaaja ? avaaja->Height() - ScaleByDpi(100) : ScaleByDpi(600);
  if (ClientWidth() < leveys) {
    // The limit is never below the present width, so a form already larger than the opener allows
    // keeps its size.
    const int uusi = std::min(FForm->ClientWidth() + leveys - ClientWidth(), std::max(FForm->ClientWidth(), maxL));
    if (uusi > FForm->ClientWidth()) FForm->SetClientWidth(uusi);
  }
  if (ClientHeight() < korkeus) {
    const int uusi = std::min(FForm->ClientHeight() + korkeus - ClientHeight(), std::max(FForm->ClientHeight(), maxK));
    if (uusi > FForm->ClientHeight()) FForm->SetClientHeight(uusi);
  }
}

// Writes the controls back into the attempt the record's index points at. Callers that change
// attempts must therefore call this before moving the index. The dates, the tab text and the
// transfer box are handled after the loop.
void TSuoritusTab::TallennaSuoritus() {
  if (!FSuoritus || !FHenkEdit) return;
  TSuoritus& s = *FSuoritus;
  auto* arvEdit = dynamic_cast<TArvSyottoHenkEdit*>(FHenkEdit);
  const bool laaja = arvEdit && arvEdit->LaajennettuMuuArviointi();
  // Read before any setter runs, so that the comparison after the loop is against the date the
  // record had at the start.
  const QByteArray pvmEnnen = s.Pvm() > 0 ? DateToPvmRaw(s.Pvm()) : QByteArray();
  for (TCaptionControl* c : FHenkEdit->CapControls()) {
    // A value as the record shows it is not written again: some writers
    // touch more than their item (a grade clears the choice year).
    QByteArray nyt;
    QString nytTeksti;
    bool teksti = false;
    // Fields without a record value, such as 100, are skipped. So are both dates: field 2 is saved
    // from FPvmData and field 20 has its own step below.
    if (!KentanArvo(c->Kentta(), nyt, nytTeksti, teksti) || c->Kentta() == 2 || c->Kentta() == 20) continue;
    if (teksti ? c->GetDataText() == nytTeksti : c->GetData() == nyt) continue;
    const QByteArray d = c->GetData();
    switch (c->Kentta()) {
      case 1: s.SetArvosana(VarRawToInt(d)); break;
      case 3: s.SetBinOpareita(d); break;
      case 4: s.SetTyyppi(VarRawToInt(d)); break;
      case 5: s.SetOpettaja(VarRawToInt(d)); break;
      case 6: s.SetBinOpisteita(d); break;
      // Text that is not a number is saved as 0. Field 14 works the same way and also drops
      // decimals, so 2.7 becomes 2.
      case 8: s.SetTuntimaara(StrToFloatDef(c->GetDataText().trimmed(), 0)); break;
      case 9: s.SetKoulu(VarRawToInt(d)); break;
      case 10: s.SetKurssiNimi(c->GetDataText()); break;
      case 11: s.SetLisatieto(c->GetDataText()); break;
      case 12: s.SetSanla(c->GetDataText()); break;
      case 14: s.SetPoissaolo(static_cast<int32_t>(StrToFloatDef(c->GetDataText().trimmed(), 0))); break;
      case 16: s.SetTyopaikka(VarRawToInt(d)); break;
      case 17: s.SetSuorTyyppi(VarRawToInt(d)); break;
      case 18: s.SetSanlaArv(d, laaja); break;
      case 19: s.SetTyossaOppLisatietoja(c->GetDataText()); break;
      case 23: s.SetBinTKIPist(d); break;
      case 24: s.SetBinOsaamispisteita(d); break;
      case 50:
        // Fields 50 to 52 are stored only in the editor's extended mode; otherwise what their
        // controls contain is ignored.
        if (laaja) s.SetSanlaOpe(d);
        break;
      case 51:
        if (laaja) s.SetSanlaPvm(d);
        break;
      case 52:
        if (laaja) s.SetSanlaLisatieto(d);
        break;
      case 310: s.SetBinAlkuperainenLaajuus(d); break;
      case 311: s.SetKorotusTaiUusinta(VarRawToInt(d)); break;
      default: break;
    }
  }
  // Read from the control and not from FAPvmData, so an editor without field 20 leaves the
  // record's start date as it was. An emptied field clears the date.
  if (TCaptionControl* alku = FHenkEdit->FindControl(20)) {
    const QByteArray d = alku->GetData();
    if (d != (s.AloitusPvm() > 0 ? DateToPvmRaw(s.AloitusPvm()) : QByteArray()))
      s.SetAloitusPvm(d.isEmpty() ? 0 : PvmRawToDate(d, true));
  }
  // Runs after the loop because the grade may just have been set or cleared there.
  if (s.GetArvosana() == 0 && s.GetValinta() == 0) s.SetValintaNykVuosi();
  if (FPvmData != pvmEnnen) s.SetTextPvm(FPvmData.isEmpty() ? QString() : PvmRawToText(FPvmData));
  if (!FSanlaCap.isEmpty()) {
    if (Tabs()->Count() > 0) Tabs()->SetStrings(0, FSanlaCap);
  } else {
    // The record counts from 1 and the tabs from 0. The range check covers a record with no
    // current attempt as well as a tab row that has not caught up with the record.
    const int i = s.Index() - 1;
    if (i >= 0 && i < Tabs()->Count())
      Tabs()->SetStrings(i, s.Pvm() > 0 ? ArvTabPvmTeksti(s.Pvm()) : QStringLiteral("xx.xx.xxxx"));
  }
  // A hidden or missing box counts as unchecked. The setter is called only on a difference, so an
  // unchanged flag does not touch the record.
  const bool siirto = FForm && FForm->SiirraKoskeenChk && FForm->SiirraKoskeenChk->Visible() &&
                      FForm->SiirraKoskeenChk->Checked();
  if (siirto != s.SiirraKoskeen()) s.SetSiirraKoskeen(siirto);
}

// Builds a card from what the controls contain now, including edits not yet saved to the record.
// The caller owns it. It is null when the database is not found, and has no fields added when
// there is no editor.
std::unique_ptr<TRekKortti> TSuoritusTab::KenttaKortti() {
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(kArvTabKanta) : nullptr;
  std::unique_ptr<TRekKortti> k = kanta ? kanta->RekKorttiCreate() : nullptr;
  if (!k || !FHenkEdit) return k;
  for (TCaptionControl* c : FHenkEdit->CapControls()) k->Add(c->Kentta(), c->GetData());
  return k;
}

void TSuoritusTab::TabChange(TObject*) {
  if (!FSanlaCap.isEmpty() || !FSuoritus) return;
  // The index still points at the tab being left, so its edits must be saved before the index
  // moves. The third tab has TabIndex 2 and opens attempt 3. A record without data is not saved,
  // as there is no attempt to receive the values.
  if (!FSuoritus->ArvPala().isEmpty()) TallennaSuoritus();
  FSuoritus->SetIndex(TabIndex() + 1);
  NaytaSuoritus(false);
  if (FForm) FForm->EnabloiOikeudet();
}

// Keeps the working dates in step with the controls and, when a grade is picked, fills in today's
// date for the user.
void TSuoritusTab::KenttaChange(TObject* Sender) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  if (!c || !FSuoritus) return;
  switch (c->Kentta()) {
    case 1: {
      // A date already present is never replaced, so correcting the grade of a dated attempt keeps
      // its date.
      if (!FArvCtrl || !FPvmData.isEmpty()) break;
      const int32_t g = VarRawToInt(FArvCtrl->GetData());
      // Emptying the field counts too if the record's grade was a calculated one, since that is
      // also a decision made by hand.
      if (!(g > 0 || (g == 0 && FSuoritus->GetArvLaskettu() && FSuoritus->GetArvosana() > 0))) break;
      TCustomArvoSanat* a = ArvosanaCache();
      // A grade that Osallistumismerkinta accepts gets a start date only; the completion date and
      // the lock box stay untouched. Other grades get the completion date and check a visible lock
      // box.
      if (a && g > 0 && a->Osallistumismerkinta(g)) {
        FAPvmData = DateToPvmRaw(Date());
        if (FAPvmCtrl && FAPvmCtrl->GetData().isEmpty()) FAPvmCtrl->ChangeData(FAPvmData);
      } else {
        FPvmData = DateToPvmRaw(Date());
        if (FPvmCtrl && FPvmCtrl->GetData().isEmpty()) FPvmCtrl->ChangeData(FPvmData);
        if (FForm && FForm->ArvLukittuChk && FForm->ArvLukittuChk->Visible()) FForm->ArvLukittuChk->SetChecked(true);
      }
      break;
    }
    case 2: FPvmData = c->GetData(); break;
    case 20: FAPvmData = c->GetData(); break;
    default: break;
  }
}

// A typed double quote would end the quoted value and break the search
// line: it goes as an apostrophe in every list's line.
QString TSuoritusTab::ArvosanaHakuRivi(const QString& F, const QString& M, int32_t Asteikko) {
  QString f = F;
  f.replace(QLatin1Char('"'), QLatin1Char('\''));
  // Typing 4 in a list of form L2 on scale 3 gives K1=%B0% AND L2="4*" AND K7^V1=3, that is, a
  // search by the beginning of the text.
  return QStringLiteral("K1=%B0% AND ") + M + QStringLiteral("=\"") + f + QStringLiteral("*\" AND K7^V1=") +
         QString::number(Asteikko);
}

QString TSuoritusTab::LisatietoHakuRivi(const QString& F, const QString& M) {
  QString f = F;
  f.replace(QLatin1Char('"'), QLatin1Char('\''));
  return QStringLiteral("K1=%B0% AND ") + M + QStringLiteral("=\"") + f + QStringLiteral("*\"");
}

// Other records search all types. A course is limited to one level: with level 2, form L2 and the
// text a, the line is K1=%B0% AND (N20=2) AND (L2="a*").
QString TSuoritusTab::TyyppiHakuRivi(const QString& F, const QString& M, bool MuuSuoritus, int32_t Taso) {
  QString f = F;
  f.replace(QLatin1Char('"'), QLatin1Char('\''));
  if (MuuSuoritus) return QStringLiteral("K1=%B0% AND (") + M + QStringLiteral("=\"") + f + QStringLiteral("*\")");
  return QStringLiteral("K1=%B0% AND (N20=") + QString::number(Taso) + QStringLiteral(") AND (") + M +
         QStringLiteral("=\"") + f + QStringLiteral("*\")");
}

// All the choice lists go through this call. Without a server connection it returns quietly and
// leaves Lista as it was.
void TSuoritusTab::Hae(const QString& HakuRivi, const QString& Kanta, const QString& Muoto, int32_t Valittu,
                       TPikaHakuOsumat& Lista) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  // -1: no maximum and no saved setting.
  talk->HaeAdvHaku(Kanta, HakuRivi, Muoto, Valittu, -1, 0, 0, Lista, 0, QStringLiteral(","), -1);
}

// The server sorts the grades by their texts ("10" before "4"); they are
// offered by value, as the scale's choice list runs.
void TSuoritusTab::ArvGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString&,
                              int32_t Valittu, TPikaHakuOsumat& Lista) {
  // The scale is read each time the list is fetched, so a change made in the scale menu affects
  // the next fetch without setting up the control again.
  Hae(ArvosanaHakuRivi(Filter, Muoto, FAsteikko), Kanta, Muoto, Valittu, Lista);
  if (TCustomArvoSanat* a = ArvosanaCache()) a->JarjestaValintaListaksi(Lista);
}

void TSuoritusTab::SArvGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString&,
                               int32_t Valittu, TPikaHakuOsumat& Lista) {
  Hae(ArvosanaHakuRivi(Filter, Muoto, FSAsteikko), Kanta, Muoto, Valittu, Lista);
  if (TCustomArvoSanat* a = ArvosanaCache()) a->JarjestaValintaListaksi(Lista);
}

void TSuoritusTab::LisatietoGetList(const QString& Filter, const QString& Kanta, const QString& Muoto,
                                    const QString&, int32_t Valittu, TPikaHakuOsumat& Lista) {
  Hae(LisatietoHakuRivi(Filter, Muoto), Kanta, Muoto, Valittu, Lista);
}

void TSuoritusTab::TyyppiGetList(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString&,
                                 int32_t Valittu, TPikaHakuOsumat& Lista) {
  int32_t taso = 0;
  if (!FMuuSuor) {
    TOhjelmanCachet* c = OhjelmanCachet();
    TKurssiTyypitCache* tyypit = c ? c->KurssiTyypit() : nullptr;
    // The level follows the type already chosen, or the course's own type if none is chosen. If no
    // cache can tell, the level stays 0 and the search is made with that.
    int32_t tyyppi = Valittu;
    if (tyyppi <= 0) {
      TOpsi* opsi = FForm ? FForm->Opsi() : nullptr;
      TClientKurssiCacheBase* k = TabKurssit(opsi);
      tyyppi = k ? k->KurssiTyyppi(FKurssi, nullptr, opsi) : 0;
    }
    taso = tyypit ? tyypit->GetTyyppitaso(tyyppi) : 0;
  }
  Hae(TyyppiHakuRivi(Filter, Muoto, FMuuSuor, taso), Kanta, Muoto, Valittu, Lista);
}

// Escape closes the window. Other keys are matched against the grades' shortcut keys, so a grade
// can be given without opening the list, but only while the grade field is enabled.
void TSuoritusTab::TabKeyPress(TObject*, QChar& Key) {
  if (Key == QChar(27)) {
    if (FForm) FForm->Close();
    return;
  }
  if (!FArvCtrl || !FArvCtrl->EnabledStatus()) return;
  TCustomArvoSanat* a = ArvosanaCache();
  if (!a) return;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const int32_t koulu = o ? o->KouluIdx() : 0;
  int32_t osuma = 0;
  // The loop does not stop at the first match, so if several grades of the scale share a key, the
  // one with the highest number is chosen. The school's limits are checked only when the user has
  // a school number.
  for (int32_t k = 1; k <= a->Count(); ++k) {
    if (a->LocaleKey(k, 0) != Key || a->Asteikko(k) != FAsteikko) continue;
    if (koulu != 0 && !a->SallittuKoululle(k, koulu)) continue;
    osuma = k;
  }
  if (osuma > 0) FArvCtrl->ChangeData(IntToVarRaw(osuma));
}

TMenuItem* TSuoritusTab::GetAsteikkoMenu() {
  auto* m = new TMenuItem(this);
  m->SetCaption(LocText(6130, QStringLiteral("Vaihda asteikko")));
  m->SetVisible(true);
  m->OnClick = [this](TObject* S) { AsteikkoMenuClick(S); };
  return m;
}

void TSuoritusTab::AsteikkoMenuClick(TObject*) {
  TLinkPicker p;
  if (TPickOne* f = p.PickForm(); f && GetParentForm(this)) CenterForm(f, GetParentForm(this));
  p.Caption = LocText(6129, QStringLiteral("Valitse käytettävä asteikko"));
  p.KantaNimi = QStringLiteral("asteikot");
  p.HakuAakk = QStringLiteral("L2");
  p.Pick();
  const int32_t valittu = p.PickIndex();
  if (valittu <= 0) return;
  // FPopupCtrl is the control whose menu was last opened, as set by EditPopup, and it decides
  // which scale changes. The choice lives only in the tab: neither the record nor the course is
  // written, and the next Init replaces it.
  if (FPopupCtrl && FPopupCtrl->Kentta() == 18)
    FSAsteikko = valittu;
  else
    FAsteikko = valittu;
}

// Has to run before the menu's commands, since it records the control they apply to and enables
// them according to the field, the rights and the clipboard.
void TSuoritusTab::EditPopup(TObject* Control) {
  FPopupCtrl = dynamic_cast<TCaptionControl*>(Control);
  auto* e = dynamic_cast<TArvSyottoHenkEdit*>(FHenkEdit);
  if (!e) return;
  if (TMenuItem* m = e->Asteikko()) {
    const bool arvKentta = FPopupCtrl && (FPopupCtrl->Kentta() == 1 || FPopupCtrl->Kentta() == 18);
    // Changing the scale makes sense only in the grade fields 1 and 18. For an ordinary course it
    // also needs right 77; other records need no such right.
    m->SetEnabled(arvKentta && (FMuuSuor || ArvTabOikeus(77)));
  }
  if (TMenuItem* m = e->KopioiSuoritus()) m->SetEnabled(FSuoritus && FSuoritus->Arvosteltu());
  if (TMenuItem* m = e->LiitaSuoritus())
    m->SetEnabled(Clipboard()->AsText().startsWith(QStringLiteral("<SELKAR4SUORITUS>")));
}
