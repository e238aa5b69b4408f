/*
 * Makes invoices from agreement and student cards through a shared dialog, and records the result
 * on the cards billed. SetKortti loads payer and recipient, KalustaForm builds the fields,
 * AsetaOletukset fills them, and LueForm copies the user's edits into the members TeeLaskut uses.
 * TMultiOppOpsoLaskuttaja puts several students on one invoice as table rows, while
 * TOppHenkOpsoLaskuttaja saves separate invoices for each student. FHenkilo, FCardLista and FSaaja
 * are shared by these steps: recipient texts are read for whichever card FHenkilo holds at that
 * moment.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/OpsoLaskuttaja.h"

#include <algorithm>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// Case is ignored, so "OppHenk" and "opphenk" mean the same register; a null register matches no
// name.
bool OpsoKanta(TKanta* Kanta, const char* Nimi) {
  return Kanta && Kanta->Nimi().compare(QLatin1String(Nimi), Qt::CaseInsensitive) == 0;
}

// A field that has not been built counts as 0, so the sums can be worked out without a null test
// at each call.
double OpsoLuku(TQuorEdit* Edit) { return Edit ? laskuapu::Luku(Edit->GetData()) : 0; }

void OpsoTyhjenna(std::initializer_list<TCaptionControl*> Kentat) {
  for (TCaptionControl* c : Kentat)
    if (c) c->Clear();
}

// A sum of an invoice, left out unless above 0.
void OpsoSumma(TMuutokset& M, int32_t Kentta, double Summa) {
  if (Summa > 0) M.AddMuutosDecimal(Kentta, Summa);
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomOpsoLaskuttaja

TCustomOpsoLaskuttaja::TCustomOpsoLaskuttaja() { FKierroksenRivit = true; }
TCustomOpsoLaskuttaja::~TCustomOpsoLaskuttaja() = default;

bool TCustomOpsoLaskuttaja::Laskutetaan(const char* Kanta) const { return OpsoKanta(FLaskutusKanta, Kanta); }

// Has the server evaluate a search line such as "K15[1]^K2" against card FHenkilo of the billed
// register. Without a session, register, card or line the result is an empty text, the same as for
// an empty field, so callers cannot tell the two apart.
QString TCustomOpsoLaskuttaja::Lue(const QString& Rivi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FLaskutusKanta || FHenkilo <= 0 || Rivi.isEmpty()) return QString();
  return talk->GetWithParseri(FLaskutusKanta->Nimi(), Rivi, FHenkilo, nullptr, 0).trimmed();
}

// The spare line costs a second server call, made only when the first text is empty after
// trimming. An empty Varalla simply gives an empty text.
QString TCustomOpsoLaskuttaja::Lue(const QString& Rivi, const QString& Varalla) {
  const QString t = Lue(Rivi);
  return t.isEmpty() ? Lue(Varalla) : t;
}

QString TCustomOpsoLaskuttaja::HakuRivi(TQuorAakkostusRivi* Kentta) {
  return Kentta ? RawToStr(Kentta->GetLineData(0)) : QString();
}

void TCustomOpsoLaskuttaja::SetHakuRivi(TQuorAakkostusRivi* Kentta, const QString& Rivi) {
  if (Kentta) Kentta->SetData(StrToRaw(Rivi));
}

// FHenkilo must be set before HaeEsiTiedot, because Lue reads that card. Before the dialog exists
// only the data is loaded.
void TCustomOpsoLaskuttaja::SetKortti(int32_t Value) {
  FHenkilo = Value;
  HaeEsiTiedot();
  // A dialog made for an earlier card shows this card's defaults, also
  // after a run that left no card behind.
  if (FLaskuForm) AsetaOletukset();
}

// HaeSaaja comes from the concrete class, which knows the path from its own kind of card to the
// recipient.
void TCustomOpsoLaskuttaja::HaeEsiTiedot() {
  FSopimusviite = Lue(QStringLiteral("K1961"));
  HaeMaksaja();
  HaeSaaja();
}

// The five texts are assigned whether or not the card has them, so no part of an earlier card's
// payer lingers in them.
void TCustomOpsoLaskuttaja::HaeMaksaja() {
  FMaksaja.Clear();
  FMaksaja.Nimi = Lue(QStringLiteral("K15[1]^K2"));
  FMaksaja.Lahiosoite = Lue(QStringLiteral("K15[1]^K20"));
  FMaksaja.Postiosoite = Lue(QStringLiteral("K15[1]^K21"));
  FMaksaja.Tili = Lue(QStringLiteral("K15[1]^K42^K4"));
  FMaksaja.Pankki = Lue(QStringLiteral("K15[1]^K42^K3"));
}

// Swaps the two sets of recipient fields, which lie on top of each other in the dialog. With one
// student or none the plain texts show. With two or more the search lines show instead, since one
// text cannot suit every student; TOppHenkOpsoLaskuttaja::HaeSaaja evaluates those lines card by
// card.
void TCustomOpsoLaskuttaja::AsetaSaajaKentat() {
  const bool monta = FCardLista.size() > 1;
  for (TCaptionControl* c : {static_cast<TCaptionControl*>(FEditSaaja), static_cast<TCaptionControl*>(FEditSaajaLahi),
                             static_cast<TCaptionControl*>(FEditSaajaPosti),
                             static_cast<TCaptionControl*>(FEditSaajanTili),
                             static_cast<TCaptionControl*>(FEditSaajanPankki)})
    if (c) c->SetVisible(!monta);
  for (TQuorAakkostusRivi* c :
       {FEditSaajaHaku, FEditSaajaLahiHaku, FEditSaajaPostiHaku, FEditSaajaTiliHaku, FEditSaajaPankkiHaku})
    if (c) c->SetVisible(monta);
}

void TCustomOpsoLaskuttaja::HakuRiviClick(TObject* Sender) {
  auto* rivi = dynamic_cast<TComponent*>(Sender);
  TQuorAakkostusRivi* kentta = nullptr;
  // The click may come from a part inside the field, so the owners are climbed from Sender until
  // the field itself is found. If there is none, no dialog opens.
  for (TComponent* o = rivi; o && !kentta; o = o->Owner()) kentta = dynamic_cast<TQuorAakkostusRivi*>(o);
  if (!kentta) return;
  TAakkostusHakuruutu h(nullptr);
  if (FRekRuutu && FRekRuutu->IsantaIkkuna()) CenterForm(&h, FRekRuutu->IsantaIkkuna());
  h.SetCaption(LocText(5971, QStringLiteral("Valitse haku!")));
  h.SetKanta(FLaskutusKanta);
  h.SetRuutuTyyppi(rtAakk);
  h.SetHakuRivi(HakuRivi(kentta));
  h.ShowModal();
  // Cancelling and accepting an empty line both leave the field as it was, so a recipient line can
  // be changed here but not removed.
  if (!h.ClickedOk() || h.HakuRivi().isEmpty()) return;
  SetHakuRivi(kentta, h.HakuRivi());
}

// FLaskuForm and FLaskutusKanta must be set before this call: the first is used without a test,
// and the second decides whether the payment plan box is made.
void TCustomOpsoLaskuttaja::KalustaForm() {
  TLaskuForm* f = FLaskuForm;
  f->SetBorderStyle(bsSingle);
  f->SetBorderIcons(TBorderIcons{biSystemMenu});
  f->SetClientSize(ScaleByDpi(480), ScaleByDpi(485));
  f->LisaFrame->SetVisible(false);
  f->BtnPnl->SetHeight(ScaleByDpi(68));
  f->LaskuFrame->SetAlign(alClient);

  const auto teksti = [](int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); };
  FEditSaaja = LuoEdit(8, 20, 160, 0, teksti(4324, "Saajan nimi"));
  FEditSaajanTili = LuoEdit(174, 20, 140, 0, teksti(4363, "Saajan tilinumero"));
  FEditSaajanPankki = LuoEdit(320, 20, 120, 0, teksti(4362, "Saajan pankki"));
  FEditSaajaLahi = LuoEdit(8, 60, 160, 0, teksti(4323, "Saajan lähiosoite"));
  FEditSaajaPosti = LuoEdit(174, 60, 140, 0, teksti(4322, "Saajan postiosoite"));
  // The decoders capture this local by value, so a later change of FLaskutusKanta does not reach
  // fields that are already built.
  TKanta* kanta = FLaskutusKanta;
  // Makes a search line field, hidden at first, in the place of its plain text field;
  // AsetaSaajaKentat chooses which one shows. The starting lines given below are the main lines
  // TOppHenkOpsoLaskuttaja::HaeSaaja uses for a single student, without its spare lines K30 and
  // K31, so a change in one place belongs in the other too.
  const auto hakuRivi = [&](int Left, int Top, int Width, const QString& Caption, const char* Rivi) {
    TQuorAakkostusRivi* c = LuoAakkostusRivi(Left, Top, Width, 0, Caption);
    c->SetOnDecode([kanta](TObject*, const QString& R) { return KannanHakuriviAsText(kanta, R, -1); });
    c->OnClick = [this](TObject* s) { HakuRiviClick(s); };
    SetHakuRivi(c, QString::fromLatin1(Rivi));
    c->SetVisible(false);
    return c;
  };
  FEditSaajaHaku = hakuRivi(8, 20, 160, teksti(4324, "Saajan nimi"), "K2&K3");
  FEditSaajaLahiHaku = hakuRivi(8, 60, 160, teksti(4323, "Saajan lähiosoite"), "K20");
  FEditSaajaPostiHaku = hakuRivi(174, 60, 140, teksti(4322, "Saajan postiosoite"), "K21");
  FEditSaajaTiliHaku = hakuRivi(174, 20, 140, teksti(4363, "Saajan tilinumero"), "K565");
  FEditSaajaPankkiHaku = hakuRivi(320, 20, 120, teksti(4362, "Saajan pankki"), "K8341");
  FEditMaksaja = LuoEdit(8, 100, 160, 0, teksti(4321, "Maksaja"));
  FEditMaksajaLahi = LuoEdit(174, 100, 140, 0, teksti(4320, "Maksajan lähiosoite"));
  FEditMaksajaPosti = LuoEdit(320, 100, 120, 0, teksti(4319, "Maksajan postiosoite"));
  FEditMaksajaTili = LuoEdit(8, 140, 160, 0, teksti(4318, "Maksajan tili"));
  FEditMaksuKausiKK = LuoEdit(174, 140, 140, 0, teksti(4316, "Maksukausi/kuukausia"));
  FEditBudjettiKausi = LuoNumEdit(320, 140, 120, 0, teksti(4317, "Budjettikausi"));
  FEditTaTili = LuoLinkBox(8, 180, 255, 0, teksti(4315, "TA-tili"));
  FEditTaTili->SetLinkKanta(QStringLiteral("tatilit"));
  FEditTaTili->SetLinkMuoto(QStringLiteral("K20&K21&K22"));
  FEditLaskuTyyppi = LuoLinkBox(268, 180, 172, 0, teksti(4347, "Laskun tyyppi"));
  FEditLaskuTyyppi->SetLinkKanta(QStringLiteral("laskutyypit"));
  FEditLaskuTyyppi->SetLinkMuoto(QStringLiteral("K6&K2"));
  FEditLaskuTyyppi->OnChange = [this](TObject* s) { LaskuTyyppiChange(s); };
  FEditEraPaiva = LuoPvmEdit(174, 220, 88, 0, teksti(4359, "Eräpäivä"));
  FEditAutoNrot = LuoValintaBox(268, 220, 172, 0, teksti(4251, "Hae laskutyypin perusteella"));
  FEditAutoNrot->SetRolString(laskuapu::Valinnat({teksti(4250, "Lasku- ja viitenumero"), teksti(4249, "Laskunumero"),
                                                 teksti(4248, "Viitenumero")}),
                              QString());
  FEditAutoNrot->SetComboStyle(csDropDownList);
  FEditAutoNrot->OnChange = [this](TObject* s) { AutoNrotChange(s); };
  FEditAutoNrot->EnableControl(false);
  FEditErittely = LuoMemo(8, 220, 160, 0, teksti(4341, "Erittely"));
  FEditLaskuNro = LuoEdit(174, 260, 88, 0, teksti(4361, "Laskun numero"));
  FEditViite = LuoViiteEdit(268, 260, 172, 0, teksti(4360, "Viite"));
  FEditLaskLisa = LuoNumEdit(174, 300, 130, 0, teksti(4358, "Laskutuslisä"));
  FEditVero = LuoNumEdit(310, 300, 130, 0, teksti(4357, "Veroprosentti"));
  FEditHinta = LuoNumEdit(174, 340, 130, 0, teksti(4340, "Veroton hinta"));
  FEditVerollinenHinta = LuoNumEdit(310, 340, 130, 0, teksti(4313, "Verollinen hinta"));
  {
    // The memo ends where "Veroton hinta" ends.
    const int perus = ScaleByDpi(75);
    // A known height is set first to measure what the control adds around the text area (reunat).
    // If the price field ended at 380, the memo began at 220 and the edges took 20, the text area
    // would become 140. It does not go below perus.
    FEditErittely->SetMemoHeight(perus);
    const int reunat = FEditErittely->Height() - perus;
    const int loppu = FEditHinta->Top() + FEditHinta->Height();
    FEditErittely->SetMemoHeight(std::max(perus, loppu - FEditErittely->Top() - reunat));
  }

  int kopioiTop = 8;
  // Only these two registers get the plan box, so other code must test FEditMaksuSuunnitelma for
  // null. With it the keep-data box moves down from 8 to 33 (8 + 17 + 8).
  if (Laskutetaan("OppHenk") || Laskutetaan("hankintasop")) {
    FEditMaksuSuunnitelma = new TCheckBox(f);
    FEditMaksuSuunnitelma->SetParent(f->BtnPnl);
    FEditMaksuSuunnitelma->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(200), ScaleByDpi(17));
    FEditMaksuSuunnitelma->SetCaption(teksti(4276, "Huomioi maksusuunnitelma"));
    FEditMaksuSuunnitelma->OnClick = [this](TObject* s) {
      // The flag is compared before and after the handler, so a click that leaves it as it was
      // does not reload the students and their prices.
      const bool ennen = FHuomioiMaksuSuunnitelma;
      MaksuSuunnitelmaMouseUp(s);
      if (FHuomioiMaksuSuunnitelma != ennen) MaksuSuunnitelmaVaihtui();
    };
    FEditMaksuSuunnitelma->OnKeyUp = [this](TObject* s, TVirtualKey& Key, TShiftState) {
      MaksuSuunnitelmaKeyUp(s, Key);
    };
    kopioiTop = 8 + 17 + 8;
  }
  f->Kopioi->SetParent(f->BtnPnl);
  f->Kopioi->SetBounds(ScaleByDpi(8), ScaleByDpi(kopioiTop), f->Kopioi->Width(), f->Kopioi->Height());
  f->Kopioi->SetVisible(true);
  f->Kopioi->SetCaption(teksti(4277, "Säilytä tiedot"));
  // The dialog's show handler captions the box afresh; ours stays.
  f->OnShow = [f](TObject* s) {
    // Assigning OnShow replaces the dialog's own handler, so that one is called by hand, and it
    // must run before the caption is set.
    f->FormShow(s);
    f->Kopioi->SetCaption(LocText(4277, QStringLiteral("Säilytä tiedot")));
  };
  f->LaskuOppilaat->SetVisible(false);
  f->Sulje->SetCaption(teksti(4, "Sulje"));
  f->Ok->SetCaption(teksti(4345, "Muodosta laskut"));
  f->TabLisa->SetTabVisible(false);
  f->TabErittely->SetTabVisible(false);
}

void TCustomOpsoLaskuttaja::AsetaOletukset() {
  OpsoTyhjenna({FEditLaskuNro, FEditViite, FEditLaskLisa, FEditVero});
  AsetaEraPaiva();
  // The type first: checking the box reads it.
  if (FEditLaskuTyyppi) {
    if (FLaskutyyppi > 0)
      FEditLaskuTyyppi->SetData(IntToVarRaw(FLaskutyyppi));
    else
      FEditLaskuTyyppi->Clear();
  }
  // Ticked when an invoice type is known, because LueForm turns the plan off whenever the type is
  // 0.
  if (FEditMaksuSuunnitelma) FEditMaksuSuunnitelma->SetChecked(FLaskutyyppi > 0);
  OpsoTyhjenna({FEditErittely, FEditMaksuKausiKK, FEditTaTili, FEditVerollinenHinta, FEditHinta});
  if (FEditBudjettiKausi) FEditBudjettiKausi->SetDataText(QString::number(YearOf(FPvmNyt)));

  // The student's default price: counts times unit prices.
  TKanta* opp = Laskutetaan("OppHenk") ? FLaskutusKanta : nullptr;
  // Only student cards have these price fields. For another register, or without a card, k stays
  // null and the price field stays cleared.
  std::unique_ptr<TRekKortti> k = opp && FHenkilo > 0 ? opp->RekKorttiCreate() : nullptr;
  if (k && k->Read(FHenkilo)) {
    double hinta = 0;
    // When field 2120 is filled the card holds its prices as rows. The array pairs each count with
    // the unit price after it, so entries 0, 2, 4 and 6 are multiplied by 1, 3, 5 and 7: counts 2
    // and 1 at prices 50 and 30 add 130 for that row. The number of rows is taken from field 2120
    // alone.
    if (TBaseMulti::IsFilled(k->Get(2120))) {
      TDecimalMulti m[8];
      const int32_t kentat[8] = {2120, 2123, 2121, 2124, 2122, 2126, 2125, 2127};
      for (int i = 0; i < 8; ++i) m[i].SetData(k->Get(kentat[i]));
      for (int32_t r = 1; r <= m[0].Count(); ++r)
        for (int i = 0; i < 8; i += 2) hinta += m[i].GetRivi(r) * m[i + 1].GetRivi(r);
    } else {
      // Without rows the same kind of sum comes from four pairs of single fields. A count that is
      // missing or not a number is taken as 0 and adds nothing.
      const auto kokonainen = [&](int32_t Kentta) { return static_cast<double>(RawStrToIntDef(k->Get(Kentta), 0)); };
      const auto desimaali = [&](int32_t Kentta) { return laskuapu::Luku(k->Get(Kentta)); };
      hinta = kokonainen(2002) * desimaali(2005) + kokonainen(2003) * desimaali(2006) +
              kokonainen(2004) * desimaali(2056) + kokonainen(2008) * desimaali(2057);
    }
    // A price of 0 leaves the field empty instead of showing "0.00".
    if (hinta > 0 && FEditHinta) FEditHinta->SetDataText(FormatFloat(QStringLiteral("0.00"), RoundToDecimals(hinta, 2)));
  }
  // Visibility follows the size of FCardLista, so the list must be loaded by now. The texts below
  // are set in hidden fields too, because LueForm reads them back without looking at visibility.
  AsetaSaajaKentat();
  const auto nayta = [](TQuorEdit* E, const QString& T) {
    if (E) E->SetDataText(T);
  };
  nayta(FEditSaaja, FSaaja.Nimi);
  nayta(FEditSaajaLahi, FSaaja.Lahiosoite);
  nayta(FEditSaajaPosti, FSaaja.Postiosoite);
  nayta(FEditSaajanTili, FSaaja.Tili);
  nayta(FEditSaajanPankki, FSaaja.Pankki);
  nayta(FEditMaksaja, FMaksaja.Nimi);
  nayta(FEditMaksajaLahi, FMaksaja.Lahiosoite);
  nayta(FEditMaksajaPosti, FMaksaja.Postiosoite);
  nayta(FEditMaksajaTili, FMaksaja.Tili);
}

// Copies the dialog into the members the writing methods use. A field that does not exist leaves
// its member as loaded, except tax and surcharge, which become 0. Prices are not copied:
// VerotonSumma and VerollinenSumma read them straight from the fields.
void TCustomOpsoLaskuttaja::LueForm() {
  // Spaces are taken out of the invoice number, so "12 345" becomes "12345"; the reference number
  // is kept as the field gives it.
  if (FEditLaskuNro) FLaskuNro = FEditLaskuNro->GetDataText().remove(QLatin1Char(' '));
  if (FEditViite) FViiteNro = FEditViite->GetDataText();
  FVeroprosentti = OpsoLuku(FEditVero);
  FLaskutusLisa = OpsoLuku(FEditLaskLisa);
  if (FEditEraPaiva) FEraPaiva = FEditEraPaiva->GetDataPvm();
  const auto lue = [](TQuorEdit* E, QString& T) {
    if (E) T = E->GetDataText();
  };
  lue(FEditSaaja, FSaaja.Nimi);
  lue(FEditSaajaLahi, FSaaja.Lahiosoite);
  lue(FEditSaajaPosti, FSaaja.Postiosoite);
  lue(FEditSaajanPankki, FSaaja.Pankki);
  lue(FEditSaajanTili, FSaaja.Tili);
  lue(FEditMaksaja, FMaksaja.Nimi);
  lue(FEditMaksajaLahi, FMaksaja.Lahiosoite);
  lue(FEditMaksajaPosti, FMaksaja.Postiosoite);
  lue(FEditMaksajaTili, FMaksaja.Tili);
  if (FEditLaskuTyyppi) FLaskutyyppi = FEditLaskuTyyppi->GetDataLink();
  // The plan needs an invoice type, so it is switched off when none is chosen. FLaskutyyppi must
  // be read from the dialog before this line.
  FHuomioiMaksuSuunnitelma = FHuomioiMaksuSuunnitelma && FLaskutyyppi > 0;
  FLaskuNrot.clear();
  FTammervaLaskuNro = 0;
}

// Adds the tax and the surcharge to the base text as lines of their own, each only when above 0. A
// tax of 24 without a surcharge adds "Vero (%):24". The line break goes in front and only when
// there is text already, so the result does not begin with an empty line.
QString TCustomOpsoLaskuttaja::ErittelyTeksti() {
  QString t = TLaskuttaja::ErittelyTeksti();
  const auto lisaa = [&t](int Nro, const char* Oletus, double Arvo) {
    if (!t.isEmpty()) t += QStringLiteral("\r\n");
    t += LocText(Nro, QString::fromUtf8(Oletus)) + FloatToStr(Arvo);
  };
  if (FVeroprosentti > 0) lisaa(4311, "Vero (%):", FVeroprosentti);
  if (FLaskutusLisa > 0) lisaa(4310, "Laskutuslisä:", FLaskutusLisa);
  return t;
}

// With the plan on, the student's own row price wins. A row price of 0 falls back to the price
// typed in the dialog: with 0 on the row and 50 in the field, the result is 50.
double TCustomOpsoLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  if (Oppilas && FHuomioiMaksuSuunnitelma && Oppilas->RiviHinta != 0) return Oppilas->RiviHinta;
  return OpsoLuku(FEditHinta);
}

// A typed gross price is used as it stands plus the surcharge: 124 with a surcharge of 5 gives
// 129. It is passed over when a student is billed by the plan, since one typed amount would
// replace each student's own price; then, as with an empty field, the base class works out the
// sum.
double TCustomOpsoLaskuttaja::VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  const double x = Oppilas && FHuomioiMaksuSuunnitelma ? 0 : OpsoLuku(FEditVerollinenHinta);
  if (x != 0) return x + FLaskutusLisa;
  return TYleinenLaskuttaja::VerollinenSumma(Oppilas);
}

// Runs when the user keeps the data for a further invoice. Payer, recipient, due date and net
// price stay; what is listed here must be given again. The type goes to 0 together with the plan
// box, so the two agree.
void TCustomOpsoLaskuttaja::TyhjennaSailytettaessa() {
  OpsoTyhjenna({FEditTaTili, FEditLaskuTyyppi, FEditErittely, FEditVerollinenHinta});
  if (FEditMaksuSuunnitelma) {
    FLaskutyyppi = 0;
    FEditMaksuSuunnitelma->SetChecked(false);
  }
}

namespace {

// With Tyhjatkin set, an empty text is added as a change as well, trimmed at the end; otherwise
// laskuapu::Teksti handles the text.
void OsapuoliTeksti(TMuutokset& M, int32_t Kentta, const QString& T, bool Tyhjatkin) {
  if (Tyhjatkin)
    M.AddMuutos(Kentta, StrToRaw(TrimRight(T)), MuutosIgnore);
  else
    laskuapu::Teksti(M, Kentta, T);
}

}  // namespace

// Besides the recipient this writes the date in field 2 and the payer's account in field 11. The
// rest of the payer is written by KirjoitaMaksaja, so an invoice needs both calls.
void TCustomOpsoLaskuttaja::KirjoitaSaaja(TMuutokset& M, bool Tyhjatkin) {
  M.AddMuutosPvm(2, FPvmNyt);
  OsapuoliTeksti(M, 5, FSaaja.Nimi, Tyhjatkin);
  OsapuoliTeksti(M, 6, FSaaja.Lahiosoite, Tyhjatkin);
  OsapuoliTeksti(M, 7, FSaaja.Postiosoite, Tyhjatkin);
  OsapuoliTeksti(M, 8, FSaaja.Pankki, Tyhjatkin);
  OsapuoliTeksti(M, 9, FSaaja.Tili, Tyhjatkin);
  OsapuoliTeksti(M, 11, FMaksaja.Tili, Tyhjatkin);
}

void TCustomOpsoLaskuttaja::KirjoitaMaksaja(TMuutokset& M, bool Tyhjatkin) {
  OsapuoliTeksti(M, 15, FMaksaja.Nimi, Tyhjatkin);
  OsapuoliTeksti(M, 16, FMaksaja.Lahiosoite, Tyhjatkin);
  OsapuoliTeksti(M, 17, FMaksaja.Postiosoite, Tyhjatkin);
  // A date of 0 means that none is given. It is left out even when Tyhjatkin is set.
  if (FEraPaiva != 0) M.AddMuutosPvm(21, FEraPaiva);
  if (FAlkuPvm != 0) M.AddMuutosPvm(23, FAlkuPvm);
  if (FLoppuPvm != 0) M.AddMuutosPvm(24, FLoppuPvm);
}

// ---------------------------------------------------------------------------
// TMultiOppOpsoLaskuttaja

void TMultiOppOpsoLaskuttaja::KalustaForm() {
  // The shared fields must exist before they are moved. The student table needs room at the
  // bottom, so the window grows from 485 to 530, the memo shrinks, and the single net price is
  // hidden because each row has its own.
  TCustomOpsoLaskuttaja::KalustaForm();
  TLaskuForm* f = FLaskuForm;
  f->TabErittely->SetTabVisible(false);
  f->SetClientSize(ScaleByDpi(480), ScaleByDpi(530));
  FEditErittely->SetMemoHeight(ScaleByDpi(61));
  FEditHinta->SetVisible(false);
  FEditSaajaYTunnus = LuoEdit(320, 60, 120, 0, LocText(4314, QStringLiteral("Saajan Y-tunnus")));
  // The tax fields share the surcharge's row, over the table's price
  // columns, and the table starts below that row: "Viite" and
  // "Laskutuslisä" stay in sight.
  FEditLaskLisa->SetWidth(ScaleByDpi(88));
  FEditVero->SetBounds(ScaleByDpi(268), ScaleByDpi(300), ScaleByDpi(88), FEditVero->Height());
  FEditVero->SetOrigTop(ScaleByDpi(300));
  FEditVerollinenHinta->SetBounds(ScaleByDpi(362), ScaleByDpi(300), ScaleByDpi(78), FEditVerollinenHinta->Height());
  FEditVerollinenHinta->SetOrigTop(ScaleByDpi(300));
  FEditOppMulti = LuoLinkBox(8, 344, 255, 0, LocText(4312, QStringLiteral("Opiskelijat")), true);
  FEditOppMulti->SetMaxLines(3);
  FEditOppMulti->SetLinkKanta(QStringLiteral("OppHenk"));
  FEditOppMulti->SetLinkMuoto(QStringLiteral("K2&K3&K2058"));
  // Offers the students of FCardLista who are not in the table yet, so the list does not offer
  // anyone twice. The rows are read from the field at each call, as the user may have changed them
  // since.
  FEditOppMulti->SetOnGetList([this](const QString&, const QString&, const QString&, const QString&, int32_t,
                                     TPikaHakuOsumat& Lista) {
    TLinkMulti valitut;
    valitut.SetData(FEditOppMulti->GetData());
    for (const auto& e : FCardLista)
      if (valitut.FindRivi(e->Kortti) <= 0) Lista.push_back({e->Kortti, e->Nimi});
  });
  // The price columns are tied to the student column: row r of each belongs to the student on row
  // r. SarakkeenSumma and TeeLaskut rely on this pairing.
  FEditVerotonHintaMulti =
      LuoNumEdit(268, 344, 88, 0, LocText(4340, QStringLiteral("Veroton hinta")), true, FEditOppMulti);
  FEditVerollinenHintaMulti =
      LuoNumEdit(362, 344, 78, 0, LocText(4313, QStringLiteral("Verollinen hinta")), true, FEditOppMulti);
}

// Builds the student list from the card's link field, 70 for hankintasop and 203 otherwise. A
// student is kept only when KokoaRivit finds something to bill, and the price for the table is
// then in RiviHinta.
void TMultiOppOpsoLaskuttaja::HaeEsiTiedot() {
  TCustomOpsoLaskuttaja::HaeEsiTiedot();
  FCardLista.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && FLaskutusKanta && FHenkilo > 0) {
    TLinkMulti linkit;
    linkit.SetData(talk->GetField(FLaskutusKanta->Nimi(), FHenkilo, Laskutetaan("hankintasop") ? 70 : 203));
    for (int32_t r = 1; r <= linkit.Count(); ++r) {
      auto e = std::make_unique<TMaksuSuunnitelmaOppilas>();
      e->Kortti = linkit.GetRivi(r);
      if (e->Kortti <= 0) continue;
      // Cleared for each student, so nothing gathered for one carries over to the next.
      FPoimintaPvmt.clear();
      if (!KokoaRivit(e.get())) continue;
      e->Nimi = talk->GetWithParseri(QStringLiteral("OppHenk"), QStringLiteral("K2&K3"), e->Kortti, nullptr, 0);
      FCardLista.push_back(std::move(e));
    }
  }
  // Replaces the reference the base method has just read: a hankintasop card gives its own field
  // 2, other cards none.
  FSopimusviite = Laskutetaan("hankintasop") ? Lue(QStringLiteral("K2")) : QString();
  HaeSaaja();
}

// Student and price are added in the same pass, so both columns have equally many rows even when a
// price is 0. The gross column is emptied, since old amounts would otherwise stand beside other
// students.
void TMultiOppOpsoLaskuttaja::TaytaOpiskelijat() {
  if (FEditVerollinenHintaMulti) FEditVerollinenHintaMulti->Clear();
  TLinkMulti opiskelijat;
  TRahaMulti hinnat;
  for (const auto& e : FCardLista) {
    opiskelijat.Add(e->Kortti);
    hinnat.Add(e->RiviHinta);
  }
  if (FEditOppMulti) FEditOppMulti->SetData(opiskelijat.Data());
  if (FEditVerotonHintaMulti) FEditVerotonHintaMulti->SetData(FCardLista.empty() ? QByteArray() : hinnat.Data());
}

void TMultiOppOpsoLaskuttaja::MaksuSuunnitelmaVaihtui() {
  // The plan's rounds price the students as the plan command's card does.
  HaeEsiTiedot();
  // The table is filled afresh from the reloaded list, so rows the user removed or repriced by
  // hand come back as loaded.
  TaytaOpiskelijat();
}

void TMultiOppOpsoLaskuttaja::AsetaOletukset() {
  TaytaOpiskelijat();
  if (FEditSaajaYTunnus) FEditSaajaYTunnus->SetDataText(FSaaja.YTunnus);
  TCustomOpsoLaskuttaja::AsetaOletukset();
  // An agreement without students to bill can still be billed as a whole, with its field 149
  // offered as the gross price. This must follow the base defaults, which clear that field.
  if (FCardLista.empty() && Laskutetaan("hankintasop") && FEditVerollinenHinta) {
    TVuDerovuTalk* talk = SelkarTalk();
    if (talk && FHenkilo > 0) FEditVerollinenHinta->SetDataText(talk->GetFieldText(FLaskutusKanta->Nimi(), FHenkilo, 149));
  }
}

void TMultiOppOpsoLaskuttaja::LueForm() {
  TCustomOpsoLaskuttaja::LueForm();
  if (FEditSaajaYTunnus) FSaaja.YTunnus = FEditSaajaYTunnus->GetDataText();
}

// One price anywhere is enough: the single gross field above 0, or a filled cell in either column.
// A total of zero is caught later in TeeLaskut.
bool TMultiOppOpsoLaskuttaja::TarkistaTiedot() {
  return OpsoLuku(FEditVerollinenHinta) > 0 ||
         (FEditVerotonHintaMulti && TBaseMulti::IsFilled(FEditVerotonHintaMulti->GetData())) ||
         (FEditVerollinenHintaMulti && TBaseMulti::IsFilled(FEditVerollinenHintaMulti->GetData()));
}

// Adds up a price column over the rows that name a student. TeeLaskut drops the other rows in the
// same way, so the total matches the rows it writes: prices 100 and 50 with no student on the
// second row give 100.
double TMultiOppOpsoLaskuttaja::SarakkeenSumma(TQuorNumEdit* Sarake) {
  if (!Sarake || !FEditOppMulti) return 0;
  TLinkMulti opiskelijat;
  opiskelijat.SetData(FEditOppMulti->GetData());
  TRahaMulti hinnat;
  hinnat.SetData(Sarake->GetData());
  double s = 0;
  for (int32_t r = 1; r <= hinnat.Count(); ++r)
    if (opiskelijat.GetRivi(r) > 0) s += hinnat.GetRivi(r);
  return s;
}

// The plan needs no separate case here, as TaytaOpiskelijat has already put the plan's prices into
// the column.
double TMultiOppOpsoLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas*) {
  return SarakkeenSumma(FEditVerotonHintaMulti);
}

// The surcharge is added once for the invoice, not once for each student: rows of 124 and 62 with
// a surcharge of 10 give 196. When no gross price is given at all, the base class works out the
// sum.
double TMultiOppOpsoLaskuttaja::VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) {
  double s = SarakkeenSumma(FEditVerollinenHintaMulti);
  if (!Oppilas || !FHuomioiMaksuSuunnitelma) s += OpsoLuku(FEditVerollinenHinta);
  if (s != 0) return s + FLaskutusLisa;
  return TCustomOpsoLaskuttaja::VerollinenSumma(Oppilas);
}

void TMultiOppOpsoLaskuttaja::TeeLaskut() {
  NollaaAjo();
  FTallennaRekKortille = true;
  const QString otsikko = LocText(4326, QStringLiteral("Laskua ei muodostettu"));
  std::unique_ptr<TMaksuSuunnitelmaOppilas> oppilas;
  TLinkMulti laskunOpp;  // the students the invoice carries
  // A student's own card is collected here into an object of its own. For other cards the students
  // were collected in HaeEsiTiedot, and oppilas stays null.
  if (Laskutetaan("OppHenk")) {
    oppilas = std::make_unique<TMaksuSuunnitelmaOppilas>();
    oppilas->Kortti = FHenkilo;
    oppilas->RekKanta = FLaskutusKanta;
    FPoimintaPvmt.clear();
  }
  if (oppilas && !KokoaRivit(oppilas.get())) {
    ShowMessageBox(LocText(4274, QStringLiteral("Ei laskutettavia opiskelijoita.")), otsikko, MB_OK);
  } else {
    double veroton = VerotonSumma(oppilas.get());
    // A negative sum counts as 0 unless FSalliNollaSumma is set. A net of -20 with a gross of 0 or
    // less then ends at the message below and nothing is saved.
    if (veroton <= 0 && !FSalliNollaSumma) veroton = 0;
    double verollinen = VerollinenSumma(oppilas.get());
    if (verollinen <= 0 && !FSalliNollaSumma) verollinen = 0;
    if (veroton + verollinen == 0) {
      ShowMessageBox(LocText(4309, QStringLiteral("Laskua ei tehty koska summaksi olisi tullut nolla.")), otsikko,
                     MB_OK);
      // FCardLista is left as it is, so the students are still there when the prices are corrected
      // and the run is repeated.
      return;
    }
    LueViitePohja();
    TMuutokset m;
    m.SetKanta(FKanta);
    m.SetKortti(-1);
    KirjoitaSaaja(m);
    if (const int32_t tili = RivinTaTili(oppilas.get()); tili > 0) m.AddMuutosLink(12, tili);
    laskuapu::Teksti(m, 13, FSaaja.YTunnus);
    KirjoitaMaksaja(m);
    laskuapu::Teksti(m, 25, MaaritaLaskuNro(0));
    laskuapu::Teksti(m, 26, MaaritaViiteNro());
    laskuapu::Teksti(m, 27, FSopimusviite);
    if (const int32_t t = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0; t > 0) m.AddMuutosLink(36, t);
    m.AddMuutosBoolean(38, true);
    OpsoSumma(m, 40, veroton);
    OpsoSumma(m, 41, verollinen);
    laskuapu::Teksti(m, 45, FEditMaksuKausiKK ? FEditMaksuKausiKK->GetDataText() : QString());
    if (FEditBudjettiKausi && !FEditBudjettiKausi->GetDataText().trimmed().isEmpty())
      m.AddMuutosDecimal(61, OpsoLuku(FEditBudjettiKausi));
    {
      // Rows without a student are not billed.
      TLinkMulti opp, uusiOpp;
      TRahaMulti veroton1, verollinen1, uusiVeroton, uusiVerollinen;
      opp.SetData(FEditOppMulti ? FEditOppMulti->GetData() : QByteArray());
      veroton1.SetData(FEditVerotonHintaMulti ? FEditVerotonHintaMulti->GetData() : QByteArray());
      verollinen1.SetData(FEditVerollinenHintaMulti ? FEditVerollinenHintaMulti->GetData() : QByteArray());
      // The columns may differ in length, so the longest sets the range. The kept rows are added
      // to all three lists together to stay in line: students 5, none and 7 with net prices 10, 20
      // and 30 become 5 and 7 with 10 and 30.
      const int32_t rivit = std::max({opp.Count(), veroton1.Count(), verollinen1.Count()});
      for (int32_t r = 1; r <= rivit; ++r) {
        if (opp.GetRivi(r) <= 0) continue;
        uusiOpp.Add(opp.GetRivi(r));
        uusiVeroton.Add(veroton1.GetRivi(r));
        uusiVerollinen.Add(verollinen1.GetRivi(r));
      }
      laskuapu::Multi(m, 80, uusiOpp.Data());
      // Kept for the loop at the end, which updates only the cards of students on the saved
      // invoice.
      laskunOpp.SetData(uusiOpp.Data());
      laskuapu::Multi(m, 81, uusiVeroton.Data());
      laskuapu::Multi(m, 82, uusiVerollinen.Data());
    }
    laskuapu::Teksti(m, 30, ErittelyTeksti());
    m.AddMuutosDecimal(85, FLaskutusLisa);
    QString viesti;
    const int32_t n = TallennaLasku(m, viesti);
    if (n <= 0) {
      // Nothing is marked billed for an invoice the server refused.
      ShowMessageBox(LocText(0, QStringLiteral("Laskua ei voitu tallentaa:")) + QLatin1Char('\n') + viesti, otsikko,
                     MB_OK | MB_ICONERROR);
      FMuutosData.clear();
      FCardLista.clear();
      return;
    }
    // The invoice has to be saved first, because its number n is what goes on the card.
    // TallennaKorttiMuutokset below saves the card's changes.
    KirjaaLaskuKortille(FLaskutusKentta, n, false);
    LisaaLaskuNro(n);
    ShowMessageBox(LocText(4308, QStringLiteral("Lasku siirrettiin laskutusrekisteriin.")),
                   LocText(4328, QStringLiteral("Laskujen siirto")), MB_OK);
  }
  if (oppilas) {
    LisaaKorttiMuutos(2032, oppilas->Laskut.Data(), false);
    oppilas.reset();
  }
  TallennaKorttiMuutokset(0);
  // When the data is kept, FHenkilo stays and the next invoice can be made from the same card.
  // Otherwise it becomes -1, and Lue gives empty texts until SetKortti is called again.
  const bool sailyta = FLaskuForm && FLaskuForm->Kopioi->Checked();
  if (sailyta)
    TyhjennaSailytettaessa();
  else
    FHenkilo = -1;
  TKanta* oppKanta = ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  // With the plan on, the Laskut rows go on each student's own card, so the cards are saved one by
  // one. A failed save shows its messages and the loop goes on with the next student.
  if (FHuomioiMaksuSuunnitelma && oppKanta)
    for (const auto& e : FCardLista) {
      // A student taken off the invoice's rows was not billed.
      if (e->Laskut.FilledCount() == 0 || laskunOpp.FindRivi(e->Kortti) <= 0) continue;
      TMuutokset om;
      om.SetKanta(oppKanta);
      om.SetKortti(e->Kortti);
      om.AddMuutos(2032, e->Laskut.Data(), MuutosIgnore);
      if (om.Save(false) == 0) om.NaytaViestit();
    }
  FCardLista.clear();
  if (sailyta) OpsoTyhjenna({FEditVerotonHintaMulti, FEditVerollinenHintaMulti});
}

// ---------------------------------------------------------------------------
// The recipient by billed card

void TCustomOpsoLaskuttaja::LueSaaja(const TSaajanRivit& R) {
  // Account and bank are read as a pair: if the main account is empty, both come from the other
  // source, so a bank is not shown beside an account from elsewhere. Lines that a caller leaves
  // out of R give empty texts.
  FSaaja.Clear();
  FSaaja.Nimi = Lue(R.Nimi);
  FSaaja.Lahiosoite = Lue(R.Lahiosoite, R.LahiosoiteVaralla);
  FSaaja.Postiosoite = Lue(R.Postiosoite, R.PostiosoiteVaralla);
  FSaaja.Tili = Lue(R.Tili);
  if (!FSaaja.Tili.isEmpty()) {
    FSaaja.Pankki = Lue(R.Pankki);
  } else {
    FSaaja.Pankki = Lue(R.PankkiIlmanTilia);
    FSaaja.Tili = Lue(R.TiliIlmanTilia);
  }
  FSaaja.YTunnus = Lue(R.YTunnus);
}

void TTyossaOhjOpsoLaskuttaja::HaeSaaja() {
  // When K60^K16 gives no account, bank and account are read from fields 130 and 131 behind K60
  // itself. There is no spare line for the postal address, so a missing one stays empty.
  LueSaaja({.Nimi = QStringLiteral("K60^K16^K2"),
            .Lahiosoite = QStringLiteral("K60^K16^K10"),
            .LahiosoiteVaralla = QStringLiteral("K60^K16^K8"),
            .Postiosoite = QStringLiteral("K60^K16^K9"),
            .Tili = QStringLiteral("K60^K16^K50"),
            .Pankki = QStringLiteral("K60^K16^K51"),
            .PankkiIlmanTilia = QStringLiteral("K60^K130"),
            .TiliIlmanTilia = QStringLiteral("K60^K131"),
            .YTunnus = QStringLiteral("K60^K16^K5")});
}

void THankintaSopOpsoLaskuttaja::HaeSaaja() {
  // Here the recipient is found directly behind K16. A missing account sends both bank and account
  // to K16^K42.
  LueSaaja({.Nimi = QStringLiteral("K16^K2"),
            .Lahiosoite = QStringLiteral("K16^K13"),
            .LahiosoiteVaralla = QStringLiteral("K16^K5"),
            .Postiosoite = QStringLiteral("K16^K6"),
            .Tili = QStringLiteral("K16^K43"),
            .Pankki = QStringLiteral("K16^K44"),
            .PankkiIlmanTilia = QStringLiteral("K16^K42^K3"),
            .TiliIlmanTilia = QStringLiteral("K16^K42^K2"),
            .YTunnus = QStringLiteral("K16^K40")});
}

void TOppHenkOpsoLaskuttaja::HaeSaaja() {
  // Several students: the lines the dialog's search fields hold.
  if (FCardLista.size() > 1 && FLaskuForm) {
    // The user's lines are final, so there are no spare ones. They are evaluated for the card in
    // FHenkilo, which TeeLaskut sets to each student in turn before it calls this method.
    LueSaaja({.Nimi = HakuRivi(FEditSaajaHaku),
              .Lahiosoite = HakuRivi(FEditSaajaLahiHaku),
              .Postiosoite = HakuRivi(FEditSaajaPostiHaku),
              .Tili = HakuRivi(FEditSaajaTiliHaku),
              .Pankki = HakuRivi(FEditSaajaPankkiHaku)});
    return;
  }
  // Each spare line stands in on its own, so an address can combine K20 with K31 when only K21 is
  // empty.
  LueSaaja({.Nimi = QStringLiteral("K2&K3"),
            .Lahiosoite = QStringLiteral("K20"),
            .LahiosoiteVaralla = QStringLiteral("K30"),
            .Postiosoite = QStringLiteral("K21"),
            .PostiosoiteVaralla = QStringLiteral("K31"),
            .Tili = QStringLiteral("K565"),
            .Pankki = QStringLiteral("K8341")});
}

// The students are the cards selected in the parent window, not Value. The list must be filled
// before the base call, which chooses recipient lines and visible fields by its size. Without
// FRekRuutu it stays empty and TeeLaskut bills nobody.
void TOppHenkOpsoLaskuttaja::SetKortti(int32_t Value) {
  FCardLista.clear();
  std::vector<int32_t> valitut = FRekRuutu ? FRekRuutu->IsantaValitut() : std::vector<int32_t>{};
  for (int32_t k : valitut) {
    auto e = std::make_unique<TMaksuSuunnitelmaOppilas>();
    e->Kortti = k;
    FCardLista.push_back(std::move(e));
  }
  TCustomOpsoLaskuttaja::SetKortti(Value);
}

// Makes separate invoices for each student, as many as KokoaRivit finds rounds for. A failed save
// ends the run for that student only; the others are still billed, and the summary comes at the
// end.
void TOppHenkOpsoLaskuttaja::TeeLaskut() {
  NollaaAjo();
  FTallennaRekKortille = true;
  FVeroprosentti = OpsoLuku(FEditVero);
  LueViitePohja();
  TMuutokset m;
  m.SetKanta(FKanta);
  const double budjetti = OpsoLuku(FEditBudjettiKausi);
  const bool budjettiAnnettu = FEditBudjettiKausi && !FEditBudjettiKausi->GetDataText().trimmed().isEmpty();
  for (const auto& e : FCardLista) {
    if (!e->RekKanta) e->RekKanta = FLaskutusKanta;
    FPoimintaPvmt.clear();
    while (e->Kortti > 0) {
      // The student's Laskut rows as they were before this round, put back if the invoice cannot
      // be saved.
      const QByteArray laskutEnnen = e->Laskut.Data();
      if (!KokoaRivit(e.get())) break;
      m.Clear();
      m.SetKanta(FKanta);
      m.SetKortti(-1);
      // Lue reads card FHenkilo, so it must point to this student before HaeSaaja. The payer is
      // not reloaded: the same one goes on all the invoices.
      FHenkilo = e->Kortti;
      HaeSaaja();
      const double veroton = VerotonSumma(e.get());
      const double verollinen = VerollinenSumma(e.get());
      // An invoice of zero is counted and skipped, and OhitaKierros has to come before continue so
      // that the next pass moves on. A negative sum does go through, and field 52 is then set.
      if (veroton == 0 && !FSalliNollaSumma) {
        ++FVaroLkm;
        e->OhitaKierros();
        continue;
      }
      // A student's card without an address or bank empties the invoice's.
      KirjoitaSaaja(m, true);
      if (const int32_t tili = RivinTaTili(e.get()); tili > 0) m.AddMuutosLink(12, tili);
      KirjoitaMaksaja(m, true);
      const QString nro = MaaritaLaskuNro(0);
      const QString viite = MaaritaViiteNro();
      laskuapu::Teksti(m, 25, nro);
      laskuapu::Teksti(m, 26, viite);
      laskuapu::Teksti(m, 27, FSopimusviite);
      laskuapu::Teksti(m, 35, LaskunTunnus());
      if (const int32_t t = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0; t > 0) m.AddMuutosLink(36, t);
      m.AddMuutosBoolean(38, true);
      if (e->RiviMaksuTyyppi > 0) m.AddMuutosLink(39, e->RiviMaksuTyyppi);
      // The sums are written as they are, negative ones included, unlike in the invoice for
      // several students, where OpsoSumma leaves out those not above 0.
      m.AddMuutosDecimal(40, veroton);
      m.AddMuutosDecimal(41, verollinen);
      m.AddMuutosDecimal(43, FVeroprosentti);
      laskuapu::Teksti(m, 45, FEditMaksuKausiKK ? FEditMaksuKausiKK->GetDataText() : QString());
      if (veroton < 0) m.AddMuutosBoolean(52, true);
      if (budjettiAnnettu) m.AddMuutosDecimal(61, budjetti);
      {
        // Fields 80 to 82 carry the table rows on an invoice for several students; here they hold
        // one row for this student, with zero prices left out.
        TLinkMulti opp;
        opp.Add(e->Kortti);
        m.AddMuutos(80, opp.Data(), MuutosIgnore);
        TRahaMulti s;
        if (veroton != 0) {
          s.Add(veroton);
          m.AddMuutos(81, s.Data(), MuutosIgnore);
        }
        if (verollinen != 0) {
          TRahaMulti v;
          v.Add(verollinen);
          m.AddMuutos(82, v.Data(), MuutosIgnore);
        }
      }
      m.AddMuutosDecimal(85, FLaskutusLisa);
      if (FHuomioiMaksuSuunnitelma) KirjoitaRivit(m, e.get(), true);
      laskuapu::Teksti(m, 30, ErittelyTeksti());
      // Noted before the save but held in FMuutosData, which the failure branch below clears.
      LisaaKorttiMuutos(2032, e->Laskut.Data(), true);
      QString viesti;
      const int32_t n = TallennaLasku(m, viesti);
      if (n <= 0) {
        // Nothing is marked for an invoice that was not saved.
        FMuutosData.clear();
        e->Laskut.SetData(laskutEnnen);
        e->RivitKasitelty = true;
        // The failure is listed under the recipient's name, or under the card number when there is
        // no name.
        LisaaEpaonnistunut(FSaaja.Nimi.isEmpty() ? QString::number(e->Kortti) : FSaaja.Nimi, viesti);
        break;
      }
      // A number counts as given only after its invoice has been saved; a failed one is not
      // listed.
      if (!nro.isEmpty()) FAnnetutNrot << nro;
      if (!viite.isEmpty()) FAnnetutViitteet << viite;
      LisaaLaskuNro(n);
      KirjaaLaskuKortille(FLaskutusKentta, n, false);
      // Saved after each invoice, so the cards already billed are up to date even if a later
      // student fails.
      TallennaKorttiMuutokset(e->Kortti);
    }
  }
  NaytaYhteenveto(FLaskujaKpl);
  VapautaEsiTiedot();
  FCardLista.clear();
}
