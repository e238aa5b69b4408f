/*
 * Builds the option fields for three printout types on the dialog's form, fills them from packed
 * settings and packs them again. The constructor makes the hidden panels and their check boxes
 * once; KalustaYoIstumajarj then shows the panels of the asked type, makes the edit and the combos
 * when first needed, and loads the old settings last. LueYoAsetukset and GetYoAsetukset must agree
 * item by item for each type, because the packed string has no names or marks for its items.
 * Fields not yet made are null, and the getters answer 0 or an empty text for them.
 */
#include "print/TulostusYoSivu.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"

namespace {

// The height is given before scaling and fits 19 for each row of check boxes plus 4: 23, 42 and 61
// for one, two and three rows. The panel stays hidden until KalustaYoIstumajarj chooses it.
TPanel* YoPaneeli(TTulostusValintaForm* Form, TWinControl* Parent, const char* Nimi, int Korkeus) {
  auto* p = new TPanel(Form);
  p->SetName(QString::fromLatin1(Nimi));
  p->SetParent(Parent);
  p->SetBevelOuter(bvNone);
  p->SetVisible(false);
  p->SetBounds(0, 0, ScaleByDpi(250), ScaleByDpi(Korkeus));
  return p;
}

// Rivi counts from 0. Before scaling, row 2 starts at 2 + 19 * 2 = 40 and ends at 57, inside a
// panel of 61. The caption is left to AsetaTekstit.
TCheckBox* YoChk(TTulostusValintaForm* Form, TPanel* Parent, const char* Nimi, int Rivi) {
  auto* b = new TCheckBox(Form);
  b->SetName(QString::fromLatin1(Nimi));
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(8), ScaleByDpi(2 + 19 * Rivi), ScaleByDpi(236), ScaleByDpi(17));
  return b;
}

// One byte for each box, the form that LueYoAsetukset reads back one position at a time.
QByteArray Lippu(const TCheckBox* b) { return b->Checked() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); }

}  // namespace

TTulostusYoSivu::TTulostusYoSivu(TTulostusValintaForm* Form) : FForm(Form) {
  FForm->LuoVakriSivut();
  TPanel* PageControl1 = FForm->PageControl1;
  YoPanelTulostettavatTiedot = YoPaneeli(FForm, PageControl1, "YoPanelTulostettavatTiedot", 42);
  chkYoTulostaAineet = YoChk(FForm, YoPanelTulostettavatTiedot, "chkYoTulostaAineet", 0);
  chkYoTulostaKokNumerot = YoChk(FForm, YoPanelTulostettavatTiedot, "chkYoTulostaKokNumerot", 1);
  YoPanelTulostettavatTiedot2 = YoPaneeli(FForm, PageControl1, "YoPanelTulostettavatTiedot2", 23);
  chkYoTulostaHetu = YoChk(FForm, YoPanelTulostettavatTiedot2, "chkYoTulostaHetu", 0);
  YoPanelNimiLista = YoPaneeli(FForm, PageControl1, "YoPanelNimiLista", 23);
  chkYoNaytaErityisjarj = YoChk(FForm, YoPanelNimiLista, "chkYoNaytaErityisjarj", 0);
  // The handler keeps this object's address, so the object must live for as long as the box can be
  // clicked.
  chkYoNaytaErityisjarj->OnClick = [this](TObject* s) { chkYoNaytaErityisjarjClick(s); };
  // This panel has no check boxes; its real height is set once its combos are in place.
  YoPanelJarjestaminen = YoPaneeli(FForm, PageControl1, "YoPanelJarjestaminen", 8);
  YoPanelKarttaAsetukset = YoPaneeli(FForm, PageControl1, "YoPanelKarttaAsetukset", 61);
  chkYoTulostaKuvat = YoChk(FForm, YoPanelKarttaAsetukset, "chkYoTulostaKuvat", 0);
  chkYoKorostaErityisJarj = YoChk(FForm, YoPanelKarttaAsetukset, "chkYoKorostaErityisJarj", 1);
  chkYoReunaviivat = YoChk(FForm, YoPanelKarttaAsetukset, "chkYoReunaviivat", 2);
}

void TTulostusYoSivu::KalustaYoIstumajarj(int Tyyppi, const QByteArray& VanhatAsetukset) {
  TTulostusValintaForm* f = FForm;
  f->SetVakriMode(true);
  // The dialog may have been furnished for another type before, so everything is hidden first.
  // GetYoJarjTapa also depends on this: it gives 0 while the order combo's panel is hidden, even
  // if the combo exists from an earlier run.
  for (TPanel* p : {YoPanelTulostettavatTiedot, YoPanelTulostettavatTiedot2, YoPanelNimiLista, YoPanelJarjestaminen,
                    YoPanelKarttaAsetukset})
    p->SetVisible(false);
  switch (Tyyppi) {
    case 1:
      for (TPanel* p : {YoPanelTulostettavatTiedot, YoPanelTulostettavatTiedot2, YoPanelNimiLista, YoPanelJarjestaminen})
        f->ShowAsetuksetTabi(p, f->VakriSivu2, false);
      f->SetOtsikkoPanelVisible(true);
      break;
    case 2:
      f->ShowAsetuksetTabi(YoPanelTulostettavatTiedot, f->VakriSivu2, false);
      f->ShowAsetuksetTabi(YoPanelKarttaAsetukset, f->VakriSivu2, false);
      f->SetOtsikkoPanelVisible(true);
      break;
    case 3:
      f->ShowAsetuksetTabi(YoPanelJarjestaminen, f->VakriSivu2, false);
      break;
    default:
      break;
  }
  // A second run on the same dialog reuses the fields it made before.
  if (Tyyppi == 1) {
    if (!FYoEritJarjEdit) {
      FYoEritJarjEdit = new TQuorEdit(FForm);
      FYoEritJarjEdit->SetName(QStringLiteral("YoEritJarjEdit"));
      FYoEritJarjEdit->SetParent(YoPanelNimiLista);
    }
    FYoEritJarjEdit->SetCaption(LocText(9621, QStringLiteral("Tekstillä:")));
    FYoEritJarjEdit->SetHint(LocText(9622, QStringLiteral("Kenttään voi kirjoittaa esim. \"Erityisjärjestelyitä\", "
                                                          "jolloin opiskelijan kaikkia erityisjärjestelyitä ei "
                                                          "tulosteta.")));
    FYoEritJarjEdit->SetShowHint(true);
    const int left = ScaleByDpi(23);
    // The field goes under its check box and the panel grows to hold it. Unscaled, the box ends at
    // 2 + 17 = 19 and the edit starts at 21; an edit 21 high ends at 42, and the panel becomes 46.
    FYoEritJarjEdit->SetBounds(left, chkYoNaytaErityisjarj->Top() + chkYoNaytaErityisjarj->Height() + ScaleByDpi(2),
                               YoPanelNimiLista->Width() - left, FYoEritJarjEdit->Height());
    YoPanelNimiLista->SetHeight(FYoEritJarjEdit->Top() + FYoEritJarjEdit->Height() + ScaleByDpi(4));
    // Needed here as well as after loading, because LueYoAsetukset returns at once when there are
    // no old settings.
    chkYoNaytaErityisjarjClick(nullptr);
  }
  if (Tyyppi == 1 || Tyyppi == 3) {
    const int left = ScaleByDpi(8);
    if (!FYoOppJarjCombo) {
      FYoOppJarjCombo = new TQuorValintaBox(FForm);
      FYoOppJarjCombo->SetName(QStringLiteral("YoOppJarjCombo"));
      FYoOppJarjCombo->SetParent(YoPanelJarjestaminen);
    }
    FYoOppJarjCombo->SetCaption(LocText(9619, QStringLiteral("Opiskelijoiden järjestys")));
    FYoOppJarjCombo->SetComboStyle(csDropDownList);
    FYoOppJarjCombo->SetBounds(left, ScaleByDpi(2), YoPanelJarjestaminen->Width() - left, FYoOppJarjCombo->Height());
    // The list is packed as a count and then each text's length and bytes. The count must match
    // the number of texts below, and so must the upper limit of 4 in LueYoAsetukset.
    QByteArray rol = SmallIntToRaw(4);
    for (const auto& [nro, teksti] : {std::pair<int, const char*>{8573, "Kokeen mukaan"},
                                      {8574, "Kokelasnumeron mukaan"},
                                      {8575, "Nimen mukaan"},
                                      {8795, "Paikkanumeron mukaan"}}) {
      const QByteArray t = StrToRaw(LocText(nro, QString::fromUtf8(teksti)));
      // The length is that of the packed bytes, not of the text's characters, so it is taken after
      // StrToRaw.
      rol += SmallIntToRaw(static_cast<int32_t>(t.size())) + t;
    }
    FYoOppJarjCombo->SetRolString(rol, QString());
    // Each run starts from choice 1; a valid number in the old settings replaces it at the end.
    FYoOppJarjCombo->SetData(IntToVarRaw(1));
    // The bottom edge of the lowest field so far. With combos 40 high and no scaling, the first
    // ends at 42; for type 3 the room combo fills 46 to 86 and the panel becomes 90 high.
    int pohja = FYoOppJarjCombo->Top() + FYoOppJarjCombo->Height();
    if (Tyyppi == 3) {
      if (!FYoHuoneValintaCombo) {
        FYoHuoneValintaCombo = new TQuorValintaBox(FForm);
        FYoHuoneValintaCombo->SetName(QStringLiteral("YoHuoneValintaCombo"));
        FYoHuoneValintaCombo->SetParent(YoPanelJarjestaminen);
      }
      FYoHuoneValintaCombo->SetCaption(LocText(9620, QStringLiteral("Tulostettava huone")));
      FYoHuoneValintaCombo->SetComboStyle(csDropDownList);
      FYoHuoneValintaCombo->SetBounds(left, pohja + ScaleByDpi(4), YoPanelJarjestaminen->Width() - left,
                                      FYoHuoneValintaCombo->Height());
      pohja = FYoHuoneValintaCombo->Top() + FYoHuoneValintaCombo->Height();
    }
    YoPanelJarjestaminen->SetHeight(pohja + ScaleByDpi(4));
  }
  f->VakriPage->SetVisible(true);
  f->VakriSivu1->SetTabVisible(false);
  f->VakriSivu3->SetTabVisible(false);
  f->VakriSivu4->SetTabVisible(false);
  f->VakriSivu2->SetTabVisible(true);
  f->VakriPage->SetActivePage(f->VakriSivu2);
  f->AsetaKoko();
  // Last, since it writes into the fields made above and the default order set there would
  // otherwise replace the loaded one.
  LueYoAsetukset(Tyyppi, VanhatAsetukset);
}

void TTulostusYoSivu::LueYoAsetukset(int Tyyppi, const QByteArray& S) {
  // Without old settings the check boxes and the title keep what they have.
  if (S.isEmpty()) return;
  // Positions count from 1, so indexing into S takes one off.
  int pos = 1;
  // Each item only while the string reaches it; a flag past the end
  // unchecks its box.
  auto lippu = [&](TCheckBox* b) {
    b->SetChecked(pos <= S.size() && S.at(pos - 1) == '1');
    ++pos;
  };
  auto teksti = [&]() -> QString {
    // Fewer than four bytes are left: with 10 bytes, position 7 still passes and 8 does not. The
    // position then goes past the end, so that all later items count as missing too.
    if (pos + 3 > S.size()) {
      pos = static_cast<int>(S.size()) + 1;
      return QString();
    }
    return UnpackText32(S, pos);
  };
  auto luku = [&]() -> int {
    if (pos + 3 > S.size()) {
      pos = static_cast<int>(S.size()) + 1;
      // 0 is outside the choices 1 to 4, so a missing number leaves the combo as it was.
      return 0;
    }
    const int n = RawToInt(S.mid(pos - 1, 4));
    pos += 4;
    return n;
  };
  switch (Tyyppi) {
    case 1: {
      const bool otsikko = pos <= S.size();
      const QString o = teksti();
      if (otsikko) FForm->OtsikkoTxt->SetText(o);
      lippu(chkYoTulostaAineet);
      lippu(chkYoTulostaKokNumerot);
      lippu(chkYoNaytaErityisjarj);
      // Settings that end before this item leave the edit and the combo untouched, whereas a
      // missing flag clears its box.
      if (pos <= S.size()) {
        const QString e = teksti();
        if (FYoEritJarjEdit) FYoEritJarjEdit->SetDataText(e);
      }
      if (pos <= S.size()) {
        const int n = luku();
        if (FYoOppJarjCombo && n >= 1 && n <= 4) FYoOppJarjCombo->SetData(IntToVarRaw(n));
      }
      lippu(chkYoTulostaHetu);
      // Brings the edit into line with the check box just loaded.
      chkYoNaytaErityisjarjClick(nullptr);
      break;
    }
    case 2: {
      const bool otsikko = pos <= S.size();
      const QString o = teksti();
      if (otsikko) FForm->OtsikkoTxt->SetText(o);
      lippu(chkYoTulostaAineet);
      lippu(chkYoTulostaKuvat);
      lippu(chkYoKorostaErityisJarj);
      lippu(chkYoReunaviivat);
      // In this type the candidate number flag comes last, not second as in type 1; GetYoAsetukset
      // writes it in the same place.
      lippu(chkYoTulostaKokNumerot);
      break;
    }
    case 3: {
      const int n = luku();
      if (FYoOppJarjCombo && n >= 1 && n <= 4) FYoOppJarjCombo->SetData(IntToVarRaw(n));
      break;
    }
    default:
      break;
  }
}

// The order of the items is the format: a new or moved item must be changed in LueYoAsetukset too,
// and strings saved earlier are then read by the new order. A type other than 1 to 3 gives an
// empty string, which reads back as no settings.
QByteArray TTulostusYoSivu::GetYoAsetukset(int Tyyppi) const {
  const QString otsikko = FForm->OtsikkoTxt->Text();
  switch (Tyyppi) {
    case 1:
      return PackText32(otsikko) + Lippu(chkYoTulostaAineet) + Lippu(chkYoTulostaKokNumerot) +
             Lippu(chkYoNaytaErityisjarj) + PackText32(FYoEritJarjEdit ? FYoEritJarjEdit->GetDataText() : QString()) +
             IntToRaw(GetYoJarjTapa()) + Lippu(chkYoTulostaHetu);
    case 2:
      return PackText32(otsikko) + Lippu(chkYoTulostaAineet) + Lippu(chkYoTulostaKuvat) +
             Lippu(chkYoKorostaErityisJarj) + Lippu(chkYoReunaviivat) + Lippu(chkYoTulostaKokNumerot);
    case 3:
      return IntToRaw(GetYoJarjTapa());
    default:
      return {};
  }
}

int TTulostusYoSivu::GetYoJarjTapa() const {
  return FYoOppJarjCombo && FYoOppJarjCombo->Parent() && FYoOppJarjCombo->Parent()->Visible()
             ? FYoOppJarjCombo->GetDataLink()
             : 0;
}

// 0 until a run of type 3 has made the field.
int TTulostusYoSivu::GetYoTulostettavaHuone() const {
  return FYoHuoneValintaCombo ? FYoHuoneValintaCombo->GetDataLink() : 0;
}

// The text counts only while its box is checked. GetYoAsetukset packs it either way, so a text
// typed earlier survives unchecking the box.
QString TTulostusYoSivu::GetYoEritJarjTeksti() const {
  return FYoEritJarjEdit && chkYoNaytaErityisjarj->Checked() ? FYoEritJarjEdit->GetDataText() : QString();
}

// The sender is not used, so the furnishing and loading code can call this with nullptr. Before a
// run of type 1 there is no edit to change.
void TTulostusYoSivu::chkYoNaytaErityisjarjClick(TObject*) {
  if (!FYoEritJarjEdit) return;
  const bool paalla = chkYoNaytaErityisjarj->Checked();
  FYoEritJarjEdit->EnableControl(paalla);
  FYoEritJarjEdit->PaintDisableCaption = !paalla;
  FYoEritJarjEdit->Invalidate();
}

void TTulostusYoSivu::AsetaTekstit() {
  chkYoTulostaAineet->SetCaption(LocText(9618, QStringLiteral("Tulosta aineet")));
  chkYoTulostaKokNumerot->SetCaption(LocText(9614, QStringLiteral("Tulosta kokelasnumerot")));
  chkYoTulostaHetu->SetCaption(LocText(12131, QStringLiteral("Tulosta henkilötunnukset")));
  chkYoNaytaErityisjarj->SetCaption(LocText(9613, QStringLiteral("Tulosta erityisjärjestelyt")));
  chkYoTulostaKuvat->SetCaption(LocText(9615, QStringLiteral("Tulosta kuvat")));
  chkYoKorostaErityisJarj->SetCaption(LocText(9616, QStringLiteral("Korosta erityisjärjestelyt")));
  chkYoReunaviivat->SetCaption(LocText(9617, QStringLiteral("Tulosta reunaviivat")));
}
