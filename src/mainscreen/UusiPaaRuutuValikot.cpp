// The main screen's maintenance menu, quick searches, small commands of the
// function list and the answers to the search lines' parameter questions.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/PickCode.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "mainscreen/CliKentatRekisterit.h"
#include "mainscreen/HelpUtils.h"
#include "mainscreen/MFAForm.h"
#include "mainscreen/RSAKeyWizard.h"
#include "mainscreen/ShowUsers.h"
#include "mainscreen/TukiYhteys.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "mainscreen/VersioInfo.h"
#include "registry/search/ValKurssi.h"
#include "registry/register/RekRuutu.h"
#include "config/SalasanaVaihto.h"
#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/SysInfo.h"
#include "record/kanta.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/placement/VakriKopioiTyojarjestysForm.h"

namespace {

// Routes the application's messages to the main screen while it lives.
class TPaaValikotViestit : public TComponent {
 public:
  // The handler found here is kept and chained, not replaced: a message goes to the main screen
  // first and to the earlier handler only when the screen leaves it unhandled. The screen owns
  // this component, so the routing ends with it.
  TPaaValikotViestit(TIsoPaaruutu* Ruutu) : TComponent(Ruutu) {
    FEdellinen = Application->OnMessage;
    Application->OnMessage = [Ruutu, this](TAppMessage& m, bool& h) {
      Ruutu->ApplicationEventsMessage(m, h);
      if (!h && FEdellinen) FEdellinen(m, h);
    };
  }
  ~TPaaValikotViestit() override {
    // The installed lambda captures the screen and this object, so it must be taken out before
    // either is gone. TApplication::Current() may already be null at shutdown, and then there is
    // nothing to restore.
    if (TApplication* app = TApplication::Current()) app->OnMessage = FEdellinen;
  }

 private:
  TMessageEvent FEdellinen;
};

// The hint and the comparison in PikahakuEnter both take the text from here. The three trailing
// spaces count in that comparison, so a user's own search for "Hae" isn't mistaken for the
// placeholder and wiped.
QString PaaValikotHae() { return LocText(14, QStringLiteral("Hae")) + QStringLiteral("   "); }

// The group captions without the text-number prefix of the debug mode.
QString PaaValikotMuutRekisterit() {
  TBaseLocale* loc = GlobalLocale();
  const bool debug = loc && loc->LocDebug();
  // The debug flag belongs to the shared locale object, so it is switched off for this one lookup
  // and then put back as it was. FilteroiRekisteriLista compares the result with captions that
  // PaaValikotRyhma has stripped.
  if (loc) loc->SetLocDebug(false);
  const QString t = LocText(5737, QStringLiteral("Muut rekisterit"));
  if (loc) loc->SetLocDebug(debug);
  return t;
}

// Strips a leading "[number]" from a group name. With "[12] Muut" the closing bracket is at index
// 3, the rest is " Muut" and the trimmed result "Muut". A name with no closing bracket comes back
// unchanged.
QString PaaValikotRyhma(const QString& ParentNimi) {
  if (ParentNimi.startsWith(QLatin1Char('['))) {
    const qsizetype loppu = ParentNimi.indexOf(QLatin1Char(']'));
    if (loppu >= 0) return ParentNimi.mid(loppu + 1).trimmed();
  }
  return ParentNimi;
}

struct TPaaValikotValinta {
  int32_t Teksti;
  const char* Oletus;
  int32_t Numero;
};

// A pick-one over a fixed list: the chosen item's number, 0 for none.
int32_t PaaValikotValitse(TCustomForm* Form, const QString& Info, const QString& Otsikko,
                          std::initializer_list<TPaaValikotValinta> Valinnat) {
  // Runs parallel to lista: the dialog answers with a row index, and the same index here gives the
  // caller's own number. Both must be filled in the same loop and order.
  std::vector<int32_t> numerot;
  TStringList lista;
  for (const TPaaValikotValinta& v : Valinnat) {
    lista.Add(LocText(v.Teksti, QString::fromUtf8(v.Oletus)));
    numerot.push_back(v.Numero);
  }
  auto* f = new TPickOne(Application);
  std::unique_ptr<TPickOne> omistus(f);
  f->SetCaller(PCLista);
  f->SetCaption(Otsikko);
  f->SetLista(&lista);
  f->SetParentForm(Form);
  f->SetCustomInfo(Info);
  f->ShowModal();
  const int32_t i = f->Result();
  // The form's owner is Application. If the program was terminated while the dialog was open, the
  // form is left to that owner instead of being deleted here as well.
  if (Application->Terminated()) (void)omistus.release();
  // A negative index, as when nothing was chosen, gives 0. The callers number their choices from
  // 1, so 0 can't be mixed up with a real answer.
  return i >= 0 && static_cast<size_t>(i) < numerot.size() ? numerot[static_cast<size_t>(i)] : 0;
}

// The tick box state comes back as a small integer in the first two bytes. The length is tested
// first, so empty or shorter data counts as not ticked.
bool PaaValikotRasti(const QByteArray& Optio) { return Optio.size() >= 2 && RawToSmallInt(Optio.left(2)) == 1; }

}  // namespace

void TIsoPaaruutu::KytkeValikot() {
  // The menu opens from the banner's version label only, and only for the
  // users it is meant for.
  VersioLabel->SetPopupMenu(nullptr);
  SetPopupMenu(nullptr);
  VersioLabel->OnClick = [this](TObject* s) { LogoImageClick(s); };
  LocRefresh->OnClick = [this](TObject* s) { LocRefreshClick(s); };
  LocNumbers->OnClick = [this](TObject* s) { LocNumbersClick(s); };
  FieldNumMenu->OnClick = [this](TObject* s) { FieldNumMenuClick(s); };
  // The tags are the language ids that LocSuomiClick hands to the locale and to FKannat. The four
  // items share that handler, so the tag is what tells them apart.
  LocSuomi->SetTag(1);
  LocSvenska->SetTag(2);
  LocEnglish->SetTag(3);
  LocGerman->SetTag(4);
  for (TMenuItem* m : {LocSuomi, LocSvenska, LocEnglish, LocGerman}) {
    m->SetRadioItem(true);
    m->OnClick = [this](TObject* s) { LocSuomiClick(s); };
  }
  mnuKalusta->OnClick = [this](TObject* s) { mnuKalustaClick(s); };
  mnuNollaaAsetukset->OnClick = [this](TObject* s) { mnuNollaaAsetuksetClick(s); };
  mnuVakriStress->OnClick = [this](TObject* s) { mnuVakriStressClick(s); };
  mnuVakriDedazodo->OnClick = [this](TObject* s) { mnuVakriDedazodoClick(s); };
  mnuVakriTest->OnClick = [this](TObject* s) { mnuVakriTestClick(s); };
  SMTPTilarapMenuItem->OnClick = [this](TObject* s) { SMTPTilarapMenuItemClick(s); };
  SMStilaraporttiMenuttem->OnClick = [this](TObject* s) { SMStilaraporttiMenuttemClick(s); };
  // Both search fields share the same three handlers, which tell them apart by Sender.
  for (TEdit* haku : {Pikahaku, VakriPikaHaku}) {
    haku->OnEnter = [this](TObject* s) { PikahakuEnter(s); };
    haku->OnExit = [this](TObject* s) { PikahakuExit(s); };
    haku->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { PikahakuKeyUp(s, k, sh); };
  }
  // Owned by the screen, so no pointer is kept. KytkeValikot should run once per screen: a second
  // run would chain another router, and an unhandled message would then reach
  // ApplicationEventsMessage twice.
  new TPaaValikotViestit(this);

}

// ---------------------------------------------------------------------------
// Maintenance menu

bool TIsoPaaruutu::KaannostenMuokkaus() const {
  // Translation editing needs the register "quorasdata" among the loaded ones and the server's
  // feature bit as well. LogoImageClick opens the menu on this alone, even for a user in neither
  // admin nor support mode.
  return FKannat && FKannat->FindRekByName(QStringLiteral("quorasdata")) && ServerFacts().SrvFeatureBit0;
}

void TIsoPaaruutu::LogoImageClick(TObject*) {
  const bool kaannos = KaannostenMuokkaus();
  const TClientSettings& s = *FSettings;
  if (!s.AdminMode && !s.SupportMode && !kaannos) return;
  // Visibility is worked out again at each opening, so a changed mode or right shows the next
  // time. A user with support mode alone gets mnuKalusta and none of the other items set here.
  for (TMenuItem* m : {LocRefresh, LocNumbers, FieldNumMenu, LocKieli}) m->SetVisible(s.AdminMode || kaannos);
  mnuKalusta->SetVisible(s.SupportMode);
  mnuNollaaAsetukset->SetVisible(s.AdminMode);
  const bool vakri = FVakriKoulu && s.AdminMode;
  mnuVakriStress->SetVisible(vakri);
  mnuVakriDedazodo->SetVisible(vakri);
  mnuVakriTest->SetVisible(vakri);
  // The status reports go to the same users as in the function list.
  const bool raportit = s.AdminMode && FSession && FSession->Oikeudet()->KaikkiSallittu();
  SMTPTilarapMenuItem->SetVisible(raportit);
  SMStilaraporttiMenuttem->SetVisible(raportit);
  const TPoint p = Mouse->CursorPos();
  PaaPopUp->Popup(p.X, p.Y);
}

void TIsoPaaruutu::LocRefreshClick(TObject*) { LokalisoiTekstit(); }

// The tick is turned first, because the locale takes its new state from it. The texts must then be
// fetched again, since captions already on the screen don't change by themselves.
void TIsoPaaruutu::LocNumbersClick(TObject*) {
  LocNumbers->SetChecked(!LocNumbers->Checked());
  if (TBaseLocale* loc = GlobalLocale()) loc->SetLocDebug(LocNumbers->Checked());
  LokalisoiTekstit();
}

void TIsoPaaruutu::LocSuomiClick(TObject* Sender) {
  auto* valittu = dynamic_cast<TMenuItem*>(Sender);
  if (!valittu) return;
  // The ticks of all four items are cleared before the chosen one is set, so exactly one language
  // stays marked.
  for (TMenuItem* m : {LocSuomi, LocSvenska, LocEnglish, LocGerman}) m->SetChecked(false);
  valittu->SetChecked(true);
  if (TBaseLocale* loc = GlobalLocale()) loc->SetLangId(static_cast<int32_t>(valittu->Tag()));
  LokalisoiTekstit();
  if (FSelkarRekisterit && FKannat) {
    FKannat->SetKieli(static_cast<int32_t>(valittu->Tag()));
    // FKannat must have the new language before the register set is built from it. The home school
    // type is read from the old set while building the new one, before the assignment destroys the
    // old. The lists are refreshed last, so that they work from the new set.
    FSelkarRekisterit = std::make_unique<TSelkarRekisterit>(FKannat.get(), FSelkarRekisterit->Kotikoulutyyppi());
    PaivitaKaikkiListat(this);
  }
}

void TIsoPaaruutu::FieldNumMenuClick(TObject*) {
  FieldNumMenu->SetChecked(!FieldNumMenu->Checked());
  SetShowFieldNumbers(FieldNumMenu->Checked());
}

void TIsoPaaruutu::mnuKalustaClick(TObject*) { SetPaaruutuMode(FPaaruutuMode, mnuKalusta); }

// Turns the help video highlight and its info back on, both in the running screen and in the
// stored settings 600 and 601. Opening the help videos from the function list sets 600 back to
// "0". Without a session's rights object nothing changes.
void TIsoPaaruutu::mnuNollaaAsetuksetClick(TObject*) {
  TClientOikeudet* oikeudet = FSession ? FSession->Oikeudet() : nullptr;
  if (!oikeudet) return;
  FHighLighHelpVideos = true;
  oikeudet->Asetukset()->SetAsetusText(600, QStringLiteral("1"), false);
  FShowHelpVideosInfo = true;
  oikeudet->Asetukset()->SetAsetusText(601, QStringLiteral("1"), false);
  oikeudet->TallennaAsetukset();
}

// ---------------------------------------------------------------------------
// Quick searches. The grey placeholder is the field's text hint, so an
// idle field is empty; a field that still holds the placeholder as text is
// emptied when entered.

void TIsoPaaruutu::PikahakuEnter(TObject* Sender) {
  auto* haku = dynamic_cast<TEdit*>(Sender);
  if (!haku) return;
  if (haku->Text() == PaaValikotHae()) haku->SetText(QString());
}

void TIsoPaaruutu::PikahakuExit(TObject* Sender) {
  auto* haku = dynamic_cast<TEdit*>(Sender);
  if (!haku) return;
  // The placeholder goes in as a hint and not as text, so the field's Text() stays empty and can't
  // be taken for a search word.
  if (haku->Text().isEmpty()) haku->SetTextHint(PaaValikotHae());
}

void TIsoPaaruutu::PikahakuKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState) {
  // The Vakri list is filtered after each key, Enter included; opening the first hit with Enter
  // belongs to the register search alone.
  if (Sender == VakriPikaHaku) {
    FilteroiVakriLista();
    return;
  }
  // Enter opens the first hit of the list as the earlier keys filtered it. It returns before the
  // filtering below, which would empty the list and build it again. With no hits Enter just
  // filters.
  if (Key == VK_RETURN && MuutRekLista->Count() > 0) {
    MuutRekLista->SetItemIndex(0);
    RekListaClick(MuutRekLista);
    return;
  }
  FilteroiRekisteriLista();
}

void TIsoPaaruutu::FilteroiRekisteriLista() {
  // Cleared before the checks, so without a register set or a session the list ends up empty
  // instead of showing old hits.
  MuutRekLista->Clear();
  TClientOikeudet* oikeudet = FSession ? FSession->Oikeudet() : nullptr;
  if (!FSelkarRekisterit || !oikeudet) return;
  const TRekisteriMaaritysLista sallitut = FSelkarRekisterit->SallitutRekisterit(oikeudet);
  // Commas separate alternative search words, each handled in turn. An empty word matches every
  // name, so an empty field lists the whole group, and "kur," lists the names with "kur" first and
  // then the rest.
  QStringList haut = PikaHakuTeksti(Pikahaku).split(QLatin1Char(','));
  for (QString& h : haut) h = h.trimmed().toLower();
  const QString muut = PaaValikotMuutRekisterit();
  // Takes in a register of the "Muut rekisterit" group unless its name is already listed, ignoring
  // case. The check is needed because a name that starts with the word also contains it and comes
  // up again in the second pass, and because several words may hit the same name.
  auto lisaa = [&](TRekisteriMaaritys* r, int32_t Nro) {
    if (PaaValikotRyhma(r->ParentNimi) != muut) return;
    for (int i = 0; i < MuutRekLista->Count(); ++i)
      if (MuutRekLista->Items()->Strings(i).compare(r->Nimi, Qt::CaseInsensitive) == 0) return;
    MuutRekLista->AddItem(r->Nimi, Nro, QString(), r);
  };
  for (const QString& h : haut) {
    // Names starting with the word come before those that merely contain it: "b" gives "Beta"
    // before "Abba". The number is the register's 1-based place in the whole permitted list, so it
    // must grow for skipped registers too and start again for the second pass.
    int32_t nro = 0;
    for (TRekisteriMaaritys* r : sallitut) {
      ++nro;
      if (r->Nimi.startsWith(h, Qt::CaseInsensitive)) lisaa(r, nro);
    }
    nro = 0;
    for (TRekisteriMaaritys* r : sallitut) {
      ++nro;
      if (r->Nimi.contains(h, Qt::CaseInsensitive)) lisaa(r, nro);
    }
  }
}

// ---------------------------------------------------------------------------
// Application messages

void TIsoPaaruutu::ApplicationEventsMessage(TAppMessage& Msg, bool& Handled) {
  if (Msg.Kind == TAppMessage::KeyDown) {
    // Ctrl+Shift+W brings the main screen to the front, but not while a modal dialog is open.
    // Other keys leave Handled as it was, so they go on to the earlier handler.
    if (Msg.Key == 'W' && Msg.Shift.Contains(ssShift) && Msg.Shift.Contains(ssCtrl) &&
        Application->ModalLevel() == 0) {
      BringToFront();
      Handled = true;
    }
    return;
  }
  if (Msg.Kind != TAppMessage::MouseWheel) return;
  TControl* alla = nullptr;
  try {
    // The wheel is directed by what lies under the pointer, not by what has the focus. If the
    // lookup throws, the message is left to its normal handling.
    alla = FindVCLWindow(Msg.ScreenPos);
  } catch (...) {
    alla = nullptr;
  }
  if (!alla) return;
  bool syotto = false;
  TControl* kohde = nullptr;
  // Climbs from the control under the pointer to the nearest scroll box, list or tree. Input
  // controls passed on the way are only noted, so an edit field inside a scroll box still scrolls
  // the box.
  for (TControl* c = alla; c; c = c->Parent()) {
    if (dynamic_cast<TRadioButton*>(c) || dynamic_cast<TCustomComboBox*>(c) || dynamic_cast<TCustomEdit*>(c) ||
        dynamic_cast<TCaptionControl*>(c))
      syotto = true;
    if (dynamic_cast<TScrollBox*>(c) || dynamic_cast<TCustomListBox*>(c) || dynamic_cast<TQuorTree*>(c)) {
      kohde = c;
      break;
    }
  }
  if (!kohde) {
    // Over an input control with nothing scrollable around it, the message keeps its normal
    // course. Over another kind of control, that control itself becomes the target.
    if (syotto) return;
    kohde = alla;
  }
  // The message is already on its way to the right control, so sending it again would be needless.
  if (kohde == Msg.Control) return;
  try {
    auto* wc = dynamic_cast<TWinControl*>(kohde);
    // Focus moves only to a windowed control that can take it. If that still throws, the wheel
    // isn't forwarded and the message stays unhandled.
    if (wc && wc->CanFocus() && wc->Visible() && wc->Enabled()) wc->SetFocus();
  } catch (const std::exception&) {
    return;
  }
  // The message carries screen coordinates, while the target expects them relative to its own
  // corner. Setting Handled afterwards keeps the same turn from being delivered a second time.
  const TPoint p = kohde->ScreenToClient(Msg.ScreenPos);
  SendMouseWheel(kohde, Msg.WheelDelta, Msg.Shift, p.X, p.Y);
  Handled = true;
}

void TIsoPaaruutu::PaivitaIkkunaLuettelo() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i));
    // A window already being destroyed is still in the screen's list for a while, so it is
    // skipped.
    if (r && !r->Destroying()) r->LuoAukiMenu();
  }
}

void TIsoPaaruutu::PoistaTilapaistiedostot() {
  const QString kansio = GetProgramTempFolder();
  // This check matters: QDir takes an empty path as the current directory, and matching files
  // there would be deleted.
  if (kansio.isEmpty()) return;
  QDir d(kansio);
  for (const char* kuvio : {"sq6*.*", "Printout*.*"}) {
    // The names are collected before the first removal, so deleting doesn't disturb the loop. A
    // file that can't be removed, for instance because it is in use, is passed over.
    for (const QString& nimi : d.entryList({QString::fromLatin1(kuvio)}, QDir::Files | QDir::Hidden))
      (void)QFile::remove(d.filePath(nimi));
  }
}

// ---------------------------------------------------------------------------
// Function-list commands

void TIsoPaaruutu::AvaaKirjautumisavaimet() {
  if (!FSession) return;
  TClientOikeudet* oikeudet = FSession->Oikeudet();
  // The form has no owner and is freed when w goes out of scope. The user number is 0 when the
  // session has no rights object.
  auto w = std::make_unique<TRSAKeyForm>(nullptr, FSession.get(), oikeudet ? oikeudet->LoggedUser() : 0);
  CenterForm(w.get(), this);
  w->ShowModal();
}

// Unlike the key and MFA windows, this one is opened without asking for a session. The result of
// ChangePasswd goes to the caller as such.
bool TIsoPaaruutu::VaihdaSalasana(bool Forced) {
  auto w = std::make_unique<TSalasanaForm>(nullptr);
  CenterForm(w.get(), this);
  return w->ChangePasswd(Forced);
}

void TIsoPaaruutu::AvaaMFAWizard() {
  if (!FSession) return;
  auto w = std::make_unique<TMFAWizardForm>(nullptr, FSession.get());
  CenterForm(w.get(), this);
  w->ShowModal();
}

void TIsoPaaruutu::NaytaVersioInfo() {
  if (VakriKaytettavissa())
    NaytaVersiotiedot(TVersioInfot{viSelkar, viVakri});
  else
    NaytaVersiotiedot(TVersioInfot{viSelkar});
}

// Carries out the function-list items by their fixed numbers. A number without a case here does
// nothing.
void TIsoPaaruutu::ToimintoListaValikot(int32_t Nro) {
  switch (Nro) {
    case 2:
      THelpUtils::OpenHelpPage(this);
      break;
    case 4:
      NaytaTukiyhteys(this);
      break;
    case 5:
      NaytaKayttajat(this);
      break;
    case 7:
      NaytaVersioInfo();
      break;
    case 8:
      TulostaSMTPRaportti();
      break;
    case 9:
      TulostaSMSRaportti();
      break;
    case 11:
      TulostaSignRaportti();
      break;
    case 12:
      AvaaMFAWizard();
      break;
    case 14:
      AvaaKirjautumisavaimet();
      break;
    case 21:
      THelpUtils::OpenHelpVideos(this);
      // Once the videos have been opened, the highlight goes off at once and setting 600 keeps it
      // off. Setting 601 isn't touched. Without a session the change holds for the running screen
      // only.
      FHighLighHelpVideos = false;
      if (TClientOikeudet* o = FSession ? FSession->Oikeudet() : nullptr) {
        o->Asetukset()->SetAsetusText(600, QStringLiteral("0"), false);
        o->TallennaAsetukset();
      }
      break;
    case 22:
      THelpUtils::OpenCommunityPage(this);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Parameter questions of search lines

int32_t TIsoPaaruutu::KysyKurssi(TCustomForm* Form, const QString& Info) {
  TValitseKurssi v(Form ? Form : Screen->ActiveForm());
  // The question starts from 0, which KysyHakuParametri reads as no choice.
  v.SetKurssi(0);
  v.SetCustomInfo(Info);
  v.ShowModal();
  return v.Kurssi();
}

int32_t TIsoPaaruutu::KysyLaajuustyyppi(TCustomForm* Form, const QString& Info) {
  // The last figure on each row is the answer, whatever the row's place: picking "Tunnit", index
  // 2, returns 3. Rows can be reordered without changing the answers, but a row's number must
  // stay.
  return PaaValikotValitse(Form, Info, LocText(9926, QStringLiteral("Valitse laajuustyyppi")),
                           {{224, "Opintoviikot", 1},
                            {9927, "Opintopisteet", 2},
                            {4586, "Tunnit", 3},
                            {9227, "TKI-pisteet", 4},
                            {9928, "Osaamispisteet", 5}});
}

int32_t TIsoPaaruutu::KysyKeskiarvonLaskentatapa(TCustomForm* Form, const QString& Info) {
  // As in KysyLaajuustyyppi, the number returned is the row's last figure: "Painotettu" gives 3.
  // The first figure is only the caption's text number.
  return PaaValikotValitse(Form, Info, LocText(5952, QStringLiteral("Valitse keskiarvon laskentatapa")),
                           {{252, "Normaali", 1},
                            {5951, "Geometrinen", 2},
                            {251, "Painotettu", 3},
                            {250, "Opintoviikoin painotettu", 4},
                            {249, "Opintopistein painotettu", 5},
                            {10142, "Osaamispistein painotettu", 6}});
}

int32_t TIsoPaaruutu::KysyLinkki(TCustomForm* Form, const QString& Info, const QString& Otsikko,
                                 const QString& KantaNimi, const QString& Aakkostus) {
  TLinkPicker picker;
  // The parent form, caption, register and sort order must be in place before Pick() opens the
  // list. An index of zero or below is returned as 0, no choice.
  if (picker.PickForm()) picker.PickForm()->SetParentForm(Form);
  picker.SetCustomInfo(Info);
  picker.Caption = Otsikko;
  picker.KantaNimi = KantaNimi;
  picker.HakuAakk = Aakkostus;
  picker.Pick();
  return picker.PickIndex() > 0 ? picker.PickIndex() : 0;
}

bool TIsoPaaruutu::KysyHakuArvo(QString& Value, bool& SaveDefault, const QString& ParamCaption, const QString& Info,
                                int Tyyppi) {
  const QString kysymys = Format(LocText(8318, QStringLiteral("Anna %s")), {ParamCaption});
  // The active form is taken before the question opens, while it is still the window the user was
  // working in.
  TCustomForm* omistaja = Screen->ActiveForm();
  QByteArray optio;
  switch (Tyyppi) {
    case 0: {
      // Works on a copy, so a cancelled question leaves Value and SaveDefault as they were.
      QString t = Value;
      if (!AskTextOptions(kysymys, t, optio, omistaja, Info, false, nullptr, 0,
                          LocText(9197, QStringLiteral("Käytä samaa arvoa myös haun muissa ehdoissa")),
                          SaveDefault ? 1 : 0, false))
        return false;
      SaveDefault = PaaValikotRasti(optio);
      // The value is handed on between double quotes, so quotes inside it become question marks.
      // The answer ab "c" turns into "ab ?c?", and an empty answer gives a pair of quotes and
      // still counts as answered.
      t.replace(QLatin1Char('"'), QLatin1Char('?'));
      Value = QLatin1Char('"') + t.trimmed() + QLatin1Char('"');
      return true;
    }
    case 1: {
      QString t = Value;
      if (!AskTextOptions(kysymys, t, optio, omistaja, Info, false, nullptr, 0, QString(), -1, true)) return false;
      // An empty answer means zero. "0" is accepted by its text, because the conversion also gives
      // 0 for something that isn't a number. A decimal comma becomes a point, so "2,5" is returned
      // as "2.5"; a rejected answer empties Value.
      if (t.isEmpty()) t = QStringLiteral("0");
      if (t == QLatin1String("0") || StrToFloatDefAny(t, 0) != 0) {
        Value = t.replace(QLatin1Char(','), QLatin1Char('.'));
        return true;
      }
      Value.clear();
      return false;
    }
    case 4: {
      QString t = Value;
      if (!AskDateOptions(kysymys, t, optio, omistaja, Info, nullptr,
                          LocText(8319, QStringLiteral("Käytä samoja päiviä samaan funktioon")), SaveDefault ? 1 : 0))
        return false;
      try {
        // The answer is read as a date and written again as dd.mm.yyyy, so Value has one form
        // however it was typed. A failed conversion or a date of zero or below returns false, with
        // SaveDefault unchanged.
        const TDateTime pvm = PvmTextToDate(t);
        if (pvm <= 0) return false;
        Value = FormatDateTime(QStringLiteral("dd.mm.yyyy"), pvm);
      } catch (const Exception&) {
        return false;
      }
      SaveDefault = PaaValikotRasti(optio);
      return true;
    }
    default:
      return false;
  }
}

bool TIsoPaaruutu::KysyHakuParametri(QString& Value, const QString& Info, int Tyyppi) {
  struct TLinkki {
    int Tyyppi;
    int32_t Teksti;
    const char* Oletus;
    const char* Kanta;
    const char* Aakkostus;
  };
  // One row for each question that picks a record: the parameter type, the caption's text number
  // and default, the register and its sort order. The captions are looked up at the time of
  // asking, so this static table doesn't tie them to one language.
  static const TLinkki linkit[] = {
      {25, 5976, "Valitse opiskelija", "opphenk", "K2&K3"},
      {26, 6063, "Valitse kurssityyppi", "Kurtype", "L2"},
      {27, 5979, "Valitse keskiarvo", "Keskiarvot", "L2"},
      {28, 5965, "Valitse arvosana", "arvosana", "K7^L2&L2"},
      {29, 5946, "Valitse opiskelijalaji", "opptyyppi", "L2"},
      {30, 5943, "Valitse poissaololuokitus", "polostatus", "L2&L3"},
      {31, 6467, "Valitse rahoitusmuoto", "rahoitus", "L2&L3"},
      {32, 6558, "Valitse koulu", "kouluntiedot", "K2&K4"},
  };
  TCustomForm* form = Screen->ActiveForm();
  int32_t nro = 0;
  if (Tyyppi == 24) {
    nro = KysyKurssi(form, Info);
  } else if (Tyyppi == 33) {
    nro = KysyKeskiarvonLaskentatapa(form, Info);
  } else if (Tyyppi == 34) {
    nro = KysyLaajuustyyppi(form, Info);
  } else {
    // Type 29, for example, finds the row of "opptyyppi" and asks with its caption; picking record
    // 12 gives Value "12" and true. A type found neither here nor above leaves nro at 0.
    for (const TLinkki& l : linkit) {
      if (l.Tyyppi != Tyyppi) continue;
      nro = KysyLinkki(form, Info, LocText(l.Teksti, QString::fromUtf8(l.Oletus)), QString::fromLatin1(l.Kanta),
                       QString::fromLatin1(l.Aakkostus));
      break;
    }
  }
  if (nro < 0) nro = 0;
  // Value is written even when nothing was chosen: it is then "0" and the result false, so the
  // caller must look at the result.
  Value = QString::number(nro);
  return nro > 0;
}
