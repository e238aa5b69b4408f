/*
 * Narrows a timetabling view to the objects whose registry cards match a query given by the user.
 * Hae asks for the query, limits it to the card numbers of the school's own objects, runs it and
 * keeps the hits in FHakuTulokset. FindOlio then judges one object at a time, by its own card or
 * by those of its persons, with a binary search that relies on Hae leaving the hits sorted. The
 * free functions around the class show the current query on a label, open cards in the registry
 * and collect the periods of a course from its students' records.
 */
#include "vakri/views/VakriZuzoderuzidRajaus.h"

#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/hakuform.h"
#include "controls/kysyrivi.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriSelkarTunnistus.h"

namespace {

// The registers of the registry session, else the program's list.
TClientKannat* RjRekisterit() {
  TVuDerovuTalk* t = SelkarTalk();
  return t && t->Tietokanta() ? t->Tietokanta() : ClientKannat();
}

constexpr int RjIkoniVaroitus = 32515;

// In these two registers a group or bar is judged by a card of its course or grade book; in the
// others FindOlio goes through its persons.
bool RjKurssitTaiArvKirjat(const QString& Nimi) {
  return Nimi == QLatin1String("kurssit") || Nimi == QLatin1String("pkhenk");
}

}  // namespace

bool KysyHakuriviRivina(TKanta*, const QString& Otsikko, const QString& Haku, TVakriHakuDialogiTulos& Tulos) {
  QString rivi = Haku;
  // Cancelling leaves Tulos untouched. An accepted empty line is a valid answer, which Hae takes
  // as removing the filter.
  if (!AskText(Otsikko, rivi, Screen->ActiveForm(), QString())) return false;
  Tulos.Haku = rivi.trimmed();
  Tulos.HakuNimi = Tulos.Haku;
  Tulos.HakuArk = Tulos.Haku;
  // Only HakuArk, the text sent to the registry, goes through LisaaArkistoEhto; Haku stays as
  // typed for the next time the query is edited.
  if (!Tulos.HakuArk.isEmpty()) LisaaArkistoEhto(1, Tulos.HakuArk);
  return true;
}

// The reference leads into the options themselves, so assigning to it changes the setting.
bool& IlmoitaPuuttuvatKorttinumerot() { return VakriOptions().HuomautaSelkarRajaus; }

// The chosen register stays. With the query empty, FindOlio lets everything through again.
void TVakriSelkarHaku::Clear() {
  TCustomVakriSelkarHaku::Clear();
  FHakuTulokset.clear();
}

QString TVakriSelkarHaku::KorttinumeroEhto(TSafeTList* Oliot) const {
  std::unique_ptr<TSafeTList> tunnistetut = TunnistetutOliot(Oliot);
  if (!tunnistetut) return {};
  TIntegerArray numerot;
  for (int i = 0; i < tunnistetut->Count(); ++i) {
    const int32_t n = KohteenKorttiNro(static_cast<TObject*>(tunnistetut->Items(i)));
    // Several objects can share a card, and each number is wanted once: 12, 40 and 12 give 12 and
    // 40.
    if (n > 0 && std::find(numerot.begin(), numerot.end(), n) == numerot.end()) numerot.push_back(n);
  }
  return KorttinumerotHakuriviksi(numerot);
}

// Only informs the user; nothing is removed from the list here.
void TVakriSelkarHaku::VaroitaPuuttuvista() const {
  if (!IlmoitaPuuttuvatKorttinumerot() || !FTarkistettavat) return;
  TSafeTList puuttuvat;
  for (int i = 0; i < FTarkistettavat->Count(); ++i) {
    auto* o = static_cast<TObject*>(FTarkistettavat->Items(i));
    if (auto* v = dynamic_cast<TVakriBaseClass*>(o); v && (v->Tyyppi() == 38 || v->Tyyppi() == 39)) continue;
    const int32_t n = KohteenKorttiNro(o);
    // A bar without a course gives -100 and is not counted, since there is no course whose number
    // could be missing.
    if (n <= 0 && n != -100) puuttuvat.Add(o);
  }
  if (puuttuvat.Count() == 0) return;
  const QString viesti =
      QString(LocText(6552, QStringLiteral("Rajaus Selkarin hakijalla perustuu Selkarin korttinumeroon.#13#10"
                                           "Rajattavasta listasta löytyy resursseja, joilta puuttuu korttinumero.#13#10"
                                           "Nämä resurssit jäävät automaattisesti pois hausta! (%d kpl)")))
          .replace(QLatin1String("%d"), QString::number(puuttuvat.Count())) +
      QStringLiteral("\r\n\r\n") + ListaCaption(&puuttuvat, QStringLiteral("\r\n"), 10);
  TStringList rasti;
  rasti.Add(LocText(9959, QStringLiteral("Älä näytä tätä ilmoitusta enää jatkossa")));
  const int tulos = ShowOptionMessage(viesti, LocText(6553, QStringLiteral("Varoitus")), &rasti, 0, false,
                                      RjIkoniVaroitus, Screen->ActiveForm());
  // The answer carries the ticked boxes as bits above the button.
  if (tulos > 0 && (tulos & 1)) IlmoitaPuuttuvatKorttinumerot() = false;
}

// One value for the whole program, so a register chosen in one view is preselected in the next. It
// is not kept between runs.
TKanta*& ViimeisinHakuKanta() {
  static TKanta* kanta = nullptr;
  return kanta;
}

bool TVakriSelkarHaku::ValitseRekisteri() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = RjRekisterit();
  // True with nothing chosen lets Hae go on with the register it already has; false is returned
  // only when the user's answer gives no valid choice.
  if (!talk || !kannat || !talk->Oikeudet()) return true;
  std::vector<const char*> nimet = {"Kurssit", "OptHenk", "OppHenk", "Henkilokunta", "HneHenk", "kalusto"};
  if (FHakuTyyppi == 10 || FHakuTyyppi == 30 || FHakuTyyppi == 39) nimet.push_back("PkHenk");
  std::vector<TKanta*> vaihtoehdot;
  TStringList tekstit;
  for (const char* n : nimet) {
    TKanta* k = kannat->FindRekByName(QString::fromLatin1(n));
    // Registers that are missing or not permitted to the user are left out. Both lists are filled
    // together, so a button's index is also the index of its register.
    if (!k || !talk->Oikeudet()->KannanOikeusSallittu(k, 15)) continue;
    vaihtoehdot.push_back(k);
    tekstit.Add(k->RekisteriNimi());
  }
  if (vaihtoehdot.empty()) return true;
  // A single permitted register is taken without asking.
  int valittu = 0;
  if (vaihtoehdot.size() > 1) {
    const auto it = std::find(vaihtoehdot.begin(), vaihtoehdot.end(), ViimeisinHakuKanta());
    // The last used register is preselected if it is still on offer, else the first. The dialog
    // takes and returns the choice as a bit: a default of 2 is passed as 4, and an answer of 8
    // means index 3.
    const int oletus = it == vaihtoehdot.end() ? 0 : static_cast<int>(it - vaihtoehdot.begin());
    const int tulos = OptionRadioRequest(
        LocText(10220, QStringLiteral("Valitse minkä rekisterin hakijalla haluat rajata näkymää.")),
        LocText(6554, QStringLiteral("Rajaa Selkarin haulla")), &tekstit, 1 << oletus, rqYesCancel, 32514,
        Screen->ActiveForm());
    // Yes gives the chosen button as a bit; anything else cancels.
    if (tulos <= 0) return false;
    while (valittu < 31 && !(tulos & (1 << valittu))) ++valittu;
    if (valittu >= static_cast<int>(vaihtoehdot.size())) return false;
    // An expression written for one register need not make sense in another, so leaving the
    // preselected one drops the old query and its hits.
    if (valittu != oletus) Clear();
  }
  FHaeKanta = vaihtoehdot[static_cast<size_t>(valittu)];
  ViimeisinHakuKanta() = FHaeKanta;
  return true;
}

void TVakriSelkarHaku::Hae() {
  if (!FSelkarKanta) return;
  if (!FHaeKanta) FHaeKanta = FSelkarKanta;
  // The register is asked only in a course view without a query; an existing query is edited in
  // the register it was made for.
  if (FSelkarKanta->Nimi().compare(QLatin1String("Kurssit"), Qt::CaseInsensitive) == 0 && FSelkarHaku.isEmpty() &&
      !ValitseRekisteri())
    return;
  const QString otsikko = LocText(6554, QStringLiteral("Rajaa Selkarin haulla")) + QStringLiteral(" (") +
                          FHaeKanta->RekisteriNimi() + QStringLiteral(")");
  TVakriHakuDialogiTulos t;
  const bool ok = VakriPalvelut().KysyHakurivi(FHaeKanta, otsikko, FSelkarHaku, t);
  // After a cancel the earlier query and hits remain in force.
  if (!ok) return;
  FSelkarHaku = t.Haku;
  FSelkarHakuAsText = t.HakuNimi;
  // Emptied before the early returns below, so hits of the previous query never outlive it. If the
  // new query cannot be run, FindOlio finds no matching card.
  FHakuTulokset.clear();
  TSafeTList* haettavat = HaettavatOliot();
  if (FSelkarHaku.isEmpty() || !haettavat) return;
  const QString ehto = KorttinumeroEhto(haettavat);
  if (ehto.isEmpty()) return;
  // The warning concerns the cards of the view's own register, so it is left out when another one
  // is searched.
  if (FHaeKanta == FSelkarKanta) VaroitaPuuttuvista();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  const TCursor vanha = Screen->Cursor();
  // Both the normal end and the catch block put the old cursor back; an exception is passed on to
  // the caller.
  Screen->SetCursor(crHourGlass);
  try {
    TPikaHakuOsumat osumat;
    // The parentheses keep the card number condition together as one operand of AND.
    talk->VuzirHaku(FHaeKanta->Nimi(), QStringLiteral("(") + ehto + QStringLiteral(") AND ") + t.HakuArk,
                    QStringLiteral("K2"), t.Koulu, t.OppLaji, osumat);
    // Hits are checked once more against the school's own card numbers, which are sorted first
    // because binary_search needs it.
    std::vector<int32_t> omat;
    for (int i = 0; i < haettavat->Count(); ++i) omat.push_back(KohteenKorttiNro(static_cast<TObject*>(haettavat->Items(i))));
    std::sort(omat.begin(), omat.end());
    for (const auto& o : osumat)
      if (std::binary_search(omat.begin(), omat.end(), o.Numero)) FHakuTulokset.push_back(o.Numero);
    // Sorting comes first because unique removes only neighbouring repeats, and NumeroLapi
    // searches the result by halves.
    std::sort(FHakuTulokset.begin(), FHakuTulokset.end());
    FHakuTulokset.erase(std::unique(FHakuTulokset.begin(), FHakuTulokset.end()), FHakuTulokset.end());
  } catch (...) {
    Screen->SetCursor(vanha);
    throw;
  }
  Screen->SetCursor(vanha);
}

// An object for which KohteenKorttiNro finds no card gives -1 and stays visible, as the query
// cannot judge it. There is no such exception for -100.
bool TVakriSelkarHaku::NumeroLapi(int32_t Nro) const {
  return Nro == -1 || std::binary_search(FHakuTulokset.begin(), FHakuTulokset.end(), Nro);
}

// One matching person is enough. An object without persons does not pass, nor does one asked with
// a register that holds none.
bool TVakriSelkarHaku::HenkiloLapi(TObject* Olio) const {
  std::unique_ptr<TSafeTList> henkilot = KohteenHenkilot(HaeKantaNimi(), Olio);
  if (!henkilot) return false;
  for (int i = 0; i < henkilot->Count(); ++i)
    if (NumeroLapi(KohteenKorttiNro(static_cast<TObject*>(henkilot->Items(i))))) return true;
  return false;
}

bool TVakriSelkarHaku::FindOlio(TObject* Olio) const {
  if (!FHaeKanta || FSelkarHaku.isEmpty()) return true;
  const QString nimi = HaeKantaNimi();
  const bool kurssit = RjKurssitTaiArvKirjat(nimi);
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    if (!kurssit) return HenkiloLapi(Olio);
    // One matching part shows the whole chain.
    for (int i = 0; i < k->Count(); ++i)
      if (NumeroLapi(KohteenKorttiNro(k->Pala(i)))) return true;
    return false;
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    if (!kurssit) return HenkiloLapi(Olio);
    // A virtual placement is judged by the bar it links to. From there the walk goes back to the
    // head of the chain and then through all its pieces, so asking for B in A-B-C tests A, B and
    // C, and the pieces are shown or hidden together. A virtual placement without a link does not
    // pass.
    TPalkki* q = p->IsVirtSijoitus() ? p->VirtualLink : p;
    while (q && q->KetjuPrev) q = q->KetjuPrev;
    for (; q; q = q->KetjuNext)
      if (NumeroLapi(KohteenKorttiNro(q))) return true;
    return false;
  }
  if (dynamic_cast<TRyhma*>(Olio)) return kurssit ? NumeroLapi(KohteenKorttiNro(Olio)) : HenkiloLapi(Olio);
  if (dynamic_cast<TKurssi*>(Olio))
    return nimi == QLatin1String("kurssit") ? NumeroLapi(KohteenKorttiNro(Olio)) : HenkiloLapi(Olio);
  // Resources and other objects are judged by their own card.
  return NumeroLapi(KohteenKorttiNro(Olio));
}

bool AvaaSelkarsessaKaytossa() { return VakriPalvelut().PaaRuutuOn(); }

void AvaaSelkarsessa(TKanta* Kanta, const QString& Korttinumerot) {
  if (!Kanta || Korttinumerot.trimmed().isEmpty() || !AvaaSelkarsessaKaytossa()) return;
  TIntegerArray numerot;
  for (const QString& osa : Korttinumerot.split(QLatin1Char(','))) {
    bool ok = false;
    const int n = osa.trimmed().toInt(&ok);
    // Parts that are not positive whole numbers are dropped: "12, x, -3, 40" opens cards 12 and
    // 40.
    if (ok && n > 0) numerot.push_back(n);
  }
  const QString haku = KorttinumerotHakuriviksi(numerot);
  if (haku.isEmpty()) return;
  QStringList nrot;
  for (int n : numerot) nrot << QString::number(n);
  VakriPalvelut().AvaaSelkarsessa(Kanta, nrot.join(QLatin1Char(',')), haku, KannanHakuriviAsText(Kanta, haku));
}

void AsetaHakuLabel(TLabel* Nimio, const QString& Haku, const QString& Tarkenne, bool Nakyva) {
  if (!Nimio) return;
  Nimio->SetVisible(Nakyva);
  // A hidden label keeps its old caption and hint; they are set anew when it is shown.
  if (!Nakyva) return;
  // The style is read, changed and written back so that only bold, the sign of an active filter,
  // is affected.
  TFontStyles tyyli = Nimio->Font()->Style();
  if (!Haku.isEmpty()) {
    Nimio->SetCaption(Tarkenne.isEmpty() ? Haku : Tarkenne + QStringLiteral(": ") + Haku);
    Nimio->SetHint(Haku);
    tyyli.Include(fsBold);
  } else {
    Nimio->SetCaption(LocText(6554, QStringLiteral("Rajaa Selkarin haulla")) + QStringLiteral("..."));
    Nimio->SetHint(QString());
    tyyli.Exclude(fsBold);
  }
  Nimio->Font()->SetStyle(tyyli);
}

TClientKannat* SelkarRekisterit() { return RjRekisterit(); }

// Here Numero in the result holds the student's Idx and not a card number, unlike in the results
// of a column fetch.
TPikaHakuOsumat HaeKurssinJaksotZuzoderuzid(TObject* Kohde) {
  TPikaHakuOsumat tulos;
  auto* ryhma = dynamic_cast<TRyhma*>(Kohde);
  // A group leads to its course, a course stands for itself, and anything else gives null and so
  // an empty result.
  TKurssi* kurssi = ryhma ? ryhma->Kurssi() : dynamic_cast<TKurssi*>(Kohde);
  TClientKannat* kannat = RjRekisterit();
  TKanta* suor = kannat ? kannat->FindRekByName(QStringLiteral("OppSuor")) : nullptr;
  if (!SelkarTalk() || !kurssi || kurssi->SelkarKorttiNro() <= 0 || !suor) return tulos;
  // A group limits the search to its own students; a course takes those of both kinds of choices.
  // These new lists are owned and freed here.
  const std::unique_ptr<TSafeTList> oppilaat(
      ryhma ? ryhma->GetOppilaat() : kurssi->GetOppilaat(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}));
  const std::unique_ptr<TSafeTList> tunnistetut(TunnistaSelkarsessa(QStringLiteral("opphenk"), oppilaat.get(), false));
  if (!tunnistetut || tunnistetut->Count() == 0) return tulos;
  const std::unique_ptr<TRekKortti> kortti = suor->RekKorttiCreate();
  TCustomSuoritus suoritus;
  for (int i = 0; i < oppilaat->Count(); ++i) {
    auto* o = static_cast<TResurssi*>(oppilaat->Items(i));
    // Unrecognised students and those whose card cannot be read are skipped without stopping the
    // others.
    if (tunnistetut->IndexOf(o) < 0) continue;
    if (!kortti->Read(o->SelkarKorttiNro())) continue;
    // The student's card holds the record under the course's card number, which is why a course
    // without a positive number was turned away above. Records with a period of zero or less add
    // nothing.
    suoritus.SetArvPala(kortti->Get(kurssi->SelkarKorttiNro()));
    const int32_t jakso = suoritus.GetJakso();
    if (jakso > 0) tulos.push_back({static_cast<int32_t>(o->Idx()), QString::number(jakso)});
  }
  return tulos;
}
