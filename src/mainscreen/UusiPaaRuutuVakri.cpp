// The main screen's timetabling column: the login to the timetabling
// server, the launcher list in its three modes, opening and switching
// timetable files with their file passwords, the backup reminder, logging
// out and the lost timetabling connection.
#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "Utils/versiotieto.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/salaista.h"
#include "mainscreen/HelpUtils.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "mainscreen/UusiPaaRuutuTiedostot.h"
#include "print/TulostusEsikatseluForm.h"
#include "session/HttpConnection.h"
#include "vakri/files/VakriStress.h"
#include "vakri/files/VakriVarmaritFrm.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/selections/VakriOptimizationForm.h"
#include "vakri/views/VakriCliAsetuksetForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "config/IPUtils.h"
#include "config/SelkarHub.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "record/kouluntiedot.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMaintenanceUtils.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriTest.h"
#include "vakri/views/VakriVarit.h"


namespace {

// Launcher numbers.
constexpr int32_t PrvTiedosto = 1000;
// The sign of a launcher number tells the kinds of line apart: file lines share the positive
// PrvTiedosto and are identified by their text, while separators and actions are negative.
// VakriListaClick opens a file for an unlisted number above zero, so a new action needs a negative
// number of its own.
constexpr int32_t PrvErotin = -1000;
constexpr int32_t PrvSijoittelu = -10;
constexpr int32_t PrvRyhmittely = -11;
constexpr int32_t PrvPerustiedot = -12;
constexpr int32_t PrvValinnat = -13;
constexpr int32_t PrvVarmuuskopiot = -50;
constexpr int32_t PrvAsetukset = -51;
constexpr int32_t PrvUusi = -2;
constexpr int32_t PrvHaeResurssi = -31;
constexpr int32_t PrvTuo = -80;
constexpr int32_t PrvKirjauduUlos = -100;
constexpr int32_t PrvVaihda = -101;
constexpr int32_t PrvVersionhallinta = -102;

// Without a timetabling user the answer is false, so callers need no null check of their own.
bool PrvSallittu(int32_t Oikeus) { return VakriUser() && VakriUser()->Sallittu(Oikeus); }

// The first three numbers of a version text.
QString PrvLyhytVersio(const QString& Versio) { return ShortVersionText(Versio); }

// The backup date of a maintenance reply: its first ten characters.
TDateTime PrvVarmuuskopioPvm(const QByteArray& Vastaus) {
  // The reply may begin with either date form: "2024-03-05 14:20" is cut to "2024-03-05" and read
  // by the first pattern, "05.03.2024" by the second. An empty or unreadable reply gives 1, which
  // CheckVakriBackups takes as no backup at all.
  const QString t = QString::fromLatin1(Vastaus.left(10));
  QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
  TDateTime tulos = 1;
  if (!d.isValid() || !TryEncodeDate(d.year(), d.month(), d.day(), tulos)) return 1;
  return tulos;
}

}  // namespace

// ---------------------------------------------------------------------------
// The launcher

bool TIsoPaaruutu::VakriKaytettavissa() {
  // Rights are examined only when there is a session and no timetabling connection yet. Without a
  // session the column stays usable, and once connected it is not withdrawn even if the registry
  // rights would now say no.
  if (!FSession || FVakriTalk) return true;
  TClientOikeudet* o = FSession->Oikeudet();
  if (!o) return false;
  // One right out of these is enough to show the column; which launcher lines then appear is
  // decided separately in NaytaVakriLista.
  for (int32_t oikeus : {2, 241, 242, 243, 244, 245, 246})
    if (o->VakriSallittu(oikeus)) return true;
  return false;
}

// Mode 0 shows the login fields, 1 the list of files and 2 the actions on the open file. The mode
// is stored before the access check, so FVakriListaMode holds the requested mode even when the
// column ends up hidden.
void TIsoPaaruutu::NaytaVakriLista(int Mode) {
  FVakriListaMode = Mode;
  if (!VakriKaytettavissa()) {
    SetPaaruutuMode(prOnlySelkar);
    VakriLabel->SetCaption(QString());
    return;
  }
  SetPaaruutuMode(Mode == 0 ? prSelkar_VakriLogin : prSelkarVakri);
  // Files are drawn with their publication marks; the action lines plainly.
  VakriLista->SetStyle(Mode == 1 ? lbOwnerDrawFixed : lbStandard);
  // The mouse handler keeps its hint state here between moves, so it starts empty whenever the
  // mode is set.
  FHintTunniste.clear();
  if (Mode == 1) {
    NaytaVakriPikaHaku(true);
    VakriTiedNimi->SetCaption(LocText(7017, QStringLiteral("Valitse listalta työjärjestys")));
    VakriLista->SetItemHeight(ScaleByDpi(15));
    VakriLista->SetShowHint(true);
    HaeVakriTiedostot();
  } else if (Mode == 2) {
    NaytaVakriPikaHaku(false);
    VakriLista->SetItemHeight(ScaleByDpi(15));
    VakriLista->SetShowHint(true);
    VakriLista->Clear();
    const QString tyhja;
    // Right 2 opens the four timetable windows at once, and 241 to 244 open them one by one. The
    // settings and backup lines below do not follow right 2: they need 245 and 246 themselves.
    if (PrvSallittu(2) || PrvSallittu(241))
      VakriLista->AddItem(LocText(102, QStringLiteral("Perustiedot")), PrvPerustiedot);
    if (PrvSallittu(2) || PrvSallittu(242))
      VakriLista->AddItem(LocText(26, QStringLiteral("Valinnat")), PrvValinnat);
    if (PrvSallittu(2) || PrvSallittu(243))
      VakriLista->AddItem(LocText(69, QStringLiteral("Ryhmittely")), PrvRyhmittely);
    if (PrvSallittu(2) || PrvSallittu(244))
      VakriLista->AddItem(LocText(103, QStringLiteral("Sijoittelu")), PrvSijoittelu);
    VakriLista->AddItem(tyhja, PrvErotin);
    if (PrvSallittu(245)) VakriLista->AddItem(LocText(239, QStringLiteral("Yleiset asetukset")), PrvAsetukset);
    if (PrvSallittu(246)) VakriLista->AddItem(LocText(5722, QStringLiteral("Varmuuskopiointi")), PrvVarmuuskopiot);
    TClientOikeudet* o = FSession ? FSession->Oikeudet() : nullptr;
    if (o && o->VakriVersionHallintaSallittu())
      VakriLista->AddItem(LocText(30987, QStringLiteral("Versionhallinta")), PrvVersionhallinta);
    VakriLista->AddItem(tyhja, PrvErotin);
    VakriLista->AddItem(LocText(9945, QStringLiteral("Vaihda työjärjestystä...")), PrvVaihda);
    VakriLista->AddItem(tyhja, PrvErotin);
    VakriLista->AddItem(LocText(5723, QStringLiteral("Kirjaudu ulos Vakrista")), PrvKirjauduUlos);
    PaivitaTiedostonNimi();
  } else {
    VakriTiedNimi->SetCaption(QString());
    // The settings are completed from the registry's school record before the fields are filled
    // from them, so the order matters: the edits show what FSettings holds afterwards. Without a
    // record an empty host and port 0 are passed.
    if (FKoulunTiedot)
      FSettings->TaydennaVakriOsoite(FKoulunTiedot->VakriServerHost(), FKoulunTiedot->VakriServerPort());
    else
      FSettings->TaydennaVakriOsoite(QString(), 0);
    VakriPikaHaku->SetText(QString());
    VakriServerEdit->SetText(FSettings->VakriHost);
    VakriPortEdit->SetText(QString::number(FSettings->VakriPort));
  }
}

void TIsoPaaruutu::NaytaVakriPikaHaku(bool Nayta) {
  // The list fills what the search field leaves free, ending one pixel
  // above the field.
  VakriPikaHaku->SetVisible(Nayta);
  // The list is first aligned to fill its parent with the field's visibility already set, so that
  // BoundsRect gives the space left over. Only then is the alignment dropped and the height cut by
  // one: a free area 300 high gives a list of 299. The four anchors come last, making the list
  // follow later resizing from these bounds.
  VakriLista->SetAnchors(TAnchors{akLeft, akTop});
  VakriLista->SetAlign(alClient);
  if (Nayta) {
    const TRect r = VakriLista->BoundsRect();
    VakriLista->SetAlign(alNone);
    VakriLista->SetBounds(r.Left, r.Top, r.Width(), r.Height() - 1);
    VakriLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  }
  if (Nayta) VakriPikaHaku->SetTextHint(LocText(14, QStringLiteral("Hae")) + QStringLiteral("   "));
}

// A field whose text equals the hint counts as empty. The comparison is with the word and its
// three trailing spaces, exactly as NaytaVakriPikaHaku builds the hint, so the two must change
// together; a user typing just the word without the spaces still searches for it.
QString TIsoPaaruutu::PikaHakuTeksti(TEdit* Haku) const {
  if (!Haku) return QString();
  const QString t = Haku->Text();
  return t == LocText(14, QStringLiteral("Hae")) + QStringLiteral("   ") ? QString() : t;
}

void TIsoPaaruutu::VakriPikaHakuKeyUp(TObject*, TVirtualKey&, TShiftState) { FilteroiVakriLista(); }

// The number of the clicked line selects the action. Several actions rebuild or clear the list, so
// the number is read before the switch and the list is not consulted after an action.
void TIsoPaaruutu::VakriListaClick(TObject*) {
  const int i = VakriLista->ItemIndex();
  if (i < 0) return;
  const int32_t nro = VakriLista->GetNum(i);
  switch (nro) {
    case PrvSijoittelu: AvaaSijoittelu(); break;
    case PrvRyhmittely: AvaaRyhmittely(); break;
    case PrvPerustiedot: AvaaPerustiedot(); break;
    case PrvValinnat: AvaaValinnat(); break;
    case PrvVarmuuskopiot: AvaaVarmuuskopiot(); break;
    case PrvAsetukset: AvaaAsetukset(); break;
    case PrvUusi: AvaaVakriDialogi(vilUusiTiedosto); break;
    case PrvHaeResurssi: AvaaVakriDialogi(vilHaeResurssi); break;
    case PrvTuo: TuoVakriTiedosto(); break;
    case PrvKirjauduUlos: VakriKirjauduUlos(false); break;
    case PrvVaihda: VaihdaTiedosto(); break;
    case PrvVersionhallinta: AvaaVersionhallinta(); break;
    // A separator cannot stay selected.
    case PrvErotin: VakriLista->SetItemIndex(-1); break;
    default:
      // The file is opened by the server file name stored in the line, not by the text shown,
      // which may be a caption.
      if (nro > 0) {
        TNumListBoxItem* item = VakriLista->GetTunniste(i);
        if (item) AvaaVakriTiedosto(item->StrTunniste);
      }
      break;
  }
}

// The search text is split at commas and a file is listed when its name matches one of the parts:
// "abc,xyz" looks for *abc* and *xyz*. An empty search gives the pattern **, which lists the files
// unfiltered. The action lines are added after the files whatever the search is.
void TIsoPaaruutu::FilteroiVakriLista() {
  QStringList haut = PikaHakuTeksti(VakriPikaHaku).split(QLatin1Char(','));
  if (haut.isEmpty()) haut << QString();
  VakriLista->Clear();
  if (FVakriTalk) {
    // Acquire and Release form a pair, so the exception path releases too before passing the error
    // on. The inner lock is scoped to the if block and is therefore let go before Release on both
    // paths.
    TVakriClientKoulut* peili = FVakriTalk->Acquire(QStringLiteral("TIsoPaaruutu.FilteroiVakriLista"));
    try {
      if (peili) {
        TLockHold hold(peili->KoulutLock(), QStringLiteral("TIsoPaaruutu.FilteroiVakriLista"));
        TSafeTList* koulut = peili->CliTalkKoulut();
        for (int i = 0; i < koulut->Count(); ++i) {
          auto* e = static_cast<TVakriClientTalkKoulu*>(koulut->Items(i));
          // The caption is what the user sees and searches; the file name stands in for it when
          // there is no caption.
          const QString nimi = e->Caption().isEmpty() ? e->Filename() : e->Caption();
          for (const QString& h : haut) {
            if (WildcardMatch(nimi, QStringLiteral("*") + h + QStringLiteral("*"))) {
              // The line keeps the raw entry pointer beside the file name, so it must not outlive
              // the session's entries. The break that follows keeps a file matching two search
              // parts from being listed twice.
              VakriLista->AddItem(nimi, PrvTiedosto, e->Filename(), e);
              break;
            }
          }
        }
      }
    } catch (...) {
      FVakriTalk->Release(peili);
      throw;
    }
    FVakriTalk->Release(peili);
  }
  VakriLista->AddItem(QString(), PrvErotin);
  // Creating and importing files depend on the timetabling user's right to change, whereas the
  // resource search below depends on the registry session's rights. Either group may be present
  // without the other.
  if (VakriUser() && VakriUser()->SallittuChange()) {
    VakriLista->AddItem(LocText(5724, QStringLiteral("Uusi Vakri-tiedosto...")), PrvUusi);
    VakriLista->AddItem(LocText(5681, QStringLiteral("Tuo Vakri-tiedosto...")), PrvTuo);
    VakriLista->AddItem(QString(), PrvErotin);
  }
  TClientOikeudet* o = FSession ? FSession->Oikeudet() : nullptr;
  if (o && o->VakriKaikkiSallittu()) {
    VakriLista->AddItem(LocText(9946, QStringLiteral("Etsi resurssia")) + QStringLiteral("..."), PrvHaeResurssi);
    VakriLista->AddItem(QString(), PrvErotin);
  }
  VakriLista->AddItem(LocText(5723, QStringLiteral("Kirjaudu ulos Vakrista")), PrvKirjauduUlos);
}

// Without a connection the list is rebuilt with its action lines alone. With one, the file entries
// are fetched anew, and customers are set only after a successful fetch. A failed fetch is logged
// and the list is still rebuilt, so the user keeps the action lines, logging out among them.
void TIsoPaaruutu::HaeVakriTiedostot() {
  if (!FVakriTalk) {
    FilteroiVakriLista();
    return;
  }
  FVakriTalk->ClearKoulut(FVakriTalk->ActiveKoulu());
  if (!FVakriTalk->HaeSallitutKoulut(false, false))
    TLog::Warning(QStringLiteral("TIsoPaaruutu.HaeVakriTiedostot"), QStringLiteral("No file list"));
  else
    AsetaTiedostojenAsiakkaat();
  FilteroiVakriLista();
}

void TIsoPaaruutu::VakriListaDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
  try {
    // Standard exceptions stop here instead of leaving the paint handler. The flag asks for the
    // list to be redone later, since rebuilding it in the middle of drawing would change the lines
    // being drawn.
    TVakriFilePickerUtils::ListDrawItem(Control, Index, Rect, State);
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.VakriListaDrawItem"), QString::fromUtf8(e.what()));
    FVakriListaUudelleen = true;
  }
}

void TIsoPaaruutu::VakriListaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  // Only the file mode has lines with file entries behind them for the hint code to look up.
  if (FVakriListaMode != 1) return;
  try {
    TVakriFilePickerUtils::ListMouseMove(Sender, Shift, X, Y, FHintTunniste);
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.VakriListaMouseMove"), QString::fromUtf8(e.what()));
    FVakriListaUudelleen = true;
  }
}

// ---------------------------------------------------------------------------
// Windows

void TIsoPaaruutu::AvaaVakriIkkuna(int Laji, int32_t NaytettavaTyyppi, const QString& NaytettavaTxt) {
  // The common way to open a main timetabling window; with no file open, or when no window is
  // created, nothing happens.
  if (!FVakriKoulu) return;
  TVakriPaaForm* w = LuoVakriIkkuna(static_cast<TVakriWindows>(Laji));
  if (!w) return;
  // The tag is how the logout code recognises timetabling windows among the forms on the screen.
  w->SetTag(VakriIkkunaTag);
  // Type 0 means that no particular resource was asked for. The resource is handed over before
  // SetKoulu and Show, so the window already has it when it receives its school.
  if (NaytettavaTyyppi != 0) {
    w->SetNaytettavaTyyppi(NaytettavaTyyppi);
    w->SetNaytettavaTxt(NaytettavaTxt);
  }
  w->SetKoulu(FVakriKoulu);
  w->Show();
}

// The OnAvaaVakriDialogi hook is asked first, and when it returns true its result is final.
// Otherwise the switch opens the built-in dialog. The settings, backup and version dialogs pass on
// their own result; the other kinds return 0, so their callers learn nothing from it.
int TIsoPaaruutu::AvaaVakriDialogi(TVakriIkkunaLaji Laji) {
  TVakriIkkunaPyynto p;
  p.Laji = Laji;
  p.Koulu = FVakriKoulu;
  p.Kutsuja = this;
  if (int tulos = 0; OnAvaaVakriDialogi && OnAvaaVakriDialogi(p, tulos)) return tulos;
  switch (Laji) {
    case vilAsetukset: return AvaaVakriAsetukset(FVakriKoulu, this);
    case vilVarmuuskopiot: return AvaaVakriVarmuuskopiot(FVakriKoulu, false);
    case vilVersionhallinta: return AvaaVakriVarmuuskopiot(FVakriKoulu, true);
    case vilStressaaja:
      if (FVakriKoulu) NaytaVakriStressaaja(FVakriKoulu, this);
      return 0;
    case vilDedazodo: AvaaOptimointi(FVakriKoulu, this); return 0;
    case vilTesti: {
      // The form is shown without a modal loop and is owned by Application, so it stays open after
      // this call has returned.
      auto* f = new TTestForm(Application);
      f->FKoulu = FVakriKoulu;
      CenterForm(f, this);
      f->Show();
      return 0;
    }
    case vilUusiTiedosto: VakriUusiLukkari(*this); return 0;
    case vilPoistaTiedosto: PoistaVakriTiedosto(*this); return 0;
    case vilHaeResurssi: VakriHaeResurssi(*this); return 0;
  }
  return 0;
}

void TIsoPaaruutu::AvaaPerustiedot() { AvaaVakriIkkuna(kwPerustiedot); }
void TIsoPaaruutu::AvaaRyhmittely() { AvaaVakriIkkuna(kwRyhmittely); }
void TIsoPaaruutu::AvaaValinnat() { AvaaVakriIkkuna(kwValinnat); }

void TIsoPaaruutu::AvaaSijoittelu() {
  // A teacher limited to the own timetable starts at the own resource.
  TVakriUser* user = VakriUser();
  // Applies to a user with right 9 but not 13 whose resource identifier is known. When the open
  // file has no resource with that identifier, the window opens without a preselected resource.
  if (FVakriKoulu && user && user->Sallittu(9) && !user->Sallittu(13) && !user->TunnisteVakrissa().isEmpty()) {
    if (TResurssi* r = FVakriKoulu->FindResurssi(user->TunnisteVakrissa(), 0)) {
      AvaaVakriIkkuna(kwSijoittelu, 1, r->LongCaption());
      return;
    }
  }
  AvaaVakriIkkuna(kwSijoittelu);
}

void TIsoPaaruutu::AvaaAsetukset() {
  if (!FVakriKoulu) return;
  try {
    // The settings dialog answers mrYes to ask for the file to be deleted. The deletion starts
    // only after the dialog has returned, so the file is not removed underneath the dialog that
    // shows it.
    if (AvaaVakriDialogi(vilAsetukset) == mrYes) AvaaVakriDialogi(vilPoistaTiedosto);
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.AvaaAsetukset"), e);
  }
}

void TIsoPaaruutu::AvaaVarmuuskopiot() {
  if (FVakriKoulu) AvaaVakriDialogi(vilVarmuuskopiot);
}

void TIsoPaaruutu::VaihdaTiedosto() {
  if (FVakriKoulu) KysyVaihdaTyojarjestys(this, FVakriKoulu);
}

void TIsoPaaruutu::AvaaVersionhallinta() {
  if (FVakriKoulu) AvaaVakriDialogi(vilVersionhallinta);
}

void TIsoPaaruutu::mnuVakriStressClick(TObject*) {
  if (FVakriKoulu) AvaaVakriDialogi(vilStressaaja);
}

void TIsoPaaruutu::mnuVakriDedazodoClick(TObject*) {
  if (FVakriKoulu) AvaaVakriDialogi(vilDedazodo);
}

void TIsoPaaruutu::mnuVakriTestClick(TObject*) {
  if (FVakriKoulu) AvaaVakriDialogi(vilTesti);
}

// ---------------------------------------------------------------------------
// Login

void TIsoPaaruutu::AlustaVakriUser() {
  // An existing user object is kept, so repeated logins do not replace it. When there are no
  // registry rights the method ends here, without touching the callback or the identifier.
  if (!VakriUser()) SetVakriUser(std::make_unique<TVakriUser>());
  TClientOikeudet* o = FSession ? FSession->Oikeudet() : nullptr;
  if (!o) return;
  // The session may go before the user: the rights are asked through it.
  VakriUser()->SetOnVakriSallittu([this](int32_t Id) {
    TClientOikeudet* oik = FSession ? FSession->Oikeudet() : nullptr;
    return oik && oik->VakriSallittu(Id);
  });
  AsetaTunnisteVakrissa(o->Opettajanumero());
}

// The identifier is taken from field 40000 and, if that is blank, computed by HetuHashId from
// field 4. A number of 0 or less, a missing session or a failed lookup leaves it empty. The empty
// value is stored as well, so an identifier from an earlier login does not linger; AvaaSijoittelu
// then opens without a resource.
void TIsoPaaruutu::AsetaTunnisteVakrissa(int32_t OpettajaNumero) {
  QString tunniste;
  if (FSession && OpettajaNumero > 0) {
    try {
      tunniste = FSession->GetFieldText(QStringLiteral("opthenk"), OpettajaNumero, 40000).trimmed();
      if (tunniste.isEmpty()) {
        const QString hetu = FSession->GetFieldText(QStringLiteral("opthenk"), OpettajaNumero, 4).trimmed();
        if (!hetu.isEmpty()) tunniste = HetuHashId(hetu);
      }
    } catch (const Exception& e) {
      TLog::Warning(QStringLiteral("TIsoPaaruutu.AsetaTunnisteVakrissa"), e);
    }
  }
  if (VakriUser()) VakriUser()->SetTunnisteVakrissa(tunniste);
}

void TIsoPaaruutu::LoginToVakriClick(TObject*) {
  // The edited address goes into the settings first, because KirjauduVakriin connects with what
  // FSettings holds.
  FSettings->VakriHost = VakriServerEdit->Text().trimmed();
  bool ok = false;
  FSettings->VakriPort = VakriPortEdit->Text().trimmed().toInt(&ok);
  // Text that is not a whole number, such as "80a" or an empty field, gives the default port
  // instead of the 0 that toInt returns.
  if (!ok) FSettings->VakriPort = TClientSettings::DefaultVakriPort;
  ShowHelpVideosInfo();
  // The views start from their default colours.
  LataaVarit(nullptr, true);
  if (KirjauduVakriin()) VakriKirjautunut();
}

void TIsoPaaruutu::ShowHelpVideosInfo() {
  if (!HelpExtrasEnabled() || !FShowHelpVideosInfo) return;
  // Cleared before the box is shown, so the notice comes at most once for this setting of the
  // flag, whatever the user answers. Setting 601 is written only when the user ticks the option
  // not to see it again.
  FShowHelpVideosInfo = false;
  const QString teksti =
      LocText(12289, QStringLiteral("Olemme julkaisseet ohjevideoita Vakrin eri toimintojen käyttöön.")) +
      QStringLiteral("\r\n\r\n") +
      LocText(12290, QStringLiteral("Pääset ohjevideoihin Vakrin pääikkunoiden Ohje-valikosta tai alla olevasta "
                                    "linkistä.#13#10Myös Selkarin Muut toiminnot -osiosta löytyy linkki "
                                    "ohjevideoihin.")) +
      QStringLiteral("\r\n");
  const QString linkki =
      LocText(12291, QStringLiteral("Tutustu ohjevideoihin")) + QLatin1Char('|') + THelpUtils::HelpVideos();
  TStringList valinta;
  valinta.Add(LocText(9959, QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa")));
  // Replaces a busy cursor for as long as the box is open; the other message boxes here do the
  // same.
  TCursorScope normaali(crDefault);
  if (OptionRequestHelp(teksti, LocText(12292, QStringLiteral("Vakri-ohjevideot")), linkki, &valinta, 0, rqOk, false,
                        IDI_INFORMATION, this) != 1)
    return;
  if (TClientOikeudet* o = FSession ? FSession->Oikeudet() : nullptr)
    o->Asetukset()->SetAsetusText(601, QStringLiteral("0"), false);
}

// Connects and logs in, and returns true only with a live session in FVakriTalk. The timetabling
// user is prepared first because the rights callback must exist before the login. An existing
// connection gives false, so a second click on login cannot replace a session that windows may be
// using.
bool TIsoPaaruutu::KirjauduVakriin() {
  TCursorScope hourglass;
  AlustaVakriUser();
  if (!FSession || FVakriTalk) return false;

  // The server knows the registry user by name; the password stays empty.
  const QString kayttaja = FSession->Username();
  FVakriTalk = std::make_unique<TVakriKoulutManagerClient>();
  FVakriTalk->SetSettings(FSettings);
  // The registry server's advice on polling holds for both servers.
  if (const THttpPreferencesPtr& http = FSession->TransportOptions().Http)
    FVakriTalk->SetEventPollInterval(http->PreferredEventInterval());
  // The global accessor gets a plain pointer while FVakriTalk keeps the ownership. Wherever the
  // object is freed, the global must be cleared first.
  SetVakriTalk(FVakriTalk.get());
  // The cache is looked up when a school is forgotten and not captured here: it does not exist
  // until a file is opened, and SuljeVakri frees it before the session.
  FVakriTalk->OnForgetKoulu = [](TVakriKoulu* Koulu) {
    if (TVakriHakija* hakija = VakriHakija()) hakija->ClearToisenKoulunHaut(Koulu);
  };
  const TIpResolveResult ip = FSelkarHub->DomainToIP(FSettings->VakriHost, FSettings->VakriPort);
  const TConnectionStatus yhteys = FVakriTalk->Connect(ip, FSettings->Protocol());
  bool onnistui = false;
  QString virhe;
  // An incompatible version and a refused login leave their text in virhe for the common box
  // below. Other connection failures are shown at once by NaytaYhteysvirhe and leave virhe empty,
  // so the user does not get two boxes for one failure.
  if (yhteys == csVersionFail) {
    virhe = LocText(5698, QStringLiteral("Vakri serveri ei ole yhteensopiva clientin kanssa."));
  } else if (yhteys != csOk) {
    SetPaaruutuMode(prSelkar_VakriLogin);
    TCursorScope normaali(crDefault);
    NaytaYhteysvirhe(ip, true, true);
  } else {
    const QString palvelin = PrvLyhytVersio(ServerVersionText());
    const QString client = PrvLyhytVersio(FSettings->VakriVersionText);
    if (palvelin != client) {
      TCursorScope normaali(crDefault);
      Application->MessageBox(
          Format(LocText(5708, QStringLiteral("Vakri serverin versio on %s, joka eroaa clientin versiosta %s.")),
                 {palvelin, client}),
          LocText(5707, QStringLiteral("Clientillä ja serverillä ei ole sama versionumero")), MB_OK);
    }
    try {
      // If Login throws, onnistui stays false and the path continues as for a refused login, with
      // the text taken from Virhe.
      onnistui = FVakriTalk->Login(kayttaja, QStringLiteral("F"), QString());
    } catch (const Exception& e) {
      TLog::Warning(QStringLiteral("TIsoPaaruutu.KirjauduVakriin"), e);
    }
    if (!onnistui) virhe = FVakriTalk->Virhe();
  }
  if (!virhe.isEmpty()) {
    // The server's text is recognised in lower case, so its capitalisation does not matter. On a
    // match it is replaced by localised instructions; other errors are shown as they came.
    if (virhe.toLower().contains(QStringLiteral("ldap not enabled in vakriserver.ini"))) {
      const QString rivi = QStringLiteral("\r\n");
      virhe = Format(LocText(5685, QStringLiteral("Vakri serverillä ei ole LDAP-määrityksiä.%sTee määritykset "
                                                  "vakriserver.ini-tiedostoon, jos haluat käyttää "
                                                  "LDAP-tunnistusta.%s%s")),
                     {rivi, rivi, rivi}) +
              LocText(5684, QStringLiteral("Jos et aio käyttää LDAP-tunnistusta, varmista, että vuderovu.ini-"
                                           "tiedostossa on määritelty Selkarin sijainti:#13#10")) +
              LocText(5683, QStringLiteral("Host=\"Selkar-serverin ip-osoite\"#13#10Port=\"Selkar-serverin portti\""));
    }
    TCursorScope normaali(crDefault);
    Application->MessageBox(virhe, LocText(5709, QStringLiteral("Virhe kirjautumisen yhteydessä")),
                            MB_OK | MB_ICONINFORMATION);
  }
  // A failed login leaves no half-made session behind: VakriKaytettavissa and this method both
  // read a non-null FVakriTalk as being logged in.
  if (!onnistui) {
    if (VakriTalk() == FVakriTalk.get()) SetVakriTalk(nullptr);
    FVakriTalk.reset();
  }
  return onnistui;
}

void TIsoPaaruutu::VakriKirjautunut() {
  // Reached after the login, after opening a file and after switching to another. Straight after
  // the login there is no file yet, so the file list is shown and the timer and cache wait until
  // one is opened.
  if (!FVakriKoulu) {
    NaytaVakriLista(1);
    return;
  }
  // The timer, like the cache below, is created for the first file and reused on a switch, which
  // only hands it the new school.
  if (!FVakriUpdateTimer) {
    FVakriUpdateTimer = std::make_unique<TVakriUpdateTimer>();
    // The timer is freed with the timetabling side: not inside its own tick,
    // so the main timer's next tick handles the loss.
    FVakriUpdateTimer->OnNotActive = [this](TObject*) {
      if (FVakriUpdateTimer->SilentMode()) return;
      FVakriUpdateTimer->SetEnabled(false);
      FVakriEiAktiivinen = true;
    };
    SetVakriUpdateTimer(FVakriUpdateTimer.get());
  }
  FVakriUpdateTimer->SetKoulu(FVakriKoulu);
  if (!FVakriHakija) {
    FVakriHakija = std::make_unique<TVakriHakija>();
    SetVakriHakija(FVakriHakija.get());
  }
  FVakriHakija->SetKoulu(FVakriKoulu);
  if (VakriUser()) VakriUser()->SetUserRyhmaFormat(FVakriKoulu->RyhmaNimiFormat());
  // Every school opened starts the per-login options afresh, the width of
  // the windows' shared upper panel among them.
  AlustaAsetukset();
  // The lines from here on fill values for this school, so they must stay after AlustaAsetukset,
  // which would otherwise wipe the search text stored in the options.
  SetNimiPaneelinLeveys(ScaleByDpi(250));
  LataaVarit(FVakriKoulu, false);
  SetKouluWeekStartDay(FVakriKoulu->WeekStartDay());
  SetKouluDisplayMinutesAsDesimal(FVakriKoulu->DisplayMinutesAsDesimal());
  VakriOptions().PikaHakuTeksti = PikaHakuTeksti(VakriPikaHaku);
  NaytaVakriLista(2);
}

void TIsoPaaruutu::PaivitaTiedostonNimi() {
  if (!FVakriTalk || !FVakriKoulu) return;
  QString nimi = FVakriKoulu->KuvausWithVersion();
  if (FVakriKoulu->Version().Mode == vmDraft)
    nimi += QStringLiteral("  -  ") + LocText(30986, QStringLiteral("luonnos"));
  // An unchanged name ends the update, so the open windows are refreshed only when the caption
  // really changes. In the file mode the caption is a prompt, so the first opening gets past this
  // check.
  if (VakriTiedNimi->Caption() == nimi) return;
  VakriTiedNimi->SetCaption(nimi);
  SetKouluAllWindows(FVakriKoulu);
}

// The pointer is not owned here; files come from the session. Null is accepted and leaves no
// school active, in this object and in the session alike.
void TIsoPaaruutu::SetVakriKoulu(TVakriKoulu* Value) {
  FVakriKoulu = Value;
  if (FVakriTalk) FVakriTalk->SetActiveKoulu(Value);
  // A school becoming active shows its exam weeks again.
  if (Value) SetNaytaKoeviikot(true);
}

// ---------------------------------------------------------------------------
// Logging out and the lost connection

bool TIsoPaaruutu::OnVakriIkkuna(TCustomForm* Form) {
  // Tags 7 and 77 mark timetabling forms. Hidden ones do not count, and a null form gives false.
  return Form && (Form->Tag() == 7 || Form->Tag() == 77) && Form->Visible();
}

bool TIsoPaaruutu::SaakoKirjautuaUlos() {
  // Dialogs and explicit popups are left out of the count, so the question is asked only for
  // independent windows. With none open, logging out needs no confirmation.
  int lkm = 0;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (OnVakriIkkuna(f) && f->BorderStyle() != bsDialog && f->PopupMode() != pmExplicit) ++lkm;
  }
  if (lkm == 0) return true;
  return Application->MessageBox(LocText(5720, QStringLiteral("Sinulla on vielä avoimia Vakri ruutuja. Haluatko "
                                                              "varmasti kirjautua ulos Vakrista?")),
                                 LocText(5719, QStringLiteral("Kirjaudutaanko Vakrista ulos?")), MB_YESNO) == IDYES;
}

// Force skips the question for cases where carrying on is impossible, such as a failed update
// right after a file was opened.
void TIsoPaaruutu::VakriKirjauduUlos(bool Force) {
  if (!Force && !SaakoKirjautuaUlos()) return;
  SuljeVakri();
  VakriLista->Clear();
  NaytaVakriLista(0);
}

// Takes the timetabling side down in dependency order: links between forms, then the forms, the
// cache, the timer and last the session whose files they all use. It can be called with parts
// missing, as each is tested first, and it neither asks nor changes the launcher mode; the callers
// do that.
void TIsoPaaruutu::SuljeVakri() {
  auto onPaaForm = [](TCustomForm* f) { return dynamic_cast<TVakriPaaForm*>(f) != nullptr; };
  auto onEsikatselu = [](TCustomForm* f) { return dynamic_cast<TEsikatseluForm*>(f) != nullptr; };
  auto vakriTagi = [](TCustomForm* f) { return f->Tag() == 7 || f->Tag() == 77; };

  // Forms that pop up over a timetabling window are detached first, so they do not keep a parent
  // that is about to be freed.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->PopupParent() && vakriTagi(f->PopupParent())) {
      f->SetPopupParent(nullptr);
      f->SetPopupMode(pmNone);
    }
  }
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* paa = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i))) paa->ReleaseSubForms();

  // The forms are collected before the first one is freed, because deleting a form while walking
  // Screen's list would shift the indexes. The main screen itself is skipped.
  std::vector<TCustomForm*> paaIkkunat, esikatselut, dialogit;
  TKysyNimi* kysymys = nullptr;
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (f == this) continue;
    // A form embedded in a window's page goes with its host.
    if (f->Parent()) continue;
    if (onPaaForm(f))
      paaIkkunat.push_back(f);
    else if (onEsikatselu(f))
      esikatselut.push_back(f);
    else if (f->Tag() == 7 && f->Visible())
      dialogit.push_back(f);
    else if (!kysymys && f->Visible())
      kysymys = dynamic_cast<TKysyNimi*>(f);
  }
  if (kysymys) kysymys->Sulje();
  // A form in its modal loop ends it and goes once the loop has returned.
  auto vapauta = [](TCustomForm* f) {
    if (f->Modal())
      f->Release();
    else
      delete f;
  };
  for (TCustomForm* f : paaIkkunat) {
    // For a modal window the result ends its loop, which is what lets the deferred Release take
    // effect.
    f->SetModalResult(mrCancel);
    vapauta(f);
  }
  for (TCustomForm* f : esikatselut) {
    if (!f->Modal()) f->Close();
    vapauta(f);
  }
  for (TCustomForm* f : dialogit) {
    f->SetModalResult(mrCancel);
    vapauta(f);
  }

  // The cache unregisters from the timer, so it goes first.
  if (FVakriHakija) {
    // The global is cleared only if it still points to this object, so one set by someone else is
    // left alone. The timer and the session are treated the same way.
    if (VakriHakija() == FVakriHakija.get()) SetVakriHakija(nullptr);
    FVakriHakija.reset();
  }
  if (FVakriUpdateTimer) {
    FVakriUpdateTimer->SetEnabled(false);
    if (VakriUpdateTimer() == FVakriUpdateTimer.get()) SetVakriUpdateTimer(nullptr);
    FVakriUpdateTimer.reset();
  }
  if (FVakriTalk) {
    // A failing Disconnect, likely when the connection is already lost, is logged and must not
    // stop the rest of the teardown.
    try {
      FVakriTalk->Disconnect();
    } catch (const Exception& e) {
      TLog::Warning(QStringLiteral("TIsoPaaruutu.SuljeVakri"), e);
    }
    if (VakriTalk() == FVakriTalk.get()) SetVakriTalk(nullptr);
    // The file lines point into the session's files: a box shown before the
    // list is rebuilt would let the list paint freed entries.
    if (VakriLista) VakriLista->Clear();
    FVakriTalk.reset();
  }
  // The school came from the session just freed, so the pointer must not survive it. The list of
  // files whose password was given is emptied too: the next login asks again.
  FVakriKoulu = nullptr;
  FVakriEiAktiivinen = false;
  FPassWdKoulut.clear();
}

void TIsoPaaruutu::VakriYhteysKatkesi(TObject*) {
  // While the timer is in silent mode the loss is ignored. Otherwise it is stopped at once, so it
  // does not tick again while the teardown and the message box are under way.
  if (FVakriUpdateTimer) {
    if (FVakriUpdateTimer->SilentMode()) return;
    FVakriUpdateTimer->SetEnabled(false);
  }
  QString viesti;
  if (FVakriTalk) {
    // The logout message has to be fetched before SuljeVakri, which frees the session that holds
    // it. When there is none, the general text about a lost connection is used.
    const TVakriHotMessageItem item = FVakriTalk->GetHotMessage();
    if (item.HotType == hmtLogout) viesti = item.Msg;
  }
  SuljeVakri();
  if (viesti.isEmpty()) viesti = LocText(5718, QStringLiteral("Yhteys Vakri serveriin katkesi."));
  {
    TCursorScope normaali(crDefault);
    Application->MessageBox(viesti, LocText(5717, QStringLiteral("Yhteys serveriin katkesi.")), MB_OK);
  }
  VakriLista->Clear();
  NaytaVakriLista(0);
}

// Cancels the modal timetabling dialogs and tells whether there were any. It only sets their
// results: each dialog goes when control returns to its own loop, so after true the caller must
// not assume they are gone.
bool TIsoPaaruutu::PeruutaVakriDialogit() {
  bool loytyi = false;
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (OnVakriIkkuna(f) && f->Modal()) {
      f->SetModalResult(mrCancel);
      loytyi = true;
    }
  }
  return loytyi;
}

// ---------------------------------------------------------------------------
// Opening timetable files

bool TIsoPaaruutu::PassWdAnnettu(const QByteArray& UniqueId) const {
  return std::find(FPassWdKoulut.begin(), FPassWdKoulut.end(), UniqueId) != FPassWdKoulut.end();
}

void TIsoPaaruutu::LisaaPassWdKoulu(const QByteArray& UniqueId) {
  // Keeps the list free of duplicates when the same file is opened or switched to repeatedly.
  if (!PassWdAnnettu(UniqueId)) FPassWdKoulut.push_back(UniqueId);
}

// Returns 1 when the file may be opened, 0 when the question was not completed and -1 after a
// wrong password, which has then already been reported. Admin and support mode, and files that do
// not ask, pass directly. A password given earlier in the session counts only when switching;
// opening from the list asks again.
int TIsoPaaruutu::TarkistaTiedostonSalasana(TVakriKoulu* Koulu, bool Vaihto) {
  if (FSettings->AdminMode || FSettings->SupportMode || !Koulu->AskFilePasswdInLogin()) return 1;
  if (Vaihto && PassWdAnnettu(Koulu->UniqueId())) return 1;
  TCursorScope normaali(crDefault);
  const int tulos = KysyTiedostonSalasana(Koulu->FilePassword(), this);
  if (tulos == -1) {
    Application->MessageBox(LocText(5689, QStringLiteral("Syöttämäsi salasana on väärin.")),
                            LocText(5688, QStringLiteral("Väärä salasana")), MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  return tulos == 1 ? 1 : 0;
}

void TIsoPaaruutu::NaytaVakriPaivitysVirhe(int32_t Koodi) { NaytaPaivitysVirhe(Koodi, this); }

void TIsoPaaruutu::AvaaVakriTiedosto(const QString& SrvFileName) {
  NaytaVakriPikaHaku(false);
  if (!FVakriTalk) return;
  // Remembers the search as it was when the first file was opened; VaihdaTyojarjestys puts it back
  // into the field. Later openings with a file already active leave it alone.
  if (!FVakriKoulu) FVakriPikaHakuAlussa = VakriPikaHaku->Text();
  {
    TCursorScope hourglass;
    FVakriKoulu = FVakriTalk->AvaaKoulu(SrvFileName, true);
    if (FVakriKoulu) {
      if (TarkistaTiedostonSalasana(FVakriKoulu, false) == 1) {
        // The password is recorded as given only after it has passed, so switching back to this
        // file later does not ask again.
        LisaaPassWdKoulu(FVakriKoulu->UniqueId());
        FVakriTalk->SetActiveKoulu(FVakriKoulu);
        SetNaytaKoeviikot(true);
        FVakriTalk->ClearKoulut(FVakriKoulu);
        // If the update fails after the file became active, the user is logged out by force
        // instead of working on incomplete data. The return matters: SuljeVakri has freed the
        // session by then.
        if (!FVakriTalk->HaeSallitutKoulut(false, true)) {
          NaytaVakriPaivitysVirhe(2);
          VakriKirjauduUlos(true);
          return;
        }
      } else {
        // A file refused at the password is dropped, and with FVakriKoulu null the method ends
        // below without opening the launcher's actions.
        FVakriKoulu->SetChangeCount(0);
        FVakriKoulu = nullptr;
      }
    }
  }
  if (!FVakriKoulu) return;
  // Runs after the hourglass scope has closed. The backup reminder follows last, as it may open a
  // box over a launcher that already shows the file.
  VakriKirjautunut();
  CheckVakriBackups(0, this);
}

bool TIsoPaaruutu::VaihdaTyojarjestys(TVakriKoulu* Koulu) {
  if (!Koulu || !FVakriTalk) return false;
  VakriPikaHaku->SetText(FVakriPikaHakuAlussa);
  // Checked before anything about the current file changes, so a wrong or cancelled password
  // leaves it active. A failed update further down is different: it also returns false, but the
  // user has been logged out.
  if (TarkistaTiedostonSalasana(Koulu, true) != 1) return false;
  {
    TCursorScope hourglass;
    LisaaPassWdKoulu(Koulu->UniqueId());
    // Must come before VakriKirjautunut, which passes FVakriKoulu on to the timer, the cache and
    // the options.
    SetVakriKoulu(Koulu);
    if (!FVakriTalk->HaeSallitutKoulut(false, true)) {
      NaytaVakriPaivitysVirhe(3);
      VakriKirjauduUlos(true);
      return false;
    }
  }
  VakriKirjautunut();
  return true;
}

void TIsoPaaruutu::TuoVakriTiedosto() {
  QString nimi;
  // The hook replaces the built-in import when set. The leading :: is needed to reach the free
  // function, since inside the class the plain name means this method.
  if (!(OnTuoVakriTiedosto ? OnTuoVakriTiedosto(nimi) : ::TuoVakriTiedosto(this, nimi))) return;
  AvaaVakriTiedosto(nimi);
  TStringList valinnat;
  // The import can succeed without the file being open afterwards, for example when its password
  // is cancelled. The success message is then shown without the option, and the check after it
  // ends the method.
  if (FVakriKoulu && FVakriKoulu->JulkinenKaikkiKoulut())
    valinnat.Add(LocText(11170, QStringLiteral("Tulosta lista sijoitusten päällekkäisyyksistä muiden julkisten "
                                               "tiedostojen kanssa")));
  const QString otsikko = LocText(5677, QStringLiteral("Tiedoston tuonti"));
  const int tulos = ShowOptionMessage(LocText(5678, QStringLiteral("Tiedoston tuonti onnistui.")), otsikko,
                                      valinnat.Count() > 0 ? &valinnat : nullptr, 0, false, IDI_INFORMATION, this);
  if (tulos != 1 || !FVakriKoulu) return;
  if (OnTulostaTuontiTuplat)
    OnTulostaTuontiTuplat(otsikko);
  else
    TulostaTiedostonTuplat(this, FVakriKoulu, otsikko, QString(), false);
}

// Mode 0 reminds when the newest backup is more than seven days old, mode 1 when there is none
// from today. Users without right 7, admin mode and files with too little in them to be worth a
// backup are passed over.
void TIsoPaaruutu::CheckVakriBackups(int Mode, TCustomForm* Parent) {
  if (!PrvSallittu(7) || FSettings->VakriAdminMode || !FVakriKoulu) return;
  if (!Parent) Parent = this;
  if (!FVakriKoulu->IsSijoituksia(10) && !FVakriKoulu->IsTALajitToimintoKaytossa()) return;
  TDateTime pvm = FVakriKoulu->LastVarmariPvm();
  // The date known to the file is used when there is one; the server is asked only otherwise. The
  // value 1 stands for no backup, and it remains if the request fails or gives an empty reply.
  if (pvm <= 0) {
    pvm = 1;
    if (FVakriTalk) {
      QByteArray vastaus;
      try {
        vastaus = FVakriTalk->Yllapito(FVakriKoulu->KouluId(), vmtGetDateOfNewestSnapshot, FVakriKoulu->UniqueId(),
                                       QByteArray(), QString());
      } catch (const Exception& e) {
        TLog::Warning(QStringLiteral("TIsoPaaruutu.CheckVakriBackups"), e);
      }
      if (!vastaus.isEmpty()) pvm = PrvVarmuuskopioPvm(vastaus);
    }
  }
  QString teksti, otsikko;
  if (pvm <= 1) {
    teksti = LocText(5673, QStringLiteral("Työjärjestyksestä ei ole otettu yhtään varmuuskopiota!"));
    otsikko = LocText(5672, QStringLiteral("Ei varmuuskopioita"));
  } else {
    // Whole calendar days are compared, not 24-hour periods: a backup at 23:50 yesterday is one
    // day old at 00:10 today and triggers mode 1. In mode 0 a backup from exactly seven days ago
    // gives no reminder, one from eight days ago does.
    const int paivia = static_cast<int>(std::floor(Date()) - std::floor(pvm));
    if (Mode == 0 && paivia > 7) {
      teksti = LocText(5671, QStringLiteral("Työjärjestyksen viimeisin varmuuskopio on yli viikon vanha!"));
      otsikko = LocText(5670, QStringLiteral("Ei tuoretta varmuuskopiota"));
    } else if (Mode == 1 && paivia > 0) {
      teksti = LocText(7436, QStringLiteral("Tänään ei ole otettu vielä yhtään varmuuskopiota!"));
      otsikko = LocText(5670, QStringLiteral("Ei tuoretta varmuuskopiota"));
    }
  }
  // A recent enough backup leaves the text empty, and so does a mode other than 0 and 1 when some
  // backup exists.
  if (teksti.isEmpty()) return;
  TStringList valinta;
  valinta.Add(LocText(5674, QStringLiteral("Ota uusi varmuuskopio")));
  TCursorScope normaali(crDefault);
  if (ShowOptionMessage(teksti, otsikko, &valinta, 0, false, IDI_INFORMATION, Parent) != 1) return;
  VakriPalvelut().OtaVarmuuskopio(dynamic_cast<TForm*>(Parent), FVakriKoulu);
}
