/*
 * Imports data from an old Vakri Q3/Q8 database folder: reads it into CSV text and sends that to
 * the server for the chosen period system and grid. The dialog has two bubbles, FOhje1 with the
 * source's period, day and hour counts and FOhje2 with the target's. Path changes go through
 * PolkuTarkistus, and school or period-system changes through JJarjTarkistus; both lead to Vertaa
 * when their side is valid, and only Vertaa enables Siirra. SiirraVanhastaVakrista runs the
 * dialog, then reads the database again with the user's settings and sends the result.
 */
#include "vakri/exchange/VakriVanhastaVakristaForm.h"

#include <QDir>
#include <QFileInfo>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/DirDialog.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "vakri/exchange/VakriHaeVanhastaVakrista.h"
#include "vakri/model/VakriBaseJaksot.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseRuudukot.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int kVvLeveys = 460;

// Fills the placeholders left to right, one per count: 5, 5 and 8 give "jaksoja: 5,  päiviä: 5,
// tunteja: 8". A text with fewer %d drops the remaining counts. Vertaa compares the resulting
// strings, so both bubbles must build their line with this function.
QString VvPerustiedot(int Jaksoja, int Paivia, int Tunteja) {
  QString s = LocText(3006, QStringLiteral("Perustiedot:  jaksoja: %d,  päiviä: %d,  tunteja: %d"));
  for (int n : {Jaksoja, Paivia, Tunteja}) {
    const int p = s.indexOf(QStringLiteral("%d"));
    if (p >= 0) s.replace(p, 2, QString::number(n));
  }
  return s;
}

QString VvTeksti3011() { return LocText(3011, QStringLiteral("Valitse Vakri Q3/Q8 -tietokannan tiedostopolku")); }

void VvTyhjenna(TSpeechBubbleControl* B) {
  B->Lines()->Clear();
  B->SetText(QString());
}

// The whole answer must be this word, ignoring case and surrounding blanks: " Error " matches,
// "error 5" does not.
bool VvVirheVastaus(const QString& Vastaus) {
  return Vastaus.trimmed().compare(QLatin1String("error"), Qt::CaseInsensitive) == 0;
}

}  // namespace

TVanhastaVakristaForm::TVanhastaVakristaForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(LocText(3016, QStringLiteral("Tiedonsiirto Vakri Q3/Q8:sta")));
  SetBorderStyle(bsDialog);
  const int x = ScaleByDpi(10);
  const int sisa = ScaleByDpi(kVvLeveys - 36);
  Asetukset = new TGroupBox(this);
  Asetukset->SetParent(this);
  Asetukset->SetCaption(LocText(218, QStringLiteral("Tiedonsiirron asetukset")));
  Polku = new TSimpleCCEdit(Asetukset);
  Polku->SetParent(Asetukset);
  Polku->SetCap(LocText(3015, QStringLiteral("Vakri Q3/Q8 -tietokannan tiedostopolku")));
  Polku->SetBounds(x, ScaleByDpi(18), sisa - ScaleByDpi(90), ScaleByDpi(38));
  Selaa = new TButton(Asetukset);
  Selaa->SetParent(Asetukset);
  Selaa->SetCaption(LocText(3014, QStringLiteral("Selaa...")));
  Selaa->SetBounds(x + sisa - ScaleByDpi(80), ScaleByDpi(33), ScaleByDpi(80), ScaleByDpi(23));
  // y is the top of the next row. Before scaling it runs 58, 104, 144, 232, 258, 284, 310 and ends
  // at 338, which becomes the height of the group box. A new row has to add its own height to y,
  // so that the rows and buttons below it move too.
  int y = ScaleByDpi(18 + 38 + 2);
  FOhje1 = new TSpeechBubbleControl(Asetukset);
  FOhje1->SetParent(Asetukset);
  FOhje1->SetBubbleDirection(bdTop);
  FOhje1->SetBounds(x, y, sisa, ScaleByDpi(40));
  y += ScaleByDpi(40 + 6);
  JJarjLista = new TSimpleCCComboBox(Asetukset);
  JJarjLista->SetParent(Asetukset);
  JJarjLista->SetCap(LocText(131, QStringLiteral("Jaksojärjestelmä")));
  JJarjLista->SetBounds(x, y, sisa, ScaleByDpi(38));
  JJarjLista->ComboBox()->SetStyle(csDropDownList);
  y += ScaleByDpi(38 + 2);
  FOhje2 = new TSpeechBubbleControl(Asetukset);
  FOhje2->SetParent(Asetukset);
  FOhje2->SetBubbleDirection(bdTop);
  FOhje2->SetBounds(x, y, sisa, ScaleByDpi(80));
  y += ScaleByDpi(80 + 8);
  ErotinCap = new TLabel(Asetukset);
  ErotinCap->SetParent(Asetukset);
  ErotinCap->SetCaption(LocText(3013, QStringLiteral("Kurssilyhenteen ja ryhmätunnuksen välinen erotin:")));
  ErotinCap->SetBounds(x, y + ScaleByDpi(3), sisa - ScaleByDpi(50), ScaleByDpi(17));
  Erotin = new TEdit(Asetukset);
  Erotin->SetParent(Asetukset);
  Erotin->SetBounds(x + sisa - ScaleByDpi(40), y, ScaleByDpi(40), ScaleByDpi(21));
  y += ScaleByDpi(26);
  Autom = new TCheckBox(Asetukset);
  Autom->SetParent(Asetukset);
  Autom->SetCaption(LocText(3012, QStringLiteral("Kurssilyhenteen perässä oleva numero aina ryhmänumero")));
  Autom->SetBounds(x, y, sisa, ScaleByDpi(19));
  y += ScaleByDpi(26);
  LkAsteCap1 = new TStaticText(Asetukset);
  LkAsteCap1->SetParent(Asetukset);
  LkAsteCap1->SetCaption(
      LocText(3001, QStringLiteral("Kuinka monta merkkiä luokan nimen alusta ilmaisee luokka-asteen?")));
  LkAsteCap1->SetBounds(x, y + ScaleByDpi(3), sisa - ScaleByDpi(50), ScaleByDpi(17));
  LkAsteMrk = new TEdit(Asetukset);
  LkAsteMrk->SetParent(Asetukset);
  LkAsteMrk->SetBounds(x + sisa - ScaleByDpi(40), y, ScaleByDpi(40), ScaleByDpi(21));
  y += ScaleByDpi(26);
  chkKutsumaNimet = new TCheckBox(Asetukset);
  chkKutsumaNimet->SetParent(Asetukset);
  chkKutsumaNimet->SetCaption(LocText(3321, QStringLiteral("Siirrä henkilöiden kutsumanimet")));
  chkKutsumaNimet->SetBounds(x, y, sisa, ScaleByDpi(19));
  chkKutsumaNimet->SetChecked(true);
  y += ScaleByDpi(28);
  Asetukset->SetBounds(ScaleByDpi(8), ScaleByDpi(5), ScaleByDpi(kVvLeveys - 16), y);
  const int napit = Asetukset->Top() + Asetukset->Height() + ScaleByDpi(6);
  Paluu = new TButton(this);
  Paluu->SetParent(this);
  Paluu->SetCaption(LocText(188, QStringLiteral("Paluu")));
  Paluu->SetCancel(true);
  Paluu->SetBounds(ScaleByDpi(kVvLeveys - 88), napit, ScaleByDpi(80), ScaleByDpi(25));
  Siirra = new TButton(this);
  Siirra->SetParent(this);
  Siirra->SetCaption(LocText(43, QStringLiteral("Siirrä")));
  Siirra->SetDefault(true);
  Siirra->SetBounds(ScaleByDpi(kVvLeveys - 174), napit, ScaleByDpi(80), ScaleByDpi(25));
  SetClientSize(ScaleByDpi(kVvLeveys), napit + ScaleByDpi(25 + 8));

  Siirra->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  Paluu->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  Selaa->OnClick = [this](TObject*) { SelaaClick(); };
  JJarjLista->OnChange = [this](TObject*) { JJarjListaChange(); };
  Polku->Edit()->OnExit = [this](TObject*) { PolkuExit(); };
  // Run last because both checks write to the bubbles and disable Siirra, which must exist by
  // then. With no path and no school yet, they leave their prompts showing.
  PolkuTarkistus();
  JJarjTarkistus();
}

TVanhastaVakristaForm::~TVanhastaVakristaForm() = default;

// An empty result means there is no usable path: the text is blank or does not name an existing
// directory. Otherwise a trailing slash is ensured, so "/data/q3" and "/data/q3/" give the same
// string for the comparison with FTmpPolku.
QString TVanhastaVakristaForm::Tiedostopolku() const {
  const QString p = Polku->Edit()->Text().trimmed();
  if (p.isEmpty() || !QFileInfo(p).isDir()) return QString();
  return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

QString TVanhastaVakristaForm::RyhmaErotin() const { return Erotin->Text(); }
bool TVanhastaVakristaForm::AutomRyhmaNro() const { return Autom->Checked(); }

// Blank or non-numeric text gives 0: "2 " is 2 but "2a" is 0. A negative number is returned as
// typed.
int32_t TVanhastaVakristaForm::LkAsteMerkkeja() const {
  bool ok = false;
  const int32_t n = LkAsteMrk->Text().trimmed().toInt(&ok);
  return ok ? n : 0;
}

void TVanhastaVakristaForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  JJarjLista->ClearItems();
  bool loytyi = false;
  if (FKoulu)
    for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(VakriOlio(FKoulu->JaksoJarjestelmat()->Items(i)));
      JJarjLista->AddItem(jj->Nimi(), static_cast<int>(jj->Idx()));
      // Only addresses are compared, so an earlier choice that is not in this school's list is
      // cleared below without being dereferenced.
      if (jj == FJaksoJarj) loytyi = true;
    }
  JJarjLista->RefreshList();
  // The earlier choice must still be the school's.
  if (!loytyi) FJaksoJarj = nullptr;
  if (FJaksoJarj) JJarjLista->SelectItem(FJaksoJarj->Nimi(), static_cast<int>(FJaksoJarj->Idx()));
  FSijGrid = FKoulu ? FKoulu->DefaultGridTaiEka() : nullptr;
  // The path and its counts survive a change of school, so the kept database is compared at once
  // with the new school's data.
  JJarjTarkistus();
}

void TVanhastaVakristaForm::JJarjListaChange() {
  // The chosen item's number (the object index), -1 for none.
  const int n = JJarjLista->AbsIndex();
  // With -1 the earlier choice stays. An index that finds no period system gives nullptr, which
  // makes JJarjTarkistus disable Siirra.
  if (n >= 0 && FKoulu)
    FJaksoJarj = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(static_cast<uint32_t>(n), vakrityyppi::JaksoJarj));
  JJarjTarkistus();
}

void TVanhastaVakristaForm::SelaaClick() {
  TDirDialog d;
  d.SetCaption(VvTeksti3011());
  d.SetPath(Polku->Edit()->Text());
  if (d.Execute(this)) Polku->Edit()->SetText(d.Path());
  PolkuTarkistus();
}

void TVanhastaVakristaForm::PolkuExit() {
  // An unusable path is wiped from the field, as Tiedostopolku returns an empty string for it; a
  // usable one is shown in its normalised form.
  Polku->Edit()->SetText(Tiedostopolku());
  PolkuTarkistus();
}

// Adds its prompt without clearing, so callers empty FOhje1 first. Forgetting FTmpPolku makes the
// same path be read again if it is entered later.
void TVanhastaVakristaForm::NollaaPolku() {
  Polku->Edit()->SetText(QString());
  FOhje1->AddLine(VvTeksti3011());
  Siirra->SetEnabled(false);
  FTmpPolku.clear();
}

void TVanhastaVakristaForm::PolkuTarkistus() {
  const QString polku = Tiedostopolku();
  if (polku.isEmpty()) {
    VvTyhjenna(FOhje1);
    NollaaPolku();
    return;
  }
  // FTmpPolku holds the last accepted path. Leaving the field unchanged, or cancelling the browse
  // dialog, then does not read the database again, and the bubble keeps its counts.
  if (polku == FTmpPolku) return;
  VvTyhjenna(FOhje1);
  TCursorScope kursori;
  TVanhastaVakrista v;
  v.SetPolku(polku);
  if (v.CheckPolku()) {
    // The counts come from POINTER, read first; a later failure leaves them.
    v.Lue();
    FOhje1->AddLine(VvPerustiedot(v.GetJaksoja(), v.GetPaivia(), v.GetTunteja()));
    FTmpPolku = polku;
    Vertaa();
  } else {
    ShowMessage(LocText(3005, QStringLiteral("Tiedostopolusta %s ei löydy Vakri Q3/Q8 -tietokantaa."))
                    .replace(QStringLiteral("%s"), polku));
    VvTyhjenna(FOhje1);
    NollaaPolku();
  }
}

void TVanhastaVakristaForm::JJarjTarkistus() {
  VvTyhjenna(FOhje2);
  if (!FJaksoJarj || !FSijGrid) {
    // Blocking reasons are collected first. If neither applied, the bubble is still empty and only
    // a choice is lacking, so the user is asked to pick a period system instead of being told that
    // the transfer cannot go on.
    if (JJarjLista->Items().empty())
      FOhje2->AddLine(LocText(3010, QStringLiteral("Koululle ei ole tehty jaksojärjestelmää.")));
    if (!FSijGrid) FOhje2->AddLine(LocText(3009, QStringLiteral("Koululle ei ole tehty sijoituspohjaa.")));
    if (FOhje2->Lines()->Count() > 0)
      FOhje2->AddLine(LocText(3008, QStringLiteral("Toimintoa ei voida jatkaa.")));
    else
      FOhje2->AddLine(LocText(3007, QStringLiteral("Valitse tiedonsiirrossa käytettävä jaksojärjestelmä.")));
    Siirra->SetEnabled(false);
    return;
  }
  FOhje2->AddLine(VvPerustiedot(FJaksoJarj->Jaksot()->Count(), FSijGrid->Paivia(), FSijGrid->TuntiLkm()));
  Vertaa();
}

// Compares the first line of each bubble as text, so 5, 5, 8 against 5, 5, 9 differ and Siirra is
// disabled. Nothing happens until both sides are known. The first line of FOhje2 must be the
// counts line, which JJarjTarkistus writes before calling this.
void TVanhastaVakristaForm::Vertaa() {
  if (Tiedostopolku().isEmpty() || !FJaksoJarj || !FSijGrid) return;
  TSafeStringList* l2 = FOhje2->Lines();
  QStringList rivit;
  // The line is copied out because the bubble is emptied below. Taking only the first one drops
  // the verdict of an earlier comparison, which would otherwise pile up.
  for (int i = 0; i < l2->Count() && i < 1; ++i) rivit << l2->Strings(i);
  const QString eka1 = FOhje1->Lines()->Count() > 0 ? FOhje1->Lines()->Strings(0) : QString();
  const QString eka2 = rivit.isEmpty() ? QString() : rivit.first();
  rivit << QString();
  const bool samat = eka1 == eka2;
  if (samat)
    rivit << LocText(3003, QStringLiteral("Jaksojärjestelmän perustiedot vastaavat Vakri Q3/Q8 -kannan tietoja")) +
                 QStringLiteral(". ") + LocText(3002, QStringLiteral("Siirto voidaan aloittaa."));
  else
    rivit << LocText(3004, QStringLiteral("Jaksojärjestelmän perustiedot eroavat Vakri Q3/Q8 -kannan tiedoista.")) +
                 QStringLiteral(" ") + LocText(3008, QStringLiteral("Toimintoa ei voida jatkaa."));
  VvTyhjenna(FOhje2);
  for (const QString& r : rivit) FOhje2->AddLine(r);
  Siirra->SetEnabled(samat);
}

// ---------------------------------------------------------------------------

void SiirraVanhastaVakrista(TForm* Owner, TVakriKoulu* Koulu, TForm*& Form) {
  const QString otsikko = LocText(3391, QStringLiteral("Hae Vakri Q3/Q8:sta"));
  if (!SelkarTalk()) {
    const QString kysymys =
        LocText(7487,
                QStringLiteral("Resurssien tunnisteita ei voida päivittää siirron yhteydessä ilman yhteyttä Selkariin.")) +
        QStringLiteral("\n") +
        LocText(7488, QStringLiteral("Jos Selkar on käytössä, on suositeltavaa kirjautua Selkariin ennen tämän "
                                     "toiminnon suorittamista.")) +
        QStringLiteral("\n") + LocText(4728, QStringLiteral("Haluatko jatkaa tiedonsiirtoa?"));
    if (ShowMessageBox(kysymys, otsikko, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  // A kept form of this type is used again with its path and settings; for null or another type a
  // new one is made and stored in Form.
  auto* f = dynamic_cast<TVanhastaVakristaForm*>(Form);
  if (!f) {
    f = new TVanhastaVakristaForm(Owner);
    Form = f;
  }
  if (Owner) CenterForm(f, Owner);
  f->SetTag(7);
  f->SetKoulu(Koulu);
  if (f->ShowModal() != mrOk) return;
  const QString virhe = LocText(3017, QStringLiteral("Tiedonsiirto Vakri Q3/Q8:sta ei onnistunut"));
  TCursorScope kursori;
  QString teksti;
  {
    // The block ends the reader's life before the server call. This read applies the user's
    // settings, unlike the one in PolkuTarkistus, which serves only the counts.
    TVanhastaVakrista v;
    v.SetPolku(f->Tiedostopolku());
    v.SetRyhmaErotin(f->RyhmaErotin());
    v.SetNumOnRyhma(f->AutomRyhmaNro());
    v.SetLkAsteMerkkeja(f->LkAsteMerkkeja());
    v.SetKutsumaNimet(f->chkKutsumaNimet->Checked());
    if (v.Lue())
      teksti = v.CsvBuf()->TextBuffer();
    else
      ShowMessage(virhe);
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  // A failed read also ends here, since it leaves the text empty; its message has already been
  // shown.
  if (teksti.isEmpty() || !talk || !Koulu) return;
  const QString vastaus =
      talk->SaveVakriCsv(Koulu->KouluId(), OlioIdx(f->JaksoJarj()), OlioIdx(f->SijGrid()), StrToRaw(teksti));
  if (VvVirheVastaus(vastaus))
    ShowMessage(virhe);
  else
    VakriUpdateNow();
}
