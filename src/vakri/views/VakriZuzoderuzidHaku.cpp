/*
 * Fetches one registry value for each object in a school list and answers grid cells from the
 * stored values. SetSarakeHaku binds a column and adopts its last results, Hae queries the
 * registry for the whole list at once, and Tulos maps a cell's object to list positions and reads
 * or joins their texts. The results run parallel to the school's list, so entry i belongs to
 * object i, and the card number kept beside each text reveals when the two have drifted apart.
 * Failures travel as marks inside the same texts, and Error turns them into hints.
 */
#include "vakri/views/VakriZuzoderuzidHaku.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriSelkarTunnistus.h"

namespace {

const QString VirheMerkki = QStringLiteral("#ERROR_");

// The comparison is exact, so callers must pass the name in lower case, as KohteenHenkilot does.
bool OnHenkiloRekisteri(const QString& Nimi) {
  return Nimi == QLatin1String("opphenk") || Nimi == QLatin1String("opthenk") || Nimi == QLatin1String("hnehenk") ||
         Nimi == QLatin1String("henkilokunta") || Nimi == QLatin1String("kalusto");
}

// The student register has no number here and would give 0; KohteenHenkilot handles it before
// asking.
int32_t RekisterinTyyppi(const QString& Nimi) {
  if (Nimi == QLatin1String("opthenk")) return 2;
  if (Nimi == QLatin1String("hnehenk")) return 3;
  if (Nimi == QLatin1String("kalusto")) return 4;
  if (Nimi == QLatin1String("henkilokunta")) return 5;
  return 0;
}

}  // namespace

// ---- base

TVakriKoulu* TCustomVakriSelkarHaku::Koulu() const {
  // A school set explicitly wins over the session's active one. The result can be null, so callers
  // test it.
  if (FKoulu) return FKoulu;
  TVakriKoulutManagerClient* t = VakriTalk();
  return t ? t->ActiveKoulu() : nullptr;
}

QString TCustomVakriSelkarHaku::HaeKantaNimi() const { return FHaeKanta ? FHaeKanta->Nimi().toLower() : QString(); }

QString TCustomVakriSelkarHaku::SelkarHakuAsText() {
  // An empty text counts as not yet computed, so the conversion is tried again on the next call,
  // for example once a registry session exists. Clear and SetSarakeHaku empty the text because it
  // belongs to one expression.
  if (FSelkarHakuAsText.isEmpty() && SelkarTalk())
    FSelkarHakuAsText = KannanHakuriviAsText(FHaeKanta, FSelkarHaku);
  return FSelkarHakuAsText;
}

QString TCustomVakriSelkarHaku::SelkarHakuTarkenne() const {
  if (!FHaeKanta || FHaeKanta == FSelkarKanta) return {};
  return FHaeKanta->RekisteriNimi();
}

void TCustomVakriSelkarHaku::Clear() {
  FSelkarHaku.clear();
  FSelkarHakuAsText.clear();
}

// The register is looked at before the object's type: for grade books a group answers with its own
// grade book card, for other registers with its course's card. Without a course a group gives -1
// but a bar gives -100, and callers treat the two differently.
int32_t TCustomVakriSelkarHaku::KohteenKorttiNro(TObject* Olio) const {
  if (HaeKantaNimi() == QLatin1String("pkhenk")) {
    // A bar without a group passes null on; the casts then fail and the answer is -1.
    if (auto* p = dynamic_cast<TPalkki*>(Olio)) return KohteenKorttiNro(p->Ryhma());
    if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->ArvKirjaKortti();
    return -1;
  }
  if (auto* r = dynamic_cast<TResurssi*>(Olio)) return r->SelkarKorttiNro();
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->SelkarKorttiNro();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->Kurssi() ? g->Kurssi()->SelkarKorttiNro() : -1;
  if (auto* p = dynamic_cast<TPalkki*>(Olio))
    return p->Ryhma() && p->Ryhma()->Kurssi() ? p->Ryhma()->Kurssi()->SelkarKorttiNro() : -100;
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) return t->Opettaja() ? t->Opettaja()->SelkarKorttiNro() : -1;
  return -1;
}

// The order of the returned list is what the positions in the column results refer to. The list is
// borrowed and must not be freed by the caller.
TSafeTList* TCustomVakriSelkarHaku::HaettavatOliot() const {
  TVakriKoulu* k = Koulu();
  if (!SelkarTalk() || !FHaeKanta || !k) return nullptr;
  const QString n = HaeKantaNimi();
  if (n == QLatin1String("opphenk")) return k->Oppilaat();
  if (n == QLatin1String("opthenk")) return k->Opettajat();
  if (n == QLatin1String("hnehenk")) return k->Huoneet();
  if (n == QLatin1String("henkilokunta")) return k->Henkilokunta();
  if (n == QLatin1String("kalusto")) return k->MuutResurssit();
  if (n == QLatin1String("kurssit")) return k->Kurssit();
  if (n == QLatin1String("pkhenk")) return k->Ryhmat();
  return nullptr;
}

std::unique_ptr<TSafeTList> TCustomVakriSelkarHaku::KohteenHenkilot(const QString& RekisteriNimi,
                                                                    TObject* Olio) const {
  const QString n = RekisteriNimi.toLower();
  // Null means the register holds no persons or equipment, while an empty list means that Olio has
  // none; Tulos and HenkiloLapi tell the two apart.
  if (!OnHenkiloRekisteri(n)) return nullptr;
  // The model hands out new lists: take them over.
  auto oma = [](TSafeTList* L) { return L ? std::unique_ptr<TSafeTList>(L) : std::make_unique<TSafeTList>(); };
  auto tai = [](std::unique_ptr<TSafeTList> L) { return L ? std::move(L) : std::make_unique<TSafeTList>(); };
  if (n == QLatin1String("opphenk")) {
    if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio))
      return tai(k->OrigPalkki() ? k->OrigPalkki()->PalkinOppResurssit(false, nullptr) : nullptr);
    if (auto* p = dynamic_cast<TPalkki*>(Olio)) return tai(p->PalkinOppResurssit(true, nullptr));
    if (auto* r = dynamic_cast<TRyhma*>(Olio)) return oma(r->GetOppilaat());
    if (auto* c = dynamic_cast<TKurssi*>(Olio))
      return oma(c->GetOppilaat(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}));
    return std::make_unique<TSafeTList>();
  }
  // Students were handled above, so the number is one of 2 to 5 here.
  const auto tyyppi = static_cast<uint8_t>(RekisterinTyyppi(n));
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio))
    return tai(k->OrigPalkki() ? k->OrigPalkki()->PalkinMuutResurssit(false, tyyppi) : nullptr);
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return tai(p->PalkinMuutResurssit(true, tyyppi));
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return tai(r->ResListKaikkiPalkit(tyyppi, nullptr));
  if (auto* c = dynamic_cast<TKurssi*>(Olio)) return oma(c->KurssinDefaultResurssit(tyyppi));
  return std::make_unique<TSafeTList>();
}

std::unique_ptr<TSafeTList> TCustomVakriSelkarHaku::TunnistetutOliot(TSafeTList* Oliot) const {
  TSafeTList* lahde = Oliot ? Oliot : HaettavatOliot();
  if (!lahde) return nullptr;
  // A person counts only when the registry recognises its card.
  const QString n = HaeKantaNimi();
  // A name that matches here also proves that FHaeKanta is set, since HaeKantaNimi is empty
  // without it. Rooms, equipment, courses and grade books need only a positive card number.
  if (n == QLatin1String("opphenk") || n == QLatin1String("opthenk") || n == QLatin1String("henkilokunta"))
    return std::unique_ptr<TSafeTList>(TunnistaSelkarsessa(FHaeKanta->Nimi(), lahde, false));
  auto tulos = std::make_unique<TSafeTList>();
  for (int i = 0; i < lahde->Count(); ++i)
    if (KohteenKorttiNro(static_cast<TObject*>(lahde->Items(i))) > 0) tulos->Add(lahde->Items(i));
  return tulos;
}

// ---- column fetcher

void TVakriSelkarSarakeHakija::SetSarakeHaku(TSelkarSarakeHaku* Value) {
  FSarakeHaku = Value;
  // Null drops only the link to the column; the name, registers and values of the previous one
  // stay.
  if (!Value) return;
  FSarakeNimi = Value->Nimi();
  FSarakeNumero = Value->Nro();
  TClientKannat* kannat = ClientKannat();
  FSelkarKanta = kannat ? kannat->FindRekByName(Value->SelkarKanta()) : nullptr;
  FHaeKanta = kannat ? kannat->FindRekByName(Value->HakuKanta()) : nullptr;
  FSelkarHaku = Value->Haku();
  FSelkarHakuAsText.clear();
  // Adopting the stored values lets cells show at once: FHakuDone starts as true, and Arvo finds
  // out whether they still fit the list.
  FHakuTulokset = Value->HakuTulokset();
}

void TVakriSelkarSarakeHakija::Hae() {
  // While this is false, Tulos and Error answer with empty text, so a cell drawn during the fetch
  // cannot start another one.
  FHakuDone = false;
  FHakuTulokset.clear();
  // The destructor raises the flag on each way out, including the early return and an exception
  // from the registry call. Without it a failed fetch would leave the column blank until a later
  // one succeeded.
  struct TValmis {
    bool& Lippu;
    ~TValmis() { Lippu = true; }
  } valmis{FHakuDone};
  TSafeTList* oliot = HaettavatOliot();
  if (!oliot) return;
  std::unique_ptr<TSafeTList> tunnistetut = TunnistetutOliot(oliot);
  QList<QString> vastaukset;
  if (tunnistetut && tunnistetut->Count() > 0) {
    TRekKortti kysely;
    // Card numbers are sent under keys 1 to n and the answers are read back under the same keys:
    // if the third recognised object has card 512, key 3 carries 512 out and its value back.
    for (int i = 0; i < tunnistetut->Count(); ++i)
      kysely.Add(i + 1, IntToRaw(KohteenKorttiNro(static_cast<TObject*>(tunnistetut->Items(i)))));
    const QByteArray vastaus =
        SelkarTalk()->GetFieldMultiKortti(FHaeKanta->Nimi(), FSelkarHaku, nullptr, kysely.Data());
    TRekKortti tulos;
    tulos.SetData(vastaus);
    for (int i = 0; i < tunnistetut->Count(); ++i) vastaukset << tulos.GetText(i + 1);
  }
  const bool arvKirjat = HaeKantaNimi() == QLatin1String("pkhenk");
  // This index moves only past recognised objects, so tunnistetut must keep the order of oliot.
  // With A, B and C where B is unknown, A takes answer 0, B gets a mark and C takes answer 1.
  int seuraava = 0;
  FHakuTulokset.reserve(static_cast<size_t>(oliot->Count()));
  for (int i = 0; i < oliot->Count(); ++i) {
    auto* o = static_cast<TObject*>(oliot->Items(i));
    TPikaHakuOsuma h;
    h.Numero = KohteenKorttiNro(o);
    // Zero is tested before recognition, or an object without a number would be reported as not
    // found in the registry. For a grade book, zero is an ordinary empty value.
    if (h.Numero == 0)
      h.Nimi = arvKirjat ? QString() : QStringLiteral("#ERROR_EI_KORTTINUMEROA");
    else if (!tunnistetut || tunnistetut->IndexOf(o) < 0)
      h.Nimi = QStringLiteral("#ERROR_EI_SELKARSESSA");
    else
      h.Nimi = seuraava < vastaukset.size() ? vastaukset[seuraava++] : QString();
    // Objects with an error get an entry too; skipping one would shift the positions of those
    // after it.
    FHakuTulokset.push_back(h);
  }
  // The school's column is looked up again by number and given a copy, which the next
  // SetSarakeHaku starts from.
  if (TVakriKoulu* k = Koulu())
    if (TSelkarSarakeHaku* s = k->FindSelkarSarakeHaku(FSarakeNumero)) s->HakuTulokset() = FHakuTulokset;
}

QString TVakriSelkarSarakeHakija::Arvo(int Positio, TObject* Olio, bool& Vanhentunut) {
  // An object outside the list is not stale, as a new fetch would not find it either.
  if (Positio < 0) return {};
  // The card number guards against a list that changed after the fetch. If an object with card 95
  // is inserted first, entry 0 still holds card 120, the numbers differ and the values are
  // reported stale.
  if (Positio < static_cast<int>(FHakuTulokset.size()) &&
      FHakuTulokset[static_cast<size_t>(Positio)].Numero == KohteenKorttiNro(Olio))
    return FHakuTulokset[static_cast<size_t>(Positio)].Nimi;
  Vanhentunut = true;
  return {};
}

QString TVakriSelkarSarakeHakija::Tulos(TObject* Olio) {
  TSafeTList* oliot = HaettavatOliot();
  if (!FHakuDone || !oliot) return {};
  // The parts are answered separately and keep their places, so a two-part chain with values A and
  // nothing gives "A/".
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    QString s;
    for (int i = 0; i < k->Count(); ++i) {
      if (i > 0) s += QLatin1Char('/');
      s += Tulos(k->Pala(i));
    }
    return s;
  }
  const QString n = HaeKantaNimi();
  std::vector<TObject*> kohteet;
  bool henkilot = false;
  // A resource is looked up as itself whatever the register; if it is not in that register's list,
  // its position is -1 and the cell stays empty.
  if (dynamic_cast<TResurssi*>(Olio)) {
    kohteet.push_back(Olio);
  } else if (auto* t = dynamic_cast<TTALaji*>(Olio)) {
    kohteet.push_back(t->Opettaja());
  } else if (n == QLatin1String("kurssit")) {
    if (dynamic_cast<TKurssi*>(Olio)) kohteet.push_back(Olio);
    if (auto* r = dynamic_cast<TRyhma*>(Olio)) kohteet.push_back(r->Kurssi());
    if (auto* p = dynamic_cast<TPalkki*>(Olio)) kohteet.push_back(p->Ryhma() ? p->Ryhma()->Kurssi() : nullptr);
  } else if (n == QLatin1String("pkhenk")) {
    if (dynamic_cast<TRyhma*>(Olio)) kohteet.push_back(Olio);
    if (auto* p = dynamic_cast<TPalkki*>(Olio)) kohteet.push_back(p->Ryhma());
  } else if (std::unique_ptr<TSafeTList> h = KohteenHenkilot(n, Olio)) {
    henkilot = true;
    for (int i = 0; i < h->Count(); ++i) kohteet.push_back(static_cast<TObject*>(h->Items(i)));
  }
  // The first round may find stale values and refresh them, and the second uses what is there
  // then. The limit of two stops values that stay stale from causing endless fetches.
  for (int kierros = 0; kierros < 2; ++kierros) {
    bool vanhentunut = false;
    QStringList arvot;
    for (TObject* o : kohteet) {
      const int pos = o ? oliot->IndexOf(o) : -1;
      QString a = Arvo(pos, o, vanhentunut);
      // In a list of persons one failed card should not hide the others' values, so marks are
      // blanked. An object asked for itself keeps its mark, which Error needs.
      if (henkilot && a.contains(QLatin1String("#Error_"), Qt::CaseInsensitive)) a.clear();
      arvot << a;
    }
    if (vanhentunut && kierros == 0) {
      // The handler must have refreshed the results by the time it returns, because the second
      // round reads them straight away.
      if (OnUpdateHaut)
        OnUpdateHaut(this);
      else
        Hae();
      continue;
    }
    // A single target keeps its text as it is. Several are merged without blanks or repeats and
    // sorted: "7B", "7A", "7B" and "" give "7A, 7B".
    if (arvot.size() == 1) return arvot.first();
    QStringList ei;
    for (const QString& a : arvot)
      if (!a.isEmpty() && !ei.contains(a)) ei << a;
    TVakriKoulu* k = Koulu();
    std::sort(ei.begin(), ei.end(), [k](const QString& A, const QString& B) {
      return k ? k->CompareString(A, B) < 0 : A < B;
    });
    return ei.join(QStringLiteral(", "));
  }
  return {};
}

QString TVakriSelkarSarakeHakija::Error(TObject* Olio) {
  if (!FHakuDone) return {};
  // Asking through Tulos means that a hint can also set off a refresh of stale values.
  const QString arvo = Tulos(Olio);
  if (!arvo.contains(VirheMerkki)) return {};
  const QString pohja = QStringLiteral("<color=clMaroon> </color>");
  QString s;
  if (arvo.contains(QLatin1String("#ERROR_EI_KORTTINUMEROA")))
    AddInfoItem(s, LocText(11020, QStringLiteral("Selkarin korttinumeroa ei ole täytetty Vakriin")), QString(), pohja);
  // Not an else branch: the parts of a chain can carry different marks, and then both explanations
  // are shown.
  if (arvo.contains(QLatin1String("#ERROR_EI_SELKARSESSA")))
    AddInfoItem(s,
                LocText(11021, QStringLiteral("Korttinumeroa ei löytynyt Selkarista tai sinulla ei ole oikeutta nähdä "
                                              "tietoa Selkarissa")),
                QString(), pohja);
  // Reached when the text has the error prefix but neither of the two known marks.
  if (s.isEmpty()) AddInfoItem(s, LocText(3762, QStringLiteral("Virhe tietoja haettaessa.")), QString(), pohja);
  return s;
}
