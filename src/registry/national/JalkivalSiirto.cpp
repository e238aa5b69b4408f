/*
 * Makes one fixed-width row for each student whose card matches an application year and term.
 * AlustaForm adds the year and term selector to the dialog, Hae checks the choice and searches the
 * cards with it, and RakennaRivi turns one card into a row. Hae must run before the rows are
 * built, because it sets the year, the one-letter term and the school's default codes that the
 * rows use. A refused year is remembered in FVuosiHylatty, which makes Siirra do nothing.
 */
#include "registry/national/JalkivalSiirto.h"

#include <QRegularExpression>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"

// Without a database FRekKortti stays null, and RakennaRivi then returns an empty row.
TJalkivalSiirto::TJalkivalSiirto() {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetAakkostus(QStringLiteral("K2&K3"));
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
}

// Deliberately empty, so this override adds no closing part to the printout.
void TJalkivalSiirto::TulostaLoppu(TTulostusTauluSelkar*) {}

QString TJalkivalSiirto::GetOhje() {
  return LocText(5075, QStringLiteral("Tämä toiminto tekee tiedonsiirron TAYH jälkivalintaan lähetettävistä muutos- ja "
                                      "lisäystiedoista."));
}

// The sum of the columns joined at the end of RakennaRivi: 4 + 1 + 100 + 2 + 5 + 7 + 4 + 3 + 1 =
// 127. A changed column width must be changed here too.
int32_t TJalkivalSiirto::MaxRiviPituus() { return 127; }

// The year is the one in which the school year began, so spring belongs to the previous calendar
// year. March 2025 gives 2024 and spring, August 2025 gives 2025 and autumn, and December 2025
// gives 2025 and spring, the same pair as March 2026.
void TJalkivalSiirto::Ehdotus(TDateTime Tanaan, int32_t& Vuosi, bool& Kevat) {
  int y = 0, m = 0, d = 0;
  DecodeDate(Tanaan, y, m, d);
  Vuosi = m <= 5 ? y - 1 : y;
  Kevat = m <= 5 || m == 12;
}

void TJalkivalSiirto::AlustaForm() {
  TCustomSiirtoForm* f = SiirtoForm();
  if (!f) return;
  int32_t vuosi = 0;
  bool kevat = false;
  Ehdotus(Date(), vuosi, kevat);
  FJalkiAikaFrame = new TGroupBox(f);
  FJalkiAikaFrame->SetName(QStringLiteral("JalkiAikaFrame"));
  FJalkiAikaFrame->SetCaption(LocText(4494, QStringLiteral("Hakuvuosi ja -kausi")));
  const int leveys = ScaleByDpi(150);
  FJalkiAikaFrame->SetBounds(f->ClientWidth() - ScaleByDpi(10) - leveys, ScaleByDpi(8), leveys, ScaleByDpi(50));
  FJalkiAikaFrame->SetParent(f);
  // Narrows the instructions to make room for the selector, with the memo's left margin repeated
  // on its right. At 100 % scaling and a client width of 361 the frame starts at 201, so a memo at
  // 8 becomes 201 - 16 = 185 wide and ends at 193.
  f->OhjeMemo->SetWidth(FJalkiAikaFrame->Left() - 2 * f->OhjeMemo->Left());
  FJalkiVuosi = new TEdit(f);
  FJalkiVuosi->SetName(QStringLiteral("JalkiVuosi"));
  FJalkiVuosi->SetBounds(ScaleByDpi(5), ScaleByDpi(20), ScaleByDpi(40), FJalkiVuosi->Height());
  FJalkiVuosi->SetParent(FJalkiAikaFrame);
  FJalkiVuosi->SetText(QString::number(vuosi));
  FJalkiKausi = new TComboBox(f);
  FJalkiKausi->SetName(QStringLiteral("JalkiKausi"));
  FJalkiKausi->SetStyle(csDropDownList);
  FJalkiKausi->SetBounds(FJalkiVuosi->Left() + FJalkiVuosi->Width() + ScaleByDpi(5), ScaleByDpi(20), ScaleByDpi(80),
                         FJalkiKausi->Height());
  FJalkiKausi->SetParent(FJalkiAikaFrame);
  // The order matters: index 0 is autumn and index 1 spring in the selection below. The item's
  // text is also what Hae compares with field 449, so a changed text changes the search.
  FJalkiKausi->Items()->Add(LocText(5066, QStringLiteral("syksy")));
  FJalkiKausi->Items()->Add(LocText(5065, QStringLiteral("kevät")));
  FJalkiKausi->SetItemIndex(kevat ? 1 : 0);
}

void TJalkivalSiirto::Hae() {
  FLista.clear();
  FLkm = 0;
  // The selector while its dialog is shown (the dialog owns it).
  if (SiirtoForm() && FJalkiVuosi && FJalkiKausi) {
    FHakuVuosi = FJalkiVuosi->Text().trimmed();
    FHakuKausi = FJalkiKausi->Text();
  }
  // The year opens every row: any other width than four digits would move
  // every column after it.
  static const QRegularExpression neljaNumeroa(QStringLiteral("^\\d{4}$"));
  FVuosiHylatty = !neljaNumeroa.match(FHakuVuosi).hasMatch();
  // The list is already empty and the count 0 here, so a refused year leaves no hits from an
  // earlier run.
  if (FVuosiHylatty) {
    ShowMessageBox(LocText(0, QStringLiteral("Anna hakuvuosi neljällä numerolla, esimerkiksi 2025.")),
                   LocText(4494, QStringLiteral("Hakuvuosi ja -kausi")), MB_OK | MB_ICONWARNING);
    return;
  }
  // %B0% goes in as an argument because Format would take its percent signs in the pattern for
  // format codes. The year can stand unquoted since it has just been checked to be four digits.
  const QString rivi = Format(QStringLiteral("K1=%s AND K448=%s AND K449=\"%s\""),
                              {QStringLiteral("%B0%"), FHakuVuosi, FHakuKausi});
  // Cut to its first letter only after the search text is built: the search needs the whole word,
  // the row just one character, as "syksy" gives "S".
  FHakuKausi = FHakuKausi.left(1).toUpper();
  SetHakuRivi(rivi);
  if (TVuDerovuTalk* talk = SelkarTalk(); talk && Kanta()) talk->HaeHaku(Kanta()->Nimi(), rivi, Aakkostus(), FLista);
  FLkm = static_cast<int32_t>(FLista.size());
  const std::unique_ptr<TClientKoulunTiedot> koulu = KoulunTiedot();
  // The school's own codes, used by RakennaRivi when neither the card nor its linked school gives
  // one.
  FAlueKoodi = PadRightSpaces(koulu->GetKenttaText(206), 2);
  FKouluKoodi = PadRightSpaces(koulu->GetKenttaText(205), 4);
}

void TJalkivalSiirto::Siirra() {
  if (FVuosiHylatty) return;
  TCustomSiirto::Siirra();
}

// Reads the card into the shared FRekKortti and checks it field by field. An error does not end
// the checks, so one run reports everything that is wrong with a student.
QString TJalkivalSiirto::RakennaRivi(int32_t kortti) {
  TRekKortti* k = FRekKortti.get();
  if (!k) return QString();
  k->Read(kortti);
  FVirhe = false;
  const int32_t muutos = VarRawToInt(k->Get(447));
  const QString k451 = k->GetText(451);
  auto linkki = [&](const char* Kanta, const char* Muoto, int32_t Kortti) {
    return Cache()->Get(QLatin1String(Kanta), QLatin1String(Muoto), Kortti, 0);
  };

  // The personal columns together: 11 + 17 + 17 + 25 + 5 + 15 + 3 + 1 + 1 + 1 + 4 = 100. When
  // field 451 is filled they stay blank and none of the personal checks is made, but the columns
  // after them keep their places.
  QString oma = QString(100, QLatin1Char(' '));
  if (k451.isEmpty()) {
    if (muutos < 1 || muutos > 3) AddError(LocText(5096, QStringLiteral("Valintakoodi on virheellinen")));
    const QString sNimi = AnsiTeksti(k->GetText(2), 2);
    if (sNimi.isEmpty()) AddError(LocText(5104, QStringLiteral("Ei sukunimeä")));
    const QString eNimet = AnsiTeksti(k->GetText(3), 3);
    if (eNimet.isEmpty()) AddError(LocText(5103, QStringLiteral("Ei etunimeä")));
    const QString hetu = k->GetHetu(5);
    if (hetu.isEmpty()) AddError(LocText(5106, QStringLiteral("Ei henkilötunnusta")));
    if (!CheckHetu(hetu, true, false)) AddError(LocText(5004, QStringLiteral("vaillinainen henkilötunnus")));
    // The street and the postal line are taken as a pair: an empty field 21 moves both to fields
    // 30 and 31, so two addresses are never mixed.
    const bool toinen = k->GetText(21).isEmpty();
    const QString katu = AnsiTeksti(k->GetText(toinen ? 30 : 20), toinen ? 30 : 20);
    const QString posti = AnsiTeksti(k->GetText(toinen ? 31 : 21), toinen ? 31 : 21);
    if (posti.isEmpty()) AddError(LocText(5074, QStringLiteral("Osoitetiedot puuttuvat")));
    const QString kunta = linkki("kunnat", "K3", k->GetLink(60));
    if (kunta.isEmpty()) AddError(LocText(5073, QStringLiteral("Kotikunta puuttuu")));
    const int32_t sukup = VarRawToInt(k->Get(6));
    QString sukupuoli = QStringLiteral(" ");
    if (sukup == 1 || sukup == 2)
      sukupuoli = QString::number(sukup);
    else
      AddError(LocText(5072, QStringLiteral("Sukupuoli-kenttä täyttämättä")));
    const QString kieliKoodi = linkki("kielet", "K3", k->GetLink(43));
    QString kieli = QStringLiteral(" ");
    if (kieliKoodi.isEmpty())
      AddError(LocText(5071, QStringLiteral("Äidinkieltä ei ole määritelty")));
    else
      kieli = kieliKoodi == QLatin1String("fi") ? QStringLiteral("1")
              : kieliKoodi == QLatin1String("sv") ? QStringLiteral("2")
                                                  : QStringLiteral("3");
    const QString pohja = linkki("pohjakoul", "K3", k->GetLink(210));
    if (pohja.isEmpty())
      AddError(LocText(5070, QStringLiteral("Pohjakoulutusta ei ole määritelty")));
    else if (pohja.size() != 1 || !QStringLiteral("123679").contains(pohja))
      AddError(LocText(5094, QStringLiteral("Pohjakoulutuksen koodi on virheellinen")));
    const QString vuosi = k->GetText(214);
    if (vuosi.isEmpty()) AddError(LocText(5069, QStringLiteral("Todistuksen saantivuosi puuttuu")));
    // The postal line is split after five characters: "00100 Helsinki" gives "00100" and
    // "Helsinki".
    oma = PadRightSpaces(hetu, 11) + PadRightSpaces(sNimi, 17) + PadRightSpaces(eNimet, 17) + PadRightSpaces(katu, 25) + PadRightSpaces(posti.left(5), 5) +
          PadRightSpaces(posti.mid(5).trimmed(), 15) + PadRightSpaces(kunta, 3) + sukupuoli + kieli + PadRightSpaces(pohja, 1) + PadRightSpaces(vuosi, 4);
  }

  // Field 15 may link to several schools; the first one counts, and 0 stands for none.
  const int32_t koulu = MultiLinkitTaulukoksi(k->Get(15)).empty() ? 0 : MultiLinkitTaulukoksi(k->Get(15)).front();
  QString alue = k->GetText(1341);
  if (alue.isEmpty()) alue = linkki("kouluntiedot", "K206", koulu);
  // Hae has padded the default with spaces, so it must be trimmed or a missing code would not look
  // empty in the next test.
  if (alue.isEmpty()) alue = FAlueKoodi.trimmed();
  if (alue.isEmpty()) AddError(LocText(5068, QStringLiteral("Yhteishaun aluekoodia ei ole täytetty")));
  QString kouluKoodi = linkki("kouluntiedot", "K205", koulu);
  if (kouluKoodi.isEmpty()) kouluKoodi = FKouluKoodi.trimmed();
  if (kouluKoodi.size() != 4)
    AddError(LocText(5088, QStringLiteral("Yhteishaun koulukoodi puuttuu tai on virheellinen.")));
  const QString tutkinto = linkki("tutkinnot", "K10", k->GetLink(226));
  if (tutkinto.size() != 3)
    AddError(LocText(5067, QStringLiteral("Tutkinto->Yhteishaun koodi on tyhjä tai virheellinen")));
  // The change code is the index into this string: 1 gives "+", 2 "P", 3 "K" and 4 "*". Codes
  // outside it give a space, which keeps the row's width.
  const QString merkit = QStringLiteral(" +PK*");
  const QChar merkki = muutos >= 0 && muutos < merkit.size() ? merkit.at(muutos) : QLatin1Char(' ');

  return FHakuVuosi + PadRightSpaces(FHakuKausi, 1) + oma + PadRightSpaces(alue, 2) + PadRightSpaces(AnsiTeksti(k451, 451), 5) +
         QString(7, QLatin1Char(' ')) + PadRightSpaces(kouluKoodi, 4) + PadRightSpaces(tutkinto, 3) + merkki;
}
