/*
 * Lists the server's backups of a school and takes, restores, removes or copies them, and imports
 * a local file to the server. The window's requests go through VarmaritYllapito, which turns every
 * failure into an empty reply, so its callers test the reply and need no exception handling.
 * HaeVarmarit fills the list and keeps each backup's server name with its row; the buttons send
 * that name back. The import runs apart from the window in TVakriTuonti::AvaaLocal, a chain of
 * checks and questions that ends in one copy to the server. The free functions at the end and
 * OtaVakriVarmuuskopio are the ways in.
 */
#include "vakri/files/VakriVarmaritFrm.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "session/CliTalk.h"
#include "vakri/files/VakriTuoKantaFrm.h"
#include "vakri/files/VakriVersionsForm.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriFileUtils.h"
#include "session/ClientSettings.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

// Without a user nothing is allowed.
bool VarmaritSallittu(int32_t Oikeus) { return VakriUser() && VakriUser()->Sallittu(Oikeus); }

// The two characters at Offset after the "[" of a backup name; empty
// without one.
QString VarmaritOsa(const QString& Tiedosto, int Offset) {
  // With "[050324143005" offset 1 gives "05", offset 3 "03" and offset 5 "24". Past the end of the
  // name mid gives a shorter or empty text, so a cut name does no harm here.
  const int i = Tiedosto.indexOf(QLatin1Char('['));
  if (i < 0) return QString();
  return Tiedosto.mid(i + Offset, 2);
}

int VarmaritViesti(const QString& Teksti, const QString& Otsikko, unsigned Liput) {
  // A caller may still hold the hourglass, as PalautaClick does when it reports a failure; the box
  // gets the normal cursor for as long as it is open.
  TCursorScope normaali(crDefault);
  return Application->MessageBox(Teksti, Otsikko, Liput);
}

// One maintenance request; a failed request answers nothing.
QByteArray VarmaritYllapito(TVakriKoulu* Koulu, TVakriMaintenanceType Komento, const QByteArray& Param,
                            const QByteArray& Param2 = QByteArray()) {
  // No connection, no school and a failed call all give the same empty reply. HaeVarmarit takes it
  // as no backups, the other callers as an error.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu) return QByteArray();
  try {
    return talk->Yllapito(Koulu->KouluId(), Komento, Param, Param2, QString());
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriVarmaritForm.Yllapito"), e);
    return QByteArray();
  }
}

}  // namespace

QString TVakriVarmari::Lajitteluavain() const {
  // A name without a time goes before every timed one.
  if (!Tiedosto.contains(QLatin1Char('['))) return QLatin1Char('0') + Kommentti;
  // Year, month, day, then the time, each two digits wide, so that text order is time order:
  // "[050324143005" gives "1240305143005". The comment at the end orders backups of the same
  // second.
  return QLatin1Char('1') + VarmaritOsa(Tiedosto, 5) + VarmaritOsa(Tiedosto, 3) + VarmaritOsa(Tiedosto, 1) + VarmaritOsa(Tiedosto, 7) +
         VarmaritOsa(Tiedosto, 9) + VarmaritOsa(Tiedosto, 11) + Kommentti;
}

// Builds the controls without captions; FormShow fills those in. The client size is set first
// because the positions are worked out from it, and the anchors keep them when the window is
// resized.
TVakriVarmaritForm::TVakriVarmaritForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VakriVarmaritForm"));
  SetTag(7);
  SetBorderStyle(bsSizeable);
  SetClientSize(ScaleByDpi(600), ScaleByDpi(380));
  Constraints().SetMinWidth(ScaleByDpi(510));
  Constraints().SetMinHeight(ScaleByDpi(350));

  // One button of the right-hand column. The handler comes as a member pointer, so the buttons
  // differ in just their name, height, anchors and handler.
  auto nappi = [this](const QString& Nimi, int Y, TAnchors Ankkurit, void (TVakriVarmaritForm::*Kasittelija)(TObject*)) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    b->SetBounds(ClientWidth() - ScaleByDpi(184), Y, ScaleByDpi(176), ScaleByDpi(25));
    b->SetAnchors(Ankkurit);
    b->SetParent(this);
    b->OnClick = [this, Kasittelija](TObject* s) { (this->*Kasittelija)(s); };
    return b;
  };
  const TAnchors ylhaalla{akTop, akRight};
  OtaVarmari = nappi(QStringLiteral("OtaVarmari"), ScaleByDpi(16), ylhaalla, &TVakriVarmaritForm::OtaVarmariClick);
  Palauta = nappi(QStringLiteral("Palauta"), ScaleByDpi(46), ylhaalla, &TVakriVarmaritForm::PalautaClick);
  Poista = nappi(QStringLiteral("Poista"), ScaleByDpi(76), ylhaalla, &TVakriVarmaritForm::PoistaClick);
  btnIrrota = nappi(QStringLiteral("btnIrrota"), ScaleByDpi(116), ylhaalla, &TVakriVarmaritForm::btnIrrotaClick);
  Sulje = nappi(QStringLiteral("Sulje"), ClientHeight() - ScaleByDpi(33), TAnchors{akRight, akBottom},
                &TVakriVarmaritForm::SuljeClick);
  Sulje->SetCancel(true);

  HaeGroup = new TGroupBox(this);
  HaeGroup->SetName(QStringLiteral("HaeGroup"));
  HaeGroup->SetBounds(ClientWidth() - ScaleByDpi(184), ScaleByDpi(156), ScaleByDpi(176), ScaleByDpi(92));
  HaeGroup->SetAnchors(ylhaalla);
  HaeGroup->SetParent(this);
  auto radio = [this](const QString& Nimi, int Y) {
    auto* r = new TRadioButton(this);
    r->SetName(Nimi);
    r->SetBounds(ScaleByDpi(8), Y, ScaleByDpi(164), ScaleByDpi(20));
    r->SetParent(HaeGroup);
    return r;
  };
  RadioViikko = radio(QStringLiteral("RadioViikko"), ScaleByDpi(18));
  RadioKuukausi = radio(QStringLiteral("RadioKuukausi"), ScaleByDpi(42));
  RadioKaikki = radio(QStringLiteral("RadioKaikki"), ScaleByDpi(66));
  // Checked before the click handlers are attached, so that it cannot reach RadioHaeClick and
  // through it Lataa, which needs the list created further down.
  RadioViikko->SetChecked(true);
  for (TRadioButton* r : {RadioViikko, RadioKuukausi, RadioKaikki})
    r->OnClick = [this](TObject* s) { RadioHaeClick(s); };

  VarmuusFrame = new TGroupBox(this);
  VarmuusFrame->SetName(QStringLiteral("VarmuusFrame"));
  VarmuusFrame->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ClientWidth() - ScaleByDpi(200),
                          ClientHeight() - ScaleByDpi(12));
  VarmuusFrame->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  VarmuusFrame->SetParent(this);

  VarmariPanel = new TPanel(this);
  VarmariPanel->SetName(QStringLiteral("VarmariPanel"));
  VarmariPanel->SetBevelOuter(bvNone);
  VarmariPanel->SetCaption(QString());
  VarmariPanel->SetParent(VarmuusFrame);
  VarmariPanel->SetAlign(alClient);

  Otsikot = new THeaderControl(this);
  Otsikot->SetName(QStringLiteral("Otsikot"));
  Otsikot->SetParent(VarmariPanel);
  Otsikot->SetAlign(alTop);
  Otsikot->SetHeight(ScaleByDpi(18));
  // Date, time and comment. FormShow and ListaDrawItem use the same order.
  for (int leveys : {80, 64, 260}) Otsikot->Sections()->Add()->SetWidth(ScaleByDpi(leveys));
  // The rows are painted to the widths of the header sections, so a changed width needs a repaint,
  // here after the change and below during the drag. Lista is read when the handler runs, not now.
  Otsikot->OnSectionResize = [this](THeaderControl*, THeaderSection*) { Lista->Invalidate(); };
  Otsikot->OnSectionTrack = [this](THeaderControl*, THeaderSection*, int&, TSectionTrackState) {
    Lista->Invalidate();
  };

  Lista = new TNumListBox(this);
  Lista->SetName(QStringLiteral("Lista"));
  Lista->SetParent(VarmariPanel);
  Lista->SetAlign(alClient);
  // Each row holds three columns, which ListaDrawItem paints itself.
  Lista->SetStyle(lbOwnerDrawFixed);
  Lista->SetItemHeight(ScaleByDpi(15));
  Lista->OnClick = [this](TObject* s) { ListaClick(s); };
  Lista->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) { ListaDrawItem(c, i, r, st); };

  OnShow = [this](TObject* s) { FormShow(s); };
}

TVakriVarmaritForm::~TVakriVarmaritForm() = default;

// The school has to be set before the window is shown, since the list is loaded here; without one
// it stays empty.
void TVakriVarmaritForm::FormShow(TObject*) {
  TCursorScope hourglass;
  const QString otsikko = LocText(2963, QStringLiteral("Varmuuskopiot"));
  SetCaption(otsikko);
  VarmuusFrame->SetCaption(otsikko);
  const QString sarakkeet[] = {LocText(35, QStringLiteral("Pvm")), LocText(2962, QStringLiteral("Klo")),
                               LocText(89, QStringLiteral("Selite"))};
  for (int i = 0; i < 3; ++i) Otsikot->Sections()->Items(i)->SetText(sarakkeet[i]);
  OtaVarmari->SetCaption(LocText(2961, QStringLiteral("Ota varmuuskopio")));
  Palauta->SetCaption(LocText(2960, QStringLiteral("Palauta varmuuskopio")));
  Poista->SetCaption(LocText(2959, QStringLiteral("Poista varmuuskopio")));
  btnIrrota->SetCaption(LocText(2932, QStringLiteral("Kopioi paikalliseksi")));
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  HaeGroup->SetCaption(LocText(12798, QStringLiteral("Hae varmuuskopiot")));
  RadioViikko->SetCaption(LocText(12799, QStringLiteral("Viimeisen viikon ajalta")));
  RadioKuukausi->SetCaption(LocText(12800, QStringLiteral("Viimeisen kuukauden ajalta")));
  RadioKaikki->SetCaption(LocText(12801, QStringLiteral("Kaikki varmuuskopiot")));
  OtaVarmari->SetEnabled(VarmaritSallittu(7));
  Lataa();
  if (Sulje->CanFocus()) Sulje->SetFocus();
}

// The number of days to look back: 7 or 30, and 0 for all backups.
QByteArray TVakriVarmaritForm::HakuPaivat() const {
  if (RadioViikko->Checked()) return IntToRawStr(7);
  if (RadioKuukausi->Checked()) return IntToRawStr(30);
  return IntToRawStr(0);
}

// Reads the backups of the chosen period into the list, oldest first, and returns how many there
// are. The list is cleared before the request, so a failure leaves it empty rather than out of
// date.
int TVakriVarmaritForm::HaeVarmarit() {
  Lista->Clear();
  TCursorScope hourglass;
  QByteArray vastaus =
      FKoulu ? VarmaritYllapito(FKoulu, vmtGetSnapshots, FKoulu->UniqueId(), HakuPaivat()) : QByteArray();
  // A refusal is no list: its text must not show as a backup.
  if (vastaus.startsWith("#ERROR")) {
    TLog::Warning(QStringLiteral("TVakriVarmaritForm.HaeVarmarit"), RawToStr(vastaus));
    // Emptied, so that the loop below has nothing to unpack.
    vastaus.clear();
  }
  std::vector<std::unique_ptr<TVakriVarmari>> varmarit;
  // Positions in a packed reply count from 1, and the unpacking calls move pos past what they
  // read.
  int pos = 1;
  try {
    // Each backup is two texts, the file name and then the comment.
    while (pos < vastaus.size()) {
      auto v = std::make_unique<TVakriVarmari>();
      v->Tiedosto = UnpackText16(vastaus, pos);
      v->Kommentti = UnpackText16(vastaus, pos);
      const QString avain = v->Lajitteluavain();
      // Keeps the vector sorted while it grows. The upper bound lies behind equal keys, so backups
      // with the same key stay in the order of the reply.
      const auto paikka = std::upper_bound(varmarit.begin(), varmarit.end(), avain, [](const QString& a, const auto& b) {
        return QString::compare(a, b->Lajitteluavain(), Qt::CaseSensitive) < 0;
      });
      varmarit.insert(paikka, std::move(v));
    }
  } catch (const std::exception& e) {
    // A cut reply lists what came whole.
    TLog::Warning(QStringLiteral("TVakriVarmaritForm.HaeVarmarit"), e);
  }
  int nro = 0;
  // Rows are numbered from 1, so the newest backup has the highest number. The file name goes
  // along as StrTunniste, which the drawing and the restore, remove and copy buttons read.
  for (const auto& v : varmarit) Lista->AddItem(v->Kommentti, ++nro, v->Tiedosto);
  // The selection went with the old rows, so the buttons are set anew.
  ListaClick(Lista);
  return nro;
}

void TVakriVarmaritForm::Lataa() {
  const int n = HaeVarmarit();
  // The count is also the number of the newest backup: of three backups, number 3 is looked up and
  // selected. An empty list gets no selection.
  Lista->SetItemIndex(n > 0 ? Lista->FindIndex(n) : -1);
  // HaeVarmarit set the buttons before this selection was made, so they are set again.
  ListaClick(Lista);
}

// Enables the buttons by selection and rights. Taking a backup needs no selection; the other three
// do. Taking and removing share one right, while restoring and copying have their own.
void TVakriVarmaritForm::ListaClick(TObject*) {
  const bool valittu = Lista->ItemIndex() >= 0;
  OtaVarmari->SetEnabled(VarmaritSallittu(7));
  Palauta->SetEnabled(valittu && VarmaritSallittu(10));
  Poista->SetEnabled(valittu && VarmaritSallittu(7));
  btnIrrota->SetEnabled(valittu && VarmaritSallittu(11));
}

// "[050324143005" gives "05.03.2024". The name has two digits for the year, and the century is
// fixed here.
QString TVakriVarmaritForm::VarmariPvm(const QString& Tiedosto) {
  if (!Tiedosto.contains(QLatin1Char('['))) return QString();
  return VarmaritOsa(Tiedosto, 1) + QLatin1Char('.') + VarmaritOsa(Tiedosto, 3) + QStringLiteral(".20") +
         VarmaritOsa(Tiedosto, 5);
}

// The same name gives "14:30:05". Without a "[" the date and the time both stay empty.
QString TVakriVarmaritForm::VarmariKlo(const QString& Tiedosto) {
  if (!Tiedosto.contains(QLatin1Char('['))) return QString();
  return VarmaritOsa(Tiedosto, 7) + QLatin1Char(':') + VarmaritOsa(Tiedosto, 9) + QLatin1Char(':') +
         VarmaritOsa(Tiedosto, 11);
}

void TVakriVarmaritForm::ListaDrawItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState) {
  TCanvas* c = Lista->Canvas();
  c->FillRect(Rect);
  TNumListBoxItem* t = Lista->GetTunniste(Index);
  // A row without its item is drawn with empty date and time.
  const QString tiedosto = t ? t->StrTunniste : QString();
  QString selite = Lista->Items()->Strings(Index);
  // This comment is stored in Finnish whatever the user's language, so it is translated for
  // display only.
  if (selite == QLatin1String("Automaattinen varmuuskopio"))
    selite = LocText(2933, QStringLiteral("Automaattinen varmuuskopio"));
  const QString sarakkeet[] = {VarmariPvm(tiedosto), VarmariKlo(tiedosto), selite};
  int x = Rect.Left + 1;
  // Bounded by the three texts as well as by the header, so an added section would not read past
  // the array.
  for (int i = 0; i < Otsikot->Sections()->Count() && i < 3; ++i) {
    const int leveys = Otsikot->Sections()->Items(i)->Width();
    // Each text is clipped to its column. Unscaled and from a left edge of 0, the columns begin at
    // 1, 81 and 145.
    c->TextRect(TRect(x, Rect.Top, x + leveys - 1, Rect.Bottom), x, Rect.Top + 1, sarakkeet[i]);
    x += leveys;
  }
}

void TVakriVarmaritForm::OtaVarmariClick(TObject* Sender) {
  // The sender tells the two uses apart. A button is no form, so the window itself owns the
  // questions and is reloaded at the end; OtaVakriVarmuuskopio passes the calling form, which then
  // owns them and has no list to reload. A null sender counts as the button.
  auto* kutsuja = dynamic_cast<TCustomForm*>(Sender);
  TCustomForm* omistaja = kutsuja ? kutsuja : this;
  QString kommentti;
  // The caption also stands over the line: a title bar alone leaves the
  // line without a label where the window manager draws none.
  const QString otsikko = LocText(2958, QStringLiteral("Varmuuskopion kommentti"));
  // Cancelling ends here; an empty comment is accepted and sent.
  if (!AskText(otsikko, kommentti, omistaja, otsikko)) return;
  QString vastaus;
  {
    // The scope ends before the messages below, so they appear without the hourglass.
    TCursorScope hourglass;
    vastaus = RawToStr(VarmaritYllapito(FKoulu, vmtCreateSnapshot, StrToRaw(kommentti)));
  }
  const QString epaonnistui = LocText(6386, QStringLiteral("Varmuuskopiointi epäonnistui"));
  // An empty reply means that no answer came from the request, unlike the server's own "#ERROR"
  // below.
  if (vastaus.isEmpty()) {
    ShowOptionMessage(epaonnistui, LocText(2955, QStringLiteral("Virhe varmuuskopioinnissa")), nullptr, 0, false,
                      IDI_ERROR, omistaja);
    return;
  }
  // The server may add its reason after the marker.
  if (vastaus.startsWith(QLatin1String("#ERROR")))
    ShowOptionMessage(LocText(2942, QStringLiteral("Virhe varmuuskopiota tehtäessä. Varmuuskopiota ei voitu luoda.")),
                      epaonnistui, nullptr, 0, false, IDI_ERROR, omistaja);
  else
    ShowOptionMessage(LocText(2957, QStringLiteral("Nykytilanne tallennettiin palvelimella")),
                      LocText(2956, QStringLiteral("Varmuuskopiointi tehty")), nullptr, 0, false, IDI_INFORMATION,
                      omistaja);
  // The reload shows the new backup if it falls in the chosen period, and selects the newest one.
  if (!kutsuja) Lataa();
}

void TVakriVarmaritForm::PalautaClick(TObject*) {
  // The second button, No, is the default, so a stray Enter does not restore.
  if (VarmaritViesti(LocText(2954, QStringLiteral("Haluatko varmasti palauttaa valitun varmuuskopion?")),
                     LocText(2953, QStringLiteral("Palautetaanko varmuuskopio?")),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return;
  const int i = Lista->ItemIndex();
  if (i < 0) return;
  TCursorScope hourglass;
  const QString tiedosto = Lista->GetTunniste(i)->StrTunniste;
  if (tiedosto.isEmpty()) return;
  const QString vastaus = RawToStr(VarmaritYllapito(FKoulu, vmtRestoreSnapshot, StrToRaw(tiedosto)));
  // Just the exact reply "ok" is a success. Any other text is shown as the reason; after a failed
  // request it is empty and the message ends at the colon.
  if (vastaus != QLatin1String("ok")) {
    VarmaritViesti(LocText(2952, QStringLiteral("Varmuuskopion palautus epäonnistui:")) + vastaus,
                   LocText(2951, QStringLiteral("Palautus epäonnistui")), MB_OK);
    return;
  }
  // After a restore the window closes, where a removal reloads the list. A failure leaves it open
  // for another try.
  Close();
}

void TVakriVarmaritForm::PoistaClick(TObject*) {
  if (VarmaritViesti(LocText(2950, QStringLiteral("Poistetaanko valittu varmuuskopio?")),
                     LocText(2949, QStringLiteral("Poistetaanko varmuuskopio?")),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return;
  const int i = Lista->ItemIndex();
  if (i < 0) return;
  const QString tiedosto = Lista->GetTunniste(i)->StrTunniste;
  if (tiedosto.isEmpty()) return;
  // Judged like a restore: everything but "ok" is a failure, and the list is then left as it was.
  const QString vastaus = RawToStr(VarmaritYllapito(FKoulu, vmtRemoveSnapshot, StrToRaw(tiedosto)));
  if (vastaus != QLatin1String("ok")) {
    VarmaritViesti(LocText(2948, QStringLiteral("Varmuuskopion poistaminen epäonnistui:")) + vastaus,
                   LocText(2947, QStringLiteral("Poistaminen epäonnistui")), MB_OK);
    return;
  }
  Lataa();
}

void TVakriVarmaritForm::btnIrrotaClick(TObject*) {
  if (!FKoulu) return;
  // The local copy gets the school's file password, so one must be set first. Admin mode and
  // support mode may copy without it.
  if (!VakriHostAdminMode() && !VakriSettings().SupportMode && FKoulu->FilePassword().isEmpty()) {
    VarmaritViesti(LocText(2931, QStringLiteral("Yksittäiskäytön salasanaa ei ole määritetty.#13#10Syötä salasana "
                                                "Asetukset-ikkunassa ennen paikallisen kopion ottamista.")),
                   LocText(2930, QStringLiteral("Salasana määrittämättä")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int i = Lista->ItemIndex();
  if (i < 0) return;
  const QString virhe = LocText(2943, QStringLiteral("Varmuuskopiota ei voitu tallentaa paikalliseksi."));
  const QString virheOtsikko = LocText(228, QStringLiteral("Virhe tallennuksessa"));
  try {
    // Built inside the try, so that a failure in any of these steps ends in the one message below.
    auto kopio = std::make_unique<TVakriBackupFileProps>(VakriTalk());
    kopio->SetKouluId(FKoulu->KouluId());
    kopio->SetNewPassword(FKoulu->FilePassword());
    // The server's name of the selected backup is the source; the local name set next is made from
    // the school's client number, description and version.
    kopio->SetFileName(Lista->GetTunniste(i)->StrTunniste);
    kopio->SetLocalName(
        TVakriFileUtils::MakeFileName(FKoulu->AsiakasNro(), FKoulu->Kuvaus(), FKoulu->Version().Number, vbtUnknown));
    kopio->SetDefExt(QStringLiteral("vkd"));
    kopio->SetFilter(LocText(2946, QStringLiteral("Vakri 7 tietokannat (*.vkd)|*.vkd")));
    if (kopio->CopyFromServer()) {
      VarmaritViesti(LocText(2945, QStringLiteral("Varmuuskopio tallennettu paikalliseksi")),
                     LocText(2944, QStringLiteral("Tallennus onnistui")), MB_OK);
    } else if (!kopio->LocalName().isEmpty()) {
      // Not a cancelled save dialog: the server sent nothing or the file
      // could not be written.
      VarmaritViesti(virhe, virheOtsikko, MB_OK | MB_ICONERROR);
    }
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriVarmaritForm.btnIrrotaClick"), e);
    VarmaritViesti(virhe, virheOtsikko, MB_OK | MB_ICONERROR);
  }
}

void TVakriVarmaritForm::RadioHaeClick(TObject*) { Lataa(); }

void TVakriVarmaritForm::SuljeClick(TObject*) { Close(); }

// Takes a backup without showing the window: the form is made for its OtaVarmariClick alone and
// freed on return.
void OtaVakriVarmuuskopio(TForm* Omistaja, TVakriKoulu* Koulu) {
  if (!Koulu) return;
  auto w = std::make_unique<TVakriVarmaritForm>(nullptr);
  w->SetKoulu(Koulu);
  w->OtaVarmariClick(Omistaja ? static_cast<TObject*>(Omistaja) : nullptr);
}

// ---------------------------------------------------------------------------
// Import of a local file

TKouluMetaData TVakriTuonti::LueMetatiedot(const QString& FileName) {
  // Stays not valid on every early return below, and the caller tests just that.
  TKouluMetaData m;
  const QByteArray tiedosto = ReadFileRaw(FileName);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (tiedosto.isEmpty() || !talk) return m;
  QByteArray vastaus;
  try {
    // The whole content goes to the server, which reads the description out of it; nothing is
    // parsed here but the reply.
    vastaus = talk->GetSchoolMetadataFromFile(0, tiedosto);
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriTuonti.LueMetatiedot"), e);
  }
  // The first byte tells success, and the fields begin at the second, which is position 2 when
  // counted from 1.
  if (vastaus.isEmpty() || vastaus.at(0) != '1') return m;
  try {
    int pos = 2;
    // Filled apart from m, so that a reply cut in the middle leaves no half-read description
    // behind.
    TKouluMetaData luettu;
    luettu.UniqueId = UnpackLen32(vastaus, pos);
    luettu.AsiakasNro = RawPosToInt(vastaus, pos);
    // RawPosToInt takes pos without moving it, unlike the unpacking calls around it, so the four
    // bytes are skipped by hand.
    pos += 4;
    luettu.Kuvaus = UnpackText32(vastaus, pos);
    luettu.Salasana = UnpackLen32(vastaus, pos);
    luettu.Valid = true;
    m = luettu;
  } catch (const std::exception& e) {
    // A cut reply describes no file.
    TLog::Warning(QStringLiteral("TVakriTuonti.LueMetatiedot"), e);
  }
  return m;
}

// Order matters here: the file is read, looked up by its id, the user chooses between replacing
// and adding, then come the file limit, the password and the name, and nothing is copied before
// all have passed. False covers both a cancelled question and a failure.
bool TVakriTuonti::AvaaLocal() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  TFileRequest req;
  req.Filter = LocText(2940, QStringLiteral("Vakri 7 tietokannat (*.vkd)|*.vkd|Kaikki tiedostot (*.*)|*.*"));
  req.FileMustExist = true;
  if (!Interaction().File(req) || req.FileName.isEmpty()) return false;
  FTiedosto = req.FileName;
  const TKouluMetaData meta = LueMetatiedot(FTiedosto);
  if (!meta.Valid) {
    VarmaritViesti(LocText(2929, QStringLiteral("Tiedostoa ei pystytty lukemaan.")),
                   LocText(2928, QStringLiteral("Virhe luettaessa")), MB_OK | MB_ICONERROR);
    return false;
  }
  QByteArray uniqueId = meta.UniqueId;
  // A server that does not answer the existence check (time-out, lost
  // connection) is an error of the import, told like the server's own.
  auto loytyyko = [talk](const QByteArray& Uniq, int32_t Asiakas, const QString& Kuvaus, const QString& Versio,
                         TVakriKouluHakuParams Param) -> QByteArray {
    try {
      return talk->HaeLoytyykoKoulu(Uniq, QString(), Asiakas, Kuvaus, Versio, Param);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriTuonti.AvaaLocal"), e);
      return QByteArrayLiteral("error");
    }
  };
  // The first lookup goes by the unique id alone. An empty reply means no such file, "error" a
  // failure, and anything else describes the file found.
  const QByteArray olemassa = loytyyko(uniqueId, 0, QString(), QString(), khpEtsiKaikki);
  if (olemassa == "error") {
    NaytaPaivitysVirhe(5, Screen->ActiveForm());
    return false;
  }
  QByteArray salasana = meta.Salasana;
  QString kuvaus = meta.Kuvaus;
  QString versioNro;
  bool tuoUutena = false;
  if (!olemassa.isEmpty()) {
    // The reply holds the description, the password and the version of the server's file, in that
    // order.
    int pos = 1;
    QString vanhaKuvaus;
    QByteArray vanhaSalasana;
    TVakriFileVersion versio;
    try {
      vanhaKuvaus = UnpackText16(olemassa, pos);
      vanhaSalasana = UnpackLen16(olemassa, pos);
      versio.Deserialize(UnpackLen16(olemassa, pos));
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriTuonti.AvaaLocal"), e);
      NaytaPaivitysVirhe(5, Screen->ActiveForm());
      return false;
    }
    versioNro = versio.Number;
    // Without a description there is nothing to ask about, and the import goes on with the file's
    // own id and password.
    if (!vanhaKuvaus.isEmpty()) {
      auto d = std::make_unique<TVakriTuoKantaForm>(nullptr);
      d->SetKantaKuvaus(vanhaKuvaus);
      d->SetVersion(versio);
      CenterForm(d.get(), CallerForm);
      if (d->ShowModal() != mrOk) return false;
      tuoUutena = d->TuoUutena();
      d.reset();
      // A new file drops the id, so the copy is not tied to the existing one. A replacement keeps
      // it, and the password asked for below is then that of the server's file instead of the
      // imported one's.
      if (tuoUutena)
        uniqueId.clear();
      else
        salasana = vanhaSalasana;
    }
  }
  // Replacing adds no file, so the limit matters just for a new one.
  if (olemassa.isEmpty() || tuoUutena) {
    int32_t maksimi = 0;
    bool mahtuu = false;
    bool vastasi = false;
    try {
      // A failed call leaves mahtuu false and so stops the import like a full quota; vastasi goes
      // to the message along with the limit.
      mahtuu = talk->CheckFileLkm(meta.AsiakasNro, maksimi, vastasi);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriTuonti.AvaaLocal"), e);
    }
    if (!mahtuu) {
      ShowTiedostoRajaEiKay(maksimi, vastasi);
      return false;
    }
  }
  QString palvelinNimi = TVakriFileUtils::MakeFileName(meta.AsiakasNro, kuvaus, versioNro, vbtUnknown);
  // -1 is a wrong password and is reported; 0 ends the import without a message; other results go
  // on.
  const int tulos = KysyTiedostonSalasana(salasana, CallerForm);
  if (tulos == -1) {
    VarmaritViesti(LocText(2925, QStringLiteral("Salasana on väärin. Tiedostoa ei tuoda.")),
                   LocText(2941, QStringLiteral("Väärä salasana")), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (tulos == 0) return false;

  QString uusiKuvaus;
  bool nimiAnnettu = false;
  // Repeats until the server knows no clash with the name. Each round looks up the current
  // description, and a clash asks for another one. A replacement searches with khpOhitaUniqId, a
  // new file with khpEtsiKaikki and an empty id.
  for (int kierros = 1;; ++kierros) {
    const QByteArray vastaus =
        loytyyko(uniqueId, meta.AsiakasNro, kuvaus, versioNro, tuoUutena ? khpEtsiKaikki : khpOhitaUniqId);
    if (vastaus == "error") {
      NaytaPaivitysVirhe(6, Screen->ActiveForm());
      return false;
    }
    if (vastaus.isEmpty()) {
      // Set just when the user typed a name; otherwise it stays empty and the copy is given no new
      // description.
      if (nimiAnnettu) uusiKuvaus = kuvaus;
      break;
    }
    int pos = 1;
    QString toinen;
    QString tila;
    try {
      toinen = UnpackText16(vastaus, pos);
      tila = UnpackText16(vastaus, pos);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriTuonti.AvaaLocal"), e);
      NaytaPaivitysVirhe(6, Screen->ActiveForm());
      return false;
    }
    // The first clash concerns the file's own name and gets a plain request. If the user then
    // types "Syksy" and that clashes too, the second round names the clashing file from the reply.
    const QString kehote =
        kierros == 1 ? LocText(9745, QStringLiteral("Anna työjärjestykselle uusi nimi."))
                     : Format(LocText(2934, QStringLiteral("Nimellä \"%s\" löytyy jo työjärjestys.#13#10Anna "
                                                           "työjärjestykselle uusi nimi.")),
                              {toinen});
    // Another name is asked for just when the state contains "_EXISTS"; any other state ends the
    // loop.
    if (!tila.contains(QLatin1String("_EXISTS"))) break;
    QString nimi;
    // An empty name asks again, while cancelling gives up the whole import.
    do {
      if (!AskText(LocText(2935, QStringLiteral("Anna uusi nimi")), nimi, CallerForm, kehote)) return false;
    } while (nimi.isEmpty());
    // The server file name follows the description, so both change together before the next
    // lookup.
    palvelinNimi = TVakriFileUtils::MakeFileName(meta.AsiakasNro, nimi, versioNro, vbtUnknown);
    kuvaus = nimi;
    nimiAnnettu = true;
  }

  TCursorScope hourglass;
  auto kopio = std::make_unique<TVakriBackupFileProps>(talk);
  kopio->SetLocalName(FTiedosto);
  // Empty for a new file, the imported file's id for a replacement.
  kopio->SetUniqueId(uniqueId);
  kopio->SetNewKuvaus(uusiKuvaus);
  kopio->SetNewFileName(palvelinNimi);
  kopio->SetAsiakasNro(static_cast<uint32_t>(meta.AsiakasNro));
  // An exception leaves this false, so it ends in the same message as a refused copy.
  bool onnistui = false;
  try {
    onnistui = kopio->CopyToServer();
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriTuonti.AvaaLocal"), e);
  }
  if (!onnistui) {
    VarmaritViesti(LocText(2937, QStringLiteral("Työjärjestystä ei tuoda palvelimelle.")),
                   LocText(2936, QStringLiteral("Virhe tiedostoa tuotaessa")), MB_OK | MB_ICONWARNING);
    return false;
  }
  // Taken from the finished copy and not from palvelinNimi, which was the name asked for.
  FServerFileName = kopio->ServerFileName();
  return true;
}

// ---------------------------------------------------------------------------
// Registration

int AvaaVakriVarmuuskopiot(TVakriKoulu* Koulu, bool Versiot) {
  // Returns the modal result of the window, or 0 without a school.
  if (!Koulu) return 0;
  TForm* w = nullptr;
  if (!Versiot) {
    // Created without an owner, so the form is freed below.
    auto* v = new TVakriVarmaritForm(nullptr);
    v->SetKoulu(Koulu);
    CenterForm(v, Application->MainForm());
    w = v;
  } else {
    auto* v = new TVakriVersionhallintaForm(nullptr);
    v->SetKoulu(Koulu);
    w = v;
  }
  // Logging out releases the open timetabling dialogs itself.
  auto vapauta = [w] {
    // The form may be gone by the time ShowModal returns. The pointer is therefore looked up among
    // the open forms first and deleted just when found there.
    if (Screen->HasForm(w)) delete w;
  };
  int tulos = 0;
  try {
    tulos = w->ShowModal();
  } catch (...) {
    // Frees the form on an exception as well, then passes the exception on.
    vapauta();
    throw;
  }
  vapauta();
  return tulos;
}

bool TuoVakriTiedosto(TCustomForm* Kutsuja, QString& SrvFileName) {
  TVakriTuonti tuonti;
  tuonti.CallerForm = Kutsuja;
  // SrvFileName is left untouched when the import is cancelled or fails.
  if (!tuonti.AvaaLocal()) return false;
  SrvFileName = tuonti.ServerFileName();
  return true;
}
