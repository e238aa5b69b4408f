/*
 * Two modal dialogs compose the macro text kept in FDataStr, on a shared base that owns the radio
 * group, the help text and the two buttons. Each derived constructor runs Alusta, which adds its
 * own controls and items and then calls the base Alusta to size the form, hook the clicks and
 * evaluate the choices. Showing the form measures and evaluates again, so the table and the field
 * type have to be set before that. A click on the group adjusts the help text and the OK button;
 * the OK click then builds the macro from the selected index. The item order is therefore shared
 * knowledge between the methods that add, enable, explain and compose.
 */
#include "registry/cardeditor/GeneroiFrm.h"

#include <QRegularExpression>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLookup.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/search/hakuform.h"

namespace {

const QString kRivinvaihto = QStringLiteral("\r\n");

// Empty or a whole number (leading zeros and a sign allowed).
bool KokonaislukuTaiTyhja(const QString& Teksti) {
  // The pattern is compiled once and anchored at both ends: "-007" passes, "12a" does not. The
  // text is tested without converting it, so a long run of digits cannot overflow and leading
  // zeros reach the macro as typed.
  static const QRegularExpression luku(QStringLiteral("^[+-]?[0-9]+$"));
  return Teksti.isEmpty() || luku.match(Teksti).hasMatch();
}

}  // namespace

// ---------------------------------------------------------------------------
// The common dialog

TCustomGeneroiForm::TCustomGeneroiForm(TComponent* AOwner) : TForm(AOwner) {
  // The captions given here to the form, the buttons and the user name group last until Alusta
  // replaces them with the LocText ones.
  SetCaption(QStringLiteral("Muodosta kentän sisältö"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(306), ScaleByDpi(255));

  // The controls get the form as their owner, which frees them, so the plain member pointers are
  // never deleted here.
  MuodostaGroup = new TRadioGroup(this);
  MuodostaGroup->SetName(QStringLiteral("MuodostaGroup"));
  MuodostaGroup->SetCaption(QStringLiteral("Muodosta"));
  MuodostaGroup->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(145), ScaleByDpi(140));
  MuodostaGroup->SetParent(this);

  TunnusMuotoGroup = new TRadioGroup(this);
  TunnusMuotoGroup->SetName(QStringLiteral("TunnusMuotoGroup"));
  TunnusMuotoGroup->SetCaption(QStringLiteral("Käyttäjätunnus"));
  TunnusMuotoGroup->SetBounds(ScaleByDpi(158), ScaleByDpi(8), ScaleByDpi(139), ScaleByDpi(57));
  // Shown by the derived click handler for the kinds that need a name form.
  TunnusMuotoGroup->SetVisible(false);
  TunnusMuotoGroup->SetParent(this);

  OhjeStc = new TStaticText(this);
  OhjeStc->SetName(QStringLiteral("OhjeStc"));
  OhjeStc->SetAutoSize(false);
  OhjeStc->SetWordWrap(true);
  OhjeStc->SetColor(clInfoBk);
  OhjeStc->SetBorderStyle(sbsSunken);
  OhjeStc->SetBounds(ScaleByDpi(9), ScaleByDpi(154), ScaleByDpi(288), ScaleByDpi(61));
  OhjeStc->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  OhjeStc->SetParent(this);

  btnMuodosta = new TButton(this);
  btnMuodosta->SetName(QStringLiteral("btnMuodosta"));
  btnMuodosta->SetCaption(QStringLiteral("Muodosta"));
  // Stays disabled until MuodostaGroupClick finds a selected item.
  btnMuodosta->SetEnabled(false);
  // The click closes the dialog with mrOk unless btnMuodostaClick sets the result back to mrNone,
  // which is how a refused input keeps it open.
  btnMuodosta->SetModalResult(mrOk);
  btnMuodosta->SetBounds(ScaleByDpi(8), ScaleByDpi(222), ScaleByDpi(75), ScaleByDpi(25));
  btnMuodosta->SetAnchors(TAnchors{akLeft, akBottom});
  btnMuodosta->SetParent(this);

  btnPeruuta = new TButton(this);
  btnPeruuta->SetName(QStringLiteral("btnPeruuta"));
  btnPeruuta->SetCaption(QStringLiteral("Peruuta"));
  btnPeruuta->SetModalResult(mrCancel);
  btnPeruuta->SetCancel(true);
  btnPeruuta->SetBounds(ScaleByDpi(222), ScaleByDpi(222), ScaleByDpi(75), ScaleByDpi(25));
  btnPeruuta->SetAnchors(TAnchors{akRight, akBottom});
  btnPeruuta->SetParent(this);
}

// A derived class calls this at the end of its own Alusta: Mitoita counts the group's items, and
// PaivitaValinnat works on their buttons, so both need the items in place.
void TCustomGeneroiForm::Alusta() {
  Mitoita();
  // The handlers go through virtual methods, so one binding here reaches the override of the
  // derived dialog.
  MuodostaGroup->OnClick = [this](TObject* s) { MuodostaGroupClick(s); };
  btnMuodosta->OnClick = [this](TObject* s) { btnMuodostaClick(s); };
  TunnusMuotoGroup->SetCaption(LocText(2626, QStringLiteral("Käyttäjätunnus")));
  btnMuodosta->SetCaption(LocText(3913, QStringLiteral("Muodosta")));
  btnPeruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  SetCaption(LocText(2621, QStringLiteral("Muodosta kentälle sisältö")));
  // Set before PaivitaValinnat, whose override in the field-content dialog returns at once while
  // this is false.
  FAlustettu = true;
  PaivitaValinnat();
}

// The group's height is set first because the client height and the positions below are derived
// from it. Before DPI scaling, seven items give 7 * 22 + 11 = 165, and the client height becomes 8
// + 165 + 4 + 61 + 4 + 25 + 4 = 271.
void TCustomGeneroiForm::Mitoita() {
  MuodostaGroup->SetHeight(MuodostaGroup->Items()->Count() * ScaleByDpi(22) + ScaleByDpi(11));
  SetClientHeight(MuodostaGroup->Top() + MuodostaGroup->Height() + ScaleByDpi(4) + OhjeStc->Height() +
                  ScaleByDpi(4) + btnMuodosta->Height() + ScaleByDpi(4));
  // The help text and the buttons follow the group at those gaps.
  OhjeStc->SetTop(MuodostaGroup->Top() + MuodostaGroup->Height() + ScaleByDpi(4));
  // The bottom anchors can move these controls when the client height changes, so their tops are
  // set explicitly after the resize.
  btnMuodosta->SetTop(OhjeStc->Top() + OhjeStc->Height() + ScaleByDpi(4));
  btnPeruuta->SetTop(btnMuodosta->Top());
}

bool TCustomGeneroiForm::KantaOn(const QString& Nimi) const {
  // Without a table the answer is false, so the choices tied to a table stay off. Case is ignored:
  // "opphenk" matches "OppHenk".
  return FKanta && FKanta->Nimi().compare(Nimi, Qt::CaseInsensitive) == 0;
}

void TCustomGeneroiForm::DoShow() {
  // Items and sizes are settled before the inherited show handling runs.
  FormShow();
  TForm::DoShow();
}

void TCustomGeneroiForm::FormShow() {
  // Measured again because a derived FormShow may have added items since Alusta.
  Mitoita();
  PaivitaValinnat();
}

// The index is -1 when nothing is selected, which disables the button. Overrides call this last,
// after updating their own controls.
void TCustomGeneroiForm::MuodostaGroupClick(TObject*) { btnMuodosta->SetEnabled(MuodostaGroup->ItemIndex() >= 0); }

// ---------------------------------------------------------------------------
// Field content

TGeneroiDataForm::TGeneroiDataForm(TComponent* AOwner) : TCustomGeneroiForm(AOwner) {
  // Called from this constructor and not from the base one: during base construction a virtual
  // call would not reach this class's Alusta.
  Alusta();
}

void TGeneroiDataForm::Alusta() {
  // Makes a hidden edit in the column to the right of the group. The caller's Top is unscaled, and
  // the height is the control's own.
  auto teeEdit = [this](const QString& Nimi, int Top, const QString& Otsikko) {
    auto* e = new TQuorEdit(this);
    e->SetName(Nimi);
    e->SetParent(this);
    e->SetCaption(Otsikko);
    e->SetBounds(ScaleByDpi(160), ScaleByDpi(Top), ScaleByDpi(130), e->Height());
    e->SetVisible(false);
    return e;
  };
  EtuliiteEdit = teeEdit(QStringLiteral("EtuliiteEdit"), 6, LocText(2638, QStringLiteral("Etuliite")));
  NumerointiEdit = teeEdit(QStringLiteral("NumerointiEdit"), 42, LocText(2637, QStringLiteral("Numerointi")));
  NumerointiEdit->SetHint(LocText(2636, QStringLiteral("Syötä kenttään haluttu numeron pituus sekä askellus.")) +
                          kRivinvaihto +
                          LocText(2635, QStringLiteral("Esim. 0001 tekee nelinumeroisen numeron 0001,0002,0003...")));
  NumerointiEdit->SetShowHint(true);
  // Shares the position of NumerointiEdit. The two are never visible together, since one belongs
  // to item 2 and the other to item 6.
  MerkkimaaraEdit =
      teeEdit(QStringLiteral("MerkkimaaraEdit"), 42, LocText(9209, QStringLiteral("Numeron merkkimäärä")));
  MerkkimaaraEdit->SetHint(LocText(9210, QStringLiteral("Syötä kenttään haluttu numeron pituus väliltä 1-10")));
  MerkkimaaraEdit->SetShowHint(true);
  JalkiliiteEdit = teeEdit(QStringLiteral("JalkiliiteEdit"), 78, LocText(2634, QStringLiteral("Jälkiliite")));

  KopioKenttaan = new TQuorAakkostusRivi(this);
  KopioKenttaan->SetName(QStringLiteral("KopioKenttaan"));
  KopioKenttaan->SetParent(this);
  KopioKenttaan->SetCaption(LocText(9217, QStringLiteral("Kopioi kenttään")));
  KopioKenttaan->SetBounds(JalkiliiteEdit->Left(), ScaleByDpi(114), JalkiliiteEdit->Width(), KopioKenttaan->Height());
  KopioKenttaan->SetVisible(false);
  // Shows the stored field reference as readable text. The table is looked up at each decoding, so
  // SetKanta may come after construction; until then the raw line is shown.
  KopioKenttaan->SetOnDecode([this](TObject*, const QString& Rivi) {
    return Rivi.isEmpty() || !FKanta ? Rivi : KannanHakuriviAsText(FKanta, Rivi);
  });
  KopioKenttaan->OnClick = [this](TObject* s) { KopioiKenttaanClick(s); };

  PaattajaChk = new TQuorCheckBox(this);
  PaattajaChk->SetName(QStringLiteral("PaattajaChk"));
  PaattajaChk->SetParent(this);
  PaattajaChk->SetCaption(LocText(9528, QStringLiteral("Huomioi päättäjä")));
  PaattajaChk->SetBounds(ScaleByDpi(160), ScaleByDpi(10), ScaleByDpi(130), PaattajaChk->Height());
  PaattajaChk->SetVisible(false);
  PaatosKoodiChk = new TQuorCheckBox(this);
  PaatosKoodiChk->SetName(QStringLiteral("PaatosKoodiChk"));
  PaatosKoodiChk->SetParent(this);
  PaatosKoodiChk->SetCaption(LocText(9529, QStringLiteral("Huomioi päätöskoodi")));
  // Placed by the real height of the check box above, which the control itself decides.
  PaatosKoodiChk->SetBounds(ScaleByDpi(160), PaattajaChk->Top() + PaattajaChk->Height() + ScaleByDpi(2),
                            ScaleByDpi(130), PaatosKoodiChk->Height());
  PaatosKoodiChk->SetVisible(false);

  // The order fixes the indexes 0 to 6 that PaivitaValinnat, MuodostaGroupClick and
  // btnMuodostaClick test by number. Inserting or moving an item means changing all three;
  // FormShow appends index 7.
  MuodostaGroup->Items()->Add(LocText(2627, QStringLiteral("Satunnaismerkkijono")));
  MuodostaGroup->Items()->Add(LocText(2626, QStringLiteral("Käyttäjätunnus")));
  MuodostaGroup->Items()->Add(LocText(2625, QStringLiteral("Juokseva numerointi")));
  MuodostaGroup->Items()->Add(LocText(2624, QStringLiteral("Sopimusnumero")));
  MuodostaGroup->Items()->Add(LocText(6108, QStringLiteral("Salattu henkilötunnus")));
  MuodostaGroup->Items()->Add(LocText(7103, QStringLiteral("Sähköpostiosoite")));
  MuodostaGroup->Items()->Add(LocText(9211, QStringLiteral("Satunnainen numerointi")));
  TCustomGeneroiForm::Alusta();
}

// The items that depend on the table are built here, since the table is not yet known in the
// constructor. The inherited call comes last because it sizes the group by its items and enables
// them by index.
void TGeneroiDataForm::FormShow() {
  TStrings* muodot = TunnusMuotoGroup->Items();
  // Cleared so that showing the form again does not repeat the name forms. This also drops the
  // third one, which PaivitaValinnat adds back for OppHenk.
  muodot->Clear();
  if (KantaOn(QStringLiteral("tyossaopp"))) {
    muodot->Add(LocText(7, QStringLiteral("Nimi")));
    muodot->Add(LocText(2620, QStringLiteral("Yhteyshenkilö")));
  } else {
    muodot->Add(LocText(2623, QStringLiteral("kutsumanimi.sukunimi")));
    muodot->Add(LocText(2622, QStringLiteral("sukunimi.kutsumanimi")));
  }
  // The count check keeps the eighth item single when the form is shown more than once.
  if (KantaOn(QStringLiteral("opppaatokset")) && MuodostaGroup->Items()->Count() < 8)
    MuodostaGroup->Items()->Add(LocText(9527, QStringLiteral("Juokseva päätösnumero")));
  TCustomGeneroiForm::FormShow();
}

// Applies the table's rules first and the field type's rules after them, so the type wins where
// both set the same item.
void TGeneroiDataForm::PaivitaValinnat() {
  if (!FAlustettu) return;
  const int n = MuodostaGroup->Items()->Count();
  // Indexes past the last item are ignored, so the loops below may name item 7 even when FormShow
  // has not added it.
  auto salli = [&](int i, bool Sallittu) {
    if (i < n) MuodostaGroup->Buttons(i)->SetEnabled(Sallittu);
  };
  static const char* const henkilot[] = {"OppHenk", "OptHenk", "Henkilokunta", "johtokunta",
                                         "tyossaohj", "tyossaopp", "KoulutusTark"};
  bool henkilo = false;
  for (const char* k : henkilot) henkilo = henkilo || KantaOn(QLatin1String(k));
  // A user name is offered just for the tables listed above.
  salli(1, henkilo);
  salli(2, KantaOn(QStringLiteral("OppHenk")));
  // A numeric field takes the kinds that yield numbers. Item 2 is enabled here even if the table
  // rule above has just disabled it, for example outside OppHenk, and it becomes the preselection.
  if (FKentanTyyppi == QLatin1String("num")) {
    for (int i : {0, 1, 3, 4, 5}) salli(i, false);
    for (int i : {2, 6, 7}) salli(i, true);
    MuodostaGroup->SetItemIndex(2);
  } else if (FKentanTyyppi == QLatin1String("pass")) {
    // A password field is left with the random string alone.
    for (int i = 1; i <= 7; ++i) salli(i, false);
    MuodostaGroup->SetItemIndex(0);
  }
  // The student number is a name form for OppHenk alone. Requiring exactly two items skips the
  // call from Alusta, when the group is still empty, and prevents a second copy on later calls.
  // Three items make the group 3 * 22 = 66 high before scaling.
  if (KantaOn(QStringLiteral("OppHenk")) && TunnusMuotoGroup->Items()->Count() == 2) {
    TunnusMuotoGroup->Items()->Add(LocText(7629, QStringLiteral("opiskelijanumero")));
    TunnusMuotoGroup->SetHeight(TunnusMuotoGroup->Items()->Count() * ScaleByDpi(22));
  }
}

// Shows the inputs that btnMuodostaClick will read for the selected kind and hides the rest.
// Hidden edits keep their text, so a prefix typed for item 2 is still there for item 6.
void TGeneroiDataForm::MuodostaGroupClick(TObject* Sender) {
  const int i = MuodostaGroup->ItemIndex();
  EtuliiteEdit->SetVisible(i == 2 || i == 6);
  NumerointiEdit->SetVisible(i == 2);
  MerkkimaaraEdit->SetVisible(i == 6);
  JalkiliiteEdit->SetVisible(i == 2 || i == 5 || i == 6);
  // A copy target can be combined with each kind, so it needs just a selection.
  KopioKenttaan->SetVisible(i >= 0);
  TunnusMuotoGroup->SetVisible(i == 1 || i == 5);
  PaattajaChk->SetVisible(i == 7);
  PaatosKoodiChk->SetVisible(i == 7);
  QString ohje;
  switch (i) {
    case 0: ohje = LocText(2633, QStringLiteral("Satunnaismerkkijono sopii hyvin esim. oletussalasanaksi.")); break;
    case 2:
      ohje = LocText(2632, QStringLiteral("Voit luoda juoksevia numerointeja, esim. todistusnumerot.")) + kRivinvaihto +
             LocText(2631, QStringLiteral("Numerointi alkaa ensimmäisestä vapaasta etu- ja/tai jälkiliitteeseen "
                                          "sopivasta numerosta."));
      break;
    case 3:
      ohje = LocText(2630, QStringLiteral("Sopimusnumero luo juoksevan sopimusnumeron kuluvalle vuodelle"));
      break;
    case 5:
      ohje = LocText(7536, QStringLiteral("Anna jälkiliitteeksi @-merkki ja organisaatiosi sähköpostin "
                                          "verkkotunnus, esim. @koulu.fi"));
      // The remembered suffix fills an empty edit but never replaces text already in it. The edit
      // is shared with the numbering kinds.
      if (JalkiliiteEdit->Text().isEmpty()) JalkiliiteEdit->SetText(FMailSuffix);
      break;
    case 7: ohje = LocText(9530, QStringLiteral("Päätösnumero luodaan vuosittain alkaen numerosta 1")); break;
    // Kinds without a text of their own clear the help left by the previous selection.
    default: break;
  }
  OhjeStc->SetCaption(ohje);
  TCustomGeneroiForm::MuodostaGroupClick(Sender);
}

// The digit appended to the user name and e-mail macros. The first form gives "2" and the third
// "3"; the second form and no selection give nothing, so item 1 with the third form becomes
// "#USERNAME3".
QString TGeneroiDataForm::MuotoNumero() const {
  switch (TunnusMuotoGroup->ItemIndex()) {
    case 0: return QStringLiteral("2");
    case 2: return QStringLiteral("3");
    default: return {};
  }
}

// Numero is the middle edit of the selected numbering kind and is tested for each field type. The
// prefix and suffix are tested just for a numeric field, where letters around the number would not
// fit; elsewhere they may be free text.
bool TGeneroiDataForm::TarkistaNumerot(TQuorEdit* Numero) {
  const bool numKentta = FKentanTyyppi == QLatin1String("num");
  QStringList rivit;
  for (TQuorEdit* e : {EtuliiteEdit, Numero, JalkiliiteEdit}) {
    if (e != Numero && !numKentta) continue;
    // Faulty inputs are collected so that one message names them all. In a numeric field, prefix
    // "A" with numbering "0001" lists the prefix alone.
    if (!KokonaislukuTaiTyhja(e->Text())) rivit << e->Caption() + QStringLiteral(": ") + e->Text();
  }
  if (rivit.isEmpty()) return true;
  ShowMessageBox(LocText(2629, QStringLiteral("Numeroarvo virheellinen.")) + kRivinvaihto + rivit.join(kRivinvaihto),
                 LocText(2628, QStringLiteral("Tarkista tiedot")), MB_OK | MB_ICONERROR);
  return false;
}

// FDataStr is assigned at the very end, so a refused click leaves the earlier macro as it was.
// Each refusal sets mrNone before returning, otherwise the dialog would close with mrOk.
void TGeneroiDataForm::btnMuodostaClick(TObject*) {
  const QString erotin = QStringLiteral("@^@");
  QString s;
  switch (MuodostaGroup->ItemIndex()) {
    case 0: s = QStringLiteral("#RANDOM"); break;
    case 1: s = QStringLiteral("#USERNAME") + MuotoNumero(); break;
    case 2:
      if (!TarkistaNumerot(NumerointiEdit)) {
        SetModalResult(mrNone);
        return;
      }
      // Both separators are written even when a part is empty, so the position tells the parts
      // apart: prefix "T", numbering "0001" and no suffix give "#INCDATAT@^@0001@^@".
      s = QStringLiteral("#INCDATA") + EtuliiteEdit->Text() + erotin + NumerointiEdit->Text() + erotin +
          JalkiliiteEdit->Text();
      break;
    case 3: s = QStringLiteral("#ASCNUMBER"); break;
    case 4: s = QStringLiteral("#CRYPTSOTU"); break;
    case 5:
      // The e-mail kind needs a suffix; without one the dialog stays open.
      if (JalkiliiteEdit->Text().isEmpty()) {
        SetModalResult(mrNone);
        return;
      }
      // Remembered for the next prefill and readable by the caller through MailSuffix.
      FMailSuffix = JalkiliiteEdit->Text();
      s = QStringLiteral("#EMAIL") + MuotoNumero() + JalkiliiteEdit->Text();
      break;
    case 6:
      if (!TarkistaNumerot(MerkkimaaraEdit)) {
        SetModalResult(mrNone);
        return;
      }
      s = QStringLiteral("#RNDNUM") + EtuliiteEdit->Text() + erotin + MerkkimaaraEdit->Text() + erotin +
          JalkiliiteEdit->Text();
      break;
    case 7: {
      // The check boxes add up as bits, 1 for the first and 2 for the second. Both checked give
      // "#DECNUMBER3"; neither gives the bare macro without a digit.
      const int optio = (PaattajaChk->GetDataBoolean() ? 1 : 0) + (PaatosKoodiChk->GetDataBoolean() ? 2 : 0);
      s = QStringLiteral("#DECNUMBER") + (optio > 0 ? QString::number(optio) : QString());
      break;
    }
    default: SetModalResult(mrNone); return;
  }
  const QString kohde = KopioKohde();
  // The copy target goes in front of the finished macro: target "K4" with the random string gives
  // "#COPYTOK4#RANDOM".
  FDataStr = kohde.isEmpty() ? s : QStringLiteral("#COPYTO") + kohde + s;
}

QString TGeneroiDataForm::KopioKohde() const { return KopioKenttaan->GetDataText(); }

// An empty line needs no check and clears the target. A refused line leaves the previous target in
// place.
bool TGeneroiDataForm::AsetaKopioKohde(const QString& Rivi) {
  if (!Rivi.isEmpty()) {
    int32_t nro = 0;
    bool ok = false;
    // The first character is skipped untested and the rest must be a number: "K4" gives 4, while a
    // longer expression after the number fails the conversion and is refused.
    nro = Rivi.mid(1).toInt(&ok);
    bool sopii = false;
    if (ok && nro > 0) {
      TSelkarKentat* kentat = SelkarKentat();
      const TKenttaMaaritys* k = kentat && FKanta ? kentat->Kentta(FKanta, nro) : nullptr;
      // A field that is not found gets -100, which matches none of the accepted types. Type 1 is
      // accepted just when the field being filled is numeric.
      const int32_t tyyppi = k ? k->Tyyppi() : -100;
      sopii = tyyppi == 0 || tyyppi == 50 || (tyyppi == 1 && FKentanTyyppi == QLatin1String("num"));
    }
    if (!sopii) {
      ShowMessageBox(LocText(9218, QStringLiteral("Kentän tyyppi ei vastaa tallennettavan kentän tyyppiä")),
                     LocText(8065, QStringLiteral("Virheellinen arvo")), MB_OK | MB_ICONERROR);
      return false;
    }
  }
  KopioKenttaan->ChangeDataText(Rivi);
  return true;
}

void TGeneroiDataForm::KopioiKenttaanClick(TObject*) {
  // The unique_ptr frees the search dialog on each way out, including the early return after a
  // cancel.
  auto haku = std::make_unique<THakuRuutu>(this);
  haku->SetKanta(FKanta);
  haku->SetRuutuTyyppi(rtVainKentta);
  haku->SetCaption(LocText(9217, QStringLiteral("Kopioi kenttään")));
  // The search opens on the current target, so accepting it unchanged keeps the same field.
  haku->SetHakuRivi(KopioKohde());
  CenterForm(haku.get(), this);
  haku->ShowModal();
  if (!haku->ClickedOk()) return;
  // The result can be ignored, because a refusal has already shown its message and changed
  // nothing.
  AsetaKopioKohde(haku->HakuRivi());
}

// ---------------------------------------------------------------------------
// Key codes

TGeneroiAvainkoodiForm::TGeneroiAvainkoodiForm(TComponent* AOwner) : TCustomGeneroiForm(AOwner) {
  Alusta();
}

void TGeneroiAvainkoodiForm::Alusta() {
  // No edits stand beside the group in this dialog, so it spans the client width with equal
  // margins: 306 - 2 * 8 = 290 before scaling.
  MuodostaGroup->SetWidth(ClientWidth() - 2 * MuodostaGroup->Left());
  MuodostaGroup->SetCaption(LocText(6982, QStringLiteral("Avainkoodin tyyppi")));
  MuodostaGroup->Items()->Add(LocText(6983, QStringLiteral("Tavallinen avainkoodi")));
  MuodostaGroup->Items()->Add(LocText(6984, QStringLiteral("Rajoitettu tiedonsaantioikeus -avainkoodi")));
  TCustomGeneroiForm::Alusta();
}

// Runs the click handling for the current selection, so the help text and the button also match an
// item that WriteKentanTyyppi selected before the form was shown.
void TGeneroiAvainkoodiForm::PaivitaValinnat() { MuodostaGroupClick(MuodostaGroup); }

void TGeneroiAvainkoodiForm::MuodostaGroupClick(TObject* Sender) {
  switch (MuodostaGroup->ItemIndex()) {
    case 0:
      OhjeStc->SetCaption(LocText(6985, QStringLiteral("Luo avainkoodin, jolla käyttäjä voi luoda itselleen "
                                                       "Hoplo-tunnuksen tai yhdistää tämän roolin olemassa olevaan "
                                                       "tunnukseensa.")));
      break;
    case 1:
      OhjeStc->SetCaption(
          LocText(6986, QStringLiteral("Luo avainkoodin huoltajalle, jolla on rajoitettu tiedonsaantioikeus.")));
      break;
    default: OhjeStc->SetCaption(LocText(6987, QStringLiteral("Valitse luotavan avainkoodin tyyppi"))); break;
  }
  TCustomGeneroiForm::MuodostaGroupClick(Sender);
}

// The button is disabled while nothing is selected; should the handler still run then, the macro
// is emptied instead of keeping an old one.
void TGeneroiAvainkoodiForm::btnMuodostaClick(TObject*) {
  switch (MuodostaGroup->ItemIndex()) {
    case 0: FDataStr = QStringLiteral("#HOPLOKEYCODE"); break;
    case 1: FDataStr = QStringLiteral("#HOPLOKEYCODEINFO"); break;
    default: FDataStr.clear(); break;
  }
}

// The second key code type is allowed for a "multi" field alone. With another type its button is
// disabled and the first item selected, which also replaces an earlier choice of the second. A
// later change to "multi" enables the button again but leaves the selection.
void TGeneroiAvainkoodiForm::WriteKentanTyyppi(const QString& Value) {
  TCustomGeneroiForm::WriteKentanTyyppi(Value);
  // Buttons(1) below needs the second item to exist.
  if (MuodostaGroup->Items()->Count() < 2) return;
  const bool multi = Value == QLatin1String("multi");
  MuodostaGroup->Buttons(1)->SetEnabled(multi);
  if (!multi && MuodostaGroup->Items()->Count() == 2) MuodostaGroup->SetItemIndex(0);
}
