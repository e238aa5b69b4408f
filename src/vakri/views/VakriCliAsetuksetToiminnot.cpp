// The whole-file commands of the settings window: copy under a new name,
// delete (done by the main screen after the window closes with Yes),
// clean and randomise, and the check that a name is free.
#include <QDateTime>
#include <utility>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "session/SkCliTalk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriCliAsetuksetForm.h"
#include "vakri/views/VakriTarkistukset.h"

namespace vakriasetuksettoiminnot {

int ToimDp(int v) { return ScaleByDpi(v); }

// Places a box in the copy options panel. The rows there are 22 units apart and start at 2, so the
// eighth box is at 156 and ends at 175, inside the panel's 184.
TCheckBox* OptioChk(TComponent* o, TWinControl* p, int nro, const QString& t, int y) {
  auto* c = new TCheckBox(o);
  c->SetCaption(LocText(nro, t));
  c->SetBounds(ToimDp(4), ToimDp(y), ToimDp(410), ToimDp(19));
  c->SetParent(p);
  return c;
}

// The object is a TBitBtn although the return type is TButton. LataaToimintoKuvat casts it back to
// set the picture, so creating a plain TButton here would leave the button without one.
TButton* ToimintoBtn(TComponent* o, TWinControl* p, const QString& t, int y) {
  auto* b = new TBitBtn(o);
  b->SetCaption(t);
  b->SetBounds(ToimDp(10), ToimDp(y), ToimDp(260), ToimDp(28));
  b->SetParent(p);
  return b;
}

// The copy's name as bytes: Windows-1252 when it survives, else UTF-8.
QByteArray NimiTavuina(const QString& Nimi) {
  // The test is a round trip: the name is converted to bytes and back and then compared. A name
  // such as "Työ" comes back unchanged and takes three bytes, while one with Cyrillic letters does
  // not and goes as UTF-8. Nothing in the returned bytes tells which form was used.
  const QByteArray ansi = StrToRaw(Nimi);
  return RawToStr(ansi) == Nimi ? ansi : Nimi.toUtf8();
}

}  // namespace vakriasetuksettoiminnot

using namespace vakriasetuksettoiminnot;

// Builds the copy page in Sivut[8] and the maintenance page in Sivut[9], so both must exist.
// KopiointiOptioChange reads the mode list, the boxes, the name field and the copy button
// together, so it must not run before all of them have been made.
void TVakriAsetuksetForm::LuoToimintoSivut() {
  KopioiAseFrame = new TGroupBox(this);
  KopioiAseFrame->SetCaption(LocText(3854, QStringLiteral("Työjärjestyksen kopiointi")));
  KopioiAseFrame->SetBounds(ToimDp(8), ToimDp(8), ToimDp(440), ToimDp(420));
  KopioiAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  KopioiAseFrame->SetParent(Sivut[8]);
  auto* l = new TLabel(this);
  l->SetCaption(LocText(7583, QStringLiteral("Työjärjestyksen kopiointitapa")));
  l->SetBounds(ToimDp(10), ToimDp(20), ToimDp(400), ToimDp(16));
  l->SetParent(KopioiAseFrame);
  KopiointiModeCombo = new TNumComboBox(this);
  KopiointiModeCombo->SetStyle(csDropDownList);
  KopiointiModeCombo->SetBounds(ToimDp(10), ToimDp(38), ToimDp(416), ToimDp(23));
  KopiointiModeCombo->SetParent(KopioiAseFrame);
  KopiointiModeCombo->OnChange = [this](TObject* x) { KopiointiOptioChange(x); };

  KopiointiOptioPanel = new TPanel(this);
  KopiointiOptioPanel->SetCaption(QString());
  KopiointiOptioPanel->SetBevelOuter(bvNone);
  KopiointiOptioPanel->SetBounds(ToimDp(10), ToimDp(66), ToimDp(416), ToimDp(184));
  KopiointiOptioPanel->SetParent(KopioiAseFrame);
  TPanel* p = KopiointiOptioPanel;
  PoistaSijChk = OptioChk(this, p, 3860, QStringLiteral("Poista kaikki sijoitukset"), 2);
  NollaaJaksotusChk = OptioChk(this, p, 3859, QStringLiteral("Tyhjää jaksotus ja poista tarjottimet"), 24);
  PoistaJaksotJaJarjChk = OptioChk(this, p, 3858, QStringLiteral("Poista jaksot ja jaksojärjestelmät"), 46);
  NollaaPkViittaus = OptioChk(this, p, 3848, QStringLiteral("Poista arviointikirjojen kurssiviittaukset"), 68);
  PoistaValinnatChk = OptioChk(this, p, 274, QStringLiteral("Poista kaikki valinnat"), 90);
  PoistaOpettajatChk = OptioChk(this, p, 3842, QStringLiteral("Poista ryhmien opettajat"), 112);
  PoistaHuoneetJaMuutChk =
      OptioChk(this, p, 3867, QStringLiteral("Poista ryhmien opetustilat ja muut resurssit"), 134);
  PoistaVarChk = OptioChk(this, p, 7658, QStringLiteral("Poista varaukset ja muut tehtävät"), 156);
  NollaaPkViittaus->SetChecked(true);
  // These boxes refresh the page when clicked. The other two, PoistaJaksotJaJarjChk and
  // NollaaPkViittaus, are left out of the loop, and no other control is enabled or disabled
  // according to their ticks.
  for (TCheckBox* c : {PoistaSijChk, NollaaJaksotusChk, PoistaValinnatChk, PoistaOpettajatChk, PoistaHuoneetJaMuutChk,
                       PoistaVarChk})
    c->OnClick = [this](TObject* x) { KopiointiOptioChange(x); };

  l = new TLabel(this);
  l->SetCaption(LocText(3861, QStringLiteral("Uuden työjärjestyksen nimi:")));
  l->SetBounds(ToimDp(10), ToimDp(256), ToimDp(400), ToimDp(16));
  l->SetParent(KopioiAseFrame);
  UusiNimiEdit = new TEdit(this);
  UusiNimiEdit->SetBounds(ToimDp(10), ToimDp(274), ToimDp(416), ToimDp(23));
  UusiNimiEdit->SetParent(KopioiAseFrame);
  // Each edit of the name runs the same refresh, because the copy button is enabled just while the
  // name is not empty.
  UusiNimiEdit->OnChange = [this](TObject* x) { KopiointiOptioChange(x); };
  KopioiTyoJarj = ToimintoBtn(this, KopioiAseFrame, LocText(3862, QStringLiteral("Kopioi työjärjestys")), 306);
  KopioiTyoJarj->OnClick = [this](TObject* x) { KopioiTyoJarjClick(x); };

  YllapitAseFrame = new TGroupBox(this);
  YllapitAseFrame->SetCaption(LocText(9334, QStringLiteral("Tiedoston poisto ja ylläpito")));
  YllapitAseFrame->SetBounds(ToimDp(8), ToimDp(8), ToimDp(440), ToimDp(150));
  YllapitAseFrame->SetAnchors(TAnchors{akLeft, akTop, akRight});
  YllapitAseFrame->SetParent(Sivut[9]);
  PoistaTyojarj = ToimintoBtn(this, YllapitAseFrame, LocText(3872, QStringLiteral("Poista koko tiedosto")), 24);
  PoistaTyojarj->OnClick = [this](TObject* x) { PoistaTyojarjClick(x); };
  SiivoaTyojarj =
      ToimintoBtn(this, YllapitAseFrame, LocText(9979, QStringLiteral("Siivoa ja järjestä tiedosto")), 60);
  SiivoaTyojarj->OnClick = [this](TObject* x) { SiivoaTyojarjClick(x); };
  SekoitaTyojarj = ToimintoBtn(this, YllapitAseFrame, QStringLiteral("Sekoita indeksit (Orvex)"), 96);
  SekoitaTyojarj->OnClick = [this](TObject* x) { SekoitaTyojarjClick(x); };
}

// Must run after LuoToimintoSivut has made the buttons. An entry that is null or not a TBitBtn
// fails the cast and is skipped.
void TVakriAsetuksetForm::LataaToimintoKuvat() {
  const std::pair<TButton*, const char*> kuvat[] = {
      {KopioiTyoJarj, "KOPIOI"}, {PoistaTyojarj, "POISTA"}, {SiivoaTyojarj, "SIIVOA"}, {SekoitaTyojarj, "SEKOITA"}};
  for (const auto& k : kuvat) {
    auto* b = dynamic_cast<TBitBtn*>(k.first);
    if (!b) continue;
    TBitmap kuva;
    kuva.LoadFromResourceName(QString::fromLatin1(k.second));
    b->SetGlyph(kuva);
  }
}

// Packs the choices into nine characters of 0 or 1, read by position. The first seven follow the
// order of boxit, the eighth marks mode 1 and the ninth is PoistaVarChk. In mode 2 with
// PoistaSijChk, NollaaPkViittaus and PoistaVarChk ticked, the result is 100100001. Reordering
// boxit would change what the server is asked to do.
QString TVakriAsetuksetForm::KopiointiOptiot() const {
  QString t(9, QLatin1Char('0'));
  const TCheckBox* boxit[] = {PoistaSijChk,      NollaaJaksotusChk,  PoistaJaksotJaJarjChk,
                              NollaaPkViittaus,  PoistaValinnatChk,  PoistaOpettajatChk,
                              PoistaHuoneetJaMuutChk};
  // A box must be enabled as well as ticked, because KopiointiOptioChange disables boxes without
  // clearing them. Ticks left over from mode 2 therefore do not reach a full copy, which gives
  // nine zeros, or an empty one, which gives 000000010.
  for (int i = 0; i < 7; ++i)
    if (boxit[i]->Checked() && boxit[i]->Enabled()) t[i] = QLatin1Char('1');
  if (KopiointiModeCombo->AbsIndex() == 1) t[7] = QLatin1Char('1');
  if (PoistaVarChk->Checked() && PoistaVarChk->Enabled()) t[8] = QLatin1Char('1');
  return t;
}

// Brings the whole copy page in line with the chosen mode, and runs after any change to the mode,
// the name or the boxes listed in LuoToimintoSivut. Mode 0 is an identical copy, mode 1 an empty
// schedule that keeps layouts, settings and the hour base, and mode 2 a copy with the options
// panel.
void TVakriAsetuksetForm::KopiointiOptioChange(TObject*) {
  const int mode = KopiointiModeCombo->AbsIndex();
  FKopiointiMode = mode;
  if (FOhje) {
    switch (mode) {
      case 0:
        FOhje->SetText(LocText(7588, QStringLiteral("Luodaan nykyisestä työjärjestyksestä täysin identtinen kopio "
                                                    "uudella nimellä.")));
        break;
      case 1:
        FOhje->SetText(LocText(7589, QStringLiteral("Luodaan tyhjä työjärjestys. Nykyisestä työjärjestyksestä "
                                                    "kopioidaan vain asettelut, asetukset sekä tuntipohja.")));
        break;
      case 2:
        FOhje->SetText(QString());
        break;
      default:
        FOhje->SetText(LocText(7587, QStringLiteral("Valitse, millaisen kopion nykyisestä työjärjestyksestä haluat "
                                                    "tehdä.")));
        break;
    }
    // The help text gives way to the options panel in mode 2. For a value outside 0 to 2 it stays
    // visible and asks the user to choose a mode.
    FOhje->SetVisible(mode != 2 && KopiointiModeCombo->Enabled());
  }
  const bool osa = mode == 2;
  KopiointiOptioPanel->SetVisible(osa);
  for (TCheckBox* c : {PoistaOpettajatChk, PoistaHuoneetJaMuutChk, PoistaSijChk, PoistaVarChk, PoistaValinnatChk,
                       NollaaPkViittaus})
    c->SetEnabled(osa);
  // The options form a chain. Clearing the periods needs the placements removed first, and
  // removing the periods and period systems needs both of those. Unticking PoistaSijChk disables
  // the two later boxes but leaves their ticks in place.
  NollaaJaksotusChk->SetEnabled(osa && PoistaSijChk->Checked());
  PoistaJaksotJaJarjChk->SetEnabled(osa && PoistaSijChk->Checked() && NollaaJaksotusChk->Checked());
  KopioiTyoJarj->SetEnabled(!UusiNimiEdit->Text().isEmpty() && mode >= 0 && mode <= 2 &&
                            KopiointiModeCombo->Enabled());
}

// Clearing this box needs a confirmation. The tick is put back before the question, so it stays in
// place unless the user picks the second choice, which keeps the course references in the copy.
void TVakriAsetuksetForm::NollaaPkViittausMouseUp(TObject*) {
  if (!NollaaPkViittaus->Checked()) {
    NollaaPkViittaus->SetChecked(true);
    TStringList vaihtoehdot;
    vaihtoehdot.Add(LocText(9556, QStringLiteral("Poista arviointikirjojen kurssiviittaukset kopiosta (suositus)")));
    vaihtoehdot.Add(LocText(9557, QStringLiteral("Säilytä arviointikirjojen kurssiviittaukset myös kopiossa")));
    const int tulos = OptionRadioRequest(
        LocText(9558, QStringLiteral("Jos olet kopioimassa työjärjestystä seuraavan lukuvuoden pohjaksi,#13#10"
                                     "arviontikirjojen kurssiviittaukset pitää poistaa.")),
        LocText(9271, QStringLiteral("Varmistus")), &vaihtoehdot, 1, rqOk, IDI_WARNING, this);
    // The choices are numbered from 1 in the order they were added, so 2 is the one that keeps the
    // references. The recommended choice must stay first, because it is also the preselected one.
    if (tulos == 2) NollaaPkViittaus->SetChecked(false);
  }
  KopiointiOptioChange(NollaaPkViittaus);
}

// Returns false in one case, when the server reports that the name exists. A missing connection or
// school, an error, an empty answer and one that cannot be unpacked all give true, so true means
// that no clash was reported, not that the name is proven free. Mode just selects the message: 0
// for renaming, other values for copying.
bool TVakriAsetuksetForm::TarkistaNimi(const QString& Nimi, uint8_t Mode) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return true;
  const QByteArray vastaus = talk->HaeLoytyykoKoulu(FKoulu->UniqueId(), QString(), FKoulu->AsiakasNro(), Nimi,
                                                    FKoulu->Version().Number, khpOhitaUniqId);
  if (vastaus == "error") {
    NaytaPaivitysVirhe(7, this);
    return true;
  }
  if (vastaus.isEmpty()) return true;
  int pos = 1;
  QString toinen;
  try {
    // The first text is read to get past it and its value is dropped. The second one carries the
    // code compared below, so the two calls must stay in this order.
    UnpackText16(vastaus, pos);
    toinen = UnpackText16(vastaus, pos);
  } catch (const std::exception&) {
    return true;
  }
  if (toinen != QLatin1String("ERROR_NAME_EXISTS")) return true;
  const QString teksti =
      Mode == 0 ? LocText(3857, QStringLiteral("Nimellä \"%s\" löytyy jo työjärjestys. #13#10Työjärjestyksen nimeä ei "
                                               "muutettu."))
                : LocText(3849, QStringLiteral("Nimellä \"%s\" löytyy jo työjärjestys. #13#10Kopiota ei voitu tehdä."));
  ShowMessageBox(Format(teksti, {Nimi}), LocText(3856, QStringLiteral("Virheellinen nimi")), MB_OK | MB_ICONWARNING);
  return false;
}

// Checks the file limit, the empty name and then the name clash before anything is created, and
// each failed check ends the command. TarkistaNimi shows its own message, so nothing is added here
// when it returns false.
void TVakriAsetuksetForm::KopioiTyoJarjClick(TObject*) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return;
  int32_t maxLkm = 0;
  bool vastasi = false;
  if (!talk->CheckFileLkm(FKoulu->AsiakasNro(), maxLkm, vastasi)) {
    ShowTiedostoRajaEiKay(maxLkm, vastasi);
    return;
  }
  const QString nimi = UusiNimiEdit->Text();
  if (nimi.isEmpty()) {
    ShowMessageBox(LocText(3855, QStringLiteral("Anna työjärjestykselle nimi!")),
                   LocText(3854, QStringLiteral("Työjärjestyksen kopiointi")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!TarkistaNimi(nimi, 1)) return;
  const int mode = KopiointiModeCombo->AbsIndex();
  const QString optiot = KopiointiOptiot();
  const QString kayttaja = SelkarTalk() ? SelkarTalk()->Username() : QString();
  QString lisatiedot =
      Format(LocText(10949, QStringLiteral("Tämän tiedoston on luonut \"%s\" %s")),
             {kayttaja, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))});
  // An empty copy, mode 1, gets just the new creation note. Other copies keep the old notes first,
  // then a blank line, then the new note.
  if (mode != 1 && !FKoulu->Lisatiedot().isEmpty())
    lisatiedot = FKoulu->Lisatiedot() + QStringLiteral("\r\n\r\n") + lisatiedot;
  QString vastaus;
  try {
    // The wait cursor lasts until the end of the try block, so it is gone before any of the
    // message boxes opens, also when the call throws.
    TCursorScope odota;
    vastaus = RawToStr(talk->Yllapito(FKoulu->KouluId(), vmtCreateFile, NimiTavuina(nimi), StrToRaw(optiot), lisatiedot));
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriAsetuksetForm.KopioiTyoJarjClick"), e);
    Application->ShowException(e);
    return;
  }
  // A lost connection answers nothing, and the server's own refusals are
  // "error" or "#ERROR ...": none of them is a copy.
  if (vastaus.isEmpty() || vastaus == QLatin1String("error") || vastaus.startsWith(QLatin1String("#ERROR"))) {
    // The six characters of "#ERROR" are cut off, so "#ERROR x" shows as " x". A plain "error" is
    // shown as it is, and an empty answer is replaced by the text about the lost connection.
    QString syy = vastaus.startsWith(QLatin1String("#ERROR")) ? vastaus.mid(6) : vastaus;
    if (vastaus.isEmpty()) syy = LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi"));
    ShowMessageBox(Format(LocText(3853, QStringLiteral("Kopiota luotaessa tapahtui virhe. Työjärjestystä ei "
                                                       "kopioitu.%s%s%s")),
                          {QStringLiteral("\r\n"), QStringLiteral("\r\n"), syy}),
                   LocText(3852, QStringLiteral("Virhe serverillä")), MB_OK | MB_ICONERROR);
    return;
  }
  ShowMessageBox(Format(LocText(3847, QStringLiteral("Työjärjestys kopioitu.%sKopio löytyy työjärjestyslistassa%s"
                                                     "seuraavalla kirjautumiskerralla nimellä \"%s\"")),
                        {QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"), nimi}),
                 LocText(3850, QStringLiteral("Kopiointi suoritettu")), MB_OK | MB_ICONINFORMATION);
  UusiNimiEdit->SetText(QString());
  for (TCheckBox* c : {PoistaSijChk, NollaaJaksotusChk, PoistaJaksotJaJarjChk, NollaaPkViittaus, PoistaValinnatChk,
                       PoistaOpettajatChk, PoistaHuoneetJaMuutChk, PoistaVarChk})
    c->SetChecked(false);
  // One refresh after the fields are reset brings the page back in line. The name is empty now, so
  // the copy button is disabled until a new name is typed.
  KopiointiOptioChange(this);
}

// Nothing is sent to the server from here. The result mrYes is the whole request, so any other
// route that closed the window with that result would be taken as a wish to delete the file.
void TVakriAsetuksetForm::PoistaTyojarjClick(TObject*) {
  // The main screen asks and deletes once the window has closed.
  SetModalResult(mrYes);
  Close();
}

// Closes the window first and then waits for the server. The handler goes on reading FKoulu after
// Close, so the form object must outlive that call. A failure is written to the log and no message
// is shown.
void TVakriAsetuksetForm::SiivoaTyojarjClick(TObject*) {
  Close();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return;
  TCursorScope odota;
  try {
    // This text goes with the cleaning request and names an automatic backup, with the cleaning as
    // its reason.
    const QString kuvaus = LocText(2933, QStringLiteral("Automaattinen varmuuskopio")) + QStringLiteral(" - ") +
                           LocText(9981, QStringLiteral("Tiedoston siivous"));
    talk->Yllapito(FKoulu->KouluId(), vmtCleanFile, StrToRaw(kuvaus), QByteArray(), QString());
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriAsetuksetForm.SiivoaTyojarjClick"), e);
  }
}

// Follows the same order as SiivoaTyojarjClick, so here too the form must still exist after Close.
// An exception ends in the log, and any result of the call is not looked at.
void TVakriAsetuksetForm::SekoitaTyojarjClick(TObject*) {
  Close();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return;
  try {
    talk->SekoitaIdx(FKoulu->KouluId());
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriAsetuksetForm.SekoitaTyojarjClick"), e);
  }
}
