/*
 * Fetches qualifications and their parts as JSON from the ePerusteet service through the registry
 * server and turns them into registry cards. A field table from HaeKenttaTiedot gives both the
 * target fields and the loader's columns; LueTiedot then fetches a document, LueRivit reads its
 * rows and the loader is closed. The qualification import pages through a list, while the course
 * import reads one document per chosen qualification and adds its own "custom" nodes before the
 * rows are read. The wizard form picks the import by its Kanta, and the import asks the form
 * through Parent for filters or chosen qualifications. The course import depends on qualifications
 * already stored, as it takes their service ids from field K18.
 */
#include "registry/national/ePerusteSiirrot.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/CheckLst.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/HtmlDom.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "print/errorlog.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "session/Hakukutsu.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"

namespace {

// The services' addresses; the registry server makes the requests.
const QString kEPerusteetPalvelu = QStringLiteral("https://eperusteet.opintopolku.fi");
const QString kKoodistoPalvelu = QStringLiteral("https://virkailija.opintopolku.fi");
const QString kEPerusteetRajapinta = QStringLiteral("/eperusteet-service/api/external");
constexpr int32_t kSivukoko = 100;

using TEpJson = TFromEPerusteSiirto::TJson;

// Elements whose white-space-only text is layout, not content.
bool EpRakenneElementti(const QString& Nimi) {
  static const QStringList kRakenne = {QStringLiteral("table"), QStringLiteral("tbody"), QStringLiteral("tr"),
                                       QStringLiteral("td"),    QStringLiteral("ul"),    QStringLiteral("ol"),
                                       QStringLiteral("li"),    QStringLiteral("dl"),    QStringLiteral("dt"),
                                       QStringLiteral("dd")};
  return kRakenne.contains(Nimi);
}

// Walks the tree depth first and appends to Tulos, so opening marks go in before the children and
// closing marks after them. A row with the cells a and b becomes "[a][b]" and a line break; a list
// item a becomes " - a" and a line break.
void EpKuljeHtml(const THtmlSolmu& Solmu, QString& Tulos) {
  const QString& n = Solmu.Nimi;
  if (n == QLatin1String("#text")) {
    // Line breaks between tr and td tags in the source would otherwise end up in the text as extra
    // lines. White space inside other elements, such as a paragraph, is kept because it separates
    // words.
    if (!(Solmu.Parent && EpRakenneElementti(Solmu.Parent->Nimi) && Trim(Solmu.Arvo).isEmpty())) Tulos += Solmu.Arvo;
    return;
  }
  if (n == QLatin1String("li") || n == QLatin1String("dd"))
    Tulos += QStringLiteral(" - ");
  else if (n == QLatin1String("ul") || n == QLatin1String("ol") || n == QLatin1String("dl"))
    Tulos += QStringLiteral("\r\n");
  else if (n == QLatin1String("td"))
    Tulos += QLatin1Char('[');
  for (const auto& l : Solmu.Lapset) EpKuljeHtml(*l, Tulos);
  if (n == QLatin1String("tr"))
    Tulos += QStringLiteral("\r\n");
  else if (n == QLatin1String("td"))
    Tulos += QLatin1Char(']');
  else if (n == QLatin1String("li") || n == QLatin1String("dd") || n == QLatin1String("dt"))
    Tulos += QStringLiteral("\r\n");
}

// A JSON value as text: a string as it is, a number or truth value as
// written, anything else empty.
QString EpTeksti(const TEpJson& Arvo) {
  if (Arvo.is_string()) return QString::fromStdString(Arvo.get<std::string>());
  // An id written as 15 and one written as "15" thus read alike, which the id comparisons in
  // LisaaLaajuudet rely on.
  if (Arvo.is_number() || Arvo.is_boolean()) return QString::fromStdString(Arvo.dump());
  return QString();
}

// The pointer points into Olio and is good only until Olio is changed or the document is dropped.
// A missing member and a value that is not an object both give nullptr, so calls can be chained
// with one null test each; a member holding JSON null still gives a pointer.
const TEpJson* EpJasen(const TEpJson& Olio, const char* Nimi) {
  if (!Olio.is_object()) return nullptr;
  const auto it = Olio.find(Nimi);
  return it == Olio.end() ? nullptr : &*it;
}

// A whole number stays whole, so that the loader writes "15", not "15.0".
TEpJson EpLuku(double Arvo) {
  // The finite test and the bound come before the cast, because casting a double outside the range
  // of int64_t is undefined. 15.0 becomes 15, 1.5 stays a double.
  if (std::isfinite(Arvo) && Arvo == std::floor(Arvo) && std::fabs(Arvo) < 1e15)
    return TEpJson(static_cast<int64_t>(Arvo));
  return TEpJson(Arvo);
}

// The rows of the fetched qualification: the objects of "tutkinnonOsat".
TEpJson* EpOsat(TEpJson* Perusta) {
  // Anything but an array gives nullptr, so the methods that add nodes can leave a document
  // without parts untouched.
  if (!Perusta || !Perusta->is_object()) return nullptr;
  const auto it = Perusta->find("tutkinnonOsat");
  return it != Perusta->end() && it->is_array() ? &*it : nullptr;
}

// The order is tied to field numbers: HaeKenttaTiedot of the course import computes K806 to K820
// from the index here. Reordering the languages would put texts into the wrong language's fields.
const char* const kEpKielet[] = {"fi", "sv", "en"};

// Clears the session's own busy indicator for the time of a fetch.
class TEpIgnoreVuzir {
 public:
  TEpIgnoreVuzir() : FTalk(SelkarTalk()) {
    if (FTalk) FTalk->SetIgnoreVuzir(true);
  }
  ~TEpIgnoreVuzir() {
    // Sets the flag to false rather than to its earlier value, so an inner instance would end the
    // effect for an outer one; keep one per fetch.
    if (FTalk) FTalk->SetIgnoreVuzir(false);
  }
  // A copy's destructor would clear the flag while the first instance is still in use.
  TEpIgnoreVuzir(const TEpIgnoreVuzir&) = delete;
  TEpIgnoreVuzir& operator=(const TEpIgnoreVuzir&) = delete;

 private:
  TVuDerovuTalk* FTalk;
};

}  // namespace

// ---------------------------------------------------------------------------
// TFromEPerusteSiirto

TFromEPerusteSiirto::TFromEPerusteSiirto() {
  TSiirtoOptiot o;
  o.Lisaa(soArkisto);
  SetOptiot(o);
  auto l = std::make_unique<TRestJsonLoader>();
  l->SetCharSet(csAnsi);
  SetLoader(std::move(l));
}

TFromEPerusteSiirto::~TFromEPerusteSiirto() = default;

// nullptr if another kind of loader has been set, hence the null tests in the callers.
TRestJsonLoader* TFromEPerusteSiirto::RestLoader() const { return dynamic_cast<TRestJsonLoader*>(Loader()); }

bool TFromEPerusteSiirto::Ruotsiksi() { return GlobalLocale() && GlobalLocale()->LangId() == 2; }

// The school comes from the user's rights, with 1 used when there are no rights or no positive
// index. An empty result means no session or no identifier in field 44 of the school's record, and
// LueTiedot then warns.
QString TFromEPerusteSiirto::HaeCallerId() const {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return QString();
  int32_t koulu = talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0;
  if (koulu <= 0) koulu = 1;
  const QString oid = talk->GetFieldText(QStringLiteral("kouluntiedot"), koulu, 44);
  return oid.isEmpty() ? QString() : TOID::GetCallerID(oid);
}

// Sets the caller's header and must run before the first fetch; the derived LueTiedot methods call
// it first. Without an identifier it shows a warning and returns normally, so the derived method
// goes on to fetch without the header.
void TFromEPerusteSiirto::LueTiedot() {
  TRestJsonLoader* l = RestLoader();
  if (!l) return;
  const QString id = HaeCallerId();
  if (!id.isEmpty()) {
    // A second fetch of the same wizard sends the header once.
    const QString otsake = QStringLiteral("Caller-id: ") + id;
    if (!l->Headers().contains(otsake)) l->AddHeader(QStringLiteral("Caller-id"), id);
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  int32_t koulu = talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0;
  if (koulu <= 0) koulu = 1;
  const QString nimi = talk ? talk->GetFieldText(QStringLiteral("kouluntiedot"), koulu, 2) : QString();
  OptionRequest(Format(LocText(12755, QStringLiteral("Oppilaitoksen tunniste Opintopolkuun puuttuu koululta %s (%d)")),
                       {nimi, koulu}),
                LocText(3935, QStringLiteral("Virhe siirrossa.")), nullptr, 0, rqOk, false, IDI_WARNING, Parent);
}

// Builds two lists from the same table: the target fields and the loader's column definition, one
// line per column such as data,"",ROW. A field the Kanta does not know is left out of both, which
// keeps them in step. SetKanta must have been called before.
void TFromEPerusteSiirto::InitSiirtoKentat() {
  TToSelkarSiirto::InitSiirtoKentat();
  SetTunnistusKentta(nullptr);
  TSelkarKentat* kentat = SelkarKentat();
  QStringList maaritys;
  for (const TKenttaTieto& t : HaeKenttaTiedot()) {
    const int32_t n = t.Haku.contains(QLatin1Char('K')) ? KenttaNumeroRivilta(t.Haku) : 0;
    // Rows without a field number, such as the ROW line that names the array to loop over, go to
    // the loader alone with an empty field name.
    if (n <= 0) {
      maaritys << QStringLiteral("%1,\"\",%2").arg(t.Data, t.Param);
      continue;
    }
    TKenttaMaaritys* m = kentat && Kanta() ? kentat->Kentta(Kanta(), n) : nullptr;
    if (!m) continue;
    auto k = std::make_unique<TToKentta>(m->Nimi());
    // The plain pointer stays good after the move, as the list takes over the same object.
    TToKentta* kentta = k.get();
    SiirtoKentat()->push_back(std::move(k));
    SetKenttaMaar(kentta, t.Haku, m->Nimi());
    kentta->SetSelected(true);
    // The first field in table order with a target that takes a single value becomes the
    // identification field, so the order of HaeKenttaTiedot matters.
    if (!TunnistusKentta() && kentta->Kohde() && !kentta->Kohde()->Multi()) SetTunnistusKentta(kentta->Kohde());
    maaritys << QStringLiteral("%1,\"%2\",%3").arg(t.Data, m->Nimi(), t.Param);
  }
  if (TCustomLoader* l = Loader()) l->SetMaaritys(maaritys.join(QStringLiteral("\r\n")));
}

// Reads the open document to its end and must therefore run between the fetch and Close. The
// counters start from zero on each call, so every fetched document has its columns matched to the
// fields again.
void TFromEPerusteSiirto::LueRivit(TRestJsonLoader* Loader) {
  if (!Loader || !SiirtoKentat()) return;
  QString hunk;
  int32_t nyk = 0, lkm = 0;
  while (!Loader->EndOfFile()) {
    QString rivi = Loader->GetRivi();
    // Done after GetRivi and while nyk is still 0, that is before the first row reaches AddRivi
    // with the fields.
    if (nyk == 0) Loader->UpdateSiirtoKentat(*SiirtoKentat());
    rivi = HtmlTekstiksi(rivi);
    AddRivi(rivi, hunk, nyk, lkm);
  }
}

QString TFromEPerusteSiirto::HtmlTekstiksi(const QString& Text) {
  const std::unique_ptr<THtmlSolmu> juuri = HtmlDokumentti(Text);
  if (!juuri) return TrimRight(Text);
  QString r;
  EpKuljeHtml(*juuri, r);
  // Carriage returns go first so that every line break, whether it came from the source or from
  // EpKuljeHtml, is a bare line feed and turns into exactly one CR LF pair. Doing it the other way
  // round would double the CR of existing pairs.
  r.remove(QLatin1Char('\r'));
  r.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Three line breaks in a row become two, leaving one blank line between blocks where nested
  // lists would give more.
  r.replace(QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("\r\n\r\n"));
  r.remove(QLatin1Char('\t'));
  r.remove(QChar(0x8A));
  return TrimRight(r);
}

// One array element per line that is not blank. "<ul><li>a</li><li>b</li></ul>" gives "- a" and "-
// b": the split leaves a CR and the leading space, which Trim takes off. Empty text gives an empty
// array, an exception nullptr, which the caller takes as a language to leave out.
std::unique_ptr<TFromEPerusteSiirto::TJson> TFromEPerusteSiirto::HtmlRiveiksi(const QString& Text) {
  try {
    auto lista = std::make_unique<TJson>(TJson::array());
    if (Text.isEmpty()) return lista;
    for (const QString& osa : HtmlTekstiksi(Text).split(QLatin1Char('\n'))) {
      const QString t = Trim(osa);
      if (!t.isEmpty()) lista->push_back(t.toStdString());
    }
    return lista;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// ---------------------------------------------------------------------------
// Qualifications

TKenttaTiedot TFromEPerusteTutkinnotSiirto::HaeKenttaTiedot() const {
  // K2 and K40 take the name in the user's language, Swedish or else Finnish, while the other name
  // fields are fixed to one language each. An arrow steps into a member: "nimi->fi" is the member
  // fi of nimi.
  const QString nimi = Ruotsiksi() ? QStringLiteral("nimi->sv") : QStringLiteral("nimi->fi");
  return {{QString(), QStringLiteral("data"), QStringLiteral("ROW")},
          {QStringLiteral("K18"), QStringLiteral("id"), QString()},
          {QStringLiteral("K2"), nimi, QString()},
          {QStringLiteral("K9"), QStringLiteral("nimi->fi"), QString()},
          {QStringLiteral("K6"), QStringLiteral("nimi->sv"), QString()},
          {QStringLiteral("K8"), QStringLiteral("nimi->en"), QString()},
          {QStringLiteral("K3"), QStringLiteral("koulutukset->koulutuskoodiArvo"), QString()},
          {QStringLiteral("K16"), QStringLiteral("voimassaoloAlkaa"), QStringLiteral("UNIX")},
          {QStringLiteral("K37"), QStringLiteral("voimassaoloLoppuu"), QStringLiteral("UNIX")},
          {QStringLiteral("K160"), QStringLiteral("siirtymaPaattyy"), QStringLiteral("UNIX")},
          {QStringLiteral("K24"), QStringLiteral("diaarinumero"), QString()},
          {QStringLiteral("K40"), nimi, QString()},
          {QStringLiteral("K41"), QStringLiteral("nimi->fi"), QString()},
          {QStringLiteral("K42"), QStringLiteral("nimi->sv"), QString()},
          {QStringLiteral("K43"), QStringLiteral("nimi->en"), QString()},
          {QStringLiteral("K22"), QStringLiteral("paatospvm"), QStringLiteral("UNIX")}};
}

// Reads the page count from the document now open, so it must be called before Close. 0 stands for
// a missing count or one that is not a number.
int32_t TFromEPerusteTutkinnotSiirto::SivujenMaara() const {
  const TRestJsonLoader* l = RestLoader();
  const TJson* b = l ? l->BaseObject() : nullptr;
  const TJson* s = b ? EpJasen(*b, "sivuja") : nullptr;
  if (!s || !s->is_number()) return 0;
  // JSON may carry the count as 3 or as 3.0, and both give 3.
  return s->is_number_integer() ? static_cast<int32_t>(s->get<int64_t>()) : static_cast<int32_t>(s->get<double>());
}

void TFromEPerusteTutkinnotSiirto::LueTiedot() {
  TFromEPerusteSiirto::LueTiedot();
  TRestJsonLoader* l = RestLoader();
  if (!l || !Kanta()) return;
  // Without a form the import includes the removed ones and runs one round with an empty filter.
  const bool poistuneet = Parent ? Parent->MyosPoistuneet() : true;
  // The first two parameters hold for the whole run. Slots 2 and 3 are filled in the loops with
  // the page and the filter, so their places in the list must not change.
  QStringList params = {Format(QStringLiteral("poistuneet=%s"),
                               {poistuneet ? QStringLiteral("True") : QStringLiteral("False")}),
                        Format(QStringLiteral("sivukoko=%d"), {kSivukoko}), QString(), QString()};
  l->SetServiceURL(kEPerusteetPalvelu + kEPerusteetRajapinta + QStringLiteral("/perusteet"));
  TEpIgnoreVuzir vuzir;
  const QStringList suodattimet = Parent ? Parent->HaeSuodattimet() : QStringList{QString()};
  // Each filter starts again from page 0 with its own page count. A failed or empty page ends that
  // filter alone and the next one is still tried.
  for (const QString& suodatin : suodattimet) {
    params[3] = suodatin;
    int32_t j = 0, sivuja = 0, lkm = 0;
    do {
      params[2] = Format(QStringLiteral("sivu=%d"), {j});
      lkm = l->FetchJSONData(Kanta()->Nimi(), params);
      if (lkm <= 0 || !l->Error().isEmpty()) {
        l->Close();
        break;
      }
      LueRivit(l);
      ++j;
      // The count is known only once the first page is open. If it stays 0, the loop ends after
      // page 0, since j is then 1 and 1 <= 0 is false.
      if (sivuja == 0) sivuja = SivujenMaara();
      if (sivuja > 0) VuzirSetProsentti(j * 100 / sivuja);
      l->Close();
    } while (lkm > 0 && j <= sivuja && l->Error().isEmpty());
  }
}

// ---------------------------------------------------------------------------
// Courses

TKenttaTiedot TFromEPerusteKurssitSiirto::HaeKenttaTiedot() const {
  const bool sv = Ruotsiksi();
  auto kielella = [sv](const char* Polku) {
    return QString::fromLatin1(Polku) + (sv ? QStringLiteral("->sv") : QStringLiteral("->fi"));
  };
  // The ROW line makes no target field, so K51 becomes field number 1, and AddSiirtoTieto starts a
  // new card at field 1. Keep the part's code first among the fields. The columns whose names
  // begin with "custom" are filled by the Lisaa methods before the rows are read.
  TKenttaTiedot t = {{QString(), QStringLiteral("tutkinnonOsat"), QStringLiteral("ROW")},
                     {QStringLiteral("K51"), QStringLiteral("koodiArvo"), QString()},
                     {QStringLiteral("K2"), kielella("nimi"), QString()},
                     {QStringLiteral("K82"), QStringLiteral("nimi->fi"), QString()},
                     {QStringLiteral("K81"), QStringLiteral("nimi->sv"), QString()},
                     {QStringLiteral("K80"), QStringLiteral("nimi->en"), QString()},
                     {QStringLiteral("K5"), QStringLiteral("customLaajuusOv"), QString()},
                     {QStringLiteral("K39"), QStringLiteral("customLaajuusOsp"), QString()},
                     {QStringLiteral("K100"), kielella("kuvaus"), QString()},
                     {QStringLiteral("K1500"), QStringLiteral("kuvaus->fi"), QString()},
                     {QStringLiteral("K1600"), QStringLiteral("kuvaus->sv"), QString()},
                     {QStringLiteral("K1700"), QStringLiteral("kuvaus->en"), QString()},
                     {QStringLiteral("K52"), QStringLiteral("opintoluokitus"), QString()}};
  // A text by language, then its three languages, on four fields.
  auto ryhma = [&](const char* Kieli, const char* Fi, const char* Sv, const char* En, const char* Polku) {
    t.push_back({QString::fromLatin1(Kieli), kielella(Polku), QString()});
    t.push_back({QString::fromLatin1(Fi), QString::fromLatin1(Polku) + QStringLiteral("->fi"), QString()});
    t.push_back({QString::fromLatin1(Sv), QString::fromLatin1(Polku) + QStringLiteral("->sv"), QString()});
    t.push_back({QString::fromLatin1(En), QString::fromLatin1(Polku) + QStringLiteral("->en"), QString()});
  };
  ryhma("K147", "K516", "K517", "K518", "ammattitaitovaatimukset");
  // The "multi" node is made by LisaaAmmattitaitovaatimukset: the same requirements as in the row
  // above, but as a list of lines instead of one text.
  ryhma("K880", "K889", "K890", "K891", "ammattitaitovaatimukset->multi");
  ryhma("K423", "K519", "K520", "K521", "ammattitaidonOsoittamistavat");
  t.push_back({QStringLiteral("K850"), kielella("arviointi->arvioinninKohdealueet->otsikko"), QString()});
  t.push_back({QStringLiteral("K853"), QStringLiteral("arviointi->arvioinninKohdealueet->otsikko->fi"), QString()});
  t.push_back({QStringLiteral("K852"), QStringLiteral("arviointi->arvioinninKohdealueet->otsikko->sv"), QString()});
  t.push_back({QStringLiteral("K851"), QStringLiteral("arviointi->arvioinninKohdealueet->otsikko->en"), QString()});
  auto kriteerit = [](int Taso, const char* Kieli) {
    return QStringLiteral("customOsaamistasonKriteerit%1->multi->%2").arg(Taso).arg(QLatin1String(Kieli));
  };
  // K801 to K805 hold levels 1 to 5 in the user's language.
  for (int taso = 1; taso <= 5; ++taso)
    t.push_back({QStringLiteral("K%1").arg(800 + taso), kriteerit(taso, sv ? "sv" : "fi"), QString()});
  // Five fields per language in the order of kEpKielet: K806 to K810 Finnish, K811 to K815
  // Swedish, K816 to K820 English. Level 3 in Swedish is 805 + 5 * 1 + 3 = K813.
  for (int k = 0; k < 3; ++k)
    for (int taso = 1; taso <= 5; ++taso)
      t.push_back({QStringLiteral("K%1").arg(805 + 5 * k + taso), kriteerit(taso, kEpKielet[k]), QString()});
  t.push_back({QStringLiteral("K48^K18"), QStringLiteral("customPerustekoodi"), QString()});
  return t;
}

// Kentta counts from 1, and numbers outside the field list are ignored. A value for field 1 opens
// a new card; values for the other fields go to the last card, so they must arrive after their own
// field 1.
void TFromEPerusteKurssitSiirto::AddSiirtoTieto(int32_t Kentta, const QString& Tieto) {
  TToKenttaLista* lista = SiirtoKentat();
  if (!lista || Kentta < 1 || Kentta > static_cast<int32_t>(lista->size())) return;
  const TToKentta* k = (*lista)[static_cast<size_t>(Kentta - 1)].get();
  auto& kortit = Kortit();
  if (Kentta == 1) {
    // A part met again (a part of several qualifications) is read anew:
    // the last qualification read keeps it.
    if (k->Kohde()) {
      for (auto it = kortit.begin(); it != kortit.end(); ++it)
        if ((*it)->GetKohdeText(k->Kohde()) == Tieto) {
          kortit.erase(it);
          // The erase makes the iterator unusable, so the loop has to stop here.
          break;
        }
    }
    kortit.push_back(std::make_unique<TToKortti>(this));
  } else if (kortit.empty()) {
    // A value that comes before any field 1 still gets a card to land on.
    kortit.push_back(std::make_unique<TToKortti>(this));
  }
  // An unselected field's value is dropped, though field 1 has by then opened its card either way.
  if (k->Selected()) kortit.back()->AddTieto(k->Kohde(), Tieto);
}

// Hands the qualification's id to the loader as the column that the row K48^K18 reads, so that
// each part can refer to its qualification. To be called after the fetch and before LueRivit.
void TFromEPerusteKurssitSiirto::LisaaPerustekoodi(int32_t Peruste) {
  if (TRestJsonLoader* l = RestLoader()) l->AddCustomNode(QStringLiteral("customPerustekoodi"), QString::number(Peruste));
}

// The extent of a part is not in the part itself but in the reference to it under "suoritustavat",
// so it is copied over by id. With the unit OSAAMISPISTE, a reference to part 123 with the extent
// 15 gives that part customLaajuusOsp 15, which goes to field K39; another unit gives
// customLaajuusOv and field K5.
void TFromEPerusteKurssitSiirto::LisaaLaajuudet() {
  TRestJsonLoader* l = RestLoader();
  TJson* perusta = l ? l->BaseObject() : nullptr;
  TJson* osat = EpOsat(perusta);
  if (!osat) return;
  const TJson* tavat = EpJasen(*perusta, "suoritustavat");
  if (!tavat || !tavat->is_array()) return;
  TKurssiLaajuudet laajuudet;
  bool osaamispisteet = false, loytyi = false;
  for (const TJson& tapa : *tavat) {
    const TJson* koodi = EpJasen(tapa, "suoritustapakoodi");
    const QString k = koodi ? EpTeksti(*koodi) : QString();
    const TJson* viitteet = EpJasen(tapa, "tutkinnonOsaViitteet");
    const TJson* yksikko = EpJasen(tapa, "laajuusYksikko");
    const QString y = yksikko ? EpTeksti(*yksikko) : QString();
    // Only a way of completion coded ops or reformi, with both references and a unit, is accepted.
    // The first such one is used and the rest are not looked at, so extents in different units
    // never mix.
    if ((k != QLatin1String("ops") && k != QLatin1String("reformi")) || !viitteet || !viitteet->is_array() ||
        y.isEmpty())
      continue;
    osaamispisteet = y.toUpper() == QLatin1String("OSAAMISPISTE");
    for (const TJson& v : *viitteet) {
      const TJson* osa = EpJasen(v, "_tutkinnonOsa");
      const TJson* laajuus = EpJasen(v, "laajuus");
      double arvo = 0;
      if (laajuus && laajuus->is_number()) arvo = laajuus->get<double>();
      else if (laajuus && laajuus->is_string()) arvo = EpTeksti(*laajuus).toDouble();
      // A reference without a readable id is stored as 0, which matches nothing because parts with
      // ids of 0 or less are skipped below. An extent that is not a number counts as 0.
      laajuudet.push_back({osa ? StrToIntDef(EpTeksti(*osa), 0) : 0, arvo});
    }
    loytyi = true;
    break;
  }
  if (!loytyi) return;
  const char* nimi = osaamispisteet ? "customLaajuusOsp" : "customLaajuusOv";
  for (TJson& osa : *osat) {
    const TJson* id = EpJasen(osa, "id");
    const int32_t n = id ? StrToIntDef(EpTeksti(*id), 0) : 0;
    // Passing this test also proves that osa is an object, as the id was found in it; the indexing
    // below would throw on other values.
    if (n <= 0) continue;
    // If a part is referred to twice, the first reference decides.
    for (const auto& [viite, laajuus] : laajuudet)
      if (viite == n) {
        osa[nimi] = EpLuku(laajuus);
        break;
      }
  }
}

// Adds to each part's requirements a "multi" object with one array of lines per language, leaving
// the original texts as they are. A language with no text gets no array, and a part whose
// requirements are not an object is passed over.
void TFromEPerusteKurssitSiirto::LisaaAmmattitaitovaatimukset() {
  TRestJsonLoader* l = RestLoader();
  TJson* osat = EpOsat(l ? l->BaseObject() : nullptr);
  if (!osat) return;
  for (TJson& osa : *osat) {
    if (!osa.is_object()) continue;
    const auto it = osa.find("ammattitaitovaatimukset");
    if (it == osa.end() || !it->is_object()) continue;
    TJson multi = TJson::object();
    for (const char* kieli : kEpKielet) {
      const TJson* teksti = EpJasen(*it, kieli);
      const QString t = teksti ? EpTeksti(*teksti) : QString();
      if (t.isEmpty()) continue;
      if (std::unique_ptr<TJson> rivit = HtmlRiveiksi(t)) multi[kieli] = std::move(*rivit);
    }
    (*it)["multi"] = std::move(multi);
  }
}

// Turns the list of assessment levels into one node per level, named by the level's code: code 3
// becomes customOsaamistasonKriteerit3. The columns can then name a level directly, which a
// position in the list would not allow. Field columns exist for levels 1 to 5.
void TFromEPerusteKurssitSiirto::LisaaKriteerit() {
  TRestJsonLoader* l = RestLoader();
  TJson* osat = EpOsat(l ? l->BaseObject() : nullptr);
  if (!osat) return;
  for (TJson& osa : *osat) {
    const TJson* asteikko = EpJasen(osa, "geneerinenArviointiasteikko");
    const TJson* tasot = asteikko ? EpJasen(*asteikko, "osaamistasonKriteerit") : nullptr;
    if (!tasot || !tasot->is_array()) continue;
    std::vector<std::pair<std::string, TJson>> lisattavat;
    for (const TJson& k : *tasot) {
      const TJson* taso = EpJasen(k, "osaamistaso");
      const TJson* koodi = taso ? EpJasen(*taso, "koodi") : nullptr;
      const TJson* arvo = koodi ? EpJasen(*koodi, "arvo") : nullptr;
      const QString t = arvo ? EpTeksti(*arvo) : QString();
      const TJson* kriteerit = EpJasen(k, "kriteerit");
      // A level without a code has no name to be stored under.
      if (t.isEmpty() || !kriteerit) continue;
      TJson multi = TJson::object();
      for (const char* kieli : kEpKielet) {
        if (!kriteerit->is_array() || kriteerit->empty()) continue;
        TJson lista = TJson::array();
        for (const TJson& kriteeri : *kriteerit) {
          const TJson* teksti = EpJasen(kriteeri, kieli);
          // A criterion missing in one language is added as an empty string, so all the languages
          // have equally many lines and line n is the same criterion in each. With two criteria,
          // the second lacking Swedish, sv becomes the first text and "".
          lista.push_back((teksti ? EpTeksti(*teksti) : QString()).toStdString());
        }
        multi[kieli] = std::move(lista);
      }
      // The inner braces with a string and a value make an object with the single member "multi",
      // not an array; the columns' path "->multi->" depends on it.
      lisattavat.push_back({QStringLiteral("customOsaamistasonKriteerit%1").arg(t).toStdString(),
                            TJson{{"multi", std::move(multi)}}});
    }
    // Added after the walk: the list read above lives in the same object.
    for (auto& [nimi, arvo] : lisattavat) osa[nimi] = std::move(arvo);
  }
}

void TFromEPerusteKurssitSiirto::LueTiedot() {
  TFromEPerusteSiirto::LueTiedot();
  TRestJsonLoader* l = RestLoader();
  if (!l || !Kanta()) return;
  // For this run the loader's errors are gathered in a list instead of going to LoaderVirhe, so
  // that one failed qualification does not interrupt the others. Each error takes the address, the
  // message and an empty line. The handler may be called before the list exists, hence the test.
  l->SetOnError([this, l](TObject*) {
    if (!FErrorList) return;
    FErrorList->Error(l->ServiceURL());
    FErrorList->Error(QStringLiteral(" - ") + l->Error());
    FErrorList->Error(QString());
  });
  TEpIgnoreVuzir vuzir;
  // Puts the usual error handler back and drops the list on every way out, exceptions included.
  // Without it the loader would keep a handler meant for this run alone.
  struct TPalautus {
    TFromEPerusteKurssitSiirto* S;
    TRestJsonLoader* L;
    ~TPalautus() {
      L->SetOnError([s = S](TObject* Sender) { s->LoaderVirhe(Sender); });
      S->FErrorList.reset();
    }
  } palautus{this, l};
  auto lista = std::make_unique<TSingleColumnMessageList>();
  lista->SetOrientation(moLandscape);
  lista->SetMainHeader(LocText(4682, QStringLiteral("Virheitä tiedonsiirrossa")));
  FErrorList = std::move(lista);
  const std::vector<int32_t> perusteet = Parent ? Parent->ValitutPerusteet() : std::vector<int32_t>{};
  int32_t luettu = 0;
  for (const int32_t id : perusteet) {
    // The share is counted from the qualifications read so far, so failed ones do not move it:
    // with four chosen and one read it shows 25. The division is never by zero, as the loop body
    // runs only when there are ids.
    VuzirSetProsentti(luettu * 100 / static_cast<int32_t>(perusteet.size()));
    l->SetServiceURL(kEPerusteetPalvelu + kEPerusteetRajapinta + Format(QStringLiteral("/peruste/%d"), {id}));
    const int32_t lkm = l->FetchJSONData(Kanta()->Nimi(), QStringList());
    if (lkm <= 0 || !l->Error().isEmpty()) {
      l->Close();
      continue;
    }
    // These calls change or extend the document just fetched, so they belong after the error test
    // and before LueRivit, which reads the columns they make. Close then ends work on this
    // document.
    LisaaPerustekoodi(id);
    LisaaLaajuudet();
    LisaaAmmattitaitovaatimukset();
    LisaaKriteerit();
    LueRivit(l);
    ++luettu;
    l->Close();
  }
  // Shown while the list still exists, since palautus drops it when the method returns.
  if (FErrorList->ErrorCount() > 0) FErrorList->Nayta();
}

// ---------------------------------------------------------------------------
// TFromEPerusteForm

TFromEPerusteForm::TFromEPerusteForm(TComponent* AOwner) : TToSelkarForm(AOwner) {
  SetName(QStringLiteral("FromEPerusteForm"));
  FTyyppiValittava = false;
}

TFromEPerusteForm::~TFromEPerusteForm() = default;

// Decides between the two flows throughout the form, so the Kanta must be set before Aloita.
// Without a Kanta the answer is false and the form behaves as the qualification import.
bool TFromEPerusteForm::KurssiTuonti() const {
  return Kanta() && Kanta()->Nimi().compare(QLatin1String("Kurssit"), Qt::CaseInsensitive) == 0;
}

// Allows going on when at least one line is ticked. Changing ticks from code does not go through
// here by itself, so the callers do it afterwards.
void TFromEPerusteForm::PaivitaSeuraava() {
  bool valittu = false;
  for (int i = 0; i < Kentat->Count() && !valittu; ++i) valittu = Kentat->Checked(i);
  Seuraava->SetEnabled(valittu);
}

void TFromEPerusteForm::KentatValittu() {
  const int i = Kentat->ItemIndex();
  if (i >= 0 && Kentat->ItemEnabled(i)) {
    // A click on the box has already been handled by the list and has set the flag, so toggling
    // again would undo it; a click on the text has not, so the tick is changed here. The flag is
    // then cleared for the next click. Disabled lines, such as the identification field, keep
    // their tick.
    if (!FCheckListaCheckClick) Kentat->SetChecked(i, !Kentat->Checked(i));
    FCheckListaCheckClick = false;
  }
  PaivitaSeuraava();
}

// Starts the wizard at step 1 without the file and loader choices, as the data comes from the
// service. The import needs its Parent and Kanta before any later step: InitSiirtoKentat looks
// fields up in the Kanta and LueTiedot asks the form for the user's choices.
void TFromEPerusteForm::Aloita() {
  FFirstVaihe = 1;
  FVaihe = 1;
  for (TControl* c : std::initializer_list<TControl*>{SiirtoTiedosto, Selaa, LoaderLabel, LoaderList})
    c->SetVisible(false);
  std::unique_ptr<TFromEPerusteSiirto> s;
  if (KurssiTuonti())
    s = std::make_unique<TFromEPerusteKurssitSiirto>();
  else
    s = std::make_unique<TFromEPerusteTutkinnotSiirto>();
  s->Parent = this;
  s->SetKanta(Kanta());
  FSiirto = std::move(s);
  Kentat->SetStyle(lbStandard);
  Kentat->OnDrawItem = nullptr;
  Kentat->OnMouseDown = nullptr;
  Kentat->OnClickCheck = [this](TObject*) {
    FCheckListaCheckClick = true;
    PaivitaSeuraava();
  };
  Kentat->OnClick = [this](TObject*) { KentatValittu(); };
  ValKaikkiBtn->OnClick = [this](TObject*) {
    for (int i = 0; i < Kentat->Count(); ++i) Kentat->SetChecked(i, true);
    PaivitaSeuraava();
  };
  NaytaVaihe(true);
}

// Handles the two steps this form draws itself: step 2 of the qualification import, with the
// search settings, and step 4 of the course import, where the field list is reused to choose
// qualifications. The other steps go to the base class. Each is called with true on entry and
// false on leaving.
void TFromEPerusteForm::NaytaVaihe(bool Nayta) {
  if (FVaihe == 2 && !KurssiTuonti()) {
    TutkintoAsetuksetPanel->SetVisible(Nayta);
    if (Nayta) {
      EdellinenBtn->SetVisible(true);
      EdellinenBtn->SetEnabled(true);
      Seuraava->SetEnabled(false);
      AlustaPalvelu();
    } else {
      Seuraava->SetEnabled(true);
    }
    return;
  }
  if (FVaihe == 4 && KurssiTuonti()) {
    SetSearchEnabled(Nayta);
    Kentat->SetVisible(Nayta);
    ValKaikkiBtn->SetVisible(Nayta);
    // Set before AlustaTunnistus, which has the last word on the button through PaivitaSeuraava.
    Seuraava->SetEnabled(!Nayta);
    if (Nayta) {
      EdellinenBtn->SetVisible(true);
      AlustaTunnistus();
    }
    return;
  }
  TToSelkarForm::NaytaVaihe(Nayta);
}

TKohdeKentta* TFromEPerusteForm::TunnistusKentta() {
  // In the course import the lists on the form show qualifications, so the field is taken from the
  // import, where InitSiirtoKentat chose it.
  if (KurssiTuonti()) return FSiirto ? FSiirto->TunnistusKentta() : nullptr;
  return TToSelkarForm::TunnistusKentta();
}

void TFromEPerusteForm::VaihdaVaihe(int32_t Suunta) {
  if (KurssiTuonti()) {
    // The course import has no step 2. Going forward from 1 or back from 3, FVaihe is first put at
    // 2, and the base class then moves on from there in the same direction.
    if (FVaihe + Suunta == 2) FVaihe += Suunta;
    // Step 4 initialises itself when it is shown.
    if (FVaihe + Suunta == 4) {
      FVaihe = 4;
      return;
    }
  }
  TToSelkarForm::VaihdaVaihe(Suunta);
}

// The base class's checks come first, and if they fail nothing is taken from the field list. The
// qualified call below is needed because this class's own AlustaTunnistus would fill the list with
// qualifications instead.
bool TFromEPerusteForm::TarkistaVaihe(bool Eteenpain) {
  if (!TToSelkarForm::TarkistaVaihe(Eteenpain)) return false;
  // The course import's step 4 lists qualifications in the field list:
  // the fields' choice and the data columns are taken before it.
  if (FVaihe == 3 && Eteenpain && KurssiTuonti()) TToSelkarForm::AlustaTunnistus();
  return true;
}

void TFromEPerusteForm::AlustaPalvelu() {
  NaytaVaiheenOhje(LocText(10291, QStringLiteral("Valitse ePerusteista haettavat tutkinnot")),
                   LocText(10290, QStringLiteral("Tiedonsiirto ePerusteista")));
  const int ylla = MSarjaFrame->Top();
  TutkintoAsetuksetPanel->SetBounds(0, ylla, ToSelkarFrame->ClientWidth(), ToSelkarFrame->ClientHeight() - ylla);
  TutkintoAsetuksetPanel->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  MyosPoistuneetTutkinnotChk->SetLeft(MSarjaFrame->Left());
  MyosPoistuneetTutkinnotChk->SetWidth(MSarjaFrame->Width());
  HaeTutkinnotFrame->SetLeft(MSarjaFrame->Left());
  HaeTutkinnotFrame->SetWidth(MSarjaFrame->Width());
  // Leaves a bottom margin as wide as the left one: with a panel height of 400, a top of 60 and a
  // left edge of 8 the frame becomes 332 high. The anchors are set after the sizes so that later
  // resizing starts from these.
  HaeTutkinnotFrame->SetHeight(TutkintoAsetuksetPanel->ClientHeight() - HaeTutkinnotFrame->Top() - MSarjaFrame->Left());
  HaeTutkinnotFrame->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  TaytaKoulutustyypit();
  // Called by hand to bring the controls into line with the radio button chosen at the moment.
  HaeTutkinnotRadioClick(nullptr);
}

// Builds the fields on the first visit; on a return to the step the old list is kept, and with it
// the user's choices. Line i of Kentat is taken to be field i of the list, which the ticking below
// relies on.
void TFromEPerusteForm::AlustaKentat() {
  NaytaVaiheenOhje(LocText(10289, QStringLiteral("Valitse vastaanotettavat tiedot")),
                   LocText(4474, QStringLiteral("Vastaanotettavat tiedot")));
  if (!FSiirto) return;
  TToKenttaLista* lista = FSiirto->SiirtoKentat();
  if (!lista || lista->empty()) {
    FSiirto->InitSiirtoKentat();
    lista = FSiirto->SiirtoKentat();
  } else {
    // Copied fields are removed before the list is shown again. Going from the end means that an
    // erase does not shift the fields still to be looked at.
    for (size_t i = lista->size(); i-- > 0;)
      if ((*lista)[i]->Kopio()) lista->erase(lista->begin() + static_cast<qsizetype>(i));
  }
  TaytaKentat();
  if (!lista) return;
  for (size_t i = 0; i < lista->size() && static_cast<int>(i) < Kentat->Count(); ++i) {
    const TToKentta& k = *(*lista)[i];
    // The identification field is ticked and locked, because without its value the cards could not
    // be matched.
    const bool tunnistus = k.Kohde() && k.Kohde() == FSiirto->TunnistusKentta();
    Kentat->SetItemEnabled(static_cast<int>(i), !tunnistus);
    Kentat->SetChecked(static_cast<int>(i), k.Selected() || tunnistus);
  }
}

void TFromEPerusteForm::AlustaTunnistus() {
  if (!KurssiTuonti()) {
    TToSelkarForm::AlustaTunnistus();
    return;
  }
  NaytaVaiheenOhje(LocText(10291, QStringLiteral("Valitse ePerusteista haettavat tutkinnot")),
                   LocText(10290, QStringLiteral("Tiedonsiirto ePerusteista")));
  TPikaHakuOsumat osumat;
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    // Lists the qualifications that have a service id in K18, where the qualification import
    // stores it. Those with N100=1 are preferred; if there are none, the search is repeated
    // without that condition.
    talk->HaeHaku(QStringLiteral("tutkinnot"), QStringLiteral("K1=%B0% AND (K18<>\"\" AND N100=1)"),
                  QStringLiteral("K18&L2"), osumat);
    if (osumat.empty())
      talk->HaeHaku(QStringLiteral("tutkinnot"), QStringLiteral("K1=%B0% AND (K18<>\"\")"), QStringLiteral("K18&L2"),
                    osumat);
  }
  // This wipes the field choices from the same control, which is why TarkistaVaihe takes them over
  // before the step changes.
  Kentat->Clear();
  for (const TPikaHakuOsuma& o : osumat) Kentat->Items()->Add(o.Nimi);
  PaivitaSeuraava();
}

// Each element means one full round of paging in LueTiedot. No chosen type gives an empty list and
// so no fetch at all, whereas the last branch gives one empty filter and thus one round without a
// filter.
QStringList TFromEPerusteForm::HaeSuodattimet() const {
  QStringList r;
  if (HaeKoulutustyypinTutkinnotRadio->Checked()) {
    for (int i = 0; i < HaeKoulutustyypinTutkinnotLst->Count(); ++i) {
      if (!HaeKoulutustyypinTutkinnotLst->Selected(i)) continue;
      const QString t = HaeKoulutustyypinTutkinnotLst->Items()->Get(i);
      const qsizetype tyhja = t.indexOf(QLatin1Char(' '));
      // The code is the part before the first space: "11 Nimi" becomes
      // koulutustyyppi=koulutustyyppi_11. The lines must therefore keep the form that
      // TaytaKoulutustyypit gives them.
      r << Format(QStringLiteral("koulutustyyppi=koulutustyyppi_%s"), {Trim(tyhja < 0 ? t : t.left(tyhja))});
    }
  } else if (HaeDiaarinumeronTutkinnotRadio->Checked()) {
    // Several numbers can be given with commas, and spaces around them are dropped: "A, B" makes
    // two filters.
    for (const QString& osa : HaeDiaarinumeronTutkinnotEdit->Text().split(QLatin1Char(',')))
      r << Format(QStringLiteral("diaarinumero=%s"), {Trim(osa)});
  } else {
    r << QString();
  }
  return r;
}

bool TFromEPerusteForm::MyosPoistuneet() const {
  // A disabled box counts as ticked, whatever it shows.
  return !MyosPoistuneetTutkinnotChk->Enabled() || MyosPoistuneetTutkinnotChk->Checked();
}

// Reads the ids from the start of the ticked lines, so "123 Nimi" gives 123; lines without a
// positive number are skipped. Meaningful only while Kentat holds qualifications, that is from
// step 4 of the course import on.
std::vector<int32_t> TFromEPerusteForm::ValitutPerusteet() const {
  std::vector<int32_t> r;
  for (int i = 0; i < Kentat->Count(); ++i) {
    if (!Kentat->Checked(i)) continue;
    const QString t = Kentat->Items()->Get(i);
    const qsizetype tyhja = t.indexOf(QLatin1Char(' '));
    const int32_t n = StrToIntDef(tyhja < 0 ? t : t.left(tyhja), 0);
    if (n > 0) r.push_back(n);
  }
  return r;
}

void TFromEPerusteForm::TaytaKoulutustyypit() {
  // The types are fetched once per form. After a failure the list is still empty, so the next
  // visit to the step tries again.
  if (HaeKoulutustyypinTutkinnotLst->Count() > 0) return;
  QStringList tekstit;
  try {
    TVuDerovuTalk* talk = SelkarTalk();
    if (!talk) return;
    const TWebRequestResult r =
        talk->DoWebRequestFromServer(kKoodistoPalvelu + QStringLiteral("/koodisto-service/rest/codeelement/codes/koulutustyyppi"),
                                     QStringLiteral("GET"), QString(), QByteArray(), 0, QStringLiteral("application/json"));
    if (r.ResultCode != 200) return;
    const TEpJson lista = TEpJson::parse(r.ResultDocument.toStdString());
    if (!lista.is_array()) return;
    const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
    const QString oma = kieli == 2 ? QStringLiteral("sv") : kieli == 3 ? QStringLiteral("en") : QStringLiteral("fi");
    // A language number above 3 has no code of its own here, so the first name that is in none of
    // the three known languages is taken.
    const bool muu = kieli > 3;
    std::vector<std::pair<int32_t, QString>> rivit;
    for (const TEpJson& e : lista) {
      const TEpJson* koodi = EpJasen(e, "koodiArvo");
      const TEpJson* metadata = EpJasen(e, "metadata");
      QString teksti;
      if (koodi && metadata) {
        QString nimi, suomeksi;
        bool loytyi = false;
        if (metadata->is_array())
          for (const TEpJson& m : *metadata) {
            const TEpJson* k = EpJasen(m, "kieli");
            const TEpJson* n = EpJasen(m, "nimi");
            const QString mk = k ? EpTeksti(*k).toLower() : QString();
            const QString mn = n ? EpTeksti(*n) : QString();
            if (mk == QLatin1String("fi") && suomeksi.isEmpty()) suomeksi = mn;
            const bool sopii = muu ? (mk != QLatin1String("fi") && mk != QLatin1String("sv") && mk != QLatin1String("en"))
                                   : mk == oma;
            if (sopii && !loytyi) {
              nimi = mn;
              loytyi = true;
            }
          }
        // Falls back to the Finnish name when the user's language has none. For language 1 the
        // Finnish name was what was searched for, so there is nothing to fall back to.
        if (!loytyi && kieli != 1) nimi = suomeksi;
        teksti = EpTeksti(*koodi) + QLatin1Char(' ') + nimi;
      }
      const qsizetype tyhja = teksti.indexOf(QLatin1Char(' '));
      rivit.push_back({StrToIntDef(tyhja < 0 ? teksti : teksti.left(tyhja), 0), teksti});
    }
    // Sorted by the number at the start, not as text, so that 2 comes before 11. Lines with equal
    // numbers keep the service's order.
    std::stable_sort(rivit.begin(), rivit.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& rivi : rivit) tekstit << rivi.second;
  } catch (const std::exception&) {
    // A failed request or document leaves the list empty, without a word.
    tekstit.clear();
  }
  // Filled after the try block from a finished list, so an exception midway cannot leave part of
  // the types on the form.
  for (const QString& t : tekstit) HaeKoulutustyypinTutkinnotLst->Items()->Add(t);
}

// Opens the wizard and returns when it is closed. The form has no owner and is freed here, and the
// Kanta is set before it is shown because the flow depends on it. Without a Kanta nothing opens.
void AvaaFromEPerusteForm(TKanta* Kanta, TCustomForm* Keskelle) {
  if (!Kanta) return;
  auto f = std::make_unique<TFromEPerusteForm>(nullptr);
  f->SetKanta(Kanta);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
}
